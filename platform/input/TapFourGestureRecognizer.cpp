#include "platform/input/TapFourGestureRecognizer.h"

namespace Kelvo {

CTapFourGestureRecognizer::CTapFourGestureRecognizer()
    : IGestureRecognizer(true), m_maxDistance(kMaxDistanceCm * GetPixelsPerCentimetre())
{
    Reset();
}

void CTapFourGestureRecognizer::Reset()
{
    m_kind = GESTURE_FOUR_TAP;
    m_state = GESTURE_POSSIBLE;
    for (int i = 0; i < kFingers; ++i) {
        m_touchIds[i] = -1;
        m_pressTimes[i] = 0;
        m_pressPositions[i] = {};
    }
}

int CTapFourGestureRecognizer::SlotOf(int32_t touchId)
{
    for (int i = 0; i < kFingers; ++i)
        if (m_touchIds[i] == touchId)
            return i;
    for (int i = 0; i < kFingers; ++i)
        if (m_touchIds[i] == -1) {
            m_touchIds[i] = touchId;
            return i;
        }
    return -1;
}

bool CTapFourGestureRecognizer::IsWithinLimits(int slot, const STouchInfo& touch) const
{
    return (touch.position - m_pressPositions[slot]).Length() <= m_maxDistance &&
           touch.time - m_pressTimes[slot] <= m_maxDuration;
}

void CTapFourGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    if (IsFinal())
        return;
    const int slot = SlotOf(touch.touchId);
    if (slot < 0 || touch.phase == TOUCH_CANCEL) {
        Fail();
        return;
    }
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_pressPositions[slot] = touch.position;
        m_pressTimes[slot] = touch.time;
        break;
    case TOUCH_MOVE:
        if (m_state == GESTURE_POSSIBLE && !IsWithinLimits(slot, touch))
            m_state = GESTURE_FAILED;
        break;
    case TOUCH_END:
        if (m_state != GESTURE_POSSIBLE)
            break;
        // The first finger lifted after the fourth came down decides.
        m_state = m_touchIds[kFingers - 1] != -1 && IsWithinLimits(slot, touch) ? GESTURE_RECOGNIZED : GESTURE_FAILED;
        break;
    default:
        break;
    }
}

void CTapFourGestureRecognizer::Update(uint32_t time)
{
    if (m_state != GESTURE_POSSIBLE)
        return;
    // A free slot counts as pressed at time 0, so all four fingers must land
    // in the same input pass.
    for (uint32_t pressTime : m_pressTimes)
        if (time - pressTime > m_maxDuration) {
            m_state = GESTURE_FAILED;
            return;
        }
}

void CTapFourGestureRecognizer::Accept()
{
    SGestureEventInfo info;
    ReportOneShot(info, m_pressPositions[0]);
}

} // namespace Kelvo
