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
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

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

    // Shows the window and lets the window manager map it before anything
    // is shown in it.
    static void ShowMapped(HWND window)
    {
        ShowWindow(window, SW_SHOW);
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
    }

    // A shown window and a device presenting into it without waiting, on
    // the window's own context.
    void MakeShownDevice()
    {
        m_Window = MakeWindow();
        ASSERT_NE(m_Window, nullptr);
        ShowMapped(m_Window);
        m_Direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS params = WindowedParams(m_Window);
        params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        ASSERT_EQ(m_Direct3D->CreateDevice(0, D3DDEVTYPE_HAL, m_Window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                      &m_Device),
            D3D_OK);
        ASSERT_NE(m_Device->Context()->Window(), nullptr) << "a context on the window";
    }

    // The pixel of the window's framebuffer at x, y (from the bottom), as
    // BGRA bytes: the back buffer as it was last swapped, since the front
    // buffer of llvmpipe's windows does not read back.
    static std::array<uint8_t, 4> WindowPixel(int x, int y)
    {
        std::array<uint8_t, 4> pixel{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    HWND m_Window = nullptr;
    IDirect3D9* m_Direct3D = nullptr;
    IDirect3DDevice9* m_Device = nullptr;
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
    ASSERT_NO_FATAL_FAILURE(MakeShownDevice());
    HWND window = m_Window;
    IDirect3D9* direct3D = m_Direct3D;
    IDirect3DDevice9* device = m_Device;
    D3DPRESENT_PARAMETERS params = WindowedParams(window);
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0), D3D_OK);
    // A clear inside the top rows shows at the top of the window.
    D3DRECT top{0, 0, 96, 8};
    ASSERT_EQ(device->Clear(1, &top, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    std::array<uint8_t, 4> pixel = WindowPixel(10, 10);
    EXPECT_EQ(pixel[0], 0x99);
    EXPECT_EQ(pixel[1], 0x66);
    EXPECT_EQ(pixel[2], 0x33);
    pixel = WindowPixel(10, 60);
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

// A back buffer of another size is scaled over the whole window: nothing of
// an earlier, larger frame stays at the edges and no border is left.
TEST_F(SdlWindowDevice, ABackBufferOfAnotherSizeCoversTheWholeWindow)
{
    if (!HasXDisplay())
        GTEST_SKIP() << "no X display";
    ASSERT_NO_FATAL_FAILURE(MakeShownDevice());
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_Device->Context()->Window(), &width, &height);
    ASSERT_EQ(width, 96);
    ASSERT_EQ(height, 64);
    ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(m_Device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    for (auto [side, tall] : {std::pair{48u, 32u}, std::pair{150u, 100u}}) {
        SCOPED_TRACE(side);
        D3DPRESENT_PARAMETERS params = WindowedParams(m_Window, side, tall);
        params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        ASSERT_EQ(m_Device->Reset(&params), D3D_OK);
        ASSERT_EQ(m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_Device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{95, 0}, std::pair{0, 63}, std::pair{95, 63}, std::pair{48, 32}}) {
            const std::array<uint8_t, 4> pixel = WindowPixel(x, y);
            EXPECT_EQ(pixel[0], 0x99) << x << ", " << y;
            EXPECT_EQ(pixel[1], 0x66) << x << ", " << y;
            EXPECT_EQ(pixel[2], 0x33) << x << ", " << y;
        }
    }

    EXPECT_EQ(m_Device->Release(), 0u);
    EXPECT_EQ(m_Direct3D->Release(), 0u);
    DestroyWindow(m_Window);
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
    const std::vector<std::string> lines = log.Lines();
    const auto refusals = std::count_if(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("swap interval") != std::string::npos; });
    EXPECT_EQ(refusals, waits ? 0 : 1);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
    DestroyWindow(window);
}

} // namespace
} // namespace Kelvo::D3D9Tests
