#include "minigames/framework/Paths.h"

#include <algorithm>

namespace Kelvo {

CLinePath::CLinePath(float duration, const vec2& displacement)
{
    // A path that takes no time cannot be walked: it stays empty rather than
    // moving at an endless speed.
    if (displacement.Length() > 0.0f && duration > 0.0f) {
        m_Velocity = displacement * (1.0f / duration);
        m_Duration = duration;
    }
}

vec2 CLinePath::GetOffsetAt(float time) const
{
    return m_Velocity * time;
}

float CLinePath::GetDuration() const
{
    return m_Duration;
}

vec2 GetPathDisplacement(const CPath& path, float from, float to)
{
    const float duration = path.GetDuration();
    return path.GetOffsetAt(std::min(to, duration)) - path.GetOffsetAt(std::min(from, duration));
}

} // namespace Kelvo
