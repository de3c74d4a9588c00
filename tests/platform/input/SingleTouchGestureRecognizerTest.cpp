#include "platform/input/DragGestureRecognizer.h"
#include "platform/input/FirstTouchGestureRecognizer.h"
#include "platform/input/FlickGestureRecognizer.h"
#include "platform/input/PressGestureRecognizer.h"
#include "platform/input/SimpleTouchGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"

#include "tests/platform/input/GestureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo {
namespace {

using test::Cm;
using test::Touch;

using SingleTouchRecognizers = test::RecognizerTest;

TEST(GestureDistanceUnit, IsTheDesktopCentimetre)
{
    EXPECT_FLOAT_EQ(GetPixelsPerCentimetre(), 96.0f / 2.54f);
}

TEST_F(SingleTouchRecognizers, TapDecidesOnReleaseByDistanceAndTime)
{
    struct Case
    {
        float releaseCm;
        uint32_t releaseTime;
        int32_t state;
    } cases[] = {
        {0.3f, 599, GESTURE_RECOGNIZED}, {0.4f, 600, GESTURE_RECOGNIZED}, {0.45f, 100, GESTURE_FAILED},
        {0.0f, 601, GESTURE_FAILED},
    };
    for (const Case& c : cases) {
        auto tap = Make<CTapGestureRecognizer>();
        tap.ProcessTouch(Touch(4, TOUCH_BEGIN, {50, 60}, 1000));
        tap.ProcessTouch(Touch(4, TOUCH_END, {50 + Cm(c.releaseCm), 60}, 1000 + c.releaseTime));
        EXPECT_EQ(tap.GetState(), c.state) << c.releaseCm << " cm after " << c.releaseTime;
    }
}

TEST_F(SingleTouchRecognizers, TapReportsThePressPoint)
{
    auto tap = Make<CTapGestureRecognizer>();
    tap.ProcessTouch(Touch(0, TOUCH_BEGIN, {50, 60}, 0));
    tap.ProcessTouch(Touch(0, TOUCH_MOVE, {50 + Cm(0.3f), 60}, 100));
    tap.ProcessTouch(Touch(0, TOUCH_END, {50 + Cm(0.3f), 60}, 200));
    ASSERT_EQ(tap.GetState(), GESTURE_RECOGNIZED);
    tap.Accept();
    EXPECT_EQ(tap.GetState(), GESTURE_REPORTED);
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0].call, "Tap");
    EXPECT_EQ(listener->calls[0].pointerKey, 123);
    EXPECT_EQ(listener->calls[0].position, vec2(50, 60));
}

TEST_F(SingleTouchRecognizers, TapFailsOnFarMoveForeignTouchOrCancel)
{
    const STouchInfo spoilers[] = {
        Touch(0, TOUCH_MOVE, {Cm(0.5f), 0}, 10),
        Touch(0, TOUCH_MOVE, {0, 0}, 601),
        Touch(1, TOUCH_BEGIN, {0, 0}, 10),
        Touch(0, TOUCH_CANCEL, {0, 0}, 10),
    };
    for (const STouchInfo& spoiler : spoilers) {
        auto tap = Make<CTapGestureRecognizer>();
        tap.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
        tap.ProcessTouch(spoiler);
        EXPECT_EQ(tap.GetState(), GESTURE_FAILED) << spoiler.touchId << "/" << spoiler.phase;
        // Nothing brings a final recogniser back.
        tap.ProcessTouch(Touch(0, TOUCH_END, {0, 0}, 20));
        EXPECT_EQ(tap.GetState(), GESTURE_FAILED);
    }
}

TEST_F(SingleTouchRecognizers, HeldStillTapTimesOutWhileLongPressIsRecognised)
{
    auto tap = Make<CTapGestureRecognizer>();
    auto longPress = Make<CLongPressGestureRecognizer>();
    const STouchInfo press = Touch(0, TOUCH_BEGIN, {10, 10}, 5000);
    tap.ProcessTouch(press);
    longPress.ProcessTouch(press);

    tap.Update(5300);
    longPress.Update(5300);
    EXPECT_EQ(tap.GetState(), GESTURE_POSSIBLE);
    EXPECT_EQ(longPress.GetState(), GESTURE_POSSIBLE);
    longPress.Update(5301);
    EXPECT_EQ(longPress.GetState(), GESTURE_RECOGNIZED);
    tap.Update(5600);
    EXPECT_EQ(tap.GetState(), GESTURE_POSSIBLE);
    tap.Update(5601);
    EXPECT_EQ(tap.GetState(), GESTURE_FAILED);

    longPress.Accept();
    const STouchInfo release = Touch(0, TOUCH_END, {10, 12}, 5650);
    tap.ProcessTouch(release);
    longPress.ProcessTouch(release);
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls[0].call, "Begin");
    EXPECT_EQ(listener->calls[0].kind, GESTURE_LONG_PRESS);
    EXPECT_EQ(listener->calls[1].call, "End");
    EXPECT_EQ(listener->calls[1].state, GESTURE_ENDED);
    EXPECT_EQ(listener->calls[1].position, vec2(10, 10));
}

TEST_F(SingleTouchRecognizers, LongPressRecognisedByMoveAndCancelledWhenDraggedAway)
{
    auto longPress = Make<CLongPressGestureRecognizer>();
    longPress.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    longPress.ProcessTouch(Touch(0, TOUCH_MOVE, {1, 0}, 301));
    ASSERT_EQ(longPress.GetState(), GESTURE_RECOGNIZED);
    longPress.Accept();
    longPress.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.6f), 0}, 400));
    EXPECT_EQ(longPress.GetState(), GESTURE_CANCELLED);
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls[1].call, "Cancel");

    // Moved away before the time: fails without a report.
    auto early = Make<CLongPressGestureRecognizer>();
    early.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    early.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.6f), 0}, 400));
    EXPECT_EQ(early.GetState(), GESTURE_FAILED);
    early.Update(100000);
    EXPECT_EQ(early.GetState(), GESTURE_FAILED);
    EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(SingleTouchRecognizers, DragBeginsAtThePressAndJumpsToTheFinger)
{
    auto drag = Make<CDragGestureRecognizer>();
    drag.ProcessTouch(Touch(0, TOUCH_BEGIN, {100, 100}, 0));
    // 2 units are about 0.05 cm, 8 units about 0.2 cm.
    drag.ProcessTouch(Touch(0, TOUCH_MOVE, {102, 100}, 100));
    EXPECT_EQ(drag.GetState(), GESTURE_POSSIBLE);
    drag.ProcessTouch(Touch(0, TOUCH_MOVE, {108, 100}, 200, {40, 0}));
    ASSERT_EQ(drag.GetState(), GESTURE_RECOGNIZED);

    drag.Accept();
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls[0].call, "Begin");
    EXPECT_EQ(listener->calls[0].state, GESTURE_BEGAN);
    EXPECT_EQ(listener->calls[0].position, vec2(100, 100));
    EXPECT_EQ(listener->calls[0].delta, vec2());
    EXPECT_EQ(listener->calls[1].call, "Update");
    EXPECT_EQ(listener->calls[1].position, vec2(108, 100));
    EXPECT_EQ(listener->calls[1].delta, vec2(8, 0));
    EXPECT_EQ(listener->calls[1].velocity, vec2(40, 0));

    drag.ProcessTouch(Touch(0, TOUCH_MOVE, {108, 130}, 300));
    drag.ProcessTouch(Touch(0, TOUCH_END, {108, 135}, 400));
    ASSERT_EQ(listener->calls.size(), 4u);
    EXPECT_EQ(listener->calls[2].call, "Update");
    EXPECT_EQ(listener->calls[2].delta, vec2(0, 30));
    EXPECT_EQ(listener->calls[3].call, "End");
    EXPECT_EQ(listener->calls[3].state, GESTURE_ENDED);
    EXPECT_EQ(listener->calls[3].delta, vec2(0, 5));
    EXPECT_EQ(drag.GetState(), GESTURE_ENDED);
}

TEST_F(SingleTouchRecognizers, DragTimesOutUnlessTheLateMoveIsFarEnough)
{
    auto idle = Make<CDragGestureRecognizer>();
    idle.Update(5000); // no begin yet: no time-out
    EXPECT_EQ(idle.GetState(), GESTURE_POSSIBLE);
    idle.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 5000));
    idle.Update(6000);
    EXPECT_EQ(idle.GetState(), GESTURE_POSSIBLE);
    idle.Update(6001);
    EXPECT_EQ(idle.GetState(), GESTURE_FAILED);

    auto late = Make<CDragGestureRecognizer>();
    late.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    late.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.2f), 0}, 1500));
    EXPECT_EQ(late.GetState(), GESTURE_RECOGNIZED);

    auto slow = Make<CDragGestureRecognizer>();
    slow.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    slow.ProcessTouch(Touch(0, TOUCH_MOVE, {1, 0}, 1500));
    EXPECT_EQ(slow.GetState(), GESTURE_FAILED);
}

TEST_F(SingleTouchRecognizers, ForeignTouchFailsUndecidedAndCancelsRunningGestures)
{
    auto waiting = Make<CDragGestureRecognizer>();
    waiting.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    waiting.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.3f), 0}, 10));
    waiting.ProcessTouch(Touch(1, TOUCH_BEGIN, {0, 0}, 20));
    EXPECT_EQ(waiting.GetState(), GESTURE_FAILED);
    EXPECT_TRUE(listener->calls.empty());

    auto running = Make<CDragGestureRecognizer>();
    running.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    running.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.3f), 0}, 10));
    running.Accept();
    listener->calls.clear();
    running.ProcessTouch(Touch(0, TOUCH_CANCEL, {0, 0}, 20));
    EXPECT_EQ(running.GetState(), GESTURE_CANCELLED);
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0].call, "Cancel");
    EXPECT_EQ(listener->calls[0].state, GESTURE_CANCELLED);

    auto simple = Make<CSimpleTouchGestureRecognizer>();
    simple.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    simple.Accept();
    simple.ProcessTouch(Touch(7, TOUCH_MOVE, {0, 0}, 10));
    EXPECT_EQ(simple.GetState(), GESTURE_CANCELLED);
    EXPECT_EQ(listener->calls.back().call, "Cancel");
}

TEST_F(SingleTouchRecognizers, FlickVelocityIsMeasuredFromTheDetectionPoint)
{
    auto flick = Make<CFlickGestureRecognizer>();
    flick.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 1000));
    flick.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.1f), 0}, 1050));
    flick.ProcessTouch(Touch(0, TOUCH_MOVE, {Cm(0.25f), 0}, 1100));
    flick.ProcessTouch(Touch(0, TOUCH_END, {Cm(0.3f), 0}, 1200));
    ASSERT_EQ(flick.GetState(), GESTURE_RECOGNIZED);
    // From 0.25 cm at 1100 to 0.3 cm at 1200.
    EXPECT_NEAR(flick.GetVelocity().x, Cm(0.05f) / 0.1f, 0.01f);
    EXPECT_EQ(flick.GetVelocity().y, 0.0f);

    flick.Accept();
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0].call, "Other");
    EXPECT_EQ(listener->calls[0].kind, GESTURE_FLICK);
    EXPECT_EQ(listener->calls[0].state, GESTURE_REPORTED);
    EXPECT_EQ(listener->calls[0].position, vec2(0, 0));
    EXPECT_NEAR(listener->calls[0].velocity.x, Cm(0.05f) / 0.1f, 0.01f);
}

TEST_F(SingleTouchRecognizers, FlickFailures)
{
    const float d = Cm(0.3f);
    struct Case
    {
        const char* name;
        std::vector<STouchInfo> touches;
    } cases[] = {
        {"bends by more than 30 degrees",
         {Touch(0, TOUCH_BEGIN, {0, 0}, 0), Touch(0, TOUCH_MOVE, {d, 0}, 50),
          Touch(0, TOUCH_MOVE, {d, d * 0.7f}, 100), Touch(0, TOUCH_END, {d, d}, 150)}},
        {"never moves far enough", {Touch(0, TOUCH_BEGIN, {0, 0}, 0), Touch(0, TOUCH_END, {Cm(0.15f), 0}, 100)}},
        {"takes too long", {Touch(0, TOUCH_BEGIN, {0, 0}, 0), Touch(0, TOUCH_MOVE, {d, 0}, 50),
                            Touch(0, TOUCH_END, {d * 2, 0}, 1001)}},
    };
    for (const Case& c : cases) {
        auto flick = Make<CFlickGestureRecognizer>();
        for (const STouchInfo& t : c.touches)
            flick.ProcessTouch(t);
        EXPECT_EQ(flick.GetState(), GESTURE_FAILED) << c.name;
    }
    // A gentle bend is still a flick.
    auto flick = Make<CFlickGestureRecognizer>();
    flick.ProcessTouch(Touch(0, TOUCH_BEGIN, {0, 0}, 0));
    flick.ProcessTouch(Touch(0, TOUCH_MOVE, {d, 0}, 50));
    flick.ProcessTouch(Touch(0, TOUCH_MOVE, {2 * d, d * 0.5f}, 100));
    flick.ProcessTouch(Touch(0, TOUCH_END, {3 * d, d}, 150));
    EXPECT_EQ(flick.GetState(), GESTURE_RECOGNIZED);
}

TEST_F(SingleTouchRecognizers, PressIsRecognisedAtOnceAndEndsWhereItWasPressed)
{
    auto press = Make<CPressGestureRecognizer>();
    press.ProcessTouch(Touch(0, TOUCH_CANCEL, {0, 0}, 0)); // before the begin: ignored
    EXPECT_EQ(press.GetState(), GESTURE_POSSIBLE);
    press.ProcessTouch(Touch(0, TOUCH_BEGIN, {20, 20}, 0));
    ASSERT_EQ(press.GetState(), GESTURE_RECOGNIZED);
    press.Accept();
    press.ProcessTouch(Touch(0, TOUCH_MOVE, {20 + Cm(0.4f), 20}, 10));
    press.ProcessTouch(Touch(0, TOUCH_END, {20 + Cm(0.4f), 20}, 20));
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls[0].call, "Begin");
    EXPECT_EQ(listener->calls[0].kind, GESTURE_PRESS);
    EXPECT_EQ(listener->calls[1].call, "End");
    EXPECT_EQ(listener->calls[1].position, vec2(20, 20));

    auto slid = Make<CPressGestureRecognizer>();
    slid.ProcessTouch(Touch(0, TOUCH_BEGIN, {20, 20}, 0));
    slid.Accept();
    slid.ProcessTouch(Touch(0, TOUCH_END, {20 + Cm(0.6f), 20}, 20));
    EXPECT_EQ(slid.GetState(), GESTURE_CANCELLED);
    EXPECT_EQ(listener->calls.back().call, "Cancel");

    auto unaccepted = Make<CPressGestureRecognizer>();
    unaccepted.ProcessTouch(Touch(0, TOUCH_BEGIN, {20, 20}, 0));
    unaccepted.ProcessTouch(Touch(0, TOUCH_MOVE, {20 + Cm(0.6f), 20}, 20));
    EXPECT_EQ(unaccepted.GetState(), GESTURE_FAILED);
}

TEST_F(SingleTouchRecognizers, SimpleTouchFollowsTheFinger)
{
    auto simple = Make<CSimpleTouchGestureRecognizer>();
    simple.ProcessTouch(Touch(3, TOUCH_BEGIN, {5, 5}, 0));
    simple.ProcessTouch(Touch(3, TOUCH_MOVE, {8, 5}, 10));
    ASSERT_EQ(simple.GetState(), GESTURE_RECOGNIZED);
    EXPECT_TRUE(listener->calls.empty());
    simple.Accept();
    simple.ProcessTouch(Touch(3, TOUCH_MOVE, {9, 6}, 20));
    simple.ProcessTouch(Touch(3, TOUCH_END, {10, 7}, 30));
    const char* expected[] = {"Begin", "Update", "Update", "End"};
    const vec2 positions[] = {{5, 5}, {8, 5}, {9, 6}, {10, 7}};
    ASSERT_EQ(listener->calls.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(listener->calls[i].call, expected[i]);
        EXPECT_EQ(listener->calls[i].position, positions[i]);
    }
    EXPECT_EQ(simple.GetState(), GESTURE_ENDED);

    auto unaccepted = Make<CSimpleTouchGestureRecognizer>();
    unaccepted.ProcessTouch(Touch(3, TOUCH_BEGIN, {5, 5}, 0));
    unaccepted.ProcessTouch(Touch(3, TOUCH_END, {5, 5}, 10));
    EXPECT_EQ(unaccepted.GetState(), GESTURE_FAILED);
}

TEST_F(SingleTouchRecognizers, FirstTouchTakesAnyBegin)
{
    auto first = Make<CFirstTouchGestureRecognizer>();
    first.ProcessTouch(Touch(2, TOUCH_MOVE, {1, 1}, 0));
    EXPECT_EQ(first.GetState(), GESTURE_POSSIBLE);
    first.ProcessTouch(Touch(9, TOUCH_BEGIN, {7, 8}, 0));
    first.ProcessTouch(Touch(2, TOUCH_BEGIN, {1, 1}, 0));
    ASSERT_EQ(first.GetState(), GESTURE_RECOGNIZED);
    first.Accept();
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0].call, "Other");
    EXPECT_EQ(listener->calls[0].kind, GESTURE_FIRST_TOUCH);
    EXPECT_EQ(listener->calls[0].position, vec2(7, 8));
}

TEST_F(SingleTouchRecognizers, InteractionSets)
{
    EXPECT_EQ(CDragGestureRecognizer().GetRequiredFailures(), (GestureKindSet{0, 7, 8}));
    EXPECT_EQ(CFlickGestureRecognizer().GetRequiredFailures(), (GestureKindSet{0}));
    EXPECT_EQ(CLongPressGestureRecognizer().GetRequiredFailures(), (GestureKindSet{0}));
    EXPECT_EQ(CSimpleTouchGestureRecognizer().GetSimultaneousGestures(), (GestureKindSet{0, 1, 2, 5, 6, 7, 8}));
    EXPECT_TRUE(CTapGestureRecognizer().GetRequiredFailures().empty());
    EXPECT_TRUE(CPressGestureRecognizer().GetBlockedGestures().empty());
    EXPECT_TRUE(CTapGestureRecognizer().IsDiscrete());
    EXPECT_FALSE(CDragGestureRecognizer().IsDiscrete());
}

} // namespace
} // namespace Kelvo
