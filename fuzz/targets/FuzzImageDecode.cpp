#include "fuzz/FuzzImages.h"
#include "fuzz/FuzzTargets.h"

#include "resources/images/ImageReaders.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes through the fallback decode the texture loaders use for JPEG and
// any image stb_image knows, and through both size queries: a decoded image
// holds width x height x 4 bytes, and the query with densities agrees with
// the one without.
int FuzzImageDecode(const uint8_t* data, size_t size)
{
    if (ClaimsTooManyPixels(data, size))
        return 0;
    const uint32_t bytes = static_cast<uint32_t>(size);
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (DecodeImageRgba(data, bytes, width, height, pixels) &&
        (width == 0 || height == 0 || pixels.size() != uint64_t{width} * height * 4))
        __builtin_trap();
    CheckSizeQueries(data, size);
    return 0;
}

} // namespace Kelvo::Fuzz
