#include "platform/input/FirstTouchGestureRecognizer.h"

namespace Kelvo {

CFirstTouchGestureRecognizer::CFirstTouchGestureRecognizer() : IGestureRecognizer(true)
{
    Reset();
}

void CFirstTouchGestureRecognizer::Reset()
{
    m_kind = GESTURE_FIRST_TOUCH;
    m_state = GESTURE_POSSIBLE;
    m_position = {};
}

void CFirstTouchGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    if (m_state == GESTURE_POSSIBLE && touch.phase == TOUCH_BEGIN) {
        m_position = touch.position;
        m_state = GESTURE_RECOGNIZED;
    }
}

void CFirstTouchGestureRecognizer::Accept()
{
    SGestureEventInfo info;
    ReportOneShot(info, m_position);
}

} // namespace Kelvo
