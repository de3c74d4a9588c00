#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/WindowBackend.h"
#include "tests/platform/sys/d3d9/D3D9TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvo::D3D9Tests {
namespace {

using Direct3D = D3D9Test;

std::vector<HeadlessScreen> TwoScreens()
{
    HeadlessScreen primary;
    primary.name = "Main";
    primary.modes = {{1920, 1080, 60}, {1280, 720, 60}, {1280, 720, 60}, {800, 600, 75}};
    HeadlessScreen side;
    side.display.width = 1024;
    side.display.height = 768;
    side.display.workArea = RECT{1920, 0, 2944, 768};
    side.origin = POINT{1920, 0};
    side.name = "Side";
    side.modes = {{1024, 768, 60}, {640, 480, 0}};
    return {primary, side};
}

TEST_F(Direct3D, AdaptersAreTheDisplaysWithTheirModesAndMonitors)
{
    SetHeadlessScreens(TwoScreens());
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(direct3D, nullptr);
    ASSERT_EQ(direct3D->GetAdapterCount(), 2u);

    struct Expected
    {
        std::vector<D3DDISPLAYMODE> modes;
        const char* description;
        const char* deviceName;
    };
    const Expected expected[] = {
        {{{1920, 1080, 60, D3DFMT_X8R8G8B8}, {1280, 720, 60, D3DFMT_X8R8G8B8}, {800, 600, 75, D3DFMT_X8R8G8B8}},
            "Main", "\\\\.\\DISPLAY1"},
        // An unknown refresh rate is taken as 60 Hz.
        {{{1024, 768, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_X8R8G8B8}}, "Side", "\\\\.\\DISPLAY2"},
    };
    for (UINT adapter = 0; adapter < 2; ++adapter) {
        const Expected& e = expected[adapter];
        ASSERT_EQ(direct3D->GetAdapterModeCount(adapter, D3DFMT_X8R8G8B8), e.modes.size()) << adapter;
        EXPECT_EQ(direct3D->GetAdapterModeCount(adapter, D3DFMT_A8R8G8B8), 0u);
        for (UINT i = 0; i < e.modes.size(); ++i) {
            D3DDISPLAYMODE mode{};
            ASSERT_EQ(direct3D->EnumAdapterModes(adapter, D3DFMT_X8R8G8B8, i, &mode), D3D_OK);
            EXPECT_EQ(mode.Width, e.modes[i].Width) << adapter << " " << i;
            EXPECT_EQ(mode.Height, e.modes[i].Height) << adapter << " " << i;
            EXPECT_EQ(mode.RefreshRate, e.modes[i].RefreshRate) << adapter << " " << i;
            EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
        }
        D3DDISPLAYMODE mode{};
        EXPECT_EQ(direct3D->EnumAdapterModes(adapter, D3DFMT_X8R8G8B8, UINT(e.modes.size()), &mode),
            D3DERR_INVALIDCALL);
        D3DADAPTER_IDENTIFIER9 identifier;
        ASSERT_EQ(direct3D->GetAdapterIdentifier(adapter, 0, &identifier), D3D_OK);
        EXPECT_STREQ(identifier.Description, e.description);
        EXPECT_STREQ(identifier.DeviceName, e.deviceName);
    }

    // The monitor of an adapter is the one of a window on its display.
    HWND onSide = MakeWindow(RECT{2000, 100, 2300, 300});
    EXPECT_EQ(direct3D->GetAdapterMonitor(1), MonitorFromWindow(onSide, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(direct3D->GetAdapterMonitor(0), MonitorFromWindow(m_Window, MONITOR_DEFAULTTONULL));
    EXPECT_NE(direct3D->GetAdapterMonitor(0), direct3D->GetAdapterMonitor(1));
    EXPECT_EQ(direct3D->GetAdapterMonitor(2), nullptr);

    D3DDISPLAYMODE current{};
    ASSERT_EQ(direct3D->GetAdapterDisplayMode(1, &current), D3D_OK);
    EXPECT_EQ(current.Width, 1024u);
    EXPECT_EQ(current.Height, 768u);
    EXPECT_EQ(direct3D->GetAdapterModeCount(2, D3DFMT_X8R8G8B8), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
}

TEST_F(Direct3D, CapsAreTheConfiguredOnes)
{
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DCAPS9 caps{};
    ASSERT_EQ(direct3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.MaxTextureWidth, DefaultD3D9Caps().MaxTextureWidth);
    EXPECT_TRUE(caps.PresentationIntervals & D3DPRESENT_INTERVAL_ONE);
    EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    EXPECT_EQ(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL), 0u);

    D3DCAPS9 configured = DefaultD3D9Caps();
    configured.MaxTextureWidth = 2048;
    configured.MaxTextureHeight = 1024;
    configured.TextureCaps = D3DPTEXTURECAPS_POW2;
    configured.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE;
    configured.DevCaps = 0;
    configured.CursorCaps = D3DCURSORCAPS_COLOR;
    configured.MaxSimultaneousTextures = 2;
    SetD3D9Caps(configured);
    ASSERT_EQ(direct3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.MaxTextureWidth, 2048u);
    EXPECT_EQ(caps.MaxTextureHeight, 1024u);
    EXPECT_EQ(caps.TextureCaps, D3DPTEXTURECAPS_POW2);
    EXPECT_EQ(caps.PresentationIntervals, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(caps.CursorCaps, D3DCURSORCAPS_COLOR);
    EXPECT_EQ(caps.MaxSimultaneousTextures, 2u);

    EXPECT_EQ(direct3D->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3D->GetDeviceCaps(5, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);

    // Without hardware transform and lighting only software vertex processing makes a device.
    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window);
    IDirect3DDevice9* device = nullptr;
    EXPECT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, m_Window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
        D3DERR_NOTAVAILABLE);
    ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, m_Window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device),
        D3D_OK);
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.MaxTextureWidth, 2048u);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(direct3D->Release(), 0u);
}

TEST_F(Direct3D, TestsChangeAdapterCountNamesAndMonitors)
{
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_EQ(direct3D->GetAdapterCount(), 1u);
    D3DADAPTER_IDENTIFIER9 identifier;
    ASSERT_EQ(direct3D->GetAdapterIdentifier(0, 0, &identifier), D3D_OK);
    std::string before = identifier.DeviceName;

    SetD3D9AdapterName(0, "\\\\.\\DISPLAY7", "Other card");
    SetD3D9AdapterMonitor(0, reinterpret_cast<HMONITOR>(uintptr_t(9)));
    ASSERT_EQ(direct3D->GetAdapterIdentifier(0, 0, &identifier), D3D_OK);
    EXPECT_STREQ(identifier.DeviceName, "\\\\.\\DISPLAY7");
    EXPECT_STREQ(identifier.Description, "Other card");
    EXPECT_NE(before, identifier.DeviceName);
    EXPECT_EQ(direct3D->GetAdapterMonitor(0), reinterpret_cast<HMONITOR>(uintptr_t(9)));

    SetD3D9AdapterModes(0, {{640, 480, 60, D3DFMT_X8R8G8B8}});
    EXPECT_EQ(direct3D->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 1u);

    SetD3D9AdapterCount(0u);
    EXPECT_EQ(direct3D->GetAdapterCount(), 0u);
    EXPECT_EQ(direct3D->GetAdapterIdentifier(0, 0, &identifier), D3DERR_INVALIDCALL);
    D3DPRESENT_PARAMETERS params = WindowedParams(m_Window);
    IDirect3DDevice9* device = nullptr;
    EXPECT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, m_Window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
        D3DERR_INVALIDCALL);
    SetD3D9AdapterCount(3u);
    EXPECT_EQ(direct3D->GetAdapterCount(), 3u);
    EXPECT_EQ(direct3D->GetAdapterMonitor(2), reinterpret_cast<HMONITOR>(uintptr_t(3)));
    EXPECT_EQ(direct3D->Release(), 0u);
}

} // namespace
} // namespace Kelvo::D3D9Tests
