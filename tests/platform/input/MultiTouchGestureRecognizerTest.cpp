#include "platform/input/GrabGestureRecognizer.h"
#include "platform/input/TapFourGestureRecognizer.h"
#include "platform/input/TwoFingerGestureRecognizer.h"

#include "tests/platform/input/GestureTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using test::Cm;
using test::Touch;

class MultiTouchRecognizers : public test::RecognizerTest
{
protected:

    // Two fingers on a horizontal line, the second `distance` right of the first.
    template <class Recognizer>
    void PutDown(Recognizer& r, float distance, uint32_t time = 0)
    {
        r.ProcessTouch(Touch(0, TOUCH_BEGIN, {100, 100}, time));
        r.ProcessTouch(Touch(1, TOUCH_BEGIN, {100 + distance, 100}, time));
    }
};

TEST_F(MultiTouchRecognizers, PinchReportsTotalScaleAndStepRatios)
{
    auto pinch = Make<CPinchGestureRecognizer>();
    PutDown(pinch, 90);
    pinch.ProcessTouch(Touch(1, TOUCH_MOVE, {200, 100}, 10));
    ASSERT_EQ(pinch.GetState(), GESTURE_RECOGNIZED);
    pinch.Accept(); // starts measuring from 100 apart
    pinch.ProcessTouch(Touch(1, TOUCH_MOVE, {220, 100}, 20));
    pinch.ProcessTouch(Touch(1, TOUCH_END, {250, 100}, 30));

    ASSERT_EQ(listener->calls.size(), 3u);
    EXPECT_EQ(listener->calls[0].call, "Begin");
    EXPECT_FLOAT_EQ(listener->calls[0].value, 1.0f);
    EXPECT_EQ(listener->calls[0].position, vec2(150, 100));
    EXPECT_EQ(listener->calls[1].call, "Update");
    EXPECT_FLOAT_EQ(listener->calls[1].value, 1.2f);
    EXPECT_FLOAT_EQ(listener->calls[1].change, 1.2f);
    EXPECT_EQ(listener->calls[2].call, "End");
    EXPECT_FLOAT_EQ(listener->calls[2].value, 1.5f);
    EXPECT_FLOAT_EQ(listener->calls[2].change, 1.25f);
    EXPECT_EQ(listener->calls[2].position, vec2(175, 100));
    EXPECT_EQ(pinch.GetState(), GESTURE_ENDED);
}

TEST_F(MultiTouchRecognizers, PinchCancelsWhenFingersMeet)
{
    auto pinch = Make<CPinchGestureRecognizer>();
    PutDown(pinch, 50);
    pinch.ProcessTouch(Touch(1, TOUCH_MOVE, {160, 100}, 10));
    pinch.Accept();
    pinch.ProcessTouch(Touch(1, TOUCH_MOVE, {100.5f, 100}, 20));
    EXPECT_EQ(pinch.GetState(), GESTURE_CANCELLED);
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls[1].call, "Cancel");

    // Lifting a finger right on the other one cancels instead of ending.
    auto ending = Make<CPinchGestureRecognizer>();
    PutDown(ending, 50);
    ending.ProcessTouch(Touch(1, TOUCH_MOVE, {160, 100}, 10));
    ending.Accept();
    ending.ProcessTouch(Touch(1, TOUCH_END, {100, 100.5f}, 20));
    EXPECT_EQ(ending.GetState(), GESTURE_CANCELLED);
    EXPECT_EQ(listener->calls.back().call, "Cancel");

    // Undecided fingers that are too close fail.
    auto close = Make<CPinchGestureRecognizer>();
    PutDown(close, 0.5f);
    close.ProcessTouch(Touch(1, TOUCH_MOVE, {120, 100}, 10));
    EXPECT_EQ(close.GetState(), GESTURE_FAILED);
}

TEST_F(MultiTouchRecognizers, PinchWaitsForTheSecondFingerAndTimesOut)
{
    auto pinch = Make<CPinchGestureRecognizer>();
    pinch.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    // Alone, the first finger may wander: it is where the pinch starts.
    pinch.ProcessTouch(Touch(0, TOUCH_MOVE, {50, 0}, 5000));
    pinch.Update(9000);
    EXPECT_EQ(pinch.GetState(), GESTURE_POSSIBLE);
    pinch.ProcessTouch(Touch(1, TOUCH_BEGIN, {150, 0}, 9000));
    pinch.ProcessTouch(Touch(1, TOUCH_MOVE, {151, 0}, 9500));
    EXPECT_EQ(pinch.GetState(), GESTURE_POSSIBLE);
    pinch.Update(10000);
    EXPECT_EQ(pinch.GetState(), GESTURE_POSSIBLE);
    pinch.Update(10001);
    EXPECT_EQ(pinch.GetState(), GESTURE_FAILED);

    auto late = Make<CPinchGestureRecognizer>();
    PutDown(late, 100);
    late.ProcessTouch(Touch(1, TOUCH_MOVE, {201, 100}, 1001));
    EXPECT_EQ(late.GetState(), GESTURE_FAILED);
}

TEST_F(MultiTouchRecognizers, ThirdFingerFailsOrCancels)
{
    auto waiting = Make<CPinchGestureRecognizer>();
    PutDown(waiting, 100);
    waiting.ProcessTouch(Touch(2, TOUCH_BEGIN, {0, 0}, 0));
    EXPECT_EQ(waiting.GetState(), GESTURE_FAILED);

    auto running = Make<CRotationGestureRecognizer>();
    PutDown(running, 100);
    running.ProcessTouch(Touch(1, TOUCH_MOVE, {200, 50}, 10));
    ASSERT_EQ(running.GetState(), GESTURE_RECOGNIZED);
    running.Accept();
    running.ProcessTouch(Touch(2, TOUCH_BEGIN, {0, 0}, 20));
    EXPECT_EQ(running.GetState(), GESTURE_CANCELLED);
    EXPECT_EQ(listener->calls.back().call, "Cancel");
}

TEST_F(MultiTouchRecognizers, RotationAcrossTheZeroDirectionIsRecognisedAtOnce)
{
    EXPECT_NEAR(CRotationGestureRecognizer::Angle({1, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(CRotationGestureRecognizer::Angle({0, -1}), 1.5707964f, 1e-6f); // up on screen
    EXPECT_NEAR(CRotationGestureRecognizer::Angle({0, 1}), 4.712389f, 1e-6f);

    auto rotation = Make<CRotationGestureRecognizer>();
    const float r = 100.0f;
    rotation.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    rotation.ProcessTouch(Touch(1, TOUCH_BEGIN, {r * std::cos(0.05f), -r * std::sin(0.05f)}, 0));
    rotation.ProcessTouch(Touch(1, TOUCH_MOVE, {r * std::cos(6.25f), -r * std::sin(6.25f)}, 10));
    EXPECT_EQ(rotation.GetState(), GESTURE_RECOGNIZED);

    rotation.Accept();
    EXPECT_EQ(listener->calls.back().call, "Begin");
    EXPECT_EQ(listener->calls.back().value, 0.0f);
    // Turning back across zero jumps by about 2 pi.
    rotation.ProcessTouch(Touch(1, TOUCH_MOVE, {r * std::cos(0.05f), -r * std::sin(0.05f)}, 20));
    EXPECT_EQ(listener->calls.back().call, "Update");
    EXPECT_NEAR(listener->calls.back().value, 6.2f, 1e-3f);
}

TEST_F(MultiTouchRecognizers, RotationMeasuresClockwiseTurnsAsPositive)
{
    auto rotation = Make<CRotationGestureRecognizer>();
    PutDown(rotation, 100);
    rotation.ProcessTouch(Touch(1, TOUCH_MOVE, {200, 60}, 10)); // turned counter-clockwise
    ASSERT_EQ(rotation.GetState(), GESTURE_RECOGNIZED);
    rotation.Accept();
    rotation.ProcessTouch(Touch(1, TOUCH_MOVE, {200, 80}, 20)); // back: clockwise
    rotation.ProcessTouch(Touch(1, TOUCH_MOVE, {200, 100}, 30));
    // Close fingers do not cancel a running rotation.
    rotation.ProcessTouch(Touch(1, TOUCH_END, {100.5f, 99.5f}, 40));
    ASSERT_EQ(listener->calls.size(), 4u);
    const float start = std::atan2(40.0f, 100.0f);
    const float half = std::atan2(20.0f, 100.0f);
    EXPECT_NEAR(listener->calls[1].value, start - half, 1e-5f);
    EXPECT_NEAR(listener->calls[2].value, start, 1e-5f);
    EXPECT_NEAR(listener->calls[2].change, half, 1e-5f);
    EXPECT_EQ(listener->calls[3].call, "End");
    EXPECT_EQ(rotation.GetState(), GESTURE_ENDED);
}

TEST_F(MultiTouchRecognizers, FourFingerTapNeedsAllFingersInOnePass)
{
    auto four = Make<CTapFourGestureRecognizer>();
    for (int32_t i = 0; i < 4; ++i)
        four.ProcessTouch(Touch(i, TOUCH_BEGIN, {10.0f * i, 0}, 5000));
    four.Update(5100);
    for (int32_t i = 0; i < 4; ++i)
        four.ProcessTouch(Touch(i, TOUCH_END, {10.0f * i, 1}, 5200));
    ASSERT_EQ(four.GetState(), GESTURE_RECOGNIZED);
    four.Accept();
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0].call, "Other");
    EXPECT_EQ(listener->calls[0].kind, GESTURE_FOUR_TAP);
    EXPECT_EQ(listener->calls[0].position, vec2(0, 0));

    auto split = Make<CTapFourGestureRecognizer>();
    split.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 5000));
    split.ProcessTouch(Touch(1, TOUCH_BEGIN, {10, 0}, 5000));
    split.Update(5010); // the free slots count as pressed at time 0
    EXPECT_EQ(split.GetState(), GESTURE_FAILED);
}

TEST_F(MultiTouchRecognizers, FourFingerTapFailures)
{
    struct Case
    {
        const char* name;
        std::vector<STouchInfo> touches;
    } cases[] = {
        {"lifted before the fourth landed",
         {Touch(0, TOUCH_BEGIN, {0, 0}, 0), Touch(1, TOUCH_BEGIN, {0, 0}, 0), Touch(0, TOUCH_END, {0, 0}, 10)}},
        {"a fifth finger",
         {Touch(0, TOUCH_BEGIN, {0, 0}, 0), Touch(1, TOUCH_BEGIN, {0, 0}, 0), Touch(2, TOUCH_BEGIN, {0, 0}, 0),
          Touch(3, TOUCH_BEGIN, {0, 0}, 0), Touch(4, TOUCH_BEGIN, {0, 0}, 0)}},
        {"a finger slid away",
         {Touch(0, TOUCH_BEGIN, {0, 0}, 0), Touch(1, TOUCH_BEGIN, {0, 0}, 0), Touch(1, TOUCH_MOVE, {Cm(0.5f), 0}, 0)}},
        {"held too long",
         {Touch(0, TOUCH_BEGIN, {0, 0}, 0), Touch(1, TOUCH_BEGIN, {0, 0}, 0), Touch(2, TOUCH_BEGIN, {0, 0}, 0),
          Touch(3, TOUCH_BEGIN, {0, 0}, 0), Touch(2, TOUCH_END, {0, 0}, 601)}},
    };
    for (const Case& c : cases) {
        auto four = Make<CTapFourGestureRecognizer>();
        for (const STouchInfo& t : c.touches)
            four.ProcessTouch(t);
        EXPECT_EQ(four.GetState(), GESTURE_FAILED) << c.name;
    }
}

class GrabRecognizer : public MultiTouchRecognizers
{
protected:
    CGrabGestureRecognizer grab = Make<CGrabGestureRecognizer>();

    // A tap picks up; the grab is accepted as the sequence would.
    void PickUp(vec2 at, uint32_t time)
    {
        grab.ProcessTouch(Touch(0, TOUCH_BEGIN, at, time));
        grab.ProcessTouch(Touch(0, TOUCH_END, at, time + 50));
        ASSERT_EQ(grab.GetState(), GESTURE_RECOGNIZED);
        grab.Accept();
    }

    std::vector<int32_t> Steps() const
    {
        std::vector<int32_t> steps;
        for (const auto& c : listener->calls)
            steps.push_back(c.grabStep);
        return steps;
    }
};

TEST_F(GrabRecognizer, TapPicksUpDragMovesReleaseDrops)
{
    PickUp({10, 10}, 0);
    EXPECT_EQ(listener->calls.back().call, "Begin");
    EXPECT_EQ(listener->calls.back().position, vec2(10, 10));

    grab.ProcessTouch(Touch(1, TOUCH_BEGIN, {50, 50}, 1000));
    grab.ProcessTouch(Touch(1, TOUCH_MOVE, {50 + Cm(0.3f), 50}, 1050)); // drag recognised, tap still possible
    EXPECT_EQ(listener->calls.size(), 1u);
    grab.ProcessTouch(Touch(1, TOUCH_MOVE, {70, 50}, 1100)); // tap fails: the drag starts
    grab.ProcessTouch(Touch(1, TOUCH_MOVE, {80, 55}, 1150));
    grab.ProcessTouch(Touch(1, TOUCH_END, {90, 55}, 1200));

    EXPECT_EQ(Steps(), (std::vector<int32_t>{0, 3, 4, 5}));
    ASSERT_EQ(listener->calls.size(), 4u);
    EXPECT_EQ(listener->calls[1].call, "Update");
    EXPECT_EQ(listener->calls[1].position, vec2(50, 50));
    EXPECT_EQ(listener->calls[2].delta, vec2(30, 5));
    EXPECT_EQ(listener->calls[3].call, "End");
    EXPECT_EQ(listener->calls[3].delta, vec2(10, 0));
    EXPECT_EQ(grab.GetState(), GESTURE_ENDED);
}

TEST_F(GrabRecognizer, ListenerKeepsGrabbingAfterTheDrag)
{
    PickUp({10, 10}, 0);
    listener->onGesture = [](SGestureEventInfo* info) {
        if (info->state == GESTURE_ENDED)
            static_cast<SGrabGestureEventInfo*>(info)->keepGrabbing = true;
    };
    grab.ProcessTouch(Touch(1, TOUCH_BEGIN, {50, 50}, 1000));
    grab.ProcessTouch(Touch(1, TOUCH_MOVE, {80, 50}, 1050));
    grab.ProcessTouch(Touch(1, TOUCH_END, {90, 50}, 1100));
    EXPECT_EQ(grab.GetState(), GESTURE_UPDATED);
    EXPECT_FALSE(grab.GetInfo().keepGrabbing);

    // The next touch is tracked afresh; a tap now ends the grab with step 0.
    listener->onGesture = nullptr;
    grab.ProcessTouch(Touch(2, TOUCH_BEGIN, {200, 200}, 2000));
    grab.ProcessTouch(Touch(2, TOUCH_END, {201, 200}, 2050));
    EXPECT_EQ(grab.GetState(), GESTURE_ENDED);
    EXPECT_EQ(listener->calls.back().call, "End");
    EXPECT_EQ(listener->calls.back().grabStep, 0);
    EXPECT_EQ(listener->calls.back().position, vec2(201, 200));
    EXPECT_EQ(listener->calls.back().delta, vec2());
}

TEST_F(GrabRecognizer, CancelledDragCancelsTheGrab)
{
    PickUp({10, 10}, 0);
    grab.ProcessTouch(Touch(1, TOUCH_BEGIN, {50, 50}, 1000));
    grab.ProcessTouch(Touch(1, TOUCH_MOVE, {80, 50}, 1050));
    grab.ProcessTouch(Touch(1, TOUCH_CANCEL, {85, 50}, 1100));
    EXPECT_EQ(grab.GetState(), GESTURE_CANCELLED);
    EXPECT_EQ(listener->calls.back().call, "Cancel");
    EXPECT_EQ(listener->calls.back().position, vec2(85, 50));
}

TEST_F(GrabRecognizer, NoPickUpWithoutATap)
{
    grab.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    grab.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(1.0f), 0}, 10));
    EXPECT_EQ(grab.GetState(), GESTURE_FAILED);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_EQ(grab.GetBlockedGestures(), (GestureKindSet{GESTURE_TAP}));
}

} // namespace
} // namespace Kelvo
