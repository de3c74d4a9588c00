#include "platform/sys/d3d9/DeviceState.h"
#include "tests/platform/sys/d3d9/DrawTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Kelvo::D3D9Tests {
namespace {

using DeviceStates = D3D9Test;

struct RenderDefault
{
    D3DRENDERSTATETYPE state;
    DWORD value;
};

const RenderDefault kRenderDefaults[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_ALPHATESTENABLE, FALSE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_AMBIENT, 0},
    {D3DRS_COLORVERTEX, TRUE},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
};

void ExpectDefaults(IDirect3DDevice9* device, UINT width, UINT height)
{
    for (const RenderDefault& expected : kRenderDefaults) {
        DWORD value = 0xDEADBEEF;
        ASSERT_EQ(device->GetRenderState(expected.state, &value), D3D_OK);
        EXPECT_EQ(value, expected.value) << "render state " << expected.state;
    }
    for (DWORD stage = 0; stage < kD3DStageCount; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        DWORD value = 0;
        const std::pair<D3DSAMPLERSTATETYPE, DWORD> samplers[] = {{D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP},
            {D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP}, {D3DSAMP_MAGFILTER, D3DTEXF_POINT},
            {D3DSAMP_MINFILTER, D3DTEXF_POINT}, {D3DSAMP_MIPFILTER, D3DTEXF_NONE}};
        for (auto [type, expected] : samplers) {
            ASSERT_EQ(device->GetSamplerState(stage, type, &value), D3D_OK);
            EXPECT_EQ(value, expected) << "sampler state " << type;
        }
        const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> stages[] = {
            {D3DTSS_COLOROP, stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE},
            {D3DTSS_ALPHAOP, stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE},
            {D3DTSS_COLORARG2, D3DTA_CURRENT}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_CURRENT},
            {D3DTSS_TEXCOORDINDEX, stage}};
        for (auto [type, expected] : stages) {
            ASSERT_EQ(device->GetTextureStageState(stage, type, &value), D3D_OK);
            EXPECT_EQ(value, expected) << "stage state " << type;
        }
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
        ASSERT_EQ(device->GetTexture(stage, &texture), D3D_OK);
        EXPECT_EQ(texture, nullptr);
    }
    const D3DMATRIX identity = IdentityMatrix();
    for (D3DTRANSFORMSTATETYPE type : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION}) {
        D3DMATRIX matrix{};
        ASSERT_EQ(device->GetTransform(type, &matrix), D3D_OK);
        EXPECT_EQ(std::memcmp(&matrix, &identity, sizeof matrix), 0) << "transform " << type;
    }
    D3DVIEWPORT9 viewport{};
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_EQ(viewport.Y, 0u);
    EXPECT_EQ(viewport.Width, width);
    EXPECT_EQ(viewport.Height, height);
    EXPECT_EQ(viewport.MinZ, 0.0f);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
}

TEST_F(DeviceStates, NewDeviceStartsInTheDefaultStates)
{
    MakeDevice(64, 32);
    ExpectDefaults(m_Device, 64, 32);
}

TEST_F(DeviceStates, ResetReturnsToTheDefaultsAndUnbinds)
{
    MakeDevice(64, 32);
    IDirect3DTexture9* texture = MakeTexture(m_Device, 1, 1, {0xFFFFFFFF});
    IDirect3DVertexBuffer9* vertices = MakeVertexBuffer(m_Device, Quad(0, 0, 1, 1, 0));
    ASSERT_EQ(m_Device->SetTexture(3, texture), D3D_OK);
    ASSERT_EQ(m_Device->SetStreamSource(0, vertices, 0, sizeof(TestVertex)), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    ASSERT_EQ(m_Device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    ASSERT_EQ(m_Device->SetSamplerState(5, D3DSAMP_MINFILTER, D3DTEXF_LINEAR), D3D_OK);
    ASSERT_EQ(m_Device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD), D3D_OK);
    D3DMATRIX moved = Translation(3, 4);
    ASSERT_EQ(m_Device->SetTransform(D3DTS_WORLD, &moved), D3D_OK);
    D3DVIEWPORT9 viewport{1, 1, 8, 8, 0.0f, 1.0f};
    ASSERT_EQ(m_Device->SetViewport(&viewport), D3D_OK);

    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, 48, 24);
    ASSERT_EQ(m_Device->Reset(&params), D3D_OK);
    ExpectDefaults(m_Device, 48, 24);
    texture->Release();
    vertices->Release();
}

TEST_F(DeviceStates, SettersKeepValuesAndRefuseWhatDoesNotExist)
{
    MakeDevice(16, 16);
    DWORD value = 0;
    ASSERT_EQ(m_Device->SetRenderState(D3DRS_ALPHAREF, 0x42), D3D_OK);
    ASSERT_EQ(m_Device->GetRenderState(D3DRS_ALPHAREF, &value), D3D_OK);
    EXPECT_EQ(value, 0x42u);
    ASSERT_EQ(m_Device->SetSamplerState(7, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP), D3D_OK);
    ASSERT_EQ(m_Device->GetSamplerState(7, D3DSAMP_ADDRESSV, &value), D3D_OK);
    EXPECT_EQ(value, D3DTADDRESS_CLAMP);
    ASSERT_EQ(m_Device->SetTextureStageState(7, D3DTSS_CONSTANT, 0x12345678), D3D_OK);
    ASSERT_EQ(m_Device->GetTextureStageState(7, D3DTSS_CONSTANT, &value), D3D_OK);
    EXPECT_EQ(value, 0x12345678u);
    D3DMATERIAL9 material{{1, 0, 0, 1}, {0, 1, 0, 1}, {}, {0, 0, 1, 0}, 5};
    ASSERT_EQ(m_Device->SetMaterial(&material), D3D_OK);
    D3DMATERIAL9 kept{};
    ASSERT_EQ(m_Device->GetMaterial(&kept), D3D_OK);
    EXPECT_EQ(std::memcmp(&kept, &material, sizeof kept), 0);
    ASSERT_EQ(m_Device->SetFVF(kTestFvf), D3D_OK);
    ASSERT_EQ(m_Device->GetFVF(&value), D3D_OK);
    EXPECT_EQ(value, kTestFvf);

    EXPECT_EQ(m_Device->SetRenderState(kD3DRenderStateCount, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->SetSamplerState(kD3DStageCount, D3DSAMP_ADDRESSU, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->SetSamplerState(0, kD3DSamplerStateCount, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->SetTextureStageState(kD3DStageCount, D3DTSS_COLOROP, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->SetTextureStageState(0, kD3DStageStateCount, 0), D3DERR_INVALIDCALL);
    D3DMATRIX matrix = IdentityMatrix();
    EXPECT_EQ(m_Device->SetTransform(17, &matrix), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->SetTransform(D3DTS_WORLD, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->SetTexture(kD3DStageCount, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Device->LightEnable(0, FALSE), D3D_OK);
    EXPECT_EQ(m_Device->LightEnable(0, TRUE), D3DERR_INVALIDCALL) << "the layer has no lights";
}

TEST_F(DeviceStates, TexturesBindOnlyFromTheirPoolsAndUnbindWhenTheyGo)
{
    MakeDevice(16, 16);
    IDirect3DTexture9* memoryOnly = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &memoryOnly, nullptr), D3D_OK);
    EXPECT_EQ(m_Device->SetTexture(0, memoryOnly), D3DERR_INVALIDCALL);
    memoryOnly->Release();

    IDirect3DTexture9* texture = MakeTexture(m_Device, 1, 1, {0xFFFFFFFF});
    ASSERT_EQ(m_Device->SetTexture(2, texture), D3D_OK);
    IDirect3DTexture9* bound = nullptr;
    ASSERT_EQ(m_Device->GetTexture(2, &bound), D3D_OK);
    EXPECT_EQ(bound, texture);
    bound->Release();
    EXPECT_EQ(texture->Release(), 0u) << "binding holds no reference";
    ASSERT_EQ(m_Device->GetTexture(2, &bound), D3D_OK);
    EXPECT_EQ(bound, nullptr);
}

} // namespace
} // namespace Kelvo::D3D9Tests
