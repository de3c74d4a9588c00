// stb_image for fixtures: a JPEG/PNG writer, and a decoder that checks what
// the engine's writers produce.
#pragma once

#include "resources/interface/ImageData.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Decodes bytes into the layout given (3 or 4 bytes per pixel); empty when
// they do not decode.
inline std::shared_ptr<SImageData> DecodeImage(const std::string& bytes, int bytesPerPixel, const char* format)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, bytesPerPixel);
    if (!pixels)
        return nullptr;
    auto image = std::make_shared<SImageData>();
    image->width = width;
    image->height = height;
    image->bytesPerPixel = bytesPerPixel;
    image->dataSize = width * height * bytesPerPixel;
    image->formatName = format;
    image->count = 1;
    image->pixels.assign(pixels, pixels + image->dataSize);
    stbi_image_free(pixels);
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
