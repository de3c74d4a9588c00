#include "core/engine/interface/CurveTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Kelvo {

float SCurveTable::ValueAt(float x) const
{
    const size_t n = values.size();
    if (n == 0)
        return 0.0f;
    const float a = minX;
    const float b = maxX;
    if (x <= a + 0.001f)
        return values.front();
    if (x >= b - 0.001f)
        return values.back();
    const float p = static_cast<float>(n - 1) * (x - a) / (b - a);
    // Also catches a NaN position (NaN input or infinite ranges from a file)
    // and an infinite one (a range so wide that the product overflows), which
    // no integer can hold.
    if (n == 1 || !(p >= 0.0f) || std::isinf(p))
        return values.front();
    const size_t k = std::min(static_cast<size_t>(p), n - 2);
    const float f = p - static_cast<float>(k);
    return (1.0f - f) * values[k] + f * values[k + 1];
}

} // namespace Kelvo
