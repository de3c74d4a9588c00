#include "platform/sys/window/SystemMetrics.h"
#include "platform/win32/HostWindow.h"
#include "core/base/Log.h"
#include "core/base/Paths.h"
#include "tests/platform/sys/window/WindowTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include <sys/stat.h>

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

// A link that opens makes room for the browser by minimising the game's
// window; one that cannot be opened leaves the window as it is.
TEST_F(HostWindow, OpenedLinkMinimisesTheHostWindow)
{
    Kelvo::Test::TempFolder folder;
    const std::string handler = folder.Write("bin/xdg-open", "#!/bin/sh\nexit 0\n");
    chmod(handler.c_str(), 0755);
    const char* path = std::getenv("PATH");
    HWND window = MakeWindow({0, 0, 200, 100});
    ShowWindow(window, SW_SHOWNORMAL);
    TestHost host(window);
    InstallHostWindowCalls();
    SetPlatformHost(&host);
    auto minimised = [window] {
        WINDOWINFO info{};
        info.cbSize = sizeof info;
        return GetWindowInfo(window, &info) && (info.dwStyle & WS_MINIMIZE) != 0;
    };
    {
        Kelvo::Test::ScopedEnv nowhere("PATH", folder / "empty");
        EXPECT_FALSE(OpenUrl("https://example.org/"));
        EXPECT_FALSE(minimised());
    }
    {
        Kelvo::Test::ScopedEnv withHandler("PATH", folder / "bin:" + std::string(path ? path : "/usr/bin:/bin"));
        EXPECT_TRUE(OpenUrl("https://example.org/"));
        EXPECT_TRUE(minimised());
    }
    SetPlatformHost(nullptr);
}

// The link's handler starts but answers: a handler that found nothing to
// open the link with makes the answer false and leaves the window as it is;
// one that is still running when the wait ends counts as opened.
TEST_F(HostWindow, AHandlerThatFailsLeavesTheWindowAlone)
{
    const struct
    {
        const char* m_Handler;
        bool m_Opened;
    } cases[] = {
        {"exit 0", true},
        {"exit 3", false},
        {"exit 4", false},
        {"kill -9 $$", false},
        // Well past the wait, and gone before long.
        {"sleep 3", true},
    };
    const char* path = std::getenv("PATH");
    HWND window = MakeWindow({0, 0, 200, 100});
    TestHost host(window);
    InstallHostWindowCalls();
    SetPlatformHost(&host);
    auto minimised = [window] {
        WINDOWINFO info{};
        info.cbSize = sizeof info;
        return GetWindowInfo(window, &info) && (info.dwStyle & WS_MINIMIZE) != 0;
    };
    for (const auto& row : cases) {
        Kelvo::Test::TempFolder folder;
        const std::string handler = folder.Write("bin/xdg-open", std::string("#!/bin/sh\n") + row.m_Handler + "\n");
        chmod(handler.c_str(), 0755);
        Kelvo::Test::ScopedEnv withHandler("PATH", folder / "bin:" + std::string(path ? path : "/usr/bin:/bin"));
        ShowWindow(window, SW_SHOWNORMAL);
        ASSERT_FALSE(minimised());
        EXPECT_EQ(OpenUrl("https://example.org/"), row.m_Opened) << row.m_Handler;
        EXPECT_EQ(minimised(), row.m_Opened) << row.m_Handler;
    }
    SetPlatformHost(nullptr);
}

} // namespace
} // namespace Kelvo::WindowTests
