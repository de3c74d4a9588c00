#include "platform/sys/window/InputState.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/Window.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kelvo::WindowTests {
namespace {

using Windows = WindowLayerTest;

TEST_F(Windows, CreationDeliversNcCreateWithTheParameterThenCreateBeforeReturning)
{
    int parameter = 42;
    HWND window = MakeWindow({10, 20, 330, 260}, &parameter);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    for (const Received& r : received)
        EXPECT_EQ(r.window, window);
    ASSERT_EQ(creations.size(), 2u);
    for (const CREATESTRUCT& create : creations) {
        EXPECT_EQ(create.lpCreateParams, &parameter);
        EXPECT_EQ(create.x, 10);
        EXPECT_EQ(create.y, 20);
        EXPECT_EQ(create.cx, 320);
        EXPECT_EQ(create.cy, 240);
    }
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(Windows, RefusedCreationLeavesNoWindow)
{
    struct Case
    {
        UINT refusedBy;
        LRESULT answer;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {WM_NCCREATE, 0, {WM_NCCREATE, WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        received.clear();
        answers = {{c.refusedBy, c.answer}};
        EXPECT_EQ(MakeWindow({0, 0, 100, 100}), nullptr);
        EXPECT_EQ(ReceivedMessages(), c.expected) << "refused by " << c.refusedBy;
    }
    answers.clear();
    EXPECT_TRUE(UnregisterClass("TestWindow", nullptr)) << "no window of the class is left";
}

TEST_F(Windows, ClassRegistrationAndRemoval)
{
    WNDCLASS again{};
    again.lpfnWndProc = &Procedure;
    again.lpszClassName = "testwindow"; // names ignore case
    EXPECT_EQ(RegisterClass(&again), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

    HWND window = MakeWindow({0, 0, 100, 100});
    EXPECT_FALSE(UnregisterClass("TestWindow", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClass("TestWindow", nullptr));
    EXPECT_FALSE(UnregisterClass("TestWindow", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
    EXPECT_NE(RegisterClass(&again), 0);
}

TEST_F(Windows, DestroyingSendsDestroyThenNcDestroyAndDropsTheWindow)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    HWND other = MakeWindow({0, 0, 100, 100});
    SetCapture(window);
    SetFocus(window);
    PostMessage(window, kTestMessage, 1, 2);
    PostMessage(other, kTestMessage, 3, 4);
    received.clear();

    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    std::vector<MSG> left = TakeAll();
    ASSERT_EQ(left.size(), 1u) << "only the other window's message stays queued";
    EXPECT_EQ(left[0].hwnd, other);

    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    RECT rect;
    EXPECT_FALSE(GetClientRect(window, &rect));
}

TEST_F(Windows, DestroyingFromItsOwnDestroyMessageHappensOnce)
{
    // A procedure that destroys its window again while being destroyed.
    struct Reentry
    {
        static LRESULT Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp)
        {
            if (m == WM_DESTROY)
                DestroyWindow(w);
            return WindowLayerTest::Procedure(w, m, wp, lp);
        }
    };
    RegisterTestClass("Reentry", &Reentry::Procedure);
    HWND reentrant = CreateWindowEx(0, "Reentry", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    received.clear();
    EXPECT_TRUE(DestroyWindow(reentrant));
    EXPECT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(Windows, DefaultProcedureClosesByDestroying)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    received.clear();
    PostMessage(window, WM_CLOSE, 0, 0);
    DispatchAll();
    EXPECT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Windows, DefaultPlacementIsThreeQuartersOfTheWorkAreaCentred)
{
    SetHeadlessDisplay(HeadlessDisplay{1000, 800, RECT{100, 0, 1000, 760}, 0});
    HWND window = CreateWindowEx(0, "TestWindow", "", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        nullptr, nullptr, nullptr, nullptr);
    RECT frame;
    ASSERT_TRUE(GetWindowRect(window, &frame));
    EXPECT_EQ(frame.left, 100 + (900 - 675) / 2);
    EXPECT_EQ(frame.top, (760 - 570) / 2);
    EXPECT_EQ(frame.right - frame.left, 675);
    EXPECT_EQ(frame.bottom - frame.top, 570);
}

TEST_F(Windows, GeometryFrameEqualsClientArea)
{
    HWND window = MakeWindow({50, 60, 450, 360});
    RECT client;
    RECT frame;
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetWindowRect(window, &frame));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(frame.left, 50);
    EXPECT_EQ(frame.bottom, 360);

    POINT point{10, -5};
    ASSERT_TRUE(ClientToScreen(window, &point));
    EXPECT_EQ(point.x, 60);
    EXPECT_EQ(point.y, 55);
    ASSERT_TRUE(ScreenToClient(window, &point));
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, -5);

    WINDOWINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetWindowInfo(window, &info));
    EXPECT_EQ(info.rcWindow.left, info.rcClient.left);
    EXPECT_EQ(info.rcWindow.bottom, info.rcClient.bottom);
    EXPECT_EQ(info.dwStyle, WS_CAPTION | WS_SYSMENU);
    info.cbSize = 0;
    EXPECT_FALSE(GetWindowInfo(window, &info));
}

TEST_F(Windows, ShowingSizingAndMinimisingSendWindowSize)
{
    HWND window = MakeWindow({0, 0, 400, 300});
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<WPARAM, LPARAM>> sizes; // WM_SIZE kinds and sizes sent
    };
    const Step steps[] = {
        {"first show", [&] { ShowWindow(window, SW_SHOWNORMAL); }, {{SIZE_RESTORED, MAKELPARAM(400, 300)}}},
        {"second show", [&] { ShowWindow(window, SW_SHOW); }, {}},
        {"same size", [&] { MoveWindow(window, 10, 10, 400, 300, 1); }, {}},
        {"new size", [&] { MoveWindow(window, 10, 10, 640, 480, 1); }, {{SIZE_RESTORED, MAKELPARAM(640, 480)}}},
        {"minimise", [&] { ShowWindow(window, SW_MINIMIZE); }, {{SIZE_MINIMIZED, 0}}},
        {"minimise again", [&] { ShowWindow(window, SW_MINIMIZE); }, {}},
        {"restore", [&] { ShowWindow(window, SW_RESTORE); }, {{SIZE_RESTORED, MAKELPARAM(640, 480)}}},
        {"place without size", [&] { SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE); }, {}},
        {"place with size", [&] { SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 800, 600, SWP_SHOWWINDOW); },
            {{SIZE_RESTORED, MAKELPARAM(800, 600)}}},
    };
    for (const Step& step : steps) {
        received.clear();
        step.act();
        std::vector<std::pair<WPARAM, LPARAM>> sizes;
        for (const Received& r : received)
            if (r.message == WM_SIZE)
                sizes.emplace_back(r.wParam, r.lParam);
        EXPECT_EQ(sizes, step.sizes) << step.what;
    }
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.right, 800);
}

TEST_F(Windows, MinimisedWindowHasAnEmptyClientArea)
{
    HWND window = MakeWindow({0, 0, 400, 300});
    ShowWindow(window, SW_MINIMIZE);
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    GetWindowInfo(window, &info);
    EXPECT_EQ(info.dwStyle & (WS_VISIBLE | WS_MINIMIZE), WS_VISIBLE | WS_MINIMIZE);
}

TEST_F(Windows, StyleChangesKeepTheStateBits)
{
    HWND window = MakeWindow({0, 0, 400, 300}, nullptr, 0x00CA0000);
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(static_cast<DWORD>(SetWindowLong(window, GWL_STYLE, static_cast<LONG>(0x80080000))),
        0x00CA0000 | WS_VISIBLE);
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    GetWindowInfo(window, &info);
    EXPECT_EQ(info.dwStyle, 0x80080000 | WS_VISIBLE);
    EXPECT_EQ(SetWindowLong(window, -20, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

TEST_F(Windows, WindowTextIsCutToTheBuffer)
{
    HWND window = MakeWindow({0, 0, 10, 10});
    ASSERT_TRUE(SetWindowText(window, "Kelvo Adventure"));
    char buffer[6];
    EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Kelvo");
    EXPECT_EQ(GetWindowText(window, buffer, 0), 0);
}

} // namespace
} // namespace Kelvo::WindowTests
