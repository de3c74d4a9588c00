// Choosing and replacing the back end, and carrying every device resource
// across the replacement.
#include "graphics/GfxRenderer.h"

#include "graphics/GfxFontManager.h"
#include "graphics/GfxImageManager.h"
#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxObject.h"
#include "graphics/GfxRenderTarget.h"
#include "graphics/GfxVertexBufferManager.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxScene2D.h"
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
    RequestFullFrame();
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
    ForEachActiveGfxObject([](CGfxObject& object) { object.OnDeviceLost(); });
    // Texts, line mesh and grey strip are made again on first need.
    m_DebugOverlay.Release();
    m_NoTexture.reset();
    if (m_FrameChartMesh && m_DefaultScene)
        m_DefaultScene->RemoveObject(m_FrameChartMesh);
    m_FrameChartMesh.reset();
    for (CGfxRenderTarget* target : CGfxRenderTarget::LiveTargets())
        target->ReleaseDeviceTarget();
    if (m_IndexBuffers)
        m_IndexBuffers->ReleaseBuffers();
    if (m_VertexBuffers)
        m_VertexBuffers->ReleaseBuffers();
    // Fonts unload before the images.
    if (m_FontManager)
        m_FontManager->UnloadAll();
    if (m_Images)
        m_Images->UnloadAll();
}

void CGfxRenderer::RestoreDeviceResources()
{
    // Images reload before the fonts.
    if (m_Images)
        m_Images->ReloadAll();
    if (m_FontManager)
        m_FontManager->ReloadAll();
    if (m_VertexBuffers)
        m_VertexBuffers->RecreateBuffers();
    if (m_IndexBuffers)
        m_IndexBuffers->RecreateBuffers();
    for (CGfxRenderTarget* target : CGfxRenderTarget::LiveTargets())
        target->RestoreDeviceTarget();
    ForEachActiveGfxObject([](CGfxObject& object) { object.OnDeviceRestored(); });
    CreateFrameChartMesh();
    ForEachActiveGfxObject([](CGfxObject& object) { object.OnRendererSwitched(); });
}

void CGfxRenderer::OnRendererEvent(std::int32_t event)
{
    RequestFullFrame();
    if (!m_BackEndReady || event != 1)
        return;
    // Fonts refresh before the images.
    ReloadFonts();
    if (m_Images)
        for (const auto& entry : m_Images->GetResources())
            entry.second->Refresh();
    ForEachActiveGfxObject([](CGfxObject& object) { object.OnDeviceLost(); });
    ForEachActiveGfxObject([](CGfxObject& object) { object.OnDeviceRestored(); });
}

} // namespace Kelvo
