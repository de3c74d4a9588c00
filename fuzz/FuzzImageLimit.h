// The pixel limit of the fuzz targets whose readers decode through
// stb_image: a header may claim far more pixels than its few bytes hold, and
// decoding those would spend the run's memory and time on one input. The
// readers' own limits have their unit tests.
#pragma once

#include "resources/images/ImageReaders.h"

#include <cstddef>
#include <cstdint>

namespace Kelvo::Fuzz {

constexpr uint64_t kMostDecodedPixels = uint64_t(1) << 22;

// True when stb_image reads a header from the bytes that claims more pixels
// than the limit.
inline bool ClaimsTooManyPixels(const uint8_t* data, size_t size)
{
    uint32_t width = 0, height = 0;
    return size <= UINT32_MAX && QueryImageSize(data, static_cast<uint32_t>(size), width, height) &&
           uint64_t{width} * height > kMostDecodedPixels;
}

} // namespace Kelvo::Fuzz
