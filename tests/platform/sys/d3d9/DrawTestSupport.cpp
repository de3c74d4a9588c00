#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace Kelvo::D3D9Tests {

std::vector<TestVertex> Quad(float x0, float y0, float x1, float y1, D3DCOLOR colour)
{
    TestVertex topLeft{x0, y0, 0.0f, colour, 0.0f, 0.0f};
    TestVertex topRight{x1, y0, 0.0f, colour, 1.0f, 0.0f};
    TestVertex bottomLeft{x0, y1, 0.0f, colour, 0.0f, 1.0f};
    TestVertex bottomRight{x1, y1, 0.0f, colour, 1.0f, 1.0f};
    return {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight};
}

namespace {

// Writes bytes into a whole buffer of either kind.
void FillBuffer(D3D9BufferData* buffer, const void* bytes, UINT size)
{
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, bytes, size);
    buffer->Unlock();
}

} // namespace

IDirect3DVertexBuffer9* MakeVertexBuffer(IDirect3DDevice9* device, const void* vertices, UINT bytes, DWORD fvf)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    if (buffer)
        FillBuffer(buffer, vertices, bytes);
    return buffer;
}

IDirect3DVertexBuffer9* MakeVertexBuffer(IDirect3DDevice9* device, const std::vector<TestVertex>& vertices)
{
    return MakeVertexBuffer(device, vertices.data(), UINT(vertices.size() * sizeof(TestVertex)), kTestFvf);
}

IDirect3DIndexBuffer9* MakeIndexBuffer(IDirect3DDevice9* device, const std::vector<uint16_t>& indices)
{
    IDirect3DIndexBuffer9* buffer = nullptr;
    UINT bytes = UINT(indices.size() * sizeof(uint16_t));
    EXPECT_EQ(device->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer, nullptr),
        D3D_OK);
    if (buffer)
        FillBuffer(buffer, indices.data(), bytes);
    return buffer;
}

IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device, UINT width, UINT height, const std::vector<uint32_t>& argb)
{
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT row = 0; row < height; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t(row) * locked.Pitch, argb.data() + size_t(row) * width,
            width * 4);
    texture->UnlockRect(0);
    return texture;
}

D3DMATRIX PixelProjection(UINT width, UINT height)
{
    D3DMATRIX matrix{};
    matrix.m[0][0] = 2.0f / float(width);
    matrix.m[1][1] = -2.0f / float(height);
    matrix.m[2][2] = 1.0f;
    matrix.m[3][0] = -1.0f;
    matrix.m[3][1] = 1.0f;
    matrix.m[3][3] = 1.0f;
    return matrix;
}

D3DMATRIX Translation(float x, float y)
{
    D3DMATRIX matrix = IdentityMatrix();
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    return matrix;
}

uint32_t Image::At(UINT x, UINT y) const
{
    const uint8_t* pixel = bgra.data() + (size_t(y) * width + x) * 4;
    return uint32_t(pixel[3]) << 24 | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

Image ReadImage(IDirect3DDevice9* device, IDirect3DSurface9* target)
{
    D3DSURFACE_DESC desc;
    target->GetDesc(&desc);
    return Image{desc.Width, desc.Height, ReadRenderTarget(device, target)};
}

Image ReadBackBufferImage(IDirect3DDevice9* device)
{
    IDirect3DSurface9* backBuffer = nullptr;
    EXPECT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    Image image = ReadImage(device, backBuffer);
    backBuffer->Release();
    return image;
}

namespace {

std::string WriteImageFiles(const Image& image, const std::string& name)
{
    std::string base = ::testing::TempDir() + "d3d9_" + name;
    std::ofstream colour(base + ".ppm", std::ios::binary);
    colour << "P6\n" << image.width << " " << image.height << "\n255\n";
    std::ofstream alpha(base + "_alpha.pgm", std::ios::binary);
    alpha << "P5\n" << image.width << " " << image.height << "\n255\n";
    for (size_t i = 0; i + 3 < image.bgra.size(); i += 4) {
        const char rgb[3] = {char(image.bgra[i + 2]), char(image.bgra[i + 1]), char(image.bgra[i])};
        colour.write(rgb, 3);
        alpha.put(char(image.bgra[i + 3]));
    }
    return base + ".ppm";
}

int ChannelDistance(uint32_t a, uint32_t b, bool withAlpha)
{
    int worst = 0;
    for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

} // namespace

::testing::AssertionResult ImageMatches(const Image& image, const std::function<uint32_t(UINT, UINT)>& expected,
    int tolerance, const std::string& name, bool withAlpha)
{
    if (image.bgra.size() != size_t(image.width) * image.height * 4 || image.bgra.empty())
        return ::testing::AssertionFailure() << name << ": no image was read back";
    for (UINT y = 0; y < image.height; ++y) {
        for (UINT x = 0; x < image.width; ++x) {
            uint32_t want = expected(x, y);
            uint32_t got = image.At(x, y);
            if (ChannelDistance(want, got, withAlpha) > tolerance) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%u, %u) is %08X, expected %08X", x, y, got, want);
                return ::testing::AssertionFailure() << name << ": " << text << "; image written to "
                                                     << WriteImageFiles(image, name);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void D3D9DrawTest::MakeDrawDevice(UINT width, UINT height)
{
    m_Width = width;
    m_Height = height;
    MakeDevice(width, height);
    ASSERT_NE(m_Device, nullptr);
    D3DMATRIX projection = PixelProjection(width, height);
    D3DMATRIX view = Translation(-0.5f, -0.5f);
    ASSERT_EQ(m_Device->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
    ASSERT_EQ(m_Device->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    ASSERT_EQ(m_Device->SetFVF(kTestFvf), D3D_OK);
    ASSERT_EQ(m_Device->BeginScene(), D3D_OK);
}

void D3D9DrawTest::DrawTriangles(const std::vector<TestVertex>& vertices)
{
    IDirect3DVertexBuffer9* buffer = MakeVertexBuffer(m_Device, vertices);
    EXPECT_EQ(m_Device->SetStreamSource(0, buffer, 0, sizeof(TestVertex)), D3D_OK);
    EXPECT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, UINT(vertices.size() / 3)), D3D_OK);
    buffer->Release();
}

void D3D9DrawTest::UseRenderTexture()
{
    ASSERT_EQ(m_RenderTexture, nullptr);
    ASSERT_EQ(m_Device->CreateTexture(m_Width, m_Height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                  &m_RenderTexture, nullptr),
        D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(m_RenderTexture->GetSurfaceLevel(0, &surface), D3D_OK);
    EXPECT_EQ(m_Device->SetRenderTarget(0, surface), D3D_OK);
    surface->Release();
}

Image D3D9DrawTest::ReadTarget()
{
    IDirect3DSurface9* target = nullptr;
    EXPECT_EQ(m_Device->GetRenderTarget(0, &target), D3D_OK);
    if (!target)
        return {};
    Image image = ReadImage(m_Device, target);
    target->Release();
    return image;
}

void D3D9DrawTest::TearDown()
{
    if (m_Device) {
        m_Device->EndScene();
        if (m_RenderTexture) {
            IDirect3DSurface9* backBuffer = nullptr;
            m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
            m_Device->SetRenderTarget(0, backBuffer);
            backBuffer->Release();
            m_RenderTexture->Release();
            m_RenderTexture = nullptr;
        }
    }
    D3D9Test::TearDown();
}

} // namespace Kelvo::D3D9Tests
