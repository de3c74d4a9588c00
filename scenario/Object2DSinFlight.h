// A flight along a sine wave laid across the straight way: the wave starts
// and ends on the line, one repetition being one arc.
#pragma once

#include "core/hierarchy/Object2DFlight.h"

namespace Kelvo {

class CObject2DSinFlight : public CObject2DFlight
{
public:
    // A negative amplitude mirrors the wave to the other side.
    CObject2DSinFlight(float amplitude, int repetitions) : m_Amplitude(amplitude), m_Repetitions(repetitions) {}

protected:
    bool GetPosition(float fraction, vec2& point) const override;
    // At a speed the way is the line plus the wave's share of it.
    bool ComputeDuration(float& seconds) const override;

private:
    float m_Amplitude;
    int m_Repetitions;
};

} // namespace Kelvo
