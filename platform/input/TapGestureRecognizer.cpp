#include "platform/input/TapGestureRecognizer.h"

namespace Kelvo {

CTapGestureRecognizer::CTapGestureRecognizer()
    : CSingleTouchGestureRecognizer(true), m_maxDistance(kMaxDistanceCm * GetPixelsPerCentimetre())
{
    Reset();
}

void CTapGestureRecognizer::Reset()
{
    m_kind = GESTURE_TAP;
    m_state = GESTURE_POSSIBLE;
    m_touchId = -1;
    m_pressTime = 0;
    m_pressPosition = {};
}

bool CTapGestureRecognizer::IsWithinLimits(const STouchInfo& touch) const
{
    return (touch.position - m_pressPosition).Length() <= m_maxDistance &&
           touch.time - m_pressTime <= m_maxDuration;
}

void CTapGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    if (!AdmitTouch(touch))
        return;
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_pressPosition = touch.position;
        m_pressTime = touch.time;
        break;
    case TOUCH_MOVE:
        if (m_state == GESTURE_POSSIBLE && !IsWithinLimits(touch))
            m_state = GESTURE_FAILED;
        break;
    case TOUCH_END:
        if (m_state == GESTURE_POSSIBLE)
            m_state = IsWithinLimits(touch) ? GESTURE_RECOGNIZED : GESTURE_FAILED;
        break;
    default:
        break;
    }
}

void CTapGestureRecognizer::Update(uint32_t time)
{
    if (m_state == GESTURE_POSSIBLE && time - m_pressTime > m_maxDuration)
        m_state = GESTURE_FAILED;
}

void CTapGestureRecognizer::Accept()
{
    m_state = GESTURE_REPORTED;
    if (m_listener)
        m_listener->OnTap(m_sequenceId, m_pressPosition);
}

} // namespace Kelvo
