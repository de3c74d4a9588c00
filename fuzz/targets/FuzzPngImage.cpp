#include "fuzz/FuzzImages.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "resources/images/ImageReaders.h"
#include "resources/images/PngDecoder.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a PNG file through the decoder, the PNG reader, the header
// reader and the size query. A decode without error (or with short image
// data) holds width x height x 4 bytes, and the reader's pixels are the
// decoder's with alpha moved to the front. Decoding into a caller's padded
// rows in blue-green-red-alpha order ends with the same error and, with whole
// pixels, the same pixels.
int FuzzPngImage(const uint8_t* data, size_t size)
{
    CPngDecoder decoder;
    CPixelBytes rgba;
    decoder.Decode(data, size, rgba);
    const bool whole = decoder.error == 0 || decoder.error == CPngDecoder::kShortImageData;
    if (whole && (decoder.info.width == 0 || decoder.info.height == 0 ||
                  rgba.size() != static_cast<size_t>(decoder.info.width) * decoder.info.height * 4))
        __builtin_trap();

    constexpr size_t kPadding = 4;
    std::vector<uint8_t> rows;
    size_t pitch = 0;
    CPngDecoder into;
    into.DecodeInto(data, size, EPngPixelOrder::Bgra, [&](const SPngInfo& info) {
        pitch = size_t(info.width) * 4 + kPadding;
        rows.assign(pitch * info.height, 0);
        return SPngTarget{rows.data(), pitch};
    });
    if (into.error != decoder.error)
        __builtin_trap();
    for (size_t i = 0; whole && i < rgba.size(); i += 4) {
        const size_t pixel = i / 4;
        const uint8_t* bgra = &rows[(pixel / decoder.info.width) * pitch + (pixel % decoder.info.width) * 4];
        if (bgra[0] != rgba[i + 2] || bgra[1] != rgba[i + 1] || bgra[2] != rgba[i] || bgra[3] != rgba[i + 3])
            __builtin_trap();
    }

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
