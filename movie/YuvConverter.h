// BT.601 video-range Y, Cb, Cr (4:2:0, and the other layouts) to 32-bit colour, table-driven: three table reads
// and two additions per pixel, with the saturation folded into a small clamp; 4:2:0 pictures go sixteen
// pixels at a time (thirty-two where the processor has AVX2) through vector arithmetic that gives the same
// values.
#pragma once

#include <array>
#include <cstdint>

namespace Kelvo {

// 768 packed entries: luma (Y), Cb (256 + Cb), Cr (512 + Cr). Each entry holds
// a blue contribution in bits 0-10, red in bits 11-20 and green in half units
// in bits 21-31, with biases chosen so that one entry of each run sums to
// +512 per channel and no field borrows from its neighbour.
extern const std::array<std::uint32_t, 768> YuvToRgbTable;

// Writes rows 0..height-1 and columns 0..width-1 at pitch bytes per row; with
// extraColumn the pixel after each row's last repeats it, with extraRow the row
// after the last repeats it (and the corner when both are set). Alpha is 255.
// Bytes in memory B, G, R, A.
void ConvertYuv420ToBgra(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                         int width, int height, int lumaStride, int chromaStride, int pitch,
                         const std::uint32_t* table, int dither, bool extraColumn, bool extraRow);
// The same with bytes R, G, B, A.
void ConvertYuv420ToRgba(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                         int width, int height, int lumaStride, int chromaStride, int pitch,
                         const std::uint32_t* table, int dither, bool extraColumn, bool extraRow);

// The same two a pixel at a time through the table, without the vector path:
// the reference that path is held to.
void ConvertYuv420ToBgraPlain(void* destination, const std::uint8_t* luma, const std::uint8_t* cb,
                              const std::uint8_t* cr, int width, int height, int lumaStride, int chromaStride,
                              int pitch, const std::uint32_t* table, int dither, bool extraColumn, bool extraRow);
void ConvertYuv420ToRgbaPlain(void* destination, const std::uint8_t* luma, const std::uint8_t* cb,
                              const std::uint8_t* cr, int width, int height, int lumaStride, int chromaStride,
                              int pitch, const std::uint32_t* table, int dither, bool extraColumn, bool extraRow);

// Any chroma layout (4:2:2: shifts 1 and 0, 4:4:4: 0 and 0): pixel (x, y)
// takes chroma sample (x >> chromaShiftX, y >> chromaShiftY); otherwise as
// above.
void ConvertYuvToBgra(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                      int width, int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY,
                      int pitch, const std::uint32_t* table, bool extraColumn, bool extraRow);
void ConvertYuvToRgba(void* destination, const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr,
                      int width, int height, int lumaStride, int chromaStride, int chromaShiftX, int chromaShiftY,
                      int pitch, const std::uint32_t* table, bool extraColumn, bool extraRow);

} // namespace Kelvo
