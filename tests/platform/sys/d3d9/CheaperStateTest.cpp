#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/GlContext.h"

#include <gtest/gtest.h>

#include <random>

namespace Kelvo::D3D9Tests {
namespace {

struct Rect
{
    float x0, y0, x1, y1;
};

// What the last draw ran with on unit 0.
struct Ran
{
    bool nearest;
    bool textureAlone;
};

// Draws that a cheaper state may stand in for (nearest sampling where every
// pixel lands on a texel centre, the texture alone where the diffuse colour
// is opaque white) give every pixel the state they name gives.
class CheaperState : public D3D9DrawTest
{
protected:
    enum class Shape
    {
        List,
        Strip,
        Indexed,
    };

    // Into an A8R8G8B8 render texture, or with `backBuffer` the X8R8G8B8 back buffer.
    void SetUpDraws(UINT width, UINT height, UINT textureWidth, UINT textureHeight, uint32_t seed,
        bool backBuffer = false)
    {
        MakeDrawDevice(width, height);
        if (!backBuffer)
            UseRenderTexture();
        std::mt19937 random(seed);
        std::vector<uint32_t> texels(size_t(textureWidth) * textureHeight);
        for (uint32_t& texel : texels)
            texel = random();
        m_Texture = MakeTexture(m_Device, textureWidth, textureHeight, texels);
        ASSERT_EQ(m_Device->SetTexture(0, m_Texture), D3D_OK);
        m_Device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        m_Device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        m_Device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_Device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        m_Device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_Device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        m_Device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }

    void TearDown() override
    {
        if (m_Texture) {
            if (m_Device)
                m_Device->SetTexture(0, nullptr);
            m_Texture->Release();
            m_Texture = nullptr;
        }
        D3D9DrawTest::TearDown();
    }

    void Draw(Shape shape, Rect at, Rect uv, D3DCOLOR colour)
    {
        const TestVertex topLeft{at.x0, at.y0, 0.0f, colour, uv.x0, uv.y0};
        const TestVertex topRight{at.x1, at.y0, 0.0f, colour, uv.x1, uv.y0};
        const TestVertex bottomLeft{at.x0, at.y1, 0.0f, colour, uv.x0, uv.y1};
        const TestVertex bottomRight{at.x1, at.y1, 0.0f, colour, uv.x1, uv.y1};
        if (shape == Shape::List) {
            DrawTriangles({topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
            return;
        }
        IDirect3DVertexBuffer9* buffer = MakeVertexBuffer(m_Device, {topLeft, topRight, bottomLeft, bottomRight});
        ASSERT_EQ(m_Device->SetStreamSource(0, buffer, 0, sizeof(TestVertex)), D3D_OK);
        if (shape == Shape::Strip) {
            EXPECT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        } else {
            IDirect3DIndexBuffer9* indices = MakeIndexBuffer(m_Device, {0, 1, 2, 2, 1, 3});
            ASSERT_EQ(m_Device->SetIndices(indices), D3D_OK);
            EXPECT_EQ(m_Device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
            m_Device->SetIndices(nullptr);
            indices->Release();
        }
        buffer->Release();
    }

    static Ran LastRan()
    {
        GLint active = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        glActiveTexture(GL_TEXTURE0);
        GLint sampler = 0;
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        GLint magnify = 0, minify = 0, colour = 0, alpha = 0;
        glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_MAG_FILTER, &magnify);
        glGetSamplerParameteriv(GLuint(sampler), GL_TEXTURE_MIN_FILTER, &minify);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_RGB, &colour);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &alpha);
        glActiveTexture(GLenum(active));
        return Ran{magnify == GL_NEAREST && minify == GL_NEAREST, colour == GL_REPLACE && alpha == GL_REPLACE};
    }

    static bool AlphaWritten()
    {
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return mask[3] == GL_TRUE;
    }

    // Draws with the named state, then with the cheaper state allowed, over the
    // same cleared target; every pixel must agree.
    ::testing::AssertionResult SamePixels(Shape shape, Rect at, Rect uv, D3DCOLOR colour, D3DCOLOR clear,
        const std::string& name, Ran* ran = nullptr)
    {
        m_Device->TakeCheaperState(false);
        EXPECT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, clear, 1.0f, 0), D3D_OK);
        Draw(shape, at, uv, colour);
        const Ran named = LastRan();
        if (named.nearest || named.textureAlone)
            return ::testing::AssertionFailure() << name << ": the named state was not drawn";
        const Image expected = ReadTarget();
        m_Device->TakeCheaperState(true);
        EXPECT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, clear, 1.0f, 0), D3D_OK);
        Draw(shape, at, uv, colour);
        if (ran)
            *ran = LastRan();
        return ImageMatches(
            ReadTarget(), [&expected](UINT x, UINT y) { return expected.At(x, y); }, 0, name);
    }

    IDirect3DTexture9* m_Texture = nullptr;
};

struct CheaperCase
{
    const char* name;
    Rect at;  // pixels, as Quad takes them
    Rect uv;
    D3DCOLOR colour;
    DWORD address;
    float shiftX, shiftY; // world translation
    bool lit;
    Ran expected;
};

// On a 64 x 48 target, a 40 x 30 texture.
const CheaperCase kCases[] = {
    {"whole_texture_one_to_one", {0, 0, 40, 30}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, false,
        {true, true}},
    {"moved_by_whole_pixels", {7, 5, 47, 35}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, false, {true, true}},
    {"moved_by_the_world_matrix", {0, 0, 40, 30}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 9, 11, false,
        {true, true}},
    {"part_from_whole_texels", {3, 4, 23, 14}, {10.0f / 40, 6.0f / 30, 30.0f / 40, 16.0f / 30}, 0xFFFFFFFF,
        D3DTADDRESS_CLAMP, 0, 0, false, {true, true}},
    {"wrapping_past_the_edge", {2, 2, 62, 47}, {0.5f, 0.5f, 2.0f, 2.0f}, 0xFFFFFFFF, D3DTADDRESS_WRAP, 0, 0, false,
        {true, true}},
    {"clamped_past_the_edge", {2, 2, 62, 47}, {-0.25f, -0.2f, 1.25f, 1.3f}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0,
        false, {true, true}},
    {"tinted", {0, 0, 40, 30}, {0, 0, 1, 1}, 0xFFFF8040, D3DTADDRESS_CLAMP, 0, 0, false, {true, false}},
    {"nearly_white", {0, 0, 40, 30}, {0, 0, 1, 1}, 0xFFFFFEFF, D3DTADDRESS_CLAMP, 0, 0, false, {true, false}},
    {"translucent_white", {0, 0, 40, 30}, {0, 0, 1, 1}, 0x80FFFFFF, D3DTADDRESS_CLAMP, 0, 0, false, {true, false}},
    {"lit_white", {0, 0, 40, 30}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, true, {true, false}},
    {"half_a_pixel_across", {0.5f, 0, 40.5f, 30}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, false,
        {false, true}},
    {"a_quarter_pixel_down", {0, 0.25f, 40, 30.25f}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, false,
        {false, true}},
    {"half_a_texel_in", {0, 0, 40, 30}, {0.5f / 40, 0, 1 + 0.5f / 40, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0,
        false, {false, true}},
    {"scaled_up", {0, 0, 60, 45}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, false, {false, true}},
    {"scaled_down", {0, 0, 20, 15}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, false, {false, true}},
    {"mirrored", {0, 0, 40, 30}, {1, 0, 0, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0, 0, false, {false, true}},
    {"moved_half_a_pixel_by_the_world", {0, 0, 40, 30}, {0, 0, 1, 1}, 0xFFFFFFFF, D3DTADDRESS_CLAMP, 0.5f, 0,
        false, {false, true}},
};

TEST_F(CheaperState, QuadsGiveTheNamedStatesPixels)
{
    SetUpDraws(64, 48, 40, 30, 1849);
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    material.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
    ASSERT_EQ(m_Device->SetMaterial(&material), D3D_OK);
    m_Device->SetRenderState(D3DRS_AMBIENT, 0xFF808080);
    for (const CheaperCase& test : kCases) {
        SCOPED_TRACE(test.name);
        const D3DMATRIX world = Translation(test.shiftX, test.shiftY);
        ASSERT_EQ(m_Device->SetTransform(D3DTS_WORLD, &world), D3D_OK);
        m_Device->SetSamplerState(0, D3DSAMP_ADDRESSU, test.address);
        m_Device->SetSamplerState(0, D3DSAMP_ADDRESSV, test.address);
        m_Device->SetRenderState(D3DRS_LIGHTING, test.lit ? TRUE : FALSE);
        for (Shape shape : {Shape::List, Shape::Strip, Shape::Indexed}) {
            Ran ran{};
            EXPECT_TRUE(SamePixels(shape, test.at, test.uv, test.colour, 0xFF204060, test.name, &ran));
            EXPECT_EQ(ran.nearest, test.expected.nearest) << "shape " << int(shape);
            EXPECT_EQ(ran.textureAlone, test.expected.textureAlone) << "shape " << int(shape);
        }
    }
}

// The first stage's current colour is the diffuse colour too.
TEST_F(CheaperState, FirstStageModulatingByTheCurrentColourTakesTheTextureAlone)
{
    SetUpDraws(32, 32, 32, 32, 77);
    m_Device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_CURRENT);
    m_Device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    Ran ran{};
    EXPECT_TRUE(SamePixels(Shape::List, {0, 0, 32, 32}, {0, 0, 1, 1}, 0xFFFFFFFF, 0, "current", &ran));
    EXPECT_TRUE(ran.nearest);
    EXPECT_TRUE(ran.textureAlone);
    EXPECT_TRUE(SamePixels(Shape::List, {0, 0, 32, 32}, {0, 0, 1, 1}, 0xFF80FF80, 0, "current_tinted", &ran));
    EXPECT_FALSE(ran.textureAlone);
}

// Texture filtering past the first level keeps the named state.
TEST_F(CheaperState, MipmappedSamplingKeepsBilinearFiltering)
{
    SetUpDraws(32, 32, 32, 32, 5);
    m_Device->SetSamplerState(0, D3DSAMP_MAXMIPLEVEL, 1);
    Ran ran{};
    EXPECT_TRUE(SamePixels(Shape::List, {0, 0, 32, 32}, {0, 0, 1, 1}, 0xFFFFFFFF, 0, "max_level", &ran));
    EXPECT_FALSE(ran.nearest);
    m_Device->SetSamplerState(0, D3DSAMP_MAXMIPLEVEL, 0);
    m_Device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_BORDER);
    EXPECT_TRUE(SamePixels(Shape::List, {0, 0, 32, 32}, {0, 0, 1, 1}, 0xFFFFFFFF, 0, "border", &ran));
    EXPECT_FALSE(ran.nearest);
}

// Many quads on a target whose pixel scale is no power of two, at whole,
// half and quarter pixels, whole and part texels, scales near one, tinted and
// white: whatever state each takes, its pixels are the named state's.
TEST_F(CheaperState, RandomQuadsGiveTheNamedStatesPixels)
{
    constexpr UINT kTextureWidth = 37, kTextureHeight = 23;
    SetUpDraws(100, 75, kTextureWidth, kTextureHeight, 2026);
    std::mt19937 random(9151);
    const auto pick = [&random](int count) { return int(random() % uint32_t(count)); };
    const float fractions[] = {0.0f, 0.0f, 0.0f, 0.5f, 0.25f, 0.125f};
    const float scales[] = {1.0f, 1.0f, 1.0f, 2.0f, 0.5f, 1.0f + 1.0f / 64};
    const D3DCOLOR colours[] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE, 0x7FFFFFFF, 0xFF8040C0};
    for (int round = 0; round < 120; ++round) {
        const float x0 = float(pick(60) - 10) + fractions[pick(6)];
        const float y0 = float(pick(50) - 10) + fractions[pick(6)];
        const float scale = scales[pick(6)];
        const float texelsAcross = float(pick(40) + 1), texelsDown = float(pick(30) + 1);
        const float u0 = (float(pick(80) - 20) + fractions[pick(6)]) / kTextureWidth;
        const float v0 = (float(pick(60) - 20) + fractions[pick(6)]) / kTextureHeight;
        const Rect at{x0, y0, x0 + texelsAcross * scale, y0 + texelsDown * scale};
        const Rect uv{u0, v0, u0 + texelsAcross / kTextureWidth, v0 + texelsDown / kTextureHeight};
        const DWORD address = pick(2) ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
        m_Device->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
        m_Device->SetSamplerState(0, D3DSAMP_ADDRESSV, address);
        const Shape shape = Shape(pick(3));
        const std::string name = "random_" + std::to_string(round);
        SCOPED_TRACE(name);
        ASSERT_TRUE(SamePixels(shape, at, uv, colours[pick(5)], 0xFF000000u | random(), name));
    }
}

// On a target without alpha, a draw that neither blends nor tests alpha
// writes alpha 1 from its last stage instead of masking the channel; the
// target's alpha stays 1 either way, and blended or tested draws keep the mask.
TEST_F(CheaperState, OpaqueTargetsKeepAlphaOneWithoutAMask)
{
    SetUpDraws(64, 48, 40, 30, 31, true);
    m_Device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    m_Device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    const struct
    {
        const char* name;
        bool blend;
        DWORD source, destination;
        bool alphaTest;
        bool alphaWritten;
    } cases[] = {
        {"blending_off", false, D3DBLEND_ONE, D3DBLEND_ZERO, false, true},
        {"copy_blend", true, D3DBLEND_ONE, D3DBLEND_ZERO, false, true},
        {"alpha_blend", true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, false},
        {"destination_alpha_blend", true, D3DBLEND_DESTALPHA, D3DBLEND_ZERO, false, false},
        {"alpha_test", false, D3DBLEND_ONE, D3DBLEND_ZERO, true, false},
    };
    const D3DCOLOR colours[] = {0xFFFFFFFF, 0x80FF8040};
    const Rect placements[][2] = {
        {{0, 0, 40, 30}, {0, 0, 1, 1}},
        {{3.5f, 2.25f, 63.5f, 47.25f}, {0.1f, 0.2f, 1.3f, 1.4f}},
    };
    m_Device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    m_Device->SetRenderState(D3DRS_ALPHAREF, 0x40);
    for (const auto& test : cases) {
        m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, test.blend ? TRUE : FALSE);
        m_Device->SetRenderState(D3DRS_SRCBLEND, test.source);
        m_Device->SetRenderState(D3DRS_DESTBLEND, test.destination);
        m_Device->SetRenderState(D3DRS_ALPHATESTENABLE, test.alphaTest ? TRUE : FALSE);
        for (D3DCOLOR colour : colours)
            for (const auto& placement : placements) {
                SCOPED_TRACE(testing::Message() << test.name << " colour " << std::hex << colour << " at "
                                                << placement[0].x0);
                EXPECT_TRUE(SamePixels(Shape::List, placement[0], placement[1], colour, 0xFF306090, test.name));
                EXPECT_EQ(AlphaWritten(), test.alphaWritten);
            }
    }
    // An alpha the application masks stays masked.
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    m_Device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    m_Device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN);
    EXPECT_TRUE(SamePixels(Shape::List, {0, 0, 40, 30}, {0, 0, 1, 1}, 0xFFFFFFFF, 0xFF306090, "red_green_only"));
    EXPECT_FALSE(AlphaWritten());
}

// Several stages: only the last one's alpha goes to the target, and the
// earlier stages' alpha still reaches it.
TEST_F(CheaperState, OpaqueTargetsTakeTheColourOfEveryStage)
{
    SetUpDraws(32, 32, 32, 32, 12, true);
    m_Device->SetTexture(1, m_Texture);
    // Stage 1 blends the texture over the diffuse colour by stage 0's alpha.
    m_Device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_BLENDCURRENTALPHA);
    m_Device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_Device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_Device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_Device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    for (D3DCOLOR colour : {0xFFFFFFFFu, 0x80406080u}) {
        SCOPED_TRACE(colour);
        EXPECT_TRUE(SamePixels(Shape::List, {0, 0, 32, 32}, {0, 0, 1, 1}, colour, 0xFF000000, "two_stages"));
        EXPECT_TRUE(AlphaWritten());
    }
    m_Device->SetTexture(1, nullptr);
    m_Device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

} // namespace
} // namespace Kelvo::D3D9Tests
