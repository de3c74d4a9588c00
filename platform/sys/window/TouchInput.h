// Touch windows and the contact records of WM_TOUCH messages. Only windows
// registered for touch get WM_TOUCH; every message's handle must be closed,
// which DefWindowProc does for messages it is given.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

BOOL RegisterTouchWindow(HWND window, ULONG flags);
BOOL UnregisterTouchWindow(HWND window);
BOOL IsTouchWindow(HWND window, ULONG* flags);

// Writes at most `count` records (never more than the message holds);
// recordSize must be sizeof(TOUCHINPUT).
BOOL GetTouchInputInfo(HTOUCHINPUT input, UINT count, TOUCHINPUT* records, int recordSize);
BOOL CloseTouchInputHandle(HTOUCHINPUT input);

} // namespace Kelvo
