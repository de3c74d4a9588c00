// A curve's value table as the curve published it at one moment. A table is
// never changed once made: an edit publishes a new one, so a reader holding
// one reads it without a lock.
#pragma once

#include <vector>

namespace Kelvo {

struct SCurveTable
{
    float minX = 0.0f;
    float maxX = 1.0f;
    std::vector<float> values;

    // The value at x, interpolated between the two nearest entries; 0 for an
    // empty table.
    float ValueAt(float x) const;
};

} // namespace Kelvo
