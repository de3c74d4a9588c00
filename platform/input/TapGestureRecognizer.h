// Tap: a touch released near where it went down, soon enough.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CTapGestureRecognizer : public CSingleTouchGestureRecognizer
{
public:
    static constexpr float kMaxDistanceCm = 0.4f;
    static constexpr uint32_t kMaxDuration = 600;

    CTapGestureRecognizer();

    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t time) override;
    void Reset() override;
    void Accept() override;
    void Cancel() override { Fail(); }

    const vec2& GetPressPosition() const { return m_pressPosition; }

private:
    bool IsWithinLimits(const STouchInfo& touch) const;

    uint32_t m_pressTime = 0;
    vec2 m_pressPosition;
    float m_maxDistance;
    uint32_t m_maxDuration = kMaxDuration;
};

} // namespace Kelvo
