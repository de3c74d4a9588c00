#include "platform/input/PressGestureRecognizer.h"

namespace Kelvo {

CHeldTouchGestureRecognizer::CHeldTouchGestureRecognizer()
    : CSingleTouchGestureRecognizer(false), m_maxDistance(kMaxDistanceCm * GetPixelsPerCentimetre())
{
}

void CHeldTouchGestureRecognizer::ResetAs(int32_t kind)
{
    m_kind = kind;
    m_state = GESTURE_POSSIBLE;
    m_info = {};
    m_info.kind = kind;
    m_touchId = -1;
}

bool CHeldTouchGestureRecognizer::IsTooFar(const STouchInfo& touch) const
{
    return (touch.position - m_info.position).Length() > m_maxDistance;
}

void CHeldTouchGestureRecognizer::End(const STouchInfo& touch)
{
    if (!IsRunning()) {
        Fail();
        return;
    }
    if (IsTooFar(touch)) {
        Cancel();
        return;
    }
    m_info.state = m_state = GESTURE_ENDED;
    Report(&IHighInputEventsListener::OnGestureEnd, m_info);
}

void CHeldTouchGestureRecognizer::Accept()
{
    m_info.state = m_state = GESTURE_BEGAN;
    Report(&IHighInputEventsListener::OnGestureBegin, m_info);
}

void CHeldTouchGestureRecognizer::Cancel()
{
    if (!IsRunning())
        return;
    m_info.state = m_state = GESTURE_CANCELLED;
    Report(&IHighInputEventsListener::OnGestureCancel, m_info);
}

void CLongPressGestureRecognizer::Reset()
{
    ResetAs(GESTURE_LONG_PRESS);
    m_pressTime = 0;
}

void CLongPressGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    if (!AdmitTouch(touch))
        return;
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_info.state = m_state = GESTURE_POSSIBLE;
        m_info.position = touch.position;
        m_pressTime = touch.time;
        break;
    case TOUCH_MOVE:
        if (m_state == GESTURE_POSSIBLE && touch.time - m_pressTime > kHoldTime)
            m_state = GESTURE_RECOGNIZED;
        if (IsTooFar(touch))
            Abandon();
        break;
    case TOUCH_END:
        End(touch);
        break;
    default:
        break;
    }
}

void CLongPressGestureRecognizer::Update(uint32_t time)
{
    if (m_state == GESTURE_POSSIBLE && m_touchId != -1 && time - m_pressTime > kHoldTime)
        m_state = GESTURE_RECOGNIZED;
}

void CPressGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    // Undecided until the begin arrives, so nothing before it counts.
    if (!AdmitTouch(touch, true) || (m_state == GESTURE_POSSIBLE && touch.phase != TOUCH_BEGIN))
        return;
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_info.state = m_state = GESTURE_RECOGNIZED;
        m_info.position = touch.position;
        break;
    case TOUCH_MOVE:
        if (IsTooFar(touch))
            Abandon();
        break;
    case TOUCH_END:
        End(touch);
        break;
    default:
        break;
    }
}

} // namespace Kelvo
