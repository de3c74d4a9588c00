#include "platform/input/GestureSequence.h"

#include "platform/input/IWidgetsInputManager.h"
#include "tests/platform/input/GestureTestSupport.h"
#include "tests/support/InputServiceDouble.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using test::Cm;
using test::Touch;

class FakeWidgets : public test::RecordingListenerOf<IWidgetsInputManager>
{
public:
    GestureKindSet targets;
    std::vector<int32_t> endedPointers;

    IActiveWidgetsFilter& GetActiveWidgetsFilter() override { std::abort(); }
    void SetInputRoot(std::shared_ptr<IHierarchy>) override {}
    std::shared_ptr<IHierarchy> GetInputRoot() override { return nullptr; }
    void AddListener(std::shared_ptr<CHierarchyObject>, const GestureKindSet&) override {}
    void RemoveListener(std::shared_ptr<CHierarchyObject>) override {}
    bool StartTracking(std::shared_ptr<CWidget>) override { return false; }
    void RequestReset() override {}
    void ForgetObject(std::shared_ptr<CHierarchyObject>) override {}
    void AskGesturesAnew(std::shared_ptr<CHierarchyObject>) override {}
    void Lock() override {}
    void ApplyPending() override {}
    void Reset() override {}
    int32_t BeginPointer(const vec2&, bool isMouse) override { return isMouse ? POINTER_KEY_MOUSE : POINTER_KEY_TOUCH; }
    void UpdatePointerTargets(int32_t, GestureKindSet& kinds) override { kinds = targets; }
    bool IsPointerActive(int32_t) override { return true; }
    void EndPointer(int32_t key) override { endedPointers.push_back(key); }
    void DescribeState() override {}
};

class GestureSequenceTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeWidgets> widgets = std::make_shared<FakeWidgets>();

    std::unique_ptr<CGestureSequence> Make(GestureKindSet kinds, int32_t key = POINTER_KEY_TOUCH)
    {
        widgets->targets = std::move(kinds);
        return std::make_unique<CGestureSequence>(key, widgets);
    }

    int32_t StateOf(const CGestureSequence& sequence, int32_t kind) const
    {
        return sequence.FindRecognizer(kind)->GetState();
    }

    std::vector<std::string> Calls() const
    {
        std::vector<std::string> calls;
        for (const auto& c : widgets->calls)
            calls.push_back(c.call + " " + std::to_string(c.kind));
        return calls;
    }
};

TEST_F(GestureSequenceTest, MakesOneRecognizerPerWantedKindInOrder)
{
    auto sequence = Make({8, 1, 0, 12, 20, 99});
    std::vector<int32_t> kinds;
    for (const auto& r : sequence->GetRecognizers()) {
        kinds.push_back(r->GetKind());
        EXPECT_EQ(r->GetSequenceId(), POINTER_KEY_TOUCH);
        EXPECT_EQ(r->GetListener(), widgets);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 1, 8}));
    EXPECT_EQ(sequence->FindRecognizer(12), nullptr);

    for (int32_t kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(CreateGestureRecognizer(kind, 5, widgets)->GetKind(), kind);
    EXPECT_EQ(CreateGestureRecognizer(11, 5, widgets), nullptr);
    EXPECT_EQ(CreateGestureRecognizer(-1, 5, widgets), nullptr);

    auto empty = Make({12});
    EXPECT_TRUE(empty->GetRecognizers().empty());
    EXPECT_TRUE(empty->AreAllFinal());
}

TEST_F(GestureSequenceTest, DragWaitsForTapAndPressToFail)
{
    auto sequence = Make({0, 1, 8});
    sequence->ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 8"})); // press is accepted at once

    sequence->ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.2f), 0}, 10));
    EXPECT_EQ(StateOf(*sequence, GESTURE_DRAG), GESTURE_RECOGNIZED); // the tap is undecided
    sequence->ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.45f), 0}, 20));
    EXPECT_EQ(StateOf(*sequence, GESTURE_TAP), GESTURE_FAILED);
    EXPECT_EQ(StateOf(*sequence, GESTURE_DRAG), GESTURE_RECOGNIZED); // the press still runs
    sequence->ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.6f), 0}, 30));
    EXPECT_EQ(StateOf(*sequence, GESTURE_PRESS), GESTURE_CANCELLED);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 8", "Cancel 8", "Begin 1", "Update 1"}));
    EXPECT_EQ(widgets->calls[2].position, vec2(0, 0));
    EXPECT_FALSE(sequence->AreAllFinal());

    sequence->ProcessTouch(Touch(0, TOUCH_END, {Cm(0.7f), 0}, 40));
    EXPECT_EQ(Calls().back(), "End 1");
    EXPECT_TRUE(sequence->AreAllFinal());
}

TEST_F(GestureSequenceTest, RecognizerFailsWhenItsRequiredFailureSucceeded)
{
    auto sequence = Make({0, 1});
    sequence->ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    auto tap = sequence->FindRecognizer(GESTURE_TAP);
    tap->ProcessTouch(Touch(0, TOUCH_END, {0, 0}, 5));
    tap->Accept(); // the tap has succeeded
    sequence->ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.2f), 0}, 10));
    EXPECT_EQ(StateOf(*sequence, GESTURE_DRAG), GESTURE_FAILED);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Tap 0"}));
}

TEST_F(GestureSequenceTest, TimeTicksDecideATapAgainstALongPress)
{
    auto sequence = Make({0, 7});
    sequence->ProcessTouch(Touch(0, TOUCH_BEGIN, {5, 5}, 1000));
    sequence->Update(1400);
    EXPECT_EQ(StateOf(*sequence, GESTURE_LONG_PRESS), GESTURE_RECOGNIZED); // waits for the tap
    EXPECT_TRUE(Calls().empty());
    sequence->Update(1600);
    EXPECT_TRUE(Calls().empty());
    sequence->Update(1601);
    EXPECT_EQ(StateOf(*sequence, GESTURE_TAP), GESTURE_FAILED);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 7"}));
    sequence->ProcessTouch(Touch(0, TOUCH_END, {5, 5}, 1650));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 7", "End 7"}));
}

TEST_F(GestureSequenceTest, PinchAndRotationRecognisedTogetherAreBothAccepted)
{
    auto sequence = Make({3, 4});
    sequence->ProcessTouch(Touch(0, TOUCH_BEGIN, {100, 100}, 0));
    sequence->ProcessTouch(Touch(1, TOUCH_BEGIN, {200, 100}, 0));
    sequence->ProcessTouch(Touch(1, TOUCH_MOVE, {250, 50}, 10));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 3", "Begin 4"}));
    sequence->ProcessTouch(Touch(1, TOUCH_MOVE, {260, 40}, 20));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 3", "Begin 4", "Update 3", "Update 4"}));
}

TEST_F(GestureSequenceTest, AcceptanceCancelsOnlyRunningGesturesThatMayNotRunAlongside)
{
    // The simple touch lists drag as simultaneous: both keep running.
    auto together = Make({1, 9});
    together->ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    together->ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.2f), 0}, 10));
    EXPECT_EQ(StateOf(*together, GESTURE_DRAG), GESTURE_UPDATED);
    EXPECT_EQ(StateOf(*together, GESTURE_SIMPLE_TOUCH), GESTURE_UPDATED);

    // A press and a long press do not: the later one cancels the earlier.
    widgets->calls.clear();
    auto apart = Make({7, 8});
    apart->ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    apart->Update(301);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 8", "Cancel 8", "Begin 7"}));
}

TEST_F(GestureSequenceTest, BlockedGestureFails)
{
    auto sequence = Make({0, 2});
    sequence->ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    sequence->ProcessTouch(Touch(0, TOUCH_END, {0, 0}, 50));
    // The grab was recognised in the same pass and blocks the tap.
    EXPECT_EQ(StateOf(*sequence, GESTURE_TAP), GESTURE_FAILED);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Begin 2"}));
}

TEST_F(GestureSequenceTest, DestructionEndsThePointerThroughTheCore)
{
    {
        test::ScopedInputService service;
        service.input->widgets = widgets;
        Make({0}, POINTER_KEY_MOUSE).reset();
        EXPECT_EQ(widgets->endedPointers, (std::vector<int32_t>{POINTER_KEY_MOUSE}));
    }
    Make({0}).reset(); // no core: nothing to end
    EXPECT_EQ(widgets->endedPointers.size(), 1u);
}

} // namespace
} // namespace Kelvo
