// Drag: a touch that moves far enough soon enough; begins where the finger
// went down and follows it until it is lifted.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CDragGestureRecognizer : public CSingleTouchGestureRecognizer
{
public:
    static constexpr float kStartDistanceCm = 0.1f;
    static constexpr uint32_t kMaxWait = 1000;

    CDragGestureRecognizer();

    GestureKindSet GetRequiredFailures() const override { return {GESTURE_TAP, GESTURE_LONG_PRESS, GESTURE_PRESS}; }
    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t time) override;
    void Reset() override;
    void Accept() override;
    void Cancel() override;

    const SDragGestureEventInfo& GetInfo() const { return m_info; }
    const vec2& GetStartPosition() const { return m_startPosition; }

private:
    void Follow(const STouchInfo& touch, int32_t state);

    SDragGestureEventInfo m_info;
    vec2 m_startPosition;
    uint32_t m_startTime = 0;
    float m_startDistance;
};

} // namespace Kelvo
