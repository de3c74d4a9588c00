#include "platform/input/TwoFingerGestureRecognizer.h"

#include <cmath>

namespace Kelvo {

void CTwoFingerGestureRecognizer::Reset()
{
    m_kind = Kind();
    m_state = GESTURE_POSSIBLE;
    SGestureEventInfo& info = Info();
    info.kind = Kind();
    info.state = GESTURE_CANCELLED;
    info.position = {};
    StartValues();
    for (int i = 0; i < 2; ++i) {
        m_touchIds[i] = -1;
        m_start[i] = m_current[i] = {};
        m_beginTimes[i] = 0;
    }
}

int CTwoFingerGestureRecognizer::FingerOf(int32_t touchId)
{
    for (int i = 0; i < 2; ++i) {
        if (m_touchIds[i] == -1)
            m_touchIds[i] = touchId;
        if (m_touchIds[i] == touchId)
            return i;
    }
    return -1;
}

void CTwoFingerGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    if (IsFinal())
        return;
    const int finger = FingerOf(touch.touchId);
    if (finger < 0 || touch.phase == TOUCH_CANCEL) {
        // A third touch, or a finger taken away by the system.
        Abandon();
        return;
    }
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_current[finger] = m_start[finger] = touch.position;
        m_beginTimes[finger] = touch.time;
        m_state = GESTURE_POSSIBLE;
        break;
    case TOUCH_MOVE:
        m_current[finger] = touch.position;
        if (m_state == GESTURE_POSSIBLE)
            MoveWhilePossible(touch);
        else if (IsRunning())
            Follow(GESTURE_UPDATED);
        break;
    case TOUCH_END:
        m_current[finger] = touch.position;
        if (IsRunning())
            Follow(GESTURE_ENDED);
        else
            Fail();
        break;
    default:
        break;
    }
}

void CTwoFingerGestureRecognizer::MoveWhilePossible(const STouchInfo& touch)
{
    if (m_touchIds[1] == -1) {
        // Alone, the first finger's start follows it until the second lands.
        m_start[0] = m_current[0];
        return;
    }
    if (AreTooClose(m_start[0], m_start[1]) || AreTooClose(m_current[0], m_current[1])) {
        m_state = GESTURE_FAILED;
        return;
    }
    if (HasChangedEnough())
        m_state = GESTURE_RECOGNIZED;
    else if (touch.time - m_beginTimes[1] > kMaxWait)
        m_state = GESTURE_FAILED;
}

void CTwoFingerGestureRecognizer::Follow(int32_t state)
{
    SGestureEventInfo& info = Info();
    info.position = (m_current[0] + m_current[1]) * 0.5f;
    if (!Measure()) {
        Cancel();
        return;
    }
    info.state = m_state = state;
    Report(state == GESTURE_ENDED ? &IHighInputEventsListener::OnGestureEnd : &IHighInputEventsListener::OnGestureUpdate,
           info);
}

void CTwoFingerGestureRecognizer::Update(uint32_t time)
{
    if (m_state == GESTURE_POSSIBLE && m_touchIds[1] != -1 && time - m_beginTimes[1] > kMaxWait)
        m_state = GESTURE_FAILED;
}

void CTwoFingerGestureRecognizer::Accept()
{
    SGestureEventInfo& info = Info();
    info.state = m_state = GESTURE_BEGAN;
    m_start[0] = m_current[0];
    m_start[1] = m_current[1];
    StartValues();
    info.position = (m_current[0] + m_current[1]) * 0.5f;
    Report(&IHighInputEventsListener::OnGestureBegin, info);
}

void CTwoFingerGestureRecognizer::Cancel()
{
    if (!IsRunning())
        return;
    SGestureEventInfo& info = Info();
    info.state = m_state = GESTURE_CANCELLED;
    Report(&IHighInputEventsListener::OnGestureCancel, info);
}

CPinchGestureRecognizer::CPinchGestureRecognizer()
    : m_changeThreshold(kChangeThresholdCm * GetPixelsPerCentimetre())
{
    Reset();
}

bool CPinchGestureRecognizer::HasChangedEnough() const
{
    return std::fabs(CurrentVector().Length() - StartVector().Length()) > m_changeThreshold;
}

void CPinchGestureRecognizer::StartValues()
{
    m_info.scale = m_info.scaleChange = 1.0f;
}

bool CPinchGestureRecognizer::Measure()
{
    // Fingers that met (or started together) leave no scale to measure.
    if (AreTooClose(m_current[0], m_current[1]) || AreTooClose(m_start[0], m_start[1]))
        return false;
    const float previous = m_info.scale;
    m_info.scale = CurrentVector().Length() / StartVector().Length();
    m_info.scaleChange = m_info.scale / previous;
    return true;
}

CRotationGestureRecognizer::CRotationGestureRecognizer()
{
    Reset();
}

float CRotationGestureRecognizer::Angle(const vec2& v)
{
    float angle = std::atan2(-v.y, v.x);
    if (angle < 0.0f)
        angle += 6.2831855f;
    return angle;
}

bool CRotationGestureRecognizer::HasChangedEnough() const
{
    // Not wrapped: crossing the zero direction counts as a large turn.
    return std::fabs(Angle(CurrentVector()) - Angle(StartVector())) > kAngleThreshold;
}

void CRotationGestureRecognizer::StartValues()
{
    m_info.rotation = m_info.rotationChange = 0.0f;
}

bool CRotationGestureRecognizer::Measure()
{
    const float previous = m_info.rotation;
    m_info.rotation = Angle(StartVector()) - Angle(CurrentVector());
    m_info.rotationChange = m_info.rotation - previous;
    return true;
}

} // namespace Kelvo
