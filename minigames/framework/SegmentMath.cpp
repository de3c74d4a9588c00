#include "minigames/framework/SegmentMath.h"

#include <cmath>

namespace Kelvo {

// Each partial result is a float variable of its own: the build targets no
// fused multiply-add, and float arithmetic on x86-64 rounds at every step.
vec2 ClosestPointOnSegment(const vec2& point, const vec2& a, const vec2& b)
{
    const float abx = a.x - b.x;
    const float aby = a.y - b.y;
    const float abx2 = abx * abx;
    const float aby2 = aby * aby;
    const float lengthSquared = abx2 + aby2;
    if (lengthSquared == 0.0f)
        return a;
    const float pay = point.y - a.y;
    const float bay = b.y - a.y;
    const float pax = point.x - a.x;
    const float bax = b.x - a.x;
    const float dotY = pay * bay;
    const float dotX = pax * bax;
    const float dot = dotY + dotX;
    const float t = dot / lengthSquared;
    if (t < 0.0f)
        return a;
    if (t > 1.0f)
        return b;
    const float stepX = t * bax;
    const float stepY = t * bay;
    return vec2(a.x + stepX, a.y + stepY);
}

namespace {

constexpr float kOnSegmentTolerance = 0.001f;

bool IsUnitParameter(float t)
{
    return t >= 0.0f && t <= 1.0f;
}

} // namespace

// The point's parameter along each axis must agree; an axis along which the
// segment barely moves gives no parameter (-1) and is tested by distance.
bool IsPointOnSegment(float x0, float y0, float x1, float y1, float px, float py)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const bool flatX = !(std::fabs(dx) > kOnSegmentTolerance);
    const bool flatY = !(std::fabs(dy) > kOnSegmentTolerance);
    const float tx = flatX ? -1.0f : (px - x0) / dx;
    const float ty = flatY ? -1.0f : (py - y0) / dy;
    if (std::fabs(tx - ty) < kOnSegmentTolerance && IsUnitParameter(tx))
        return true;
    if (flatX && std::fabs(px - x0) < kOnSegmentTolerance && IsUnitParameter(ty))
        return true;
    return flatY && std::fabs(py - y0) < kOnSegmentTolerance && IsUnitParameter(tx);
}

float ProjectOnSegmentLine(const vec2& point, const vec2& a, const vec2& b)
{
    const vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    if (lengthSquared == 0.0f)
        return 0.0f;
    const vec2 ap = point - a;
    return (ap.x * ab.x + ap.y * ab.y) / lengthSquared;
}

} // namespace Kelvo
