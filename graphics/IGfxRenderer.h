// The renderer facade as the engine core, input and cursor code use it.
#pragma once

#include "core/engine/MathTypes.h"

#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage;
class IGfxImage2D;
class IGfxCustom2D;
class IGfxObject;

class IGfxRenderer
{
public:
    virtual ~IGfxRenderer() = default;

    // Releases scenes, managers, buffers and the back end; called before the
    // renderer is dropped at teardown.
    virtual void Shutdown() = 0;
    // Compacts buffer pools; true also empties the texture cache.
    virtual void FreeUnusedResources(bool textureCacheToo) = 0;
    // The image resource of a file, loaded when needed; empty when unknown.
    virtual std::shared_ptr<IGfxImage> GetImage(const std::string& fileName) = 0;
    virtual std::shared_ptr<IGfxImage2D> CreateImage2D() = 0;
    virtual void DrawDebugText(const std::string& text, const color& colour) = 0;
    // The one drawable the renderer draws itself (the drawn cursor); empty clears it.
    virtual void SetBorderObject(std::shared_ptr<IGfxObject> drawable) = 0;
    virtual void SetBorderOffset(const vec2& offset) = 0;
    virtual std::shared_ptr<IGfxCustom2D> CreateCustom2D() = 0;
    // Draws the captured frame bitmap into the window (full screen, inactive).
    virtual void DrawCapturedBitmap() = 0;
    virtual void RequestScreenshot() = 0;
    // True when the renderer switched.
    virtual bool SetFullscreen(bool fullscreen) = 0;
};

} // namespace Kelvo
