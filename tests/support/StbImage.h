// Fixture images: a JPEG/PNG writer (stb_image_write), and a JPEG decoder
// (libjpeg-turbo, as the engine reads them) that checks what the engine's
// writers produce.
#pragma once

#include "platform/sys/jpeg/JpegDecoder.h"
#include "resources/interface/ImageData.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Decodes JPEG bytes into the layout given (3 or 4 bytes per pixel); empty when
// they do not decode.
inline std::shared_ptr<SImageData> DecodeImage(const std::string& bytes, int bytesPerPixel, const char* format)
{
    auto image = std::make_shared<SImageData>();
    const auto target = [&image, bytesPerPixel](uint32_t width, uint32_t height) {
        image->width = static_cast<int>(width);
        image->height = static_cast<int>(height);
        image->pixels.resize(size_t{width} * height * static_cast<size_t>(bytesPerPixel));
        return image->pixels.data();
    };
    if (!jpeg::DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), bytesPerPixel, target,
                          "fixture"))
        return nullptr;
    image->bytesPerPixel = bytesPerPixel;
    image->dataSize = image->width * image->height * bytesPerPixel;
    image->formatName = format;
    image->count = 1;
    return image;
}

// Encodes pixels (rows from the top) as a PNG or JPEG file's bytes.
inline std::string EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &bytes, width, height, channels, pixels.data(), width * channels);
    return bytes;
}

inline std::string EncodeJpeg(int width, int height, const std::vector<uint8_t>& pixels)
{
    std::string bytes;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &bytes, width, height, 3, pixels.data(), 95);
    return bytes;
}

// A solid image of one colour per pixel layout.
inline std::vector<uint8_t> Solid(int width, int height, std::vector<uint8_t> pixel)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return pixels;
}

} // namespace Kelvo::Test
