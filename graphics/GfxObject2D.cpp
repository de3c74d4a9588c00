#include "graphics/GfxObject2D.h"

#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo {

void SGfx2DRenderStates::Save(IRenderer& renderer)
{
    zBuffer = renderer.IsZBufferEnabled();
    alphaTest = renderer.IsAlphaTestEnabled();
    alphaFunc = renderer.GetAlphaCmpFunc();
    alphaRef = renderer.GetAlphaRefVal();
    for (std::uint8_t stage = 0; stage < 2; ++stage) {
        wrapU[stage] = renderer.GetTextureWrapU(stage);
        wrapV[stage] = renderer.GetTextureWrapV(stage);
        colorArg0[stage] = renderer.GetColorArg(stage, 0);
        alphaArg0[stage] = renderer.GetAlphaArg(stage, 0);
        colorOp[stage] = renderer.GetColorOp(stage);
        alphaOp[stage] = renderer.GetAlphaOp(stage);
    }
    srcBlend = renderer.GetSrcBlend();
    dstBlend = renderer.GetDstBlend();
    blendOp = renderer.GetBlendOp();
    alphaArg1Stage1 = renderer.GetAlphaArg(1, 1);
    constColor0 = renderer.GetStageConstColor(0);
}

void SGfx2DRenderStates::Restore(IRenderer& renderer) const
{
    renderer.EnableZBuffer(zBuffer);
    renderer.EnableAlphaTest(alphaTest);
    renderer.SetAlphaCmpFunc(alphaFunc);
    renderer.SetAlphaRefVal(alphaRef);
    for (std::uint8_t stage = 0; stage < 2; ++stage) {
        renderer.SetTextureWrapU(stage, wrapU[stage]);
        renderer.SetTextureWrapV(stage, wrapV[stage]);
        renderer.SetColorArg(stage, 0, colorArg0[stage]);
        renderer.SetAlphaArg(stage, 0, alphaArg0[stage]);
        renderer.SetColorOp(stage, colorOp[stage]);
        renderer.SetAlphaOp(stage, alphaOp[stage]);
    }
    renderer.SetSrcBlend(srcBlend);
    renderer.SetDstBlend(dstBlend);
    renderer.SetBlendOp(blendOp);
    renderer.SetAlphaArg(1, 1, alphaArg1Stage1);
    renderer.SetStageConstColor(0, constColor0);
    renderer.EnableStage(1, false);
    renderer.SetTexture(1, nullptr);
}

CGfxObject2D::~CGfxObject2D() = default;

bool CGfxObject2D::IsRenderable()
{
    if (!CGfxObject::IsRenderable())
        return false;
    const bool blended = m_BlendMode == GFX_BLEND_ALPHA || m_BlendMode == GFX_BLEND_ADDITIVE;
    return !(blended && m_Color.a < kMinVisibleAlpha);
}

void CGfxObject2D::ApplyBlendMode(IRenderer& renderer)
{
    switch (m_BlendMode) {
    case GFX_BLEND_OPAQUE:
        renderer.SetSrcBlend(BlendFactor::One);
        renderer.SetDstBlend(BlendFactor::Zero);
        break;
    case GFX_BLEND_ADDITIVE:
    case GFX_BLEND_SUBTRACTIVE:
        renderer.SetSrcBlend(BlendFactor::SrcAlpha);
        renderer.SetDstBlend(BlendFactor::One);
        renderer.EnableAlphaTest(true);
        renderer.SetAlphaCmpFunc(CompareFunc::GreaterEqual);
        renderer.SetAlphaRefVal(0.0f);
        if (m_BlendMode == GFX_BLEND_SUBTRACTIVE)
            renderer.SetBlendOp(BlendOp::RevSubtract);
        break;
    case GFX_BLEND_SILHOUETTE:
        renderer.SetStageConstColor(0, m_Color);
        renderer.SetColorArg(0, 0, StageArg::Constant);
        break;
    default:
        // Alpha blending and unknown modes keep the renderer's blending.
        break;
    }
}

bool CGfxObject2D::SetColorImpl(const color& tint)
{
    m_Color = tint;
    return true;
}

bool CGfxObject2D::SetBlendModeImpl(int32_t mode)
{
    m_BlendMode = mode;
    return true;
}

} // namespace Kelvo
