#include "graphics/GfxRenderWindow.h"

#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo {

CGfxRenderWindow::CGfxRenderWindow()
{
    if (std::shared_ptr<IRenderer> backEnd = CGfxRenderer::GetCurrentLowLevelRenderer())
        m_Window = backEnd->GetMainRenderWindow();
}

std::uint32_t CGfxRenderWindow::GetWidthImpl()
{
    return m_Window ? m_Window->GetWidth() : 0;
}

std::uint32_t CGfxRenderWindow::GetHeightImpl()
{
    return m_Window ? m_Window->GetHeight() : 0;
}

bool CGfxRenderWindow::SetWindowImpl(HWND window)
{
    if (window == m_Handle)
        return true;
    m_Handle = window;
    return AcquireWindow();
}

bool CGfxRenderWindow::AcquireWindow()
{
    m_Window.reset();
    std::shared_ptr<IRenderer> backEnd = CGfxRenderer::GetCurrentLowLevelRenderer();
    if (!backEnd)
        return false;
    if (m_Handle) {
        OsWinData data;
        data.window = m_Handle;
        m_Window = backEnd->CreateRenderWindow(data);
    } else {
        m_Window = backEnd->GetMainRenderWindow();
    }
    return true;
}

bool CGfxRenderWindow::ResizeImpl(std::uint32_t width, std::uint32_t height)
{
    if (!m_Window)
        return false;
    return m_Window->Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
}

} // namespace Kelvo
