#include "platform/sys/window/WindowState.h"

#include "platform/sys/window/SdlVideo.h"
#include "platform/sys/window/TouchInput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iterator>

namespace Kelvo::WindowLayer {

State& GetState()
{
    static State state;
    static const bool initialised = (ResetState(state, WindowBackend::Sdl), true);
    (void)initialised;
    return state;
}

HWND ToHandle(uintptr_t id)
{
    return reinterpret_cast<HWND>(id);
}

WindowRecord* LookUpWindow(State& state, HWND window)
{
    auto it = state.windows.find(reinterpret_cast<uintptr_t>(window));
    return it == state.windows.end() ? nullptr : &it->second;
}

HWND FindSdlWindow(State& state, uint32_t sdlId)
{
    if (sdlId == 0)
        return nullptr;
    for (const auto& [id, record] : state.windows)
        if (record.sdlId == sdlId && !record.destroying)
            return ToHandle(id);
    return nullptr;
}

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = nullptr;
    {
        State& state = GetState();
        Lock lock(state.lock);
        if (WindowRecord* record = LookUpWindow(state, window))
            procedure = record->procedure;
    }
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

DWORD MessageTime()
{
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void PostToQueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LPARAM extraInfo)
{
    State& state = GetState();
    Lock lock(state.lock);
    QueuedMessage queued{MSG{window, message, wParam, lParam, MessageTime(), state.cursor}, extraInfo};
    std::copy(std::begin(state.keys), std::end(state.keys), queued.keys.begin());
    state.queue.push_back(queued);
    ++state.postCount;
    state.posted.notify_all();
    WakeSdlWait(state);
}

bool IsKeyDownIn(const bool* keys, int virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT:
        return keys[VK_LSHIFT] || keys[VK_RSHIFT] || keys[VK_SHIFT];
    case VK_CONTROL:
        return keys[VK_LCONTROL] || keys[VK_RCONTROL] || keys[VK_CONTROL];
    case VK_MENU:
        return keys[VK_LMENU] || keys[VK_RMENU] || keys[VK_MENU];
    default:
        return virtualKey >= 0 && virtualKey < 256 && keys[virtualKey];
    }
}

bool PostPaint(HWND window)
{
    State& state = GetState();
    Lock lock(state.lock);
    for (const QueuedMessage& queued : state.queue)
        if (queued.msg.hwnd == window && queued.msg.message == WM_PAINT)
            return false;
    PostToQueue(window, WM_PAINT, 0, 0, 0);
    return true;
}

void ResetState(State& state, WindowBackend backend)
{
    for (auto& [id, record] : state.windows)
        if (record.sdl)
            SDL_DestroyWindow(record.sdl);
    DestroyAllCursors(state);
    StopSdlVideo(state);

    state.backend = backend;
    state.headless = std::vector<HeadlessScreen>(1);
    state.classes.clear();
    state.nextAtom = 0xC000;
    state.windows.clear();
    state.nextZOrder = 1;
    state.queue.clear();
    state.quitPosted = false;
    state.quitCode = 0;
    state.capture = nullptr;
    state.focus = nullptr;
    state.applicationActive = false;
    state.cursor = POINT{0, 0};
    for (bool& key : state.keys)
        key = false;
    state.touchInputs.clear();
    state.contacts.clear();

    // Accessibility settings live in the process: each feature off, its hot key active.
    state.stickyKeys = STICKYKEYS{sizeof(STICKYKEYS), SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY};
    state.toggleKeys = TOGGLEKEYS{sizeof(TOGGLEKEYS), TKF_HOTKEYACTIVE | TKF_CONFIRMHOTKEY};
    state.filterKeys = FILTERKEYS{sizeof(FILTERKEYS), FKF_HOTKEYACTIVE | FKF_CONFIRMHOTKEY, 0, 0, 0, 0};
}

} // namespace Kelvo::WindowLayer
