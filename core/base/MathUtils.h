// Small numeric helpers: defined number conversions, bit sets of the timeline
// code, the direction of a flick and the weighted loading percentage.
#pragma once

#include <cstdint>

#include "core/base/MathTypes.h"

namespace Kelvo {

// Toward zero like a C cast, but out-of-range values saturate and NaN gives 0.
int64_t TruncateToInt64(double value);
int32_t TruncateToInt32(double value);
// Toward zero; negative values and NaN give 0, values from 2^32 on the maximum.
uint32_t TruncateToUInt32(double value);
// The integer part of value + 0.5 (pixel rounding), saturating like the
// truncations; NaN gives 0.
int32_t RoundHalfUp(float value);
// Beyond the float range the result is the signed infinity.
float NarrowToFloat(double value);

int CountSetBits(uint32_t word);
// The place of the rank-th set bit (rank from 1) counted from the top:
// 0 for bit 31 ... 31 for bit 0; -1 when the word has fewer set bits.
int SelectSetBit(uint32_t word, int rank);
// The low byte with its bit order reversed.
uint32_t ReverseBits8(uint32_t value);

// The overlap of two rectangles; all zeros when they do not overlap or
// either has no width or height.
rect IntersectRects(const rect& a, const rect& b);

// 0 left, 1 right, 2 down (negative y), 3 up, 4 none or an exact diagonal.
int ClassifyDirection(const vec2& v);

// Percentage of a load from its five stage fractions.
float WeightedLoadProgress(float a, float b, float c, float d, float e);

// The nearest whole number, halves away from zero.
float SnapToInteger(float value);

} // namespace Kelvo
