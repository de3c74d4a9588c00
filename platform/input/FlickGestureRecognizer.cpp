#include "platform/input/FlickGestureRecognizer.h"

#include <cmath>

namespace Kelvo {

namespace {

// Measured from the vertical axis, as the direction was always taken.
float StrokeAngle(const vec2& from, const vec2& to)
{
    const vec2 d = to - from;
    return std::atan2(d.x, d.y);
}

} // namespace

CFlickGestureRecognizer::CFlickGestureRecognizer()
    : CSingleTouchGestureRecognizer(true), m_startDistance(kStartDistanceCm * GetPixelsPerCentimetre())
{
    Reset();
}

void CFlickGestureRecognizer::Reset()
{
    m_kind = GESTURE_FLICK;
    m_state = GESTURE_POSSIBLE;
    m_touchId = -1;
    m_startTime = m_detectionTime = 0;
    m_startPosition = m_detectionPosition = m_velocity = {};
    m_directionAngle = 0.0f;
    m_moved = false;
}

void CFlickGestureRecognizer::ProcessTouch(const STouchInfo& touch)
{
    // Once recognised, nothing changes the measured flick.
    if (m_state != GESTURE_POSSIBLE || !AdmitTouch(touch))
        return;
    switch (touch.phase) {
    case TOUCH_BEGIN:
        m_startPosition = touch.position;
        m_startTime = touch.time;
        break;
    case TOUCH_MOVE:
        Move(touch);
        break;
    case TOUCH_END:
        End(touch);
        break;
    default:
        break;
    }
}

void CFlickGestureRecognizer::Move(const STouchInfo& touch)
{
    if (touch.time - m_startTime > kMaxDuration) {
        m_state = GESTURE_FAILED;
        return;
    }
    if (!m_moved) {
        if ((touch.position - m_startPosition).Length() > m_startDistance) {
            m_moved = true;
            m_detectionPosition = touch.position;
            m_detectionTime = touch.time;
            m_directionAngle = StrokeAngle(m_startPosition, m_detectionPosition);
        }
    } else if (std::fabs(StrokeAngle(m_startPosition, touch.position) - m_directionAngle) > kMaxBend) {
        m_state = GESTURE_FAILED;
    }
}

void CFlickGestureRecognizer::End(const STouchInfo& touch)
{
    if (touch.time - m_startTime > kMaxDuration || !m_moved) {
        m_state = GESTURE_FAILED;
        return;
    }
    const float dt = static_cast<float>(touch.time - m_detectionTime) / 1000.0f;
    const vec2 d = touch.position - m_detectionPosition;
    m_velocity = dt < 0.001f ? vec2{} : vec2{d.x / dt, d.y / dt};
    m_state = GESTURE_RECOGNIZED;
}

void CFlickGestureRecognizer::Update(uint32_t time)
{
    if (m_touchId != -1 && m_state == GESTURE_POSSIBLE && time - m_startTime > kMaxDuration)
        m_state = GESTURE_FAILED;
}

void CFlickGestureRecognizer::Accept()
{
    SFlickGestureEventInfo info;
    info.velocity = m_velocity;
    ReportOneShot(info, m_startPosition);
}

} // namespace Kelvo
