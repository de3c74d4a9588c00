// Geometry of straight segments shared by the minigames: tracks, paths and
// drag tests.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

// The point of the segment from a to b nearest to the point; a when the
// segment has no length. Every step is a single-precision float operation, so
// that the same inputs land on the same point wherever it is called.
vec2 ClosestPointOnSegment(const vec2& point, const vec2& a, const vec2& b);

// Whether the point lies on the segment from (x0, y0) to (x1, y1) within
// 0.001, ends included. A segment shorter than that in both directions holds
// no point, not even its own ends.
bool IsPointOnSegment(float x0, float y0, float x1, float y1, float px, float py);

// The parameter of the point's projection on the line through a (0) and b
// (1), not clamped; 0 when the segment has no length.
float ProjectOnSegmentLine(const vec2& point, const vec2& a, const vec2& b);

} // namespace Kelvo
