// Inside the window layer only: the state its parts share. Engine code uses
// the public headers of this folder instead.
#pragma once

#include "platform/sys/window/LastError.h"
#include "platform/sys/window/WindowBackend.h"
#include "platform/sys/window/WindowTypes.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;

namespace Kelvo::WindowLayer {

struct ClassRecord
{
    ATOM atom = 0;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
};

// A cursor the layer made: its pixels (red, green, blue, alpha bytes per
// pixel, rows from the top), its hot spot, and SDL's cursor once made.
struct CursorRecord
{
    int width = 0;
    int height = 0;
    POINT hotSpot{0, 0};
    std::vector<uint32_t> pixels;
    int systemId = 0; // IDC_ARROW or IDC_HAND for the shared system cursors
    SDL_Cursor* sdl = nullptr;
};

struct WindowRecord
{
    std::string classKey;
    ATOM classAtom = 0;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    std::string title;
    DWORD style = 0; // without the state bits WS_VISIBLE and WS_MINIMIZE
    DWORD exStyle = 0;
    RECT frame{};    // screen coordinates; on Linux the frame is the client area
    bool visible = false;
    bool minimised = false;
    bool sizeReported = false; // a WM_SIZE has told the procedure its size
    bool destroying = false;
    bool trackingLeave = false;
    bool pointerLeft = false;
    bool touchRegistered = false;
    ULONG touchFlags = 0;
    bool drawnByRenderer = false;
    bool desktopFullscreen = false;
    RECT windowedFrame{}; // the frame to return to when desktop fullscreen ends
    RECT fullscreenFrame{}; // the display's bounds desktop fullscreen gave the window
    uint64_t zOrder = 0; // larger is nearer the top
    SDL_Window* sdl = nullptr;
    uint32_t sdlId = 0;  // SDL's window id; a stand-in number when headless
};

struct QueuedMessage
{
    MSG msg;
    LPARAM extraInfo;
    // The key state when the message was posted, which its handler reads
    // (GetKeyState): the layer may already have turned later key events
    // into messages, so the state of now can be past the message.
    std::array<bool, 256> keys{};
};

// A finger SDL reports, under the small id its WM_TOUCH records carry.
struct TouchContact
{
    int64_t device;
    int64_t finger;
    DWORD id;
    bool primary;
};

struct State
{
    // One lock for everything; never held while a window procedure runs or
    // while waiting for SDL events.
    std::recursive_mutex lock;
    std::condition_variable_any posted;
    uint64_t postCount = 0;

    WindowBackend backend = WindowBackend::Sdl;
    std::vector<HeadlessScreen> headless = std::vector<HeadlessScreen>(1); // never empty

    std::map<std::string, ClassRecord> classes; // by lower-case name
    std::map<uintptr_t, CursorRecord> cursors;
    uintptr_t nextCursor = 0x100;
    uint32_t nextAtom = 0xC000;
    std::map<uintptr_t, WindowRecord> windows;
    uintptr_t nextWindow = 0x10;
    uint64_t nextZOrder = 1;

    std::deque<QueuedMessage> queue;
    bool quitPosted = false;
    int quitCode = 0;

    HWND capture = nullptr;
    HWND focus = nullptr;
    bool applicationActive = false;
    POINT cursor{0, 0};
    bool keys[256] = {};

    std::map<uintptr_t, std::vector<TOUCHINPUT>> touchInputs;
    uintptr_t nextTouchInput = 1;
    std::vector<TouchContact> contacts;

    STICKYKEYS stickyKeys{};
    TOGGLEKEYS toggleKeys{};
    FILTERKEYS filterKeys{};

    bool videoStarted = false;
    uint32_t wakeEvent = 0;
    std::thread::id videoThread;
};

using Lock = std::unique_lock<std::recursive_mutex>;

State& GetState();

HWND ToHandle(uintptr_t id);
// The record of a live window, or null; the caller holds the lock.
WindowRecord* LookUpWindow(State& state, HWND window);

// Runs use(state, record) under the lock for a live window. A dead handle sets
// ERROR_INVALID_WINDOW_HANDLE and gives the zero of use's result.
template <typename Use>
auto WithWindow(HWND window, Use use)
{
    State& state = GetState();
    Lock lock(state.lock);
    WindowRecord* record = LookUpWindow(state, window);
    using Result = decltype(use(state, *record));
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return Result{};
    }
    return use(state, *record);
}
// The window SDL events name by this id, or null.
HWND FindSdlWindow(State& state, uint32_t sdlId);

// Calls the window's procedure directly, without the lock held; 0 when the
// window is gone.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues a message with its extra information and wakes a waiting reader.
void PostToQueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LPARAM extraInfo);
// Whether the key is down in the key state; VK_SHIFT, VK_CONTROL and VK_MENU
// are down while either of their left and right keys is.
bool IsKeyDownIn(const bool* keys, int virtualKey);
// Queues WM_PAINT unless one for the window is already waiting; true when queued.
bool PostPaint(HWND window);

// Milliseconds of the message clock.
DWORD MessageTime();

// The displays, the primary first; SDL video is started when needed.
struct DisplayArea
{
    RECT bounds;
    RECT work;
};
std::vector<DisplayArea> ListDisplays();

// Frees every cursor and its SDL cursor (the caller holds the lock).
void DestroyAllCursors(State& state);

// Restores the defaults of a fresh back end (the caller holds the lock).
void ResetState(State& state, WindowBackend backend);

inline LONG Width(const RECT& rect) { return rect.right - rect.left; }
inline LONG Height(const RECT& rect) { return rect.bottom - rect.top; }

} // namespace Kelvo::WindowLayer
