#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/Direct3D9.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"
#include "tests/platform/sys/window/WindowTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace Kelvo::D3D9Tests {
namespace {

// Sets an environment variable for one test.
class VideoDriver
{
public:
    explicit VideoDriver(const char* value)
    {
        if (const char* old = std::getenv("SDL_VIDEODRIVER"))
            m_Old = old;
        if (value)
            setenv("SDL_VIDEODRIVER", value, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    ~VideoDriver()
    {
        if (m_Old)
            setenv("SDL_VIDEODRIVER", m_Old->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> m_Old;
};

// Devices on windows of the SDL back end.
class SdlWindowDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetD3D9Control();
        SelectWindowBackend(WindowBackend::Sdl);
    }

    void TearDown() override
    {
        SelectWindowBackend(WindowBackend::Headless);
        EXPECT_EQ(CountLiveD3D9Objects(), 0);
    }

    HWND MakeWindow()
    {
        WindowTests::RegisterTestClass("D3D9SdlWindow", &DefWindowProc);
        return CreateWindowEx(0, "D3D9SdlWindow", "Game", WS_CAPTION, 10, 10, 96, 64, nullptr, nullptr, nullptr,
            nullptr);
    }
};

TEST_F(SdlWindowDevice, DummyDriverFallsBackToSurfaceless)
{
    VideoDriver driver("dummy");
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params = WindowedParams(window);
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
        D3D_OK);
    EXPECT_EQ(device->Context()->Window(), nullptr);
    EXPECT_EQ(params.BackBufferWidth, 96u);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
    DestroyWindow(window);
}

// The tests below need a display: run under xvfb-run with SDL_VIDEODRIVER
// unset or x11.
bool HasXDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && (!driver || std::string(driver) == "x11");
}

TEST_F(SdlWindowDevice, PresentsIntoTheWindowsGLContextOnADisplay)
{
    if (!HasXDisplay())
        GTEST_SKIP() << "no X display";
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // Let the window manager map the window before anything is shown in it.
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params = WindowedParams(window);
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
        D3D_OK);
    ASSERT_NE(device->Context()->Window(), nullptr) << "a context on the window";
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0), D3D_OK);
    // A clear inside the top rows shows at the top of the window.
    D3DRECT top{0, 0, 96, 8};
    ASSERT_EQ(device->Clear(1, &top, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    uint8_t pixel[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The front buffer of llvmpipe's windows does not read back; it keeps
    // the back buffer as it was swapped.
    glReadBuffer(GL_BACK);
    glReadPixels(10, 10, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel); // from the bottom
    EXPECT_EQ(pixel[0], 0x99);
    EXPECT_EQ(pixel[1], 0x66);
    EXPECT_EQ(pixel[2], 0x33);
    glReadPixels(10, 60, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 0xFF) << "the top rows";
    EXPECT_EQ(pixel[0], 0x00);

    // Fullscreen is desktop fullscreen of the window.
    params.Windowed = 0;
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    EXPECT_TRUE(IsWindowDesktopFullscreen(window));
    params = WindowedParams(window, 96, 64);
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    EXPECT_FALSE(IsWindowDesktopFullscreen(window));

    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
    DestroyWindow(window);
}

// A driver that refuses vertical blanks (Xvfb's) refuses them at every reset;
// the log says so once.
TEST_F(SdlWindowDevice, ARefusedSwapIntervalIsLoggedOnce)
{
    if (!HasXDisplay())
        GTEST_SKIP() << "no X display";
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params = WindowedParams(window);
    params.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    Kelvo::Test::CLogCapture log;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
        D3D_OK);
    ASSERT_NE(device->Context()->Window(), nullptr) << "a context on the window";
    const bool waits = device->Context()->WaitsForVerticalBlanks();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(device->Reset(&params), D3D_OK);
    const auto refusals = std::count_if(log.m_Lines.begin(), log.m_Lines.end(),
        [](const std::string& line) { return line.find("swap interval") != std::string::npos; });
    EXPECT_EQ(refusals, waits ? 0 : 1);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
    DestroyWindow(window);
}

} // namespace
} // namespace Kelvo::D3D9Tests
