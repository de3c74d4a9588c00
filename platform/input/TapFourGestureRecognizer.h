// Four-finger tap: four touches that all come down together and are lifted
// near where they went down, soon enough.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CTapFourGestureRecognizer : public IGestureRecognizer
{
public:
    static constexpr int kFingers = 4;
    static constexpr float kMaxDistanceCm = 0.4f;
    static constexpr uint32_t kMaxDuration = 600;

    CTapFourGestureRecognizer();

    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t time) override;
    void Reset() override;
    void Accept() override;
    void Cancel() override { Fail(); }

private:
    // The slot of the touch, taking a free one for a new touch; -1 for a fifth.
    int SlotOf(int32_t touchId);
    bool IsWithinLimits(int slot, const STouchInfo& touch) const;

    int32_t m_touchIds[kFingers];
    uint32_t m_pressTimes[kFingers];
    vec2 m_pressPositions[kFingers];
    float m_maxDistance;
    uint32_t m_maxDuration = kMaxDuration;
};

} // namespace Kelvo
