#include "platform/sys/window/Displays.h"
#include "platform/sys/window/SystemMetrics.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::WindowTests {
namespace {

using Displays = WindowLayerTest;

HeadlessScreen SecondScreen()
{
    HeadlessScreen screen;
    screen.display.width = 1280;
    screen.display.height = 1024;
    screen.display.workArea = RECT{1920, 0, 3200, 1000};
    screen.origin = POINT{1920, 0};
    screen.name = "Side";
    screen.modes = {{1280, 1024, 75}, {1280, 1024, 60}, {800, 600, 60}};
    return screen;
}

TEST_F(Displays, HeadlessDisplaysWithTheirModes)
{
    SetHeadlessScreens({HeadlessScreen{}, SecondScreen()});
    std::vector<DisplayInfo> displays = GetDisplays();
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].name, "Headless");
    ASSERT_EQ(displays[0].modes.size(), 1u); // no modes given: its own size at 60 Hz
    EXPECT_EQ(displays[0].modes[0].width, 1920);
    EXPECT_EQ(displays[0].modes[0].height, 1080);
    EXPECT_EQ(displays[0].modes[0].refreshRate, 60);
    EXPECT_EQ(displays[1].name, "Side");
    EXPECT_EQ(displays[1].bounds.left, 1920);
    EXPECT_EQ(displays[1].bounds.right, 3200);
    EXPECT_EQ(displays[1].bounds.bottom, 1024);
    EXPECT_EQ(displays[1].work.bottom, 1000);
    ASSERT_EQ(displays[1].modes.size(), 3u);
    EXPECT_EQ(displays[1].modes[0].refreshRate, 75);
    EXPECT_EQ(displays[1].modes[2].width, 800);

    // The primary's size stays what the screen metrics answer.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    HWND onSecond = MakeWindow(RECT{2000, 100, 2400, 400});
    EXPECT_EQ(MonitorFromWindow(onSecond, MONITOR_DEFAULTTONULL), reinterpret_cast<HMONITOR>(uintptr_t(2)));
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(onSecond, 0), &info));
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_EQ(info.rcMonitor.left, 1920);

    SetHeadlessScreens({});
    EXPECT_EQ(GetDisplays().size(), 1u);
}

TEST_F(Displays, DesktopFullscreenCoversTheWindowsDisplayAndComesBack)
{
    SetHeadlessScreens({HeadlessScreen{}, SecondScreen()});
    HWND window = MakeWindow(RECT{2000, 100, 2400, 400});
    ShowWindow(window, SW_SHOW);
    received.clear();

    ASSERT_TRUE(SetWindowDesktopFullscreen(window, 1));
    EXPECT_TRUE(IsWindowDesktopFullscreen(window));
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(window, &frame));
    EXPECT_EQ(frame.left, 1920);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 3200);
    EXPECT_EQ(frame.bottom, 1024);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_SIZE);
    EXPECT_EQ(received[0].lParam, MAKELPARAM(1280, 1024));

    // Asking again changes nothing.
    received.clear();
    EXPECT_TRUE(SetWindowDesktopFullscreen(window, 1));
    EXPECT_TRUE(received.empty());

    ASSERT_TRUE(SetWindowDesktopFullscreen(window, 0));
    EXPECT_FALSE(IsWindowDesktopFullscreen(window));
    ASSERT_TRUE(GetWindowRect(window, &frame));
    EXPECT_EQ(frame.left, 2000);
    EXPECT_EQ(frame.top, 100);
    EXPECT_EQ(frame.right, 2400);
    EXPECT_EQ(frame.bottom, 400);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].lParam, MAKELPARAM(400, 300));

    EXPECT_FALSE(SetWindowDesktopFullscreen(reinterpret_cast<HWND>(uintptr_t(0xDEAD)), 1));
    EXPECT_FALSE(IsWindowDesktopFullscreen(reinterpret_cast<HWND>(uintptr_t(0xDEAD))));
}

// The game's own switch: it covers the display before the device goes full
// screen and puts the window back at its saved frame before the device comes
// back; that frame stays.
TEST_F(Displays, AFramePlacedWhileInFullScreenStaysWhenItEnds)
{
    HWND window = MakeWindow(RECT{300, 200, 1324, 968});
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(SetWindowPos(window, nullptr, 0, 0, 1920, 1080, 0));
    ASSERT_TRUE(SetWindowDesktopFullscreen(window, 1));
    ASSERT_TRUE(SetWindowPos(window, nullptr, 300, 200, 1024, 768, 0));
    ASSERT_TRUE(SetWindowDesktopFullscreen(window, 0));
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(window, &frame));
    EXPECT_EQ(frame.left, 300);
    EXPECT_EQ(frame.top, 200);
    EXPECT_EQ(frame.right, 1324);
    EXPECT_EQ(frame.bottom, 968);
}

} // namespace
} // namespace Kelvo::WindowTests
