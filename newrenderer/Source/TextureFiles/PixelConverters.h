// Conversions of texture pixels into 32-bit pixels. Each converts width x
// height pixels and answers false, writing nothing, when the source holds
// fewer bytes than that needs; the destination holds width x height x 4
// bytes. The 32-bit ones may convert in place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kelvo {

// Red-green-blue-alpha bytes become blue-green-red-alpha.
bool SwapRedBlue(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                 std::uint8_t* destination);
// 16-bit values with four 4-bit fields into 32-bit words, each field in the
// high nibble of its byte.
bool ExpandRgba4444(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                    std::uint8_t* destination);
// An 8-bit alpha becomes white with that alpha.
bool ExpandAlpha8(std::uint32_t width, std::uint32_t height, const std::uint8_t* source, std::size_t sourceSize,
                  std::uint8_t* destination);
// Reverses the bytes of each 32-bit word, in place.
void SwapWordBytes(std::uint32_t* words, std::size_t count);

} // namespace Kelvo
