#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace Kelvo::D3D9Tests {
namespace {

using Draw = D3D9DrawTest;

constexpr D3DCOLOR kBackground = 0xFF202020;

// A checker of two tints in which every texel differs, so that a shift by
// one texel shows.
uint32_t CheckerTexel(UINT x, UINT y)
{
    bool dark = (x + y) % 2 != 0;
    return 0xFF000000u | (dark ? 0x000000u : 0xC0C0C0u) | (x * 0x10u + 0x20u) << 16 | (y * 0x10u + 0x20u);
}

TEST_F(Draw, CheckerTextureMapsTexelForTexelAtIntegerCoordinates)
{
    const DWORD filters[] = {D3DTEXF_POINT, D3DTEXF_LINEAR};
    for (DWORD filter : filters) {
        SCOPED_TRACE(filter);
        MakeDrawDevice(8, 8);
        std::vector<uint32_t> texels;
        for (UINT y = 0; y < 4; ++y)
            for (UINT x = 0; x < 4; ++x)
                texels.push_back(CheckerTexel(x, y));
        IDirect3DTexture9* texture = MakeTexture(m_Device, 4, 4, texels);
        ASSERT_EQ(m_Device->SetTexture(0, texture), D3D_OK);
        ASSERT_EQ(m_Device->SetSamplerState(0, D3DSAMP_MINFILTER, filter), D3D_OK);
        ASSERT_EQ(m_Device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter), D3D_OK);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
        // Placed at (2, 3) so that a swap of rows and columns shows too.
        std::vector<TestVertex> quad = Quad(2, 3, 6, 7, 0xFFFFFFFF);
        DrawTriangles(quad);
        EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device),
            [](UINT x, UINT y) {
                bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
                return inside ? CheckerTexel(x - 2, y - 3) : kBackground;
            },
            0, filter == D3DTEXF_POINT ? "checker_point" : "checker_linear", false));
        texture->Release();
        m_Device->EndScene();
        ReleaseAll();
    }
}

// Reverses the winding of a list of triangles.
std::vector<TestVertex> Reversed(std::vector<TestVertex> vertices)
{
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        std::swap(vertices[i + 1], vertices[i + 2]);
    return vertices;
}

TEST_F(Draw, TopRowLandsInRowZeroOnTheBackBufferAndInRenderTextures)
{
    for (bool texture : {false, true}) {
        SCOPED_TRACE(texture ? "render texture" : "back buffer");
        MakeDrawDevice(8, 8);
        if (texture)
            UseRenderTexture();
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
        // A triangle over the top-left corner: its rows shrink going down.
        DrawTriangles({{0, 0, 0, 0xFFFF0000, 0, 0}, {8, 0, 0, 0xFFFF0000, 0, 0}, {0, 8, 0, 0xFFFF0000, 0, 0}});
        Image image = ReadTarget();
        EXPECT_TRUE(ImageMatches(image,
            [&image](UINT x, UINT y) {
                // Centres on the long edge belong to the rasteriser's fill rule.
                return x + y < 7 ? 0xFFFF0000u : x + y > 7 ? kBackground : image.At(x, y);
            },
            0, texture ? "top_row_texture" : "top_row_back_buffer"));
        EXPECT_EQ(image.At(0, 0), 0xFFFF0000u);
        EXPECT_EQ(image.At(7, 0), kBackground) << "the long edge's centre";
        EXPECT_EQ(image.At(0, 7), kBackground);
        TearDown();
        SetUp();
    }
}

TEST_F(Draw, CullModesCullTheSameTrianglesOnBothTargets)
{
    struct Case
    {
        DWORD cull;
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    const Case cases[] = {
        {D3DCULL_NONE, true, true},
        {D3DCULL_CCW, true, false},
        {D3DCULL_CW, false, true},
    };
    for (bool texture : {false, true}) {
        MakeDrawDevice(8, 4);
        if (texture)
            UseRenderTexture();
        for (const Case& test : cases) {
            SCOPED_TRACE(testing::Message() << (texture ? "render texture" : "back buffer") << ", cull " << test.cull);
            ASSERT_EQ(m_Device->SetRenderState(D3DRS_CULLMODE, test.cull), D3D_OK);
            ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
            // Clockwise on the screen on the left, counter-clockwise on the right.
            std::vector<TestVertex> vertices = Quad(0, 0, 4, 4, 0xFF00FF00);
            std::vector<TestVertex> right = Reversed(Quad(4, 0, 8, 4, 0xFF0000FF));
            vertices.insert(vertices.end(), right.begin(), right.end());
            DrawTriangles(vertices);
            D3DCOLOR left = test.clockwiseDrawn ? 0xFF00FF00 : kBackground;
            D3DCOLOR rightColour = test.counterClockwiseDrawn ? 0xFF0000FF : kBackground;
            EXPECT_TRUE(ImageMatches(ReadTarget(), [&](UINT x, UINT) { return x < 4 ? left : rightColour; }, 0,
                texture ? "cull_texture" : "cull_back_buffer"));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Draw, ClearWithoutRectanglesClearsTheViewportOnly)
{
    MakeDrawDevice(32, 32);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
    D3DVIEWPORT9 viewport{8, 8, 16, 16, 0.0f, 1.0f};
    ASSERT_EQ(m_Device->SetViewport(&viewport), D3D_OK);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    auto inside = [](UINT x, UINT y) { return x >= 8 && x < 24 && y >= 8 && y < 24; };
    EXPECT_TRUE(ImageMatches(ReadTarget(), [&](UINT x, UINT y) { return inside(x, y) ? 0xFF00FF00 : kBackground; },
        0, "clear_viewport", false));

    // Rectangles are cut to the viewport as well.
    D3DRECT across{0, 0, 12, 32};
    ASSERT_EQ(m_Device->Clear(1, &across, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadTarget(),
        [&](UINT x, UINT y) { return !inside(x, y) ? kBackground : x < 12 ? 0xFFFF0000 : 0xFF00FF00; }, 0,
        "clear_rectangle_in_viewport", false));
}

TEST_F(Draw, ViewportPlacesTheClipSpaceSquare)
{
    MakeDrawDevice(32, 32);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
    D3DVIEWPORT9 viewport{8, 4, 16, 8, 0.0f, 1.0f};
    ASSERT_EQ(m_Device->SetViewport(&viewport), D3D_OK);
    // The viewport's own pixel grid: a 16 x 8 projection with the half-pixel offset.
    D3DMATRIX projection = PixelProjection(16, 8);
    ASSERT_EQ(m_Device->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
    DrawTriangles(Quad(-8, -8, 40, 40, 0xFFFFFF00));
    EXPECT_TRUE(ImageMatches(ReadTarget(),
        [](UINT x, UINT y) { return x >= 8 && x < 24 && y >= 4 && y < 12 ? 0xFFFFFF00 : kBackground; }, 0,
        "viewport_draw", false));
}

TEST_F(Draw, ViewportMustLieInsideTheTargetAndFollowsIt)
{
    MakeDrawDevice(32, 16);
    const D3DVIEWPORT9 refused[] = {
        {0, 0, 33, 16, 0.0f, 1.0f},
        {16, 0, 17, 16, 0.0f, 1.0f},
        {0, 8, 32, 9, 0.0f, 1.0f},
        {0, 0, 0, 16, 0.0f, 1.0f},
        {0, 0, 32, 16, 0.5f, 0.25f},
        {0, 0, 32, 16, 0.0f, 1.5f},
        {0xFFFFFFF0u, 0, 0x20, 16, 0.0f, 1.0f},
    };
    for (const D3DVIEWPORT9& viewport : refused)
        EXPECT_EQ(m_Device->SetViewport(&viewport), D3DERR_INVALIDCALL) << viewport.X << "," << viewport.Width;
    D3DVIEWPORT9 kept{};
    ASSERT_EQ(m_Device->GetViewport(&kept), D3D_OK);
    EXPECT_EQ(kept.Width, 32u);
    EXPECT_EQ(kept.Height, 16u);

    // A new render target brings a viewport over all of it.
    UseRenderTexture();
    D3DVIEWPORT9 small{2, 2, 4, 4, 0.0f, 1.0f};
    ASSERT_EQ(m_Device->SetViewport(&small), D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(m_RenderTexture->GetSurfaceLevel(0, &surface), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderTarget(0, surface), D3D_OK);
    surface->Release();
    ASSERT_EQ(m_Device->GetViewport(&kept), D3D_OK);
    EXPECT_EQ(kept.X, 0u);
    EXPECT_EQ(kept.Width, 32u);
    EXPECT_EQ(kept.Height, 16u);
}

// A 565 colour as 8-bit channels, bits repeated into the low end.
uint32_t Expand565(uint16_t colour)
{
    uint32_t r = (colour >> 11) & 0x1F;
    uint32_t g = (colour >> 5) & 0x3F;
    uint32_t b = colour & 0x1F;
    return 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2));
}

uint32_t Mix(uint32_t a, uint32_t b, int weightA, int weightB)
{
    uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int channel = (int((a >> shift) & 0xFF) * weightA + int((b >> shift) & 0xFF) * weightB) / (weightA + weightB);
        mixed |= uint32_t(channel) << shift;
    }
    return mixed;
}

TEST_F(Draw, DxtOneBlockSamplesItsFourColours)
{
    struct Case
    {
        const char* name;
        uint16_t c0;
        uint16_t c1;
    };
    const uint16_t red = 0xF800;
    const uint16_t blue = 0x001F;
    const Case cases[] = {{"four_colours", red, blue}, {"three_and_transparent", blue, red}};
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(m_Device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // Every row picks colours 0, 1, 2 and 3 from left to right.
        const uint8_t block[8] = {uint8_t(test.c0), uint8_t(test.c0 >> 8), uint8_t(test.c1), uint8_t(test.c1 >> 8),
            0xE4, 0xE4, 0xE4, 0xE4};
        std::memcpy(locked.pBits, block, sizeof block);
        texture->UnlockRect(0);
        ASSERT_EQ(m_Device->SetTexture(0, texture), D3D_OK);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
        DrawTriangles(Quad(0, 0, 4, 4, 0xFFFFFFFF));
        uint32_t c0 = Expand565(test.c0);
        uint32_t c1 = Expand565(test.c1);
        bool four = test.c0 > test.c1;
        const uint32_t palette[4] = {
            c0, c1, four ? Mix(c0, c1, 2, 1) : Mix(c0, c1, 1, 1), four ? Mix(c0, c1, 1, 2) : 0x00000000u};
        EXPECT_TRUE(
            ImageMatches(ReadTarget(), [&](UINT x, UINT) { return palette[x]; }, 2, std::string("dxt1_") + test.name));
        ASSERT_EQ(m_Device->SetTexture(0, nullptr), D3D_OK);
        texture->Release();
    }
}

// Quad vertices whose texture coordinates run from 0 to `repeats`.
std::vector<TestVertex> RepeatedQuad(float width, float height, float repeats)
{
    std::vector<TestVertex> quad = Quad(0, 0, width, height, 0xFFFFFFFF);
    for (TestVertex& vertex : quad) {
        vertex.u *= repeats;
        vertex.v *= repeats;
    }
    return quad;
}

TEST_F(Draw, AddressingAndFilteringOfATwoTexelTexture)
{
    struct Case
    {
        const char* name;
        DWORD address;
        DWORD filter;
        float repeats;
        std::vector<D3DCOLOR> row;
    };
    const D3DCOLOR r = 0xFFFF0000;
    const D3DCOLOR g = 0xFF00FF00;
    const std::vector<Case> cases = {
        {"wrap", D3DTADDRESS_WRAP, D3DTEXF_POINT, 2, {r, r, g, g, r, r, g, g}},
        {"clamp", D3DTADDRESS_CLAMP, D3DTEXF_POINT, 2, {r, r, g, g, g, g, g, g}},
        {"mirror", D3DTADDRESS_MIRROR, D3DTEXF_POINT, 2, {r, r, g, g, g, g, r, r}},
        // Texel centres at u = 1/4 and 3/4; pixel centres every 1/8 in between.
        {"linear_clamped", D3DTADDRESS_CLAMP, D3DTEXF_LINEAR, 1,
            {r, r, 0xFFDF2000, 0xFF9F6000, 0xFF609F00, 0xFF20DF00, g, g}},
    };
    MakeDrawDevice(8, 1);
    IDirect3DTexture9* texture = MakeTexture(m_Device, 2, 1, {r, g});
    ASSERT_EQ(m_Device->SetTexture(0, texture), D3D_OK);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_Device->SetSamplerState(0, D3DSAMP_ADDRESSU, test.address);
        m_Device->SetSamplerState(0, D3DSAMP_ADDRESSV, test.address);
        m_Device->SetSamplerState(0, D3DSAMP_MINFILTER, test.filter);
        m_Device->SetSamplerState(0, D3DSAMP_MAGFILTER, test.filter);
        DrawTriangles(RepeatedQuad(8, 1, test.repeats));
        EXPECT_TRUE(ImageMatches(ReadTarget(), [&](UINT x, UINT) { return test.row[x]; }, 2,
            std::string("address_") + test.name, false));
    }
    texture->Release();
}

TEST_F(Draw, DepthRunsFromZeroToOne)
{
    struct Case
    {
        float z;
        bool drawn;
    };
    const Case cases[] = {{0.0f, true}, {0.5f, true}, {0.99f, true}, {-0.25f, false}, {1.25f, false}};
    MakeDrawDevice(4, 4);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.z);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
        std::vector<TestVertex> quad = Quad(0, 0, 4, 4, 0xFFFFFFFF);
        for (TestVertex& vertex : quad)
            vertex.z = test.z;
        DrawTriangles(quad);
        D3DCOLOR expected = test.drawn ? 0xFFFFFFFF : kBackground;
        EXPECT_TRUE(ImageMatches(ReadTarget(), [expected](UINT, UINT) { return expected; }, 0, "depth_range", false));
    }
}

TEST_F(Draw, FlatShadingTakesTheFirstVertexAndWireframeLeavesTheInside)
{
    MakeDrawDevice(8, 8);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT), D3D_OK);
    DrawTriangles({{0, 0, 0, 0xFFFF0000, 0, 0}, {8, 0, 0, 0xFF00FF00, 0, 0}, {0, 8, 0, 0xFF0000FF, 0, 0}});
    Image image = ReadTarget();
    EXPECT_TRUE(ImageMatches(image,
        [&image](UINT x, UINT y) { return x + y < 7 ? 0xFFFF0000u : x + y > 7 ? kBackground : image.At(x, y); }, 0,
        "flat_shading", false));

    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME), D3D_OK);
    DrawTriangles(Quad(0, 0, 8, 8, 0xFFFFFFFF));
    image = ReadTarget();
    EXPECT_EQ(image.At(0, 0), 0xFFFFFFFFu) << "a corner lies on the outline";
    EXPECT_EQ(image.At(2, 2), kBackground) << "inside the outline";
    EXPECT_EQ(image.At(5, 5), kBackground) << "inside the outline";
    EXPECT_EQ(image.At(5, 2), 0xFFFFFFFFu) << "on the diagonal both triangles share";
}

struct RichVertex
{
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR diffuse;
    D3DCOLOR specular;
    float u, v;
};

TEST_F(Draw, VerticesWithNormalAndSpecularReadEachComponentAtItsOffset)
{
    MakeDrawDevice(4, 4);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
    // The texture's right texel, modulated by a grey diffuse colour.
    IDirect3DTexture9* texture = MakeTexture(m_Device, 2, 1, {0xFFFF0000, 0xFF00FFFF});
    ASSERT_EQ(m_Device->SetTexture(0, texture), D3D_OK);
    std::vector<RichVertex> vertices;
    for (const TestVertex& corner : Quad(0, 0, 4, 4, 0))
        vertices.push_back(RichVertex{corner.x, corner.y, 0, 0, 0, -1, 0xFF808080, 0xFFFF00FF, 0.75f, 0.5f});
    const DWORD fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
    IDirect3DVertexBuffer9* buffer =
        MakeVertexBuffer(m_Device, vertices.data(), UINT(vertices.size() * sizeof(RichVertex)), fvf);
    ASSERT_EQ(m_Device->SetFVF(fvf), D3D_OK);
    ASSERT_EQ(m_Device->SetStreamSource(0, buffer, 0, sizeof(RichVertex)), D3D_OK);
    ASSERT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadTarget(), [](UINT, UINT) { return 0xFF008080u; }, 1, "rich_vertex", false));
    buffer->Release();
    texture->Release();
}

TEST_F(Draw, RenderTextureSampledAfterwardsKeepsItsTopRowAtTheTop)
{
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    DrawTriangles(Quad(0, 0, 4, 1, 0xFFFF0000));
    // Back to the back buffer, drawing the render texture over it.
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(m_Device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderTarget(0, backBuffer), D3D_OK);
    backBuffer->Release();
    ASSERT_EQ(m_Device->SetTexture(0, m_RenderTexture), D3D_OK);
    DrawTriangles(Quad(0, 0, 4, 4, 0xFFFFFFFF));
    ASSERT_EQ(m_Device->SetTexture(0, nullptr), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device),
        [](UINT, UINT y) { return y == 0 ? 0xFFFF0000u : 0xFF00FF00u; }, 0, "render_texture_sampled"));
}

TEST_F(Draw, RewrittenBuffersAndTexturesDrawTheirNewContents)
{
    MakeDrawDevice(4, 4);
    IDirect3DTexture9* texture = MakeTexture(m_Device, 1, 1, {0xFFFFFFFF});
    ASSERT_EQ(m_Device->SetTexture(0, texture), D3D_OK);
    IDirect3DVertexBuffer9* buffer = MakeVertexBuffer(m_Device, Quad(0, 0, 4, 4, 0xFFFF0000));
    ASSERT_EQ(m_Device->SetStreamSource(0, buffer, 0, sizeof(TestVertex)), D3D_OK);
    ASSERT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device), [](UINT, UINT) { return 0xFFFF0000u; }, 0, "first"));

    std::vector<TestVertex> blue = Quad(0, 0, 4, 4, 0xFF0000FF);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, blue.data(), blue.size() * sizeof(TestVertex));
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device), [](UINT, UINT) { return 0xFF0000FFu; }, 0, "new_vertices"));

    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    *static_cast<uint32_t*>(locked.pBits) = 0xFF808080;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    ASSERT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_TRUE(ImageMatches(ReadBackBufferImage(m_Device), [](UINT, UINT) { return 0xFF000080u; }, 1, "new_texels"));
    buffer->Release();
    texture->Release();
}

} // namespace
} // namespace Kelvo::D3D9Tests
