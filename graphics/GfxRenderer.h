// The renderer facade: owns the back end and everything that must follow it
// across a change of back end, and answers the engine's drawing requests.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/GfxDebugOverlay.h"
#include "graphics/GfxFrameRecorder.h"
#include "graphics/GfxRendererDiagnostics.h"
#include "graphics/interface/IGfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxFileSystem;
class CGfxImage;
class CGfxImageManager;
class CGfxFont;
class CGfxFontManager;
class CGfxIndexBufferManager;
class CGfxRenderTarget;
class CGfxRenderWindow;
class CGfxVertexBufferManager;
class CGfxViewport;
class IHost;
class IMesk;
class ITexture;

// One queued pass: the scenes to draw into a target through a viewport.
struct SGfxRenderPass
{
    std::shared_ptr<IGfxRenderTarget> m_Target;
    std::shared_ptr<IGfxViewport> m_Viewport;
    std::vector<std::shared_ptr<IGfxScene>> m_Scenes;
};

// -1, 1, 5, 6 and 7 stay; every other kind asks for Direct3D 9 (0).
std::int32_t MapRendererKind(std::int32_t kind);

// The 32 x 32 fallback texture's pixels, row by row: "NO TEX" over a
// red and green chequer.
std::array<std::uint32_t, 32 * 32> MakeNoTexturePixels();

class CGfxRenderer : public IGfxRenderer, public IRendererCallback
{
public:
    CGfxRenderer() : m_DebugOverlay(*this) {}
    ~CGfxRenderer() override;
    CGfxRenderer(const CGfxRenderer&) = delete;
    CGfxRenderer& operator=(const CGfxRenderer&) = delete;

    // Empty when neither the asked back end nor the null one comes up.
    static std::shared_ptr<CGfxRenderer> Create(IHost* host, IMesk* core, std::int32_t kind);
    // Empty before creation and after Shutdown.
    static std::shared_ptr<CGfxRenderer> GetInstance();
    static std::shared_ptr<IRenderer> GetCurrentLowLevelRenderer();
    std::shared_ptr<IRenderer> GetLowLevelRenderer() { return m_BackEnd; }
    // The engine core the facade was made for.
    IMesk* GetCore() const { return m_Core; }

    std::shared_ptr<IGfxViewport> CreateViewport() override;
    std::shared_ptr<IGfxScene2D> CreateScene2D() override;
    std::shared_ptr<IGfxRenderWindow> CreateRenderWindow() override;
    std::shared_ptr<IGfxRenderTexture> CreateRenderTexture(const std::string& name, std::uint32_t width,
                                                           std::uint32_t height, bool backup) override;
    std::shared_ptr<IGfxText2D> CreateText2D() override;
    std::shared_ptr<IGfxImage2D> CreateImage2D() override;
    std::shared_ptr<IGfxWideImage2D> CreateWideImage2D() override;
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override;
    std::shared_ptr<IGfxAnimatedCustom2D> CreateAnimatedCustom2D() override;
    std::shared_ptr<IGfxParticleEmitter2D> CreateParticleEmitter2D() override;
    std::shared_ptr<IGfxChart2D> CreateChart2D() override;

    std::uint32_t GetFrameTextureBytes() override;
    bool FreeUnusedResources(bool textureCacheToo) override;
    void DrawCapturedBitmap() override;
    void RequestFrameCapture() override { m_CaptureRequested = true; }
    void RequestScreenshot() override { m_ScreenshotRequested = true; }
    void SetBorderObject(std::shared_ptr<IGfxObject> drawable) override { m_BorderObject = drawable; }
    void SetBorderOffset(const vec2& offset) override { m_BorderOffset = offset; }
    bool Render() override;

    std::int32_t GetRendererType() override { return m_Kind; }
    bool SetRendererType(std::int32_t kind) override;
    bool IsVSyncEnabled() override { return m_VSync; }
    bool EnableVSync(bool enable) override;

    std::shared_ptr<IGfxImage> GetImage(const std::string& fileName) override;
    std::shared_ptr<IGfxFont> GetFont(const std::string& name) override;

    bool IsFullscreen() override { return m_Fullscreen; }
    bool SetFullscreen(bool fullscreen) override;
    std::shared_ptr<IGfxRenderWindow> GetMainWindow() override;
    bool SetMainWindow(std::shared_ptr<IGfxRenderWindow> window) override;
    bool SetResolution(std::int32_t fullscreenWidth, std::int32_t fullscreenHeight, std::int32_t windowWidth,
                       std::int32_t windowHeight) override;
    bool IsKeepAspectRatio() override { return m_KeepAspectRatio; }
    bool SetKeepAspectRatio(bool keep) override;
    bool GetScreenSize(std::int32_t& width, std::int32_t& height) override;
    void SetUserValue(std::int32_t value) override { m_UserValue = value; }

    bool Shutdown() override;
    // Developer console commands: "switch" with a back-end word, "fpschart",
    // "vsync", "disable", "enable"; only a "switch" that happened answers true.
    bool ExecuteCommand(const std::string& line) override;

    bool AddRenderPass(std::shared_ptr<IGfxRenderTarget> target, std::shared_ptr<IGfxViewport> viewport,
                       std::shared_ptr<IGfxScene> scene) override;
    bool AddRenderPass(std::shared_ptr<IGfxRenderTarget> target, std::shared_ptr<IGfxViewport> viewport,
                       const std::vector<std::shared_ptr<IGfxScene>>& scenes) override;
    std::shared_ptr<IGfxScene2D> GetDefaultScene() override { return m_DefaultScene; }
    std::shared_ptr<IGfxRenderTarget> GetMainRenderTarget() override;

    void DrawDebugTextCentered(const vec2& position, const std::string& text, const color& colour) override;
    void DrawDebugText(const std::string& text, const color& colour) override;
    void DrawDebugLine(const vec2& from, const vec2& to, const color& colour) override;
    bool ClearDebugLines() override;

    bool GetDisplayModes(std::vector<SDisplayMode>& modes) override;
    bool FindDisplayMode(std::uint32_t maxWidth, std::uint32_t maxHeight, std::uint32_t adapter,
                         std::uint32_t& width, std::uint32_t& height) override;
    bool ReloadFonts() override;
    bool CreateImage(const std::string& name, const std::uint32_t* pixels, std::uint32_t width,
                     std::uint32_t height) override;
    bool ClearImage(const std::string& name) override;

    bool SetDebugFlag(std::uint32_t bits, bool on) override;
    bool EnableDebugFlags(std::uint32_t bits) override;
    bool DisableDebugFlags(std::uint32_t bits) override;
    bool ToggleDebugFlag(std::uint32_t bits) override;
    bool IsDebugFlagSet(std::uint32_t bits) override;

    bool PurgeUnusedImages() override;
    void ClearScreen(bool clearColor, bool clearDepth) override;
    std::int32_t TakePresentTime() override;
    bool UpdateMaxRenderKey(std::int32_t layer, std::int32_t order) override;
    std::int32_t NextObjectId() override { return m_NextObjectId++; }
    void SetNextObjectId(std::int32_t id) override { m_NextObjectId = id; }
    bool DisableRendering() override { return SetRendererType(-1); }
    bool RestoreRenderer() override { return SetRendererType(m_LastRealKind); }
    bool ConvertTextureToEngineFormat(const std::shared_ptr<IStreamReader>& stream, bool compress,
                                      std::vector<std::uint8_t>& output) override;
    bool IsImageReady(const std::string& fileName) override;

    // 1: the back end reset its device.
    void OnRendererEvent(std::int32_t event) override;

    // Reads the back end's picture into its capture bitmap.
    virtual bool CaptureFrame();
    virtual bool SaveScreenshot(std::int32_t width, std::int32_t height);
    // Built on first use once a back end exists.
    virtual std::shared_ptr<ITexture> GetNoTexture();
    // A text of this frame at the point; 0xFFFF for both stacks it in the
    // default column.
    virtual void DrawDebugTextAt(const std::string& text, const color& colour, std::uint16_t x, std::uint16_t y);
    // A user handle on the image of the name, which loads it; empty without
    // an image.
    virtual std::shared_ptr<CGfxImage> FindImage(const std::string& fileName);
    std::shared_ptr<CGfxImageManager> GetImageManager() const { return m_Images; }
    // The font of the name with a user handle on it, so that its glyph pages
    // exist while the handle does; empty when it cannot be made.
    virtual std::shared_ptr<CGfxFont> FindFont(const std::string& name);
    std::shared_ptr<CGfxFontManager> GetFontManager() const { return m_FontManager; }

    // A frame whose passes would draw just what the last drawn frame drew is
    // neither drawn nor presented: the window keeps its picture. What a
    // player could see differently without a redraw (an exposed or resized
    // window, a reset device, a new display mode) asks for the next frame in
    // full.
    void RequestFullFrame() { m_FullFrameDue = true; }
    // Frames kept so, and frames drawn, since the facade was made.
    std::uint64_t GetKeptFrames() const { return m_KeptFrames; }
    std::uint64_t GetDrawnFrames() const { return m_DrawnFrames; }
    // Check mode: a frame that would be kept is drawn all the same and its
    // picture compared with the kept one; a difference is logged and counted.
    void SetStillFrameCheck(bool check) { m_StillFrameCheck = check; }
    std::uint64_t GetStillFrameMismatches() const { return m_StillFrameMismatches; }

    // Called by render targets asking to be drawn in the next frame.
    void RegisterRenderRequest(const std::shared_ptr<CGfxRenderTarget>& target);
    const std::vector<std::weak_ptr<CGfxRenderTarget>>& GetRenderRequests() const { return m_RenderRequests; }
    const std::vector<SGfxRenderPass>& GetRenderPasses() const { return m_RenderPasses; }

    // Draws the queued passes of one target: passes through the same
    // viewport merge into one, so it is cleared and set up once.
    virtual void RenderPasses(const std::shared_ptr<IGfxRenderTarget>& target);

    // Largest key recorded this frame.
    std::uint32_t GetMaxRenderKey() const { return m_MaxRenderKey; }
    bool IsBackEndReady() const { return m_BackEndReady; }
    bool IsRenderReady() const { return m_RenderReady; }
    // While false, frames are held back and keep their queues.
    void SetRenderReady(bool ready) { m_RenderReady = ready; }
    bool IsCaptureRequested() const { return m_CaptureRequested; }
    bool IsScreenshotRequested() const { return m_ScreenshotRequested; }
    // The last 200 frame lengths in microseconds, and the slot written next.
    const GfxFrameTimes& GetFrameTimes() const { return m_FrameTimes; }
    std::int32_t GetFrameTimeIndex() const { return m_FrameTimeIndex; }
    std::int32_t GetWindowWidth() const { return m_WindowWidth; }
    std::int32_t GetWindowHeight() const { return m_WindowHeight; }
    std::shared_ptr<IGfxRenderTexture> GetFullscreenTexture() const { return m_FullscreenTexture; }
    // The drawables of the fullscreen picture; empty without image drawables.
    std::shared_ptr<IGfxImage2D> GetFullscreenImage() const { return m_FullscreenImage; }
    std::shared_ptr<IGfxImage2D> GetBorderCopy() const { return m_BorderCopy; }
    const CGfxDebugOverlay& GetDebugOverlay() const { return m_DebugOverlay; }
    std::shared_ptr<IGfxCustom2D> GetFrameChartMesh() const { return m_FrameChartMesh; }

    // Debug-draw flag 1: the back end's resource usage as texts at the
    // current target's right edge.
    void DrawStatistics();
    // Flags 1 and 2: the frame rates of the last 200 frames as a chart, with
    // their average.
    void UpdateFrameChart();

private:
    bool Init(IHost* host, IMesk* core, std::int32_t kind);
    // The name itself, or its lower-cased form when only that one names an
    // image with content (one made in memory or by a render texture).
    std::string ImageLookupName(const std::string& fileName);
    bool InitBackEnd();
    // Replaces the back end by a new one of the mapped kind and brings every
    // device resource back on it.
    bool SwitchRenderer(std::int32_t mappedKind);
    void ReleaseDeviceResources();
    void RestoreDeviceResources();
    void CreateFrameChartMesh();
    // One attempt at the display mode; the state the back end reached.
    bool ApplyDisplayMode(bool fullscreen);
    void BuildFullscreenPicture();
    // Sends the game's passes into the fullscreen texture and shows that
    // texture letterboxed on the main target.
    void PrepareFullscreenPicture();
    void FitBorderObject(std::int32_t fitWidth, std::int32_t fitHeight);
    void RestoreBorderObject();
    // Every object the frame may draw is prepared once, before any pass.
    void PrepareFrameObjects();
    void RecordFrameLength();
    // Runs this frame's passes through the recorder; true when nothing asks
    // for a full frame and they would draw what the last drawn frame drew.
    bool IsStillFrame(const std::vector<std::weak_ptr<CGfxRenderTarget>>& requests);
    void DrawTargets(const std::vector<std::weak_ptr<CGfxRenderTarget>>& requests);
    // The requested targets' passes, then the main target's.
    void RenderAllPasses(const std::vector<std::weak_ptr<CGfxRenderTarget>>& requests);
    // The main window's pixels; empty where the back end cannot read them.
    std::vector<std::uint32_t> ReadMainPicture();
    // The overlay's texts, lines, statistics and grey strip of this frame.
    void PrepareDebugOverlay();
    // The width of the back end's current render target; 0 without one.
    std::int32_t CurrentTargetWidth();
    void DropFullscreenPicture();
    std::shared_ptr<IGfxRenderTexture> MakeFullscreenTexture();

    IHost* m_Host = nullptr;
    IMesk* m_Core = nullptr;
    std::int32_t m_Kind = -1;
    std::int32_t m_LastRealKind = -1;
    std::shared_ptr<IRenderer> m_BackEnd;
    std::shared_ptr<CGfxFileSystem> m_FileSystem;
    std::shared_ptr<CGfxImageManager> m_Images;
    std::shared_ptr<CGfxFontManager> m_FontManager;
    std::shared_ptr<CGfxVertexBufferManager> m_VertexBuffers;
    std::shared_ptr<CGfxIndexBufferManager> m_IndexBuffers;
    std::vector<std::weak_ptr<CGfxRenderTarget>> m_RenderRequests;
    std::weak_ptr<CGfxRenderWindow> m_MainWindow;
    bool m_Fullscreen = false;
    bool m_KeepAspectRatio = true;
    std::int32_t m_WindowWidth = 1024;
    std::int32_t m_WindowHeight = 768;
    std::int32_t m_FullscreenWidth = 1024;
    std::int32_t m_FullscreenHeight = 768;
    std::int32_t m_UserValue = 0;
    std::weak_ptr<IGfxObject> m_BorderObject;
    bool m_CaptureRequested = false;
    bool m_ScreenshotRequested = false;
    bool m_RenderReady = true;
    std::shared_ptr<IGfxScene2D> m_DefaultScene;
    vec2 m_BorderOffset{0.0f, 0.0f};
    bool m_VSync = true;
    std::vector<SGfxRenderPass> m_RenderPasses;
    std::shared_ptr<CGfxRenderWindow> m_MainRenderTarget;
    std::shared_ptr<CGfxViewport> m_DefaultViewport;
    std::shared_ptr<ITexture> m_NoTexture;
    std::shared_ptr<IGfxRenderTexture> m_FullscreenTexture;
    std::shared_ptr<IGfxScene2D> m_FullscreenScene;
    std::shared_ptr<IGfxImage2D> m_FullscreenImage;
    std::shared_ptr<IGfxImage2D> m_BorderCopy;
    std::int32_t m_NextObjectId = 0;
    std::shared_ptr<IGfxCustom2D> m_FrameChartMesh;
    // Microseconds per frame, a ring.
    GfxFrameTimes m_FrameTimes{};
    std::int32_t m_FrameTimeIndex = 0;
    bool m_BackEndReady = false;
    std::int32_t m_PresentTime = 0;
    std::uint32_t m_MaxRenderKey = 0;
    // Performance-counter reading at the end of the previous frame.
    std::int64_t m_FrameStart = 0;
    // Pooled texts, this frame's lines and the grey strip.
    CGfxDebugOverlay m_DebugOverlay;
    std::shared_ptr<CGfxFrameRecorder> m_Recorder = std::make_shared<CGfxFrameRecorder>();
    // The record of the last frame drawn, while it is on the screen.
    std::vector<std::uint8_t> m_LastFrame;
    bool m_LastFrameShown = false;
    bool m_FullFrameDue = true;
    // Set while the recorder stands in for the back end.
    bool m_Recording = false;
    // A pass that could not begin or end its scene leaves the picture unsure.
    bool m_PassFailed = false;
    bool m_StillFrameCheck = false;
    std::uint64_t m_KeptFrames = 0;
    std::uint64_t m_DrawnFrames = 0;
    std::uint64_t m_StillFrameMismatches = 0;
};

} // namespace Kelvo
