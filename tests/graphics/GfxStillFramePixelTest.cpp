// A frame that would draw just what the last one drew is neither drawn nor
// presented, on the headless Direct3D 9 back end: the window keeps its
// picture, and that picture is at every frame the one a full redraw draws.
#include "core/base/MatrixMath.h"
#include "graphics/GfxImage.h"
#include "graphics/GfxScene2D.h"
#include "graphics/GfxText2D.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "tests/graphics/GfxPixelTestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

class GfxStillFramePixelTest : public GfxPixelTest
{
protected:
    void SetUp() override
    {
        GfxPixelTest::SetUp();
        PutPicture("red.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
        PutPicture("green.png", 4, 4, [](int, int) { return Rgba{0, 255, 0, 255}; });
        m_Scene = m_Renderer->CreateScene2D();
        m_Still = MakeImage("red.png");
        m_Still->SetScale(300.0f, 200.0f);
        m_Moving = MakeImage("green.png");
        m_Moving->SetScale(64.0f, 64.0f);
        // Under the red picture until the order changes.
        m_Still->SetRenderOrder(1);
        ASSERT_TRUE(m_Scene->AddObject(m_Still));
        ASSERT_TRUE(m_Scene->AddObject(m_Moving));
    }

    std::vector<std::uint32_t> Window()
    {
        const std::shared_ptr<IRenderTarget> window = m_Renderer->GetLowLevelRenderer()->GetMainRenderWindow();
        std::vector<std::uint32_t> pixels(std::size_t(window->GetWidth()) * window->GetHeight());
        EXPECT_TRUE(window->ReadPixels(pixels.data(), static_cast<std::uint32_t>(pixels.size() * 4)));
        return pixels;
    }

    // One frame as the game queues it; true when it was drawn.
    bool Frame()
    {
        const std::uint64_t drawn = m_Renderer->GetDrawnFrames();
        EXPECT_TRUE(m_Renderer->AddRenderPass(nullptr, nullptr, std::shared_ptr<IGfxScene>(m_Scene)));
        EXPECT_TRUE(m_Renderer->Render());
        return m_Renderer->GetDrawnFrames() != drawn;
    }

    // A drawn frame leaves the back end's state as its last draw set it, and
    // the next frame's draws start from there: one more frame may be drawn
    // before the picture stands still. True when a frame within two is kept.
    bool StandsStill()
    {
        for (int frame = 0; frame < 2; ++frame)
            if (!Frame())
                return true;
        return false;
    }

    // The window after this frame, and what a full redraw of the same frame
    // puts there.
    void ExpectKeptPictureIsTheFullOne(const std::string& when)
    {
        const std::vector<std::uint32_t> kept = Window();
        m_Renderer->RequestFullFrame();
        EXPECT_TRUE(Frame()) << when;
        EXPECT_TRUE(kept == Window()) << when << ": the window shows another picture than a full redraw";
    }

    std::shared_ptr<IGfxScene2D> m_Scene;
    std::shared_ptr<CGfxImage2D> m_Still;
    std::shared_ptr<CGfxImage2D> m_Moving;
};

TEST_F(GfxStillFramePixelTest, StillFramesBetweenChangesKeepThePictureAFullRedrawDraws)
{
    EXPECT_TRUE(Frame()) << "the first frame is drawn";
    // Each change is one object's place, colour, visibility, picture or the
    // texels of its texture; between them the frames stand still.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"moved", [&] { m_Moving->SetTransform(MatrixTranslation(vec3(250.0f, 150.0f, 0.0f))); }},
        {"tinted", [&] { m_Moving->SetColor(color{0.5f, 0.5f, 1.0f, 1.0f}); }},
        {"hidden", [&] { m_Moving->SetVisible(false); }},
        {"shown", [&] { m_Moving->SetVisible(true); }},
        {"another picture", [&] { m_Moving->SetImage("red.png"); }},
        {"drawn over the other", [&] { m_Moving->SetRenderOrder(2); }},
        {"its texels", [&] {
             const std::shared_ptr<CGfxImage> image = m_Renderer->FindImage("red.png");
             ASSERT_TRUE(image);
             const std::shared_ptr<ITexture> texture = image->GetTexture();
             ASSERT_TRUE(texture);
             std::uint16_t pitch = 0;
             auto* texels = static_cast<std::uint32_t*>(texture->Lock(pitch));
             ASSERT_TRUE(texels);
             texels[0] = 0xFF0000FFu;
             ASSERT_TRUE(texture->Unlock());
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(Frame()) << "a frame after a change is drawn";
        ExpectKeptPictureIsTheFullOne("just after the change");
        EXPECT_TRUE(StandsStill());
        ExpectKeptPictureIsTheFullOne("the first still frame");
        for (int still = 0; still < 3; ++still) {
            EXPECT_FALSE(Frame()) << "a frame like the last is kept, frame " << still;
            ExpectKeptPictureIsTheFullOne("a still frame");
        }
    }
    EXPECT_GT(m_Renderer->GetKeptFrames(), 0u);
}

TEST_F(GfxStillFramePixelTest, WhatAPlayerMightSeeDifferentlyDrawsTheNextFrameInFull)
{
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(StandsStill());
    const std::vector<std::pair<std::string, std::function<void()>>> reasons = {
        {"a full frame asked for (an exposed or resized window)", [&] { m_Renderer->RequestFullFrame(); }},
        {"a screenshot", [&] { m_Renderer->RequestScreenshot(); }},
        {"the aspect setting", [&] { m_Renderer->SetKeepAspectRatio(true); }},
        {"a device reset", [&] { m_Renderer->OnRendererEvent(1); }},
    };
    for (const auto& [what, reason] : reasons) {
        SCOPED_TRACE(what);
        reason();
        EXPECT_TRUE(Frame());
        const std::vector<std::uint32_t> full = Window();
        EXPECT_TRUE(StandsStill()) << "the frames after it stand still again";
        EXPECT_TRUE(full == Window());
    }
    // A capture is taken of the fullscreen picture: in a window it waits, and
    // the still frames meanwhile are kept; in fullscreen it gets its frame.
    m_Renderer->RequestFrameCapture();
    EXPECT_FALSE(Frame());
    ASSERT_TRUE(m_Renderer->SetFullscreen(true));
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(m_Renderer->IsCaptureRequested()) << "the capture was taken";
    EXPECT_TRUE(StandsStill());
    ASSERT_TRUE(m_Renderer->SetFullscreen(false));
    EXPECT_TRUE(Frame());
    // The overlay's statistics change every frame: none is kept while it shows.
    m_Renderer->EnableDebugFlags(1);
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(Frame());
    m_Renderer->DisableDebugFlags(1);
}

TEST_F(GfxStillFramePixelTest, ARenderTextureShownStillIsKeptAndRedrawnWhenItsSceneChanges)
{
    const std::shared_ptr<IGfxScene2D> inner = m_Renderer->CreateScene2D();
    const std::shared_ptr<CGfxImage2D> square = MakeImage("green.png");
    square->SetScale(32.0f, 32.0f);
    ASSERT_TRUE(inner->AddObject(square));
    const std::shared_ptr<IGfxRenderTexture> texture = m_Renderer->CreateRenderTexture("shown", 64, 64, true);
    ASSERT_TRUE(texture->Create());
    const std::shared_ptr<CGfxImage2D> shown = MakeImage("shown");
    shown->SetScale(128.0f, 128.0f);
    shown->SetTransform(MatrixTranslation(vec3(500.0f, 100.0f, 0.0f)));
    ASSERT_TRUE(m_Scene->AddObject(shown));
    const auto frameWithTexture = [&] {
        EXPECT_TRUE(m_Renderer->AddRenderPass(texture, nullptr, std::shared_ptr<IGfxScene>(inner)));
        EXPECT_TRUE(texture->RequestRender());
        return Frame();
    };
    EXPECT_TRUE(frameWithTexture());
    EXPECT_TRUE(!frameWithTexture() || !frameWithTexture()) << "the texture's passes and the window's are as before";
    EXPECT_FALSE(frameWithTexture());
    square->SetTransform(MatrixTranslation(vec3(32.0f, 32.0f, 0.0f)));
    EXPECT_TRUE(frameWithTexture()) << "the texture's scene changed";
    const std::vector<std::uint32_t> kept = Window();
    m_Renderer->RequestFullFrame();
    EXPECT_TRUE(frameWithTexture());
    EXPECT_TRUE(kept == Window());
}

// The check mode draws every frame it would keep and compares the pictures.
TEST_F(GfxStillFramePixelTest, TheCheckModeDrawsKeptFramesAndFindsNoDifference)
{
    m_Renderer->SetStillFrameCheck(true);
    for (int frame = 0; frame < 12; ++frame) {
        if (frame % 4 == 0)
            m_Moving->SetTransform(MatrixTranslation(vec3(float(frame * 20), 10.0f, 0.0f)));
        EXPECT_TRUE(Frame()) << "the check mode draws every frame";
    }
    EXPECT_EQ(m_Renderer->GetStillFrameMismatches(), 0u);

    // A picture changed behind the facade's back (drawn straight on the back
    // end) is what a wrongly kept frame would show: the check finds it.
    const std::shared_ptr<IRenderer> backEnd = m_Renderer->GetLowLevelRenderer();
    backEnd->SetRenderTarget(backEnd->GetMainRenderWindow());
    ASSERT_TRUE(backEnd->BeginScene());
    backEnd->SetClearColor(color{0.0f, 0.0f, 1.0f, 1.0f});
    backEnd->Clear(true, true);
    ASSERT_TRUE(backEnd->EndScene());
    EXPECT_TRUE(Frame());
    EXPECT_EQ(m_Renderer->GetStillFrameMismatches(), 1u);
    m_Renderer->SetStillFrameCheck(false);
}

} // namespace
} // namespace Kelvo::GfxTests
