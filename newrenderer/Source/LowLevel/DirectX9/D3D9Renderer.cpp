#include "newrenderer/Source/LowLevel/DirectX9/D3D9Renderer.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Module.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9ValueTables.h"
#include "platform/sys/d3d9/Device.h"

#include <algorithm>

namespace Kelvo {

namespace {

#define KELVO_D3D9_STAGE_CHECK(call, function) CheckDXCall((call), function, __LINE__, kD3D9RendererFile)

} // namespace

std::shared_ptr<IRenderer> CreateD3D9Renderer()
{
    if (!LoadD3D9Module())
        return {};
    return std::make_shared<cD3D9Renderer>();
}

cD3D9Renderer::~cD3D9Renderer()
{
    Shutdown();
}

bool cD3D9Renderer::Init(const OsWinData& window, std::uint32_t width, std::uint32_t height)
{
    if (!cD3D9BaseRenderer::Init(window, width, height))
        return false;
    DoEnableLightening(false);
    return true;
}

bool cD3D9Renderer::Shutdown()
{
    return cD3D9BaseRenderer::Shutdown();
}

void cD3D9Renderer::DoEnableLightening(bool enable)
{
    m_DevLighting = enable;
    m_DeviceChanged = true;
    if (m_Device)
        KELVO_D3D9_STAGE_CHECK(m_Device->SetRenderState(D3DRS_LIGHTING, enable), "cD3D9Renderer::DoEnableLightening");
}

void cD3D9Renderer::DoSetTexCoordsIndex(std::uint8_t stage, std::uint8_t index)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevTexCoord[stage] = index;
    m_DeviceChanged = true;
    if (m_Device)
        KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, index),
            "cD3D9Renderer::DoSetTexCoordsIndex");
}

void cD3D9Renderer::DoEnableStage(std::uint8_t stage, bool enable)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevStageEnabled[stage] = enable;
    m_DeviceChanged = true;
    if (enable) {
        DoSetColorOp(stage, m_DevColorOp[stage]);
        DoSetAlphaOp(stage, m_DevAlphaOp[stage]);
        return;
    }
    if (!m_Device)
        return;
    KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE),
        "cD3D9Renderer::DoEnableStage");
    KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
        "cD3D9Renderer::DoEnableStage");
}

void cD3D9Renderer::DoSetColorOp(std::uint8_t stage, StageOp op)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevColorOp[stage] = op;
    m_DeviceChanged = true;
    DWORD value = 0;
    if (m_Device && m_DevStageEnabled[stage] && ToD3DStageOp(op, value))
        KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_COLOROP, value),
            "cD3D9Renderer::DoSetColorOp");
}

void cD3D9Renderer::DoSetAlphaOp(std::uint8_t stage, StageOp op)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevAlphaOp[stage] = op;
    m_DeviceChanged = true;
    DWORD value = 0;
    if (m_Device && m_DevStageEnabled[stage] && ToD3DStageOp(op, value))
        KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_ALPHAOP, value),
            "cD3D9Renderer::DoSetAlphaOp");
}

void cD3D9Renderer::DoSetColorArg(std::uint8_t stage, std::uint8_t index, StageArg arg)
{
    if (stage >= SRenderState::kStages || index > 1)
        return;
    m_DevColorArg[stage][index] = arg;
    m_DeviceChanged = true;
    if (m_Device)
        KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_COLORARG1 + index, ToD3DStageArg(arg)),
            "cD3D9Renderer::DoSetColorArg");
}

void cD3D9Renderer::DoSetAlphaArg(std::uint8_t stage, std::uint8_t index, StageArg arg)
{
    if (stage >= SRenderState::kStages || index > 1)
        return;
    m_DevAlphaArg[stage][index] = arg;
    m_DeviceChanged = true;
    if (m_Device)
        KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_ALPHAARG1 + index, ToD3DStageArg(arg)),
            "cD3D9Renderer::DoSetAlphaArg");
}

void cD3D9Renderer::DoSetStageConstColor(std::uint8_t stage, const color& value)
{
    if (stage >= SRenderState::kStages)
        return;
    m_DevStageColor[stage] = value;
    m_PackedStageColor[stage] = value.ToARGB();
    m_DeviceChanged = true;
    if (m_Device)
        KELVO_D3D9_STAGE_CHECK(m_Device->SetTextureStageState(stage, D3DTSS_CONSTANT, m_PackedStageColor[stage]),
            "cD3D9Renderer::DoSetStageConstColor");
}

void cD3D9Renderer::InitDeviceState()
{
    for (std::int32_t i = 0; i < m_StageCount; ++i) {
        const auto stage = static_cast<std::uint8_t>(i);
        DoSetTexCoordsIndex(stage, 0);
        DoSetStageConstColor(stage, color(1, 1, 1, 1));
        DoSetColorOp(stage, StageOp::Modulate);
        DoSetAlphaOp(stage, StageOp::Modulate);
        DoSetColorArg(stage, 0, StageArg::Texture);
        DoSetColorArg(stage, 1, StageArg::Current);
        DoSetAlphaArg(stage, 0, StageArg::Texture);
        DoSetAlphaArg(stage, 1, StageArg::Current);
    }
    DoEnableLightening(true);
    // What a fresh device holds, recorded without calls.
    for (std::int32_t stage = 0; stage < m_StageCount; ++stage) {
        m_DevMinFilter[stage] = TextureFilter::Linear;
        m_DevMagFilter[stage] = TextureFilter::Linear;
        m_DevWrapU[stage] = TextureWrap::Repeat;
        m_DevWrapV[stage] = TextureWrap::Repeat;
        m_DevStageEnabled[stage] = stage == 0;
    }
    m_DevSrcBlend = BlendFactor::One;
    m_DevDstBlend = BlendFactor::Zero;
    m_DevDrawMode = DrawMode::Solid;
    m_DevCullMode = CullMode::CounterClockwise;
    m_DevAlphaBlend = false;
    m_DevDepthTest = true;
    m_DevDepthWrite = true;
    m_DevAlphaTest = false;
    m_DevBlendColor = color(0, 0, 0, 0);
    m_PackedBlendColor = 0;
    m_DevAmbientColor = color(0, 0, 0, 0);
    m_PackedAmbientColor = 0xFFFFFFFF;
    m_DevAlphaRef = 0.0f;
    m_DevAlphaFunc = CompareFunc::Always;
    m_DevBlendOp = BlendOp::Add;
    m_DeviceChanged = false;
    m_HalfPixelOffset = false;
    m_DevProjection = matrix4();
    m_DevWorld = matrix4();
    m_DevView = matrix4();
}

void cD3D9Renderer::RestoreRenderState()
{
    const auto stages = static_cast<std::uint8_t>(std::min<std::int32_t>(m_StageCount, SRenderState::kStages));
    for (std::uint8_t stage = 0; stage < stages; ++stage) {
        DoEnableStage(stage, m_State.stageEnabled[stage]);
        DoSetTexCoordsIndex(stage, m_DevTexCoord[stage]);
        DoSetStageConstColor(stage, m_DevStageColor[stage]);
        DoSetAlphaOp(stage, m_DevAlphaOp[stage]);
        DoSetColorOp(stage, m_DevColorOp[stage]);
        DoSetColorArg(stage, 0, m_DevColorArg[stage][0]);
        DoSetColorArg(stage, 1, m_DevColorArg[stage][1]);
        DoSetAlphaArg(stage, 0, m_DevAlphaArg[stage][0]);
        DoSetAlphaArg(stage, 1, m_DevAlphaArg[stage][1]);
    }
    DoEnableLightening(m_State.lighting);
    ForceRenderState();
}

void cD3D9Renderer::ApplyStage(std::uint8_t stage)
{
    const SRenderState& s = m_State;
    if (s.stageEnabled[stage] != m_DevStageEnabled[stage])
        DoEnableStage(stage, s.stageEnabled[stage]);
    for (std::uint8_t i = 0; i < 2; ++i)
        if (s.colorArg[stage][i] != m_DevColorArg[stage][i])
            DoSetColorArg(stage, i, s.colorArg[stage][i]);
    for (std::uint8_t i = 0; i < 2; ++i)
        if (s.alphaArg[stage][i] != m_DevAlphaArg[stage][i])
            DoSetAlphaArg(stage, i, s.alphaArg[stage][i]);
    if (!(s.stageConstColor[stage] == m_DevStageColor[stage]))
        DoSetStageConstColor(stage, s.stageConstColor[stage]);
    if (s.colorOp[stage] != m_DevColorOp[stage])
        DoSetColorOp(stage, s.colorOp[stage]);
    if (s.alphaOp[stage] != m_DevAlphaOp[stage])
        DoSetAlphaOp(stage, s.alphaOp[stage]);
    const std::shared_ptr<ITexture> texture = s.texture[stage].lock();
    if (texture.get() != m_DevTexture[stage])
        DoSetTexture(stage, texture);
    if (s.wrapU[stage] != m_DevWrapU[stage])
        DoSetTextureWrapU(stage, s.wrapU[stage]);
    if (s.wrapV[stage] != m_DevWrapV[stage])
        DoSetTextureWrapV(stage, s.wrapV[stage]);
    if (s.texCoordIndex[stage] != m_DevTexCoord[stage])
        DoSetTexCoordsIndex(stage, s.texCoordIndex[stage]);
    if (s.minFilter[stage] != m_DevMinFilter[stage])
        DoSetMinFilter(stage, s.minFilter[stage]);
    if (s.magFilter[stage] != m_DevMagFilter[stage])
        DoSetMagFilter(stage, s.magFilter[stage]);
}

void cD3D9Renderer::ApplyGlobals()
{
    const SRenderState& s = m_State;
    if (s.drawMode != m_DevDrawMode)
        DoSetDrawMode(s.drawMode);
    if (s.cullMode != m_DevCullMode)
        DoSetCullMode(s.cullMode);
    if (s.alphaFunc != m_DevAlphaFunc)
        DoSetAlphaCmpFunc(s.alphaFunc);
    if (s.alphaRef != m_DevAlphaRef)
        DoSetAlphaRefVal(s.alphaRef);
    if (s.alphaTest != m_DevAlphaTest)
        DoEnableAlphaTest(s.alphaTest);
    if (!(s.clearColor == m_DevClearColor))
        DoSetClearColor(s.clearColor);
    if (!(s.blendColor == m_DevBlendColor))
        DoSetBlendColor(s.blendColor);
    if (!(s.ambientColor == m_DevAmbientColor))
        DoSetAmbientColor(s.ambientColor);
    if (s.srcBlend != m_DevSrcBlend)
        DoSetSrcBlend(s.srcBlend);
    if (s.dstBlend != m_DevDstBlend)
        DoSetDstBlend(s.dstBlend);
    if (!(s.blendColor == m_DevBlendColor))
        DoSetBlendColor(s.blendColor);
    if (s.blendOp != m_DevBlendOp)
        DoSetBlendOp(s.blendOp);
    if (s.lighting != m_DevLighting)
        DoEnableLightening(s.lighting);
    if (s.depthTest != m_DevDepthTest)
        DoEnableZBuffer(s.depthTest);
    if (s.depthWrite != m_DevDepthWrite)
        DoEnableZWrite(s.depthWrite);
    if (s.alphaBlend != m_DevAlphaBlend)
        DoEnableAlphaBlend(s.alphaBlend);
}

void cD3D9Renderer::ApplyRenderState()
{
    if (m_State.constantBlend) {
        const float f = m_State.constantBlendFactor;
        EnableLightening(true);
        SetAmbientColor(color(0, 0, 0, 1));
        SetBlendColor(color(f, f, f, f));
        SetSrcBlend(BlendFactor::InvBlendFactor);
        SetDstBlend(BlendFactor::BlendFactor);
    }
    if (!m_State.stateDirty && !m_State.transformsDirty && !m_DeviceChanged)
        return;
    for (std::int32_t stage = 0; stage < m_StageCount; ++stage)
        ApplyStage(static_cast<std::uint8_t>(stage));
    ApplyGlobals();

    auto shadowVertices = m_State.vertexBuffer.lock();
    if (shadowVertices != m_DevVertexBuffer.lock())
        DoSetVertexBuffer(shadowVertices);
    auto shadowIndices = m_State.indexBuffer.lock();
    if (shadowIndices != m_DevIndexBuffer.lock())
        DoSetIndexBuffer(shadowIndices);

    ApplyViewport();

    if (!(m_State.projection == m_DevProjection))
        DoSetProjTransform(m_State.projection);
    if (!(m_State.view == m_DevView))
        DoSetViewTransform(m_State.view);
    if (!(m_State.world == m_DevWorld))
        DoSetWorldTransform(m_State.world);

    m_State.stateDirty = false;
    m_DeviceChanged = false;
}

} // namespace Kelvo

#undef KELVO_D3D9_STAGE_CHECK
