#include "platform/input/GrabGestureRecognizer.h"

namespace Kelvo {

CGrabGestureRecognizer::CGrabGestureRecognizer() : CSingleTouchGestureRecognizer(false)
{
    Reset();
}

void CGrabGestureRecognizer::Reset()
{
    m_kind = GESTURE_GRAB;
    m_state = GESTURE_POSSIBLE;
    m_info = {};
    m_info.kind = GESTURE_GRAB;
    m_touchId = -1;
}

void CGrabGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    if (IsFinal())
        return;
    if (!IsTrackedTouch(touch)) {
        Abandon();
        return;
    }
    if (m_state == GESTURE_POSSIBLE)
        WhilePossible(touch);
    else if (IsRunning())
        WhileRunning(touch);
    // Each new touch of the sequence is tracked in turn.
    if (touch.phase == TOUCH_END || touch.phase == TOUCH_CANCEL)
        m_touchId = -1;
}

void CGrabGestureRecognizer::WhilePossible(const STouchInfo& touch)
{
    m_tap.ProcessTouch(touch);
    const int32_t tapState = m_tap.GetState();
    if (tapState == GESTURE_RECOGNIZED) {
        m_info.delta = {};
        m_info.position = touch.position;
        m_state = GESTURE_RECOGNIZED;
        m_tap.Reset();
    } else if (tapState == GESTURE_FAILED || tapState == GESTURE_CANCELLED) {
        m_state = GESTURE_FAILED;
    }
}

void CGrabGestureRecognizer::WhileRunning(const STouchInfo& touch)
{
    if (touch.phase == TOUCH_BEGIN) {
        m_tap.Reset();
        m_drag.Reset();
    }
    m_tap.ProcessTouch(touch);
    m_drag.ProcessTouch(touch);

    const int32_t dragState = m_drag.GetState();
    if (dragState == GESTURE_RECOGNIZED && m_tap.GetState() == GESTURE_FAILED) {
        m_drag.Accept();
        m_tap.Fail();
        m_info.position = m_drag.GetStartPosition();
        m_info.state = m_state = GESTURE_UPDATED;
        m_info.keepGrabbing = false;
        m_info.grabStep = GRAB_STEP_DRAG_STARTED;
        Report(&IHighInputEventsListener::OnGestureUpdate, m_info);
    } else if (dragState == GESTURE_UPDATED) {
        Step(touch, GESTURE_UPDATED, GRAB_STEP_DRAGGING);
    } else if (dragState == GESTURE_ENDED) {
        Step(touch, GESTURE_ENDED, GRAB_STEP_DRAG_ENDED);
    } else if (dragState == GESTURE_CANCELLED) {
        Step(touch, GESTURE_CANCELLED, m_info.grabStep);
    } else if (m_tap.GetState() == GESTURE_RECOGNIZED) {
        // A second tap puts the object down where it was tapped, without a delta.
        m_info.position = touch.position;
        Step(touch, GESTURE_ENDED, GRAB_STEP_SECOND_TAP);
        m_tap.Reset();
    }
}

void CGrabGestureRecognizer::Step(const STouchInfo& touch, int32_t state, int32_t step)
{
    m_info.delta = touch.position - m_info.position;
    m_info.position = touch.position;
    m_info.keepGrabbing = false;
    if (state == GESTURE_CANCELLED) {
        Cancel();
        return;
    }
    m_info.state = m_state = state;
    m_info.grabStep = step;
    if (state == GESTURE_ENDED) {
        Report(&IHighInputEventsListener::OnGestureEnd, m_info);
        if (m_info.keepGrabbing) {
            m_info.keepGrabbing = false;
            m_info.state = m_state = GESTURE_UPDATED;
        }
    } else {
        Report(&IHighInputEventsListener::OnGestureUpdate, m_info);
    }
}

void CGrabGestureRecognizer::Accept()
{
    if (m_state != GESTURE_RECOGNIZED)
        return;
    m_info.state = m_state = GESTURE_BEGAN;
    Report(&IHighInputEventsListener::OnGestureBegin, m_info);
}

void CGrabGestureRecognizer::Cancel()
{
    if (!IsRunning())
        return;
    m_info.state = m_state = GESTURE_CANCELLED;
    m_info.keepGrabbing = false;
    Report(&IHighInputEventsListener::OnGestureCancel, m_info);
}

} // namespace Kelvo
