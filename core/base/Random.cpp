#include "core/base/Random.h"

#include <atomic>

namespace Kelvo {
namespace {

thread_local uint32_t t_State = 1;

// One process-wide seed, unlike NextRandom's per-thread state: the project
// sets it and the hint search steps it.
std::atomic<int32_t> g_EngineSeed{0};
std::atomic<bool> g_Deterministic{false};

constexpr int64_t kEngineSeedModulus = 32749;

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

float RandomUnit()
{
    return static_cast<float>(NextRandom() % 10000) / 10000.0f;
}

float RandomRange(float low, float high)
{
    return low + RandomUnit() * (high - low);
}

void SetEngineRandomSeed(int32_t seed)
{
    g_EngineSeed = seed;
}

int32_t GetEngineRandomSeed()
{
    return g_EngineSeed;
}

void SetEngineRandomDeterministic(bool on)
{
    g_Deterministic = on;
}

bool IsEngineRandomDeterministic()
{
    return g_Deterministic;
}

int EngineRandom(int range)
{
    if (range < 1)
        return 0;
    if (!g_Deterministic)
        return NextRandom() % range;
    // Any stored seed, negative or large, steps without overflow into the
    // modulus's range, so the answer is never negative.
    int64_t next = (static_cast<int64_t>(g_EngineSeed.load()) * 32719 + 3) % kEngineSeedModulus;
    if (next < 0)
        next += kEngineSeedModulus;
    g_EngineSeed = static_cast<int32_t>(next);
    return static_cast<int>(next % range);
}

} // namespace Kelvo
