// The renderer facade as the engine core, input and cursor code use it.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage;
class IGfxImage2D;
class IGfxCustom2D;
class IGfxObject;
class IGfxText2D;
class IGfxWideImage2D;
class IGfxAnimatedCustom2D;
class IGfxParticleEmitter2D;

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

    // Further drawables, not yet activated.
    virtual std::shared_ptr<IGfxText2D> CreateText2D() { return {}; }
    virtual std::shared_ptr<IGfxWideImage2D> CreateWideImage2D() { return {}; }
    virtual std::shared_ptr<IGfxAnimatedCustom2D> CreateAnimatedCustom2D() { return {}; }
    virtual std::shared_ptr<IGfxParticleEmitter2D> CreateParticleEmitter2D() { return {}; }
    // The running id the render passes number drawables with; then incremented.
    virtual int32_t NextObjectId() { return 0; }
    virtual void SetNextObjectId(int32_t) {}
    // Draws one frame of the queued render passes.
    virtual void Render() {}
    // Milliseconds spent presenting since the last call; resets the sum.
    virtual int32_t TakePresentTime() { return 0; }
};

} // namespace Kelvo
