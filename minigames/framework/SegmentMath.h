// Geometry of straight segments shared by the minigames: tracks, paths and
// drag tests.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

// The point of the segment from a to b nearest to the point; a when the
// segment has no length. Every step is a single-precision float operation, so
// that the same inputs land on the same point wherever it is called.
vec2 ClosestPointOnSegment(const vec2& point, const vec2& a, const vec2& b);

// The parameter of the point's projection on the line through a (0) and b
// (1), not clamped; 0 when the segment has no length.
float ProjectOnSegmentLine(const vec2& point, const vec2& a, const vec2& b);

} // namespace Kelvo
