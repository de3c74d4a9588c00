// What the 2D drawable tests draw against: the null back end, recording the
// states in force at each draw call, and a way to put every state the
// drawables touch to a value no drawable sets.
#pragma once

#include "graphics/GfxObject2D.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

#include <memory>
#include <vector>

namespace Kelvo::Test {

// The states of one draw call.
struct SDrawCall
{
    SGfx2DRenderStates states;
    bool stage1 = false;
    std::shared_ptr<ITexture> texture0, texture1;
    std::shared_ptr<IVertexBuffer> buffer;
    matrix4 world;
    PrimitiveType type = PrimitiveType::TriangleList;
    std::uint32_t first = 0, count = 0;
};

// A second null back end beside the facade's: it leaves the facade's back
// end the published instance, which the resources it makes register with.
class DrawRecordingRenderer : public cNullRenderer
{
public:
    ~DrawRecordingRenderer() override
    {
        draws.clear();
        m_Buffer.reset();
        m_Textures[0].reset();
        m_Textures[1].reset();
        Shutdown();
    }
    bool Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) override
    {
        cRendererCommon* const published = GetInstance();
        const bool ready = cNullRenderer::Init(window, width, height);
        if (published)
            SetInstance(published);
        return ready;
    }
    bool SetVertexBuffer(const std::shared_ptr<IVertexBuffer>& buffer) override
    {
        m_Buffer = buffer;
        return cNullRenderer::SetVertexBuffer(buffer);
    }
    void SetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture) override
    {
        if (stage < 2)
            m_Textures[stage] = texture;
        cNullRenderer::SetTexture(stage, texture);
    }
    void Render(PrimitiveType type, std::uint32_t first, std::uint32_t count) override
    {
        SDrawCall call;
        call.states.Save(*this);
        call.stage1 = IsStageEnabled(1);
        call.texture0 = m_Textures[0];
        call.texture1 = m_Textures[1];
        call.buffer = m_Buffer;
        call.world = GetWorldTransform();
        call.type = type;
        call.first = first;
        call.count = count;
        draws.push_back(call);
    }
    std::shared_ptr<ITexture> BoundTexture(std::uint8_t stage) const { return m_Textures[stage]; }

    std::vector<SDrawCall> draws;

private:
    std::shared_ptr<IVertexBuffer> m_Buffer;
    std::shared_ptr<ITexture> m_Textures[2];
};

// Every saved state at a value that differs from the renderer's default and
// from what any blend mode sets, so that a state left changed shows.
inline void SetUnusualStates(IRenderer& renderer)
{
    renderer.EnableZBuffer(true);
    renderer.EnableAlphaTest(false);
    renderer.SetAlphaCmpFunc(CompareFunc::Less);
    renderer.SetAlphaRefVal(0.25f);
    for (std::uint8_t stage = 0; stage < 2; ++stage) {
        renderer.SetTextureWrapU(stage, TextureWrap::Clamp);
        renderer.SetTextureWrapV(stage, TextureWrap::Clamp);
        renderer.SetColorArg(stage, 0, StageArg::Diffuse);
        renderer.SetAlphaArg(stage, 0, StageArg::Diffuse);
        renderer.SetColorOp(stage, StageOp::Add);
        renderer.SetAlphaOp(stage, StageOp::Subtract);
    }
    renderer.SetAlphaArg(1, 1, StageArg::Constant);
    renderer.SetSrcBlend(BlendFactor::DestColor);
    renderer.SetDstBlend(BlendFactor::InvDestColor);
    renderer.SetBlendOp(BlendOp::Max);
    renderer.SetStageConstColor(0, color(0.1f, 0.2f, 0.3f, 0.4f));
}

// The states after a drawable of the mode and tint applied its blend mode
// over `states`.
inline SGfx2DRenderStates WithBlendMode(SGfx2DRenderStates states, int32_t mode, const color& tint)
{
    switch (mode) {
    case 0:
        states.srcBlend = BlendFactor::One;
        states.dstBlend = BlendFactor::Zero;
        break;
    case 2:
    case 3:
        states.srcBlend = BlendFactor::SrcAlpha;
        states.dstBlend = BlendFactor::One;
        states.alphaTest = true;
        states.alphaFunc = CompareFunc::GreaterEqual;
        states.alphaRef = 0.0f;
        if (mode == 3)
            states.blendOp = BlendOp::RevSubtract;
        break;
    case 4:
        states.constColor0 = tint;
        states.colorArg0[0] = StageArg::Constant;
        break;
    default:
        // Mode 1 and unknown modes keep the renderer's blending.
        break;
    }
    return states;
}

} // namespace Kelvo::Test
