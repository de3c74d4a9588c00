#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/Texture.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo::D3D9Tests {
namespace {

using Texture = D3D9Test;

// Writes rows of packed pixels through a lock, at the lock's pitch.
void WriteLevel(IDirect3DTexture9* texture, UINT level, const std::vector<uint8_t>& packed, UINT rowBytes)
{
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
    for (size_t row = 0; row * rowBytes < packed.size(); ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + row * size_t(locked.Pitch), packed.data() + row * rowBytes,
            rowBytes);
    ASSERT_EQ(texture->UnlockRect(level), D3D_OK);
}

std::vector<uint8_t> Pattern(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    return bytes;
}

TEST_F(Texture, SizesFormatsAndPoolsThatAreRefused)
{
    MakeDevice(16, 16);
    struct Case
    {
        UINT width;
        UINT height;
        DWORD usage;
        D3DFORMAT format;
        D3DPOOL pool;
        HRESULT result;
    };
    const UINT max = DefaultD3D9Caps().MaxTextureWidth;
    const Case cases[] = {
        {16, 16, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3D_OK},
        {0, 16, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {max, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, D3D_OK},
        {max + 1, 16, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {16, max + 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {12, 8, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, D3D_OK},
        {6, 8, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {8, 2, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {16, 16, 0, D3DFMT_D24S8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {16, 16, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {16, 16, D3DUSAGE_RENDERTARGET, D3DFMT_A8, D3DPOOL_DEFAULT, D3DERR_INVALIDCALL},
        {16, 16, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3DERR_INVALIDCALL},
        {16, 16, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, D3D_OK},
    };
    for (const Case& c : cases) {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(m_Device->CreateTexture(c.width, c.height, 1, c.usage, c.format, c.pool, &texture, nullptr), c.result)
            << c.width << "x" << c.height << " format " << c.format << " pool " << c.pool;
        EXPECT_EQ(texture != nullptr, c.result == D3D_OK);
        if (texture)
            texture->Release();
    }
    // The cap is the configured one.
    D3DCAPS9 caps = DefaultD3D9Caps();
    caps.MaxTextureWidth = 64;
    SetD3D9Caps(caps);
    ReleaseAll();
    MakeDevice(16, 16);
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(m_Device->CreateTexture(128, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
        D3DERR_INVALIDCALL);
}

TEST_F(Texture, LevelsAndTheirDescriptions)
{
    MakeDevice(16, 16);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(16, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    ASSERT_EQ(texture->GetLevelCount(), 5u) << "0 asks for the full chain";
    const UINT sides[][2] = {{16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
    for (UINT level = 0; level < 5; ++level) {
        D3DSURFACE_DESC desc;
        ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, sides[level][0]);
        EXPECT_EQ(desc.Height, sides[level][1]);
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
        EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    }
    D3DSURFACE_DESC desc;
    EXPECT_EQ(texture->GetLevelDesc(5, &desc), D3DERR_INVALIDCALL);
    texture->Release();
    ASSERT_EQ(m_Device->CreateTexture(16, 16, 20, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 5u) << "more levels than the chain has";
    texture->Release();
}

TEST_F(Texture, SurfaceLevelsCountOnTheirTexture)
{
    MakeDevice(16, 16);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(8, 8, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    IDirect3DSurface9* level0 = nullptr;
    IDirect3DSurface9* level1 = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level0), D3D_OK);
    ASSERT_EQ(texture->GetSurfaceLevel(1, &level1), D3D_OK);
    EXPECT_EQ(texture->GetSurfaceLevel(2, &level1), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->Release(), 2u) << "the two levels hold it";
    EXPECT_GT(CountLiveD3D9Objects(), 0);
    EXPECT_EQ(level0->Release(), 1u);
    EXPECT_EQ(level1->Release(), 0u);
}

TEST_F(Texture, ManagedTextureWrittenAtAPaddedPitchSurvivesAReset)
{
    SetD3D9PitchPadding(12);
    MakeDevice(64, 48);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(5, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, 5 * 4 + 12);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    std::vector<uint8_t> pixels = Pattern(5 * 3 * 4);
    WriteLevel(texture, 0, pixels, 5 * 4);
    EXPECT_EQ(ReadGlTextureLevel(texture, 0), pixels) << "OpenGL has the rows without the padding";

    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, 80, 60);
    ASSERT_EQ(m_Device->Reset(&params), D3D_OK);
    IDirect3DSurface9* level = nullptr;
    texture->GetSurfaceLevel(0, &level);
    EXPECT_EQ(ReadSurface(level), pixels);
    level->Release();
    EXPECT_EQ(ReadGlTextureLevel(texture, 0), pixels);
    texture->Release();
}

TEST_F(Texture, LocksOneAtATimeAndOnlyWithMemory)
{
    MakeDevice(16, 16);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    D3DLOCKED_RECT second{};
    EXPECT_EQ(texture->LockRect(0, &second, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);

    // A rectangle starts at its corner.
    RECT rect{2, 3, 5, 8};
    ASSERT_EQ(texture->LockRect(0, &second, &rect, 0), D3D_OK);
    EXPECT_EQ(static_cast<uint8_t*>(second.pBits) - static_cast<uint8_t*>(locked.pBits), 3 * locked.Pitch + 2 * 4);
    texture->UnlockRect(0);
    for (RECT bad : {RECT{2, 3, 9, 8}, RECT{4, 4, 4, 6}, RECT{-1, 0, 2, 2}}) {
        EXPECT_EQ(texture->LockRect(0, &second, &bad, 0), D3DERR_INVALIDCALL) << bad.left << "," << bad.right;
    }
    texture->Release();

    ASSERT_EQ(m_Device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &texture,
                  nullptr),
        D3D_OK);
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL) << "render targets do not lock";
    texture->Release();

    ASSERT_EQ(m_Device->CreateTexture(8, 8, 1, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    RECT unaligned{1, 0, 4, 4};
    EXPECT_EQ(texture->LockRect(0, &locked, &unaligned, 0), D3DERR_INVALIDCALL) << "blocks lock whole";
    RECT block{4, 4, 8, 8};
    ASSERT_EQ(texture->LockRect(0, &second, &block, 0), D3D_OK);
    EXPECT_EQ(second.Pitch, 2 * 16);
    texture->UnlockRect(0);
    texture->Release();
}

TEST_F(Texture, FormatsReachOpenGLAsDirect3DLaysThemOut)
{
    MakeDevice(16, 16);
    // A8: one byte a pixel.
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(3, 2, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    std::vector<uint8_t> alpha{1, 2, 3, 4, 5, 6};
    WriteLevel(texture, 0, alpha, 3);
    EXPECT_EQ(ReadGlTextureLevel(texture, 0), alpha);
    texture->Release();

    // X8R8G8B8 keeps its bytes blue, green, red.
    ASSERT_EQ(m_Device->CreateTexture(2, 1, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    std::vector<uint8_t> pixels{0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0xFF};
    WriteLevel(texture, 0, pixels, 8);
    EXPECT_EQ(ReadGlTextureLevel(texture, 0), pixels);
    GLint swizzle = 0;
    glBindTexture(GL_TEXTURE_2D, texture->SyncGl());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, &swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(swizzle, GL_ONE) << "sampled alpha is 1";
    texture->Release();

    // DXT1 with colour 0 not above colour 1 has transparent black for index 3.
    ASSERT_EQ(m_Device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    std::vector<uint8_t> block{0x1F, 0x00, 0x00, 0xF8, 0x00, 0xFF, 0xFF, 0xFF};
    WriteLevel(texture, 0, block, 8);
    std::vector<uint8_t> decoded = ReadGlTextureLevel(texture, 0);
    ASSERT_EQ(decoded.size(), 64u);
    for (int pixel = 0; pixel < 16; ++pixel) {
        const uint8_t* bgra = &decoded[size_t(pixel) * 4];
        if (pixel < 4) {
            EXPECT_EQ(bgra[0], 0xFF) << pixel; // blue
            EXPECT_EQ(bgra[2], 0x00) << pixel;
            EXPECT_EQ(bgra[3], 0xFF) << pixel;
        } else {
            EXPECT_EQ(bgra[3], 0x00) << pixel << ": the 1-bit alpha is kept";
        }
    }
    texture->Release();

    // DXT3 and DXT5 blocks of 16 bytes: explicit alpha, then interpolated alpha.
    struct Case
    {
        D3DFORMAT format;
        std::vector<uint8_t> block;
        uint8_t alpha;
    };
    const Case blocks[] = {
        {D3DFMT_DXT3, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0}, 0x88},
        {D3DFMT_DXT5, {0x40, 0x40, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0}, 0x40},
    };
    for (const Case& c : blocks) {
        ASSERT_EQ(m_Device->CreateTexture(4, 4, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        WriteLevel(texture, 0, c.block, 16);
        decoded = ReadGlTextureLevel(texture, 0);
        ASSERT_EQ(decoded.size(), 64u);
        EXPECT_EQ(decoded[2], 0xFF) << c.format << ": red";
        EXPECT_EQ(decoded[3], c.alpha) << c.format;
        EXPECT_EQ(decoded[63], c.alpha) << c.format;
        texture->Release();
    }
}

TEST_F(Texture, RenderTargetTextureIsClearedAndReadBack)
{
    MakeDevice(16, 16);
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(8, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target,
                  nullptr),
        D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderTarget(0, surface), D3D_OK);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);

    // A level of a system-memory texture takes the pixels too.
    IDirect3DTexture9* memory = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(8, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &memory, nullptr), D3D_OK);
    EXPECT_TRUE(ReadGlTextureLevel(memory, 0).empty()) << "no OpenGL storage";
    IDirect3DSurface9* memoryLevel = nullptr;
    memory->GetSurfaceLevel(0, &memoryLevel);
    ASSERT_EQ(m_Device->GetRenderTargetData(surface, memoryLevel), D3D_OK);
    std::vector<uint8_t> bytes = ReadSurface(memoryLevel);
    ASSERT_EQ(bytes.size(), 8u * 4u * 4u);
    EXPECT_EQ(bytes[0], 0x30);
    EXPECT_EQ(bytes[1], 0x20);
    EXPECT_EQ(bytes[2], 0x10);
    memoryLevel->Release();
    memory->Release();

    // The back buffer stayed black.
    IDirect3DSurface9* backBuffer = nullptr;
    m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    std::vector<uint8_t> black = ReadRenderTarget(m_Device, backBuffer);
    ASSERT_FALSE(black.empty());
    EXPECT_EQ(black[0], 0x00);

    IDirect3DSurface9* current = nullptr;
    ASSERT_EQ(m_Device->GetRenderTarget(0, &current), D3D_OK);
    EXPECT_EQ(current, surface);
    current->Release();
    EXPECT_EQ(m_Device->SetRenderTarget(0, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->SetRenderTarget(1, backBuffer), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_Device->SetRenderTarget(0, backBuffer), D3D_OK);
    backBuffer->Release();
    surface->Release();
    EXPECT_EQ(target->Release(), 0u) << "the device let go of its render target";
}

} // namespace
} // namespace Kelvo::D3D9Tests
