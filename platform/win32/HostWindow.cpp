#include "platform/win32/HostWindow.h"

#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/Window.h"
#include "core/base/Log.h"
#include "core/base/Paths.h"

namespace Kelvo {

void PostCloseToHost(IHost* host)
{
    HWND window = host ? host->GetWindowHandle() : nullptr;
    if (!window || !PostMessage(window, WM_CLOSE, 0, 0))
        Log("host: no window to close");
}

void MinimiseHost(IHost* host)
{
    if (HWND window = host ? host->GetWindowHandle() : nullptr)
        ShowWindow(window, SW_MINIMIZE);
}

void InstallHostWindowCalls()
{
    SetHostMinimiser(&MinimiseHost);
}

void GetScreenMetrics(IHost* host, int& screenWidth, int& screenHeight, int& largestClientWidth,
    int& largestClientHeight)
{
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    DWORD style = 0;
    if (host && GetWindowInfo(host->GetWindowHandle(), &info))
        style = info.dwStyle;

    RECT work{0, 0, 0, 0};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);

    // The frame's own thickness, from an empty client area; the largest client
    // area is what the work area holds besides it, wherever the work area starts.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, style, 0);
    largestClientWidth = (work.right - work.left) - (frame.right - frame.left);
    largestClientHeight = (work.bottom - work.top) - (frame.bottom - frame.top);

    screenWidth = GetSystemMetrics(SM_CXSCREEN);
    screenHeight = GetSystemMetrics(SM_CYSCREEN);
}

} // namespace Kelvo
