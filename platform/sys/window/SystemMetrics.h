// Screen size, work area, monitors, the digitizer, frame geometry and the
// accessibility settings.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

// SM_CXSCREEN and SM_CYSCREEN (the primary display), SM_CXCURSOR and
// SM_CYCURSOR (the largest cursor), SM_DIGITIZER (a ready digitizer when SDL
// sees a touch device); 0 for anything else.
int GetSystemMetrics(int index);

// SPI_GETWORKAREA (the primary display's), and the sticky, toggle and filter
// keys settings, which live in the process: setting them changes nothing
// outside it. Each block's cbSize must be its size.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* parameter, UINT winIni);

// The display the window overlaps most; with MONITOR_DEFAULTTONULL none when
// it overlaps no display.
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);

// The window manager draws the frame, so the frame of a client rectangle is
// the rectangle itself.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

} // namespace Kelvo
