// A render target drawing into an operating-system window.
#pragma once

#include "graphics/interface/IGfxRenderTarget.h"
#include "platform/sys/window/WindowTypes.h"

#include <cstdint>

namespace Kelvo {

class IGfxRenderWindow : public virtual IGfxRenderTarget
{
public:
    // Null stands for the back end's main render window.
    virtual HWND GetWindowHandle() = 0;
    virtual bool SetWindow(HWND window) = 0;
    virtual bool Resize(std::uint32_t width, std::uint32_t height) = 0;
};

} // namespace Kelvo
