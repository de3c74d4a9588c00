#include "widgets/input/InputEventsProxy.h"

#include "core/engine/GestureNames.h"
#include "core/engine/interface/MeskServices.h"
#include "platform/input/InputDebug.h"
#include "platform/input/InputEvent.h"
#include "RecordingRenderer.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/WidgetInputTestSupport.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InputEventsProxyTest : public ::testing::Test
{
protected:
    void SetUp() override { m_A = m_World.Add("A", {10, 10}); }

    SGestureEventInfo Record(int32_t kind, int32_t state)
    {
        SGestureEventInfo info;
        info.kind = kind;
        info.state = state;
        return info;
    }

    ScopedInputService m_Service;
    CWidgetMap m_World;
    CActiveWidgetsFilter m_Filter;
    std::shared_ptr<CRecordingWidget> m_A;
};

TEST_F(InputEventsProxyTest, DroppingTheAdaptorEndsHoverPressesAndGestures)
{
    m_A->m_Expected = {GESTURE_LONG_PRESS, GESTURE_PINCH};
    auto adaptor = std::make_unique<CInputEventsProxy>(m_A, &m_Filter);
    adaptor->HoverEnter({20, 20});
    adaptor->Press(MOUSE_RIGHT, {20, 20});
    SGestureEventInfo longPress = Record(GESTURE_LONG_PRESS, GESTURE_BEGAN);
    adaptor->DeliverGesture(longPress);
    SPinchGestureEventInfo pinch;
    pinch.kind = GESTURE_PINCH;
    pinch.state = GESTURE_BEGAN;
    adaptor->DeliverGesture(pinch);
    EXPECT_FALSE(adaptor->IsIdle());

    adaptor.reset();
    EXPECT_THAT(InputLog(), ElementsAre("A:Enter", "A:Down 2", "A:GestureStart 7", "A:ZoomStart", "A:Leave",
                                        "A:Up 2", "A:ZoomCancel", "A:GestureCancel 7"));
}

TEST_F(InputEventsProxyTest, BeginsAreNotRepeatedAndEndsNeedABegin)
{
    CInputEventsProxy adaptor(m_A, &m_Filter);
    adaptor.HoverLeave({});
    adaptor.Release(MOUSE_LEFT, {});
    SGestureEventInfo update = Record(GESTURE_LONG_PRESS, GESTURE_UPDATED);
    adaptor.DeliverGesture(update);
    adaptor.HoverEnter({});
    adaptor.HoverEnter({});
    adaptor.Press(MOUSE_LEFT, {});
    adaptor.Press(MOUSE_LEFT, {});
    adaptor.Click(MOUSE_LEFT, {}); // still pressed
    adaptor.Press(5, {});
    EXPECT_THAT(InputLog(), ElementsAre("A:Enter", "A:Down 1"));
    EXPECT_TRUE(adaptor.IsPressed(MOUSE_LEFT));
    EXPECT_FALSE(adaptor.IsGestureActive(21));
}

TEST_F(InputEventsProxyTest, DragRecordGetsOffsetLocalPositionAndTwoFingerRecordsTheWidgetsTransform)
{
    m_A->m_Expected = {GESTURE_DRAG, GESTURE_PINCH};
    m_A->SetScale({2, 3});
    CInputEventsProxy adaptor(m_A, &m_Filter);
    SDragGestureEventInfo drag;
    drag.kind = GESTURE_DRAG;
    drag.state = GESTURE_BEGAN;
    drag.position = {30, 40};
    adaptor.DeliverGesture(drag);
    EXPECT_EQ(drag.grabOffset, (vec2{-20, -30}));
    EXPECT_EQ(drag.localPosition, m_A->GlobalToLocal({30, 40}, false));
    EXPECT_TRUE(adaptor.IsGestureActive(GESTURE_DRAG));

    SPinchGestureEventInfo pinch;
    pinch.kind = GESTURE_PINCH;
    pinch.state = GESTURE_BEGAN;
    adaptor.DeliverGesture(pinch);
    EXPECT_EQ(pinch.widgetScale, (vec2{2, 3}));
}

TEST_F(InputEventsProxyTest, GoneWidgetMakesTheAdaptorIdleAndSilent)
{
    auto adaptor = std::make_unique<CInputEventsProxy>(m_A, &m_Filter);
    adaptor->HoverEnter({});
    m_World.m_Map->RemoveObject(m_A);
    EXPECT_TRUE(adaptor->IsIdle());
    EXPECT_EQ(adaptor->GetWidget(), nullptr);
    EXPECT_FALSE(adaptor->Expects(GESTURE_TAP));
    adaptor->Press(MOUSE_LEFT, {});
    adaptor.reset();
    EXPECT_THAT(InputLog(), ElementsAre("A:Enter"));
}

TEST_F(InputEventsProxyTest, DescribesWhatItHoldsOnlyWhileDebugIsOnAndARendererExists)
{
    auto renderer = std::make_shared<CRecordingRenderer>();
    MeskServices().m_Renderer = renderer;
    m_A->m_Expected = {GESTURE_LONG_PRESS};
    CInputEventsProxy adaptor(m_A, &m_Filter);
    adaptor.HoverEnter({});
    adaptor.Press(MOUSE_LEFT, {});
    SGestureEventInfo longPress = Record(GESTURE_LONG_PRESS, GESTURE_BEGAN);
    adaptor.DeliverGesture(longPress);

    adaptor.DescribeState(123);
    EXPECT_THAT(renderer->m_Lines, IsEmpty());
    SetInputDebugOn(true);
    adaptor.DescribeState(123);
    SetInputDebugOn(false);
    MeskServices().m_Renderer.reset();

    const std::string name = m_A->GetFullName();
    ASSERT_EQ(renderer->m_Lines.size(), 3u);
    EXPECT_EQ(renderer->m_Lines[0].text, "Mouse over: " + name + " 10:10");
    EXPECT_EQ(renderer->m_Lines[0].colour, (color{0, 1, 0, 1}));
    EXPECT_EQ(renderer->m_Lines[1].text, "Unknown input key code down: " + name);
    EXPECT_EQ(renderer->m_Lines[2].text, GestureKindName(GESTURE_LONG_PRESS) + " (sequence: 123) gesture on: " + name);
    EXPECT_EQ(renderer->m_Lines[2].colour, (color{0, 0, 1, 1}));
}

} // namespace
} // namespace Kelvo::test
