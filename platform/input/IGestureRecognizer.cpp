#include "platform/input/IGestureRecognizer.h"

#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

float GetPixelsPerCentimetre()
{
    static const float pixelsPerCentimetre = GetInputSourceDpi() / 2.54f;
    return pixelsPerCentimetre;
}

IGestureRecognizer::IGestureRecognizer(bool discrete) : m_discrete(discrete)
{
    GetPixelsPerCentimetre();
}

void IGestureRecognizer::Fail()
{
    if (m_state == GESTURE_POSSIBLE || m_state == GESTURE_RECOGNIZED)
        m_state = GESTURE_FAILED;
}

bool IGestureRecognizer::IsFinal() const
{
    return m_state == GESTURE_REPORTED || m_state == GESTURE_ENDED || m_state == GESTURE_CANCELLED ||
           m_state == GESTURE_FAILED;
}

void IGestureRecognizer::Report(ReportFn fn, SGestureEventInfo& info)
{
    if (m_listener)
        (m_listener.get()->*fn)(m_sequenceId, &info);
}

bool CSingleTouchGestureRecognizer::IsTrackedTouch(const STouchInfo& touch)
{
    if (m_touchId == -1)
        m_touchId = touch.touchId;
    return touch.touchId == m_touchId;
}

void IGestureRecognizer::ReportOneShot(SGestureEventInfo& info, const vec2& position)
{
    m_state = GESTURE_REPORTED;
    info.kind = m_kind;
    info.state = GESTURE_REPORTED;
    info.position = position;
    Report(&IHighInputEventsListener::OnGestureOther, info);
}

bool CSingleTouchGestureRecognizer::AdmitTouch(const STouchInfo& touch, bool ignoreCancelWhilePossible)
{
    if (IsFinal())
        return false;
    if (!IsTrackedTouch(touch)) {
        Abandon();
        return false;
    }
    if (touch.phase == TOUCH_CANCEL) {
        if (!(ignoreCancelWhilePossible && m_state == GESTURE_POSSIBLE))
            Abandon();
        return false;
    }
    return true;
}

void IGestureRecognizer::Abandon()
{
    if (IsRunning())
        Cancel();
    else
        Fail();
}

} // namespace Kelvo
