// A recording window procedure and SDL event makers for the window layer's tests.
#pragma once

#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/SdlEvents.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Kelvo::WindowTests {

// A message number of the tests' own.
constexpr UINT kTestMessage = 0x0401;

struct Received
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LPARAM extraInfo; // GetMessageExtraInfo while the message was handled
};

// Registers a class with the black background of the game window.
void RegisterTestClass(const char* name, WNDPROC procedure);

// Every test starts on a fresh headless back end with the class "TestWindow",
// whose procedure records what it gets and answers from `answers` (else
// DefWindowProc).
class WindowLayerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    HWND MakeWindow(const RECT& frame, void* parameter = nullptr, DWORD style = WS_CAPTION | WS_SYSMENU);
    // Takes every queued message without dispatching it.
    std::vector<MSG> TakeAll();
    // Dispatches every queued message; WM_QUIT stays queued.
    void DispatchAll();
    std::vector<UINT> ReceivedMessages() const;

    static std::vector<Received> received;
    static std::vector<CREATESTRUCT> creations; // copies of what WM_NCCREATE and WM_CREATE carried
    static std::map<UINT, LRESULT> answers;
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

SDL_Event KeyEvent(bool down, SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers, Uint32 windowId,
    bool repeat = false);
SDL_Event MouseButtonEvent(bool down, Uint8 button, int x, int y, Uint32 windowId, Uint32 mouse = 0);
SDL_Event MouseMotionEvent(int x, int y, Uint32 windowId, Uint32 mouse = 0);
SDL_Event WheelEvent(int notches, Uint32 windowId, Uint32 direction = SDL_MOUSEWHEEL_NORMAL);
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 windowId, SDL_TouchID device = 7);
SDL_Event WindowEvent(Uint8 kind, Uint32 windowId, int data1 = 0, int data2 = 0);
SDL_Event TextEvent(const char* text, Uint32 windowId);

} // namespace Kelvo::WindowTests
