// The engine's pseudo-random generator: the sequence of the C runtime's
// rand() on the target platform (next state = state * 214013 + 2531011,
// answering bits 16 to 30), so seeded runs and replays repeat exactly.
// Each thread has its own state, starting at 1.
#pragma once

#include <cstdint>

namespace Kelvo {

constexpr int kRandomMax = 32767;

void SeedRandom(uint32_t seed);
// 0 to kRandomMax.
int NextRandom();
// 0 to 0.9999 in steps of a ten-thousandth (the next value mod 10000, over
// 10000), from the sequence above; never 1.
float RandomUnit();
// A value drawn from [low, high] in steps of a ten-thousandth of the range,
// from the sequence above, so seeded runs repeat.
float RandomRange(float low, float high);
// (NextRandom() mod 10000) / 10000: 0 up to 0.9999 in steps of a ten-thousandth.
float RandomUnit();

// The hint search's reproducible generator: a seed of its own, kept by the
// game project and stepped only while the deterministic mode is on, so a
// seeded automatic play-through takes the same steps every run.
void SetEngineRandomSeed(int32_t seed);
int32_t GetEngineRandomSeed();
void SetEngineRandomDeterministic(bool on);
bool IsEngineRandomDeterministic();
// 0 to range - 1 (0 for a range below 1). Deterministic: the seed steps to
// (seed x 32719 + 3) mod 32749, kept from 0 to 32748, and answers the new
// seed mod range; otherwise NextRandom() mod range.
int EngineRandom(int range);

} // namespace Kelvo
