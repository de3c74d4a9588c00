#include "core/base/MathUtils.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

template <class I>
I Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    // The bounds are powers of two, exact in a double.
    constexpr double lowest = static_cast<double>(std::numeric_limits<I>::min());
    if (value <= lowest)
        return std::numeric_limits<I>::min();
    if (value >= -lowest)
        return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

} // namespace

int64_t TruncateToInt64(double value)
{
    return Truncate<int64_t>(value);
}

int32_t TruncateToInt32(double value)
{
    return Truncate<int32_t>(value);
}

uint32_t TruncateToUInt32(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 4294967296.0)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

int32_t RoundHalfUp(float value)
{
    // The sum in float as before; stored sizes can lie beyond the int range.
    return Truncate<int32_t>(value + 0.5f);
}

float NarrowToFloat(double value)
{
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(value);
}

int CountSetBits(uint32_t word)
{
    return std::popcount(word);
}

int SelectSetBit(uint32_t word, int rank)
{
    for (int place = 0; place < 32; ++place) {
        if (word & (0x80000000u >> place)) {
            if (--rank == 0)
                return place;
        }
    }
    return -1;
}

uint32_t ReverseBits8(uint32_t value)
{
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i)
        if (value & (1u << i))
            result |= 0x80u >> i;
    return result;
}

rect IntersectRects(const rect& a, const rect& b)
{
    if (a.x1 <= a.x0 || a.y1 <= a.y0 || b.x1 <= b.x0 || b.y1 <= b.y0)
        return {};
    const rect overlap{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (overlap.x1 <= overlap.x0 || overlap.y1 <= overlap.y0)
        return {};
    return overlap;
}

int ClassifyDirection(const vec2& v)
{
    if (v == vec2())
        return 4;
    float ax = std::fabs(v.x);
    float ay = std::fabs(v.y);
    if (v.y > 0 && v.y > ax)
        return 3;
    if (v.y < 0 && -v.y > ax)
        return 2;
    if (v.x > 0 && v.x > ay)
        return 1;
    if (v.x < 0 && -v.x > ay)
        return 0;
    return 4;
}

float WeightedLoadProgress(float a, float b, float c, float d, float e)
{
    float sum = 0.1f * a;
    sum += 0.8f * b;
    sum += 0.05f * c;
    sum += 0.05f * d;
    sum += 0.1f * e;
    return 100.0f * sum;
}

float SnapToInteger(float value)
{
    return std::round(value);
}

} // namespace Kelvo
