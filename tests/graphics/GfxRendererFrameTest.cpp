// One frame of the renderer facade: queued passes merged per target and
// viewport, objects prepared once and drawn by key, requested targets before
// the main one, the fullscreen picture, requests and frame timing.
#include "graphics/GfxRendererFrame.h"

#include "core/base/MatrixMath.h"
#include "graphics/GfxObject.h"
#include "graphics/GfxFrameRecorder.h"
#include "graphics/GfxRenderer.h"
#include "graphics/GfxScene2D.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "graphics/interface/IGfxViewport.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

using Log = std::vector<std::string>;

// Records its preparation and drawing, and what the back end was set to
// while it drew.
class CRecordingObject : public CGfxObject
{
public:
    CRecordingObject(Log& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

    bool PrepareRender(const std::shared_ptr<IRenderer>&) override
    {
        m_Log.push_back("prepare " + m_Name);
        return true;
    }
    bool Render(const std::shared_ptr<IRenderer>& renderer) override
    {
        // Each frame is first written down, to find frames that stand still;
        // only the frame drawn for real counts here.
        if (dynamic_cast<CGfxFrameRecorder*>(renderer.get()))
            return true;
        m_Log.push_back("draw " + m_Name);
        m_Cull = renderer->GetCullMode();
        m_ConstantBlend = renderer->IsConstantBlendEnabled();
        m_BlendFactor = renderer->GetConstantBlendFactor();
        m_Projection = renderer->GetProjTransform();
        renderer->GetViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
        return true;
    }

    CullMode m_Cull = CullMode::Clockwise;
    bool m_ConstantBlend = false;
    float m_BlendFactor = 0.0f;
    matrix4 m_Projection;
    std::int32_t m_Viewport[4] = {};

private:
    Log& m_Log;
    std::string m_Name;
};

// A scene the frame does not know how to draw.
class COtherScene : public CGfxScene
{
};

std::shared_ptr<CRecordingObject> Add(const std::shared_ptr<IGfxScene>& scene, Log& log, const std::string& name,
                                      std::int32_t order, std::int32_t layer = kDefaultRenderLayer)
{
    auto object = std::make_shared<CRecordingObject>(log, name);
    object->SetLayer(layer);
    object->SetRenderOrder(order);
    object->Activate();
    scene->AddObject(object);
    return object;
}

// The entries of the log that start with the prefix, in order.
Log Only(const Log& log, const std::string& prefix)
{
    Log picked;
    for (const std::string& entry : log)
        if (entry.rfind(prefix, 0) == 0)
            picked.push_back(entry);
    return picked;
}

std::size_t CountCalls(const std::vector<std::string>& calls, const std::string& name)
{
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), name));
}

// One frame, with the Direct3D 9 device calls it made.
std::vector<std::string> RenderLoggingCalls(CGfxRenderer& renderer)
{
    EnableD3D9CallLog(true);
    TakeD3D9CallLog();
    EXPECT_TRUE(renderer.Render());
    std::vector<std::string> calls = TakeD3D9CallLog();
    EnableD3D9CallLog(false);
    return calls;
}

TEST(FramePixels, RoundingTakesTheIntegerPartOfTheValuePlusOneHalf)
{
    const std::pair<float, std::int32_t> cases[] = {
        {0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {1439.6f, 1440}, {102.4f, 102}, {76.8f, 77}, {-0.4f, 0}, {-0.6f, 0},
        {-1.6f, -1},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfUp(value), rounded) << value;
}

TEST(FramePixels, TheWindowsPictureIsLetterboxedOnTheDisplay)
{
    struct SCase
    {
        std::int32_t m_WindowWidth, m_WindowHeight, m_DisplayWidth, m_DisplayHeight;
        bool m_Keep;
        SGfxLetterbox m_Fit;
    };
    const SCase cases[] = {
        // Bars left and right, then top and bottom.
        {1024, 768, 1920, 1080, true, {1440, 1080, 240.0f, 0.0f}},
        {1024, 768, 1280, 1024, true, {1280, 960, 0.0f, 32.0f}},
        {1280, 720, 1024, 768, true, {1024, 576, 0.0f, 96.0f}},
        {1024, 768, 1024, 768, true, {1024, 768, 0.0f, 0.0f}},
        // An odd remainder leaves half a pixel on each side.
        {800, 600, 1366, 768, true, {1024, 768, 171.0f, 0.0f}},
        {1000, 700, 1366, 768, true, {1097, 768, 134.5f, 0.0f}},
        // Stretched over the display.
        {1024, 768, 1920, 1080, false, {1920, 1080, 0.0f, 0.0f}},
        // No window shape: nothing to keep.
        {0, 0, 1920, 1080, true, {1920, 1080, 0.0f, 0.0f}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(FitPicture(c.m_WindowWidth, c.m_WindowHeight, c.m_DisplayWidth, c.m_DisplayHeight, c.m_Keep), c.m_Fit)
            << c.m_WindowWidth << "x" << c.m_WindowHeight << " on " << c.m_DisplayWidth << "x" << c.m_DisplayHeight;
}

TEST(FramePixels, TheBorderCopyIsScaledWhileItsOffsetPointStays)
{
    const matrix4 world = MatrixTranslation(vec3(100.0f, 50.0f, 0.0f));
    struct SCase
    {
        vec2 m_Offset;
        float m_Scale;
        vec3 m_Point, m_Placed;
    };
    const SCase cases[] = {
        // Scaled first, placed by the world transform, then moved by the
        // offset and back by the scaled offset.
        {{10.0f, 20.0f}, 0.5f, {0.0f, 0.0f, 0.0f}, {105.0f, 60.0f, 0.0f}},
        {{10.0f, 20.0f}, 0.5f, {2.0f, 4.0f, 0.0f}, {106.0f, 62.0f, 0.0f}},
        {{10.0f, 20.0f}, 1.0f, {2.0f, 4.0f, 0.0f}, {102.0f, 54.0f, 0.0f}},
        {{0.0f, 0.0f}, 2.0f, {3.0f, 1.0f, 0.0f}, {106.0f, 52.0f, 0.0f}},
    };
    for (const SCase& c : cases) {
        const vec3 placed = TransformPoint(c.m_Point, BorderCopyTransform(world, c.m_Offset, c.m_Scale, c.m_Scale));
        EXPECT_FLOAT_EQ(placed.x, c.m_Placed.x) << c.m_Scale;
        EXPECT_FLOAT_EQ(placed.y, c.m_Placed.y) << c.m_Scale;
    }
}

TEST_F(GfxRendererTest, PassesThroughOneViewportMergeIntoOneClearedPass)
{
    struct SCase
    {
        bool m_SecondViewport;
        std::size_t m_Clears;
        Log m_Drawn;
    };
    const SCase cases[] = {
        // One queue: every object in key order, whatever its scene.
        {false, 1, {"draw b", "draw c", "draw a"}},
        // Two passes, each sorted on its own and cleared on its own.
        {true, 2, {"draw b", "draw a", "draw c"}},
    };
    for (const SCase& c : cases) {
        std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
        ASSERT_TRUE(renderer);
        ASSERT_TRUE(IsDirect3D9(renderer->GetLowLevelRenderer()));
        Log log;
        const std::shared_ptr<IGfxScene> a = renderer->CreateScene2D(), b = renderer->CreateScene2D(),
                                         cScene = renderer->CreateScene2D();
        auto objectA = Add(a, log, "a", 3);
        auto objectB = Add(b, log, "b", 1);
        auto objectC = Add(cScene, log, "c", 2);
        ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, {a, b}));
        std::shared_ptr<IGfxViewport> viewport = c.m_SecondViewport ? renderer->CreateViewport() : nullptr;
        ASSERT_TRUE(renderer->AddRenderPass(renderer->GetMainRenderTarget(), viewport, cScene));

        const std::vector<std::string> calls = RenderLoggingCalls(*renderer);
        EXPECT_EQ(CountCalls(calls, "Clear"), c.m_Clears);
        EXPECT_EQ(CountCalls(calls, "BeginScene"), 1u);
        EXPECT_EQ(CountCalls(calls, "Present"), 1u);
        EXPECT_EQ(Only(log, "draw"), c.m_Drawn);
        EXPECT_TRUE(renderer->GetRenderPasses().empty());
        renderer->Shutdown();
    }
}

TEST_F(GfxRendererTest, EveryObjectIsPreparedOnceBeforeAnyPassDraws)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    Log log;
    const std::shared_ptr<IGfxScene> shared = renderer->CreateScene2D();
    const std::shared_ptr<IGfxScene> own = renderer->CreateScene2D();
    auto s = Add(shared, log, "s", 2);
    auto o = Add(own, log, "o", 1);
    auto hidden = Add(own, log, "hidden", 0);
    hidden->SetVisible(false);
    // Two viewports: the shared scene is drawn twice but prepared once.
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, {shared, own}));
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, renderer->CreateViewport(), {shared, shared}));
    EXPECT_TRUE(renderer->Render());
    EXPECT_EQ(log, (Log{"prepare s", "prepare o", "draw o", "draw s", "draw s", "draw s"}));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, RequestedTargetsAreDrawnFirstInTheirOrderAndTheMainTargetLast)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    Log log;
    std::shared_ptr<IGfxRenderTexture> first = renderer->CreateRenderTexture("first", 64, 64, false);
    std::shared_ptr<IGfxRenderTexture> second = renderer->CreateRenderTexture("second", 64, 64, false);
    std::shared_ptr<IGfxRenderTexture> unasked = renderer->CreateRenderTexture("unasked", 64, 64, false);
    std::shared_ptr<IGfxRenderTexture> gone = renderer->CreateRenderTexture("gone", 64, 64, false);
    for (const auto& texture : {first, second, unasked, gone})
        ASSERT_TRUE(texture->Create());
    const std::shared_ptr<IGfxScene> mainScene = renderer->CreateScene2D(), firstScene = renderer->CreateScene2D(),
                                     secondScene = renderer->CreateScene2D(), unaskedScene = renderer->CreateScene2D();
    auto m = Add(mainScene, log, "main", 0);
    auto f = Add(firstScene, log, "first", 0);
    auto s = Add(secondScene, log, "second", 0);
    auto u = Add(unaskedScene, log, "unasked", 0);
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, mainScene));
    ASSERT_TRUE(renderer->AddRenderPass(first, nullptr, firstScene));
    ASSERT_TRUE(renderer->AddRenderPass(second, nullptr, secondScene));
    ASSERT_TRUE(renderer->AddRenderPass(unasked, nullptr, unaskedScene));
    EXPECT_TRUE(second->RequestRender());
    EXPECT_TRUE(gone->RequestRender());
    EXPECT_TRUE(first->RequestRender());
    EXPECT_TRUE(second->RequestRender());
    gone.reset();
    EXPECT_TRUE(renderer->Render());
    EXPECT_EQ(Only(log, "draw"), (Log{"draw second", "draw first", "draw second", "draw main"}));
    EXPECT_TRUE(renderer->GetRenderRequests().empty());

    // Requests last one frame.
    log.clear();
    ASSERT_TRUE(renderer->AddRenderPass(first, nullptr, firstScene));
    EXPECT_TRUE(renderer->Render());
    EXPECT_TRUE(Only(log, "draw").empty());
    first.reset();
    second.reset();
    unasked.reset();
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, OverlayObjectsFollowTheMainQueueAndTheDefaultSceneOnlyOverlayTargets)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    Log log;
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    const std::shared_ptr<IGfxScene2D> overlay = renderer->CreateScene2D();
    std::dynamic_pointer_cast<CGfxScene2D>(overlay)->SetMainQueue(false);
    auto top = Add(game, log, "game", 9, 15);
    auto low = Add(overlay, log, "overlay", 1, 0);
    auto debug = Add(renderer->GetDefaultScene(), log, "debug", 0, 0);
    std::shared_ptr<IGfxRenderTexture> texture = renderer->CreateRenderTexture("canvas", 32, 32, false);
    ASSERT_TRUE(texture->Create());
    ASSERT_TRUE(renderer->AddRenderPass(texture, nullptr, {game, overlay}));
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, {overlay, game}));
    EXPECT_TRUE(texture->RequestRender());
    EXPECT_TRUE(renderer->Render());
    EXPECT_EQ(Only(log, "draw"), (Log{"draw game", "draw overlay", "draw game", "draw debug", "draw overlay"}));

    // The default scene alone draws nothing: it needs a pass on the target.
    log.clear();
    EXPECT_TRUE(renderer->Render());
    EXPECT_EQ(log, (Log{"prepare debug"}));
    texture.reset();
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, ObjectsBelowTheFramesLargestKeyAreSkippedOutsideTheOverlay)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    Log log;
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    auto below = Add(game, log, "below", 5);
    auto at = Add(game, log, "at", 6);
    auto debug = Add(renderer->GetDefaultScene(), log, "debug", 5);
    ASSERT_TRUE(renderer->UpdateMaxRenderKey(7, 6));
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());
    // The overlay draws what the frame did not prepare.
    EXPECT_EQ(log, (Log{"prepare at", "draw at", "draw debug"}));
    EXPECT_EQ(renderer->GetMaxRenderKey(), 0u);

    // The next frame starts from no key at all.
    log.clear();
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());
    EXPECT_EQ(Only(log, "draw"), (Log{"draw below", "draw at", "draw debug"}));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, AFrameHeldBackKeepsItsQueuesAndAFrameWithoutBackEndDropsThem)
{
    {
        std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
        ASSERT_TRUE(renderer);
        Log log;
        const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
        auto object = Add(game, log, "object", 0);
        std::shared_ptr<IGfxRenderTexture> texture = renderer->CreateRenderTexture("held", 16, 16, false);
        ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
        EXPECT_TRUE(texture->RequestRender());
        ASSERT_TRUE(renderer->UpdateMaxRenderKey(1, 0));
        const std::int32_t slot = renderer->GetFrameTimeIndex();
        renderer->SetRenderReady(false);
        EXPECT_TRUE(renderer->Render());
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(renderer->GetRenderPasses().size(), 1u);
        EXPECT_EQ(renderer->GetRenderRequests().size(), 1u);
        EXPECT_EQ(renderer->GetMaxRenderKey(), 0x10000000u);
        EXPECT_EQ(renderer->GetFrameTimeIndex(), slot) << "a held frame is not timed";
        renderer->SetRenderReady(true);
        EXPECT_TRUE(renderer->Render());
        EXPECT_EQ(log, (Log{"prepare object", "draw object"}));
        texture.reset();
        renderer->Shutdown();
    }
    std::shared_ptr<CGfxRenderer> renderer = MakeRendererWithoutBackEnd();
    ASSERT_TRUE(renderer);
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    ASSERT_TRUE(renderer->UpdateMaxRenderKey(1, 0));
    const std::int32_t slot = renderer->GetFrameTimeIndex();
    EXPECT_FALSE(renderer->Render());
    EXPECT_TRUE(renderer->GetRenderPasses().empty());
    EXPECT_EQ(renderer->GetMaxRenderKey(), 0u);
    EXPECT_EQ(renderer->GetFrameTimeIndex(), slot + 1) << "the frame is still timed";
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, TheFrameRingHoldsTheLast200FrameLengths)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetFrameTimeIndex(), 0);
    for (int frame = 1; frame <= 200; ++frame) {
        EXPECT_TRUE(renderer->Render());
        EXPECT_EQ(renderer->GetFrameTimeIndex(), frame % 200);
    }
    for (float length : renderer->GetFrameTimes())
        EXPECT_GE(length, 0.0f);
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, APassSetsItsViewportProjectionAndStatesForItsObjectsOnly)
{
    struct SCase
    {
        float m_X, m_Y, m_Width, m_Height;
        std::int32_t m_Pixels[4];
    };
    const SCase cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, {0, 0, 1024, 768}},
        {0.25f, 0.5f, 0.5f, 0.5f, {256, 384, 512, 384}},
        {0.1f, 0.1f, 0.333f, 0.333f, {102, 77, 341, 256}},
    };
    for (const SCase& c : cases) {
        std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
        ASSERT_TRUE(renderer);
        std::shared_ptr<IRenderer> backEnd = renderer->GetLowLevelRenderer();
        Log log;
        const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
        auto object = Add(game, log, "object", 0);
        std::shared_ptr<IGfxViewport> viewport = renderer->CreateViewport();
        viewport->SetRect(c.m_X, c.m_Y, c.m_Width, c.m_Height);
        const color clearColor(0.25f, 0.5f, 0.75f, 1.0f);
        viewport->SetClearColor(clearColor);
        backEnd->SetCullMode(CullMode::CounterClockwise);
        ASSERT_TRUE(renderer->AddRenderPass(nullptr, viewport, game));
        EXPECT_TRUE(renderer->Render());

        ASSERT_EQ(log.size(), 2u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(object->m_Viewport[i], c.m_Pixels[i]) << c.m_X << " " << i;
        matrix4 projection;
        ASSERT_TRUE(BuildOrthoProjection(projection, static_cast<float>(c.m_Pixels[2]),
                                         static_cast<float>(c.m_Pixels[3]), 0.0f, 2.0f));
        EXPECT_EQ(object->m_Projection, projection);
        EXPECT_EQ(object->m_Cull, CullMode::None);
        EXPECT_FALSE(object->m_ConstantBlend);
        EXPECT_EQ(backEnd->GetClearColor().ToARGB(), clearColor.ToARGB());
        EXPECT_EQ(backEnd->GetCullMode(), CullMode::CounterClockwise) << "restored after the pass";
        renderer->Shutdown();
    }
}

TEST_F(GfxRendererTest, TheGreyStripFlagDimsTheMainQueueButNotTheOverlay)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    Log log;
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    auto object = Add(game, log, "game", 0);
    auto debug = Add(renderer->GetDefaultScene(), log, "debug", 0);
    ASSERT_TRUE(renderer->EnableDebugFlags(4));
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());
    renderer->DisableDebugFlags(4);
    EXPECT_TRUE(object->m_ConstantBlend);
    EXPECT_FLOAT_EQ(object->m_BlendFactor, 0.87f);
    EXPECT_FALSE(debug->m_ConstantBlend);
    EXPECT_FALSE(renderer->GetLowLevelRenderer()->IsConstantBlendEnabled());
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, APassWithoutA2DSceneIsSkippedButTheTargetIsStillPresented)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    Log log;
    auto debug = Add(renderer->GetDefaultScene(), log, "debug", 0);
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, std::make_shared<COtherScene>()));
    const std::vector<std::string> calls = RenderLoggingCalls(*renderer);
    EXPECT_EQ(CountCalls(calls, "Clear"), 0u);
    EXPECT_EQ(CountCalls(calls, "Present"), 1u);
    EXPECT_TRUE(Only(log, "draw").empty());

    // No pass on the main target: nothing begins, nothing is presented.
    const std::vector<std::string> idle = RenderLoggingCalls(*renderer);
    EXPECT_EQ(CountCalls(idle, "BeginScene"), 0u);
    EXPECT_EQ(CountCalls(idle, "Present"), 0u);
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, ScreenshotsAreTakenOnTheMainTargetAndCapturesWaitForFullscreen)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    Log log;
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    auto object = Add(game, log, "game", 0);
    renderer->RequestScreenshot();
    renderer->RequestFrameCapture();
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());
    EXPECT_FALSE(renderer->IsScreenshotRequested());
    EXPECT_TRUE(renderer->IsCaptureRequested()) << "windowed: the capture waits";
    EXPECT_GE(renderer->TakePresentTime(), 0);
    EXPECT_EQ(renderer->TakePresentTime(), 0);

    ASSERT_TRUE(renderer->SetResolution(1280, 1024, 1024, 768));
    ASSERT_TRUE(renderer->SetFullscreen(true));
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());
    EXPECT_FALSE(renderer->IsCaptureRequested());
    ASSERT_TRUE(renderer->SetFullscreen(false));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, InFullscreenTheGameIsDrawnIntoThePictureWhichTheMainTargetShows)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->SetResolution(1280, 1024, 1024, 768));
    ASSERT_TRUE(renderer->SetFullscreen(true));
    Log log;
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    auto object = Add(game, log, "game", 0);
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
        const std::vector<std::string> calls = RenderLoggingCalls(*renderer);
        // The picture's pass and the main target's pass with the picture.
        EXPECT_EQ(CountCalls(calls, "BeginScene"), 2u);
        EXPECT_EQ(CountCalls(calls, "Clear"), 2u);
        EXPECT_EQ(CountCalls(calls, "Present"), 1u);
        EXPECT_EQ(object->m_Viewport[2], 1024) << "the picture has the window's size";
        EXPECT_EQ(object->m_Viewport[3], 768);
        EXPECT_TRUE(renderer->GetRenderPasses().empty());
        EXPECT_TRUE(renderer->GetRenderRequests().empty());
    }
    EXPECT_EQ(Only(log, "draw"), (Log{"draw game", "draw game"}));
    ASSERT_TRUE(renderer->SetFullscreen(false));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, TheFullscreenPictureIsLetterboxedWithTheBorderObjectsCopyOverIt)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->SetResolution(1280, 1024, 1024, 768));
    ASSERT_TRUE(renderer->SetFullscreen(true));
    const std::shared_ptr<IGfxImage2D> picture = renderer->GetFullscreenImage();
    const std::shared_ptr<IGfxImage2D> copy = renderer->GetBorderCopy();
    if (!picture || !copy) {
        renderer->SetFullscreen(false);
        renderer->Shutdown();
        GTEST_SKIP() << "the picture is shown by image drawables";
    }
    std::int32_t width = 0, height = 0;
    ASSERT_TRUE(renderer->GetScreenSize(width, height));
    const SGfxLetterbox fit = FitPicture(1024, 768, width, height, true);

    Log log;
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    auto border = Add(game, log, "border", 0);
    const matrix4 place = MatrixTranslation(vec3(100.0f, 50.0f, 0.0f));
    border->SetTransform(place);
    renderer->SetBorderObject(border);
    renderer->SetBorderOffset(vec2(10.0f, 20.0f));
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());

    EXPECT_EQ(picture->GetTransform(), MatrixTranslation(vec3(fit.m_X, fit.m_Y, 0.0f)));
    EXPECT_EQ(copy->GetTransform(),
              BorderCopyTransform(place, vec2(10.0f, 20.0f), static_cast<float>(fit.m_Width) / 1024.0f,
                                  static_cast<float>(fit.m_Height) / 768.0f));
    // The copy stands in for the object during the frame, and only then.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(border->IsVisible());
    EXPECT_FALSE(copy->IsVisible());

    // In a window the object is drawn itself.
    ASSERT_TRUE(renderer->SetFullscreen(false));
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());
    EXPECT_EQ(log, (Log{"prepare border", "draw border"}));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, ABackEndWhoseAdapterWentAwayIsRebuiltBeforeTheFrame)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    const std::shared_ptr<IRenderer> old = renderer->GetLowLevelRenderer();
    auto* direct3D = dynamic_cast<cD3D9BaseRenderer*>(old.get());
    ASSERT_NE(direct3D, nullptr);
    SetD3D9AdapterMonitor(0, reinterpret_cast<HMONITOR>(std::uintptr_t(77)));
    ASSERT_EQ(direct3D->ValidateAdapter(), 1u);
    ASSERT_TRUE(old->IsRecreateNeeded());
    ResetD3D9Control();

    Log log;
    const std::shared_ptr<IGfxScene2D> game = renderer->CreateScene2D();
    auto object = Add(game, log, "game", 0);
    ASSERT_TRUE(renderer->AddRenderPass(nullptr, nullptr, game));
    EXPECT_TRUE(renderer->Render());
    const std::shared_ptr<IRenderer> rebuilt = renderer->GetLowLevelRenderer();
    EXPECT_NE(rebuilt, old);
    EXPECT_TRUE(IsDirect3D9(rebuilt));
    EXPECT_EQ(renderer->GetRendererType(), 3);
    EXPECT_EQ(log, (Log{"prepare game", "draw game"}));
    renderer->Shutdown();
}

} // namespace
} // namespace Kelvo::GfxTests
