#include "core/base/Random.h"

namespace Kelvo {
namespace {

thread_local uint32_t t_State = 1;

} // namespace

void SeedRandom(uint32_t seed)
{
    t_State = seed;
}

int NextRandom()
{
    t_State = t_State * 214013u + 2531011u;
    return static_cast<int>((t_State >> 16) & 0x7FFFu);
}

float RandomRange(float low, float high)
{
    return low + static_cast<float>(NextRandom() % 10000) / 10000.0f * (high - low);
}

} // namespace Kelvo
