#include "platform/input/SimpleTouchGestureRecognizer.h"

namespace Kelvo {

CSimpleTouchGestureRecognizer::CSimpleTouchGestureRecognizer() : CSingleTouchGestureRecognizer(false)
{
    Reset();
}

void CSimpleTouchGestureRecognizer::Reset()
{
    m_kind = GESTURE_SIMPLE_TOUCH;
    m_state = GESTURE_POSSIBLE;
    m_info = {};
    m_info.kind = GESTURE_SIMPLE_TOUCH;
    m_touchId = -1;
    m_beginPosition = {};
}

void CSimpleTouchGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    // Undecided until the begin arrives, so nothing before it counts.
    if (!AdmitTouch(touch, true) || (m_state == GESTURE_POSSIBLE && touch.phase != TOUCH_BEGIN))
        return;
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_info.state = m_state = GESTURE_RECOGNIZED;
        m_info.position = m_beginPosition = touch.position;
        break;
    case TOUCH_MOVE:
        m_info.position = touch.position;
        if (IsRunning()) {
            m_info.state = m_state = GESTURE_UPDATED;
            Report(&IHighInputEventsListener::OnGestureUpdate, m_info);
        }
        break;
    case TOUCH_END:
        if (!IsRunning()) {
            Fail();
            break;
        }
        m_info.state = m_state = GESTURE_ENDED;
        m_info.position = touch.position;
        Report(&IHighInputEventsListener::OnGestureEnd, m_info);
        break;
    default:
        break;
    }
}

void CSimpleTouchGestureRecognizer::Accept()
{
    const vec2 current = m_info.position;
    m_info.state = m_state = GESTURE_BEGAN;
    m_info.position = m_beginPosition;
    Report(&IHighInputEventsListener::OnGestureBegin, m_info);
    if (current == m_beginPosition)
        return;
    m_info.state = m_state = GESTURE_UPDATED;
    m_info.position = current;
    Report(&IHighInputEventsListener::OnGestureUpdate, m_info);
}

void CSimpleTouchGestureRecognizer::Cancel()
{
    if (!IsRunning())
        return;
    m_info.state = m_state = GESTURE_CANCELLED;
    Report(&IHighInputEventsListener::OnGestureCancel, m_info);
}

} // namespace Kelvo
