#include "platform/sys/window/SystemMetrics.h"
#include "platform/win32/HostWindow.h"
#include "core/base/Log.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kelvo::WindowTests {
namespace {

class TestHost : public IHost
{
public:
    explicit TestHost(HWND window) : m_Window(window) {}
    HWND GetWindowHandle() override { return m_Window; }
    int GetWidth() override { return 1024; }
    int GetHeight() override { return 768; }

private:
    HWND m_Window;
};

using HostWindow = WindowLayerTest;

TEST_F(HostWindow, CloseFromAnyThreadEndsTheWindowThroughItsCloseHandling)
{
    HWND window = MakeWindow({0, 0, 100, 100});
    TestHost host(window);
    received.clear();
    std::thread closer([&host] { PostCloseToHost(&host); });
    closer.join();
    DispatchAll();
    EXPECT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(HostWindow, CloseWithoutAWindowIsLogged)
{
    HWND gone = MakeWindow({0, 0, 100, 100});
    DestroyWindow(gone);
    TestHost noWindow(nullptr);
    TestHost deadWindow(gone);
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    PostCloseToHost(nullptr);
    PostCloseToHost(&noWindow);
    PostCloseToHost(&deadWindow);
    SetLogSink(nullptr);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(TakeAll().empty());
}

TEST_F(HostWindow, LargestClientAreaIsTheWorkAreaWhereverItStarts)
{
    // A task bar 60 pixels wide on the left and 40 high at the bottom.
    SetHeadlessDisplay(HeadlessDisplay{1366, 768, RECT{60, 0, 1366, 728}, 0});
    TestHost host(MakeWindow({0, 0, 800, 600}, nullptr, 0x00CA0000));
    TestHost noWindow(nullptr);
    for (IHost* h : {static_cast<IHost*>(&host), static_cast<IHost*>(&noWindow), static_cast<IHost*>(nullptr)}) {
        int screenWidth = 0;
        int screenHeight = 0;
        int clientWidth = 0;
        int clientHeight = 0;
        GetScreenMetrics(h, screenWidth, screenHeight, clientWidth, clientHeight);
        EXPECT_EQ(screenWidth, 1366);
        EXPECT_EQ(screenHeight, 768);
        EXPECT_EQ(clientWidth, 1306);
        EXPECT_EQ(clientHeight, 728);
    }
}

} // namespace
} // namespace Kelvo::WindowTests
