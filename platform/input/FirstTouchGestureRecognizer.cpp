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
    m_state = GESTURE_REPORTED;
    SGestureEventInfo info;
    info.kind = m_kind;
    info.state = GESTURE_REPORTED;
    info.position = m_position;
    Report(&IHighInputEventsListener::OnGestureOther, info);
}

} // namespace Kelvo
