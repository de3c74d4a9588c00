#include "resources/images/ImageReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

// No game data is PNM, and stb_image 2.27's reader of it overflows: 16-bit
// samples (a maximum above 255) were converted as 8-bit ones past the end of
// their buffer, and a long number in the header overflowed an int. The
// fallback decode and the size query refuse those files.
TEST(StbFormats, PortableAnymapFilesAreRefused)
{
    const std::vector<std::string> files = {
        std::string("P5 4 1 355\n\x10\x80\xF0\x01\x02\x03\x04\x05", 19),
        "P6 2 1 255\n\x10\x20\x30\x40\x50\x60",
        "P5" + std::string(40, '5') + " 1 255\n\x10",
    };
    for (const std::string& file : files) {
        const auto* data = reinterpret_cast<const uint8_t*>(file.data());
        const auto size = static_cast<uint32_t>(file.size());
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        EXPECT_FALSE(DecodeImageRgba(data, size, width, height, pixels)) << file.substr(0, 10);
        EXPECT_FALSE(QueryImageSize(data, size, width, height)) << file.substr(0, 10);
    }
}

// Nor is any Photoshop: stb_image 2.27 takes the white matte out of a file
// with an alpha channel by turning floats, negative ones too, into bytes.
TEST(StbFormats, PhotoshopFilesAreRefused)
{
    const auto psd = [](int channels, const std::string& planes) {
        return std::string("8BPS\0\1", 6) + std::string(6, '\0') + std::string(1, '\0') +
               static_cast<char>(channels) + std::string("\0\0\0\1\0\0\0\2\0\x08\0\x03", 12) +
               std::string(14, '\0') + planes;
    };
    const std::vector<std::string> files = {
        psd(3, "\x10\x20\x30\x40\x50\x60"),
        // Red and alpha low: the matte taken out goes below 0.
        psd(4, std::string("\x01\x02\0\0\0\0\x10\x10", 8)),
    };
    for (const std::string& file : files) {
        const auto* data = reinterpret_cast<const uint8_t*>(file.data());
        const auto size = static_cast<uint32_t>(file.size());
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        EXPECT_FALSE(DecodeImageRgba(data, size, width, height, pixels));
        EXPECT_FALSE(QueryImageSize(data, size, width, height));
    }
}

} // namespace
} // namespace Kelvo
