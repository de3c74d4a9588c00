#include "platform/sys/window/SystemMetrics.h"

#include "platform/sys/window/Cursor.h"
#include "platform/sys/window/Displays.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/SdlVideo.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowState.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Kelvo {

using namespace WindowLayer;

namespace {

int SdlDigitizer()
{
    int flags = 0;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        SDL_TouchDeviceType type = SDL_GetTouchDeviceType(SDL_GetTouchDevice(i));
        flags |= NID_READY | (type == SDL_TOUCH_DEVICE_DIRECT ? NID_INTEGRATED_TOUCH : NID_EXTERNAL_TOUCH);
    }
    return flags;
}

// The accessibility blocks are copied whole once the caller's size field is right.
template <typename Block>
bool ValidBlock(const void* given)
{
    if (given && static_cast<const Block*>(given)->cbSize == sizeof(Block))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

template <typename Block>
BOOL GetBlock(const Block& stored, void* parameter)
{
    if (!ValidBlock<Block>(parameter))
        return 0;
    std::memcpy(parameter, &stored, sizeof(Block));
    return 1;
}

template <typename Block>
BOOL SetBlock(Block& stored, const void* parameter)
{
    if (!ValidBlock<Block>(parameter))
        return 0;
    std::memcpy(&stored, parameter, sizeof(Block));
    return 1;
}

LONG Overlap(const RECT& a, const RECT& b)
{
    LONG width = std::min(a.right, b.right) - std::max(a.left, b.left);
    LONG height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

namespace WindowLayer {

std::vector<DisplayArea> ListDisplays()
{
    std::vector<DisplayArea> areas;
    for (const DisplayInfo& display : GetDisplays())
        areas.push_back(DisplayArea{display.bounds, display.work});
    return areas;
}

} // namespace WindowLayer

int GetSystemMetrics(int index)
{
    std::vector<DisplayArea> displays = ListDisplays();
    switch (index) {
    case SM_CXSCREEN:
        return displays.empty() ? 0 : Width(displays.front().bounds);
    case SM_CYSCREEN:
        return displays.empty() ? 0 : Height(displays.front().bounds);
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return kLargestCursorSize;
    case SM_DIGITIZER: {
        State& state = GetState();
        Lock lock(state.lock);
        if (state.backend == WindowBackend::Headless)
            return state.headless.front().display.digitizer;
        return state.videoStarted ? SdlDigitizer() : 0;
    }
    default:
        return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, void* parameter, UINT)
{
    State& state = GetState();
    Lock lock(state.lock);
    switch (action) {
    case SPI_GETWORKAREA: {
        std::vector<DisplayArea> displays = ListDisplays();
        if (!parameter || displays.empty()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        *static_cast<RECT*>(parameter) = displays.front().work;
        return 1;
    }
    case SPI_GETSTICKYKEYS:
        return GetBlock(state.stickyKeys, parameter);
    case SPI_SETSTICKYKEYS:
        return SetBlock(state.stickyKeys, parameter);
    case SPI_GETTOGGLEKEYS:
        return GetBlock(state.toggleKeys, parameter);
    case SPI_SETTOGGLEKEYS:
        return SetBlock(state.toggleKeys, parameter);
    case SPI_GETFILTERKEYS:
        return GetBlock(state.filterKeys, parameter);
    case SPI_SETFILTERKEYS:
        return SetBlock(state.filterKeys, parameter);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
    RECT frame;
    if (!GetWindowRect(window, &frame))
        return nullptr;
    std::vector<DisplayArea> displays = ListDisplays();
    size_t best = 0;
    LONG bestOverlap = 0;
    for (size_t i = 0; i < displays.size(); ++i) {
        LONG overlap = Overlap(frame, displays[i].bounds);
        if (overlap > bestOverlap) {
            best = i + 1;
            bestOverlap = overlap;
        }
    }
    if (best == 0 && flags == MONITOR_DEFAULTTOPRIMARY && !displays.empty())
        best = 1;
    return reinterpret_cast<HMONITOR>(best);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info)
{
    if (!info || info->cbSize != sizeof(MONITORINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<DisplayArea> displays = ListDisplays();
    size_t index = reinterpret_cast<uintptr_t>(monitor);
    if (index == 0 || index > displays.size()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    info->rcMonitor = displays[index - 1].bounds;
    info->rcWork = displays[index - 1].work;
    info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return 1;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return 1;
}

} // namespace Kelvo
