#include "platform/input/NewInput.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputHooks.h"
#include "platform/input/LowLevelInput.h"
#include "tests/core/engine/MeskDoubles.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/WidgetInputTestSupport.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A source whose queue the test fills by hand.
class QueueSource : public FakeSource
{
public:
    std::shared_ptr<ILowLevelInput> sink;
    vec2 cursor;
    bool over = true;
    int32_t capabilities = INPUT_CAPABILITY_MOUSE;

    void SetSink(std::shared_ptr<ILowLevelInput> s) override { sink = std::move(s); }
    int32_t GetCapabilities() override { return capabilities; }
    vec2 GetCursorPosition() override { return cursor; }
    bool IsCursorOverWindow() override { return over; }
};

// The entries of the prefix without the moves over a hovered widget, which
// the queue adds in front of button reports.
std::vector<std::string> WithoutHoverMoves(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& entry : LogOf(prefix))
        if (entry.find(":Over") == std::string::npos)
            out.push_back(entry);
    return out;
}

class NewInputTest : public ::testing::Test
{
protected:
    // As the program's start-up: the service routes through the real widget input.
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }

    NewInputTest()
    {
        MeskServices().m_Input = m_Input;
        SetMeskInstance(&m_Core);
        m_Input->SetLowLevelInputSource(m_Source);
        m_Listener = m_World.AddListener("L");
        Widgets().AddListener(m_Listener, {});
    }
    ~NewInputTest() override
    {
        m_Input->SetLowLevelInputSource(nullptr);
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
    }

    CNewInput& Input() { return static_cast<CNewInput&>(*m_Input); }
    IWidgetsInputManager& Widgets() { return *m_Input->GetWidgetsInputManager(); }
    ILowLevelInput& Queue() { return *Input().GetQueue(); }
    void Frame() { m_Input->ProcessInput(m_World.m_Map); }

    CMesk m_Core;
    std::shared_ptr<IInput> m_Input = CNewInput::Create();
    std::shared_ptr<QueueSource> m_Source = std::make_shared<QueueSource>();
    CWidgetMap m_World;
    std::shared_ptr<CRecordingListener> m_Listener;
};

TEST_F(NewInputTest, AutoRepeatedKeyIsPressedOnceAndReleasedInItsFrame)
{
    Queue().OnKeyDown(KEY_A, 0);
    Queue().OnKeyDown(KEY_A, 0);
    Frame();
    EXPECT_TRUE(m_Input->WasPressed(KEY_A));
    EXPECT_TRUE(m_Input->IsKeyDown(KEY_A));

    Queue().OnKeyDown(KEY_A, 0);
    Frame();
    EXPECT_FALSE(m_Input->WasPressed(KEY_A));
    EXPECT_TRUE(m_Input->IsKeyDown(KEY_A));

    Queue().OnKeyUp(KEY_A, 0);
    Frame();
    EXPECT_TRUE(m_Input->WasReleased(KEY_A));
    EXPECT_FALSE(m_Input->IsKeyDown(KEY_A));
    Frame();
    EXPECT_FALSE(m_Input->WasReleased(KEY_A));
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:KeyDown 36 0"));
}

TEST_F(NewInputTest, ModifierWordPressesAndReleasesTheModifierKeysFirst)
{
    Queue().OnKeyDown(KEY_A, MODIFIER_CTRL);
    Frame();
    EXPECT_THAT(LogOf("L:"), ElementsAre("L:KeyDown 13 4", "L:KeyDown 36 4"));
    EXPECT_EQ(m_Input->GetModifiers(), MODIFIER_CTRL);
    EXPECT_TRUE(m_Input->IsControlDown());

    Queue().OnKeyUp(KEY_A, MODIFIER_SHIFT | MODIFIER_ALT);
    Frame();
    EXPECT_EQ(m_Input->GetModifiers(), MODIFIER_SHIFT | MODIFIER_ALT);
    EXPECT_TRUE(m_Input->WasReleased(KEY_CTRL));
    EXPECT_TRUE(m_Input->WasPressed(KEY_SHIFT));
    EXPECT_TRUE(m_Input->WasPressed(KEY_ALT));
}

TEST_F(NewInputTest, PressAndReleaseInOneFrameAreBothSeenButTheButtonIsNotDown)
{
    Queue().OnMouseDown({50, 60}, MOUSE_LEFT, 0);
    Queue().OnMouseUp({50, 60}, MOUSE_LEFT, 0);
    Frame();
    EXPECT_TRUE(m_Input->WasPressed(KEY_MOUSE_LEFT));
    EXPECT_TRUE(m_Input->WasReleased(KEY_MOUSE_LEFT));
    EXPECT_FALSE(m_Input->IsKeyDown(KEY_MOUSE_LEFT));
    EXPECT_EQ(m_Input->GetPointerPosition(), (vec2{50, 60}));
    EXPECT_EQ(m_Input->GetLastInputPosition(), (vec2{50, 60}));
    Frame();
    EXPECT_FALSE(m_Input->WasPressed(KEY_MOUSE_LEFT));
}

TEST_F(NewInputTest, AnotherMapClearsEveryKeyAndGestureSequence)
{
    // A widget that can be dragged keeps the held button's sequence undecided.
    m_World.Add("A", {10, 10})->m_Expected = {GESTURE_DRAG};
    Queue().OnKeyDown(KEY_SHIFT, MODIFIER_SHIFT);
    Queue().OnMouseDown({50, 60}, MOUSE_LEFT, MODIFIER_SHIFT);
    Frame();
    EXPECT_TRUE(m_Input->IsShiftDown());
    EXPECT_TRUE(m_Input->HasActivePointer());
    EXPECT_TRUE(Widgets().IsPointerActive(POINTER_KEY_MOUSE));

    CWidgetMap other;
    m_Input->ProcessInput(other.m_Map);
    EXPECT_FALSE(m_Input->IsShiftDown());
    EXPECT_FALSE(m_Input->HasActivePointer());
    EXPECT_FALSE(Widgets().IsPointerActive(POINTER_KEY_MOUSE));
    EXPECT_EQ(Widgets().GetInputRoot(), other.m_Map);
}

TEST_F(NewInputTest, InputModeNeedsOneConversionAndOneHandlingBit)
{
    Queue().OnKeyDown(KEY_A, 0);
    Frame();
    m_Input->SetInputMode(0x03);
    m_Input->SetInputMode(0x30);
    EXPECT_EQ(m_Input->GetInputMode(), 0u);
    EXPECT_TRUE(m_Input->IsKeyDown(KEY_A));

    m_Input->SetInputMode(0x21);
    EXPECT_EQ(m_Input->GetInputMode(), 0x21u);
    EXPECT_FALSE(m_Input->IsKeyDown(KEY_A));

    Queue().OnKeyDown(KEY_A, 0);
    Frame();
    m_Input->SetInputMode(0x21);
    EXPECT_TRUE(m_Input->IsKeyDown(KEY_A));
}

TEST_F(NewInputTest, CapabilitiesComeFromTheSourceAndTheMode)
{
    EXPECT_EQ(m_Input->GetCapabilities(), uint32_t(INPUT_CAPABILITY_MOUSE));
    EXPECT_TRUE(m_Input->HasMouse());
    EXPECT_FALSE(m_Input->HasTouch());
    m_Input->SetInputMode(0x22);
    EXPECT_FALSE(m_Input->HasMouse());
    EXPECT_TRUE(m_Input->HasTouch());

    m_Input->SetLowLevelInputSource(nullptr);
    EXPECT_EQ(m_Input->GetCapabilities(), 0u);
    EXPECT_EQ(m_Source->sink, nullptr);
    EXPECT_FALSE(m_Input->IsCursorOverWindow());
}

TEST_F(NewInputTest, PositionsAreTransformedIntoGameCoordinates)
{
    IInputPositionsTransformer& transformer = m_Input->GetPositionsTransformer();
    EXPECT_EQ(transformer.Transform({15, 5}), (vec2{15, 5}));
    transformer.SetOffset({10, 0});
    transformer.SetScale({2, 2});
    EXPECT_EQ(transformer.Transform({15, 5}), (vec2{10, 10}));

    transformer.SetValidRect({0, 0}, {100, 100});
    transformer.SetClampRect({0, 0}, {50, 50});
    EXPECT_EQ(transformer.Transform({70, 20}), (vec2{50, 40}));
    EXPECT_FALSE(transformer.WasLastInside());
    EXPECT_EQ(transformer.Transform({5, 20}), (vec2{0, 40}));
    EXPECT_FALSE(transformer.WasLastInside());
    EXPECT_EQ(transformer.Transform({20, 20}), (vec2{20, 40}));
    EXPECT_TRUE(transformer.WasLastInside());

    Queue().OnMouseMove({20, 20}, 0);
    Frame();
    EXPECT_EQ(m_Input->GetPointerPosition(), (vec2{20, 40}));
}

TEST_F(NewInputTest, TouchVelocityIsMovementOverTime)
{
    auto touch = [&](uint32_t phase, const vec2& position, uint32_t time) {
        SInputEvent event;
        event.kind = INPUT_EVENT_TOUCH;
        event.position = position;
        event.touch.touchId = 4;
        event.touch.position = position;
        event.touch.phase = phase;
        event.touch.time = time;
        Input().GetQueue()->QueueEvent(event);
        Frame();
        return Input().GetActiveTouches().at(4);
    };
    EXPECT_EQ(touch(TOUCH_BEGIN, {100, 100}, 1000).velocity, (vec2{0, 0}));
    const STouchInfo moved = touch(TOUCH_MOVE, {110, 100}, 1005);
    EXPECT_FLOAT_EQ(moved.velocity.x, 2000.0f);
    EXPECT_EQ(moved.previousPosition, (vec2{100, 100}));
    EXPECT_EQ(touch(TOUCH_MOVE, {120, 100}, 1005).velocity, (vec2{0, 0}));
    EXPECT_TRUE(m_Input->HasActivePointer());
}

struct SCharCase
{
    char character;
    uint32_t keyCode;
    char back; // KeyCodeToChar of the code
};

class CharTableTest : public NewInputTest, public ::testing::WithParamInterface<SCharCase>
{
};

TEST_P(CharTableTest, CharactersAndKeyCodesMapBothWays)
{
    const SCharCase c = GetParam();
    EXPECT_EQ(m_Input->CharToKeyCode(c.character), c.keyCode);
    EXPECT_EQ(m_Input->KeyCodeToChar(c.keyCode), c.back);
}

INSTANTIATE_TEST_SUITE_P(Table, CharTableTest,
                         ::testing::Values(SCharCase{'`', 107, 0}, SCharCase{' ', 136, 0}, SCharCase{'a', 36, 'a'},
                                           SCharCase{'Z', 61, 'z'}, SCharCase{'7', 69, '7'},
                                           SCharCase{'*', 28, '*'}, SCharCase{'-', 31, '-'},
                                           SCharCase{',', 34, ','}, SCharCase{'~', 106, '~'},
                                           SCharCase{'!', 108, '!'}, SCharCase{'\\', 124, '\\'},
                                           SCharCase{'"', 127, '"'}, SCharCase{'>', 130, '>'},
                                           SCharCase{'\t', 136, 0}, SCharCase{'@', 136, 0}));

TEST_F(NewInputTest, KeyCodeTableEdges)
{
    EXPECT_EQ(m_Input->KeyCodeToChar(KEY_SPACE), ' ');
    EXPECT_EQ(m_Input->KeyCodeToChar(KEY_ENTER), '\n');
    EXPECT_EQ(m_Input->KeyCodeToChar(KEY_NUMPAD_0 + 3), '3');
    EXPECT_EQ(m_Input->KeyCodeToChar(500), 0);
    EXPECT_EQ(m_Input->MouseButtonToKeyCode(2), 3u);
    EXPECT_EQ(m_Input->MouseButtonToKeyCode(3), 136u);
    int32_t button = 0;
    EXPECT_TRUE(m_Input->KeyCodeToMouseButton(2, button));
    EXPECT_EQ(button, 1);
    EXPECT_FALSE(m_Input->KeyCodeToMouseButton(4, button));
    EXPECT_EQ(button, -1);
    EXPECT_EQ(m_Input->KeyCodeToName(5), "Unknown input key code");
    EXPECT_FALSE(m_Input->IsKeyDown(300));
}

TEST_F(NewInputTest, ProcessingWithoutASourceStillDrains)
{
    std::shared_ptr<IInput> lone = CNewInput::Create();
    static_cast<CNewInput&>(*lone).GetQueue()->OnKeyDown(KEY_A, 0);
    lone->ProcessInput(m_World.m_Map);
    EXPECT_TRUE(lone->WasPressed(KEY_A));
}

TEST_F(NewInputTest, NoServiceWithoutTheWidgetInputManagerMaker)
{
    const SInputHooks installed = InputHooks();
    InputHooks().m_CreateWidgetsInputManager = nullptr;
    EXPECT_EQ(CNewInput::Create(), nullptr);
    InputHooks().m_CreateWidgetsInputManager = [] { return std::shared_ptr<IWidgetsInputManager>(); };
    EXPECT_EQ(CNewInput::Create(), nullptr);
    InputHooks() = installed;
}

// A cursor service that hears of the pointer crossing the window's edge.
class CPointerCursor : public ::testing::NiceMock<Kelvo::Test::MockCursor>, public ICursorPointerHook
{
public:
    void OnPointerEntered() override { m_Heard.push_back("Entered"); }
    void OnPointerLeft() override { m_Heard.push_back("Left"); }

    std::vector<std::string> m_Heard;
};

TEST_F(NewInputTest, CursorHearsOfEachCrossingOfTheWindowEdgeOnce)
{
    // The source reported the pointer inside when the service attached.
    auto cursor = std::make_shared<CPointerCursor>();
    MeskServices().m_Cursor = cursor;
    Queue().OnMouseEnter();
    Queue().OnMouseLeave();
    Queue().OnMouseLeave();
    Frame();
    Queue().OnMouseEnter();
    Frame();
    EXPECT_THAT(cursor->m_Heard, ElementsAre("Left", "Entered"));
}

TEST_F(NewInputTest, ButtonClickReachesTheWidgetThroughTheQueue)
{
    auto button = m_World.Add("A", {10, 10});
    Frame();
    Queue().OnMouseMove({50, 50}, 0);
    Queue().OnMouseDown({50, 50}, MOUSE_LEFT, 0);
    Queue().OnMouseUp({50, 50}, MOUSE_LEFT, 0);
    Frame();
    EXPECT_THAT(WithoutHoverMoves("A:"), ElementsAre("A:Enter", "A:Down 1", "A:Up 1", "A:Click"));
}

TEST_F(NewInputTest, DraggableWidgetIsClickedByTheTapRecogniser)
{
    auto piece = m_World.Add("A", {10, 10});
    piece->m_Expected = {GESTURE_TAP, GESTURE_DRAG};
    Frame();
    Queue().OnMouseDown({50, 50}, MOUSE_LEFT, 0);
    Queue().OnMouseUp({50, 50}, MOUSE_LEFT, 0);
    Frame();
    EXPECT_THAT(LogOf("A:Click"), ElementsAre("A:Click"));
    EXPECT_FALSE(m_Input->HasActivePointer());
}

TEST_F(NewInputTest, HoverFollowsAWidgetMovingUnderARestingPointerInQuietFrames)
{
    auto a = m_World.Add("A", {10, 10});
    auto b = m_World.Add("B", {10, 300});
    Frame();
    Queue().OnMouseEnter();
    Queue().OnMouseMove({50, 50}, 0);
    Frame();
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter"));

    a->SetPosition({300, 300});
    b->SetPosition({10, 10});
    Frame();
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Leave"));
    EXPECT_THAT(LogOf("B:"), ElementsAre("B:Enter"));
}

// The mouse turned into touches ends the hover it had, and quiet frames do
// not bring it back at the pointer's last place: nothing hovers under touches.
TEST_F(NewInputTest, TurningTheMouseIntoTouchesEndsItsHoverForGood)
{
    m_World.Add("A", {10, 10});
    Frame();
    // The pointer comes to rest over A.
    m_Source->cursor = {50, 50};
    Queue().OnMouseEnter();
    Queue().OnMouseMove({50, 50}, 0);
    Frame();
    ASSERT_THAT(LogOf("A:"), ElementsAre("A:Enter"));
    m_Input->SetInputMode(0x22);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Leave"));
    m_Input->SetInputMode(0);
    Queue().OnMouseMove({52, 52}, 0);
    Frame();
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Enter", "A:Leave", "A:Enter")) << "the mouse hovers again";
}

TEST_F(NewInputTest, FingersShareOneSequenceAndATapClicksTheWidgetUnderTheFirst)
{
    auto a = m_World.Add("A", {10, 10});
    auto b = m_World.Add("B", {210, 10});
    Frame();
    Queue().OnTouchDown(1, {50, 50}, true);
    Queue().OnTouchDown(2, {250, 50}, false);
    Frame();
    EXPECT_EQ(Input().GetActiveTouches().size(), 2u);
    Queue().OnTouchUp(2, {250, 50}, false);
    Queue().OnTouchUp(1, {50, 50}, true);
    Frame();
    EXPECT_FALSE(m_Input->HasActivePointer());
    EXPECT_THAT(LogOf("B:"), IsEmpty());

    // A single finger's tap clicks with the touch kind.
    InputLog().clear();
    Queue().OnTouchDown(3, {50, 50}, true);
    Queue().OnTouchUp(3, {50, 50}, true);
    Frame();
    EXPECT_THAT(LogOf("A:"), ElementsAre("A:Click 3"));
    EXPECT_THAT(LogOf("L:Tap"), ElementsAre("L:Tap A 50,50"));
}

TEST_F(NewInputTest, ResetRequestedDuringTheDrainRunsAtItsEnd)
{
    auto a = m_World.Add("A", {10, 10});
    a->m_HookOn = "Click";
    a->m_Hook = [&](CRecordingWidget&, SGestureEventInfo*) { Widgets().Reset(); };
    Frame();
    Queue().OnMouseDown({50, 50}, MOUSE_LEFT, 0);
    Queue().OnMouseUp({50, 50}, MOUSE_LEFT, 0);
    Queue().OnMouseMove({51, 51}, 0);
    Frame();
    // The move after the click still reached A; the reset came after the drain.
    EXPECT_THAT(WithoutHoverMoves("A:"), ElementsAre("A:Enter", "A:Down 1", "A:Up 1", "A:Click", "A:Leave"));
    const std::vector<std::string> all = LogOf("A:");
    EXPECT_THAT(std::vector<std::string>(all.end() - 3, all.end()), ElementsAre("A:Click", "A:Over", "A:Leave"));
}

} // namespace
} // namespace Kelvo::test
