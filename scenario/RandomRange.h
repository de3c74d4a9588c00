// A value drawn from [low, high] in steps of a ten-thousandth of the range,
// from the engine's random sequence, so seeded runs repeat.
#pragma once

namespace Kelvo {

float RandomRange(float low, float high);

} // namespace Kelvo
