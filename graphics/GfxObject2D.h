// The base of every 2D drawable: a tint colour, a blend mode and an update
// step on top of the graphic object, the rule that leaves out fully
// transparent drawables, and the render states a drawable sets for its blend
// mode and gives back after drawing.
#pragma once

#include "graphics/GfxObject.h"
#include "newrenderer/Source/LowLevel/RendererEnums.h"

#include <cstdint>

namespace Kelvo {

// The render states a 2D drawable may change while it draws, read before and
// written back after: depth test, alpha test with its function and
// reference, addressing, blending, and the first arguments and operations of
// texture stages 0 and 1. Stage 1's on/off state is not among them: a
// drawable switches stage 1 off after every draw instead.
struct SGfx2DRenderStates
{
    // Reads every state from the renderer.
    void Save(IRenderer& renderer);
    // Writes every state back, then switches stage 1 off and unbinds its texture.
    void Restore(IRenderer& renderer) const;
    bool operator==(const SGfx2DRenderStates&) const = default;

    bool zBuffer = false;
    bool alphaTest = false;
    CompareFunc alphaFunc = CompareFunc::Always;
    float alphaRef = 0.0f;
    TextureWrap wrapU[2] = {TextureWrap::Clamp, TextureWrap::Clamp};
    TextureWrap wrapV[2] = {TextureWrap::Clamp, TextureWrap::Clamp};
    BlendFactor srcBlend = BlendFactor::SrcAlpha;
    BlendFactor dstBlend = BlendFactor::InvSrcAlpha;
    BlendOp blendOp = BlendOp::Add;
    StageArg colorArg0[2] = {StageArg::Texture, StageArg::Texture};
    StageArg alphaArg0[2] = {StageArg::Texture, StageArg::Texture};
    StageArg alphaArg1Stage1 = StageArg::Current;
    StageOp colorOp[2] = {StageOp::Modulate, StageOp::Modulate};
    StageOp alphaOp[2] = {StageOp::Modulate, StageOp::Modulate};
    color constColor0;
};

// Made opaque white in blend mode 1. The operations of IGfxObject reach the
// one implementation in CGfxObject whichever interface the caller holds.
class CGfxObject2D : public CGfxObject, public virtual IGfxObject2D
{
public:
    // Below this alpha a drawable in mode 1 or 2 would show nothing.
    static constexpr float kMinVisibleAlpha = 0.01f;

    CGfxObject2D() = default;
    ~CGfxObject2D() override;

    const color& GetColor() override { return GetColorImpl(); }
    bool SetColor(const color& tint) override { return SetColorImpl(tint); }
    int32_t GetBlendMode() override { return GetBlendModeImpl(); }
    bool SetBlendMode(int32_t mode) override { return SetBlendModeImpl(mode); }
    void Update(float seconds) override { UpdateImpl(seconds); }

    // Visible and active, and not nearly transparent in mode 1 or 2; modes
    // 0, 3 and 4 change the picture even at alpha 0.
    bool IsRenderable() override;

    // Sets the states of the blend mode; call after switching the depth test
    // off and before binding textures.
    void ApplyBlendMode(IRenderer& renderer);

protected:
    virtual const color& GetColorImpl() { return m_Color; }
    virtual bool SetColorImpl(const color& tint);
    virtual int32_t GetBlendModeImpl() { return m_BlendMode; }
    virtual bool SetBlendModeImpl(int32_t mode);
    virtual void UpdateImpl(float) {}

private:
    color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_BlendMode = 1;
};

} // namespace Kelvo
