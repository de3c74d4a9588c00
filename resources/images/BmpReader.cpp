#include "resources/images/BmpReader.h"

#include "core/base/Log.h"
#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/Stream.h"
#include "resources/images/ImageLimits.h"
#include "resources/images/StreamBytes.h"

#include <iterator>

namespace Kelvo {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kPaletteSize = 256 * 4;

const char* CompressionName(uint32_t compression)
{
    static const char* const kNames[] = {"RGB", "RLE8", "RLE4", "BITFIELDS", "JPEG", "PNG"};
    return compression < std::size(kNames) ? kNames[compression] : "Unknown";
}

} // namespace

std::shared_ptr<SImageData> LoadBmpImage(std::shared_ptr<IStreamReader> stream)
{
    if (!stream)
        return nullptr;
    uint8_t fileHeader[kFileHeaderSize];
    ReadOrZero(*stream, fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return nullptr;
    uint8_t info[kInfoHeaderSize];
    ReadOrZero(*stream, info, sizeof info);
    const int32_t width = LoadLittleEndian<int32_t>(info + 4);
    const int32_t height = LoadLittleEndian<int32_t>(info + 8);
    const uint32_t bitCount = LoadLittleEndian<uint16_t>(info + 14);
    const uint32_t compression = LoadLittleEndian<uint32_t>(info + 16);
    if (bitCount < 8)
        return nullptr;
    if (height <= 0 || width < 0 || ExceedsImagePixels(uint32_t(width), uint32_t(height))) {
        Log("Bitmap of %dx%d pixels is not read: %s", width, height, stream->GetName().c_str());
        return nullptr;
    }

    uint8_t palette[kPaletteSize] = {};
    if (bitCount == 8)
        ReadOrZero(*stream, palette, sizeof palette);
    const uint64_t rowBytes = (uint64_t(width) * bitCount / 8 + 3) / 4 * 4;
    const CStreamBytes rows(*stream, rowBytes * uint64_t(height));

    auto image = std::make_shared<SImageData>();
    image->width = width;
    image->height = height;
    image->bytesPerPixel = 24;
    image->dataSize = width * height * 3;
    image->formatName = CompressionName(compression);
    image->count = 1;
    image->pixels.assign(static_cast<size_t>(image->dataSize), 0);
    uint8_t* out = image->pixels.data();
    // The file's last row is the top of the picture.
    for (int64_t y = height - 1; y >= 0; --y) {
        const uint64_t row = uint64_t(y) * rowBytes;
        for (uint64_t x = 0; x < uint64_t(width); ++x, out += 3) {
            if (bitCount == 24) {
                out[0] = rows.At(row + x * 3 + 2);
                out[1] = rows.At(row + x * 3 + 1);
                out[2] = rows.At(row + x * 3);
            } else if (bitCount == 8) {
                const uint8_t* entry = palette + rows.At(row + x) * 4;
                out[0] = entry[2];
                out[1] = entry[1];
                out[2] = entry[0];
            }
        }
    }
    return image;
}

} // namespace Kelvo
