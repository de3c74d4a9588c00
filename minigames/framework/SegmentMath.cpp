#include "minigames/framework/SegmentMath.h"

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
