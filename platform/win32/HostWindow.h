// Calls on the host application's window.
#pragma once

#include "core/engine/interface/IHost.h"

namespace Kelvo {

// Asks the host's window to close (WM_CLOSE), which ends the game through the
// window's close handling. May be called from any thread.
void PostCloseToHost(IHost* host);

// The primary screen's size and the largest client area a window of the host's
// style fits into the work area.
void GetScreenMetrics(IHost* host, int& screenWidth, int& screenHeight, int& largestClientWidth,
    int& largestClientHeight);

// Minimises the host's window, to make room for a browser that opened a link.
void MinimiseHost(IHost* host);

// Gives the lower floors the calls on the host's window they need.
void InstallHostWindowCalls();

} // namespace Kelvo
