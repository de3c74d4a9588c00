// The last step of PNG decoding: unfiltered samples of any colour type and
// depth to 8-bit pixels with alpha.
#pragma once

#include "resources/images/PngDecoder.h"

#include <cstddef>
#include <cstdint>

namespace Kelvo {

// Converts `count` rows (each starting on a byte, `pitch` bytes apart) into
// rows of width x 4 bytes at out, `outPitch` bytes apart, in the order given.
// Returns 0, or 46 or 47 for a palette index past the palette, with the
// pixels before it written.
int ConvertPixels(const SPngInfo& info, const uint8_t* rows, size_t pitch, size_t count, uint8_t* out,
                  size_t outPitch, EPngPixelOrder order);

// Turns every complete group of four bytes from red, green, blue, alpha into
// alpha, red, green, blue.
void MoveAlphaFirst(uint8_t* bytes, size_t size);

} // namespace Kelvo
