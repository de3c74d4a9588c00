#include "platform/win32/Win32LowLevelInputSource.h"

#include "platform/input/InputEvent.h"
#include "platform/input/LowLevelInput.h"
#include "platform/sys/window/InputState.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/TouchInput.h"
#include "platform/sys/window/Window.h"

#include <vector>

namespace Kelvo {

namespace {

constexpr uint32_t kPenOrTouchSignature = 0xFF515700u;
constexpr float kWheelUnitsPerNotch = 72.0f;

// As the key stood when the message being handled was posted: a quickly
// typed combination is turned into messages at once, its modifiers already
// let go by the time its letter's message is handled.
bool IsHeld(int virtualKey)
{
    return (static_cast<uint16_t>(GetKeyState(virtualKey)) & 0xFF00u) != 0;
}

uint32_t ButtonOf(UINT message)
{
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return MOUSE_RIGHT;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return MOUSE_MIDDLE;
    default:
        return MOUSE_LEFT;
    }
}

bool IsModifierKey(WPARAM virtualKey)
{
    return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU ||
           (virtualKey >= VK_LSHIFT && virtualKey <= VK_RMENU);
}

} // namespace

std::shared_ptr<Win32LowLevelInputSource> Win32LowLevelInputSource::Create(HWND window)
{
    std::shared_ptr<Win32LowLevelInputSource> source(new Win32LowLevelInputSource());
    if (!source->Init(source, window))
        return nullptr;
    return source;
}

bool Win32LowLevelInputSource::Init(const std::shared_ptr<Win32LowLevelInputSource>& self, HWND window)
{
    m_self = self;
    m_window = window;
    LoadTouchFunctions();
    m_capabilities = static_cast<int32_t>(INPUT_CAPABILITY_MOUSE | (m_touch ? INPUT_CAPABILITY_TOUCH : 0u));
    m_mouseInside = false;
    // Palm rejection off: every contact counts.
    if (m_touch)
        m_touch->registerTouchWindow(m_window, TWF_WANTPALM);
    m_clientWidth = m_clientHeight = 0;
    return true;
}

Win32LowLevelInputSource::~Win32LowLevelInputSource()
{
    if (m_touch)
        m_touch->unregisterTouchWindow(m_window);
    m_touch.reset();
    m_sink.reset();
}

void Win32LowLevelInputSource::LoadTouchFunctions()
{
    const int digitizer = GetSystemMetrics(SM_DIGITIZER);
    const bool touchReady =
        (digitizer & NID_READY) != 0 && (digitizer & (NID_INTEGRATED_TOUCH | NID_EXTERNAL_TOUCH)) != 0;
    if (!touchReady)
        return;
    // The window layer always has the touch functions; only the digitizer decides.
    m_touch = std::make_unique<STouchFunctions>(STouchFunctions{
        &CloseTouchInputHandle, &GetTouchInputInfo, &IsTouchWindow, &RegisterTouchWindow, &UnregisterTouchWindow});
}

void Win32LowLevelInputSource::SetSink(std::shared_ptr<ILowLevelInput> sink)
{
    m_sink = std::move(sink);
}

void Win32LowLevelInputSource::SetClientSize(int32_t width, int32_t height)
{
    m_clientWidth = width;
    m_clientHeight = height;
}

void Win32LowLevelInputSource::NotifyActivated()
{
    if (m_sink)
        m_sink->OnActivate();
}

void Win32LowLevelInputSource::NotifyDeactivated()
{
    if (m_sink)
        m_sink->OnDeactivate();
}

uint32_t Win32LowLevelInputSource::ReadModifiers()
{
    return (IsHeld(VK_MENU) ? MODIFIER_ALT : 0u) | (IsHeld(VK_SHIFT) ? MODIFIER_SHIFT : 0u) |
           (IsHeld(VK_CONTROL) ? MODIFIER_CTRL : 0u);
}

uint32_t Win32LowLevelInputSource::VirtualKeyToKeyCode(WPARAM virtualKey)
{
    const int vk = static_cast<int>(virtualKey);
    if (vk >= '0' && vk <= '9')
        return KEY_0 + static_cast<uint32_t>(vk - '0');
    if (vk >= 'A' && vk <= 'Z')
        return KEY_A + static_cast<uint32_t>(vk - 'A');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return KEY_NUMPAD_0 + static_cast<uint32_t>(vk - VK_NUMPAD0);
    if (vk >= VK_MULTIPLY && vk <= VK_DIVIDE)
        return KEY_NUMPAD_MULTIPLY + static_cast<uint32_t>(vk - VK_MULTIPLY);
    if (vk >= VK_F1 && vk <= VK_F24)
        return KEY_F1 + static_cast<uint32_t>(vk - VK_F1);
    switch (vk) {
    case VK_LBUTTON:
        return KEY_MOUSE_LEFT;
    case VK_RBUTTON:
        return KEY_MOUSE_RIGHT;
    case VK_MBUTTON:
        return KEY_MOUSE_MIDDLE;
    case VK_BACK:
        return KEY_BACKSPACE;
    case VK_TAB:
        return KEY_TAB;
    case VK_RETURN:
        return KEY_ENTER;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return KEY_SHIFT;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return KEY_CTRL;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        return KEY_ALT;
    case VK_CAPITAL:
        return KEY_CAPS_LOCK;
    case VK_ESCAPE:
        return KEY_ESCAPE;
    case VK_SPACE:
        return KEY_SPACE;
    case VK_PRIOR:
        return KEY_PAGE_UP;
    case VK_NEXT:
        return KEY_PAGE_DOWN;
    case VK_END:
        return KEY_END;
    case VK_HOME:
        return KEY_HOME;
    case VK_LEFT:
        return KEY_LEFT;
    case VK_UP:
        return KEY_UP;
    case VK_RIGHT:
        return KEY_RIGHT;
    case VK_DOWN:
        return KEY_DOWN;
    case VK_SNAPSHOT:
        return KEY_PRINT_SCREEN;
    case VK_INSERT:
        return KEY_INSERT;
    case VK_DELETE:
        return KEY_DELETE;
    case VK_LWIN:
    case VK_RWIN:
        return KEY_WINDOWS;
    case VK_OEM_COMMA:
        return KEY_COMMA;
    case VK_OEM_PERIOD:
        return KEY_PERIOD;
    case VK_OEM_3:
        return KEY_GRAVE;
    default:
        return KEY_NONE;
    }
}

bool Win32LowLevelInputSource::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        ReportKey(wParam, true);
        return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        ReportKey(wParam, false);
        return false;
    case WM_UNICHAR:
        if (wParam == UNICODE_NOCHAR)
            return true;
        [[fallthrough]];
    case WM_CHAR:
        if (m_sink)
            m_sink->OnCharacter(static_cast<uint32_t>(wParam));
        return true;
    case WM_TOUCH:
        if (!m_touch)
            return false;
        ReportTouch(window, lParam, wParam);
        return true;
    default:
        if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL)
            return ReportMouse(message, lParam, wParam);
        return false;
    }
}

void Win32LowLevelInputSource::ReportKey(WPARAM virtualKey, bool down)
{
    if (!m_sink)
        return;
    const uint32_t modifiers = ReadModifiers();
    if (IsModifierKey(virtualKey)) {
        // Any modifier message re-states all three, so a release the window
        // missed is caught up here.
        const std::pair<uint32_t, uint32_t> modifierKeys[] = {
            {KEY_SHIFT, MODIFIER_SHIFT}, {KEY_CTRL, MODIFIER_CTRL}, {KEY_ALT, MODIFIER_ALT}};
        for (const auto& [key, bit] : modifierKeys) {
            if (modifiers & bit)
                m_sink->OnKeyDown(key, modifiers);
            else
                m_sink->OnKeyUp(key, modifiers);
        }
        return;
    }
    const uint32_t key = VirtualKeyToKeyCode(virtualKey);
    if (key == KEY_NONE)
        return;
    if (down)
        m_sink->OnKeyDown(key, modifiers);
    else
        m_sink->OnKeyUp(key, modifiers);
}

bool Win32LowLevelInputSource::ReportMouse(UINT message, LPARAM lParam, WPARAM wParam)
{
    // Made from pen or touch input, which arrives as WM_TOUCH.
    if ((static_cast<uint32_t>(GetMessageExtraInfo()) & kPenOrTouchSignature) == kPenOrTouchSignature)
        return false;
    const vec2 position(static_cast<float>(GET_X_LPARAM(lParam)), static_cast<float>(GET_Y_LPARAM(lParam)));
    switch (message) {
    case WM_MOUSEMOVE:
        if (m_sink)
            m_sink->OnMouseMove(position, ReadModifiers());
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        SetCapture(m_window);
        if (m_sink)
            m_sink->OnMouseDown(position, ButtonOf(message), ReadModifiers());
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (m_sink)
            m_sink->OnMouseUp(position, ButtonOf(message), ReadModifiers());
        if (GetCapture() == m_window)
            ReleaseCapture();
        return true;
    case WM_MOUSEWHEEL: {
        const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / static_cast<float>(WHEEL_DELTA);
        if (m_sink)
            m_sink->OnMouseWheel(notches * kWheelUnitsPerNotch, ReadModifiers());
        return true;
    }
    default:
        return false; // double clicks and the rest of the range
    }
}

void Win32LowLevelInputSource::ReportTouch(HWND window, LPARAM lParam, WPARAM wParam)
{
    const auto input = reinterpret_cast<HTOUCHINPUT>(lParam);
    std::vector<TOUCHINPUT> records(LOWORD(wParam), TOUCHINPUT{});
    const bool read = m_touch->getTouchInputInfo(input, static_cast<UINT>(records.size()), records.data(),
                                                 static_cast<int>(sizeof(TOUCHINPUT))) != 0;
    if (read && m_sink) {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        for (const TOUCHINPUT& record : records) {
            // Records hold hundredths of a screen pixel.
            const vec2 position(static_cast<float>(record.x / 100 - origin.x),
                                static_cast<float>(record.y / 100 - origin.y));
            const int32_t id = static_cast<int32_t>(record.dwID);
            const bool primary = (record.dwFlags & TOUCHEVENTF_PRIMARY) != 0;
            if (record.dwFlags & TOUCHEVENTF_DOWN)
                m_sink->OnTouchDown(id, position, primary);
            else if (record.dwFlags & TOUCHEVENTF_UP)
                m_sink->OnTouchUp(id, position, primary);
            else if (record.dwFlags & TOUCHEVENTF_MOVE)
                m_sink->OnTouchMove(id, position, primary);
        }
    }
    // A consumed message never reaches the default procedure, so its handle
    // is closed here whatever the read gave.
    m_touch->closeTouchInputHandle(input);
}

void Win32LowLevelInputSource::UpdateMouseInside()
{
    // A drag that left the window still counts as inside.
    const bool inside = IsCursorOverWindow() || GetCapture() == m_window;
    if (inside == m_mouseInside || !m_sink)
        return;
    if (inside)
        m_sink->OnMouseEnter();
    else
        m_sink->OnMouseLeave();
    m_mouseInside = inside;
}

void Win32LowLevelInputSource::SetCursorPosition(const vec2& position)
{
    POINT point{static_cast<LONG>(position.x), static_cast<LONG>(position.y)};
    ClientToScreen(m_window, &point);
    SetCursorPos(point.x, point.y);
}

vec2 Win32LowLevelInputSource::GetCursorPosition()
{
    POINT point{0, 0};
    GetCursorPos(&point);
    ScreenToClient(m_window, &point);
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

bool Win32LowLevelInputSource::IsPointInClient(const vec2& point)
{
    RECT client{};
    if (!GetClientRect(m_window, &client))
        return false;
    const LONG x = static_cast<LONG>(point.x);
    const LONG y = static_cast<LONG>(point.y);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

bool Win32LowLevelInputSource::IsCursorOverWindow()
{
    POINT point{0, 0};
    if (!GetCursorPos(&point) || WindowFromPoint(point) != m_window)
        return false;
    ScreenToClient(m_window, &point);
    return IsPointInClient({static_cast<float>(point.x), static_cast<float>(point.y)});
}

vec2 Win32LowLevelInputSource::GetClientSize()
{
    if (m_clientWidth != 0 && m_clientHeight != 0)
        return {static_cast<float>(m_clientWidth), static_cast<float>(m_clientHeight)};
    RECT client{};
    if (!GetClientRect(m_window, &client))
        return {100.0f, 100.0f};
    return {static_cast<float>(client.right), static_cast<float>(client.bottom)};
}

} // namespace Kelvo
