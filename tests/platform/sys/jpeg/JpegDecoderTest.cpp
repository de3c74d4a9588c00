#include "platform/sys/jpeg/JpegDecoder.h"

#include "tests/support/LogCapture.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;

// A solid image in the colour space given, stored in the one given, through
// the library's own encoder at full quality.
std::string Compress(int width, int height, J_COLOR_SPACE in, J_COLOR_SPACE stored, std::vector<uint8_t> pixel,
                     bool progressive = false)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = static_cast<int>(pixel.size());
    info.in_color_space = in;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row = Solid(width, 1, pixel);
    for (int y = 0; y < height; ++y) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

struct SDecoded
{
    bool decoded = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
};

SDecoded Decode(const std::string& file, int bytesPerPixel)
{
    SDecoded result;
    result.decoded = jpeg::DecodeJpeg(
        reinterpret_cast<const uint8_t*>(file.data()), file.size(), bytesPerPixel,
        [&result, bytesPerPixel](uint32_t width, uint32_t height) {
            result.width = width;
            result.height = height;
            result.pixels.assign(size_t{width} * height * static_cast<size_t>(bytesPerPixel), 0);
            return result.pixels.data();
        },
        "test.jpg");
    return result;
}

// Grey, YCbCr and Adobe's CMYK and YCCK files all come out red, green and
// blue; CMYK as its inverted inks multiplied by the inverted black.
TEST(JpegDecoder, EveryColourSpaceGivesRedGreenBlue)
{
    struct SCase
    {
        const char* what;
        std::string file;
        std::vector<int> rgb;
    };
    const SCase cases[] = {
        {"grey", Compress(16, 8, JCS_GRAYSCALE, JCS_GRAYSCALE, {77}), {77, 77, 77}},
        {"YCbCr", Compress(16, 8, JCS_RGB, JCS_YCbCr, {200, 40, 90}), {200, 40, 90}},
        {"CMYK", Compress(16, 8, JCS_CMYK, JCS_CMYK, {200, 100, 50, 128}), {100, 50, 25}},
        {"YCCK", Compress(16, 8, JCS_CMYK, JCS_YCCK, {200, 100, 50, 128}), {100, 50, 25}},
    };
    for (const SCase& c : cases) {
        for (int bytesPerPixel : {3, 4}) {
            SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(bytesPerPixel) + " bytes");
            const SDecoded image = Decode(c.file, bytesPerPixel);
            ASSERT_TRUE(image.decoded);
            EXPECT_EQ(image.width, 16u);
            EXPECT_EQ(image.height, 8u);
            for (size_t at = 0; at < image.pixels.size(); at += static_cast<size_t>(bytesPerPixel)) {
                for (int channel = 0; channel < 3; ++channel) {
                    ASSERT_NEAR(image.pixels[at + channel], c.rgb[channel], 3) << at;
                }
                if (bytesPerPixel == 4) {
                    ASSERT_EQ(image.pixels[at + 3], 255) << at;
                }
            }
        }
    }
}

// The size comes from the header, before anything image-sized is allocated;
// a target that refuses it ends the decode quietly.
TEST(JpegDecoder, TheTargetSeesTheSizeFirstAndMayRefuse)
{
    const std::string file = EncodeJpeg(16, 8, Solid(16, 8, {1, 2, 3}));
    const auto* data = reinterpret_cast<const uint8_t*>(file.data());
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(jpeg::ReadJpegSize(data, file.size(), width, height));
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(height, 8u);
    CLogCapture log;
    std::vector<std::pair<uint32_t, uint32_t>> asked;
    EXPECT_FALSE(jpeg::DecodeJpeg(
        data, file.size(), 3,
        [&asked](uint32_t w, uint32_t h) -> uint8_t* {
            asked.emplace_back(w, h);
            return nullptr;
        },
        "refused.jpg"));
    EXPECT_EQ(asked, (std::vector<std::pair<uint32_t, uint32_t>>{{16, 8}}));
    EXPECT_TRUE(log.Lines().empty());
}

// Fill bytes before the start marker are a JPEG file still; other bytes are
// none, and say so with the file's name.
TEST(JpegDecoder, OnlyBytesStartingAsJpegAreRead)
{
    const std::string file = EncodeJpeg(16, 8, Solid(16, 8, {1, 2, 3}));
    EXPECT_TRUE(Decode(std::string("\xFF\xFF", 2) + file, 3).decoded);
    CLogCapture log;
    for (const std::string& bytes : {std::string("no image"), std::string("\xFF", 1), std::string(), file.substr(1)}) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_FALSE(jpeg::IsJpegFile(data, bytes.size()));
        uint32_t width = 0, height = 0;
        EXPECT_FALSE(jpeg::ReadJpegSize(data, bytes.size(), width, height));
        EXPECT_FALSE(Decode(bytes, 3).decoded);
    }
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0], "JPEG: 'test.jpg' is no JPEG file");
}

// Scan data cut short decode as far as they go; the rest of the image is
// grey, never what the buffer held before.
TEST(JpegDecoder, ACutScanDecodesWithTheRestGrey)
{
    const std::string whole = EncodeJpeg(16, 64, Solid(16, 64, {250, 0, 0}));
    const size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::string cut = whole.substr(0, scan + (whole.size() - scan) / 2);
    const SDecoded image = Decode(cut, 3);
    ASSERT_TRUE(image.decoded);
    ASSERT_EQ(image.pixels.size(), 16u * 64 * 3);
    EXPECT_NEAR(image.pixels[0], 250, 4);
    EXPECT_NEAR(image.pixels[1], 0, 4);
    const size_t last = image.pixels.size() - 3;
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(image.pixels[last + channel], 128, 2) << channel;
    }
}

// A progressive file with its last scan repeated until it has the scans
// given: each repeat refines what is already refined, which the decoder
// passes over.
std::string WithScans(int scans)
{
    const std::string file = Compress(16, 16, JCS_RGB, JCS_YCbCr, {10, 200, 30}, true);
    int count = 0;
    for (size_t at = file.find("\xFF\xDA"); at != std::string::npos; at = file.find("\xFF\xDA", at + 2))
        ++count;
    const size_t last = file.rfind("\xFF\xDA");
    const std::string scan = file.substr(last, file.size() - 2 - last);
    std::string bytes = file.substr(0, file.size() - 2);
    for (; count < scans; ++count)
        bytes += scan;
    return bytes + "\xFF\xD9";
}

// A file of many scans would hold the decoder for minutes at a few bytes a
// scan; past 500 it is refused.
TEST(JpegDecoder, AFileOfTooManyScansIsRefused)
{
    CLogCapture log;
    const SDecoded few = Decode(WithScans(500), 3);
    ASSERT_TRUE(few.decoded);
    EXPECT_NEAR(few.pixels[1], 200, 3);
    EXPECT_FALSE(Decode(WithScans(501), 3).decoded);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "JPEG: 'test.jpg' does not decode: more than 500 scans");
}

} // namespace
} // namespace Kelvo
