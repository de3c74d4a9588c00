// Window classes, windows and their geometry. Texts are UTF-8. On Linux the
// window manager draws the frame, so a window's frame is its client area.
#pragma once

#include "platform/sys/window/WindowTypes.h"

namespace Kelvo {

// Fails with ERROR_CLASS_ALREADY_EXISTS for a name already registered (names
// ignore ASCII case).
ATOM RegisterClass(const WNDCLASS* windowClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
BOOL UnregisterClass(const char* className, HINSTANCE instance);

// The procedure gets WM_NCCREATE (lParam: the CREATESTRUCT with the creation
// parameter) and WM_CREATE before this returns. WM_NCCREATE answering 0 or
// WM_CREATE answering -1 ends in no window. Under SDL the window is created
// hidden, OpenGL-capable where the driver allows; without a display creation
// fails with a log line. Every window is a top-level one: parent and menu are
// only handed on in the CREATESTRUCT.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter);
// Sends WM_DESTROY then WM_NCDESTROY; messages still queued for the window are dropped.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Returns whether the window was visible before. Showing a window that never
// had WM_SIZE, and every change between minimised and restored, send WM_SIZE;
// so does every change of the client size.
BOOL ShowWindow(HWND window, int command);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Only GWL_STYLE; a style without WS_CAPTION makes the window borderless.
// The state bits WS_VISIBLE and WS_MINIMIZE are not changed through it.
LONG SetWindowLong(HWND window, int index, LONG value);

BOOL SetWindowText(HWND window, const char* text);
// Copies at most size - 1 bytes and a terminating zero; returns the bytes copied.
int GetWindowText(HWND window, char* buffer, int size);

BOOL GetWindowInfo(HWND window, WINDOWINFO* info);
// Empty while the window is minimised.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

// Desktop fullscreen: the window covers the display it overlaps most (the
// primary when none) without changing the display's mode; turning it off
// returns the window to the frame it had before. Each change of the client
// size sends WM_SIZE, and the frame rectangle follows.
BOOL SetWindowDesktopFullscreen(HWND window, BOOL fullscreen);
BOOL IsWindowDesktopFullscreen(HWND window);

// Only BLACK_BRUSH: the class background of the game window.
HGDIOBJ GetStockObject(int index);

} // namespace Kelvo
