// Small vector steps of the point simulation, shared with the minigames
// that move their pieces the same way.
#pragma once

#include "core/base/MathTypes.h"

#include <cmath>

namespace Kelvo {

inline float LengthSquared(const vec2& v)
{
    return v.x * v.x + v.y * v.y;
}

// Length 1 in the same direction; a zero vector stays zero.
inline vec2 UnitVector(const vec2& v)
{
    const float lengthSquared = LengthSquared(v);
    if (lengthSquared == 0.0f)
        return v;
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return v * inverse;
}

inline float DotProduct(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// One explicit Euler step: the position moves with the velocity it had
// before the acceleration acts.
inline void EulerStep(const vec2& acceleration, float step, vec2& position, vec2& velocity)
{
    position.x += velocity.x * step;
    velocity.x += acceleration.x * step;
    position.y += velocity.y * step;
    velocity.y += acceleration.y * step;
}

} // namespace Kelvo
