#include "platform/sys/window/InputState.h"
#include "platform/sys/window/SystemMetrics.h"
#include "core/base/Log.h"
#include "tests/platform/win32/ApplicationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

constexpr LPARAM kAlt = LPARAM(1) << 29;

class ApplicationWindow : public ApplicationTest
{
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        SetHeadlessDisplay(HeadlessDisplay{1366, 768, RECT{0, 0, 1366, 728}, 0});
        project->UpdateDesktopSize();
        MoveWindow(window, 10, 10, 800, 600, 0);
        project->Take();
    }
    void TearDown() override
    {
        SetHeadlessKeyState(VK_LCONTROL, false);
        ApplicationTest::TearDown();
    }

    bool Defaulted(UINT message)
    {
        const bool found = std::find(app->defaulted.begin(), app->defaulted.end(), message) != app->defaulted.end();
        app->defaulted.clear();
        return found;
    }

    DWORD Style()
    {
        WINDOWINFO info{};
        info.cbSize = sizeof info;
        GetWindowInfo(window, &info);
        return info.dwStyle;
    }

    // Left, top, right, bottom.
    std::vector<LONG> Frame()
    {
        RECT frame{0, 0, 0, 0};
        GetWindowRect(window, &frame);
        return {frame.left, frame.top, frame.right, frame.bottom};
    }
};

TEST_F(ApplicationWindow, AltEnterSwitchesUnlessTheDesktopIsTooSmallForAWindow)
{
    struct Case
    {
        bool fullScreen;
        bool windowedModeAvailable;
        bool toggle;
        Strings calls;
    };
    const Case cases[] = {
        {false, false, true, {}},
        {true, true, true, {}},
        {true, false, false, {"ShowBadScreenSizeDialog"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.windowedModeAvailable)
            SetHeadlessDisplay({1920, 1080, {0, 0, 1920, 1080}});
        else
            SetHeadlessDisplay({1024, 768, {0, 0, 1000, 700}});
        project->UpdateDesktopSize();
        ASSERT_EQ(project->IsWindowModeAvailable(), c.windowedModeAvailable);
        project->ForceFullScreen(c.fullScreen);
        EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_RETURN, kAlt), 0);
        EXPECT_EQ(app->IsToggleRequested(), c.toggle) << c.fullScreen << c.windowedModeAvailable;
        EXPECT_EQ(project->Take(), c.calls);
        EXPECT_FALSE(Defaulted(WM_SYSKEYDOWN));
    }
}

TEST_F(ApplicationWindow, CtrlAltEnterAndCtrlAltF4AreOrdinaryKeys)
{
    SetHeadlessKeyState(VK_LCONTROL, true);
    Send(WM_SYSKEYDOWN, VK_RETURN, kAlt);
    EXPECT_TRUE(Defaulted(WM_SYSKEYDOWN));
    Send(WM_SYSKEYDOWN, VK_F4, kAlt);
    EXPECT_TRUE(Defaulted(WM_SYSKEYDOWN));
    EXPECT_FALSE(app->IsToggleRequested());
    EXPECT_TRUE(IsWindow(window));

    // Alt+F4 acts on the press only.
    SetHeadlessKeyState(VK_LCONTROL, false);
    Send(WM_SYSKEYUP, VK_F4, kAlt);
    EXPECT_TRUE(IsWindow(window));
    Send(WM_KEYDOWN, VK_F4, kAlt);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ApplicationWindow, PrintScreenTakesAScreenshotOnRelease)
{
    Send(WM_KEYDOWN, VK_SNAPSHOT);
    EXPECT_TRUE(project->Take().empty());
    EXPECT_EQ(Send(WM_KEYUP, VK_SNAPSHOT), 0);
    EXPECT_EQ(project->Take(), (Strings{"TakeScreenshot"}));
}

TEST_F(ApplicationWindow, SystemCommandsThatWouldMoveAFullScreenWindowAreRefused)
{
    struct Case
    {
        WPARAM command;
        bool fullScreen;
        bool refused;
    };
    const Case cases[] = {
        {SC_KEYMENU, false, true},     {SC_KEYMENU, true, true},      {SC_KEYMENU | 0x7, false, true},
        {SC_MOVE, false, false},       {SC_MOVE, true, true},         {SC_MOVE | 0x2, true, true},
        {SC_SIZE, false, false},       {SC_SIZE, true, true},         {SC_MAXIMIZE, false, false},
        {SC_MAXIMIZE, true, true},     {0xF020 /* minimise */, true, false},
    };
    for (const Case& c : cases) {
        project->ForceFullScreen(c.fullScreen);
        EXPECT_EQ(Send(WM_SYSCOMMAND, c.command), 0);
        EXPECT_EQ(Defaulted(WM_SYSCOMMAND), !c.refused) << std::hex << c.command << " " << c.fullScreen;
    }
}

TEST_F(ApplicationWindow, LosingFocusInFullScreenPausesTwiceAndMinimises)
{
    ShowWindow(window, SW_SHOW);
    project->ForceFullScreen(true);
    // The first activation finds the application active already.
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(project->Take().empty());

    Send(WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(app->IsActive());
    EXPECT_FALSE(app->IsRunning());
    EXPECT_NE(Style() & WS_MINIMIZE, 0u);
    // Two pauses of the deactivation, one of the minimising.
    EXPECT_EQ(app->GetPauseCount(), 3);
    EXPECT_EQ(project->Take(), (Strings{"ShowInGameMenu", "OnApplicationActivated 0"}));

    Send(WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(app->IsActive());
    EXPECT_EQ(app->GetPauseCount(), 1);
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(app->GetPauseCount(), 0);
    EXPECT_TRUE(app->IsRunning());
    EXPECT_EQ(project->Take(), (Strings{"OnApplicationActivated 1"}));

    // In a window losing focus pauses once and keeps the window.
    project->ForceFullScreen(false);
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(app->GetPauseCount(), 1);
    EXPECT_EQ(Style() & WS_MINIMIZE, 0u);
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(app->GetPauseCount(), 0);
}

TEST_F(ApplicationWindow, ShortcutKeysAreTheGamesOnlyWhileActiveInFullScreen)
{
    constexpr DWORD kHotKeys = SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY;
    STICKYKEYS sticky{sizeof(STICKYKEYS), kHotKeys};                    // off: loses its hot keys
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), TKF_TOGGLEKEYSON | kHotKeys}; // on: left alone
    FILTERKEYS filter{sizeof(FILTERKEYS), kHotKeys | 0x40, 1, 2, 3, 4};
    SystemParametersInfo(SPI_SETSTICKYKEYS, sizeof sticky, &sticky, 0);
    SystemParametersInfo(SPI_SETTOGGLEKEYS, sizeof toggle, &toggle, 0);
    SystemParametersInfo(SPI_SETFILTERKEYS, sizeof filter, &filter, 0);
    app->SaveAccessibilityShortcutKeys();

    auto flags = [] {
        STICKYKEYS s{sizeof(STICKYKEYS), 0};
        TOGGLEKEYS t{sizeof(TOGGLEKEYS), 0};
        FILTERKEYS f{sizeof(FILTERKEYS), 0, 0, 0, 0, 0};
        SystemParametersInfo(SPI_GETSTICKYKEYS, sizeof s, &s, 0);
        SystemParametersInfo(SPI_GETTOGGLEKEYS, sizeof t, &t, 0);
        SystemParametersInfo(SPI_GETFILTERKEYS, sizeof f, &f, 0);
        EXPECT_EQ(f.iBounceMSec, 4u);
        return std::vector<DWORD>{s.dwFlags, t.dwFlags, f.dwFlags};
    };
    const std::vector<DWORD> systems = {kHotKeys, TKF_TOGGLEKEYSON | kHotKeys, kHotKeys | 0x40};
    const std::vector<DWORD> games = {0, TKF_TOGGLEKEYSON | kHotKeys, 0x40};

    ShowWindow(window, SW_SHOW);
    project->ForceFullScreen(true);
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(flags(), systems);
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(flags(), games);
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(flags(), systems);

    project->ForceFullScreen(false);
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(flags(), systems);
}

TEST_F(ApplicationWindow, ResumeFromSuspendRestartsTheFrameTimer)
{
    app->GetFrameTimer().Start();
    clock.now += 7200 * 1000;
    EXPECT_EQ(Send(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND), 1);
    EXPECT_EQ(Send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND), 1);
    EXPECT_FALSE(Defaulted(WM_POWERBROADCAST));
    Send(WM_POWERBROADCAST, 10);
    EXPECT_TRUE(Defaulted(WM_POWERBROADCAST));
    app->Frame();
    EXPECT_EQ(project->Take(), (Strings{"Render"}));
}

TEST_F(ApplicationWindow, NonClientDeactivationFollowsTheStates)
{
    EXPECT_EQ(Send(WM_NCACTIVATE, 1), 1);
    EXPECT_EQ(app->GetDeactivationState(), 0);
    EXPECT_EQ(Send(WM_NCACTIVATE, 0), 1);
    EXPECT_EQ(app->GetDeactivationState(), 1);
    EXPECT_EQ(Send(WM_NCACTIVATE, 0), 1);
    EXPECT_EQ(app->GetDeactivationState(), 1);
    // A restore makes the next deactivation keep the active look.
    Send(WM_SIZE, SIZE_RESTORED);
    EXPECT_EQ(app->GetDeactivationState(), 2);
    app->defaulted.clear();
    EXPECT_EQ(Send(WM_NCACTIVATE, 0), 0);
    EXPECT_FALSE(Defaulted(WM_NCACTIVATE));
    EXPECT_EQ(app->GetDeactivationState(), 0);

    // Activation starts over.
    Send(WM_NCACTIVATE, 0);
    Send(WM_ACTIVATEAPP, 0);
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(app->GetDeactivationState(), 0);
}

TEST_F(ApplicationWindow, PaintingRedrawsTheGameOnlyWhileInactive)
{
    Send(WM_PAINT);
    EXPECT_EQ(project->repaints, 1);
    EXPECT_TRUE(project->Take().empty());
    Send(WM_ACTIVATEAPP, 0);
    project->Take();
    Send(WM_PAINT);
    EXPECT_EQ(project->repaints, 2);
    EXPECT_EQ(project->Take(), (Strings{"Render"}));
}

TEST_F(ApplicationWindow, AButtonPressTakesTheKeyboardFocus)
{
    SetFocus(nullptr);
    EXPECT_EQ(Send(WM_RBUTTONDOWN), 0);
    EXPECT_EQ(GetFocus(), window);
}

TEST_F(ApplicationWindow, AFaultInAMessageWritesTheCallStackAndDestroysTheWindow)
{
    project->onScreenshot = [] { throw std::logic_error("bad screenshot"); };
    Strings log;
    SetLogSink([&](const std::string& line) { log.push_back(line); });
    Send(WM_KEYUP, VK_SNAPSHOT);
    SetLogSink(nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(app->GetWindowHandle(), nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("bad screenshot"), std::string::npos) << log[0];
}

TEST(DisplayModeChoice, TheModeNearestTheProjectsAspectWins)
{
    struct Case
    {
        std::vector<SDisplayMode> modes;
        float aspect;
        int width;
        int height;
    };
    const Case cases[] = {
        {{{1024, 768, 1.0f}, {1366, 768, 1.0f}}, 1366.0f / 768.0f, 1366, 768},
        {{{1024, 768, 1.0f}, {1366, 768, 1.0f}}, 4.0f / 3.0f, 1024, 768},
        {{{1280, 768, 1.0f}, {1366, 768, 1.0f}}, 1366.0f / 768.0f, 1366, 768},
        // Equally near: the one listed first.
        {{{800, 600, 1.0f}, {1024, 768, 1.0f}}, 4.0f / 3.0f, 800, 600},
        // The size is scaled and cut toward zero.
        {{{1366, 768, 0.75f}}, 1.7f, 1024, 576},
        {{{1024, 768, 2.0f}}, 1.0f, 2048, 1536},
        // A mode without height has aspect 0.
        {{{1024, 0, 1.0f}, {640, 480, 1.0f}}, 0.1f, 1024, 0},
        {{}, 4.0f / 3.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const SChosenDisplayMode mode = Application::ChooseDisplayMode(c.modes, c.aspect);
        EXPECT_EQ(mode.width, c.width) << c.aspect;
        EXPECT_EQ(mode.height, c.height) << c.aspect;
    }
}

TEST_F(ApplicationWindow, TheWindowIsCentredInTheWorkArea)
{
    app->ResizeWindow(1024, 600, true);
    EXPECT_EQ(Frame(), (std::vector<LONG>{171, 64, 1195, 664}));
    // Taller than the work area: the top goes above it.
    app->ResizeWindow(1024, 768, true);
    EXPECT_EQ(Frame(), (std::vector<LONG>{171, -20, 1195, 748}));
    // Without centring the window keeps its place.
    MoveWindow(window, 30, 40, 100, 100, 0);
    app->ResizeWindow(640, 480, false);
    EXPECT_EQ(Frame(), (std::vector<LONG>{30, 40, 670, 520}));
}

TEST_F(ApplicationWindow, SwitchingToFullScreenAndBackRestoresTheWindowsFrame)
{
    const std::vector<LONG> windowed = Frame();
    app->ToggleFullscreen();
    EXPECT_TRUE(project->IsFullScreen());
    EXPECT_EQ(Style() & (WS_POPUP | WS_CAPTION), WS_POPUP);
    // Full screen covers the desktop.
    EXPECT_EQ(Frame(), (std::vector<LONG>{0, 0, 1366, 768}));
    EXPECT_FALSE(app->IsWindowed());

    app->ToggleFullscreen();
    EXPECT_FALSE(project->IsFullScreen());
    EXPECT_EQ(Style() & (WS_POPUP | WS_CAPTION), WS_CAPTION);
    EXPECT_EQ(Frame(), windowed);
    EXPECT_EQ(project->Take(), (Strings{"ToggleFullScreenMode", "OnFullScreenToggled 1", "ToggleFullScreenMode",
                                   "OnFullScreenToggled 1"}));
}

TEST_F(ApplicationWindow, ARendererThatCannotSwitchLeavesTheWindowAsItWas)
{
    const std::vector<LONG> windowed = Frame();
    project->onToggle = [] { return false; };
    app->ToggleFullscreen();
    EXPECT_FALSE(project->IsFullScreen());
    EXPECT_EQ(Style() & (WS_POPUP | WS_CAPTION), WS_CAPTION);
    EXPECT_EQ(Frame(), windowed);
    EXPECT_EQ(project->Take(), (Strings{"ToggleFullScreenMode", "OnFullScreenToggled 0"}));

    app->SetProject(nullptr);
    app->ToggleFullscreen();
    EXPECT_EQ(Frame(), windowed);
}

} // namespace
} // namespace Kelvo::Test
