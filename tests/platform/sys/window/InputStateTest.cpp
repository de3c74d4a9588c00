#include "platform/sys/window/InputState.h"
#include "platform/sys/window/LastError.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::WindowTests {
namespace {

using InputState = WindowLayerTest;

TEST_F(InputState, GenericModifiersFollowEitherSide)
{
    struct Case
    {
        int pressed;
        int generic;
    };
    const Case cases[] = {
        {VK_LSHIFT, VK_SHIFT}, {VK_RSHIFT, VK_SHIFT}, {VK_LCONTROL, VK_CONTROL},
        {VK_RCONTROL, VK_CONTROL}, {VK_LMENU, VK_MENU}, {VK_RMENU, VK_MENU},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetAsyncKeyState(c.generic), 0) << c.pressed;
        SetHeadlessKeyState(c.pressed, true);
        EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(c.generic)), 0x8000) << c.pressed;
        SetHeadlessKeyState(c.pressed, false);
    }
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(300), 0);
}

TEST_F(InputState, CaptureBelongsToOneLiveWindow)
{
    HWND first = MakeWindow({0, 0, 10, 10});
    HWND second = MakeWindow({0, 0, 10, 10});
    EXPECT_EQ(SetCapture(first), nullptr);
    EXPECT_EQ(SetCapture(second), first);
    EXPECT_EQ(GetCapture(), second);
    DestroyWindow(first);
    EXPECT_EQ(SetCapture(first), second) << "a dead window cannot take the capture";
    EXPECT_EQ(GetCapture(), second);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputState, WindowFromPointTakesTheTopmostShownWindow)
{
    HWND below = MakeWindow({0, 0, 100, 100});
    HWND above = MakeWindow({50, 50, 150, 150});
    HWND hidden = MakeWindow({0, 0, 300, 300});
    ShowWindow(above, SW_SHOW);
    ShowWindow(below, SW_SHOW); // showing raises it
    (void)hidden;
    EXPECT_EQ(WindowFromPoint({60, 60}), below);
    EXPECT_EQ(WindowFromPoint({120, 120}), above);
    EXPECT_EQ(WindowFromPoint({150, 150}), nullptr) << "right and bottom edges are outside";
    ShowWindow(below, SW_MINIMIZE);
    EXPECT_EQ(WindowFromPoint({60, 60}), above);
}

TEST_F(InputState, CursorPositionIsSettable)
{
    ASSERT_TRUE(SetCursorPos(-5, 700));
    POINT point{};
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, -5);
    EXPECT_EQ(point.y, 700);
    EXPECT_FALSE(GetCursorPos(nullptr));
}

TEST_F(InputState, TrackingAWindowThePointerIsNotOverLeavesAtOnce)
{
    HWND window = MakeWindow({100, 100, 200, 200});
    SetCursorPos(150, 150);
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 1};
    ASSERT_TRUE(TrackMouseEvent(&track)); // still hidden: the pointer is not over it
    std::vector<MSG> messages = TakeAll();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSELEAVE);
    EXPECT_EQ(messages[0].hwnd, window);

    track.cbSize = 0;
    EXPECT_FALSE(TrackMouseEvent(&track));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(InputState, FocusTakesOnlyLiveWindows)
{
    HWND window = MakeWindow({0, 0, 10, 10});
    EXPECT_EQ(SetFocus(window), nullptr);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(uintptr_t(0xDEAD))), nullptr);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(SetFocus(nullptr), window);
    EXPECT_EQ(GetFocus(), nullptr);
}

} // namespace
} // namespace Kelvo::WindowTests
