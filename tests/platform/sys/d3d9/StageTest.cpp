#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo::D3D9Tests {
namespace {

using Stages = D3D9DrawTest;

struct StageSetting
{
    DWORD stage;
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
};

struct StageCase
{
    const char* name;
    D3DCOLOR textures[2]; // one-texel textures of stages 0 and 1; 0: none bound
    D3DCOLOR vertexColour;
    std::vector<StageSetting> settings;
    D3DCOLOR expected;
};

const std::vector<StageCase>& StageCases()
{
    static const std::vector<StageCase> cases = {
        {"default_modulates_texture_and_diffuse", {0xFF8040FF, 0}, 0x80808080, {}, 0xFF40207F},
        {"unbound_texture_reads_opaque_white", {0, 0}, 0x80336699, {}, 0xFF336699},
        {"mask_stage_halves_the_alpha", {0xFF40C080, 0x80FFFFFF}, 0xFFFFFFFF,
            {{0, D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {1, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                {1, D3DTSS_COLORARG1, D3DTA_CURRENT}, {1, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
                {1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {1, D3DTSS_ALPHAARG2, D3DTA_CURRENT}},
            0x8040C080},
        {"mask_stage_scales_a_partial_alpha", {0xC040C080, 0x80FFFFFF}, 0xFFFFFFFF,
            {{0, D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {1, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
                {1, D3DTSS_COLORARG1, D3DTA_CURRENT}, {1, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
                {1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {1, D3DTSS_ALPHAARG2, D3DTA_CURRENT}},
            0x6040C080},
        {"stage_constant_paints", {0xFF000000, 0}, 0xFFFFFFFF,
            {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_CONSTANT},
                {0, D3DTSS_ALPHAARG1, D3DTA_CONSTANT}, {0, D3DTSS_CONSTANT, 0x7711AA55}},
            0x7711AA55},
        {"current_on_stage_0_is_diffuse", {0xFF000000, 0}, 0xFF204060,
            {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_CURRENT}}, 0xFF204060},
        {"stages_stop_at_the_first_disabled", {0xFF000000, 0}, 0xFF204060,
            {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE},
                {2, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {2, D3DTSS_COLORARG1, D3DTA_CONSTANT},
                {2, D3DTSS_CONSTANT, 0xFFFF0000}},
            0xFF204060},
        {"add", {0xFF402010, 0}, 0xFF101010, {{0, D3DTSS_COLOROP, D3DTOP_ADD}}, 0xFF503020},
        {"subtract_texture_minus_diffuse", {0xFF402010, 0}, 0xFF101010, {{0, D3DTSS_COLOROP, D3DTOP_SUBTRACT}},
            0xFF301000},
        {"modulate_2x", {0xFF404040, 0}, 0xFF808080, {{0, D3DTSS_COLOROP, D3DTOP_MODULATE2X}}, 0xFF404040},
        {"select_second_argument", {0xFF404040, 0}, 0xFF123456, {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG2}}, 0xFF123456},
        {"texture_factor", {0xFF000000, 0}, 0xFFFFFFFF,
            {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_TFACTOR}}, 0xFF123456},
        {"complement", {0xFF000000, 0}, 0xFF204060,
            {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE | D3DTA_COMPLEMENT}},
            0xFFDFBF9F},
        {"alpha_replicate", {0x40FFFFFF, 0}, 0xFFFFFFFF,
            {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE}},
            0x40404040},
        {"blend_texture_alpha", {0x40FF0000, 0}, 0xFF0000FF,
            {{0, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA}, {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2},
                {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE}},
            0xFF4000BF},
    };
    return cases;
}

TEST_F(Stages, CombineTexturesDiffuseAndConstants)
{
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    m_Device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF123456);
    for (const StageCase& test : StageCases()) {
        SCOPED_TRACE(test.name);
        IDirect3DTexture9* textures[2] = {};
        for (DWORD stage = 0; stage < 2; ++stage) {
            if (test.textures[stage])
                textures[stage] = MakeTexture(m_Device, 1, 1, {test.textures[stage]});
            ASSERT_EQ(m_Device->SetTexture(stage, textures[stage]), D3D_OK);
        }
        for (const StageSetting& setting : test.settings)
            ASSERT_EQ(m_Device->SetTextureStageState(setting.stage, setting.type, setting.value), D3D_OK);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
        DrawTriangles(Quad(0, 0, 4, 4, test.vertexColour));
        D3DCOLOR expected = test.expected;
        EXPECT_TRUE(
            ImageMatches(ReadTarget(), [expected](UINT, UINT) { return expected; }, 1, std::string("stage_") + test.name));
        // Back to the defaults for the next case.
        DeviceState defaults = DeviceState::Defaults(4, 4);
        for (const StageSetting& setting : test.settings)
            m_Device->SetTextureStageState(setting.stage, setting.type, defaults.stage[setting.stage][setting.type]);
        for (IDirect3DTexture9* texture : textures)
            if (texture)
                texture->Release();
    }
}

struct TwoSetVertex
{
    float x, y, z;
    D3DCOLOR colour;
    float u0, v0, u1, v1;
};

TEST_F(Stages, TexCoordIndexPicksTheCoordinateSet)
{
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    // Left texel red, right texel green; set 0 points at the left, set 1 at the right.
    IDirect3DTexture9* texture = MakeTexture(m_Device, 2, 1, {0xFFFF0000, 0xFF00FF00});
    ASSERT_EQ(m_Device->SetTexture(0, texture), D3D_OK);
    const DWORD fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;
    std::vector<TwoSetVertex> vertices;
    for (const TestVertex& corner : Quad(0, 0, 4, 4, 0xFFFFFFFF))
        vertices.push_back(TwoSetVertex{corner.x, corner.y, 0.0f, corner.colour, 0.25f, 0.5f, 0.75f, 0.5f});
    IDirect3DVertexBuffer9* buffer =
        MakeVertexBuffer(m_Device, vertices.data(), UINT(vertices.size() * sizeof(TwoSetVertex)), fvf);
    ASSERT_EQ(m_Device->SetFVF(fvf), D3D_OK);
    ASSERT_EQ(m_Device->SetStreamSource(0, buffer, 0, sizeof(TwoSetVertex)), D3D_OK);
    const std::pair<DWORD, D3DCOLOR> cases[] = {{0, 0xFFFF0000}, {1, 0xFF00FF00}};
    for (auto [set, colour] : cases) {
        ASSERT_EQ(m_Device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, set), D3D_OK);
        ASSERT_EQ(m_Device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
        EXPECT_TRUE(ImageMatches(ReadTarget(), [colour](UINT, UINT) { return colour; }, 0, "texcoord_index"))
            << "set " << set;
    }
    buffer->Release();
    texture->Release();
}

struct LightingCase
{
    const char* name;
    bool lighting;
    bool colourVertex;
    D3DCOLOR ambient;
    D3DMATERIAL9 material;
    D3DCOLOR expected;
};

TEST_F(Stages, LightingWithoutLightsGivesAmbientTimesMaterialAndTheVertexAlpha)
{
    const D3DMATERIAL9 halfAmbient{{1, 1, 1, 0.5f}, {0.5f, 1.0f, 0.25f, 1}, {}, {}, 0};
    const D3DMATERIAL9 glowing{{1, 1, 1, 1}, {1, 1, 1, 1}, {}, {0.25f, 0, 0, 0}, 0};
    const LightingCase cases[] = {
        {"ambient_times_material", true, true, 0xFF808080, halfAmbient, 0x40408020},
        {"emissive_adds", true, true, 0xFF404040, glowing, 0x40804040},
        {"material_alpha_without_colour_vertex", true, false, 0xFF808080, halfAmbient, 0x7F408020},
        {"lighting_off_passes_the_vertex", false, true, 0xFF808080, halfAmbient, 0x40FFFFFF},
    };
    MakeDrawDevice(4, 4);
    UseRenderTexture();
    m_Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    for (const LightingCase& test : cases) {
        SCOPED_TRACE(test.name);
        m_Device->SetRenderState(D3DRS_LIGHTING, test.lighting ? TRUE : FALSE);
        m_Device->SetRenderState(D3DRS_COLORVERTEX, test.colourVertex ? TRUE : FALSE);
        m_Device->SetRenderState(D3DRS_AMBIENT, test.ambient);
        ASSERT_EQ(m_Device->SetMaterial(&test.material), D3D_OK);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
        DrawTriangles(Quad(0, 0, 4, 4, 0x40FFFFFF));
        D3DCOLOR expected = test.expected;
        EXPECT_TRUE(
            ImageMatches(ReadTarget(), [expected](UINT, UINT) { return expected; }, 1, std::string("light_") + test.name));
    }
}

} // namespace
} // namespace Kelvo::D3D9Tests
