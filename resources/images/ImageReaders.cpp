#include "resources/images/ImageReaders.h"

#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"
#include "platform/sys/jpeg/JpegDecoder.h"
#include "resources/images/BigEndian.h"
#include "resources/images/ImageLimits.h"
#include "resources/images/PngDecoder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// No game data is PNM, and the reader of stb_image 2.27 overflows its
// buffer on 16-bit samples.
#define STBI_NO_PNM
// Nor Photoshop: taking the white matte out of a file with alpha turns
// negative floats into bytes, which is undefined.
#define STBI_NO_PSD
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Kelvo {
namespace {

constexpr double kMetresPerInch = 0.0254;

// The bytes a reader decodes from: up to the stream's size, fewer when the
// stream has fewer left.
std::vector<uint8_t> ReadWhole(std::shared_ptr<IStreamReader> stream)
{
    if (!stream)
        return {};
    const uint32_t size = stream->GetSize();
    CMemoryStreamReader memory(std::move(stream), size, std::string());
    return memory.GetData();
}

bool IsPngFile(const uint8_t* data, size_t size)
{
    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    return data && size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

// Pixels per unit along X and Y from a "pHYs" chunk before the first "IDAT"
// of a PNG file, 0 without one or where the file ends early; false when that
// chunk is not 9 bytes long. The scan never reads past the file.
bool ReadPngDensity(const uint8_t* bytes, size_t size, uint32_t& perUnitX, uint32_t& perUnitY)
{
    perUnitX = 0;
    perUnitY = 0;
    if (!IsPngFile(bytes, size))
        return true;
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = ReadBigEndian32(&bytes[at]);
        const uint8_t* type = &bytes[at + 4];
        if (std::memcmp(type, "IDAT", 4) == 0)
            break;
        if (std::memcmp(type, "pHYs", 4) == 0) {
            if (length != 9)
                return false;
            if (at + 12 <= size)
                perUnitX = ReadBigEndian32(&bytes[at + 8]);
            if (at + 16 <= size)
                perUnitY = ReadBigEndian32(&bytes[at + 12]);
            break;
        }
        at += 12 + static_cast<size_t>(length);
    }
    return true;
}

int ByteCount(const std::vector<uint8_t>& bytes)
{
    return bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size());
}

// The pixels of a PNG file from the engine's own decoder, 3 or 4 bytes each;
// only a whole decode counts, as with the image library. Four-byte pixels are
// decoded straight into `pixels`.
template <class Bytes>
bool DecodeOwnPng(const uint8_t* data, size_t size, int& width, int& height, int components, Bytes& pixels)
{
    CPngDecoder decoder;
    CPixelBytes rgba;
    if (components == 4) {
        decoder.DecodeInto(data, size, EPngPixelOrder::Rgba, [&pixels](const SPngInfo& info) {
            const size_t pitch = static_cast<size_t>(info.width) * 4;
            pixels.resize(pitch * info.height);
            return SPngTarget{pixels.data(), pitch};
        });
    } else {
        decoder.Decode(data, size, rgba);
    }
    if (decoder.error != 0) {
        pixels.clear();
        return false;
    }
    width = static_cast<int>(decoder.info.width);
    height = static_cast<int>(decoder.info.height);
    if (components == 4)
        return true;
    pixels.resize(rgba.size() / 4 * 3);
    for (size_t from = 0, to = 0; from + 4 <= rgba.size(); from += 4, to += 3)
        std::memcpy(&pixels[to], &rgba[from], 3);
    return true;
}

// The pixels of a JPEG file from libjpeg-turbo, refused from its header when
// larger than a texture.
template <class Bytes>
bool DecodeJpegWithinLimits(const uint8_t* data, size_t size, int& width, int& height, int components,
                            Bytes& pixels, const std::string& fileName)
{
    const auto target = [&](uint32_t w, uint32_t h) -> uint8_t* {
        if (ExceedsTextureImage(w, h))
            return nullptr;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        pixels.resize(size_t{w} * h * static_cast<size_t>(components));
        return pixels.data();
    };
    if (jpeg::DecodeJpeg(data, size, components, target, fileName))
        return true;
    pixels.clear();
    return false;
}

// The image library allocates the whole image from its header before
// reading any pixel data, so the header is read first: a file of a few
// hundred bytes can claim gigabytes. PNG files go to the engine's decoder:
// the library's own hands a null buffer to memcpy on a valid file whose
// first "IDAT" chunk is empty. JPEG files go to libjpeg-turbo: the library's
// decoder reads memory it never wrote and past its tables on hostile files.
template <class Bytes>
bool DecodeWithinLimits(const uint8_t* data, int size, int& width, int& height, int components, Bytes& pixels,
                        const std::string& fileName)
{
    if (jpeg::IsJpegFile(data, static_cast<size_t>(size)))
        return DecodeJpegWithinLimits(data, static_cast<size_t>(size), width, height, components, pixels, fileName);
    int channels = 0;
    // A top-down bitmap gives its height negative, and is decoded at its
    // absolute height.
    const auto side = [](int value) { return static_cast<uint64_t>(std::abs(static_cast<int64_t>(value))); };
    if (!stbi_info_from_memory(data, size, &width, &height, &channels) || ExceedsTextureImage(side(width), side(height)))
        return false;
    if (IsPngFile(data, static_cast<size_t>(size)))
        return DecodeOwnPng(data, static_cast<size_t>(size), width, height, components, pixels);
    stbi_uc* decoded = stbi_load_from_memory(data, size, &width, &height, &channels, components);
    if (!decoded)
        return false;
    if (width > 0 && height > 0)
        pixels.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * components);
    stbi_image_free(decoded);
    return true;
}

} // namespace

std::shared_ptr<SImageData> LoadPngImage(std::shared_ptr<IStreamReader> stream)
{
    // A short read leaves the tail zero.
    std::vector<uint8_t> bytes;
    const std::string name = stream ? stream->GetName() : std::string();
    if (stream && stream->GetSize() > 0) {
        bytes.resize(stream->GetSize());
        stream->Read(bytes.data(), ByteCount(bytes));
    }
    stream.reset();

    CPngDecoder decoder;
    CPixelBytes pixels;
    decoder.DecodeAlphaFirst(bytes.data(), bytes.size(), pixels);
    // The image stays whatever the code: a damaged file still shows what it holds.
    if (decoder.error != 0)
        Log("PNG: '%s' is damaged (decoder code %d)", name.c_str(), decoder.error);
    auto image = std::make_shared<SImageData>();
    image->width = static_cast<int>(decoder.info.width);
    image->height = static_cast<int>(decoder.info.height);
    image->dataSize = static_cast<int>(pixels.size());
    image->bytesPerPixel = 4;
    image->formatName = "PNG";
    image->count = 1;
    image->pixels = std::move(pixels);
    return image;
}

std::shared_ptr<SImageData> LoadJpegImage(std::shared_ptr<IStreamReader> stream)
{
    const std::string name = stream ? stream->GetName() : std::string();
    const std::vector<uint8_t> bytes = ReadWhole(std::move(stream));
    int width = 0;
    int height = 0;
    CPixelBytes pixels;
    if (!DecodeWithinLimits(bytes.data(), ByteCount(bytes), width, height, 3, pixels, name))
        return nullptr;
    auto image = std::make_shared<SImageData>();
    image->width = width;
    image->height = height;
    image->dataSize = width * height * 3;
    image->bytesPerPixel = 3;
    image->formatName = "JPEG";
    image->count = 1;
    image->pixels = std::move(pixels);
    return image;
}

std::shared_ptr<SImageHeader> LoadImageHeader(std::shared_ptr<IStreamReader> stream)
{
    const std::vector<uint8_t> bytes = ReadWhole(std::move(stream));
    auto header = std::make_shared<SImageHeader>();
    header->bytesPerPixel = 4;
    header->formatName = "PNG";
    header->count = 1;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t perUnit = 0;
    uint32_t perUnitY = 0;
    if (!QueryImageSize(bytes.data(), static_cast<uint32_t>(bytes.size()), width, height) ||
        !ReadPngDensity(bytes.data(), bytes.size(), perUnit, perUnitY))
        return header;
    header->width = static_cast<int>(width);
    header->height = static_cast<int>(height);
    const int64_t fourBytes = static_cast<int64_t>(width) * height * 4;
    // A size past the int range is not a size.
    header->dataSize = fourBytes > INT_MAX ? 0 : static_cast<int>(fourBytes);
    header->dpi = static_cast<float>(perUnit * kMetresPerInch);
    return header;
}

bool QueryImageSize(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height)
{
    if (!data || size == 0 || size > INT_MAX)
        return false;
    if (jpeg::IsJpegFile(data, size))
        return jpeg::ReadJpegSize(data, size, width, height);
    int w = 0, h = 0, components = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &components) || w <= 0 || h <= 0)
        return false;
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    return true;
}

bool QueryImageSize(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height, uint32_t& densityX,
                    uint32_t& densityY)
{
    if (!QueryImageSize(data, size, width, height))
        return false;
    // A malformed "pHYs" chunk is no density, but the size stands.
    if (!ReadPngDensity(data, size, densityX, densityY))
        densityX = densityY = 0;
    return true;
}

bool DecodeImageRgba(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height,
                     std::vector<uint8_t>& pixels, const std::string& fileName)
{
    if (!data || size == 0 || size > INT_MAX)
        return false;
    int w = 0, h = 0;
    std::vector<uint8_t> decoded;
    if (!DecodeWithinLimits(data, static_cast<int>(size), w, h, 4, decoded, fileName) || w <= 0 || h <= 0)
        return false;
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    pixels = std::move(decoded);
    return true;
}

} // namespace Kelvo
