#include "graphics/GfxRenderer.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IHost.h"
#include "core/engine/interface/IMesk.h"
#include "graphics/GfxAnimatedCustom2D.h"
#include "graphics/GfxChart2D.h"
#include "graphics/GfxFontManager.h"
#include "graphics/GfxCustom2D.h"
#include "graphics/GfxImage2D.h"
#include "graphics/GfxImageManager.h"
#include "graphics/GfxImageServices.h"
#include "graphics/GfxIndexBufferManager.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxObject.h"
#include "graphics/GfxParticleEmitter2D.h"
#include "graphics/GfxRenderTexture.h"
#include "graphics/GfxResource.h"
#include "graphics/GfxRenderWindow.h"
#include "graphics/GfxScene2D.h"
#include "graphics/GfxText2D.h"
#include "graphics/GfxVertexBufferManager.h"
#include "graphics/GfxViewport.h"
#include "graphics/GfxWideImage2D.h"
#include "newrenderer/Source/LowLevel/Factory/LowLevelRendererFactory.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "platform/sys/os/Clock.h"

#include <cstdlib>

namespace Kelvo {

namespace {

// Code without the engine core at hand reaches the facade through this.
std::weak_ptr<CGfxRenderer>& RendererInstance()
{
    static std::weak_ptr<CGfxRenderer> s_Instance;
    return s_Instance;
}

std::uint32_t& DebugFlags()
{
    static std::uint32_t s_Flags = 0;
    return s_Flags;
}

// 63 MiB.
constexpr std::uint32_t kTextureCacheBudget = 0x3F00000;

constexpr std::uint32_t kNoTextureSide = 32;

} // namespace

std::int32_t MapRendererKind(std::int32_t kind)
{
    switch (kind) {
    case -1:
    case 1:
    case 5:
    case 6:
    case 7:
        return kind;
    default:
        return 0;
    }
}

CGfxRenderer::~CGfxRenderer() = default;

std::shared_ptr<CGfxRenderer> CGfxRenderer::Create(IHost* host, IMesk* core, std::int32_t kind)
{
    auto renderer = std::make_shared<CGfxRenderer>();
    RendererInstance() = renderer;
    SetGfxLowLevelRendererSource(&CGfxRenderer::GetCurrentLowLevelRenderer);
    // A facade made after another one's shutdown starts with live handles.
    ClearGraphicsShutdown();
    SGfxImageServices images;
    images.placeholderTexture = [] {
        const std::shared_ptr<CGfxRenderer> facade = GetInstance();
        return facade ? facade->GetNoTexture() : nullptr;
    };
    images.atlasManager = []() -> std::shared_ptr<IMeskAtlasManager> {
        const std::shared_ptr<CGfxRenderer> facade = GetInstance();
        return facade && facade->m_Core ? facade->m_Core->GetAtlasManager() : nullptr;
    };
    SetGfxImageServices(std::move(images));
    if (!renderer->Init(host, core, kind)) {
        renderer->Shutdown();
        return {};
    }
    return renderer;
}

std::shared_ptr<CGfxRenderer> CGfxRenderer::GetInstance()
{
    return RendererInstance().lock();
}

std::shared_ptr<IRenderer> CGfxRenderer::GetCurrentLowLevelRenderer()
{
    std::shared_ptr<CGfxRenderer> renderer = GetInstance();
    return renderer ? renderer->GetLowLevelRenderer() : nullptr;
}

bool CGfxRenderer::Init(IHost* host, IMesk* core, std::int32_t kind)
{
    m_Host = host;
    m_Core = core;
    m_Kind = kind;
    m_LastRealKind = kind;
    // For a run that proves the kept frames right (the window play-through).
    if (const char* check = std::getenv("KELVO_STILL_FRAME_CHECK"))
        m_StillFrameCheck = std::string(check) == "1";

    m_FileSystem = std::make_shared<CGfxFileSystem>();
    CGfxFileSystem::SetInstance(m_FileSystem);
    m_Images = std::make_shared<CGfxImageManager>();
    m_FontManager = std::make_shared<CGfxFontManager>();
    m_VertexBuffers = std::make_shared<CGfxVertexBufferManager>();
    m_IndexBuffers = std::make_shared<CGfxIndexBufferManager>();
    CGfxVertexBufferManager::SetInstance(m_VertexBuffers);
    CGfxIndexBufferManager::SetInstance(m_IndexBuffers);

    m_BackEnd = CreateLowLevelRenderer(MapRendererKind(kind));
    if (!m_BackEnd)
        return false;
    if (!InitBackEnd()) {
        // The kind fields keep what was asked for.
        m_BackEnd = CreateLowLevelRenderer(-1);
        if (!m_BackEnd || !InitBackEnd())
            return false;
    }

    m_MainRenderTarget = std::static_pointer_cast<CGfxRenderWindow>(
        std::dynamic_pointer_cast<CGfxRenderTarget>(CreateRenderWindow()));
    m_MainRenderTarget->SetOverlayTarget(true);
    m_DefaultViewport = std::static_pointer_cast<CGfxViewport>(CreateViewport());
    auto defaultScene = std::make_shared<CGfxScene2D>();
    // Debug texts and charts always go to the overlay queue.
    defaultScene->SetMainQueue(false);
    m_DefaultScene = defaultScene;
    os::QueryPerformanceCounter(&m_FrameStart);
    CreateFrameChartMesh();
    return true;
}

bool CGfxRenderer::InitBackEnd()
{
    m_BackEnd->SetCallback(GetInstance());
    OsWinData window;
    window.window = m_Host ? m_Host->GetWindowHandle() : nullptr;
    if (!m_BackEnd->Init(window, static_cast<std::uint32_t>(m_WindowWidth), static_cast<std::uint32_t>(m_WindowHeight))) {
        m_BackEnd.reset();
        return false;
    }
    m_BackEnd->SetTextureCacheSize(kTextureCacheBudget);
    m_BackEnd->EnableVSync(m_VSync);
    if (m_Images)
        m_Images->AddImage("__NO_TEX__",
                           CGfxImage::CreateWithTexture(GetNoTexture(), kNoTextureSide, kNoTextureSide));
    m_BackEndReady = true;
    return true;
}

void CGfxRenderer::CreateFrameChartMesh()
{
    m_FrameChartMesh = CreateCustom2D();
    if (!m_FrameChartMesh)
        return;
    m_FrameChartMesh->SetRenderOrder(65000);
    m_FrameChartMesh->SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
    m_FrameChartMesh->Activate();
    if (m_DefaultScene)
        m_DefaultScene->AddObject(m_FrameChartMesh);
}

std::shared_ptr<IGfxCustom2D> CGfxRenderer::CreateCustom2D()
{
    return std::make_shared<CGfxCustom2D>();
}

std::shared_ptr<IGfxAnimatedCustom2D> CGfxRenderer::CreateAnimatedCustom2D()
{
    return std::make_shared<CGfxAnimatedCustom2D>();
}

std::shared_ptr<IGfxImage2D> CGfxRenderer::CreateImage2D()
{
    return std::make_shared<CGfxImage2D>();
}

std::shared_ptr<IGfxViewport> CGfxRenderer::CreateViewport()
{
    return std::make_shared<CGfxViewport>();
}

std::shared_ptr<IGfxText2D> CGfxRenderer::CreateText2D()
{
    return std::make_shared<CGfxText2D>();
}

std::shared_ptr<IGfxScene2D> CGfxRenderer::CreateScene2D()
{
    return std::make_shared<CGfxScene2D>();
}

std::shared_ptr<IGfxRenderWindow> CGfxRenderer::CreateRenderWindow()
{
    auto window = std::make_shared<CGfxRenderWindow>();
    window->SetSelf(window);
    return window;
}

std::shared_ptr<IGfxRenderTexture> CGfxRenderer::CreateRenderTexture(const std::string& name, std::uint32_t width,
                                                                     std::uint32_t height, bool backup)
{
    auto texture = std::make_shared<CGfxRenderTexture>(name, width, height, backup);
    texture->SetSelf(texture);
    return texture;
}

std::uint32_t CGfxRenderer::GetFrameTextureBytes()
{
    return m_BackEnd ? m_BackEnd->GetFrameStats().texturesUsed.bytes : 0;
}

bool CGfxRenderer::FreeUnusedResources(bool textureCacheToo)
{
    if (m_VertexBuffers)
        m_VertexBuffers->FreeUnusedPages();
    if (m_IndexBuffers)
        m_IndexBuffers->FreeUnusedPages();
    if (textureCacheToo && m_BackEnd) {
        const std::uint32_t budget = m_BackEnd->GetTextureCacheSize();
        m_BackEnd->SetTextureCacheSize(0);
        m_BackEnd->SetTextureCacheSize(budget);
    }
    return true;
}

void CGfxRenderer::DrawCapturedBitmap()
{
    RequestFullFrame();
    if (m_BackEnd)
        m_BackEnd->DrawBitmapToWindow();
}

bool CGfxRenderer::EnableVSync(bool enable)
{
    RequestFullFrame();
    if (enable == m_VSync || !m_BackEnd)
        return false;
    m_VSync = enable;
    m_BackEnd->EnableVSync(enable);
    return true;
}

std::shared_ptr<IGfxImage> CGfxRenderer::GetImage(const std::string& fileName)
{
    return m_Images ? m_Images->Get(ImageLookupName(fileName)) : nullptr;
}

std::shared_ptr<CGfxImage> CGfxRenderer::FindImage(const std::string& fileName)
{
    return m_Images ? m_Images->AcquireHandle(ImageLookupName(fileName)) : nullptr;
}

std::shared_ptr<IGfxWideImage2D> CGfxRenderer::CreateWideImage2D()
{
    return std::make_shared<CGfxWideImage2D>();
}

std::shared_ptr<IGfxParticleEmitter2D> CGfxRenderer::CreateParticleEmitter2D()
{
    return std::make_shared<CGfxParticleEmitter2D>();
}

std::shared_ptr<IGfxChart2D> CGfxRenderer::CreateChart2D()
{
    return std::make_shared<CGfxChart2D>();
}

std::string CGfxRenderer::ImageLookupName(const std::string& fileName)
{
    // Images made in memory and render textures are registered lower-cased,
    // so a name in other letter case ("__FS_TEX__") would otherwise only
    // ever find an empty placeholder of its own. Such a name is no file:
    // it is not looked up as one (which would tell a missing picture).
    if (!m_Images->Find(fileName)) {
        std::string lowered = fileName;
        ToLowerAscii(lowered);
        const std::shared_ptr<CGfxImage> made = lowered == fileName ? nullptr : m_Images->Find(lowered);
        if (made && made->IsDynamic() && made->HasContent())
            return lowered;
    }
    const std::shared_ptr<CGfxImage> exact = m_Images->Get(fileName);
    if (!exact || !exact->IsDynamic() || exact->HasContent())
        return fileName;
    std::string lowered = fileName;
    ToLowerAscii(lowered);
    const std::shared_ptr<CGfxImage> made = lowered == fileName ? nullptr : m_Images->Find(lowered);
    return made && made->HasContent() ? lowered : fileName;
}

std::shared_ptr<IGfxFont> CGfxRenderer::GetFont(const std::string& name)
{
    return m_FontManager ? m_FontManager->Get(name) : nullptr;
}

std::shared_ptr<CGfxFont> CGfxRenderer::FindFont(const std::string& name)
{
    return m_FontManager ? m_FontManager->AcquireHandle(name) : nullptr;
}

std::shared_ptr<IGfxRenderWindow> CGfxRenderer::GetMainWindow()
{
    return m_MainWindow.lock();
}

bool CGfxRenderer::SetMainWindow(std::shared_ptr<IGfxRenderWindow> window)
{
    RequestFullFrame();
    m_MainWindow = std::dynamic_pointer_cast<CGfxRenderWindow>(window);
    return true;
}

bool CGfxRenderer::SetKeepAspectRatio(bool keep)
{
    RequestFullFrame();
    m_KeepAspectRatio = keep;
    return true;
}

bool CGfxRenderer::AddRenderPass(std::shared_ptr<IGfxRenderTarget> target, std::shared_ptr<IGfxViewport> viewport,
                                 std::shared_ptr<IGfxScene> scene)
{
    return AddRenderPass(std::move(target), std::move(viewport), std::vector<std::shared_ptr<IGfxScene>>{scene});
}

bool CGfxRenderer::AddRenderPass(std::shared_ptr<IGfxRenderTarget> target, std::shared_ptr<IGfxViewport> viewport,
                                 const std::vector<std::shared_ptr<IGfxScene>>& scenes)
{
    if (scenes.empty())
        return false;
    SGfxRenderPass pass;
    pass.m_Target = target ? std::move(target) : GetMainRenderTarget();
    pass.m_Viewport = viewport ? std::move(viewport) : std::shared_ptr<IGfxViewport>(m_DefaultViewport);
    pass.m_Scenes = scenes;
    m_RenderPasses.push_back(std::move(pass));
    return true;
}

std::shared_ptr<IGfxRenderTarget> CGfxRenderer::GetMainRenderTarget()
{
    return m_MainRenderTarget;
}

bool CGfxRenderer::ReloadFonts()
{
    if (m_FontManager)
        m_FontManager->RefreshFontsInUse();
    return true;
}

bool CGfxRenderer::CreateImage(const std::string& name, const std::uint32_t* pixels, std::uint32_t width,
                               std::uint32_t height)
{
    if (!m_Images || !m_BackEnd)
        return false;
    const std::shared_ptr<ITexture> texture = m_BackEnd->CreateTextureDefault(
        static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), pixels);
    if (!texture)
        return false;
    return m_Images->AddImage(name, CGfxImage::CreateWithTexture(texture, width, height));
}

bool CGfxRenderer::ClearImage(const std::string& name)
{
    return m_Images && m_Images->ClearImage(name);
}

bool CGfxRenderer::SetDebugFlag(std::uint32_t bits, bool on)
{
    return on ? EnableDebugFlags(bits) : DisableDebugFlags(bits);
}

bool CGfxRenderer::EnableDebugFlags(std::uint32_t bits)
{
    DebugFlags() |= bits;
    return true;
}

bool CGfxRenderer::DisableDebugFlags(std::uint32_t bits)
{
    DebugFlags() &= ~bits;
    return true;
}

bool CGfxRenderer::ToggleDebugFlag(std::uint32_t bits)
{
    return SetDebugFlag(bits, !IsDebugFlagSet(bits));
}

bool CGfxRenderer::IsDebugFlagSet(std::uint32_t bits)
{
    return (DebugFlags() & bits) != 0;
}

void CGfxRenderer::DrawDebugTextAt(const std::string& text, const color& colour, std::uint16_t x,
                                   std::uint16_t y)
{
    m_DebugOverlay.DrawTextAt(text, colour, x, y);
}

void CGfxRenderer::DrawDebugText(const std::string& text, const color& colour)
{
    DrawDebugTextAt(text, colour, CGfxDebugOverlay::kDefaultPosition, CGfxDebugOverlay::kDefaultPosition);
}

void CGfxRenderer::DrawDebugTextCentered(const vec2& position, const std::string& text, const color& colour)
{
    m_DebugOverlay.DrawTextCentered(position, text, colour);
}

void CGfxRenderer::DrawDebugLine(const vec2& from, const vec2& to, const color& colour)
{
    m_DebugOverlay.DrawLine(from, to, colour);
}

bool CGfxRenderer::ClearDebugLines()
{
    m_DebugOverlay.ClearLines();
    return true;
}

bool CGfxRenderer::PurgeUnusedImages()
{
    if (m_Images)
        m_Images->PurgeUnused();
    return true;
}

void CGfxRenderer::ClearScreen(bool clearColor, bool clearDepth)
{
    RequestFullFrame();
    if (!m_BackEnd)
        return;
    m_BackEnd->BeginScene();
    m_BackEnd->Clear(clearColor, clearDepth);
    m_BackEnd->EndScene();
}

std::int32_t CGfxRenderer::TakePresentTime()
{
    const std::int32_t time = m_PresentTime;
    m_PresentTime = 0;
    return time;
}

bool CGfxRenderer::UpdateMaxRenderKey(std::int32_t layer, std::int32_t order)
{
    const std::uint32_t key = MakeRenderKey(layer, order);
    if (key <= m_MaxRenderKey)
        return false;
    m_MaxRenderKey = key;
    return true;
}

bool CGfxRenderer::ConvertTextureToEngineFormat(const std::shared_ptr<IStreamReader>& stream, bool compress,
                                                std::vector<std::uint8_t>& output)
{
    return ConvertTexture(stream, compress, output);
}

bool CGfxRenderer::IsImageReady(const std::string& fileName)
{
    const std::shared_ptr<CGfxImage> handle = FindImage(fileName);
    return handle && handle->IsReady();
}

bool CGfxRenderer::CaptureFrame()
{
    if (!m_BackEnd)
        return false;
    return m_BackEnd->RenderToBitmap(static_cast<std::uint32_t>(m_WindowWidth),
                                     static_cast<std::uint32_t>(m_WindowHeight));
}

bool CGfxRenderer::SaveScreenshot(std::int32_t, std::int32_t)
{
    return true;
}

void CGfxRenderer::RegisterRenderRequest(const std::shared_ptr<CGfxRenderTarget>& target)
{
    m_RenderRequests.push_back(target);
}

bool CGfxRenderer::Shutdown()
{
    // Handles that outlive the managers must not touch them.
    SetGraphicsShutdown();
    SetGfxImageServices({});
    DropFullscreenPicture();
    if (m_BorderCopy)
        m_BorderCopy->Deactivate();
    m_NoTexture.reset();
    m_FrameChartMesh.reset();
    // The overlay's texts hold their pictures until they go.
    m_DebugOverlay.Release();
    // After the shutdown flag: handles held elsewhere no longer reach them.
    m_FontManager.reset();
    m_Images.reset();
    m_FileSystem.reset();
    m_IndexBuffers.reset();
    m_VertexBuffers.reset();
    if (m_BackEnd)
        m_BackEnd->Shutdown();
    m_BackEnd.reset();
    m_BackEndReady = false;
    RendererInstance().reset();
    return true;
}

} // namespace Kelvo
