#include "core/engine/ImageConversion.h"

#include "core/engine/interface/IMesk.h"
#include "core/base/PathUtils.h"
#include "core/base/TextConversions.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

#include <climits>
#include <cstring>

namespace Kelvo {
namespace {

// The byte count of a width x height image; 0 when the size is not positive
// or the buffer would not fit the int data size.
size_t PixelBytes(int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return 0;
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * bytesPerPixel;
    return bytes > INT_MAX ? 0 : static_cast<size_t>(bytes);
}

// Whether the record really holds the pixels its header promises: decoded
// data is not trusted to agree with itself.
bool HoldsPixels(const SImageData& image, int bytesPerPixel)
{
    const size_t bytes = PixelBytes(image.width, image.height, bytesPerPixel);
    return image.bytesPerPixel == bytesPerPixel && bytes != 0 && image.pixels.size() >= bytes;
}

std::shared_ptr<SImageData> NewImage(int width, int height, int bytesPerPixel, const char* format)
{
    auto image = std::make_shared<SImageData>();
    image->width = width;
    image->height = height;
    image->bytesPerPixel = bytesPerPixel;
    image->dataSize = static_cast<int>(PixelBytes(width, height, bytesPerPixel));
    image->formatName = format;
    image->pixels.resize(static_cast<size_t>(image->dataSize));
    return image;
}

// A copy of an image already in the wanted layout, renamed.
std::shared_ptr<SImageData> CopyImage(const SImageData& image, const char* format)
{
    auto copy = NewImage(image.width, image.height, image.bytesPerPixel, format);
    std::memcpy(copy->pixels.data(), image.pixels.data(), copy->pixels.size());
    return copy;
}

// Each pixel of the input becomes outBpp bytes: the input's bytes moved to
// the offsets given, the rest filled with fill.
std::shared_ptr<SImageData> Repack(const SImageData& image, int outBpp, const char* format, const int* sourceOfByte,
                                   uint8_t fill)
{
    auto out = NewImage(image.width, image.height, outBpp, format);
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    const uint8_t* in = image.pixels.data();
    uint8_t* to = out->pixels.data();
    for (size_t i = 0; i < count; ++i, in += image.bytesPerPixel, to += outBpp)
        for (int b = 0; b < outBpp; ++b)
            to[b] = sourceOfByte[b] < 0 ? fill : in[sourceOfByte[b]];
    return out;
}

void CopyCountAndDpi(const SImageData& from, SImageData& to)
{
    to.count = from.count;
    to.dpi = from.dpi;
}

} // namespace

std::shared_ptr<SImageData> ConvertToRGB(const std::shared_ptr<SImageData>& image)
{
    if (!image)
        return nullptr;
    if (HoldsPixels(*image, 3))
        return CopyImage(*image, "RGB");
    if (HoldsPixels(*image, 4)) {
        // Alpha, red, green, blue: the colour is the last three bytes.
        static const int kDropAlpha[] = {1, 2, 3};
        return Repack(*image, 3, "RGB", kDropAlpha, 0);
    }
    return std::make_shared<SImageData>();
}

std::shared_ptr<SImageData> ConvertToARGB(const std::shared_ptr<SImageData>& image)
{
    if (!image)
        return nullptr;
    // 4-byte pixels are alpha first already.
    if (HoldsPixels(*image, 4))
        return CopyImage(*image, "ARGB");
    if (HoldsPixels(*image, 3)) {
        static const int kOpaqueFirst[] = {-1, 0, 1, 2};
        return Repack(*image, 4, "ARGB", kOpaqueFirst, 0xFF);
    }
    return std::make_shared<SImageData>();
}

std::shared_ptr<SImageData> ResizeRGB(const std::shared_ptr<SImageData>& image, int width, int height)
{
    if (!image || !HoldsPixels(*image, 3) || image->width < 2 || image->height < 2 || PixelBytes(width, height, 3) == 0)
        return image;
    if (width == image->width && height == image->height)
        return image;

    auto out = NewImage(width, height, 3, "RGB");
    CopyCountAndDpi(*image, *out);
    const int w = image->width;
    const int h = image->height;
    const float sx = static_cast<float>(w - 1) / static_cast<float>(width);
    const float sy = static_cast<float>(h - 1) / static_cast<float>(height);
    const uint8_t* in = image->pixels.data();
    uint8_t* to = out->pixels.data();
    // The steps keep the right and lower neighbours inside the image; the
    // clamps only guard against rounding at extreme sizes.
    auto split = [](float f, int last, int& index, float& fraction) {
        index = static_cast<int>(f);
        if (index > last - 1)
            index = last - 1;
        fraction = f - static_cast<float>(index);
    };
    for (int y = 0; y < height; ++y) {
        int iy;
        float ty;
        split(static_cast<float>(y) * sy, h - 1, iy, ty);
        const uint8_t* row0 = in + static_cast<size_t>(iy) * w * 3;
        const uint8_t* row1 = row0 + static_cast<size_t>(w) * 3;
        for (int x = 0; x < width; ++x) {
            int ix;
            float tx;
            split(static_cast<float>(x) * sx, w - 1, ix, tx);
            const float w00 = (1.0f - tx) * (1.0f - ty);
            const float w10 = tx * (1.0f - ty);
            const float w01 = (1.0f - tx) * ty;
            const float w11 = tx * ty;
            const size_t left = static_cast<size_t>(ix) * 3;
            for (int c = 0; c < 3; ++c) {
                const float value = row0[left + c] * w00 + row0[left + 3 + c] * w10 + row1[left + c] * w01 +
                                    row1[left + 3 + c] * w11;
                *to++ = static_cast<uint8_t>(value);
            }
        }
    }
    return out;
}

std::shared_ptr<SImageData> CropRGB(const std::shared_ptr<SImageData>& image, int x, int y, int width, int height)
{
    if (!image || !HoldsPixels(*image, 3) || x < 0 || y < 0 || width < 1 || height < 1 || x >= image->width ||
        y >= image->height || static_cast<int64_t>(x) + width > image->width ||
        static_cast<int64_t>(y) + height > image->height)
        return image;
    if (x == 0 && y == 0 && width == image->width && height == image->height)
        return image;

    auto out = NewImage(width, height, 3, "RGB");
    CopyCountAndDpi(*image, *out);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int i = 0; i < height; ++i) {
        const size_t from = (static_cast<size_t>(y + i) * image->width + x) * 3;
        std::memcpy(out->pixels.data() + i * rowBytes, image->pixels.data() + from, rowBytes);
    }
    return out;
}

std::shared_ptr<SImageData> LoadImageFile(const std::string& path)
{
    if (path.empty())
        return nullptr;
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> fileSystem = core ? core->GetFileSystem() : nullptr;
    if (!fileSystem || !fileSystem->FileExists(path))
        return nullptr;
    std::shared_ptr<IStreamReader> stream = fileSystem->OpenFileEx(path, false);
    if (!stream)
        return nullptr;
    std::string extension = GetFileExtension(path);
    ToLowerAscii(extension);
    const ImageDecoder* decoder = nullptr;
    if (extension == "jpg")
        decoder = &ImageDecoders().m_LoadJpegImage;
    else if (extension == "png")
        decoder = &ImageDecoders().m_LoadPngImage;
    if (!decoder || !*decoder)
        return nullptr;
    return (*decoder)(std::move(stream));
}

} // namespace Kelvo
