// The renderer facade: the one object through which the engine reaches
// graphics. Operations with a body are answered by the facade; their bodies
// are what a renderer without that service answers.
#pragma once

#include "core/base/MathTypes.h"
#include "core/engine/interface/IDeviceTypeInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IGfxImage;
class IGfxImage2D;
class IGfxCustom2D;
class IGfxObject;
class IGfxText2D;
class IGfxWideImage2D;
class IGfxAnimatedCustom2D;
class IGfxParticleEmitter2D;
class IGfxChart2D;
class IGfxFont;
class IGfxViewport;
class IGfxScene;
class IGfxScene2D;
class IGfxRenderTarget;
class IGfxRenderWindow;
class IGfxRenderTexture;
class IStreamReader;

class IGfxRenderer
{
public:
    virtual ~IGfxRenderer() = default;

    // Covers the whole target and clears it to opaque black.
    virtual std::shared_ptr<IGfxViewport> CreateViewport() { return {}; }
    virtual std::shared_ptr<IGfxScene2D> CreateScene2D() { return {}; }
    virtual std::shared_ptr<IGfxRenderWindow> CreateRenderWindow() { return {}; }
    // The flag is handed to the back end's texture when it is created.
    virtual std::shared_ptr<IGfxRenderTexture> CreateRenderTexture(const std::string&, std::uint32_t, std::uint32_t,
                                                                   bool)
    {
        return {};
    }

    // Drawables, not yet activated.
    virtual std::shared_ptr<IGfxText2D> CreateText2D() { return {}; }
    virtual std::shared_ptr<IGfxImage2D> CreateImage2D() = 0;
    virtual std::shared_ptr<IGfxWideImage2D> CreateWideImage2D() { return {}; }
    virtual std::shared_ptr<IGfxCustom2D> CreateCustom2D() = 0;
    virtual std::shared_ptr<IGfxAnimatedCustom2D> CreateAnimatedCustom2D() { return {}; }
    virtual std::shared_ptr<IGfxParticleEmitter2D> CreateParticleEmitter2D() { return {}; }
    virtual std::shared_ptr<IGfxChart2D> CreateChart2D() { return {}; }

    // Bytes of the textures used in the current frame.
    virtual std::uint32_t GetFrameTextureBytes() { return 0; }
    // Compacts buffer pools; true also empties the texture cache.
    virtual bool FreeUnusedResources(bool textureCacheToo) = 0;
    // Draws the captured frame bitmap into the window (full screen, inactive).
    virtual void DrawCapturedBitmap() = 0;
    virtual void RequestFrameCapture() {}
    virtual void RequestScreenshot() = 0;
    // The one drawable the renderer draws itself (the drawn cursor); empty clears it.
    virtual void SetBorderObject(std::shared_ptr<IGfxObject> drawable) = 0;
    virtual void SetBorderOffset(const vec2& offset) = 0;
    // Draws one frame of the queued render passes; false without a back end.
    virtual bool Render() { return false; }

    // Back-end kinds: 0 Direct3D 9, 1 OpenGL, 5 OpenGL with shaders,
    // 6 Direct3D 10, 7 Direct3D 11, -1 none (draws nothing).
    virtual std::int32_t GetRendererType() { return -1; }
    virtual bool SetRendererType(std::int32_t) { return false; }
    virtual bool IsVSyncEnabled() { return false; }
    virtual bool EnableVSync(bool) { return false; }

    // The image resource of a file, loaded when needed; empty when unknown.
    virtual std::shared_ptr<IGfxImage> GetImage(const std::string& fileName) = 0;
    virtual std::shared_ptr<IGfxFont> GetFont(const std::string&) { return {}; }

    virtual bool IsFullscreen() { return false; }
    // False when the display mode was not reached; the flag then shows what was.
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual std::shared_ptr<IGfxRenderWindow> GetMainWindow() { return {}; }
    virtual bool SetMainWindow(std::shared_ptr<IGfxRenderWindow>) { return false; }
    virtual bool SetResolution(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return false; }
    virtual bool IsKeepAspectRatio() { return false; }
    virtual bool SetKeepAspectRatio(bool) { return false; }
    // In fullscreen only: the display's size.
    virtual bool GetScreenSize(std::int32_t&, std::int32_t&) { return false; }
    virtual void SetUserValue(std::int32_t) {}

    // Releases the managers, buffers and the back end; called before the
    // renderer is dropped at teardown.
    virtual bool Shutdown() = 0;
    // One developer-console command line.
    virtual bool ExecuteCommand(const std::string&) { return false; }

    // Empty target and viewport stand for the main target and the default viewport.
    virtual bool AddRenderPass(std::shared_ptr<IGfxRenderTarget>, std::shared_ptr<IGfxViewport>,
                               std::shared_ptr<IGfxScene>)
    {
        return false;
    }
    virtual bool AddRenderPass(std::shared_ptr<IGfxRenderTarget>, std::shared_ptr<IGfxViewport>,
                               const std::vector<std::shared_ptr<IGfxScene>>&)
    {
        return false;
    }
    // Drawn above everything on the main target: debug texts, lines, charts.
    virtual std::shared_ptr<IGfxScene2D> GetDefaultScene() { return {}; }
    virtual std::shared_ptr<IGfxRenderTarget> GetMainRenderTarget() { return {}; }

    virtual void DrawDebugTextCentered(const vec2&, const std::string&, const color&) {}
    virtual void DrawDebugText(const std::string& text, const color& colour) = 0;
    virtual void DrawDebugLine(const vec2&, const vec2&, const color&) {}
    virtual bool ClearDebugLines() { return false; }

    // Modes of every adapter.
    virtual bool GetDisplayModes(std::vector<SDisplayMode>&) { return false; }
    // The largest mode of the adapter within the bounds; false when none fits.
    virtual bool FindDisplayMode(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t&, std::uint32_t&)
    {
        return false;
    }
    virtual bool ReloadFonts() { return false; }
    // Registers 32-bit pixels as an image of that name.
    virtual bool CreateImage(const std::string&, const std::uint32_t*, std::uint32_t, std::uint32_t) { return false; }
    virtual bool ClearImage(const std::string&) { return false; }

    virtual bool SetDebugFlag(std::uint32_t, bool) { return false; }
    virtual bool EnableDebugFlags(std::uint32_t) { return false; }
    virtual bool DisableDebugFlags(std::uint32_t) { return false; }
    virtual bool ToggleDebugFlag(std::uint32_t) { return false; }
    virtual bool IsDebugFlagSet(std::uint32_t) { return false; }

    virtual bool PurgeUnusedImages() { return false; }
    virtual void ClearScreen(bool, bool) {}
    // Milliseconds spent presenting since the last call; resets the sum.
    virtual std::int32_t TakePresentTime() { return 0; }
    // Layer in the top 4 bits, order in the low 28; true when the key is the
    // largest of the frame so far.
    virtual bool UpdateMaxRenderKey(std::int32_t, std::int32_t) { return false; }
    // The running id the render passes number drawables with; then incremented.
    virtual std::int32_t NextObjectId() { return 0; }
    virtual void SetNextObjectId(std::int32_t) {}
    virtual bool DisableRendering() { return false; }
    // Back to the last kind other than -1.
    virtual bool RestoreRenderer() { return false; }
    virtual bool ConvertTextureToEngineFormat(const std::shared_ptr<IStreamReader>&, bool, std::vector<std::uint8_t>&)
    {
        return false;
    }
    virtual bool IsImageReady(const std::string&) { return false; }
};

} // namespace Kelvo
