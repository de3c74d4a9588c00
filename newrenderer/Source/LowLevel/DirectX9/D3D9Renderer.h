// The Direct3D 9 back end: the texture-stage state on top of the device side,
// and the flush that sends only what differs from the device before a draw.
#pragma once

#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"

namespace Kelvo {

class cD3D9Renderer : public cD3D9BaseRenderer
{
public:
    ~cD3D9Renderer() override;

    // Lighting goes off after the base start-up; desktop composition counts
    // as off, so nothing is captured for the window.
    bool Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) override;
    bool Shutdown() override;
    bool RenderToBitmap(std::uint32_t, std::uint32_t) override { return false; }
    bool DrawBitmapToWindow() override { return false; }

    void InitDeviceState() override;
    void RestoreRenderState() override;
    void ApplyRenderState() override;

    virtual void DoEnableLightening(bool enable);
    virtual void DoSetTexCoordsIndex(std::uint8_t stage, std::uint8_t index);
    virtual void DoEnableStage(std::uint8_t stage, bool enable);
    virtual void DoSetColorOp(std::uint8_t stage, StageOp op);
    virtual void DoSetAlphaOp(std::uint8_t stage, StageOp op);
    virtual void DoSetColorArg(std::uint8_t stage, std::uint8_t index, StageArg arg);
    virtual void DoSetAlphaArg(std::uint8_t stage, std::uint8_t index, StageArg arg);
    virtual void DoSetStageConstColor(std::uint8_t stage, const color& value);

private:
    void ApplyStage(std::uint8_t stage);
    void ApplyGlobals();

    std::uint8_t m_DevTexCoord[SRenderState::kStages] = {};
    StageOp m_DevColorOp[SRenderState::kStages] = {};
    StageOp m_DevAlphaOp[SRenderState::kStages] = {};
    StageArg m_DevColorArg[SRenderState::kStages][2] = {};
    StageArg m_DevAlphaArg[SRenderState::kStages][2] = {};
    D3DCOLOR m_PackedStageColor[SRenderState::kStages] = {};
    color m_DevStageColor[SRenderState::kStages];
    bool m_DevLighting = false;
};

// The factory's Direct3D 9 branch: loads "d3d9.dll" again; empty without it.
std::shared_ptr<IRenderer> CreateD3D9Renderer();

} // namespace Kelvo
