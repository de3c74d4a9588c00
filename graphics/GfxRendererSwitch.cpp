// Choosing and replacing the back end, and carrying every device resource
// across the replacement.
#include "graphics/GfxRenderer.h"

#include "graphics/GfxRenderTarget.h"
#include "newrenderer/Source/LowLevel/Factory/LowLevelRendererFactory.h"

namespace Kelvo {

bool CGfxRenderer::SetRendererType(std::int32_t kind)
{
    if (kind == m_Kind && m_BackEnd)
        return true;
    if (!SwitchRenderer(MapRendererKind(kind)))
        return false;
    m_Kind = kind;
    if (kind != -1)
        m_LastRealKind = kind;
    return true;
}

bool CGfxRenderer::SwitchRenderer(std::int32_t mappedKind)
{
    const bool wasFullscreen = m_Fullscreen;
    if (wasFullscreen)
        SetFullscreen(false);
    ReleaseDeviceResources();
    if (m_BackEnd)
        m_BackEnd->Shutdown();
    m_BackEnd.reset();
    m_Fullscreen = false;
    m_BackEndReady = false;

    m_BackEnd = CreateLowLevelRenderer(mappedKind);
    if (!m_BackEnd || !InitBackEnd())
        return false;
    RestoreDeviceResources();
    if (wasFullscreen)
        SetFullscreen(true);
    return true;
}

void CGfxRenderer::ReleaseDeviceResources()
{
    m_NoTexture.reset();
    m_GreyStrip.reset();
    m_FrameChartMesh.reset();
    for (CGfxRenderTarget* target : CGfxRenderTarget::LiveTargets())
        target->ReleaseDeviceTarget();
}

void CGfxRenderer::RestoreDeviceResources()
{
    for (CGfxRenderTarget* target : CGfxRenderTarget::LiveTargets())
        target->RestoreDeviceTarget();
    CreateFrameChartMesh();
}

void CGfxRenderer::OnRendererEvent(std::int32_t event)
{
    if (!m_BackEndReady || event != 1)
        return;
}

} // namespace Kelvo
