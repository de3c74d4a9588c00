// The project's display: the window size from its settings and the desktop,
// the switch between window and full screen, the letterbox choice and the
// mapping of screen pixels to game pixels.
#include "core/engine/Config.h"
#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "game/project/DisplayMapping.h"
#include "game/project/Project.h"
#include "game/project/interface/IKelvoApp.h"
#include "graphics/interface/IGfxRenderer.h"
#include "tests/game/project/ProjectTestSupport.h"
#include "tests/support/InputServiceDouble.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

using Calls = std::vector<std::string>;

// The display side of a renderer, journalled.
class CDisplayRenderer : public IGfxRenderer
{
public:
    bool SetResolution(int32_t fullWidth, int32_t fullHeight, int32_t windowWidth, int32_t windowHeight) override
    {
        char text[96];
        std::snprintf(text, sizeof text, "SetResolution %d %d %d %d", fullWidth, fullHeight, windowWidth, windowHeight);
        m_Calls.push_back(text);
        return true;
    }
    bool FindDisplayMode(uint32_t maxWidth, uint32_t maxHeight, uint32_t, uint32_t& width, uint32_t& height) override
    {
        if (m_ModeWidth == 0 || static_cast<uint32_t>(m_ModeWidth) > maxWidth ||
            static_cast<uint32_t>(m_ModeHeight) > maxHeight)
            return false;
        width = static_cast<uint32_t>(m_ModeWidth);
        height = static_cast<uint32_t>(m_ModeHeight);
        return true;
    }
    bool SetFullscreen(bool on) override
    {
        m_Calls.push_back(std::string("SetFullscreen ") + (on ? "1" : "0"));
        return m_Switches;
    }
    bool SetKeepAspectRatio(bool on) override
    {
        m_Calls.push_back(std::string("SetKeepAspectRatio ") + (on ? "1" : "0"));
        return m_KeepsAspect;
    }
    bool GetScreenSize(int32_t& width, int32_t& height) override
    {
        if (m_ScreenWidth == 0)
            return false;
        width = m_ScreenWidth;
        height = m_ScreenHeight;
        return true;
    }
    void DrawCapturedBitmap() override { m_Calls.push_back("DrawCapturedBitmap"); }

    std::shared_ptr<IGfxImage2D> CreateImage2D() override { return {}; }
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override { return {}; }
    bool FreeUnusedResources(bool) override { return true; }
    void RequestScreenshot() override {}
    void SetBorderObject(std::shared_ptr<IGfxObject>) override {}
    void SetBorderOffset(const vec2&) override {}
    std::shared_ptr<IGfxImage> GetImage(const std::string&) override { return {}; }
    bool Shutdown() override { return true; }
    void DrawDebugText(const std::string&, const color&) override {}

    Calls Take() { return std::exchange(m_Calls, {}); }

    Calls m_Calls;
    int m_ModeWidth = 0;
    int m_ModeHeight = 0;
    bool m_Switches = true;
    bool m_KeepsAspect = true;
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
};

// A host with a settable desktop, which may take the switch for after the frame.
class CDesktopHost : public IKelvoApp
{
public:
    bool RequestFullscreenToggle() override
    {
        ++m_Requests;
        return m_Defers;
    }
    bool GetDesktopMetrics(SDesktopMetrics& metrics) override
    {
        metrics = m_Metrics;
        return true;
    }

    // A 1920 x 1080 desktop with room for a 1366 x 768 window.
    SDesktopMetrics m_Metrics{1920, 1080, 1914, 1020};
    bool m_Defers = false;
    int m_Requests = 0;
};

class ProjectDisplay : public ProjectMapsTest
{
protected:
    void SetUp() override
    {
        m_Input->source = m_Source;
        MeskServices().m_Input = m_Input;
        MeskServices().m_Config = m_Config;
        MeskServices().m_Renderer = m_Renderer;
        UseDevice(0, "windows");
        SetMeskInstance(&m_Core);
        ProjectMapsTest::SetUp();
        m_Project->SetHost(&m_Host);
    }
    void TearDown() override
    {
        ProjectMapsTest::TearDown();
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
    }

    void UseDevice(int deviceClass, const char* name)
    {
        m_Core.SetDeviceTypeInfo(CDeviceTypeInfo::Create(100, name, "Test device", {{1024, 768}}, deviceClass));
    }
    void SetField(const std::string& name, const std::string& text)
    {
        std::shared_ptr<IProperty> property = m_Project->FindProperty(name, "");
        ASSERT_TRUE(property) << name;
        property->SetText(text);
    }
    void UseDesktop(int width, int height, int clientWidth, int clientHeight)
    {
        m_Host.m_Metrics = {width, height, clientWidth, clientHeight};
    }
    // Full screen reached through the renderer, journal emptied.
    void GoFullScreen()
    {
        m_Project->SetFullScreen(true);
        ASSERT_TRUE(m_Project->IsFullScreen());
        m_Renderer->Take();
    }
    IInputPositionsTransformer& Transformer() { return m_Input->transformer; }

    CMesk m_Core;
    std::shared_ptr<test::FakeInput> m_Input = std::make_shared<test::FakeInput>();
    std::shared_ptr<test::FakeSource> m_Source = std::make_shared<test::FakeSource>();
    std::shared_ptr<CConfig> m_Config = std::make_shared<CConfig>("/nonexistent/kelvo-project-display-test");
    std::shared_ptr<CDisplayRenderer> m_Renderer = std::make_shared<CDisplayRenderer>();
    CDesktopHost m_Host;
};

TEST_F(ProjectDisplay, TheWindowSizeFollowsTheWidescreenChoiceAndTheDesktop)
{
    struct Case
    {
        const char* widescreen;
        const char* nativeResolution;
        int desktopWidth;
        int desktopHeight;
        int windowWidth;
        float aspect;
    };
    const Case cases[] = {
        // Not widescreen: 1024 x 768 anywhere, whatever "Native Resolution" says.
        {"0", "2", 1920, 1080, 1024, 4.0f / 3.0f},
        {"0", "0", 1024, 768, 1024, 4.0f / 3.0f},
        // Widescreen on a 4:3 desktop.
        {"1", "2", 1600, 1200, 1024, 4.0f / 3.0f},
        // Widescreen on 16:9: 1280 for 0, 1366 for 2; above the table counts as 1.
        {"1", "0", 1920, 1080, 1280, 1024.0f / 768.0f},
        {"1", "1", 1920, 1080, 1280, 1280.0f / 768.0f},
        {"1", "2", 1920, 1080, 1366, 1366.0f / 768.0f},
        {"1", "7", 1920, 1080, 1280, 1280.0f / 768.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("widescreen ") + c.widescreen + ", native " + c.nativeResolution + ", desktop " +
                     std::to_string(c.desktopWidth));
        SetField("Widescreen Project", c.widescreen);
        SetField("Native Resolution", c.nativeResolution);
        UseDesktop(c.desktopWidth, c.desktopHeight, c.desktopWidth, c.desktopHeight);
        m_Project->ApplyResolutionSettings();
        EXPECT_EQ(m_Project->GetWindowWidth(), c.windowWidth);
        EXPECT_EQ(m_Project->GetWindowHeight(), 768);
        EXPECT_FLOAT_EQ(m_Project->GetNativeWidth(), static_cast<float>(c.windowWidth));
        EXPECT_FLOAT_EQ(m_Project->GetNativeHeight(), 768.0f);
        EXPECT_FLOAT_EQ(m_Project->GetAspectRatio(), c.aspect);
        EXPECT_EQ(m_Renderer->Take(), (Calls{"SetResolution " + std::to_string(c.desktopWidth) + " " +
                                             std::to_string(c.desktopHeight) + " " + std::to_string(c.windowWidth) +
                                             " 768"}));
    }
}

TEST_F(ProjectDisplay, TabletsOtherThanTheIPadCountAsWideWhateverTheDesktop)
{
    SetField("Widescreen Project", "1");
    UseDesktop(1024, 768, 1024, 768);
    struct Case
    {
        int deviceClass;
        const char* name;
        bool wide;
    };
    const Case cases[] = {{2, "android", true}, {2, "ipad", false}, {0, "windows", false}, {1, "mac", false}};
    for (const Case& c : cases) {
        UseDevice(c.deviceClass, c.name);
        EXPECT_EQ(m_Project->IsWideDisplay(), c.wide) << c.name;
        EXPECT_EQ(m_Project->IsWidescreenActive(), c.wide) << c.name;
    }
    // Without a host nothing tells of a wide desktop.
    UseDevice(0, "windows");
    UseDesktop(1920, 1080, 1920, 1080);
    EXPECT_TRUE(m_Project->IsWideDisplay());
    m_Project->SetHost(nullptr);
    EXPECT_FALSE(m_Project->IsWideDisplay());
}

TEST_F(ProjectDisplay, TheDesktopSizeIsTheNearestDisplayModeAndTheWorkAreaDecidesOnTheWindow)
{
    m_Renderer->m_ModeWidth = 1680;
    m_Renderer->m_ModeHeight = 1050;
    UseDesktop(1920, 1080, 1000, 900);
    m_Project->ApplyResolutionSettings();
    EXPECT_EQ(m_Project->GetDesktopWidth(), 1680);
    EXPECT_EQ(m_Project->GetDesktopHeight(), 1050);
    EXPECT_FALSE(m_Project->IsWindowModeAvailable()) << "1000 x 900 holds no 1024 x 768 window";

    UseDesktop(1280, 1024, 1024, 768);
    m_Project->UpdateDesktopSize();
    EXPECT_EQ(m_Project->GetDesktopWidth(), 1280) << "no mode fits: the screen's size";
    EXPECT_TRUE(m_Project->IsWindowModeAvailable());

    // A host that knows no desktop changes nothing.
    m_Project->SetHost(nullptr);
    m_Project->UpdateDesktopSize();
    EXPECT_EQ(m_Project->GetDesktopWidth(), 1280);
    EXPECT_TRUE(m_Project->IsWindowModeAvailable());
}

TEST_F(ProjectDisplay, SwitchingToFullScreenAndBack)
{
    m_Project->ApplyResolutionSettings();
    m_Renderer->Take();
    EXPECT_FALSE(m_Project->IsFullScreen());
    m_Project->SetFullScreen(true);
    EXPECT_TRUE(m_Project->IsFullScreen());
    EXPECT_EQ(m_Renderer->Take(), (Calls{"SetFullscreen 1"}));
    EXPECT_EQ(m_Host.m_Requests, 1) << "the host was asked first";

    // Asking for the mode it is in does nothing.
    m_Project->SetFullScreen(true);
    EXPECT_TRUE(m_Renderer->Take().empty());
    m_Project->SetFullScreen(false);
    EXPECT_FALSE(m_Project->IsFullScreen());
    EXPECT_EQ(m_Renderer->Take(), (Calls{"SetFullscreen 0"}));

    // A renderer that fails leaves the flag.
    m_Renderer->m_Switches = false;
    m_Project->SetFullScreen(true);
    EXPECT_FALSE(m_Project->IsFullScreen());
}

TEST_F(ProjectDisplay, AHostThatTakesTheSwitchForAfterTheFrameGetsIt)
{
    m_Project->ApplyResolutionSettings();
    m_Renderer->Take();
    m_Host.m_Defers = true;
    m_Project->SetFullScreen(true);
    EXPECT_EQ(m_Host.m_Requests, 1);
    EXPECT_FALSE(m_Project->IsFullScreen());
    EXPECT_TRUE(m_Renderer->Take().empty());
    // The host carries it out as the application does after the frame.
    m_Project->OnFullScreenToggled(m_Project->ToggleFullScreenMode());
    EXPECT_TRUE(m_Project->IsFullScreen());
}

TEST_F(ProjectDisplay, ADesktopTooSmallForTheWindowKeepsTheGameFullScreen)
{
    m_Project->ApplyResolutionSettings();
    GoFullScreen();
    // The work area shrinks below the window.
    UseDesktop(1024, 768, 1018, 740);
    m_Project->SetFullScreen(false);
    EXPECT_TRUE(m_Project->IsFullScreen());
    EXPECT_FALSE(m_Project->IsWindowModeAvailable());
    EXPECT_TRUE(m_Renderer->Take().empty());
    // Once the window fits no more, even a windowed game goes full screen.
    m_Project->OnFullScreenToggled(true);
    ASSERT_FALSE(m_Project->IsFullScreen());
    m_Project->SetFullScreen(false);
    EXPECT_TRUE(m_Project->IsFullScreen());
    EXPECT_EQ(m_Renderer->Take(), (Calls{"SetFullscreen 1"}));
}

TEST_F(ProjectDisplay, DisabledFullScreenIgnoresEveryRequest)
{
    m_Config->SetBool("DISABLE_FULLSCREEN", true);
    UseDesktop(1024, 768, 800, 600);
    m_Project->ApplyResolutionSettings();
    m_Renderer->Take();
    EXPECT_TRUE(m_Project->IsFullScreenDisabled());
    m_Project->SetFullScreen(true);
    m_Project->SetFullScreen(false);
    EXPECT_FALSE(m_Project->IsFullScreen());
    EXPECT_TRUE(m_Renderer->Take().empty());
    EXPECT_EQ(m_Host.m_Requests, 0);
}

TEST_F(ProjectDisplay, FullScreenMapsTheScreenOntoTheGameAreaWithItsBars)
{
    m_Project->ApplyResolutionSettings();
    ASSERT_TRUE(m_Project->SetAspectCorrection(true));
    m_Renderer->m_ScreenWidth = 1920;
    m_Renderer->m_ScreenHeight = 1080;
    GoFullScreen();
    EXPECT_TRUE(m_Project->IsLetterboxNeeded());
    EXPECT_NEAR(Transformer().GetOffset().x, 240.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Transformer().GetOffset().y, 0.0f);
    EXPECT_NEAR(Transformer().GetScale().x, 1024.0f / 1440.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Transformer().GetScale().y, 768.0f / 1080.0f);
    // The bar's inner edge is the game's left edge, the screen's middle its middle.
    EXPECT_NEAR(Transformer().Transform({240.0f, 0.0f}).x, 0.0f, 1e-3f);
    const vec2 middle = Transformer().Transform({960.0f, 540.0f});
    EXPECT_NEAR(middle.x, 512.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 384.0f, 1e-3f);
    EXPECT_TRUE(Transformer().WasLastInside());
    Transformer().Transform({100.0f, 540.0f});
    EXPECT_FALSE(Transformer().WasLastInside()) << "on the bar";

    // Without the correction the picture is stretched.
    ASSERT_TRUE(m_Project->SetAspectCorrection(false));
    EXPECT_FLOAT_EQ(Transformer().GetOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(Transformer().GetScale().x, 1024.0f / 1920.0f);

    // Back in the window, one to one.
    m_Project->SetFullScreen(false);
    EXPECT_EQ(Transformer().GetScale(), (vec2{1.0f, 1.0f}));
    EXPECT_EQ(Transformer().GetValidMax(), (vec2{1024.0f, 768.0f}));
    EXPECT_EQ(Transformer().GetClampMax(), (vec2{1024.0f, 768.0f}));
    EXPECT_FALSE(m_Project->IsLetterboxNeeded());
}

TEST_F(ProjectDisplay, TheLetterboxChoiceNeedsARendererThatTakesIt)
{
    m_Project->ApplyResolutionSettings();
    const vec2 scale = Transformer().GetScale();
    m_Renderer->m_KeepsAspect = false;
    EXPECT_FALSE(m_Project->SetAspectCorrection(true));
    EXPECT_FALSE(m_Project->IsAspectCorrection());
    m_Renderer->m_KeepsAspect = true;
    EXPECT_TRUE(m_Project->SetAspectCorrection(true));
    EXPECT_TRUE(m_Project->IsAspectCorrection());

    MeskServices().m_Renderer.reset();
    EXPECT_FALSE(m_Project->SetAspectCorrection(false));
    EXPECT_TRUE(m_Project->IsAspectCorrection()) << "unchanged without a renderer";
    EXPECT_EQ(Transformer().GetScale(), scale);
    EXPECT_FALSE(m_Project->ToggleFullScreenMode());
    // Without a renderer the sizes are kept all the same.
    UseDesktop(2560, 1440, 2560, 1400);
    m_Project->ApplyResolutionSettings();
    EXPECT_EQ(m_Project->GetDesktopWidth(), 2560);
}

TEST_F(ProjectDisplay, TheCapturedFrameIsRepaintedOnlyInFullScreen)
{
    m_Project->RepaintCapturedFrame();
    EXPECT_TRUE(m_Renderer->Take().empty());
    m_Project->ApplyResolutionSettings();
    GoFullScreen();
    m_Project->RepaintCapturedFrame();
    EXPECT_EQ(m_Renderer->Take(), (Calls{"DrawCapturedBitmap"}));
}

TEST_F(ProjectDisplay, TheNativeSizeIsTheWindowsClientSizeWhileWindowed)
{
    m_Source->clientSize = {900.0f, 700.0f};
    EXPECT_EQ(m_Project->GetNativeSize(), (vec2{900.0f, 700.0f}));
    m_Input->source.reset();
    EXPECT_EQ(m_Project->GetNativeSize(), (vec2{1024.0f, 768.0f}));
    m_Input->source = m_Source;
    m_Project->ApplyResolutionSettings();
    GoFullScreen();
    EXPECT_EQ(m_Project->GetNativeSize(), (vec2{1024.0f, 768.0f}));
}

TEST(ProjectInputMapping, ScreensMapOntoTheGameAreaWithBarsWhereTheAspectsDiffer)
{
    struct Case
    {
        const char* what;
        vec2 window;
        bool fullScreen;
        bool aspectCorrection;
        vec2 screen;
        vec2 margins;
        vec2 scale;
        vec2 bounds;
    };
    const Case cases[] = {
        {"bars left and right", {1024, 768}, true, true, {1920, 1080}, {240, 0}, {1024.0f / 1440, 768.0f / 1080},
         {1680.0f * 1024 / 1440 - 6, 762}},
        {"bars above and below", {1024, 768}, true, true, {1280, 1024}, {0, 32}, {0.8f, 0.8f},
         {1280 * 0.8f - 6, 992 * 0.8f - 6}},
        {"same aspect", {1024, 768}, true, true, {2048, 1536}, {0, 0}, {0.5f, 0.5f}, {1018, 762}},
        {"stretched", {1024, 768}, true, false, {1920, 1080}, {0, 0}, {1024.0f / 1920, 768.0f / 1080}, {1018, 762}},
        {"wide game", {1280, 768}, true, true, {1920, 1080}, {60, 0}, {1280.0f / 1800, 768.0f / 1080},
         {1860.0f * 1280 / 1800 - 6, 762}},
        {"windowed", {1024, 768}, false, true, {1920, 1080}, {0, 0}, {1, 1}, {1024, 768}},
        {"no screen size", {1024, 768}, true, true, {0, 0}, {0, 0}, {1, 1}, {1024, 768}},
        {"no window size", {0, 0}, true, true, {1920, 1080}, {0, 0}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        const SInputMapping mapping = ComputeInputMapping(c.window, c.fullScreen, c.aspectCorrection, c.screen);
        EXPECT_NEAR(mapping.margins.x, c.margins.x, 1e-3f) << c.what;
        EXPECT_NEAR(mapping.margins.y, c.margins.y, 1e-3f) << c.what;
        EXPECT_NEAR(mapping.scale.x, c.scale.x, 1e-5f) << c.what;
        EXPECT_NEAR(mapping.scale.y, c.scale.y, 1e-5f) << c.what;
        EXPECT_NEAR(mapping.bounds.x, c.bounds.x, 1e-2f) << c.what;
        EXPECT_NEAR(mapping.bounds.y, c.bounds.y, 1e-2f) << c.what;
        EXPECT_EQ(mapping.offset, (vec2{-mapping.margins.x, -mapping.margins.y})) << c.what;
    }
}

} // namespace
} // namespace Kelvo
