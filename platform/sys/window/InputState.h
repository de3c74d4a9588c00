// Key state, mouse capture, cursor position, keyboard focus and mouse tracking.
// Under SDL the state follows the events the layer has turned into messages.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

// High bit set while the key is down; VK_SHIFT, VK_CONTROL and VK_MENU are down
// while either of their left and right keys is.
SHORT GetAsyncKeyState(int virtualKey);

// Mouse messages go to the capturing window wherever the pointer is.
HWND SetCapture(HWND window);
HWND GetCapture();
BOOL ReleaseCapture();

// Screen coordinates.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// The topmost visible, not minimised window of the layer that holds the point.
HWND WindowFromPoint(POINT point);

HWND SetFocus(HWND window);
HWND GetFocus();

// TME_LEAVE: one WM_MOUSELEAVE when the pointer leaves the window, at once
// when it is not over the window now. TME_CANCEL with TME_LEAVE stops tracking.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

} // namespace Kelvo
