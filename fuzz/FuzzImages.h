// What the fuzz targets of the image readers share: the pixel limit of those
// whose readers decode whole images (libjpeg-turbo, stb_image), and the check
// of the size queries.
#pragma once

#include "resources/images/ImageReaders.h"

#include <cstddef>
#include <cstdint>

namespace Kelvo::Fuzz {

// A header may claim far more pixels than its few bytes hold, and decoding
// those would spend the run's memory and time on one input. The readers' own
// limits have their unit tests.
constexpr uint64_t kMostDecodedPixels = uint64_t(1) << 22;

// True when the image readers' size query reads a header from the bytes that
// claims more pixels than the limit.
inline bool ClaimsTooManyPixels(const uint8_t* data, size_t size)
{
    uint32_t width = 0, height = 0;
    return size <= UINT32_MAX && QueryImageSize(data, static_cast<uint32_t>(size), width, height) &&
           uint64_t{width} * height > kMostDecodedPixels;
}

// The size query with the densities agrees with the one without.
inline void CheckSizeQueries(const uint8_t* data, size_t size)
{
    uint32_t width = 0, height = 0, densityWidth = 0, densityHeight = 0, densityX = 0, densityY = 0;
    const uint32_t bytes = static_cast<uint32_t>(size);
    if (QueryImageSize(data, bytes, width, height) !=
            QueryImageSize(data, bytes, densityWidth, densityHeight, densityX, densityY) ||
        width != densityWidth || height != densityHeight)
        __builtin_trap();
}

} // namespace Kelvo::Fuzz
