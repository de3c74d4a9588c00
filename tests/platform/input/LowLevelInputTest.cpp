#include "platform/input/LowLevelInput.h"

#include "core/base/Clock.h"
#include "core/base/Threads.h"
#include "platform/input/IWidgetsInputManager.h"
#include "tests/support/InputServiceDouble.h"

#include "platform/input/InputServiceAccess.h"
#include "sound/interface/ISoundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Kelvo {
namespace {

struct TouchRecord
{
    int32_t id;
    uint32_t phase;
    vec2 position;
    bool operator==(const TouchRecord&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TouchRecord& t)
{
    return os << "touch " << t.id << " phase " << t.phase << " at (" << t.position.x << ", " << t.position.y << ")";
}

class LowLevelInputQueue : public ::testing::Test
{
protected:
    test::ScopedInputService service;
    CLowLevelInput queue;

    void SetMode(uint32_t mode) { service.input->mode = mode; }

    std::vector<uint32_t> Kinds() const
    {
        std::vector<uint32_t> kinds;
        for (const SInputEvent& e : queue.GetEvents())
            kinds.push_back(e.kind);
        return kinds;
    }

    std::vector<TouchRecord> Touches() const
    {
        std::vector<TouchRecord> touches;
        for (const SInputEvent& e : queue.GetEvents()) {
            EXPECT_EQ(e.kind, INPUT_EVENT_TOUCH);
            touches.push_back({e.touch.touchId, e.touch.phase, e.touch.position});
        }
        return touches;
    }
};

TEST_F(LowLevelInputQueue, ReportsBecomeRecordsWithTheirFields)
{
    queue.OnKeyDown(KEY_A, MODIFIER_SHIFT);
    queue.OnKeyUp(KEY_A, 0);
    queue.OnCharacter('a');
    queue.OnMouseWheel(-72.0f, MODIFIER_CTRL);
    queue.OnMouseEnter();
    queue.OnMouseLeave();
    queue.OnTouchDown(5, {3, 4}, true);
    ASSERT_EQ(Kinds(), (std::vector<uint32_t>{7, 8, 9, 4, 5, 6, 0}));

    const auto& events = queue.GetEvents();
    EXPECT_EQ(events[0].key, KEY_A);
    EXPECT_EQ(events[0].modifiers, MODIFIER_SHIFT);
    EXPECT_EQ(events[0].touch.time, 0u); // keys carry no time
    EXPECT_EQ(events[2].character, 97u);
    EXPECT_EQ(events[2].key, KEY_NONE);
    EXPECT_EQ(events[3].wheel, -72.0f);
    EXPECT_EQ(events[3].modifiers, MODIFIER_CTRL);
    EXPECT_EQ(events[4].key, KEY_NONE);
    EXPECT_EQ(events[6].touch.touchId, 5);
    EXPECT_EQ(events[6].touch.phase, TOUCH_BEGIN);
    EXPECT_EQ(events[6].touch.position, vec2(3, 4));
    EXPECT_EQ(events[6].key, KEY_NONE);
}

TEST_F(LowLevelInputQueue, ConsecutiveMovesMerge)
{
    queue.OnMouseMove({1, 1}, 0);
    const uint32_t firstTime = queue.Front().touch.time;
    SleepMs(3);
    queue.OnMouseMove({2, 2}, 0);
    queue.OnMouseMove({3, 3}, MODIFIER_ALT);
    queue.OnMouseMove({4, 5}, MODIFIER_SHIFT);
    ASSERT_EQ(queue.GetCount(), 1u);
    EXPECT_EQ(queue.Front().position, vec2(4, 5));
    EXPECT_EQ(queue.Front().modifiers, MODIFIER_SHIFT);
    EXPECT_EQ(queue.Front().touch.time, firstTime);
    queue.PopFront();

    queue.OnTouchMove(1, {1, 1}, false);
    queue.OnTouchMove(2, {5, 5}, false);
    queue.OnTouchMove(2, {6, 6}, false);
    SleepMs(3);
    queue.OnTouchMove(2, {7, 7}, false);
    const uint32_t lastTime = GetTickCountMs();
    ASSERT_EQ(queue.GetCount(), 2u);
    EXPECT_EQ(queue.GetEvents()[0].touch.position, vec2(1, 1));
    EXPECT_EQ(queue.GetEvents()[1].touch.position, vec2(7, 7));
    EXPECT_GE(queue.GetEvents()[1].touch.time - queue.GetEvents()[0].touch.time, 3u);
    EXPECT_LE(queue.GetEvents()[1].touch.time, lastTime);
}

TEST_F(LowLevelInputQueue, ButtonQueuesAMoveToItsPositionFirst)
{
    queue.OnMouseMove({1, 1}, 0);
    queue.OnMouseDown({10, 20}, MOUSE_RIGHT, MODIFIER_CTRL);
    ASSERT_EQ(Kinds(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(queue.GetEvents()[0].position, vec2(10, 20)); // merged with the earlier move
    EXPECT_EQ(queue.GetEvents()[0].modifiers, MODIFIER_CTRL);
    EXPECT_EQ(queue.GetEvents()[1].button, MOUSE_RIGHT);
    EXPECT_EQ(queue.GetEvents()[1].position, vec2(10, 20));
    queue.OnMouseUp({11, 21}, MOUSE_RIGHT, 0);
    EXPECT_EQ(Kinds(), (std::vector<uint32_t>{1, 2, 1, 3}));
}

TEST_F(LowLevelInputQueue, WithoutAnInputServiceTheModeIsNormal)
{
    SetMeskInstance(nullptr);
    queue.OnKeyDown(KEY_HOME, 0);
    queue.OnMouseMove({1, 1}, 0);
    queue.OnMouseMove({2, 2}, 0);
    ASSERT_EQ(Kinds(), (std::vector<uint32_t>{7, 1}));
    EXPECT_EQ(queue.Front().key, KEY_HOME);
}

TEST_F(LowLevelInputQueue, CtrlPressMirrorsASecondTouchThroughTheCentre)
{
    SetMode(0x22);
    queue.OnMouseDown({100, 50}, MOUSE_LEFT, MODIFIER_CTRL);
    EXPECT_EQ(Touches(), (std::vector<TouchRecord>{{0, TOUCH_BEGIN, {100, 50}}, {1, TOUCH_BEGIN, {700, 550}}}));
    queue.OnMouseMove({200, 100}, MODIFIER_CTRL);
    queue.OnMouseUp({300, 100}, MOUSE_LEFT, 0);
    EXPECT_EQ(Touches(), (std::vector<TouchRecord>{{0, TOUCH_BEGIN, {100, 50}},
                                                   {1, TOUCH_BEGIN, {700, 550}},
                                                   {0, TOUCH_MOVE, {200, 100}},
                                                   {1, TOUCH_MOVE, {600, 500}},
                                                   {0, TOUCH_MOVE, {300, 100}},
                                                   {1, TOUCH_MOVE, {500, 500}},
                                                   {0, TOUCH_END, {300, 100}},
                                                   {1, TOUCH_END, {500, 500}}}));
}

TEST_F(LowLevelInputQueue, ShiftPressKeepsTheSecondTouchAtItsOffset)
{
    SetMode(0x22);
    queue.OnMouseDown({100, 50}, MOUSE_LEFT, MODIFIER_SHIFT);
    queue.OnMouseMove({110, 60}, MODIFIER_SHIFT);
    queue.OnMouseUp({120, 70}, MOUSE_LEFT, MODIFIER_SHIFT);
    // Mirror of (100, 50) is (700, 550): an offset of (600, 500).
    EXPECT_EQ(Touches(), (std::vector<TouchRecord>{{0, TOUCH_BEGIN, {100, 50}},
                                                   {1, TOUCH_BEGIN, {700, 550}},
                                                   {0, TOUCH_MOVE, {110, 60}},
                                                   {1, TOUCH_MOVE, {710, 560}},
                                                   {0, TOUCH_MOVE, {120, 70}},
                                                   {1, TOUCH_MOVE, {720, 570}},
                                                   {0, TOUCH_END, {120, 70}},
                                                   {1, TOUCH_END, {720, 570}}}));
    // The flags are gone with the release: a plain press is one touch.
    while (!queue.IsEmpty())
        queue.PopFront();
    queue.OnMouseDown({5, 5}, MOUSE_LEFT, MODIFIER_CTRL | MODIFIER_SHIFT);
    queue.OnMouseUp({5, 5}, MOUSE_LEFT, 0);
    EXPECT_EQ(Touches(), (std::vector<TouchRecord>{
                             {0, TOUCH_BEGIN, {5, 5}}, {0, TOUCH_MOVE, {5, 5}}, {0, TOUCH_END, {5, 5}}}));
}

TEST_F(LowLevelInputQueue, MouseToTouchDropsWhatATouchCannotDo)
{
    SetMode(0x22);
    queue.OnMouseDown({1, 1}, MOUSE_RIGHT, 0);
    queue.OnMouseUp({1, 1}, MOUSE_RIGHT, 0);
    queue.OnMouseWheel(72.0f, 0);
    queue.OnMouseEnter();
    queue.OnMouseLeave();
    queue.OnMouseMove({3, 3}, 0);
    EXPECT_TRUE(queue.IsEmpty());
    queue.OnCharacter('x');
    queue.OnTouchDown(7, {1, 2}, true);
    EXPECT_EQ(Kinds(), (std::vector<uint32_t>{9, 0}));
}

TEST_F(LowLevelInputQueue, DigitKeysMakeSyntheticTaps)
{
    SetMode(0x22);
    queue.OnKeyDown(KEY_0, 0);
    EXPECT_EQ(Touches(), (std::vector<TouchRecord>{{2, TOUCH_BEGIN, {100, 100}}, {2, TOUCH_END, {100, 100}}}));
    EXPECT_EQ(queue.GetEvents()[0].touch.time, queue.GetEvents()[1].touch.time);
    while (!queue.IsEmpty())
        queue.PopFront();

    queue.OnKeyDown(KEY_9, 0);
    std::vector<TouchRecord> expected;
    for (uint32_t phase : {TOUCH_BEGIN, TOUCH_END})
        for (int32_t i = 0; i < 4; ++i)
            expected.push_back({i, phase, {100.0f + 10 * i, 100.0f + 10 * i}});
    EXPECT_EQ(Touches(), expected);
}

TEST_F(LowLevelInputQueue, NavigationKeysAreRewrittenInTouchEmulation)
{
    struct Case
    {
        uint32_t mode;
        std::vector<uint32_t> keys;
    } cases[] = {
        {0x22, {131, 132, 133, 134, KEY_A}},
        {0x42, {131, 26, 132, 24, 133, 25, 134, 27, KEY_A}},
        {0x12, {131, 132, 133, 134}},
        {0x21, {26, 24, 25, 27, KEY_A}},
        {0x11, {}},
    };
    for (const Case& c : cases) {
        CLowLevelInput q;
        SetMode(c.mode);
        for (uint32_t key : {KEY_HOME, KEY_PAGE_UP, KEY_PAGE_DOWN, KEY_END, KEY_A})
            q.OnKeyDown(key, 0);
        std::vector<uint32_t> keys;
        for (const SInputEvent& e : q.GetEvents())
            keys.push_back(e.key);
        EXPECT_EQ(keys, c.keys) << std::hex << c.mode;
    }
}

TEST_F(LowLevelInputQueue, ModeOnlyConvertedDropsEveryReport)
{
    SetMode(0x11);
    queue.OnKeyDown(KEY_A, 0);
    queue.OnMouseDown({1, 1}, MOUSE_LEFT, 0);
    queue.OnTouchDown(1, {1, 1}, true);
    queue.OnCharacter('a');
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(LowLevelInputQueue, KeepOriginalFollowsEveryConvertedRecord)
{
    SetMode(0x42);
    queue.OnMouseDown({4, 4}, MOUSE_LEFT, 0);
    // The move is dropped (no press yet) but kept as reported; the press
    // becomes touch 0 and is kept as reported too.
    ASSERT_EQ(Kinds(), (std::vector<uint32_t>{1, 0, 2}));
}

TEST_F(LowLevelInputQueue, UnknownConversionNeitherFiltersNorMerges)
{
    SetMode(0x14);
    queue.OnMouseMove({1, 1}, 0);
    queue.OnMouseMove({2, 2}, 0);
    EXPECT_EQ(queue.GetCount(), 2u);
}

TEST_F(LowLevelInputQueue, ClosedBetweenDeactivationAndTheNextOpen)
{
    queue.OnDeactivate();
    EXPECT_FALSE(queue.IsOpen());
    queue.OnKeyDown(KEY_A, 0);
    queue.OnActivate();
    EXPECT_TRUE(queue.IsReopenPending());
    queue.OnMouseMove({1, 1}, 0); // lost: the queue reopens at the next drain
    EXPECT_TRUE(queue.IsEmpty());
    queue.Open();
    EXPECT_TRUE(queue.IsOpen());
    EXPECT_FALSE(queue.IsReopenPending());
    queue.OnKeyDown(KEY_A, 0);
    EXPECT_EQ(queue.GetCount(), 1u);

    queue.OnActivate();
    queue.OnDeactivate(); // a pending reopen does not survive a deactivation
    EXPECT_FALSE(queue.IsReopenPending());
}

class MockSoundManager : public ISoundManager
{
public:
    MOCK_METHOD(void, SetActive, (bool), (override));
    MOCK_METHOD(bool, CollectScriptFileNames, (const std::string&, std::vector<std::string>&), (override));
};

TEST_F(LowLevelInputQueue, ActivationIsToldToTheCore)
{
    // The core passes the application's activity on to the sound.
    auto sound = std::make_shared<::testing::StrictMock<MockSoundManager>>();
    MeskServices().m_SoundManager = sound;
    {
        ::testing::InSequence order;
        EXPECT_CALL(*sound, SetActive(false));
        EXPECT_CALL(*sound, SetActive(true));
    }
    queue.OnDeactivate();
    queue.OnActivate();
    MeskServices().m_SoundManager.reset();
}

TEST_F(LowLevelInputQueue, InputServiceAnswersWithSensibleDefaults)
{
    service.input->mode = 0x22;
    service.source->dpi = 120.0f;
    EXPECT_EQ(GetCurrentInputMode(), 0x22u);
    EXPECT_EQ(GetInputSourceClientSize(), vec2(800, 600));
    EXPECT_EQ(GetInputSourceDpi(), 120.0f);
    service.source->dpi = 0.0f;
    EXPECT_EQ(GetInputSourceDpi(), 96.0f);

    service.input->source.reset();
    EXPECT_EQ(GetInputSourceClientSize(), vec2());
    EXPECT_EQ(GetInputSourceDpi(), 96.0f);

    SetMeskInstance(nullptr);
    EXPECT_EQ(GetCurrentInputMode(), 0u);
    EXPECT_EQ(GetInputSourceDpi(), 96.0f);
    SetCoreApplicationActive(false); // no core: nothing to tell
    EndWidgetPointer(POINTER_KEY_TOUCH);
}

TEST_F(LowLevelInputQueue, ReattachAsksTheInputService)
{
    queue.ReattachSource();
    EXPECT_EQ(service.input->attachCount, 1);
    SetMeskInstance(nullptr);
    queue.ReattachSource();
    EXPECT_EQ(service.input->attachCount, 1);
}

} // namespace
} // namespace Kelvo
