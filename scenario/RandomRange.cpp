#include "scenario/RandomRange.h"

#include "core/base/Random.h"

namespace Kelvo {

float RandomRange(float low, float high)
{
    return low + static_cast<float>(NextRandom() % 10000) / 10000.0f * (high - low);
}

} // namespace Kelvo
