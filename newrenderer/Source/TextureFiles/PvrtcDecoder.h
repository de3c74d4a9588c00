// Software decoding of PVRTC 1 data (2 or 4 bits per pixel) into
// red-green-blue-alpha pixels, which a Windows graphics device cannot sample.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kelvo {

// Bytes the decoder reads for a width x height image: 8 per block of 4 x 4
// pixels (8 x 4 in 2-bit mode), at least 2 by 2 blocks.
std::uint64_t GetPvrtcDataSize(std::uint32_t width, std::uint32_t height, bool twoBit);
// Writes width x height pixels. Blocks the data does not reach read as zero;
// with wrap, neighbours beyond an edge come from the opposite edge, else
// from the edge block.
void DecodePvrtc(std::uint8_t* output, const std::uint8_t* data, std::size_t dataSize, bool twoBit,
                 std::uint32_t width, std::uint32_t height, bool wrap);
// Decode (2-bit without wrap, 4-bit with wrap) and put the bytes in
// blue-green-red-alpha order; false, writing nothing, when the source holds
// less than the decoder reads.
bool ConvertPvrtc2ToArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* source,
                         std::size_t sourceSize, std::uint8_t* destination);
bool ConvertPvrtc4ToArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* source,
                         std::size_t sourceSize, std::uint8_t* destination);

} // namespace Kelvo
