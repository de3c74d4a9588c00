#include "platform/sys/window/InputState.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/MessageQueue.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kelvo::WindowTests {
namespace {

using MessageQueue = WindowLayerTest;

TEST_F(MessageQueue, NoRemoveLeavesThePostedMessageQueued)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    ASSERT_TRUE(PostMessage(window, kTestMessage, 7, 8));
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, kTestMessage);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, 8);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, FiltersTakeMatchingMessagesInOrder)
{
    HWND first = MakeWindow({0, 0, 100, 100});
    HWND second = MakeWindow({0, 0, 100, 100});
    PostMessage(first, WM_KEYDOWN, 1, 0);
    PostMessage(second, WM_MOUSEMOVE, 2, 0);
    PostMessage(nullptr, kTestMessage, 3, 0);
    PostMessage(second, WM_KEYUP, 4, 0);

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, second, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 4u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageQueue, PostingToADeadWindowFails)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    DestroyWindow(window);
    EXPECT_FALSE(PostMessage(window, kTestMessage, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, window, 0, 0), -1);
    EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
}

TEST_F(MessageQueue, QuitComesAfterEveryOtherMessageWithItsCode)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    PostQuitMessage(3);
    PostMessage(window, kTestMessage, 0, 0);

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, kTestMessage);
    ASSERT_TRUE(PeekMessage(&msg, window, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) << "WM_QUIT passes every filter";
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "taken once";
}

TEST_F(MessageQueue, GetMessageWaitsForAPostFromAnotherThread)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    std::thread poster([window] { PostMessage(window, kTestMessage, 5, 0); });
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, kTestMessage);
    EXPECT_EQ(msg.wParam, 5u);
    poster.join();
}

TEST_F(MessageQueue, DispatchCallsTheProcedureAndAnswersTheMessagesExtraInformation)
{
    HWND window = MakeWindow({0, 0, 200, 200});
    TranslateSdlEvent(MouseMotionEvent(5, 6, GetWindowSdlId(window), SDL_TOUCH_MOUSEID));
    TranslateSdlEvent(MouseMotionEvent(7, 8, GetWindowSdlId(window)));
    received.clear();
    answers = {{WM_MOUSEMOVE, 17}};

    MSG touch;
    MSG mouse;
    ASSERT_TRUE(PeekMessage(&touch, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMessageExtraInfo(), MI_WP_SIGNATURE);
    EXPECT_EQ(DispatchMessage(&touch), 17);
    ASSERT_TRUE(PeekMessage(&mouse, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessage(&mouse), 17);

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].extraInfo, MI_WP_SIGNATURE);
    EXPECT_EQ(received[0].lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(received[1].extraInfo, 0);

    // A message that was never taken from the queue carries no extra information.
    MSG made{window, WM_MOUSEMOVE, 0, 0, 0, {}};
    DispatchMessage(&made);
    EXPECT_EQ(received.back().extraInfo, 0);
}

TEST_F(MessageQueue, TranslateAddsCharactersOfControlKeys)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    struct Case
    {
        UINT message;
        WPARAM key;
        bool ctrl;
        std::vector<WPARAM> characters;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_BACK, false, {8}},
        {WM_KEYDOWN, VK_TAB, false, {9}},
        {WM_KEYDOWN, VK_RETURN, false, {13}},
        {WM_KEYDOWN, VK_ESCAPE, false, {27}},
        {WM_KEYDOWN, VK_RETURN, true, {}},
        {WM_KEYDOWN, 'A', false, {}},
        {WM_KEYUP, VK_RETURN, false, {}},
        {WM_SYSKEYDOWN, VK_RETURN, false, {}},
    };
    for (const Case& c : cases) {
        SetHeadlessKeyState(VK_LCONTROL, c.ctrl);
        PostMessage(window, kTestMessage, 0, 0);
        MSG key{window, c.message, c.key, 1, 0, {}};
        EXPECT_TRUE(TranslateMessage(&key));
        std::vector<WPARAM> characters;
        for (const MSG& msg : TakeAll())
            if (msg.message == WM_CHAR)
                characters.push_back(msg.wParam);
        EXPECT_EQ(characters, c.characters) << "key " << c.key << " message " << c.message;
    }
    MSG other{window, WM_MOUSEMOVE, 0, 0, 0, {}};
    EXPECT_FALSE(TranslateMessage(&other));
}

TEST_F(MessageQueue, TranslatedCharacterComesBeforeLaterMessages)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    PostMessage(window, kTestMessage, 0, 0);
    MSG key{window, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    TranslateMessage(&key);
    std::vector<MSG> taken = TakeAll();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, WM_CHAR);
    EXPECT_EQ(taken[1].message, kTestMessage);
}

} // namespace
} // namespace Kelvo::WindowTests
