#include "fuzz/FuzzImages.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "resources/images/ImageReaders.h"

namespace Kelvo::Fuzz {

// The bytes as a JPEG file through the JPEG reader and the header reader. A
// decoded image holds width x height x 3 bytes, and for a file that starts
// as a JPEG the header reader tells the size the decoder found.
int FuzzJpegImage(const uint8_t* data, size_t size)
{
    if (ClaimsTooManyPixels(data, size))
        return 0;
    const std::shared_ptr<SImageData> image = LoadJpegImage(BytesStream(data, size, "fuzz.jpg"));
    if (image && (image->width <= 0 || image->height <= 0 ||
                  static_cast<int64_t>(image->dataSize) != int64_t{image->width} * image->height * 3 ||
                  image->pixels.size() != static_cast<size_t>(image->dataSize)))
        __builtin_trap();
    const std::shared_ptr<SImageHeader> header = LoadImageHeader(BytesStream(data, size, "fuzz.jpg"));
    if (!header)
        __builtin_trap();
    const bool startsAsJpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (image && startsAsJpeg && (header->width != image->width || header->height != image->height))
        __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
