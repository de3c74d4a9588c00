#include "platform/input/DragGestureRecognizer.h"

namespace Kelvo {

CDragGestureRecognizer::CDragGestureRecognizer()
    : CSingleTouchGestureRecognizer(false), m_startDistance(kStartDistanceCm * GetPixelsPerCentimetre())
{
    Reset();
}

void CDragGestureRecognizer::Reset()
{
    m_kind = GESTURE_DRAG;
    m_state = GESTURE_POSSIBLE;
    m_info = {};
    m_info.kind = GESTURE_DRAG;
    // Cancelled until a begin arrives, so that no time-out runs before it.
    m_info.state = GESTURE_CANCELLED;
    m_touchId = -1;
    m_startPosition = {};
    m_startTime = 0;
}

void CDragGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    if (!AdmitTouch(touch))
        return;
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_info.state = m_state = GESTURE_POSSIBLE;
        m_info.position = m_startPosition = touch.position;
        m_info.velocity = {};
        m_startTime = touch.time;
        break;
    case TOUCH_MOVE:
        if (IsRunning()) {
            Follow(touch, GESTURE_UPDATED);
            break;
        }
        m_info.position = touch.position;
        m_info.velocity = touch.velocity;
        if (m_state == GESTURE_POSSIBLE) {
            if (touch.time - m_startTime > kMaxWait)
                m_state = GESTURE_FAILED;
            // Moving far enough wins over the time-out of the same record.
            if ((touch.position - m_startPosition).Length() > m_startDistance)
                m_state = GESTURE_RECOGNIZED;
        }
        break;
    case TOUCH_END:
        if (IsRunning())
            Follow(touch, GESTURE_ENDED);
        else
            Fail();
        break;
    default:
        break;
    }
}

void CDragGestureRecognizer::Follow(const STouchInfo& touch, int32_t state)
{
    m_info.state = m_state = state;
    m_info.delta = touch.position - m_info.position;
    m_info.position = touch.position;
    m_info.velocity = touch.velocity;
    Report(state == GESTURE_ENDED ? &IHighInputEventsListener::OnGestureEnd : &IHighInputEventsListener::OnGestureUpdate,
           m_info);
}

void CDragGestureRecognizer::Update(uint32_t time)
{
    if (m_state == GESTURE_POSSIBLE && m_info.state == GESTURE_POSSIBLE && time - m_startTime > kMaxWait)
        m_state = GESTURE_FAILED;
}

void CDragGestureRecognizer::Accept()
{
    const vec2 current = m_info.position;
    const vec2 velocity = m_info.velocity;
    m_info.state = m_state = GESTURE_BEGAN;
    m_info.position = m_startPosition;
    m_info.delta = m_info.velocity = {};
    Report(&IHighInputEventsListener::OnGestureBegin, m_info);
    // Begin where the finger went down, then jump to where it is.
    if (current == m_startPosition)
        return;
    m_info.state = m_state = GESTURE_UPDATED;
    m_info.position = current;
    m_info.delta = current - m_startPosition;
    m_info.velocity = velocity;
    Report(&IHighInputEventsListener::OnGestureUpdate, m_info);
}

void CDragGestureRecognizer::Cancel()
{
    if (!IsRunning())
        return;
    m_info.state = m_state = GESTURE_CANCELLED;
    m_info.delta = m_info.velocity = {};
    Report(&IHighInputEventsListener::OnGestureCancel, m_info);
}

} // namespace Kelvo
