#include "platform/sys/window/SdlEvents.h"

#include "platform/sys/window/WindowState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kelvo {

using namespace WindowLayer;

namespace {

struct KeyMapping
{
    SDL_Scancode scancode;
    int virtualKey;
};

constexpr KeyMapping kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
};

// The virtual key of an SDL key, 0 for keys the engine has no use for. Letters
// follow the keyboard layout where it gives Latin letters (as Windows does),
// everything else the key's position.
int VirtualKey(const SDL_Keysym& key)
{
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + (key.sym - SDLK_a);
    SDL_Scancode code = key.scancode;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return 'A' + (code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return '1' + (code - SDL_SCANCODE_1);
    if (code == SDL_SCANCODE_0)
        return '0';
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + (code - SDL_SCANCODE_KP_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return VK_F1 + (code - SDL_SCANCODE_F1);
    if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24)
        return VK_F1 + 12 + (code - SDL_SCANCODE_F13);
    for (const KeyMapping& mapping : kKeys)
        if (mapping.scancode == code)
            return mapping.virtualKey;
    return 0;
}

// Key messages name the modifier, not its side.
int MessageKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return virtualKey;
    }
}

WORD Clamp16(LONG value)
{
    return static_cast<WORD>(static_cast<SHORT>(std::clamp<LONG>(value, -32768, 32767)));
}

LPARAM PointParam(POINT point)
{
    return MAKELPARAM(Clamp16(point.x), Clamp16(point.y));
}

bool Down(const State& state, int key)
{
    return state.keys[key];
}

WPARAM MouseKeys(const State& state)
{
    WPARAM keys = 0;
    keys |= Down(state, VK_LBUTTON) ? MK_LBUTTON : 0;
    keys |= Down(state, VK_RBUTTON) ? MK_RBUTTON : 0;
    keys |= Down(state, VK_MBUTTON) ? MK_MBUTTON : 0;
    keys |= Down(state, VK_LSHIFT) || Down(state, VK_RSHIFT) || Down(state, VK_SHIFT) ? MK_SHIFT : 0;
    keys |= Down(state, VK_LCONTROL) || Down(state, VK_RCONTROL) || Down(state, VK_CONTROL) ? MK_CONTROL : 0;
    return keys;
}

// Keyboard messages go to the focus window, else to the window SDL names.
HWND KeyboardTarget(State& state, uint32_t sdlId)
{
    if (state.focus && LookUpWindow(state, state.focus))
        return state.focus;
    return FindSdlWindow(state, sdlId);
}

struct MouseTarget
{
    HWND window = nullptr;
    POINT client{};
    POINT screen{};
};

// SDL gives positions relative to the window it names; the capturing window
// gets them relative to itself, negative when the pointer is left of or above it.
MouseTarget FindMouseTarget(State& state, uint32_t sdlId, int x, int y)
{
    MouseTarget target;
    HWND source = FindSdlWindow(state, sdlId);
    target.window = state.capture && LookUpWindow(state, state.capture) ? state.capture : source;
    if (!target.window)
        return target;
    const RECT& origin = LookUpWindow(state, source ? source : target.window)->frame;
    target.screen = POINT{origin.left + x, origin.top + y};
    const RECT& frame = LookUpWindow(state, target.window)->frame;
    target.client = POINT{target.screen.x - frame.left, target.screen.y - frame.top};
    return target;
}

int TranslateWindowEvent(State& state, const SDL_WindowEvent& event)
{
    HWND window = FindSdlWindow(state, event.windowID);
    WindowRecord* record = LookUpWindow(state, window);
    if (!record)
        return 0;
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        return PostPaint(window) ? 1 : 0;
    case SDL_WINDOWEVENT_MOVED:
        record->frame = RECT{event.data1, event.data2, event.data1 + Width(record->frame),
            event.data2 + Height(record->frame)};
        return 0;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (event.data1 == Width(record->frame) && event.data2 == Height(record->frame))
            return 0;
        record->frame.right = record->frame.left + std::max(event.data1, 0);
        record->frame.bottom = record->frame.top + std::max(event.data2, 0);
        if (record->minimised)
            return 0;
        record->sizeReported = true;
        PostToQueue(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Width(record->frame)), WORD(Height(record->frame))), 0);
        return 1;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (record->minimised)
            return 0;
        record->minimised = true;
        PostToQueue(window, WM_SIZE, SIZE_MINIMIZED, 0, 0);
        return 1;
    case SDL_WINDOWEVENT_RESTORED:
        if (!record->minimised)
            return 0;
        record->minimised = false;
        PostToQueue(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(Width(record->frame)), WORD(Height(record->frame))), 0);
        return 1;
    case SDL_WINDOWEVENT_ENTER:
        record->pointerLeft = false;
        return 0;
    case SDL_WINDOWEVENT_LEAVE:
        record->pointerLeft = true;
        if (!record->trackingLeave)
            return 0;
        record->trackingLeave = false;
        PostToQueue(window, WM_MOUSELEAVE, 0, 0, 0);
        return 1;
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        state.focus = window;
        int posted = 0;
        if (!state.applicationActive) {
            state.applicationActive = true;
            PostToQueue(window, WM_ACTIVATEAPP, 1, 0, 0);
            ++posted;
        }
        PostToQueue(window, WM_NCACTIVATE, 1, 0, 0);
        return posted + 1;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        if (state.focus == window)
            state.focus = nullptr;
        PostToQueue(window, WM_NCACTIVATE, 0, 0, 0);
        if (!state.applicationActive)
            return 1;
        state.applicationActive = false;
        PostToQueue(window, WM_ACTIVATEAPP, 0, 0, 0);
        return 2;
    }
    case SDL_WINDOWEVENT_CLOSE:
        PostToQueue(window, WM_CLOSE, 0, 0, 0);
        return 1;
    default:
        return 0;
    }
}

int TranslateKey(State& state, const SDL_KeyboardEvent& event)
{
    bool down = event.type == SDL_KEYDOWN;
    int key = VirtualKey(event.keysym);
    if (key == 0)
        return 0;
    state.keys[key] = down;
    HWND window = KeyboardTarget(state, event.windowID);
    if (!window)
        return 0;

    int messageKey = MessageKey(key);
    bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
    // As on Windows: Alt itself, keys with Alt held and F10 make the system forms.
    bool system = !ctrl && (alt || messageKey == VK_MENU || messageKey == VK_F10);
    WORD flags = (alt ? KF_ALTDOWN : 0) | (down ? (event.repeat ? KF_REPEAT : 0) : (KF_REPEAT | KF_UP));
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostToQueue(window, message, static_cast<WPARAM>(messageKey), MAKELPARAM(1, flags), 0);
    return 1;
}

// Decodes one UTF-8 sequence at text[at]; 0 with length 1 for a malformed one.
uint32_t DecodeUtf8(const unsigned char* text, size_t size, size_t at, size_t& length)
{
    length = 1;
    unsigned char lead = text[at];
    if (lead < 0x80)
        return lead;
    size_t count = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (count == 0 || at + count > size)
        return 0;
    uint32_t value = lead & (0x7F >> count);
    for (size_t i = 1; i < count; ++i) {
        if ((text[at + i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (text[at + i] & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[count] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    length = count;
    return value;
}

int TranslateText(State& state, const SDL_TextInputEvent& event)
{
    HWND window = KeyboardTarget(state, event.windowID);
    if (!window)
        return 0;
    const auto* text = reinterpret_cast<const unsigned char*>(event.text);
    size_t size = strnlen(event.text, sizeof event.text);
    int posted = 0;
    for (size_t at = 0; at < size;) {
        size_t length;
        uint32_t character = DecodeUtf8(text, size, at, length);
        at += length;
        if (character == 0)
            continue;
        PostToQueue(window, WM_CHAR, character, 1, 0);
        ++posted;
    }
    return posted;
}

LPARAM MouseExtraInfo(Uint32 which)
{
    return which == SDL_TOUCH_MOUSEID ? MI_WP_SIGNATURE : 0;
}

int TranslateMouseMotion(State& state, const SDL_MouseMotionEvent& event)
{
    MouseTarget target = FindMouseTarget(state, event.windowID, event.x, event.y);
    if (!target.window)
        return 0;
    state.cursor = target.screen;
    if (HWND source = FindSdlWindow(state, event.windowID))
        LookUpWindow(state, source)->pointerLeft = false;
    PostToQueue(target.window, WM_MOUSEMOVE, MouseKeys(state), PointParam(target.client), MouseExtraInfo(event.which));
    return 1;
}

int TranslateMouseButton(State& state, const SDL_MouseButtonEvent& event)
{
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    int key;
    UINT message;
    switch (event.button) {
    case SDL_BUTTON_LEFT:
        key = VK_LBUTTON;
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        key = VK_RBUTTON;
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        key = VK_MBUTTON;
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    default:
        return 0;
    }
    state.keys[key] = down;
    MouseTarget target = FindMouseTarget(state, event.windowID, event.x, event.y);
    if (!target.window)
        return 0;
    state.cursor = target.screen;
    PostToQueue(target.window, message, MouseKeys(state), PointParam(target.client), MouseExtraInfo(event.which));
    return 1;
}

// 120 per notch, negative toward the user; lParam holds the screen position, as on Windows.
int TranslateMouseWheel(State& state, const SDL_MouseWheelEvent& event)
{
    MouseTarget target = FindMouseTarget(state, event.windowID, 0, 0);
    if (!target.window)
        return 0;
    float notches = event.preciseY != 0.0f ? event.preciseY : static_cast<float>(event.y);
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    LONG delta = std::lround(notches * WHEEL_DELTA);
    if (delta == 0)
        return 0;
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(MouseKeys(state)), Clamp16(delta));
    PostToQueue(target.window, WM_MOUSEWHEEL, wParam, PointParam(state.cursor), MouseExtraInfo(event.which));
    return 1;
}

DWORD SmallestFreeContactId(const State& state)
{
    for (DWORD id = 0;; ++id) {
        bool used = std::any_of(state.contacts.begin(), state.contacts.end(),
            [id](const TouchContact& contact) { return contact.id == id; });
        if (!used)
            return id;
    }
}

int TranslateFinger(State& state, const SDL_TouchFingerEvent& event)
{
    if (event.touchId == SDL_MOUSE_TOUCHID)
        return 0; // made from the mouse; the mouse messages stand for it
    HWND window = FindSdlWindow(state, event.windowID);
    WindowRecord* record = LookUpWindow(state, window);
    if (!record || !record->touchRegistered)
        return 0;

    auto contact = std::find_if(state.contacts.begin(), state.contacts.end(), [&](const TouchContact& c) {
        return c.device == event.touchId && c.finger == event.fingerId;
    });
    DWORD flags;
    if (event.type == SDL_FINGERDOWN) {
        if (contact == state.contacts.end()) {
            // A finger that touches an empty glass is the primary one until it lifts.
            bool primary = state.contacts.empty();
            state.contacts.push_back({event.touchId, event.fingerId, SmallestFreeContactId(state), primary});
            contact = std::prev(state.contacts.end());
        }
        flags = TOUCHEVENTF_DOWN;
    } else if (contact == state.contacts.end()) {
        return 0; // a finger whose press went elsewhere
    } else {
        flags = event.type == SDL_FINGERUP ? TOUCHEVENTF_UP : TOUCHEVENTF_MOVE;
    }

    // SDL positions fingers relative to the window, 0 to 1.
    const RECT& frame = record->frame;
    TOUCHINPUT input{};
    input.x = std::lround((frame.left + event.x * Width(frame)) * 100.0);
    input.y = std::lround((frame.top + event.y * Height(frame)) * 100.0);
    input.hSource = reinterpret_cast<HANDLE>(static_cast<intptr_t>(event.touchId));
    input.dwID = contact->id;
    input.dwFlags = flags | (contact->primary ? TOUCHEVENTF_PRIMARY : 0);
    input.dwTime = MessageTime();
    if (event.type == SDL_FINGERUP)
        state.contacts.erase(contact);

    uintptr_t handle = state.nextTouchInput++;
    state.touchInputs[handle] = {input};
    PostToQueue(window, WM_TOUCH, MAKEWPARAM(1, 0), static_cast<LPARAM>(handle), 0);
    return 1;
}

// SDL asks the program to end (the last window closed, or a signal): every window is asked to close.
int TranslateQuit(State& state)
{
    int posted = 0;
    for (const auto& [id, record] : state.windows) {
        if (record.destroying)
            continue;
        PostToQueue(ToHandle(id), WM_CLOSE, 0, 0, 0);
        ++posted;
    }
    return posted;
}

} // namespace

int TranslateSdlEvent(const SDL_Event& event)
{
    State& state = GetState();
    Lock lock(state.lock);
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(state, event.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TranslateKey(state, event.key);
    case SDL_TEXTINPUT:
        return TranslateText(state, event.text);
    case SDL_MOUSEMOTION:
        return TranslateMouseMotion(state, event.motion);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateMouseButton(state, event.button);
    case SDL_MOUSEWHEEL:
        return TranslateMouseWheel(state, event.wheel);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return TranslateFinger(state, event.tfinger);
    case SDL_QUIT:
        return TranslateQuit(state);
    default:
        return 0;
    }
}

SDL_Window* GetSdlWindow(HWND window)
{
    return WithWindow(window, [](State&, WindowRecord& record) {
        record.drawnByRenderer = true;
        return record.sdl;
    });
}

uint32_t GetWindowSdlId(HWND window)
{
    return WithWindow(window, [](State&, WindowRecord& record) { return record.sdlId; });
}

} // namespace Kelvo
