#include "platform/sys/window/LastError.h"
#include "platform/sys/window/SystemMetrics.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::WindowTests {
namespace {

using SystemMetrics = WindowLayerTest;

const HeadlessDisplay kDisplay{1366, 768, RECT{60, 0, 1366, 728}, NID_READY | NID_INTEGRATED_TOUCH};

TEST_F(SystemMetrics, HeadlessScreenAndWorkArea)
{
    SetHeadlessDisplay(kDisplay);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(SM_DIGITIZER), NID_READY | NID_INTEGRATED_TOUCH);
    EXPECT_EQ(GetSystemMetrics(12345), 0);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.left, 60);
    EXPECT_EQ(work.bottom, 728);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST_F(SystemMetrics, MonitorOfAWindow)
{
    SetHeadlessDisplay(kDisplay);
    struct Case
    {
        RECT frame;
        DWORD flags;
        bool found;
    };
    const Case cases[] = {
        {{100, 100, 500, 400}, MONITOR_DEFAULTTONULL, true},
        {{-300, -300, -100, -100}, MONITOR_DEFAULTTONULL, false},
        {{-300, -300, -100, -100}, MONITOR_DEFAULTTOPRIMARY, true},
        {{1300, 700, 1500, 900}, MONITOR_DEFAULTTONULL, true},
    };
    for (const Case& c : cases) {
        HWND window = MakeWindow(c.frame);
        HMONITOR monitor = MonitorFromWindow(window, c.flags);
        EXPECT_EQ(monitor != nullptr, c.found) << c.frame.left;
        if (!monitor)
            continue;
        MONITORINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetMonitorInfo(monitor, &info));
        EXPECT_EQ(info.rcMonitor.right, 1366);
        EXPECT_EQ(info.rcWork.left, 60);
        EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(uintptr_t(2)), &info));
    info.cbSize = 3;
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(uintptr_t(1)), &info));
}

TEST_F(SystemMetrics, FrameOfAClientRectangleIsTheRectangle)
{
    const DWORD styles[] = {0x00CA0000, 0x80080000, 0};
    for (DWORD style : styles) {
        RECT rect{0, 0, 1, 1};
        ASSERT_TRUE(AdjustWindowRect(&rect, style, 0));
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.right, 1);
        EXPECT_EQ(rect.bottom, 1);
    }
    EXPECT_FALSE(AdjustWindowRect(nullptr, 0, 0));
}

TEST_F(SystemMetrics, AccessibilitySettingsStayInTheProcess)
{
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETSTICKYKEYS, sizeof sticky, &sticky, 0));
    EXPECT_EQ(sticky.dwFlags & SKF_STICKYKEYSON, 0u);
    EXPECT_NE(sticky.dwFlags & SKF_HOTKEYACTIVE, 0u);

    STICKYKEYS changed{sizeof(STICKYKEYS), sticky.dwFlags & ~(SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY)};
    ASSERT_TRUE(SystemParametersInfo(SPI_SETSTICKYKEYS, sizeof changed, &changed, 0));
    STICKYKEYS read{sizeof(STICKYKEYS), 0};
    SystemParametersInfo(SPI_GETSTICKYKEYS, sizeof read, &read, 0);
    EXPECT_EQ(read.dwFlags, changed.dwFlags);

    FILTERKEYS filter{sizeof(FILTERKEYS), FKF_FILTERKEYSON, 1, 2, 3, 4};
    ASSERT_TRUE(SystemParametersInfo(SPI_SETFILTERKEYS, sizeof filter, &filter, 0));
    FILTERKEYS filterRead{};
    filterRead.cbSize = sizeof filterRead;
    SystemParametersInfo(SPI_GETFILTERKEYS, sizeof filterRead, &filterRead, 0);
    EXPECT_EQ(filterRead.dwFlags, FKF_FILTERKEYSON);
    EXPECT_EQ(filterRead.iBounceMSec, 4u);

    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETTOGGLEKEYS, sizeof toggle, &toggle, 0));
    EXPECT_NE(toggle.dwFlags & TKF_HOTKEYACTIVE, 0u);

    // A block whose size field is wrong is refused and not written.
    TOGGLEKEYS wrong{0, 0x77};
    EXPECT_FALSE(SystemParametersInfo(SPI_GETTOGGLEKEYS, sizeof wrong, &wrong, 0));
    EXPECT_EQ(wrong.dwFlags, 0x77u);
    EXPECT_FALSE(SystemParametersInfo(SPI_SETTOGGLEKEYS, sizeof wrong, &wrong, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETSTICKYKEYS, 0, nullptr, 0));
}

} // namespace
} // namespace Kelvo::WindowTests
