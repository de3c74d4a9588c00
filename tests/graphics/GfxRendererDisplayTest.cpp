// Display modes, sizes and fullscreen of the renderer facade.
#include "graphics/GfxRenderer.h"

#include "graphics/interface/IGfxRenderTexture.h"
#include "platform/sys/d3d9/D3D9Control.h"
#include "tests/graphics/GfxRendererTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::GfxTests {
namespace {

class GfxDisplayModes : public GfxRendererTest
{
protected:
    void SetUp() override
    {
        GfxRendererTest::SetUp();
        SetD3D9AdapterCount(2);
        // In the Direct3D order, smallest first, two refresh rates of one size.
        SetD3D9AdapterModes(0, {{1024, 768, 60, D3DFMT_X8R8G8B8},
                                {1280, 720, 60, D3DFMT_X8R8G8B8},
                                {1280, 1024, 60, D3DFMT_X8R8G8B8},
                                {1280, 1024, 75, D3DFMT_X8R8G8B8},
                                {1920, 1080, 60, D3DFMT_X8R8G8B8}});
        SetD3D9AdapterModes(1, {{1600, 900, 60, D3DFMT_X8R8G8B8}});
    }
};

TEST_F(GfxDisplayModes, TheLargestModeOfTheAdapterWithinTheBoundsIsFound)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(3);
    ASSERT_TRUE(renderer);
    struct SCase
    {
        std::uint32_t m_MaxWidth, m_MaxHeight, m_Adapter;
        bool m_Found;
        std::uint32_t m_Width, m_Height;
    };
    const SCase cases[] = {
        {1280, 1024, 0, true, 1280, 1024},
        {1920, 1080, 0, true, 1920, 1080},
        {1300, 1000, 0, true, 1280, 720},
        {1279, 1080, 0, true, 1024, 768},
        {1000, 1000, 0, false, 7, 7},
        {1920, 1080, 1, true, 1600, 900},
        {1599, 1080, 1, false, 7, 7},
        {1920, 1080, 2, false, 7, 7},
    };
    for (const SCase& c : cases) {
        std::uint32_t width = 7, height = 7;
        EXPECT_EQ(renderer->FindDisplayMode(c.m_MaxWidth, c.m_MaxHeight, c.m_Adapter, width, height), c.m_Found)
            << c.m_MaxWidth << " x " << c.m_MaxHeight << " on " << c.m_Adapter;
        EXPECT_EQ(width, c.m_Width) << c.m_MaxWidth << " x " << c.m_MaxHeight << " on " << c.m_Adapter;
        EXPECT_EQ(height, c.m_Height) << c.m_MaxWidth << " x " << c.m_MaxHeight << " on " << c.m_Adapter;
    }
    std::vector<SDisplayMode> modes;
    ASSERT_TRUE(renderer->GetDisplayModes(modes));
    ASSERT_EQ(modes.size(), 6u);
    EXPECT_EQ(modes.back().adapter, 1);
    EXPECT_EQ(modes.back().width, 1600);
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, FullscreenWithoutABackEndKeepsTheFlagAndAnswersFalse)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRendererWithoutBackEnd();
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->SetFullscreen(true));
    EXPECT_TRUE(renderer->IsFullscreen());
    EXPECT_TRUE(renderer->IsRenderReady());
    // Asking for the state already held answers true.
    EXPECT_TRUE(renderer->SetFullscreen(true));
    std::int32_t width = 5, height = 6;
    EXPECT_FALSE(renderer->GetScreenSize(width, height));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 6);
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, ABackEndThatStaysWindowedLeavesTheFlagAtTheReachedState)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->SetFullscreen(true));
    EXPECT_FALSE(renderer->IsFullscreen());
    EXPECT_TRUE(renderer->IsRenderReady());
    EXPECT_FALSE(renderer->GetFullscreenTexture());
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, SizesAreStoredAndTheMainTargetFollowsTheWindowSize)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetWindowWidth(), 1024);
    EXPECT_EQ(renderer->GetWindowHeight(), 768);
    EXPECT_TRUE(renderer->SetResolution(1920, 1080, 800, 600));
    EXPECT_EQ(renderer->GetWindowWidth(), 800);
    EXPECT_EQ(renderer->GetWindowHeight(), 600);
    EXPECT_EQ(renderer->GetMainRenderTarget()->GetWidth(), 800u);
    EXPECT_EQ(renderer->GetMainRenderTarget()->GetHeight(), 600u);
    renderer->Shutdown();
}

TEST_F(GfxRendererTest, SettingsWithoutDeviceStateAreStored)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(-1);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->IsKeepAspectRatio());
    EXPECT_TRUE(renderer->SetKeepAspectRatio(false));
    EXPECT_FALSE(renderer->IsKeepAspectRatio());
    EXPECT_TRUE(renderer->IsVSyncEnabled());
    EXPECT_FALSE(renderer->EnableVSync(true)) << "unchanged";
    EXPECT_TRUE(renderer->EnableVSync(false));
    EXPECT_FALSE(renderer->IsVSyncEnabled());
    // The flag is given to the next back end.
    ASSERT_TRUE(renderer->SetRendererType(0));
    EXPECT_FALSE(renderer->GetLowLevelRenderer()->IsVSyncEnabled());
    renderer->Shutdown();
}

} // namespace
} // namespace Kelvo::GfxTests

namespace Kelvo::GfxTests {
namespace {

TEST_F(GfxRendererTest, FullscreenOnDirect3DDrawsTheGameIntoATextureOfTheWindowSize)
{
    std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->SetResolution(1280, 1024, 800, 600));
    ASSERT_TRUE(renderer->SetFullscreen(true));
    EXPECT_TRUE(renderer->IsFullscreen());
    EXPECT_TRUE(renderer->IsRenderReady());
    std::int32_t width = 0, height = 0;
    EXPECT_TRUE(renderer->GetScreenSize(width, height));
    EXPECT_EQ(renderer->GetMainRenderTarget()->GetWidth(), static_cast<std::uint32_t>(width));
    std::shared_ptr<IGfxRenderTexture> picture = renderer->GetFullscreenTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetName(), "__FS_TEX__");
    EXPECT_TRUE(picture->IsCreated());
    EXPECT_EQ(picture->GetWidth(), 800u);
    EXPECT_EQ(picture->GetHeight(), 600u);

    // The same window size keeps the picture; another replaces it.
    ASSERT_TRUE(renderer->SetResolution(1280, 1024, 800, 600));
    EXPECT_EQ(renderer->GetFullscreenTexture(), picture);
    ASSERT_TRUE(renderer->SetResolution(1280, 1024, 640, 480));
    ASSERT_TRUE(renderer->GetFullscreenTexture());
    EXPECT_NE(renderer->GetFullscreenTexture(), picture);
    EXPECT_EQ(renderer->GetFullscreenTexture()->GetWidth(), 640u);
    EXPECT_TRUE(renderer->GetFullscreenTexture()->IsCreated());

    ASSERT_TRUE(renderer->SetFullscreen(false));
    EXPECT_FALSE(renderer->IsFullscreen());
    EXPECT_FALSE(renderer->GetFullscreenTexture());
    EXPECT_FALSE(renderer->GetScreenSize(width, height));
    EXPECT_EQ(renderer->GetMainRenderTarget()->GetWidth(), 640u);
    picture.reset();
    renderer->Shutdown();
}

// A full-screen switch whose reset fails rebuilds the back end only when the
// adapter's monitor changed, and tries once more on the new one.
TEST_F(GfxRendererTest, FullscreenRebuildsTheBackEndOnlyWhenTheAdaptersMonitorChanged)
{
    const struct
    {
        const char* what;
        bool monitorChanged;
        std::vector<HRESULT> resets;
        bool rebuilt;
        bool reached;
    } cases[] = {
        {"monitor changed", true, {D3DERR_DEVICELOST}, true, true},
        {"same monitor", false, {D3DERR_DEVICELOST}, false, false},
        {"monitor changed, every reset refused", true, std::vector<HRESULT>(10, D3DERR_DEVICELOST), true, false},
    };
    for (const auto& c : cases) {
        std::shared_ptr<CGfxRenderer> renderer = MakeRenderer(0);
        ASSERT_TRUE(renderer) << c.what;
        const std::shared_ptr<IRenderer> old = renderer->GetLowLevelRenderer();
        ASSERT_TRUE(IsDirect3D9(old)) << c.what;
        if (c.monitorChanged)
            SetD3D9AdapterMonitor(0, reinterpret_cast<HMONITOR>(std::uintptr_t(77)));
        ScriptResetResults(c.resets);

        EXPECT_EQ(renderer->SetFullscreen(true), c.reached) << c.what;
        const std::shared_ptr<IRenderer> now = renderer->GetLowLevelRenderer();
        EXPECT_EQ(now != old, c.rebuilt) << c.what;
        EXPECT_TRUE(IsDirect3D9(now)) << c.what;
        EXPECT_EQ(renderer->GetRendererType(), 0) << c.what;
        EXPECT_EQ(renderer->IsFullscreen(), c.reached) << c.what;
        EXPECT_EQ(now->IsFullscreen(), c.reached) << c.what;
        EXPECT_EQ(renderer->GetFullscreenTexture() != nullptr, c.reached) << c.what;
        EXPECT_TRUE(renderer->IsRenderReady()) << c.what;
        renderer->Shutdown();
        renderer.reset();
        ResetD3D9Control();
    }
}

} // namespace
} // namespace Kelvo::GfxTests
