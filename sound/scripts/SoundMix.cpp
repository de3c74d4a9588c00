#include "sound/scripts/SoundMix.h"

#include <algorithm>

namespace Kelvo {

namespace {

float RightFactor(float pan) { return 1.0f + std::min(0.0f, pan); }
float LeftFactor(float pan) { return 1.0f - std::max(0.0f, pan); }

} // namespace

float CombinePan(float basePan, float pan)
{
    const float a = std::clamp(basePan, -1.0f, 1.0f);
    const float b = std::clamp(pan, -1.0f, 1.0f);
    return RightFactor(a) * RightFactor(b) - LeftFactor(a) * LeftFactor(b);
}

void CSoundTimes::Give(ESoundTime time, float seconds)
{
    m_Seconds[Index(time)] = seconds;
    m_Given[Index(time)] = true;
}

void CSoundTimes::Forget(ESoundTime time)
{
    m_Seconds[Index(time)] = kDefaults[Index(time)];
    m_Given[Index(time)] = false;
}

void CSoundTimes::Inherit(ESoundTime time, float seconds)
{
    if (!m_Given[Index(time)])
        m_Seconds[Index(time)] = seconds;
}

} // namespace Kelvo
