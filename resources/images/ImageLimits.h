// The largest image the readers decode: bigger sizes come from damaged or
// hostile files and are refused before anything is allocated.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Kelvo {

constexpr uint64_t kMaxImagePixels = uint64_t(1) << 28;

// A side of 0 counts as 1, so a huge side cannot hide behind an empty one.
constexpr bool ExceedsImagePixels(uint64_t width, uint64_t height)
{
    return std::max<uint64_t>(width, 1) * std::max<uint64_t>(height, 1) > kMaxImagePixels;
}

// The largest texture side the renderer makes (the Direct3D 9 layer's
// limit). Readers that decode through the image library, whose files hold
// photographs and textures, refuse larger images from their header.
constexpr uint64_t kMaxTextureSide = 8192;

constexpr bool ExceedsTextureImage(uint64_t width, uint64_t height)
{
    return width > kMaxTextureSide || height > kMaxTextureSide || ExceedsImagePixels(width, height);
}

} // namespace Kelvo
