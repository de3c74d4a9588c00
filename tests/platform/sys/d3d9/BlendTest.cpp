#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include "platform/sys/d3d9/GlContext.h"

#include <gtest/gtest.h>

namespace Kelvo::D3D9Tests {
namespace {

using Blend = D3D9DrawTest;

struct BlendCase
{
    const char* name;
    DWORD source;
    DWORD destination;
    DWORD operation;
    D3DCOLOR target;  // cleared to
    D3DCOLOR drawn;   // vertex colour
    D3DCOLOR factor;  // D3DRS_BLENDFACTOR
    bool lit;         // lighting on with ambient (0, 0, 0, 1)
    D3DCOLOR expected;
};

// 0.87 packed: 0.87 x 255 = 221.85, truncated.
constexpr D3DCOLOR kFactor087 = 0xDDDDDDDD;

const BlendCase kBlendCases[] = {
    {"copy", D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0xFFFFFFFF, 0x80A0B0C0, 0, false, 0x80A0B0C0},
    // 128/255 of red over white: the alpha blends as well (128 x 128/255 + 255 x 127/255).
    {"alpha_half_over_white", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0xFFFFFFFF, 0x80FF0000, 0,
        false, 0xBFFF7F7F},
    {"additive", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xFF204080, 0xFF402010, 0, false, 0xFF606090},
    {"additive_saturates", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xFFC0C0C0, 0xFF808080, 0, false, 0xFFFFFFFF},
    {"subtract", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_SUBTRACT, 0xFF102030, 0xFF8080A0, 0, false, 0x00706070},
    {"reverse_subtract", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 0xFF8080A0, 0xFF102030, 0, false,
        0x00706070},
    {"minimum", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MIN, 0xFF605030, 0x803080C0, 0, false, 0x80305030},
    {"maximum", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_MAX, 0xFF605030, 0x803080C0, 0, false, 0xFF6080C0},
    {"destination_colour", D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0xFF808080, 0xFFFF8000, 0, false,
        0xFF804000},
    {"inverse_source_colour", D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, D3DBLENDOP_ADD, 0xFFFFFFFF, 0xFF00FF80, 0, false,
        0x00FF007F},
    // The constant-blend view: lit black over white keeps the factor's share of white.
    {"constant_blend_factor", D3DBLEND_INVBLENDFACTOR, D3DBLEND_BLENDFACTOR, D3DBLENDOP_ADD, 0xFFFFFFFF, 0xFF8040C0,
        kFactor087, true, 0xFFDDDDDD},
};

TEST_F(Blend, CasesOverAClearedTarget)
{
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    D3DMATERIAL9 material{};
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    material.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
    ASSERT_EQ(m_Device->SetMaterial(&material), D3D_OK);
    // The diffuse alpha reaches the blend.
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    for (const BlendCase& test : kBlendCases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, test.target, 1.0f, 0), D3D_OK);
        m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_Device->SetRenderState(D3DRS_SRCBLEND, test.source);
        m_Device->SetRenderState(D3DRS_DESTBLEND, test.destination);
        m_Device->SetRenderState(D3DRS_BLENDOP, test.operation);
        m_Device->SetRenderState(D3DRS_BLENDFACTOR, test.factor);
        m_Device->SetRenderState(D3DRS_LIGHTING, test.lit ? TRUE : FALSE);
        m_Device->SetRenderState(D3DRS_AMBIENT, 0xFF000000);
        // No texture: stage 0 modulates opaque white with the diffuse colour.
        DrawTriangles(Quad(0, 0, 4, 4, test.drawn));
        D3DCOLOR expected = test.expected;
        EXPECT_TRUE(ImageMatches(ReadTarget(), [expected](UINT, UINT) { return expected; }, 1,
            std::string("blend_") + test.name));
    }
}

TEST_F(Blend, BlendingOffWritesTheSourceWhateverTheFactors)
{
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    DrawTriangles(Quad(0, 0, 4, 4, 0x40123456));
    EXPECT_TRUE(ImageMatches(ReadTarget(), [](UINT, UINT) { return 0xFF123456u; }, 0, "blend_off"))
        << "stage 0 takes the alpha of the (white) texture";
}

// A One/Zero blend (with add or subtract) writes the source as blending off
// does, so the layer draws it with OpenGL's blending off; the draws around it
// still blend with their own factors.
TEST_F(Blend, CopyBlendsDrawWithBlendingOffBetweenBlendedDraws)
{
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    // The diffuse alpha reaches the blend.
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    const struct
    {
        const char* name;
        DWORD source, destination, operation;
        bool glBlending;
        D3DCOLOR expected; // 0x80FF0000 over white
    } steps[] = {
        {"alpha", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, true, 0xBFFF7F7F},
        {"copy", D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD, false, 0x80FF0000},
        {"alpha again", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, true, 0xBFFF7F7F},
        {"copy by subtracting nothing", D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_SUBTRACT, false, 0x80FF0000},
        {"one and zero reversed", D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_REVSUBTRACT, true, 0x00000000},
        {"additive", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, true, 0xFFFFFFFF},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
        m_Device->SetRenderState(D3DRS_SRCBLEND, step.source);
        m_Device->SetRenderState(D3DRS_DESTBLEND, step.destination);
        m_Device->SetRenderState(D3DRS_BLENDOP, step.operation);
        DrawTriangles(Quad(0, 0, 4, 4, 0x80FF0000));
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, step.glBlending);
        const D3DCOLOR expected = step.expected;
        EXPECT_TRUE(ImageMatches(ReadTarget(), [expected](UINT, UINT) { return expected; }, 1, "copy_blend"));
    }
}

struct AlphaTestCase
{
    DWORD function;
    DWORD reference;
    D3DCOLOR drawn;
    bool passes;
};

const AlphaTestCase kAlphaTestCases[] = {
    {D3DCMP_GREATER, 0x80, 0x80FF0000, false},
    {D3DCMP_GREATER, 0x80, 0x81FF0000, true},
    {D3DCMP_GREATEREQUAL, 0x80, 0x80FF0000, true},
    {D3DCMP_LESS, 0x80, 0x7FFF0000, true},
    {D3DCMP_LESS, 0x80, 0x80FF0000, false},
    {D3DCMP_EQUAL, 0x40, 0x40FF0000, true},
    {D3DCMP_NOTEQUAL, 0x40, 0x40FF0000, false},
    {D3DCMP_NEVER, 0x00, 0xFFFF0000, false},
    {D3DCMP_ALWAYS, 0xFF, 0x00FF0000, true},
};

TEST_F(Blend, AlphaTestKeepsOnlyPassingPixels)
{
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    // The diffuse alpha reaches the test.
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    m_Device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    for (const AlphaTestCase& test : kAlphaTestCases) {
        SCOPED_TRACE(testing::Message() << "function " << test.function << " reference " << test.reference
                                        << " alpha " << (test.drawn >> 24));
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
        m_Device->SetRenderState(D3DRS_ALPHAFUNC, test.function);
        m_Device->SetRenderState(D3DRS_ALPHAREF, test.reference);
        DrawTriangles(Quad(0, 0, 4, 4, test.drawn));
        D3DCOLOR expected = test.passes ? test.drawn : 0xFF0000FF;
        EXPECT_TRUE(ImageMatches(ReadTarget(), [expected](UINT, UINT) { return expected; }, 0, "alpha_test"));
    }
}

TEST_F(Blend, BackBufferWithoutAlphaReadsDestinationAlphaAsOne)
{
    MakeDrawDevice(4, 4);
    // The cleared and the drawn alpha both stay 1 in an X8R8G8B8 back buffer.
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FFFFFF, 1.0f, 0), D3D_OK);
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    DrawTriangles(Quad(0, 0, 2, 4, 0x00808080));
    m_Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    m_Device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
    DrawTriangles(Quad(0, 0, 4, 4, 0x00000000));
    EXPECT_TRUE(ImageMatches(ReadTarget(), [](UINT x, UINT) { return x < 2 ? 0xFF808080u : 0xFFFFFFFFu; }, 0,
        "destination_alpha_x8"));
}

} // namespace
} // namespace Kelvo::D3D9Tests
