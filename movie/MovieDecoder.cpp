#include "movie/MovieDecoder.h"

#include "movie/YuvConverter.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr std::uint32_t kFormatColour = 0;
constexpr std::uint32_t kFormatYCbCrA = 11;

std::uint8_t CompanionAlpha(const SYuvPicture* alpha, const AlphaRampTable& ramp, std::uint32_t x, std::uint32_t y)
{
    // Outside a companion of another size the picture stays opaque.
    if (!alpha || x >= alpha->width || y >= alpha->height)
        return 255;
    return ramp[alpha->luma[std::ptrdiff_t{y} * alpha->lumaStride + x]];
}

void WriteYCbCrA(std::uint8_t* data, std::uint32_t pitch, const SYuvPicture& picture, std::uint32_t w, std::uint32_t h,
                 bool extraColumn, bool extraRow, const SYuvPicture* alpha, const AlphaRampTable& ramp)
{
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint8_t* row = data + std::size_t{y} * pitch;
        // Strides may be negative: pictures stored bottom-up.
        const std::uint8_t* luma = picture.luma + std::ptrdiff_t{y} * picture.lumaStride;
        const std::ptrdiff_t chromaRow = std::ptrdiff_t{y >> picture.chromaShiftY} * picture.chromaStride;
        const std::uint8_t* cb = picture.cb + chromaRow;
        const std::uint8_t* cr = picture.cr + chromaRow;
        for (std::uint32_t x = 0; x < w; ++x) {
            row[x * 4] = luma[x];
            row[x * 4 + 1] = cb[x >> picture.chromaShiftX];
            row[x * 4 + 2] = cr[x >> picture.chromaShiftX];
            row[x * 4 + 3] = CompanionAlpha(alpha, ramp, x, y);
        }
        if (extraColumn)
            std::copy_n(row + (w - 1) * 4, 4, row + w * 4);
    }
    if (extraRow)
        std::copy_n(data + std::size_t{h - 1} * pitch, (w + (extraColumn ? 1 : 0)) * 4, data + std::size_t{h} * pitch);
}

void ApplyAlpha(std::uint8_t* data, std::uint32_t pitch, std::uint32_t w, std::uint32_t h, bool extraColumn,
                bool extraRow, const SYuvPicture& alpha, const AlphaRampTable& ramp)
{
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint8_t* row = data + std::size_t{y} * pitch;
        for (std::uint32_t x = 0; x < w; ++x)
            row[x * 4 + 3] = CompanionAlpha(&alpha, ramp, x, y);
        if (extraColumn)
            row[w * 4 + 3] = CompanionAlpha(&alpha, ramp, w - 1, y);
    }
    if (extraRow) {
        // The corner keeps the converter's opaque alpha.
        std::uint8_t* row = data + std::size_t{h} * pitch;
        for (std::uint32_t x = 0; x < w; ++x)
            row[x * 4 + 3] = CompanionAlpha(&alpha, ramp, x, h - 1);
    }
}

} // namespace

bool IsPlayableFrameSize(std::uint64_t width, std::uint64_t height)
{
    return width > 0 && height > 0 && width <= 8192 && height <= 8192 && width * height <= 4096u * 4096u;
}

AlphaRampTable MakeAlphaRamp()
{
    AlphaRampTable ramp{};
    for (int y = 0; y < 256; ++y)
        ramp[y] = static_cast<std::uint8_t>(y < 16 ? 0 : y > 233 ? 255 : (y - 16) * 255 / 218);
    return ramp;
}

std::string AlphaCompanionName(const std::string& path)
{
    std::string name = path;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        name += "_alpha";
    else
        name.insert(dot, "_alpha");
    return name;
}

bool CopyPictureToTexture(ITexture* texture, const SYuvPicture& picture, std::uint32_t width, std::uint32_t height,
                          const SYuvPicture* alpha, const AlphaRampTable& ramp)
{
    if (!texture || !picture.luma || !picture.cb || !picture.cr)
        return false;
    const std::uint32_t format = texture->GetFormat();
    if (format != kFormatColour && format != kFormatYCbCrA)
        return false;
    std::uint16_t pitch = 0;
    auto* data = static_cast<std::uint8_t*>(texture->Lock(pitch));
    if (!data)
        return true;
    // Only where the picture, the expected size and the locked rows overlap.
    const std::uint32_t textureWidth = std::min<std::uint32_t>(texture->GetWidth(), pitch / 4u);
    const std::uint32_t textureHeight = texture->GetHeight();
    const std::uint32_t w = std::min({width, picture.width, textureWidth});
    const std::uint32_t h = std::min({height, picture.height, textureHeight});
    if (w > 0 && h > 0) {
        const bool extraColumn = w < textureWidth;
        const bool extraRow = h < textureHeight;
        if (format == kFormatYCbCrA) {
            WriteYCbCrA(data, pitch, picture, w, h, extraColumn, extraRow, alpha, ramp);
        } else {
            if (picture.chromaShiftX == 1 && picture.chromaShiftY == 1) {
                const auto convert = texture->HasAlpha() ? ConvertYuv420ToBgra : ConvertYuv420ToRgba;
                convert(data, picture.luma, picture.cb, picture.cr, static_cast<int>(w), static_cast<int>(h),
                        picture.lumaStride, picture.chromaStride, pitch, YuvToRgbTable.data(), 1, extraColumn,
                        extraRow);
            } else {
                const auto convert = texture->HasAlpha() ? ConvertYuvToBgra : ConvertYuvToRgba;
                convert(data, picture.luma, picture.cb, picture.cr, static_cast<int>(w), static_cast<int>(h),
                        picture.lumaStride, picture.chromaStride, picture.chromaShiftX, picture.chromaShiftY, pitch,
                        YuvToRgbTable.data(), extraColumn, extraRow);
            }
            if (alpha)
                ApplyAlpha(data, pitch, w, h, extraColumn, extraRow, *alpha, ramp);
        }
    }
    texture->Unlock();
    return true;
}

} // namespace Kelvo
