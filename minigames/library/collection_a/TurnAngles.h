// Angles and directions as the collection's pieces turn: radians, with a
// full turn and a half turn written as the float values the rotations are
// compared with.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo::Turns {

constexpr float kHalfTurn = 3.1415927f;
constexpr float kFullTurn = 6.2831855f;

// The vector scaled to length 1; the zero vector stays zero.
inline vec2 Direction(const vec2& v)
{
    const float length = v.Length();
    return length == 0.0f ? v : vec2(v.x / length, v.y / length);
}

} // namespace Kelvo::Turns
