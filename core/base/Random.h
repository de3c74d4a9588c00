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
// A value drawn from [low, high] in steps of a ten-thousandth of the range,
// from the sequence above, so seeded runs repeat.
float RandomRange(float low, float high);

} // namespace Kelvo
