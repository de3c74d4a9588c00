#include "platform/win32/Win32LowLevelInputSource.h"

#include "platform/input/InputEvent.h"
#include "platform/input/LowLevelInput.h"
#include "platform/sys/window/InputState.h"
#include "platform/sys/window/SystemMetrics.h"
#include "platform/sys/window/TouchInput.h"
#include "platform/sys/window/WindowState.h"
#include "tests/platform/sys/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

std::string Pos(const vec2& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
    return text;
}

// Writes down every report as a line.
class RecordingSink : public ILowLevelInput
{
public:
    std::vector<std::string> reports;

    void ReattachSource() override {}
    void OnKeyDown(uint32_t key, uint32_t modifiers) override { Add("KeyDown " + N(key) + " " + N(modifiers)); }
    void OnKeyUp(uint32_t key, uint32_t modifiers) override { Add("KeyUp " + N(key) + " " + N(modifiers)); }
    void OnCharacter(uint32_t character) override { Add("Char " + N(character)); }
    void OnMouseDown(const vec2& p, uint32_t button, uint32_t m) override
    {
        Add("Down " + N(button) + " " + Pos(p) + " " + N(m));
    }
    void OnMouseUp(const vec2& p, uint32_t button, uint32_t m) override
    {
        Add("Up " + N(button) + " " + Pos(p) + " " + N(m));
    }
    void OnMouseMove(const vec2& p, uint32_t m) override { Add("Move " + Pos(p) + " " + N(m)); }
    void OnMouseWheel(float amount, uint32_t m) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "Wheel %.1f %u", amount, m);
        Add(text);
    }
    void OnMouseEnter() override { Add("Enter"); }
    void OnMouseLeave() override { Add("Leave"); }
    void OnTouchDown(int32_t id, const vec2& p, bool primary) override { Touch("TouchDown", id, p, primary); }
    void OnTouchUp(int32_t id, const vec2& p, bool primary) override { Touch("TouchUp", id, p, primary); }
    void OnTouchMove(int32_t id, const vec2& p, bool primary) override { Touch("TouchMove", id, p, primary); }
    void OnTouchCancel(int32_t id, const vec2& p, bool primary) override { Touch("TouchCancel", id, p, primary); }
    void OnActivate() override { Add("Activate"); }
    void OnDeactivate() override { Add("Deactivate"); }
    bool IsCheatModeOn() override { return false; }

private:
    static std::string N(uint32_t value) { return std::to_string(value); }
    void Add(std::string line) { reports.push_back(std::move(line)); }
    void Touch(const char* what, int32_t id, const vec2& p, bool primary)
    {
        Add(std::string(what) + " " + std::to_string(id) + " " + Pos(p) + " " + (primary ? "1" : "0"));
    }
};

// A headless window whose client area is 400 x 300 at (100, 50) on the screen.
class Win32InputSource : public WindowTests::WindowLayerTest
{
protected:
    void SetUp() override
    {
        WindowLayerTest::SetUp();
        window = MakeWindow({100, 50, 500, 350});
        ShowWindow(window, SW_SHOW);
        SetCursorPos(0, 0);
    }

    void TearDown() override
    {
        source.reset();
        WindowLayerTest::TearDown();
    }

    void MakeSource(int digitizer = 0)
    {
        HeadlessDisplay display;
        display.digitizer = digitizer;
        SetHeadlessDisplay(display);
        source = Win32LowLevelInputSource::Create(window);
        ASSERT_NE(source, nullptr);
        source->SetSink(sink);
    }

    bool Handle(UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        return source->HandleMessage(window, message, wParam, lParam);
    }

    // A WM_TOUCH handle holding these records, as the layer makes them.
    static HTOUCHINPUT MakeTouchInput(const std::vector<TOUCHINPUT>& records)
    {
        WindowLayer::State& state = WindowLayer::GetState();
        WindowLayer::Lock lock(state.lock);
        const uintptr_t handle = state.nextTouchInput++;
        state.touchInputs[handle] = records;
        return reinterpret_cast<HTOUCHINPUT>(handle);
    }

    static TOUCHINPUT Contact(DWORD id, LONG screenX, LONG screenY, DWORD flags)
    {
        TOUCHINPUT record{};
        record.x = screenX * 100 + 42; // hundredths; the remainder is dropped
        record.y = screenY * 100;
        record.dwID = id;
        record.dwFlags = flags;
        return record;
    }

    HWND window = nullptr;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<Win32LowLevelInputSource> source;
};

TEST_F(Win32InputSource, ModifierKeysRestateAllThree)
{
    MakeSource();
    SetHeadlessKeyState(VK_LCONTROL, true);
    SetHeadlessKeyState(VK_LSHIFT, true);
    EXPECT_FALSE(Handle(WM_KEYDOWN, VK_SHIFT));
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"KeyDown 14 6", "KeyDown 13 6", "KeyUp 12 6"}));

    // Ctrl and Shift released while another window had the keyboard.
    sink->reports.clear();
    SetHeadlessKeyState(VK_LCONTROL, false);
    SetHeadlessKeyState(VK_LSHIFT, false);
    Handle(WM_SYSKEYUP, VK_RMENU);
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"KeyUp 14 0", "KeyUp 13 0", "KeyUp 12 0"}));
}

TEST_F(Win32InputSource, VirtualKeysMapToEngineKeys)
{
    MakeSource();
    const std::pair<WPARAM, uint32_t> keys[] = {
        {0x01, 1},   {0x04, 3},   {0x08, 10},  {0x09, 20},  {0x0D, 19},  {0x14, 21}, {0x1B, 23},
        {0x20, 18},  {0x21, 24},  {0x22, 25},  {0x23, 27},  {0x24, 26},  {0x25, 5},  {0x26, 6},
        {0x27, 4},   {0x28, 7},   {0x2C, 17},  {0x2D, 22},  {0x2E, 11},  {'0', 62},  {'9', 71},
        {'A', 36},   {'Z', 61},   {0x5B, 8},   {0x5C, 8},   {0x60, 72},  {0x69, 81}, {0x6A, 28},
        {0x6C, 30},  {0x6F, 33},  {0x70, 82},  {0x87, 105}, {0xBC, 34},  {0xBE, 35}, {0xC0, 107},
        {0x5D, 136}, {0xBA, 136}, {0x00, 136}, {0x88, 136}, {0x3A, 136}, {0xDE, 136},
    };
    for (const auto& [virtualKey, key] : keys) {
        EXPECT_EQ(Win32LowLevelInputSource::VirtualKeyToKeyCode(virtualKey), key) << std::hex << virtualKey;
        sink->reports.clear();
        EXPECT_FALSE(Handle(WM_KEYDOWN, virtualKey));
        Handle(WM_KEYUP, virtualKey);
        if (key == KEY_NONE)
            EXPECT_TRUE(sink->reports.empty()) << std::hex << virtualKey;
        else
            EXPECT_EQ(sink->reports, (std::vector<std::string>{"KeyDown " + std::to_string(key) + " 0",
                                                               "KeyUp " + std::to_string(key) + " 0"}));
    }
}

TEST_F(Win32InputSource, Characters)
{
    MakeSource();
    EXPECT_TRUE(Handle(WM_CHAR, 'a'));
    EXPECT_TRUE(Handle(WM_UNICHAR, UNICODE_NOCHAR));
    EXPECT_TRUE(Handle(WM_UNICHAR, 0x1F600));
    EXPECT_FALSE(Handle(WM_DEADCHAR, '`'));
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"Char 97", "Char 128512"}));
}

TEST_F(Win32InputSource, MouseButtonsCaptureAndReport)
{
    MakeSource();
    SetHeadlessKeyState(VK_LCONTROL, true);
    EXPECT_TRUE(Handle(WM_MOUSEMOVE, 0, MAKELPARAM(10, 20)));
    EXPECT_TRUE(Handle(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)));
    EXPECT_EQ(GetCapture(), window);
    // Released outside the window: negative client positions.
    EXPECT_TRUE(Handle(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-15), static_cast<WORD>(-5))));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Handle(WM_RBUTTONDOWN, 0, MAKELPARAM(1, 2)));
    EXPECT_TRUE(Handle(WM_RBUTTONUP, 0, MAKELPARAM(1, 2)));
    EXPECT_TRUE(Handle(WM_MBUTTONDOWN, 0, MAKELPARAM(3, 4)));
    EXPECT_TRUE(Handle(WM_MBUTTONUP, 0, MAKELPARAM(3, 4)));
    EXPECT_FALSE(Handle(WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 4)));
    EXPECT_FALSE(Handle(WM_RBUTTONDBLCLK, 0, MAKELPARAM(3, 4)));
    EXPECT_EQ(sink->reports, (std::vector<std::string>{
                                 "Move (10, 20) 4", "Down 0 (10, 20) 4", "Up 0 (-15, -5) 4", "Down 1 (1, 2) 4",
                                 "Up 1 (1, 2) 4", "Down 2 (3, 4) 4", "Up 2 (3, 4) 4"}));
}

TEST_F(Win32InputSource, WheelNotchesAre72Units)
{
    MakeSource();
    EXPECT_TRUE(Handle(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(300, 300)));
    EXPECT_TRUE(Handle(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0));
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"Wheel -144.0 0", "Wheel 36.0 0"}));
}

TEST_F(Win32InputSource, MouseMessagesMadeFromTouchAreLeftAlone)
{
    MakeSource();
    const Uint32 id = GetWindowSdlId(window);
    TranslateSdlEvent(WindowTests::MouseButtonEvent(true, SDL_BUTTON_LEFT, 5, 6, id, SDL_TOUCH_MOUSEID));
    TranslateSdlEvent(WindowTests::MouseMotionEvent(7, 8, id));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(source->HandleMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam));
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(source->HandleMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam));
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"Move (7, 8) 0"}));
}

TEST_F(Win32InputSource, WithoutASinkMessagesAreStillConsumedAndCaptured)
{
    MakeSource(NID_READY | NID_INTEGRATED_TOUCH);
    source->SetSink(nullptr);
    EXPECT_TRUE(Handle(WM_CHAR, 'a'));
    EXPECT_FALSE(Handle(WM_KEYDOWN, 'A'));
    EXPECT_TRUE(Handle(WM_LBUTTONDOWN, 0, 0));
    EXPECT_EQ(GetCapture(), window);
    EXPECT_TRUE(Handle(WM_LBUTTONUP, 0, 0));
    EXPECT_EQ(GetCapture(), nullptr);
    const HTOUCHINPUT input = MakeTouchInput({Contact(0, 120, 60, TOUCHEVENTF_DOWN)});
    EXPECT_TRUE(Handle(WM_TOUCH, 1, reinterpret_cast<LPARAM>(input)));
    TOUCHINPUT record;
    EXPECT_FALSE(GetTouchInputInfo(input, 1, &record, sizeof record)) << "the handle was closed";
    source->NotifyActivated();
    EXPECT_TRUE(sink->reports.empty());
}

TEST_F(Win32InputSource, TouchNeedsAReadyDigitizer)
{
    struct Case
    {
        int digitizer;
        int32_t capabilities;
    } cases[] = {{0, 1}, {NID_INTEGRATED_TOUCH, 1}, {NID_READY, 1}, {NID_READY | NID_EXTERNAL_TOUCH, 9},
                 {NID_READY | NID_INTEGRATED_TOUCH, 9}};
    for (const Case& c : cases) {
        MakeSource(c.digitizer);
        EXPECT_EQ(source->GetCapabilities(), c.capabilities) << c.digitizer;
        ULONG flags = 0;
        EXPECT_EQ(IsTouchWindow(window, &flags) != 0, c.capabilities == 9) << c.digitizer;
        EXPECT_EQ(flags, c.capabilities == 9 ? TWF_WANTPALM : 0u);
        const HTOUCHINPUT input = MakeTouchInput({Contact(0, 120, 60, TOUCHEVENTF_DOWN)});
        EXPECT_EQ(Handle(WM_TOUCH, 1, reinterpret_cast<LPARAM>(input)), c.capabilities == 9);
        source.reset();
        EXPECT_FALSE(IsTouchWindow(window, nullptr)) << "unregistered with the source";
    }
}

TEST_F(Win32InputSource, TouchRecordsBecomeTouchReports)
{
    MakeSource(NID_READY | NID_INTEGRATED_TOUCH);
    const HTOUCHINPUT input = MakeTouchInput({
        Contact(3, 120, 60, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY),
        Contact(4, 90, 40, TOUCHEVENTF_MOVE),
        Contact(5, 130, 70, TOUCHEVENTF_DOWN | TOUCHEVENTF_MOVE),
        Contact(6, 140, 80, TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY),
        Contact(7, 150, 90, 0),
    });
    EXPECT_TRUE(Handle(WM_TOUCH, 5, reinterpret_cast<LPARAM>(input)));
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"TouchDown 3 (20, 10) 1", "TouchMove 4 (-10, -10) 0",
                                                       "TouchDown 5 (30, 20) 0", "TouchUp 6 (40, 30) 1"}));
    TOUCHINPUT record;
    EXPECT_FALSE(GetTouchInputInfo(input, 1, &record, sizeof record)) << "the handle was closed";

    // A message whose records cannot be read reports nothing and is consumed.
    sink->reports.clear();
    EXPECT_TRUE(Handle(WM_TOUCH, 2, reinterpret_cast<LPARAM>(input)));
    EXPECT_TRUE(Handle(WM_TOUCH, 1, 0));
    EXPECT_TRUE(sink->reports.empty());
}

TEST_F(Win32InputSource, MouseInsideFollowsCursorAndCapture)
{
    MakeSource();
    source->UpdateMouseInside();
    EXPECT_TRUE(sink->reports.empty());
    SetCursorPos(150, 60);
    source->UpdateMouseInside();
    source->UpdateMouseInside();
    SetCursorPos(10, 10);
    source->UpdateMouseInside();
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"Enter", "Leave"}));

    // A drag that left the window still counts as inside.
    sink->reports.clear();
    SetCapture(window);
    source->UpdateMouseInside();
    ReleaseCapture();
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"Enter"}));

    // Without a sink the state is not taken over.
    source->SetSink(nullptr);
    source->UpdateMouseInside();
    source->SetSink(sink);
    source->UpdateMouseInside();
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"Enter", "Leave"}));
}

TEST_F(Win32InputSource, CursorAndClientGeometry)
{
    MakeSource();
    source->SetCursorPosition({20.9f, 30.2f});
    POINT screen{};
    GetCursorPos(&screen);
    EXPECT_EQ(screen.x, 120);
    EXPECT_EQ(screen.y, 80);
    EXPECT_EQ(source->GetCursorPosition(), vec2(20, 30));
    EXPECT_TRUE(source->IsCursorOverWindow());
    SetCursorPos(99, 80);
    EXPECT_FALSE(source->IsCursorOverWindow());
    EXPECT_EQ(source->GetCursorPosition(), vec2(-1, 30));

    EXPECT_TRUE(source->IsPointInClient({0, 0}));
    EXPECT_TRUE(source->IsPointInClient({399.9f, 299.5f}));
    EXPECT_FALSE(source->IsPointInClient({400, 10}));
    EXPECT_FALSE(source->IsPointInClient({10, 300}));
    EXPECT_TRUE(source->IsPointInClient({-0.5f, 0})); // truncated toward zero

    EXPECT_EQ(source->GetClientSize(), vec2(400, 300));
    source->SetClientSize(640, 480);
    EXPECT_EQ(source->GetClientSize(), vec2(640, 480));
    source->SetClientSize(0, 480); // minimised
    EXPECT_EQ(source->GetClientSize(), vec2(400, 300));
    EXPECT_EQ(source->GetDpi(), 96.0f);
    EXPECT_FALSE(source->ShowOnScreenKeyboard());

    // Without a window there is no client rectangle to ask.
    auto orphan = Win32LowLevelInputSource::Create(nullptr);
    EXPECT_EQ(orphan->GetClientSize(), vec2(100, 100));
    EXPECT_FALSE(orphan->IsPointInClient({1, 1}));
}

TEST_F(Win32InputSource, ActivationReachesTheSink)
{
    MakeSource();
    source->NotifyDeactivated();
    source->NotifyActivated();
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"Deactivate", "Activate"}));
}

TEST_F(Win32InputSource, ReportsReachTheQueue)
{
    MakeSource();
    auto queue = std::make_shared<CLowLevelInput>();
    source->SetSink(queue);
    Handle(WM_KEYDOWN, VK_HOME);
    Handle(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6));
    ASSERT_EQ(queue->GetCount(), 3u);
    EXPECT_EQ(queue->GetEvents()[0].key, KEY_HOME);
    EXPECT_EQ(queue->GetEvents()[1].kind, INPUT_EVENT_MOUSE_MOVE);
    EXPECT_EQ(queue->GetEvents()[2].position, vec2(5, 6));
}

} // namespace
} // namespace Kelvo
