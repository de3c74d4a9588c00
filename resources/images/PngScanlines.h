// Scanlines of a PNG image: unfiltering in place, the Adam7 passes, and the
// bit-packed row layout the decoder hands back when unfiltering fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kelvo {

// Bytes of a line of `width` pixels of `bitsPerPixel` bits, rounded up.
inline size_t LineBytes(uint64_t width, uint32_t bitsPerPixel)
{
    return static_cast<size_t>((width * bitsPerPixel + 7) / 8);
}

// Unfiltering may read (never write) this many bytes past a line.
constexpr size_t kUnfilterReadSlack = 16;

// Unfilters one line of `length` bytes in place with filter `type`, `up`
// the line above unfiltered (null for the first line); pixelBytes is 1, 2,
// 3, 4, 6 or 8. False for an unknown filter type.
bool UnfilterLine(uint8_t* line, const uint8_t* up, size_t length, size_t pixelBytes, uint8_t type);
// The same a byte at a time, without vectors: the plain form the fast one
// must always agree with.
bool UnfilterLinePlain(uint8_t* line, const uint8_t* up, size_t length, size_t pixelBytes, uint8_t type);

// Unfilters `count` lines in place: each is its filter byte followed by
// `stride` bytes, the line before serving as "up" (none for the first).
// Returns 0, or 36 for an unknown filter type with `done` the lines
// finished before it.
int UnfilterLines(uint8_t* lines, size_t count, size_t stride, size_t pixelBytes, size_t& done);

struct SAdam7Pass
{
    uint32_t x0, y0, dx, dy;
    uint32_t width, height;
    // Bytes of the pass in the decompressed data, filter bytes included.
    size_t bytes;
};

// The seven passes of an image; a pass without pixels has no bytes.
void Adam7Passes(uint32_t width, uint32_t height, uint32_t bitsPerPixel, SAdam7Pass passes[7]);

// Puts the pixels of line `line` of a pass into an image of rows `pitch`
// bytes apart.
void PlacePassLine(const uint8_t* pixels, const SAdam7Pass& pass, uint32_t line, uint32_t bitsPerPixel,
                   uint8_t* image, size_t pitch);

// The rows (each starting on a byte, `pitch` bytes apart) as one run of
// width x bitsPerPixel bits per row without padding, most significant bit
// first: (height x width x bitsPerPixel + 7) / 8 bytes.
std::vector<uint8_t> PackRows(const uint8_t* rows, size_t pitch, uint32_t width, uint32_t height,
                              uint32_t bitsPerPixel);

} // namespace Kelvo
