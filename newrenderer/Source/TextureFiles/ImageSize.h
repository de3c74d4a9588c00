// The size of an image file held in memory, from its header alone (every
// format stb_image knows).
#pragma once

#include <cstdint>

namespace Kelvo {

// False when the bytes are no image stb_image recognises.
bool QueryImageSize(const std::uint8_t* data, std::uint32_t size, std::uint32_t& width, std::uint32_t& height);

} // namespace Kelvo
