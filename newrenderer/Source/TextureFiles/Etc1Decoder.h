// Software decoding of ETC1 blocks (8 bytes per 4 x 4 pixels) into
// red-green-blue-alpha pixels, alpha always 255.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kelvo {

// One block, given as its two 32-bit words; writes the 16 pixels at (x, y)
// of an image whose rows are width pixels long.
void DecodeEtc1Block(std::uint32_t high, std::uint32_t low, std::uint8_t* output, std::uint32_t width,
                     std::uint32_t x, std::uint32_t y);
// Bytes of block data a width x height image takes: whole blocks only.
std::uint64_t GetEtc1DataSize(std::uint32_t width, std::uint32_t height);
// Blocks row by row, each two big-endian words as a PKM file stores them;
// false, writing nothing, when blocks is shorter than the image needs.
bool DecodeEtc1Image(const std::uint8_t* blocks, std::size_t blocksSize, std::uint8_t* output, std::uint32_t width,
                     std::uint32_t height);
// Decodes and puts the bytes in blue-green-red-alpha order.
bool ConvertEtc1ToArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                       std::uint8_t* destination);

} // namespace Kelvo
