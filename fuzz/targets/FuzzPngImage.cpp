#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "resources/images/ImageReaders.h"
#include "resources/images/PngDecoder.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a PNG file through the decoder, the PNG reader, the header
// reader and the size query. A decode without error holds width x height x 4 bytes, and the
// reader's pixels are the decoder's with alpha moved to the front.
int FuzzPngImage(const uint8_t* data, size_t size)
{
    CPngDecoder decoder;
    std::vector<uint8_t> rgba;
    decoder.Decode(data, size, rgba);
    if (decoder.error == 0 && rgba.size() != static_cast<size_t>(decoder.info.width) * decoder.info.height * 4)
        __builtin_trap();

    const std::shared_ptr<SImageData> image = LoadPngImage(BytesStream(data, size, "fuzz.png"));
    if (!image || image->pixels.size() != rgba.size() || image->dataSize != static_cast<int>(rgba.size()))
        __builtin_trap();
    for (size_t i = 0; i + 4 <= rgba.size(); i += 4)
        if (image->pixels[i] != rgba[i + 3] || image->pixels[i + 1] != rgba[i])
            __builtin_trap();

    const std::shared_ptr<SImageHeader> header = LoadImageHeader(BytesStream(data, size, "fuzz.png"));
    if (!header || header->formatName != "PNG")
        __builtin_trap();

    // The size query with the densities agrees with the one without.
    uint32_t width = 0, height = 0, densityWidth = 0, densityHeight = 0, densityX = 0, densityY = 0;
    const uint32_t bytes = static_cast<uint32_t>(size);
    if (QueryImageSize(data, bytes, width, height) !=
            QueryImageSize(data, bytes, densityWidth, densityHeight, densityX, densityY) ||
        width != densityWidth || height != densityHeight)
        __builtin_trap();
    return 0;
}

} // namespace Kelvo::Fuzz
