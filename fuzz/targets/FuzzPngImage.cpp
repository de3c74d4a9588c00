#include "fuzz/FuzzImages.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "resources/images/BigEndian.h"
#include "resources/images/ImageReaders.h"
#include "resources/images/PngDecoder.h"

#include <vector>

namespace Kelvo::Fuzz {

namespace {

// Declared sizes past this would spend the run's memory on zeros; the
// decoder's own refusal of larger images has its unit tests.
constexpr uint64_t kMostPixels = uint64_t(1) << 24;

} // namespace

// The bytes as a PNG file through the decoder, the PNG reader, the header
// reader and the size query. A decode without error holds width x height x 4 bytes, and the
// reader's pixels are the decoder's with alpha moved to the front.
int FuzzPngImage(const uint8_t* data, size_t size)
{
    if (size >= 24) {
        const uint64_t width = ReadBigEndian32(data + 16);
        const uint64_t height = ReadBigEndian32(data + 20);
        if ((width ? width : 1) * (height ? height : 1) > kMostPixels)
            return 0;
    }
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
    CheckSizeQueries(data, size);
    return 0;
}

} // namespace Kelvo::Fuzz
