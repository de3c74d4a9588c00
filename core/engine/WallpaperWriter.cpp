#include "core/engine/WallpaperWriter.h"

#include "core/engine/ImageConversion.h"
#include "core/base/PathUtils.h"
#include "core/base/TextConversions.h"
#include "platform/sys/jpeg/Jpeg.h"
#include "core/base/Log.h"
#include "core/base/Paths.h"
#include "core/base/Utf8.h"

#include <cstddef>

namespace Kelvo {
namespace {

constexpr int kWallpaperQuality = 85;

std::shared_ptr<SImageData> LoadCorner(const std::string& name)
{
    return name.empty() ? nullptr : LoadImageFile(name);
}

} // namespace

std::string WallpaperFileName(const std::string& picture, int width, int height)
{
    return "OB_" + GetFileTitle(picture) + "_" + IntToString(width) + "x" + IntToString(height) + ".jpg";
}

void BlendImage(SImageData& picture, const SImageData& image, int x, int y)
{
    if (picture.bytesPerPixel != 3 || image.bytesPerPixel != 4 || image.height < 1 || image.width < 0 || x < 0 ||
        y < 0 || x >= picture.width || y >= picture.height || static_cast<int64_t>(x) + image.width > picture.width ||
        static_cast<int64_t>(y) + image.height > picture.height)
        return;
    // Decoded records are not trusted to hold what their headers promise.
    if (picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height * 3 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return;
    for (int row = 0; row < image.height; ++row) {
        const uint8_t* from = image.pixels.data() + static_cast<size_t>(row) * image.width * 4;
        uint8_t* to = picture.pixels.data() + (static_cast<size_t>(y + row) * picture.width + x) * 3;
        for (int column = 0; column < image.width; ++column, from += 4, to += 3) {
            const uint8_t alpha = from[0];
            if (alpha == 255) {
                to[0] = from[1];
                to[1] = from[2];
                to[2] = from[3];
                continue;
            }
            const float t = static_cast<float>(alpha) / 255.0f;
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>(from[c + 1] * t + to[c] * (1.0f - t));
        }
    }
}

bool WriteWallpaper(const std::string& picture, const std::string& topLeft, const std::string& topRight,
                    const std::string& bottomLeft, const std::string& bottomRight, bool toDesktop, int width,
                    int height)
{
    if (width < 1 || height < 1) {
        Log("Wallpaper: invalid size %dx%d", width, height);
        return false;
    }
    std::shared_ptr<SImageData> image = ConvertToRGB(LoadImageFile(picture));
    if (!image || image->width < 1 || image->height < 1) {
        Log("Wallpaper: picture %s does not load", picture.c_str());
        return false;
    }

    // Cover the target, then keep its middle.
    const float rw = static_cast<float>(width) / static_cast<float>(image->width);
    const float rh = static_cast<float>(height) / static_cast<float>(image->height);
    int scaledWidth = width;
    int scaledHeight = height;
    if (rh > rw)
        scaledWidth = static_cast<int>(static_cast<float>(image->width) * rh);
    else
        scaledHeight = static_cast<int>(static_cast<float>(image->height) * rw);
    image = ResizeRGB(image, scaledWidth, scaledHeight);
    image = CropRGB(image, (image->width - width) / 2, (image->height - height) / 2, width, height);
    // A picture the resize refuses (narrower than 2 pixels) would be written
    // at the wrong size under the target's name.
    if (image->width != width || image->height != height) {
        Log("Wallpaper: picture %s cannot be scaled to %dx%d", picture.c_str(), width, height);
        return false;
    }

    const std::shared_ptr<SImageData> corners[4] = {LoadCorner(topLeft), LoadCorner(topRight),
                                                    LoadCorner(bottomLeft), LoadCorner(bottomRight)};
    if (!corners[0] && !corners[1] && !corners[2] && !corners[3]) {
        Log("Wallpaper: no corner image of %s loads", picture.c_str());
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const std::shared_ptr<SImageData> corner = ConvertToARGB(corners[i]);
        if (!corner)
            continue;
        const int x = (i % 2 == 0) ? 0 : image->width - corner->width;
        const int y = (i < 2) ? 0 : image->height - corner->height;
        BlendImage(*image, *corner, x, y);
    }

    const std::u16string folder = toDesktop ? GetDesktopFolder() : GetDocumentsFolder();
    if (folder.empty()) {
        Log("Wallpaper: no %s folder", toDesktop ? "desktop" : "documents");
        return false;
    }
    // The XDG folder need not exist yet on a fresh account.
    CreateDirectoryRecursive(folder);
    const std::string path = WideToUtf8(folder + Utf8ToWide(WallpaperFileName(picture, width, height)));
    jpeg::SJpegParams params;
    params.m_Quality = kWallpaperQuality;
    params.m_Subsampling = jpeg::H2V2;
    return jpeg::CompressImageToJpegFile(path, image->width, image->height, 3, image->pixels.data(), params);
}

} // namespace Kelvo
