// The flush before each draw: only differences from what the device was sent
// go out. The tests change the device behind the back end's back and check
// what a draw overwrites.
#include "tests/newrenderer/Source/LowLevel/DirectX9/D3D9RendererTestSupport.h"

#include "platform/sys/d3d9/Device.h"

namespace Kelvo::D3D9RendererTests {
namespace {

class D3D9StateFlushTest : public D3D9RendererTest
{
protected:
    void Start()
    {
        m_Renderer = MakeReady();
        ASSERT_TRUE(m_Renderer);
        m_Buffer = MakeColoredBuffer(*m_Renderer, 6);
        ASSERT_TRUE(m_Buffer);
        m_Renderer->SetVertexBuffer(m_Buffer);
        ASSERT_TRUE(m_Renderer->BeginScene());
        m_Device = m_Renderer->GetDevice();
    }

    void TearDown() override
    {
        if (m_Renderer && m_Renderer->IsInScene())
            m_Renderer->EndScene();
        m_Buffer.reset();
        m_Renderer.reset();
        D3D9RendererTest::TearDown();
    }

    void Draw() { m_Renderer->Render(PrimitiveType::TriangleList, 0, 2); }

    DWORD RenderState(D3DRENDERSTATETYPE state)
    {
        DWORD value = 0;
        m_Device->GetRenderState(state, &value);
        return value;
    }
    DWORD SamplerState(DWORD stage, D3DSAMPLERSTATETYPE type)
    {
        DWORD value = 0;
        m_Device->GetSamplerState(stage, type, &value);
        return value;
    }
    DWORD StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type)
    {
        DWORD value = 0;
        m_Device->GetTextureStageState(stage, type, &value);
        return value;
    }
    D3DMATRIX View()
    {
        D3DMATRIX m{};
        m_Device->GetTransform(D3DTS_VIEW, &m);
        return m;
    }

    std::shared_ptr<cD3D9Renderer> m_Renderer;
    std::shared_ptr<IVertexBuffer> m_Buffer;
    IDirect3DDevice9* m_Device = nullptr;
};

TEST_F(D3D9StateFlushTest, ASecondDrawWithoutSettersSendsNoState)
{
    Start();
    Draw();
    m_Device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
    m_Device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    m_Device->SetRenderState(D3DRS_LIGHTING, 1);
    m_Device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_NONE);
    m_Device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADDSIGNED);
    EnableD3D9CallLog(true);
    Draw();
    EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_DESTCOLOR);
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), D3DCULL_CW);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), 1u);
    EXPECT_EQ(SamplerState(0, D3DSAMP_MINFILTER), D3DTEXF_NONE);
    EXPECT_EQ(StageState(0, D3DTSS_COLOROP), D3DTOP_ADDSIGNED);
    const auto calls = TakeD3D9CallLog();
    EXPECT_EQ(CountCalls(calls, "DrawPrimitive"), 1);
    EXPECT_EQ(CountCalls(calls, "SetStreamSource"), 0);
    EXPECT_EQ(CountCalls(calls, "SetViewport"), 0);
}

TEST_F(D3D9StateFlushTest, TheFirstDrawSendsTheShadowState)
{
    Start();
    Draw();
    EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
    EXPECT_EQ(RenderState(D3DRS_DESTBLEND), D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), D3DCULL_NONE);
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), 0u);
    EXPECT_EQ(RenderState(D3DRS_AMBIENT), 0xFFFFFFFFu);
}

TEST_F(D3D9StateFlushTest, AMinificationFilterGoesOutAloneForItsStage)
{
    Start();
    Draw();
    m_Device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 3);
    m_Device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_NONE);
    m_Renderer->SetMinFilter(0, TextureFilter::Point);
    Draw();
    EXPECT_EQ(SamplerState(0, D3DSAMP_MINFILTER), D3DTEXF_POINT);
    EXPECT_EQ(StageState(0, D3DTSS_TEXCOORDINDEX), 3u) << "the coordinate set is left alone";
    EXPECT_EQ(SamplerState(0, D3DSAMP_MAGFILTER), D3DTEXF_NONE);
}

struct MappedState
{
    const char* name;
    void (*set)(IRenderer&);
    D3DRENDERSTATETYPE state;
    DWORD expected;
};

TEST_F(D3D9StateFlushTest, EngineValuesGoOutAsDirect3DValues)
{
    const MappedState cases[] = {
        {"fill", [](IRenderer& r) { r.SetDrawMode(DrawMode::Wireframe); }, D3DRS_FILLMODE, D3DFILL_WIREFRAME},
        {"cull", [](IRenderer& r) { r.SetCullMode(CullMode::Clockwise); }, D3DRS_CULLMODE, D3DCULL_CW},
        {"compare", [](IRenderer& r) { r.SetAlphaCmpFunc(CompareFunc::Greater); }, D3DRS_ALPHAFUNC, D3DCMP_GREATER},
        {"reference", [](IRenderer& r) { r.SetAlphaRefVal(0.5f); }, D3DRS_ALPHAREF, 127},
        {"blend op", [](IRenderer& r) { r.SetBlendOp(BlendOp::Max); }, D3DRS_BLENDOP, D3DBLENDOP_MAX},
        {"source", [](IRenderer& r) { r.SetSrcBlend(BlendFactor::InvDestColor); }, D3DRS_SRCBLEND,
            D3DBLEND_INVDESTCOLOR},
        {"destination", [](IRenderer& r) { r.SetDstBlend(BlendFactor::BlendFactor); }, D3DRS_DESTBLEND,
            D3DBLEND_BLENDFACTOR},
        {"blend colour", [](IRenderer& r) { r.SetBlendColor(color(1, 0.5f, 0, 1)); }, D3DRS_BLENDFACTOR, 0xFFFF7F00},
        {"ambient", [](IRenderer& r) { r.SetAmbientColor(color(0, 0, 1, 0.5f)); }, D3DRS_AMBIENT, 0x7F0000FF},
        {"alpha test", [](IRenderer& r) { r.EnableAlphaTest(true); }, D3DRS_ALPHATESTENABLE, 1},
        {"lighting", [](IRenderer& r) { r.EnableLightening(true); }, D3DRS_LIGHTING, 1},
    };
    Start();
    Draw();
    for (const MappedState& entry : cases) {
        entry.set(*m_Renderer);
        Draw();
        EXPECT_EQ(RenderState(entry.state), entry.expected) << entry.name;
    }
}

TEST_F(D3D9StateFlushTest, AColourOperationWaitsForItsStageToBeEnabled)
{
    Start();
    Draw();
    ASSERT_EQ(StageState(1, D3DTSS_COLOROP), D3DTOP_DISABLE);
    m_Renderer->SetColorOp(1, StageOp::Add);
    m_Renderer->SetAlphaOp(1, StageOp::SelectArg2);
    Draw();
    EXPECT_EQ(StageState(1, D3DTSS_COLOROP), D3DTOP_DISABLE) << "the stage is off";
    m_Renderer->EnableStage(1, true);
    Draw();
    EXPECT_EQ(StageState(1, D3DTSS_COLOROP), D3DTOP_ADD);
    EXPECT_EQ(StageState(1, D3DTSS_ALPHAOP), D3DTOP_SELECTARG2);
    m_Renderer->EnableStage(1, false);
    Draw();
    EXPECT_EQ(StageState(1, D3DTSS_COLOROP), D3DTOP_DISABLE);
    EXPECT_EQ(StageState(1, D3DTSS_ALPHAOP), D3DTOP_DISABLE);
}

TEST_F(D3D9StateFlushTest, StageArgumentsAndConstantsGoOut)
{
    Start();
    m_Renderer->SetColorArg(0, 1, StageArg::Constant);
    m_Renderer->SetAlphaArg(0, 0, StageArg::Diffuse);
    m_Renderer->SetStageConstColor(0, color(1, 0, 0, 1));
    m_Renderer->SetTexCoordsIndex(0, 1);
    Draw();
    EXPECT_EQ(StageState(0, D3DTSS_COLORARG2), D3DTA_CONSTANT);
    EXPECT_EQ(StageState(0, D3DTSS_ALPHAARG1), D3DTA_DIFFUSE);
    EXPECT_EQ(StageState(0, D3DTSS_CONSTANT), 0xFFFF0000u);
    EXPECT_EQ(StageState(0, D3DTSS_TEXCOORDINDEX), 1u);
}

TEST_F(D3D9StateFlushTest, TheHalfPixelOffsetShiftsTheView)
{
    Start();
    m_Renderer->SetViewTransform(matrix4());
    Draw();
    EXPECT_FALSE(m_Renderer->EnableHalfPixelOffset(true));
    Draw();
    D3DMATRIX shifted = View();
    EXPECT_FLOAT_EQ(shifted.m[3][0], -0.5f);
    EXPECT_FLOAT_EQ(shifted.m[3][1], -0.5f);
    EXPECT_FLOAT_EQ(shifted.m[3][2], 0.0f);
    EXPECT_FLOAT_EQ(shifted.m[0][0], 1.0f);
    EXPECT_TRUE(m_Renderer->EnableHalfPixelOffset(false));
    D3DMATRIX plain = View();
    EXPECT_FLOAT_EQ(plain.m[3][0], 0.0f);
    EXPECT_FLOAT_EQ(plain.m[3][1], 0.0f);
}

TEST_F(D3D9StateFlushTest, ConstantBlendTakesOverLightingAndBlending)
{
    Start();
    m_Renderer->EnableConstantBlend(true);
    m_Renderer->SetConstantBlendFactor(0.5f);
    Draw();
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), 1u);
    EXPECT_EQ(RenderState(D3DRS_AMBIENT), 0xFF000000u);
    EXPECT_EQ(RenderState(D3DRS_BLENDFACTOR), 0x7F7F7F7Fu);
    EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_INVBLENDFACTOR);
    EXPECT_EQ(RenderState(D3DRS_DESTBLEND), D3DBLEND_BLENDFACTOR);
}

TEST_F(D3D9StateFlushTest, ADeviceResetResendsTheRecordedState)
{
    Start();
    m_Renderer->SetSrcBlend(BlendFactor::DestColor);
    m_Renderer->SetColorArg(0, 0, StageArg::Diffuse);
    Draw();
    ASSERT_TRUE(m_Renderer->EndScene());
    ScriptCooperativeLevel({D3DERR_DEVICENOTRESET});
    ASSERT_TRUE(m_Renderer->BeginScene());
    EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_DESTCOLOR);
    EXPECT_EQ(StageState(0, D3DTSS_COLORARG1), D3DTA_DIFFUSE);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), 0u);
}

struct DrawCase
{
    std::uint32_t vertices;
    std::uint32_t first;
    std::uint32_t primitives;
    PrimitiveType type;
    int draws;
};

TEST_F(D3D9StateFlushTest, DrawsStayInsideTheBoundBuffer)
{
    const DrawCase cases[] = {
        {5, 0, 2, PrimitiveType::TriangleList, 0},
        {6, 0, 2, PrimitiveType::TriangleList, 1},
        {6, 1, 2, PrimitiveType::TriangleList, 0},
        {6, 2, 2, PrimitiveType::LineList, 1},
        {6, 3, 2, PrimitiveType::LineList, 0},
        {6, 0, 1, static_cast<PrimitiveType>(3), 0},
    };
    Start();
    for (const DrawCase& draw : cases) {
        auto buffer = MakeColoredBuffer(*m_Renderer, draw.vertices);
        m_Renderer->SetVertexBuffer(buffer);
        EnableD3D9CallLog(true);
        m_Lines.clear();
        m_Renderer->Render(draw.type, draw.first, draw.primitives);
        EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "DrawPrimitive"), draw.draws)
            << draw.vertices << " " << draw.first << " " << draw.primitives;
        EXPECT_EQ(FindLine("DirectX error"), -1);
    }
}

TEST_F(D3D9StateFlushTest, IndexedDrawsOfTheWholeBufferRoundDown)
{
    Start();
    auto indices = m_Renderer->CreateIndexBuffer(7, false);
    ASSERT_TRUE(indices);
    const std::uint16_t values[7] = {0, 1, 1, 2, 2, 3, 3};
    ASSERT_TRUE(indices->Write16(0, 7, values));
    m_Renderer->SetIndexBuffer(indices);
    EnableD3D9CallLog(true);
    m_Lines.clear();
    // Four lines would read an eighth index and fail on the device.
    m_Renderer->RenderIndexed(PrimitiveType::LineList, 0, 6);
    m_Renderer->RenderIndexed(PrimitiveType::LineList, 0, 6, 0, 3);
    m_Renderer->RenderIndexed(PrimitiveType::LineList, 0, 6, 2, 3);
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "DrawIndexedPrimitive"), 2) << "the last range passes the end";
    EXPECT_EQ(FindLine("DirectX error"), -1);
}

TEST_F(D3D9StateFlushTest, DrawsOutsideAFrameDoNothing)
{
    m_Renderer = MakeReady();
    auto buffer = MakeColoredBuffer(*m_Renderer, 6);
    m_Renderer->SetVertexBuffer(buffer);
    EnableD3D9CallLog(true);
    m_Renderer->Render(PrimitiveType::TriangleList);
    EXPECT_EQ(CountCalls(TakeD3D9CallLog(), "DrawPrimitive"), 0);
}

TEST_F(D3D9StateFlushTest, EachBufferCountsOncePerFrame)
{
    Start();
    Draw();
    Draw();
    const SRendererFrameStats& stats = m_Renderer->GetFrameStats();
    EXPECT_EQ(stats.vertexBuffersUsed.count, 1u);
    EXPECT_EQ(stats.vertexBuffersUsed.bytes, 6u * 16u);
    ASSERT_TRUE(m_Renderer->EndScene());
    ASSERT_TRUE(m_Renderer->BeginScene());
    EXPECT_EQ(m_Renderer->GetFrameStats().vertexBuffersUsed.count, 0u) << "a new frame starts from zero";
}

// The frame counts the texture the device was given on stage 0: a texture
// whose device texture was released stays in the shadow state, but nothing
// is bound to draw with, so it is not counted.
TEST_F(D3D9StateFlushTest, TheFrameCountsTheTextureBoundToTheFirstStage)
{
    Start();
    const std::uint32_t pixels[16] = {};
    const std::shared_ptr<ITexture> texture = m_Renderer->CreateTexture(4, 4, pixels, 0);
    ASSERT_TRUE(texture);
    m_Renderer->SetTexture(0, texture);
    Draw();
    Draw();
    EXPECT_EQ(m_Renderer->GetFrameStats().texturesUsed.count, 1u) << "once a frame";
    EXPECT_EQ(m_Renderer->GetFrameStats().texturesUsed.bytes, texture->GetDataSize());
    ASSERT_TRUE(m_Renderer->EndScene());

    ASSERT_TRUE(m_Renderer->BeginScene());
    texture->Release();
    Draw();
    EXPECT_EQ(m_Renderer->GetFrameStats().texturesUsed.count, 0u) << "the shadow state's texture is bound to nothing";
    EXPECT_EQ(m_Renderer->GetFrameStats().vertexBuffersUsed.count, 1u);
}

} // namespace
} // namespace Kelvo::D3D9RendererTests
