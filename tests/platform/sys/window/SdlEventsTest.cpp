#include "platform/sys/window/InputState.h"
#include "platform/sys/window/LastError.h"
#include "platform/sys/window/SdlEvents.h"
#include "platform/sys/window/TouchInput.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::WindowTests {
namespace {

// SDL events made here, no video: the translation alone, on a headless window.
class SdlEventTranslation : public WindowLayerTest
{
protected:
    void SetUp() override
    {
        WindowLayerTest::SetUp();
        window = MakeWindow({100, 50, 500, 350});
        id = GetWindowSdlId(window);
        received.clear();
    }

    // Translates the event and takes what it posted.
    std::vector<MSG> Translate(const SDL_Event& event)
    {
        int posted = TranslateSdlEvent(event);
        std::vector<MSG> taken = TakeAll();
        EXPECT_EQ(posted, static_cast<int>(taken.size()));
        return taken;
    }

    std::vector<TOUCHINPUT> TouchRecords(const MSG& msg)
    {
        std::vector<TOUCHINPUT> records(LOWORD(msg.wParam));
        EXPECT_TRUE(GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(msg.lParam), static_cast<UINT>(records.size()),
            records.data(), sizeof(TOUCHINPUT)));
        return records;
    }

    HWND window = nullptr;
    Uint32 id = 0;
};

TEST_F(SdlEventTranslation, KeysBecomeKeyMessagesWithVirtualKeys)
{
    struct Case
    {
        const char* what;
        bool down;
        SDL_Scancode scancode;
        SDL_Keycode symbol;
        Uint16 modifiers;
        bool repeat;
        UINT message;
        WPARAM key;
    };
    const Case cases[] = {
        {"Alt+F4", true, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT, false, WM_SYSKEYDOWN, 115},
        {"F4", true, SDL_SCANCODE_F4, SDLK_F4, KMOD_NONE, false, WM_KEYDOWN, 115},
        {"Ctrl+Alt+F4", true, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT | KMOD_RCTRL, false, WM_KEYDOWN, 115},
        {"Alt+Enter up", false, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT, false, WM_SYSKEYUP, VK_RETURN},
        {"Alt pressed", true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, false, WM_SYSKEYDOWN, VK_MENU},
        {"Alt released", false, SDL_SCANCODE_RALT, SDLK_RALT, KMOD_NONE, false, WM_SYSKEYUP, VK_MENU},
        {"F10", true, SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, false, WM_SYSKEYDOWN, VK_F10},
        {"right Ctrl", true, SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, false, WM_KEYDOWN, VK_CONTROL},
        {"left Shift up", false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, false, WM_KEYUP, VK_SHIFT},
        {"layout letter", true, SDL_SCANCODE_A, SDLK_q, KMOD_NONE, false, WM_KEYDOWN, 'Q'},
        {"non-Latin letter", true, SDL_SCANCODE_F, 0x430, KMOD_NONE, false, WM_KEYDOWN, 'F'},
        {"digit by position", true, SDL_SCANCODE_1, '&', KMOD_NONE, false, WM_KEYDOWN, '1'},
        {"zero", true, SDL_SCANCODE_0, SDLK_0, KMOD_NONE, false, WM_KEYDOWN, '0'},
        {"pad Enter", true, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, false, WM_KEYDOWN, VK_RETURN},
        {"pad 5", true, SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, false, WM_KEYDOWN, 0x65},
        {"pad 0", true, SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, false, WM_KEYDOWN, VK_NUMPAD0},
        {"pad divide", true, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NONE, false, WM_KEYDOWN, VK_DIVIDE},
        {"F13", true, SDL_SCANCODE_F13, SDLK_F13, KMOD_NONE, false, WM_KEYDOWN, 0x7C},
        {"F24", true, SDL_SCANCODE_F24, SDLK_F24, KMOD_NONE, false, WM_KEYDOWN, VK_F24},
        {"grave", true, SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KMOD_NONE, false, WM_KEYDOWN, VK_OEM_3},
        {"Print Screen up", false, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, false, WM_KEYUP, VK_SNAPSHOT},
        {"left Windows", true, SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI, false, WM_KEYDOWN, VK_LWIN},
        {"repeat", true, SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, true, WM_KEYDOWN, VK_SPACE},
    };
    for (const Case& c : cases) {
        std::vector<MSG> messages = Translate(KeyEvent(c.down, c.scancode, c.symbol, c.modifiers, id, c.repeat));
        ASSERT_EQ(messages.size(), 1u) << c.what;
        const MSG& msg = messages[0];
        EXPECT_EQ(msg.hwnd, window) << c.what;
        EXPECT_EQ(msg.message, c.message) << c.what;
        EXPECT_EQ(msg.wParam, c.key) << c.what;
        EXPECT_EQ(LOWORD(msg.lParam), 1) << c.what << ": repeat count";
        EXPECT_EQ((msg.lParam >> 29) & 1, (c.modifiers & KMOD_ALT) ? 1 : 0) << c.what << ": Alt bit";
        EXPECT_EQ((msg.lParam >> 30) & 1, (!c.down || c.repeat) ? 1 : 0) << c.what << ": previous state";
        EXPECT_EQ((msg.lParam >> 31) & 1, c.down ? 0 : 1) << c.what << ": transition";
    }
}

TEST_F(SdlEventTranslation, KeysOutsideTheTableMakeNoMessage)
{
    const SDL_Scancode keys[] = {SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_PAUSE,
        SDL_SCANCODE_UNKNOWN};
    for (SDL_Scancode key : keys)
        EXPECT_TRUE(Translate(KeyEvent(true, key, SDLK_SEMICOLON, KMOD_NONE, id)).empty()) << key;
}

TEST_F(SdlEventTranslation, KeysGoToTheFocusWindowAndUpdateTheKeyState)
{
    HWND focus = MakeWindow({0, 0, 10, 10});
    SetFocus(focus);
    std::vector<MSG> messages = Translate(KeyEvent(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, id));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].hwnd, focus);
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_TRUE(GetAsyncKeyState(VK_LSHIFT) & 0x8000);
    EXPECT_FALSE(GetAsyncKeyState(VK_RSHIFT) & 0x8000);

    // The key state follows the keys even when no window takes them.
    SetFocus(nullptr);
    EXPECT_TRUE(Translate(KeyEvent(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, 0)).empty());
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(SdlEventTranslation, TextBecomesOneCharacterPerCodePoint)
{
    struct Case
    {
        const char* text;
        std::vector<WPARAM> characters;
    };
    const Case cases[] = {
        {"a\xE2\x82\xAC\xF0\x9F\x98\x80", {'a', 0x20AC, 0x1F600}},
        {"\xC3(", {'('}},                  // broken sequence
        {"\xC0\xAFz", {'z'}},              // overlong form
        {"\xED\xA0\x80y", {'y'}},          // surrogate
        {"\xF4\x90\x80\x80x", {'x'}},      // beyond U+10FFFF
        {"\xE2\x82", {}},                  // cut short
    };
    for (const Case& c : cases) {
        std::vector<WPARAM> characters;
        for (const MSG& msg : Translate(TextEvent(c.text, id))) {
            EXPECT_EQ(msg.message, WM_CHAR);
            characters.push_back(msg.wParam);
        }
        EXPECT_EQ(characters, c.characters) << c.text;
    }
}

TEST_F(SdlEventTranslation, MouseButtonsBecomeButtonMessagesAtClientPositions)
{
    struct Case
    {
        Uint8 button;
        bool down;
        UINT message;
        WPARAM keys;
    };
    const Case cases[] = {
        {SDL_BUTTON_LEFT, true, WM_LBUTTONDOWN, MK_LBUTTON},
        {SDL_BUTTON_RIGHT, true, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {SDL_BUTTON_MIDDLE, true, WM_MBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON},
        {SDL_BUTTON_LEFT, false, WM_LBUTTONUP, MK_RBUTTON | MK_MBUTTON},
        {SDL_BUTTON_RIGHT, false, WM_RBUTTONUP, MK_MBUTTON},
        {SDL_BUTTON_MIDDLE, false, WM_MBUTTONUP, 0},
    };
    for (const Case& c : cases) {
        std::vector<MSG> messages = Translate(MouseButtonEvent(c.down, c.button, 30, 40, id));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, c.message);
        EXPECT_EQ(messages[0].wParam, c.keys);
        EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 30);
        EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), 40);
    }
    EXPECT_TRUE(Translate(MouseButtonEvent(true, SDL_BUTTON_X1, 30, 40, id)).empty());

    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 130);
    EXPECT_EQ(cursor.y, 90);
}

TEST_F(SdlEventTranslation, MouseMovesCarryModifiersAndClampPositionsTo16Bits)
{
    SetHeadlessKeyState(VK_RCONTROL, true);
    SetHeadlessKeyState(VK_LSHIFT, true);
    std::vector<MSG> messages = Translate(MouseMotionEvent(40000, -40000, id));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(messages[0].wParam, MK_CONTROL | MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 32767);
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), -32768);
}

TEST_F(SdlEventTranslation, TouchSynthesisedClickCarriesThePenSignature)
{
    TranslateSdlEvent(MouseButtonEvent(false, SDL_BUTTON_LEFT, 5, 5, id, SDL_TOUCH_MOUSEID));
    TranslateSdlEvent(MouseButtonEvent(true, SDL_BUTTON_LEFT, 5, 5, id));
    DispatchAll();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, WM_LBUTTONUP);
    EXPECT_EQ(received[0].extraInfo & MI_WP_SIGNATURE, MI_WP_SIGNATURE);
    EXPECT_EQ(received[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(received[1].extraInfo, 0);
}

TEST_F(SdlEventTranslation, WheelNotchesAre120NegativeTowardTheUser)
{
    SetCursorPos(321, 123);
    struct Case
    {
        int notches;
        Uint32 direction;
        int delta;
    };
    const Case cases[] = {
        {-1, SDL_MOUSEWHEEL_NORMAL, -120},
        {2, SDL_MOUSEWHEEL_NORMAL, 240},
        {-1, SDL_MOUSEWHEEL_FLIPPED, 120},
        {1000, SDL_MOUSEWHEEL_NORMAL, 32767},
    };
    for (const Case& c : cases) {
        std::vector<MSG> messages = Translate(WheelEvent(c.notches, id, c.direction));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(messages[0].wParam), c.delta) << c.notches;
        // As on Windows the wheel's position is in screen coordinates.
        EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 321);
        EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), 123);
    }
    EXPECT_TRUE(Translate(WheelEvent(0, id)).empty());
}

TEST_F(SdlEventTranslation, CapturingWindowGetsReleasesOutsideItAtNegativePositions)
{
    HWND other = MakeWindow({0, 0, 50, 40});
    Uint32 otherId = GetWindowSdlId(other);
    Translate(MouseButtonEvent(true, SDL_BUTTON_LEFT, 10, 10, id));
    EXPECT_EQ(SetCapture(window), nullptr);

    std::vector<MSG> messages = Translate(MouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10, otherId));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].hwnd, window);
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), -90);
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), -40);

    // SDL itself reports a captured pointer relative to the capturing window.
    messages = Translate(MouseMotionEvent(-20, -30, id));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), -20);
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), -30);

    ReleaseCapture();
    messages = Translate(MouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10, otherId));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].hwnd, other);
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 10);

    EXPECT_TRUE(Translate(MouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10, 0)).empty()) << "no window";
}

TEST_F(SdlEventTranslation, FirstFingerDownGivesOnePrimaryTouchRecord)
{
    ASSERT_TRUE(RegisterTouchWindow(window, TWF_WANTPALM));
    std::vector<MSG> messages = Translate(FingerEvent(SDL_FINGERDOWN, 11, 0.5f, 0.25f, id));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_TOUCH);
    EXPECT_EQ(messages[0].hwnd, window);
    std::vector<TOUCHINPUT> records = TouchRecords(messages[0]);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dwFlags, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY);
    EXPECT_EQ(records[0].dwID, 0u);
    EXPECT_EQ(records[0].x, (100 + 200) * 100) << "hundredths of screen pixels";
    EXPECT_EQ(records[0].y, (50 + 75) * 100);
}

TEST_F(SdlEventTranslation, FingersKeepSmallIdsAndThePrimaryFlagUntilTheyLift)
{
    RegisterTouchWindow(window, 0);
    struct Step
    {
        Uint32 type;
        SDL_FingerID finger;
        bool reported;
        DWORD id;
        DWORD flags;
    };
    const Step steps[] = {
        {SDL_FINGERDOWN, 500, true, 0, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY},
        {SDL_FINGERDOWN, 900, true, 1, TOUCHEVENTF_DOWN},
        {SDL_FINGERMOTION, 900, true, 1, TOUCHEVENTF_MOVE},
        {SDL_FINGERMOTION, 500, true, 0, TOUCHEVENTF_MOVE | TOUCHEVENTF_PRIMARY},
        {SDL_FINGERUP, 500, true, 0, TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY},
        {SDL_FINGERDOWN, 700, true, 0, TOUCHEVENTF_DOWN}, // the glass was not empty
        {SDL_FINGERMOTION, 123, false, 0, 0},             // never pressed here
        {SDL_FINGERUP, 900, true, 1, TOUCHEVENTF_UP},
        {SDL_FINGERUP, 700, true, 0, TOUCHEVENTF_UP},
        {SDL_FINGERDOWN, 900, true, 0, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY},
    };
    for (const Step& step : steps) {
        std::vector<MSG> messages = Translate(FingerEvent(step.type, step.finger, 0.1f, 0.1f, id));
        ASSERT_EQ(messages.size(), step.reported ? 1u : 0u) << step.finger;
        if (!step.reported)
            continue;
        std::vector<TOUCHINPUT> records = TouchRecords(messages[0]);
        EXPECT_EQ(records[0].dwID, step.id) << step.finger;
        EXPECT_EQ(records[0].dwFlags, step.flags) << step.finger;
    }
}

TEST_F(SdlEventTranslation, FingersReachOnlyTouchWindows)
{
    EXPECT_TRUE(Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, id)).empty()) << "not registered";
    RegisterTouchWindow(window, TWF_WANTPALM);
    ULONG flags = 0;
    EXPECT_TRUE(IsTouchWindow(window, &flags));
    EXPECT_EQ(flags, TWF_WANTPALM);
    EXPECT_TRUE(Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, id, SDL_MOUSE_TOUCHID)).empty())
        << "made from the mouse";
    EXPECT_TRUE(Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0)).empty()) << "no window";
    UnregisterTouchWindow(window);
    EXPECT_FALSE(IsTouchWindow(window, &flags));
    EXPECT_TRUE(Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, id)).empty());
}

TEST_F(SdlEventTranslation, TouchRecordsAreNeverWrittenBeyondWhatWasAskedOrHeld)
{
    RegisterTouchWindow(window, 0);
    std::vector<MSG> messages = Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, id));
    ASSERT_EQ(messages.size(), 1u);
    auto input = reinterpret_cast<HTOUCHINPUT>(messages[0].lParam);

    TOUCHINPUT records[3];
    for (TOUCHINPUT& record : records)
        record.dwID = 0xBEEF;
    EXPECT_TRUE(GetTouchInputInfo(input, 0, records, sizeof(TOUCHINPUT)));
    EXPECT_EQ(records[0].dwID, 0xBEEFu);
    EXPECT_TRUE(GetTouchInputInfo(input, 3, records, sizeof(TOUCHINPUT)));
    EXPECT_EQ(records[0].dwID, 0u);
    EXPECT_EQ(records[1].dwID, 0xBEEFu);
    EXPECT_FALSE(GetTouchInputInfo(input, 1, records, sizeof(TOUCHINPUT) - 4));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    EXPECT_TRUE(CloseTouchInputHandle(input));
    EXPECT_FALSE(GetTouchInputInfo(input, 1, records, sizeof(TOUCHINPUT)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseTouchInputHandle(input));
}

TEST_F(SdlEventTranslation, DefaultProcedureAndDestructionCloseTouchHandles)
{
    RegisterTouchWindow(window, 0);
    TranslateSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, id));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessage(&msg); // the test procedure passes WM_TOUCH on to DefWindowProc
    TOUCHINPUT record;
    EXPECT_FALSE(GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(msg.lParam), 1, &record, sizeof record));

    TranslateSdlEvent(FingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f, id));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    DestroyWindow(window);
    EXPECT_FALSE(GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(msg.lParam), 1, &record, sizeof record));
}

TEST_F(SdlEventTranslation, FocusBecomesActivation)
{
    struct Step
    {
        Uint8 event;
        std::vector<std::pair<UINT, WPARAM>> messages;
        bool focused;
    };
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, {{WM_ACTIVATEAPP, 1}, {WM_NCACTIVATE, 1}}, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {{WM_NCACTIVATE, 1}}, true},
        {SDL_WINDOWEVENT_FOCUS_LOST, {{WM_NCACTIVATE, 0}, {WM_ACTIVATEAPP, 0}}, false},
        {SDL_WINDOWEVENT_FOCUS_LOST, {{WM_NCACTIVATE, 0}}, false},
    };
    for (const Step& step : steps) {
        std::vector<std::pair<UINT, WPARAM>> messages;
        for (const MSG& msg : Translate(WindowEvent(step.event, id))) {
            EXPECT_EQ(msg.hwnd, window);
            messages.emplace_back(msg.message, msg.wParam);
        }
        EXPECT_EQ(messages, step.messages);
        EXPECT_EQ(GetFocus() == window, step.focused);
    }
}

TEST_F(SdlEventTranslation, SizeMinimiseAndRestoreBecomeWindowSize)
{
    struct Step
    {
        Uint8 event;
        int width;
        int height;
        std::vector<std::pair<WPARAM, LPARAM>> sizes;
    };
    const Step steps[] = {
        {SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480, {{SIZE_RESTORED, MAKELPARAM(640, 480)}}},
        {SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480, {}},
        {SDL_WINDOWEVENT_MINIMIZED, 0, 0, {{SIZE_MINIMIZED, 0}}},
        {SDL_WINDOWEVENT_MINIMIZED, 0, 0, {}},
        {SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600, {}}, // the size is kept for the restore
        {SDL_WINDOWEVENT_RESTORED, 0, 0, {{SIZE_RESTORED, MAKELPARAM(800, 600)}}},
        {SDL_WINDOWEVENT_RESTORED, 0, 0, {}},
    };
    for (const Step& step : steps) {
        std::vector<std::pair<WPARAM, LPARAM>> sizes;
        for (const MSG& msg : Translate(WindowEvent(step.event, id, step.width, step.height))) {
            EXPECT_EQ(msg.message, WM_SIZE);
            sizes.emplace_back(msg.wParam, msg.lParam);
        }
        EXPECT_EQ(sizes, step.sizes) << int(step.event);
    }
}

TEST_F(SdlEventTranslation, CloseExposureMoveAndQuit)
{
    std::vector<MSG> messages = Translate(WindowEvent(SDL_WINDOWEVENT_CLOSE, id));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_CLOSE);

    EXPECT_EQ(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED, id)), 1);
    EXPECT_EQ(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED, id)), 0) << "one paint waits at a time";
    messages = TakeAll();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_PAINT);

    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_MOVED, id, 7, 9)).empty());
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, 7);
    EXPECT_EQ(frame.top, 9);
    EXPECT_EQ(frame.right, 407);

    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_CLOSE, id + 1000)).empty()) << "not a window of ours";

    HWND other = MakeWindow({0, 0, 10, 10});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    messages = Translate(quit);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_CLOSE);
    EXPECT_EQ(messages[1].message, WM_CLOSE);
    EXPECT_NE(messages[0].hwnd, messages[1].hwnd);
    EXPECT_TRUE(messages[0].hwnd == other || messages[1].hwnd == other);
}

TEST_F(SdlEventTranslation, LeavingGivesMouseLeaveOnlyWhileTracked)
{
    ShowWindow(window, SW_SHOW);
    SetCursorPos(150, 60);
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 1};
    ASSERT_TRUE(TrackMouseEvent(&track));
    EXPECT_TRUE(TakeAll().empty()) << "the pointer is over the window";

    std::vector<MSG> messages = Translate(WindowEvent(SDL_WINDOWEVENT_LEAVE, id));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSELEAVE);
    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_LEAVE, id)).empty()) << "tracking ends with the message";

    Translate(WindowEvent(SDL_WINDOWEVENT_ENTER, id));
    TrackMouseEvent(&track);
    track.dwFlags = TME_LEAVE | TME_CANCEL;
    TrackMouseEvent(&track);
    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_LEAVE, id)).empty()) << "cancelled";
}

} // namespace
} // namespace Kelvo::WindowTests
