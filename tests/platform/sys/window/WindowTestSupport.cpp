#include "tests/platform/sys/window/WindowTestSupport.h"

#include <cstring>

namespace Kelvo::WindowTests {

std::vector<Received> WindowLayerTest::received;
std::vector<CREATESTRUCT> WindowLayerTest::creations;
std::map<UINT, LRESULT> WindowLayerTest::answers;

void RegisterTestClass(const char* name, WNDPROC procedure)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = name;
    ASSERT_NE(RegisterClass(&windowClass), 0) << name;
}

LRESULT WindowLayerTest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    received.push_back({window, message, wParam, lParam, GetMessageExtraInfo()});
    if (message == WM_NCCREATE || message == WM_CREATE)
        creations.push_back(*reinterpret_cast<const CREATESTRUCT*>(lParam));
    auto answer = answers.find(message);
    if (answer != answers.end())
        return answer->second;
    return DefWindowProc(window, message, wParam, lParam);
}

void WindowLayerTest::SetUp()
{
    SelectWindowBackend(WindowBackend::Headless);
    received.clear();
    creations.clear();
    answers.clear();
    RegisterTestClass("TestWindow", &Procedure);
}

void WindowLayerTest::TearDown()
{
    SelectWindowBackend(WindowBackend::Headless);
}

HWND WindowLayerTest::MakeWindow(const RECT& frame, void* parameter, DWORD style)
{
    return CreateWindowEx(0, "TestWindow", "Test", style, frame.left, frame.top, frame.right - frame.left,
        frame.bottom - frame.top, nullptr, nullptr, nullptr, parameter);
}

std::vector<MSG> WindowLayerTest::TakeAll()
{
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        taken.push_back(msg);
    return taken;
}

void WindowLayerTest::DispatchAll()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

std::vector<UINT> WindowLayerTest::ReceivedMessages() const
{
    std::vector<UINT> messages;
    for (const Received& r : received)
        messages.push_back(r.message);
    return messages;
}

SDL_Event KeyEvent(bool down, SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers, Uint32 windowId, bool repeat)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = symbol;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event MouseButtonEvent(bool down, Uint8 button, int x, int y, Uint32 windowId, Uint32 mouse)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.which = mouse;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotionEvent(int x, int y, Uint32 windowId, Uint32 mouse)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.which = mouse;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event WheelEvent(int notches, Uint32 windowId, Uint32 direction)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = windowId;
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = direction;
    return event;
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 windowId, SDL_TouchID device)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = windowId;
    return event;
}

SDL_Event WindowEvent(Uint8 kind, Uint32 windowId, int data1, int data2)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = windowId;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event TextEvent(const char* text, Uint32 windowId)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

} // namespace Kelvo::WindowTests
