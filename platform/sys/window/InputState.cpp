#include "platform/sys/window/InputState.h"

#include "platform/sys/window/LastError.h"
#include "platform/sys/window/WindowState.h"

#include <SDL.h>

namespace Kelvo {

using namespace WindowLayer;

SHORT GetAsyncKeyState(int virtualKey)
{
    State& state = GetState();
    Lock lock(state.lock);
    return IsKeyDownIn(state.keys, virtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

HWND SetCapture(HWND window)
{
    State& state = GetState();
    Lock lock(state.lock);
    HWND previous = state.capture;
    if (!LookUpWindow(state, window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return previous;
    }
    state.capture = window;
    if (state.videoStarted)
        SDL_CaptureMouse(SDL_TRUE); // not every driver can; the layer's capture stands anyway
    return previous;
}

HWND GetCapture()
{
    State& state = GetState();
    Lock lock(state.lock);
    return state.capture;
}

BOOL ReleaseCapture()
{
    State& state = GetState();
    Lock lock(state.lock);
    if (state.capture && state.videoStarted)
        SDL_CaptureMouse(SDL_FALSE);
    state.capture = nullptr;
    return 1;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& state = GetState();
    Lock lock(state.lock);
    *point = state.cursor;
    return 1;
}

BOOL SetCursorPos(int x, int y)
{
    State& state = GetState();
    Lock lock(state.lock);
    state.cursor = POINT{x, y};
    if (state.videoStarted)
        SDL_WarpMouseGlobal(x, y); // refused by some drivers (Wayland); the layer's position stands
    return 1;
}

HWND WindowFromPoint(POINT point)
{
    State& state = GetState();
    Lock lock(state.lock);
    HWND found = nullptr;
    uint64_t top = 0;
    for (const auto& [id, record] : state.windows) {
        const RECT& frame = record.frame;
        bool inside = point.x >= frame.left && point.x < frame.right && point.y >= frame.top && point.y < frame.bottom;
        // Under SDL a window the pointer has left is covered by something else.
        if (!inside || !record.visible || record.minimised || record.pointerLeft || record.destroying)
            continue;
        if (record.zOrder > top) {
            top = record.zOrder;
            found = ToHandle(id);
        }
    }
    return found;
}

HWND SetFocus(HWND window)
{
    State& state = GetState();
    Lock lock(state.lock);
    HWND previous = state.focus;
    if (window && !LookUpWindow(state, window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    state.focus = window;
    return previous;
}

HWND GetFocus()
{
    State& state = GetState();
    Lock lock(state.lock);
    return state.focus;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithWindow(track->hwndTrack, [&](State& state, WindowRecord& record) -> BOOL {
        if (!(track->dwFlags & TME_LEAVE))
            return 1;
        record.trackingLeave = false;
        if (track->dwFlags & TME_CANCEL)
            return 1;
        if (WindowFromPoint(state.cursor) != track->hwndTrack)
            PostToQueue(track->hwndTrack, WM_MOUSELEAVE, 0, 0, 0);
        else
            record.trackingLeave = true;
        return 1;
    });
}

} // namespace Kelvo
