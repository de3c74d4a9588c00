#include "platform/sys/window/Window.h"

#include "platform/sys/window/InputState.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/SdlVideo.h"
#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/TouchInput.h"
#include "platform/sys/window/WindowState.h"
#include "core/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Kelvo {

using namespace WindowLayer;

namespace {

const HGDIOBJ kBlackBrush = reinterpret_cast<HGDIOBJ>(uintptr_t(0x80000000u | BLACK_BRUSH));

std::string ClassKey(const char* name)
{
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

WindowRecord* LookUpOrFail(State& state, HWND window)
{
    WindowRecord* record = LookUpWindow(state, window);
    if (!record)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

// The style with the state bits the layer keeps apart.
DWORD FullStyle(const WindowRecord& record)
{
    return record.style | (record.visible ? WS_VISIBLE : 0) | (record.minimised ? WS_MINIMIZE : 0);
}

LPARAM ClientSizeParam(const RECT& frame)
{
    return MAKELPARAM(static_cast<WORD>(Width(frame)), static_cast<WORD>(Height(frame)));
}

bool HasBorder(DWORD style)
{
    return (style & WS_CAPTION) != 0;
}

// Where CW_USEDEFAULT puts a window: three quarters of the primary work area, centred in it.
RECT PlaceWindow(int x, int y, int width, int height)
{
    std::vector<DisplayArea> displays = ListDisplays();
    RECT work = displays.empty() ? RECT{0, 0, 640, 480} : displays.front().work;
    if (width == CW_USEDEFAULT) {
        width = Width(work) * 3 / 4;
        height = Height(work) * 3 / 4;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (x == CW_USEDEFAULT) {
        x = work.left + (Width(work) - width) / 2;
        y = work.top + (Height(work) - height) / 2;
    }
    return RECT{x, y, x + width, y + height};
}

SDL_Window* CreateSdlWindow(const char* title, const RECT& frame, DWORD style)
{
    Uint32 flags = SDL_WINDOW_HIDDEN | (HasBorder(style) ? 0 : SDL_WINDOW_BORDERLESS);
    int width = std::max<int>(Width(frame), 1);
    int height = std::max<int>(Height(frame), 1);
    SDL_Window* window = SDL_CreateWindow(title, frame.left, frame.top, width, height, flags | SDL_WINDOW_OPENGL);
    if (!window) {
        Log("window: \"%s\" has no OpenGL support (%s)", title, SDL_GetError());
        window = SDL_CreateWindow(title, frame.left, frame.top, width, height, flags);
    }
    return window;
}

void DestroyRecord(State& state, HWND window)
{
    auto it = state.windows.find(reinterpret_cast<uintptr_t>(window));
    if (it == state.windows.end())
        return;
    if (it->second.sdl)
        SDL_DestroyWindow(it->second.sdl);
    state.windows.erase(it);
}

// Drops what is still queued for a dead window, with the touch data it holds.
void DropQueuedMessages(State& state, HWND window)
{
    auto& queue = state.queue;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->msg.hwnd != window) {
            ++it;
            continue;
        }
        if (it->msg.message == WM_TOUCH)
            state.touchInputs.erase(static_cast<uintptr_t>(it->msg.lParam));
        it = queue.erase(it);
    }
}

// Moves and sizes a window; WM_SIZE follows a change of the client size.
BOOL SetGeometry(HWND window, const RECT* frame, bool show, bool raise, bool repaint)
{
    State& state = GetState();
    bool sizeChanged = false;
    LPARAM size = 0;
    {
        Lock lock(state.lock);
        WindowRecord* record = LookUpOrFail(state, window);
        if (!record)
            return 0;
        if (frame) {
            RECT next{frame->left, frame->top, frame->left + std::max<LONG>(Width(*frame), 0),
                frame->top + std::max<LONG>(Height(*frame), 0)};
            sizeChanged = Width(next) != Width(record->frame) || Height(next) != Height(record->frame);
            record->frame = next;
            size = ClientSizeParam(next);
            if (record->sdl) {
                SDL_SetWindowPosition(record->sdl, next.left, next.top);
                SDL_SetWindowSize(record->sdl, std::max<int>(Width(next), 1), std::max<int>(Height(next), 1));
            }
        }
        if (raise)
            record->zOrder = state.nextZOrder++;
        sizeChanged = sizeChanged && !record->minimised;
        record->sizeReported = record->sizeReported || sizeChanged;
        repaint = repaint && record->visible && !record->minimised;
    }
    if (show)
        ShowWindow(window, SW_SHOW);
    if (sizeChanged)
        SendToWindow(window, WM_SIZE, SIZE_RESTORED, size);
    if (repaint)
        PostPaint(window);
    return 1;
}

} // namespace

ATOM RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName || !*windowClass->lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& state = GetState();
    Lock lock(state.lock);
    std::string key = ClassKey(windowClass->lpszClassName);
    if (state.classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    if (state.nextAtom > 0xFFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    ClassRecord record;
    record.atom = static_cast<ATOM>(state.nextAtom++);
    record.procedure = windowClass->lpfnWndProc;
    record.background = windowClass->hbrBackground;
    record.cursor = windowClass->hCursor;
    state.classes[key] = record;
    return record.atom;
}

BOOL UnregisterClass(const char* className, HINSTANCE)
{
    if (!className) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    State& state = GetState();
    Lock lock(state.lock);
    std::string key = ClassKey(className);
    auto it = state.classes.find(key);
    if (it == state.classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return 0;
    }
    for (const auto& [id, record] : state.windows) {
        if (record.classKey == key) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return 0;
        }
    }
    state.classes.erase(it);
    return 1;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter)
{
    if (!title)
        title = "";
    State& state = GetState();
    HWND window = nullptr;
    RECT frame;
    {
        Lock lock(state.lock);
        auto cls = className ? state.classes.find(ClassKey(className)) : state.classes.end();
        if (cls == state.classes.end()) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            Log("window: cannot create \"%s\": no window class \"%s\"", title, className ? className : "");
            return nullptr;
        }
        if (state.backend == WindowBackend::Sdl) {
            std::string failure;
            if (!StartSdlVideo(state, failure)) {
                Log("window: cannot create \"%s\": %s", title, failure.c_str());
                return nullptr;
            }
        }
        frame = PlaceWindow(x, y, width, height);

        WindowRecord record;
        record.classKey = cls->first;
        record.classAtom = cls->second.atom;
        record.procedure = cls->second.procedure;
        record.background = cls->second.background;
        record.title = title;
        record.style = style & ~(WS_VISIBLE | WS_MINIMIZE);
        record.exStyle = exStyle;
        record.frame = frame;
        record.zOrder = state.nextZOrder++;
        uintptr_t id = state.nextWindow++;
        if (state.backend == WindowBackend::Sdl) {
            record.sdl = CreateSdlWindow(title, frame, style);
            if (!record.sdl) {
                Log("window: cannot create \"%s\": %s", title, SDL_GetError());
                return nullptr;
            }
            record.sdlId = SDL_GetWindowID(record.sdl);
        } else {
            record.sdlId = static_cast<uint32_t>(id);
        }
        window = ToHandle(id);
        state.windows.emplace(id, std::move(record));
    }

    CREATESTRUCT create{parameter, instance, menu, parent, Height(frame), Width(frame), static_cast<int>(frame.top),
        static_cast<int>(frame.left), static_cast<LONG>(style), title, className, exStyle};
    if (!SendToWindow(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        SendToWindow(window, WM_NCDESTROY, 0, 0);
        Lock lock(state.lock);
        DropQueuedMessages(state, window);
        DestroyRecord(state, window);
        return nullptr;
    }
    if (SendToWindow(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (!IsWindow(window))
        return nullptr; // the procedure destroyed it while being created
    if (style & WS_VISIBLE)
        ShowWindow(window, SW_SHOW);
    return window;
}

BOOL DestroyWindow(HWND window)
{
    State& state = GetState();
    {
        Lock lock(state.lock);
        WindowRecord* record = LookUpOrFail(state, window);
        if (!record)
            return 0;
        if (record->destroying)
            return 1;
        record->destroying = true;
        record->visible = false;
        if (record->sdl)
            SDL_HideWindow(record->sdl);
        if (state.focus == window)
            state.focus = nullptr;
    }
    if (GetCapture() == window)
        ReleaseCapture();
    SendToWindow(window, WM_DESTROY, 0, 0);
    SendToWindow(window, WM_NCDESTROY, 0, 0);
    Lock lock(state.lock);
    DropQueuedMessages(state, window);
    DestroyRecord(state, window);
    return 1;
}

BOOL IsWindow(HWND window)
{
    State& state = GetState();
    Lock lock(state.lock);
    return LookUpWindow(state, window) != nullptr;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
    case WM_NCACTIVATE:
        return 1;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_TOUCH:
        CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(lParam));
        return 0;
    case WM_PAINT: {
        State& state = GetState();
        Lock lock(state.lock);
        WindowRecord* record = LookUpWindow(state, window);
        if (record && record->sdl && !record->drawnByRenderer && record->background == kBlackBrush &&
            record->visible && !record->minimised)
            PaintBlack(record->sdl);
        return 0;
    }
    default:
        return 0;
    }
}

BOOL ShowWindow(HWND window, int command)
{
    State& state = GetState();
    bool wasVisible = false;
    WPARAM sizeKind = SIZE_RESTORED;
    bool sendSize = false;
    LPARAM size = 0;
    {
        Lock lock(state.lock);
        WindowRecord* record = LookUpOrFail(state, window);
        if (!record)
            return 0;
        wasVisible = record->visible;
        switch (command) {
        case SW_HIDE:
            record->visible = false;
            if (record->sdl)
                SDL_HideWindow(record->sdl);
            return wasVisible;
        case SW_MINIMIZE:
            record->visible = true;
            record->sizeReported = true;
            if (record->sdl) {
                SDL_ShowWindow(record->sdl);
                SDL_MinimizeWindow(record->sdl);
            }
            sendSize = !record->minimised;
            sizeKind = SIZE_MINIMIZED;
            record->minimised = true;
            break;
        case SW_SHOW:
        case SW_SHOWNORMAL:
        case SW_RESTORE: {
            bool restore = record->minimised && command != SW_SHOW;
            sendSize = !record->sizeReported || restore;
            record->visible = true;
            record->sizeReported = true;
            if (restore)
                record->minimised = false;
            record->zOrder = state.nextZOrder++;
            if (record->sdl) {
                SDL_ShowWindow(record->sdl);
                if (restore)
                    SDL_RestoreWindow(record->sdl);
            }
            size = record->minimised ? 0 : ClientSizeParam(record->frame);
            sizeKind = record->minimised ? SIZE_MINIMIZED : SIZE_RESTORED;
            break;
        }
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return wasVisible;
        }
    }
    if (sendSize)
        SendToWindow(window, WM_SIZE, sizeKind, size);
    return wasVisible;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    RECT frame{x, y, x + width, y + height};
    return SetGeometry(window, &frame, false, false, repaint != 0);
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags)
{
    RECT frame{x, y, x + width, y + height};
    if (flags & (SWP_NOMOVE | SWP_NOSIZE)) {
        RECT current;
        if (!GetWindowRect(window, &current))
            return 0;
        if (flags & SWP_NOMOVE) {
            frame.left = current.left;
            frame.top = current.top;
        }
        if (flags & SWP_NOSIZE) {
            width = Width(current);
            height = Height(current);
        }
        frame.right = frame.left + width;
        frame.bottom = frame.top + height;
    }
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(window, SW_HIDE);
    return SetGeometry(window, &frame, (flags & SWP_SHOWWINDOW) != 0, !(flags & SWP_NOZORDER), false);
}

LONG SetWindowLong(HWND window, int index, LONG value)
{
    return WithWindow(window, [&](State&, WindowRecord& record) -> LONG {
        if (index != GWL_STYLE) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        DWORD previous = FullStyle(record);
        record.style = static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_MINIMIZE);
        if (record.sdl)
            SDL_SetWindowBordered(record.sdl, HasBorder(record.style) ? SDL_TRUE : SDL_FALSE);
        return static_cast<LONG>(previous);
    });
}

BOOL SetWindowText(HWND window, const char* text)
{
    return WithWindow(window, [&](State&, WindowRecord& record) -> BOOL {
        record.title = text ? text : "";
        if (record.sdl)
            SDL_SetWindowTitle(record.sdl, record.title.c_str());
        return 1;
    });
}

int GetWindowText(HWND window, char* buffer, int size)
{
    return WithWindow(window, [&](State&, WindowRecord& record) -> int {
        if (!buffer || size <= 0)
            return 0;
        size_t count = std::min(record.title.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, record.title.data(), count);
        buffer[count] = '\0';
        return static_cast<int>(count);
    });
}

BOOL GetWindowInfo(HWND window, WINDOWINFO* info)
{
    if (!info || info->cbSize != sizeof(WINDOWINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WithWindow(window, [&](State& state, WindowRecord& record) -> BOOL {
        info->rcWindow = record.frame;
        info->rcClient = record.frame;
        info->dwStyle = FullStyle(record);
        info->dwExStyle = record.exStyle;
        info->dwWindowStatus = state.focus == window ? WS_ACTIVECAPTION : 0;
        info->cxWindowBorders = 0;
        info->cyWindowBorders = 0;
        info->atomWindowType = record.classAtom;
        info->wCreatorVersion = 0;
        return 1;
    });
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    return rect && WithWindow(window, [&](State&, WindowRecord& record) -> BOOL {
        *rect = record.minimised ? RECT{0, 0, 0, 0} : RECT{0, 0, Width(record.frame), Height(record.frame)};
        return 1;
    });
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    return rect && WithWindow(window, [&](State&, WindowRecord& record) -> BOOL {
        *rect = record.frame;
        return 1;
    });
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    RECT frame;
    if (!point || !GetWindowRect(window, &frame))
        return 0;
    point->x += frame.left;
    point->y += frame.top;
    return 1;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    RECT frame;
    if (!point || !GetWindowRect(window, &frame))
        return 0;
    point->x -= frame.left;
    point->y -= frame.top;
    return 1;
}

BOOL SetWindowDesktopFullscreen(HWND window, BOOL fullscreen)
{
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    std::vector<DisplayArea> displays = ListDisplays();
    State& state = GetState();
    RECT target;
    {
        Lock lock(state.lock);
        WindowRecord* record = LookUpOrFail(state, window);
        if (!record)
            return 0;
        if (record->desktopFullscreen == (fullscreen != 0))
            return 1;
        size_t display = reinterpret_cast<uintptr_t>(monitor);
        if (fullscreen && (display == 0 || display > displays.size())) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        if (fullscreen) {
            record->windowedFrame = record->frame;
            target = displays[display - 1].bounds;
            record->fullscreenFrame = target;
        } else {
            // A frame placed while in full screen (the game's saved windowed
            // frame) wins over the one kept when it began.
            const RECT& covered = record->fullscreenFrame;
            const RECT& now = record->frame;
            const bool placed = now.left != covered.left || now.top != covered.top || now.right != covered.right ||
                                now.bottom != covered.bottom;
            target = placed ? now : record->windowedFrame;
            if (record->sdl)
                SDL_SetWindowFullscreen(record->sdl, 0);
        }
        record->desktopFullscreen = fullscreen != 0;
    }
    BOOL done = SetGeometry(window, &target, false, false, true);
    if (fullscreen)
        WithWindow(window, [](State&, WindowRecord& record) -> BOOL {
            return record.sdl && SDL_SetWindowFullscreen(record.sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        });
    return done;
}

BOOL IsWindowDesktopFullscreen(HWND window)
{
    return WithWindow(window, [](State&, WindowRecord& record) -> BOOL { return record.desktopFullscreen; });
}

HGDIOBJ GetStockObject(int index)
{
    return index == BLACK_BRUSH ? kBlackBrush : nullptr;
}

} // namespace Kelvo
