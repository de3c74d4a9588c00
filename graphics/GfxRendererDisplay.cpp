// Display modes, sizes and fullscreen.
#include "graphics/GfxRenderer.h"

#include "graphics/GfxRenderWindow.h"
#include "graphics/GfxScene2D.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderTexture.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr const char* kFullscreenTextureName = "__FS_TEX__";

} // namespace

bool CGfxRenderer::SetFullscreen(bool fullscreen)
{
    RequestFullFrame();
    if (fullscreen == m_Fullscreen)
        return true;
    m_Fullscreen = fullscreen;
    if (!m_BackEnd)
        return false;
    m_RenderReady = false;

    bool reached = ApplyDisplayMode(fullscreen);
    if (reached != fullscreen && m_BackEnd->IsRecreateNeeded()) {
        // The adapter went away under the device: a new Direct3D 9 back end
        // gets one more attempt.
        m_Fullscreen = false;
        if (SwitchRenderer(0)) {
            m_Fullscreen = fullscreen;
            reached = ApplyDisplayMode(fullscreen);
        }
    }
    if (reached != fullscreen) {
        m_Fullscreen = reached;
        m_RenderReady = true;
        return false;
    }

    if (fullscreen) {
        if (m_MainRenderTarget)
            m_MainRenderTarget->Resize(static_cast<std::uint32_t>(m_FullscreenWidth),
                                       static_cast<std::uint32_t>(m_FullscreenHeight));
        BuildFullscreenPicture();
    } else {
        DropFullscreenPicture();
        if (m_MainRenderTarget)
            m_MainRenderTarget->Resize(static_cast<std::uint32_t>(m_WindowWidth),
                                       static_cast<std::uint32_t>(m_WindowHeight));
    }
    m_RenderReady = true;
    return true;
}

bool CGfxRenderer::ApplyDisplayMode(bool fullscreen)
{
    if (!m_BackEnd)
        return m_Fullscreen;
    const std::int32_t width = fullscreen ? m_FullscreenWidth : m_WindowWidth;
    const std::int32_t height = fullscreen ? m_FullscreenHeight : m_WindowHeight;
    m_BackEnd->SetDisplayMode(fullscreen, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    return m_BackEnd->IsFullscreen();
}

std::shared_ptr<IGfxRenderTexture> CGfxRenderer::MakeFullscreenTexture()
{
    std::shared_ptr<IGfxRenderTexture> texture =
        CreateRenderTexture(kFullscreenTextureName, static_cast<std::uint32_t>(m_WindowWidth),
                            static_cast<std::uint32_t>(m_WindowHeight), false);
    texture->Create();
    return texture;
}

void CGfxRenderer::BuildFullscreenPicture()
{
    m_FullscreenTexture = MakeFullscreenTexture();
    auto scene = std::make_shared<CGfxScene2D>();
    scene->SetMainQueue(false);
    m_FullscreenScene = scene;
    m_FullscreenImage = CreateImage2D();
    if (m_FullscreenImage) {
        m_FullscreenImage->SetImage(kFullscreenTextureName);
        m_FullscreenImage->Activate();
        m_FullscreenImage->SetLayer(0);
        m_FullscreenImage->SetBlendMode(0);
    }
    m_BorderCopy = CreateImage2D();
    if (m_BorderCopy) {
        m_BorderCopy->Activate();
        m_BorderCopy->SetLayer(15);
        m_BorderCopy->SetVisible(false);
    }
    if (m_FullscreenImage)
        scene->AddObject(m_FullscreenImage);
    if (m_BorderCopy)
        scene->AddObject(m_BorderCopy);
}

void CGfxRenderer::DropFullscreenPicture()
{
    if (m_FullscreenImage)
        m_FullscreenImage->Deactivate();
    if (m_FullscreenTexture)
        m_FullscreenTexture->Release();
    m_FullscreenTexture.reset();
    m_FullscreenScene.reset();
    m_FullscreenImage.reset();
}

bool CGfxRenderer::SetResolution(std::int32_t fullscreenWidth, std::int32_t fullscreenHeight, std::int32_t windowWidth,
                                 std::int32_t windowHeight)
{
    RequestFullFrame();
    const bool windowChanged = windowWidth != m_WindowWidth || windowHeight != m_WindowHeight;
    m_FullscreenWidth = fullscreenWidth;
    m_FullscreenHeight = fullscreenHeight;
    m_WindowWidth = windowWidth;
    m_WindowHeight = windowHeight;
    if (m_MainRenderTarget)
        m_MainRenderTarget->Resize(static_cast<std::uint32_t>(windowWidth), static_cast<std::uint32_t>(windowHeight));
    if (m_FullscreenTexture && windowChanged) {
        // The back end keeps one live texture per name, so the old picture
        // goes before the new one is made.
        m_FullscreenTexture->Release();
        m_FullscreenTexture.reset();
        m_FullscreenTexture = MakeFullscreenTexture();
    }
    return true;
}

bool CGfxRenderer::GetScreenSize(std::int32_t& width, std::int32_t& height)
{
    if (!m_Fullscreen || !m_BackEnd)
        return false;
    std::shared_ptr<IRenderTarget> window = m_BackEnd->GetMainRenderWindow();
    if (!window)
        return false;
    width = window->GetWidth();
    height = window->GetHeight();
    return true;
}

bool CGfxRenderer::GetDisplayModes(std::vector<SDisplayMode>& modes)
{
    return m_BackEnd && m_BackEnd->GetDisplayModes(modes);
}

bool CGfxRenderer::FindDisplayMode(std::uint32_t maxWidth, std::uint32_t maxHeight, std::uint32_t adapter,
                                   std::uint32_t& width, std::uint32_t& height)
{
    std::vector<SDisplayMode> modes;
    if (!GetDisplayModes(modes))
        return false;
    std::sort(modes.begin(), modes.end(), [](const SDisplayMode& a, const SDisplayMode& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    });
    for (const SDisplayMode& mode : modes) {
        if (static_cast<std::uint32_t>(mode.width) <= maxWidth && static_cast<std::uint32_t>(mode.height) <= maxHeight &&
            mode.adapter == adapter) {
            width = static_cast<std::uint32_t>(mode.width);
            height = static_cast<std::uint32_t>(mode.height);
            return true;
        }
    }
    return false;
}

} // namespace Kelvo
