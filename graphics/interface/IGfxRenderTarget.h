// What render passes draw into: a window or a texture.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class IGfxRenderTarget
{
public:
    virtual ~IGfxRenderTarget() = default;
    // Kept free for later use; every target answers false.
    virtual bool ReservedA(const std::shared_ptr<void>& unused) = 0;
    virtual bool ReservedB(const std::shared_ptr<void>& unused) = 0;
    virtual bool ReservedC() = 0;
    // Pixels.
    virtual std::uint32_t GetWidth() = 0;
    virtual std::uint32_t GetHeight() = 0;
    // Asks the renderer to draw this target's passes in the next frame,
    // before the main target; false when there is no renderer.
    virtual bool RequestRender() = 0;
    // Passes on an overlay target also draw the renderer's default scene.
    virtual bool IsOverlayTarget() = 0;
    virtual bool SetOverlayTarget(bool overlay) = 0;
};

} // namespace Kelvo
