// Creation of the renderer facade, the choice of its back end and switching
// between back ends at run time.
#include "graphics/GfxRenderer.h"

#include "graphics/GfxRenderTexture.h"
#include "graphics/GfxRenderWindow.h"
#include "graphics/interface/IGfxRenderTexture.h"
#include "graphics/interface/IGfxRenderWindow.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::GfxTests {
namespace {

TEST(RendererKindMapping, KindsWithoutABackEndOfTheirOwnAskForDirect3D9)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-1, -1}, {0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 5}, {6, 6}, {7, 7}, {8, 0}, {-2, 0}, {1000, 0},
    };
    for (const auto& [kind, mapped] : cases)
        EXPECT_EQ(MapRendererKind(kind), mapped) << kind;
}

TEST_F(GfxRendererTest, CreationBuildsTheBackEndOfTheMappedKindAndKeepsTheAskedKind)
{
    struct SCase
    {
        std::int32_t m_Kind;
        bool m_Direct3D;
    };
    const SCase cases[] = {{1, false}, {3, true}, {-1, false}, {5, false}, {0, true}, {6, true}, {7, true}, {2, true}};
    for (const SCase& c : cases) {
        std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(c.m_Kind);
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->GetRendererType(), c.m_Kind);
        std::shared_ptr<IRenderer> backEnd = renderer->GetLowLevelRenderer();
        EXPECT_EQ(IsDirect3D9(backEnd), c.m_Direct3D) << c.m_Kind;
        EXPECT_EQ(IsNull(backEnd), !c.m_Direct3D) << c.m_Kind;
        EXPECT_TRUE(renderer->IsBackEndReady());
        EXPECT_EQ(CGfxRenderer::GetInstance(), renderer);
        EXPECT_EQ(CGfxRenderer::GetCurrentLowLevelRenderer(), backEnd);
        EXPECT_EQ(backEnd->GetTextureCacheSize(), 0x3F00000u);
        EXPECT_TRUE(CGfxFileSystem::GetInstance());
        renderer->Shutdown();
    }
}

TEST_F(GfxRendererTest, ADirect3DBackEndThatFailsToStartLeavesTheNullOneWithTheAskedKind)
{
    SetD3D9ModuleFailures(false, false, true);
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(IsNull(renderer->GetLowLevelRenderer()));
    EXPECT_EQ(renderer->GetRendererType(), 3);
    // The last real kind is the asked one too.
    EXPECT_TRUE(renderer->DisableRendering());
    SetD3D9ModuleFailures(false, false, false);
    EXPECT_TRUE(renderer->RestoreRenderer());
    EXPECT_EQ(renderer->GetRendererType(), 3);
    EXPECT_TRUE(IsDirect3D9(renderer->GetLowLevelRenderer()));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, CreationFailsWhenTheFactoryBuildsNothing)
{
    SetD3D9ModuleFailures(true, false, false);
    EXPECT_FALSE(CGfxRenderer::Create(&m_Host, nullptr, 0));
    EXPECT_FALSE(CGfxRenderer::GetInstance());
    EXPECT_FALSE(CGfxFileSystem::GetInstance());
}

TEST_F(GfxRendererTest, DisablingAndRestoringReturnsToTheLastRealKind)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->DisableRendering());
    EXPECT_EQ(renderer->GetRendererType(), -1);
    EXPECT_TRUE(IsNull(renderer->GetLowLevelRenderer()));
    // Disabling twice keeps the last real kind.
    EXPECT_TRUE(renderer->DisableRendering());
    ASSERT_TRUE(renderer->RestoreRenderer());
    EXPECT_EQ(renderer->GetRendererType(), 3);
    EXPECT_TRUE(IsDirect3D9(renderer->GetLowLevelRenderer()));
    EXPECT_TRUE(renderer->IsBackEndReady());

    // A kind that maps to the null back end becomes the last real kind.
    ASSERT_TRUE(renderer->SetRendererType(1));
    ASSERT_TRUE(renderer->DisableRendering());
    ASSERT_TRUE(renderer->RestoreRenderer());
    EXPECT_EQ(renderer->GetRendererType(), 1);
    EXPECT_TRUE(IsNull(renderer->GetLowLevelRenderer()));
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, AskingForTheCurrentKindKeepsTheBackEnd)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    const std::shared_ptr<IRenderer> before = renderer->GetLowLevelRenderer();
    EXPECT_TRUE(renderer->SetRendererType(0));
    EXPECT_EQ(renderer->GetLowLevelRenderer(), before);
    // Another kind mapping to the same back end still switches.
    EXPECT_TRUE(renderer->SetRendererType(6));
    EXPECT_NE(renderer->GetLowLevelRenderer(), before);
    EXPECT_TRUE(IsDirect3D9(renderer->GetLowLevelRenderer()));
    EXPECT_EQ(renderer->GetRendererType(), 6);
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, AFailedSwitchLeavesNoBackEndAndTheKindsUnchanged)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRendererWithoutBackEnd();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetRendererType(), -1);
    EXPECT_FALSE(CGfxRenderer::GetCurrentLowLevelRenderer());
    EXPECT_FALSE(renderer->IsBackEndReady());
    EXPECT_FALSE(renderer->Render());
    EXPECT_FALSE(renderer->EnableVSync(false));
    EXPECT_FALSE(renderer->CaptureFrame());
    EXPECT_EQ(renderer->GetFrameTextureBytes(), 0u);
    EXPECT_FALSE(renderer->GetNoTexture());
    std::vector<SDisplayMode> modes;
    EXPECT_FALSE(renderer->GetDisplayModes(modes));
    renderer->ClearScreen(true, true);
    renderer->DrawCapturedBitmap();
    // With the same kind but no back end, a switch is tried again.
    EXPECT_TRUE(renderer->SetRendererType(-1));
    EXPECT_TRUE(IsNull(renderer->GetLowLevelRenderer()));
    EXPECT_TRUE(renderer->IsBackEndReady());
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, WindowsAndTexturesFollowTheBackEndAcrossASwitch)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    auto main = std::dynamic_pointer_cast<CGfxRenderWindow>(renderer->GetMainRenderTarget());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsOverlayTarget());
    EXPECT_EQ(main->GetTarget(), renderer->GetLowLevelRenderer()->GetMainRenderWindow());
    auto texture = std::dynamic_pointer_cast<CGfxRenderTexture>(renderer->CreateRenderTexture("canvas", 32, 16, false));
    ASSERT_TRUE(texture);
    auto window = std::dynamic_pointer_cast<CGfxRenderWindow>(renderer->CreateRenderWindow());
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->IsOverlayTarget());
    ASSERT_TRUE(window->SetWindow(MakeWindow(120, 90)));
    const std::shared_ptr<IRenderTarget> secondWindow = window->GetTarget();
    ASSERT_TRUE(secondWindow);
    ASSERT_TRUE(texture->Create());
    const std::shared_ptr<IRenderTarget> canvas = texture->GetTarget();

    ASSERT_TRUE(renderer->SetRendererType(-1));
    const std::shared_ptr<IRenderer> backEnd = renderer->GetLowLevelRenderer();
    ASSERT_TRUE(IsNull(backEnd));
    EXPECT_EQ(main->GetTarget(), backEnd->GetMainRenderWindow());
    EXPECT_EQ(main->GetWidth(), 1024u);
    EXPECT_EQ(main->GetHeight(), 768u);
    ASSERT_TRUE(window->GetTarget());
    EXPECT_NE(window->GetTarget(), secondWindow);
    EXPECT_NE(window->GetTarget(), backEnd->GetMainRenderWindow());
    // The old back end's texture went with it: a new one is made on this one.
    EXPECT_TRUE(texture->IsCreated());
    ASSERT_TRUE(texture->GetTarget());
    EXPECT_NE(texture->GetTarget(), canvas);
    EXPECT_EQ(texture->GetTarget()->GetWidth(), 32u);
    // A texture released before the switch stays released.
    ASSERT_TRUE(texture->Release());
    ASSERT_TRUE(renderer->SetRendererType(0));
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_FALSE(texture->GetTarget());

    texture.reset();
    window.reset();
    main.reset();
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, ShutdownReleasesTheBackEndAndTheGlobalReferences)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    std::weak_ptr<IRenderer> backEnd = renderer->GetLowLevelRenderer();
    EXPECT_TRUE(renderer->Shutdown());
    EXPECT_TRUE(backEnd.expired());
    EXPECT_FALSE(renderer->GetLowLevelRenderer());
    EXPECT_FALSE(CGfxRenderer::GetInstance());
    EXPECT_FALSE(CGfxRenderer::GetCurrentLowLevelRenderer());
    EXPECT_FALSE(CGfxFileSystem::GetInstance());
    // What lives until the facade is destroyed.
    EXPECT_TRUE(renderer->GetMainRenderTarget());
}

TEST_F(GfxRendererTest, TheFacadeDestroyedWithoutShutdownLeavesNothingBehind)
{
    std::weak_ptr<IRenderer> backEnd;
    {
        std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
        ASSERT_TRUE(renderer);
        backEnd = renderer->GetLowLevelRenderer();
    }
    EXPECT_TRUE(backEnd.expired());
}

} // namespace
} // namespace Kelvo::GfxTests
