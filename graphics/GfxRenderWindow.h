// A render target over a window: the back end's main render window, or one
// made for another operating-system window. It follows the back end across
// switches.
#pragma once

#include "graphics/GfxRenderTarget.h"
#include "graphics/interface/IGfxRenderWindow.h"

namespace Kelvo {

class CGfxRenderWindow : public CGfxRenderTarget, public IGfxRenderWindow
{
public:
    // Starts on the current back end's main render window, when there is one.
    CGfxRenderWindow();

    HWND GetWindowHandle() final { return GetWindowHandleImpl(); }
    bool SetWindow(HWND window) final { return SetWindowImpl(window); }
    bool Resize(std::uint32_t width, std::uint32_t height) final { return ResizeImpl(width, height); }

    std::shared_ptr<IRenderTarget> GetTarget() override { return m_Window; }
    void ReleaseDeviceTarget() override { m_Window.reset(); }
    void RestoreDeviceTarget() override { AcquireWindow(); }

protected:
    std::uint32_t GetWidthImpl() override;
    std::uint32_t GetHeightImpl() override;
    virtual bool SetWindowImpl(HWND window);
    virtual HWND GetWindowHandleImpl() { return m_Handle; }
    virtual bool ResizeImpl(std::uint32_t width, std::uint32_t height);

private:
    // The back end's window for the stored handle; false without a back end.
    bool AcquireWindow();

    std::shared_ptr<IRenderTarget> m_Window;
    HWND m_Handle = nullptr;
};

} // namespace Kelvo
