#include "scenario/Object2DSinFlight.h"

#include <cmath>
#include <numbers>

namespace Kelvo {

bool CObject2DSinFlight::GetPosition(float fraction, vec2& point) const
{
    const vec2 way = m_End - m_Start;
    vec2 across{way.y, -way.x};
    const float length = across.Length();
    if (length > 0.0f)
        across = across * (1.0f / length);
    const float offset =
        std::sin(static_cast<float>(m_Repetitions) * std::numbers::pi_v<float> * fraction) * m_Amplitude;
    point = m_Start + way * fraction + across * offset;
    return true;
}

bool CObject2DSinFlight::ComputeDuration(float& seconds) const
{
    const float wave = std::numbers::sqrt2_v<float> * std::fabs(m_Amplitude) * static_cast<float>(m_Repetitions);
    return DurationForLength((m_End - m_Start).Length() + wave, seconds);
}

} // namespace Kelvo
