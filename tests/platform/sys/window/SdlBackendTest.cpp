#include "platform/sys/window/InputState.h"
#include "platform/sys/window/MessageBox.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/SdlEvents.h"
#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "core/base/Log.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// SDL's search for a real display starts D-Bus, whose library keeps an
// allocation it never frees; the leak checker is told to look past it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace Kelvo {
namespace {

// Sets or clears an environment variable for one test.
class EnvironmentOverride
{
public:
    EnvironmentOverride(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
            m_Old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentOverride()
    {
        if (m_Old)
            setenv(m_Name.c_str(), m_Old->c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::optional<std::string> m_Old;
};

std::vector<UINT> g_Received;

LRESULT GameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_Received.push_back(message);
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

// The SDL back end on SDL's dummy video driver, which the tests run with.
class SdlBackend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SelectWindowBackend(WindowBackend::Sdl);
        g_Received.clear();
        WindowTests::RegisterTestClass("EXTAPP", &GameProcedure);
        SetLogSink([this](const std::string& line) { m_Log.push_back(line); });
    }

    void TearDown() override
    {
        SetLogSink(nullptr);
        SelectWindowBackend(WindowBackend::Headless);
    }

    HWND MakeWindow(DWORD style = 0x00CA0000)
    {
        return CreateWindowEx(0, "EXTAPP", "ExtApp", style, 20, 30, 320, 200, nullptr, nullptr, nullptr, nullptr);
    }

    // The message loop of a game: everything dispatched until WM_QUIT.
    int RunLoop()
    {
        MSG msg;
        BOOL result;
        while ((result = GetMessage(&msg, nullptr, 0, 0)) > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return result == 0 ? static_cast<int>(msg.wParam) : -1;
    }

    std::vector<std::string> m_Log;
};

TEST_F(SdlBackend, CloseRequestReachesTheProcedureThroughTheLoop)
{
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    Uint32 id = GetWindowSdlId(window);
    SDL_Window* sdl = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = id;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_EQ(RunLoop(), 0);

    EXPECT_EQ(std::count(g_Received.begin(), g_Received.end(), WM_CLOSE), 1);
    EXPECT_EQ(g_Received.back(), WM_NCDESTROY);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

TEST_F(SdlBackend, WindowStateReachesTheSdlWindow)
{
    HWND window = MakeWindow();
    SDL_Window* sdl = SDL_GetWindowFromID(GetWindowSdlId(window));
    ASSERT_NE(sdl, nullptr);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN) << "created hidden";
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_BORDERLESS);
    // The full-screen style has no caption: borderless.
    HWND fullScreen = MakeWindow(0x80080000);
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GetWindowFromID(GetWindowSdlId(fullScreen))) & SDL_WINDOW_BORDERLESS);

    SetWindowText(window, "Kelvo");
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Kelvo");
    MoveWindow(window, 40, 50, 640, 480, 1);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
}

TEST_F(SdlBackend, PendingSdlEventsArriveWhenPeeking)
{
    HWND window = MakeWindow();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = GetWindowSdlId(window);
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_EQ(msg.hwnd, window);
}

TEST_F(SdlBackend, PostFromAnotherThreadWakesTheWait)
{
    HWND window = MakeWindow();
    std::thread poster([window] { PostMessage(window, WM_CLOSE, 0, 0); });
    EXPECT_EQ(RunLoop(), 0);
    poster.join();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SdlBackend, UndrawnWindowShowsItsBlackBackground)
{
    HWND window = MakeWindow();
    ShowWindow(window, SW_SHOW);
    SDL_Window* sdl = SDL_GetWindowFromID(GetWindowSdlId(window));
    SDL_Surface* surface = SDL_GetWindowSurface(sdl);
    ASSERT_NE(surface, nullptr);
    auto pixel = [&] {
        SDL_Surface* current = SDL_GetWindowSurface(sdl);
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(current->pixels)[0], current->format, &r, &g, &b);
        return r + g + b;
    };
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    DefWindowProc(window, WM_PAINT, 0, 0);
    EXPECT_EQ(pixel(), 0);

    // Once a renderer has taken the window, painting is its own.
    EXPECT_EQ(GetSdlWindow(window), sdl);
    SDL_FillRect(SDL_GetWindowSurface(sdl), nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    DefWindowProc(window, WM_PAINT, 0, 0);
    EXPECT_EQ(pixel(), 3 * 255);
}

TEST_F(SdlBackend, MetricsComeFromSdlsDisplay)
{
    // The dummy driver's one display is 1024 x 768 without touch.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(SM_DIGITIZER), 0);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, 1024);
    EXPECT_EQ(work.bottom, 768);
    HWND window = MakeWindow();
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcMonitor.right, 1024);
}

TEST_F(SdlBackend, BoxOnADriverWithoutScreenIsALine)
{
    MakeWindow();
    m_Log.clear();
    EXPECT_EQ(MessageBox(nullptr, "Another instance of application is running!", "ExtApp", MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(m_Log.size(), 1u);
    EXPECT_EQ(m_Log[0], "ExtApp: Another instance of application is running!");
}

TEST_F(SdlBackend, WithoutTheAskedDriverCreationFailsWithALogLine)
{
    EnvironmentOverride driver("SDL_VIDEODRIVER", "kelvo-no-such-driver");
    m_Log.clear();
    EXPECT_EQ(MakeWindow(), nullptr);
    ASSERT_FALSE(m_Log.empty());
    EXPECT_NE(m_Log.back().find("cannot create \"ExtApp\""), std::string::npos) << m_Log.back();
}

TEST_F(SdlBackend, NoSilentFallbackToADriverWithoutScreen)
{
    if (std::filesystem::exists("/dev/dri"))
        GTEST_SKIP() << "a console display could be found here";
    SelectWindowBackend(WindowBackend::Sdl); // stops the dummy driver the fixture may have started
    WindowTests::RegisterTestClass("EXTAPP", &GameProcedure);
    EnvironmentOverride driver("SDL_VIDEODRIVER", nullptr);
    EnvironmentOverride x11("DISPLAY", ":4242");
    EnvironmentOverride wayland("WAYLAND_DISPLAY", "kelvo-no-such-display");
    m_Log.clear();
    EXPECT_EQ(MakeWindow(), nullptr);
    ASSERT_FALSE(m_Log.empty());
    EXPECT_NE(m_Log.back().find("no display"), std::string::npos) << m_Log.back();
    EXPECT_EQ(GetWindowBackend(), WindowBackend::Sdl);
}

} // namespace
} // namespace Kelvo
