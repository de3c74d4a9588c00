// Flick: a short, straight, quick stroke, reported once with its velocity.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CFlickGestureRecognizer : public CSingleTouchGestureRecognizer
{
public:
    static constexpr float kStartDistanceCm = 0.2f;
    static constexpr uint32_t kMaxDuration = 1000;
    static constexpr float kMaxBend = 0.5236f; // 30 degrees

    CFlickGestureRecognizer();

    GestureKindSet GetRequiredFailures() const override { return {GESTURE_TAP}; }
    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t time) override;
    void Reset() override;
    void Accept() override;
    void Cancel() override { Fail(); }

    const vec2& GetVelocity() const { return m_velocity; }

private:
    void Move(const STouchInfo& touch);
    void End(const STouchInfo& touch);

    uint32_t m_startTime = 0;
    uint32_t m_detectionTime = 0;
    vec2 m_startPosition;
    vec2 m_detectionPosition;
    float m_directionAngle = 0.0f;
    bool m_moved = false;
    vec2 m_velocity;
    float m_startDistance;
};

} // namespace Kelvo
