#include "platform/sys/window/MessageQueue.h"

#include "platform/sys/window/InputState.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/SdlVideo.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowState.h"

#include <array>

namespace Kelvo {

using namespace WindowLayer;

namespace {

thread_local QueuedMessage t_LastTaken{};
thread_local LPARAM t_ExtraInfo = 0;
// The key state of the message being dispatched; empty outside a dispatch.
thread_local const std::array<bool, 256>* t_DispatchedKeys = nullptr;

bool Matches(const MSG& msg, HWND window, UINT min, UINT max)
{
    if (window && msg.hwnd != window)
        return false;
    return (min == 0 && max == 0) || (msg.message >= min && msg.message <= max);
}

bool SameMessage(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
           a.time == b.time;
}

bool TakeMessage(MSG* msg, HWND window, UINT min, UINT max, bool remove)
{
    State& state = GetState();
    Lock lock(state.lock);
    for (auto it = state.queue.begin(); it != state.queue.end(); ++it) {
        if (!Matches(it->msg, window, min, max))
            continue;
        *msg = it->msg;
        t_LastTaken = *it;
        t_ExtraInfo = it->extraInfo;
        if (remove)
            state.queue.erase(it);
        return true;
    }
    if (!state.quitPosted)
        return false;
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0, MessageTime(), state.cursor};
    t_LastTaken = QueuedMessage{*msg, 0};
    t_ExtraInfo = 0;
    if (remove)
        state.quitPosted = false;
    return true;
}

// A filter naming a window that does not exist is a bad call.
bool ValidFilter(HWND window)
{
    if (!window || IsWindow(window))
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

} // namespace

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!ValidFilter(window))
        return 0;
    PostToQueue(window, message, wParam, lParam, 0);
    return 1;
}

void PostQuitMessage(int exitCode)
{
    State& state = GetState();
    Lock lock(state.lock);
    state.quitPosted = true;
    state.quitCode = exitCode;
    ++state.postCount;
    state.posted.notify_all();
    WakeSdlWait(state);
}

BOOL PeekMessage(MSG* msg, HWND window, UINT min, UINT max, UINT removal)
{
    if (!msg || !ValidFilter(window))
        return 0;
    PumpSdlEvents();
    return TakeMessage(msg, window, min, max, (removal & PM_REMOVE) != 0);
}

BOOL GetMessage(MSG* msg, HWND window, UINT min, UINT max)
{
    if (!msg || !ValidFilter(window)) {
        if (!msg)
            SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    State& state = GetState();
    for (;;) {
        PumpSdlEvents();
        uint64_t seen;
        {
            Lock lock(state.lock);
            if (TakeMessage(msg, window, min, max, true))
                return msg->message != WM_QUIT;
            seen = state.postCount;
            if (!state.videoStarted) {
                state.posted.wait(lock, [&] { return state.postCount != seen || state.videoStarted; });
                continue;
            }
        }
        WaitForSdlEvent();
    }
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    switch (msg->message) {
    case WM_KEYDOWN:
        break;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return 1;
    default:
        return 0;
    }
    WPARAM key = msg->wParam;
    if ((key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) && !(GetAsyncKeyState(VK_CONTROL) & 0x8000)) {
        State& state = GetState();
        Lock lock(state.lock);
        state.queue.push_front({MSG{msg->hwnd, WM_CHAR, key, 1, MessageTime(), state.cursor}, 0});
        ++state.postCount;
    }
    return 1;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg || !msg->hwnd)
        return 0;
    if (!IsWindow(msg->hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LPARAM outer = t_ExtraInfo;
    const std::array<bool, 256>* outerKeys = t_DispatchedKeys;
    const bool taken = SameMessage(*msg, t_LastTaken.msg);
    t_ExtraInfo = taken ? t_LastTaken.extraInfo : 0;
    // A copy: the handler may take further messages.
    const std::array<bool, 256> keys = t_LastTaken.keys;
    t_DispatchedKeys = taken ? &keys : outerKeys;
    LRESULT result = SendToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    t_ExtraInfo = outer;
    t_DispatchedKeys = outerKeys;
    return result;
}

LPARAM GetMessageExtraInfo()
{
    return t_ExtraInfo;
}

SHORT GetKeyState(int virtualKey)
{
    if (!t_DispatchedKeys)
        return GetAsyncKeyState(virtualKey);
    return IsKeyDownIn(t_DispatchedKeys->data(), virtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

} // namespace Kelvo
