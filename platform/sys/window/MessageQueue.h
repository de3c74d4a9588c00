// The message queue of the main thread: post, peek, wait, translate, dispatch
// and quit. Under SDL, peeking and waiting first turn pending SDL events into
// messages. Posting may come from any thread.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

// A null window posts a message for the thread itself.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_QUIT with the code as wParam comes once every other message is taken.
void PostQuitMessage(int exitCode);

// A null window takes messages of every window and of the thread; min and max
// both 0 take every message number. WM_QUIT passes every filter.
BOOL PeekMessage(MSG* msg, HWND window, UINT min, UINT max, UINT removal);
// Waits for a message; 0 for WM_QUIT, -1 for a bad call.
BOOL GetMessage(MSG* msg, HWND window, UINT min, UINT max);

// WM_KEYDOWN of Backspace, Tab, Enter and Escape (Ctrl not held) puts their
// WM_CHAR next in the queue; other characters come from text input.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// The extra information of the message last taken from the queue, or of the
// message being dispatched: MI_WP_SIGNATURE for mouse messages made from touch.
LPARAM GetMessageExtraInfo();

// While a message taken from the queue is dispatched, the key state as it
// stood when that message was posted (high bit set while down, as
// GetAsyncKeyState); outside a dispatch, the state of now.
SHORT GetKeyState(int virtualKey);

} // namespace Kelvo
