// One frame of the facade: the fullscreen picture, the preparation of every
// object, the passes of each target, captures and the frame's timing.
#include "graphics/GfxRendererFrame.h"

#include "core/base/MatrixMath.h"
#include "graphics/GfxObject.h"
#include "graphics/GfxRenderQueue.h"
#include "graphics/GfxRenderTarget.h"
#include "graphics/GfxRenderWindow.h"
#include "graphics/GfxRenderer.h"
#include "graphics/GfxRendererDiagnostics.h"
#include "graphics/GfxScene2D.h"
#include "graphics/GfxViewport.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "core/base/Log.h"
#include "platform/sys/os/Clock.h"

#include <algorithm>

namespace Kelvo {

namespace {

// Debug-draw flag of the grey strip, which also dims the game's objects.
constexpr std::uint32_t kGreyStripFlag = 0x4;
constexpr float kGreyStripBlendFactor = CGfxDebugOverlay::kGreyStep;

// ticks x unit / frequency in 64-bit integers, split so that the product
// cannot overflow however long the measured stretch was.
std::int64_t ScaleTicks(std::int64_t ticks, std::int64_t unit, std::int64_t frequency)
{
    return ticks / frequency * unit + ticks % frequency * unit / frequency;
}

} // namespace

SGfxLetterbox FitPicture(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t displayWidth,
                         std::int32_t displayHeight, bool keepAspect)
{
    SGfxLetterbox fit{displayWidth, displayHeight, 0.0f, 0.0f};
    // Without a window shape there is no aspect to keep.
    if (keepAspect && windowWidth > 0 && windowHeight > 0 && displayHeight > 0) {
        const float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
        if (aspect < static_cast<float>(displayWidth) / static_cast<float>(displayHeight))
            fit.m_Width = RoundHalfUp(static_cast<float>(displayHeight) * aspect);
        else
            fit.m_Height = RoundHalfUp(static_cast<float>(displayWidth) / aspect);
    }
    fit.m_X = static_cast<float>(displayWidth - fit.m_Width) * 0.5f;
    fit.m_Y = static_cast<float>(displayHeight - fit.m_Height) * 0.5f;
    return fit;
}

matrix4 BorderCopyTransform(const matrix4& borderWorld, const vec2& offset, float scaleX, float scaleY)
{
    const matrix4 scale = MatrixScaling(vec3(scaleX, scaleY, 1.0f));
    const matrix4 toAnchor = MatrixTranslation(vec3(offset.x, offset.y, 0.0f));
    const matrix4 back = MatrixTranslation(vec3(-offset.x * scaleX, -offset.y * scaleY, 0.0f));
    return scale * (borderWorld * toAnchor) * back;
}

bool CGfxRenderer::Render()
{
    // A display-mode change is under way: the frame waits, queues and all.
    if (!m_RenderReady)
        return true;
    UpdateFrameChart();

    if (m_BackEnd && m_BackEnd->IsRecreateNeeded())
        SwitchRenderer(MapRendererKind(static_cast<std::int32_t>(m_BackEnd->GetRendererType())));

    const bool drawn = m_BackEnd != nullptr;
    if (drawn) {
        if (m_Fullscreen)
            PrepareFullscreenPicture();
        PrepareDebugOverlay();
        PrepareFrameObjects();
        // Copied: a target drawn here may ask to be drawn again next frame.
        const std::vector<std::weak_ptr<CGfxRenderTarget>> requests = m_RenderRequests;
        if (!IsStillFrame(requests)) {
            DrawTargets(requests);
        } else if (!m_StillFrameCheck) {
            // Nothing drawn, nothing presented; the frame still waits its turn.
            m_BackEnd->KeepPicture();
            ++m_KeptFrames;
        } else {
            const std::vector<std::uint32_t> kept = ReadMainPicture();
            DrawTargets(requests);
            if (kept != ReadMainPicture()) {
                ++m_StillFrameMismatches;
                Log("gfx: a frame kept as still draws another picture in full");
            }
        }
        RestoreBorderObject();
    } else {
        // Nothing lays them out: this frame's requests must not pile up.
        m_DebugOverlay.ClearLines();
    }

    m_RenderRequests.clear();
    m_RenderPasses.clear();
    m_MaxRenderKey = 0;
    RecordFrameLength();
    return drawn;
}

bool CGfxRenderer::IsStillFrame(const std::vector<std::weak_ptr<CGfxRenderTarget>>& requests)
{
    // The overlay's chart and statistics change with every frame. A capture
    // is taken of the fullscreen picture only: in a window it waits, and
    // drawing for it there would draw for nothing.
    const bool captureDue = m_CaptureRequested && m_Fullscreen && m_FullscreenTexture;
    const bool forced = m_FullFrameDue || captureDue || m_ScreenshotRequested || IsDebugFlagSet(~0u);
    m_FullFrameDue = false;
    const std::shared_ptr<IRenderer> real = m_BackEnd;
    if (!m_Recorder->Begin(real)) {
        m_Recorder->End();
        m_LastFrameShown = false;
        return false;
    }
    m_BackEnd = m_Recorder;
    m_Recording = true;
    RenderAllPasses(requests);
    m_Recording = false;
    m_BackEnd = real;
    m_Recorder->End();
    const bool same = m_LastFrameShown && m_Recorder->GetRecord() == m_LastFrame;
    m_Recorder->TakeRecord(m_LastFrame);
    m_LastFrameShown = true;
    return same && !forced;
}

void CGfxRenderer::RenderAllPasses(const std::vector<std::weak_ptr<CGfxRenderTarget>>& requests)
{
    for (const std::weak_ptr<CGfxRenderTarget>& request : requests)
        if (const std::shared_ptr<CGfxRenderTarget> target = request.lock())
            RenderPasses(target);
    RenderPasses(m_MainRenderTarget);
}

void CGfxRenderer::DrawTargets(const std::vector<std::weak_ptr<CGfxRenderTarget>>& requests)
{
    m_PassFailed = false;
    RenderAllPasses(requests);
    ++m_DrawnFrames;
    // A picture the device may not have drawn is never the one to keep.
    if (m_PassFailed)
        m_LastFrameShown = false;
}

std::vector<std::uint32_t> CGfxRenderer::ReadMainPicture()
{
    const std::shared_ptr<IRenderTarget> window = m_BackEnd ? m_BackEnd->GetMainRenderWindow() : nullptr;
    if (!window || window->GetWidth() == 0 || window->GetHeight() == 0)
        return {};
    std::vector<std::uint32_t> pixels(std::size_t{window->GetWidth()} * window->GetHeight());
    if (!window->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size() * 4)))
        return {};
    return pixels;
}

void CGfxRenderer::PrepareFullscreenPicture()
{
    const std::shared_ptr<IGfxRenderTarget> picture = m_FullscreenTexture;
    const std::shared_ptr<IGfxRenderTarget> mainTarget = m_MainRenderTarget;
    if (!picture || !mainTarget)
        return;
    for (SGfxRenderPass& pass : m_RenderPasses)
        if (pass.m_Target == mainTarget)
            pass.m_Target = picture;
    picture->RequestRender();
    if (m_FullscreenScene)
        AddRenderPass(mainTarget, m_DefaultViewport, m_FullscreenScene);

    std::int32_t displayWidth = 0, displayHeight = 0;
    if (const std::shared_ptr<IRenderTarget> window = m_BackEnd->GetMainRenderWindow()) {
        displayWidth = window->GetWidth();
        displayHeight = window->GetHeight();
    }
    const SGfxLetterbox fit = FitPicture(m_WindowWidth, m_WindowHeight, displayWidth, displayHeight, m_KeepAspectRatio);
    if (m_FullscreenImage) {
        m_FullscreenImage->SetScale(static_cast<float>(fit.m_Width), static_cast<float>(fit.m_Height));
        m_FullscreenImage->SetAbsoluteTransform(MatrixTranslation(vec3(fit.m_X, fit.m_Y, 0.0f)));
    }
    FitBorderObject(fit.m_Width, fit.m_Height);
}

void CGfxRenderer::FitBorderObject(std::int32_t fitWidth, std::int32_t fitHeight)
{
    const std::shared_ptr<IGfxObject> border = m_BorderObject.lock();
    if (!border || !border->IsVisible() || !m_BorderCopy)
        return;
    // The object itself would be drawn into the picture and shrink with it;
    // its copy is drawn over the letterboxed picture instead.
    border->SetVisible(false);
    m_BorderCopy->SetVisible(true);
    const float scaleX = static_cast<float>(fitWidth) / static_cast<float>(m_WindowWidth);
    const float scaleY = static_cast<float>(fitHeight) / static_cast<float>(m_WindowHeight);
    matrix4 world = border->GetTransform();
    if (auto* object = dynamic_cast<CGfxObject*>(border.get()))
        world = object->GetWorldTransform();
    m_BorderCopy->SetAbsoluteTransform(BorderCopyTransform(world, m_BorderOffset, scaleX, scaleY));
    m_BorderCopy->SetBlendMode(1);
    if (const auto drawable = std::dynamic_pointer_cast<IGfxObject2D>(border))
        m_BorderCopy->SetColor(drawable->GetColor());
    if (const auto image = std::dynamic_pointer_cast<IGfxImage2D>(border)) {
        // Setting the name again would read an animated pointer's sequence anew
        // in every frame.
        if (m_BorderCopy->GetImageName() != image->GetImageName())
            m_BorderCopy->SetImage(image->GetImageName());
        m_BorderCopy->SetScale(image->GetScaleX(), image->GetScaleY());
        m_BorderCopy->SetAnimationPosition(image->GetAnimationPosition());
    }
}

void CGfxRenderer::RestoreBorderObject()
{
    const std::shared_ptr<IGfxObject> border = m_BorderObject.lock();
    if (!border || !m_BorderCopy || !m_BorderCopy->IsVisible())
        return;
    border->SetVisible(true);
    m_BorderCopy->SetVisible(false);
}

void CGfxRenderer::PrepareDebugOverlay()
{
    m_DebugOverlay.LayoutTexts();
    m_DebugOverlay.UpdateLines();
    DrawStatistics();
    m_DebugOverlay.ShowGreyStrip(IsDebugFlagSet(kGreyStripFlag));
}

void CGfxRenderer::PrepareFrameObjects()
{
    CGfxRenderQueue frame(m_MaxRenderKey);
    // A scene named by several passes is prepared once.
    std::vector<const IGfxScene*> seen;
    for (const SGfxRenderPass& pass : m_RenderPasses) {
        for (const std::shared_ptr<IGfxScene>& scene : pass.m_Scenes) {
            if (std::find(seen.begin(), seen.end(), scene.get()) != seen.end())
                continue;
            seen.push_back(scene.get());
            if (auto* scene2D = dynamic_cast<CGfxScene2D*>(scene.get()))
                scene2D->CollectObjects(frame);
        }
    }
    if (auto* defaultScene = dynamic_cast<CGfxScene2D*>(m_DefaultScene.get()))
        defaultScene->CollectObjects(frame);
    frame.Prepare(m_BackEnd);
}

void CGfxRenderer::RenderPasses(const std::shared_ptr<IGfxRenderTarget>& target)
{
    if (!target || !m_RenderReady || !m_BackEnd)
        return;
    std::vector<SGfxRenderPass> passes;
    for (const SGfxRenderPass& pass : m_RenderPasses)
        if (pass.m_Target == target)
            passes.push_back(pass);
    if (passes.empty())
        return;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        for (std::size_t later = i + 1; later < passes.size();) {
            if (passes[later].m_Viewport != passes[i].m_Viewport) {
                ++later;
                continue;
            }
            passes[i].m_Scenes.insert(passes[i].m_Scenes.end(), passes[later].m_Scenes.begin(),
                                      passes[later].m_Scenes.end());
            passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(later));
        }
    }

    auto* gfxTarget = dynamic_cast<CGfxRenderTarget*>(target.get());
    const std::shared_ptr<IRenderTarget> deviceTarget = gfxTarget ? gfxTarget->GetTarget() : nullptr;
    if (!deviceTarget || !m_BackEnd->SetRenderTarget(deviceTarget))
        return;
    if (!m_BackEnd->BeginScene()) {
        m_PassFailed = true;
        return;
    }

    const float targetWidth = static_cast<float>(target->GetWidth());
    const float targetHeight = static_cast<float>(target->GetHeight());
    auto* defaultScene = dynamic_cast<CGfxScene2D*>(m_DefaultScene.get());
    for (const SGfxRenderPass& pass : passes) {
        CGfxRenderQueue mainQueue(m_MaxRenderKey);
        CGfxRenderQueue overlayQueue(0);
        bool has2DScene = false;
        for (const std::shared_ptr<IGfxScene>& scene : pass.m_Scenes) {
            if (auto* scene2D = dynamic_cast<CGfxScene2D*>(scene.get())) {
                has2DScene = true;
                scene2D->CollectObjects(scene2D->IsMainQueue() ? mainQueue : overlayQueue);
            }
        }
        if (!has2DScene)
            continue;
        if (target->IsOverlayTarget() && defaultScene)
            defaultScene->CollectObjects(overlayQueue);
        mainQueue.Sort();
        overlayQueue.Sort();
        if (IsDebugFlagSet(kGreyStripFlag) && !mainQueue.GetObjects().empty()) {
            m_BackEnd->EnableConstantBlend(true);
            m_BackEnd->SetConstantBlendFactor(kGreyStripBlendFactor);
        }

        IGfxViewport& viewport = *pass.m_Viewport;
        const std::int32_t x = RoundHalfUp(viewport.GetX() * targetWidth);
        const std::int32_t y = RoundHalfUp(viewport.GetY() * targetHeight);
        const std::int32_t width = RoundHalfUp(viewport.GetWidth() * targetWidth);
        const std::int32_t height = RoundHalfUp(viewport.GetHeight() * targetHeight);
        m_BackEnd->SetClearColor(viewport.GetClearColor());
        m_BackEnd->SetViewport(x, y, width, height);
        m_BackEnd->Clear(viewport.IsClearEnabled(), true);
        matrix4 projection;
        BuildOrthoProjection(projection, static_cast<float>(width), static_cast<float>(height), 0.0f, 2.0f);
        m_BackEnd->SetProjTransform(projection);
        m_BackEnd->SetViewTransform(gfxTarget->GetViewMatrix());
        const CullMode cull = m_BackEnd->SetCullMode(CullMode::None);
        const bool halfPixel = m_BackEnd->EnableHalfPixelOffset(true);

        mainQueue.Draw(m_BackEnd);
        mainQueue.Clear();
        m_BackEnd->EnableConstantBlend(false);
        overlayQueue.Draw(m_BackEnd);
        overlayQueue.Clear();

        m_BackEnd->SetCullMode(cull);
        m_BackEnd->EnableHalfPixelOffset(halfPixel);
    }

    // The recorder only writes the passes down.
    if (m_Recording)
        return;
    if (m_CaptureRequested && m_FullscreenTexture) {
        // Only the finished game picture is captured, so a request made in a
        // window waits for fullscreen.
        auto* texture = dynamic_cast<IGfxRenderTexture*>(target.get());
        if (texture && texture->GetName() == m_FullscreenTexture->GetName()) {
            CaptureFrame();
            m_BackEnd->DrawBitmapToWindow();
            m_CaptureRequested = false;
        }
    }
    if (m_ScreenshotRequested && target == std::shared_ptr<IGfxRenderTarget>(m_MainRenderTarget)) {
        SaveScreenshot(static_cast<std::int32_t>(target->GetWidth()), static_cast<std::int32_t>(target->GetHeight()));
        m_ScreenshotRequested = false;
    }

    std::int64_t frequency = 0, before = 0, after = 0;
    os::QueryPerformanceFrequency(&frequency);
    os::QueryPerformanceCounter(&before);
    if (!m_BackEnd->EndScene())
        m_PassFailed = true;
    os::QueryPerformanceCounter(&after);
    if (frequency != 0)
        m_PresentTime += static_cast<std::int32_t>(ScaleTicks(after - before, 1000, frequency));
}

void CGfxRenderer::RecordFrameLength()
{
    std::int64_t frequency = 0;
    os::QueryPerformanceFrequency(&frequency);
    std::int64_t elapsed = 0;
    if (frequency != 0) {
        std::int64_t now = 0;
        os::QueryPerformanceCounter(&now);
        elapsed = ScaleTicks(now - m_FrameStart, 1000000, frequency);
        m_FrameStart = now;
    }
    // The low 32 bits, read as signed.
    m_FrameTimes[static_cast<std::size_t>(m_FrameTimeIndex)] =
        static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(elapsed)));
    m_FrameTimeIndex = (m_FrameTimeIndex + 1) % static_cast<std::int32_t>(kGfxFrameTimeSlots);
}

} // namespace Kelvo
