#include "resources/images/ImageReaders.h"

#include "resources/images/ImageLimits.h"

#include "core/filesystem/MemoryStream.h"
#include "tests/resources/images/DdsBmpWriters.h"
#include "tests/resources/images/PngFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;

std::shared_ptr<IStreamReader> Stream(const std::string& bytes)
{
    return std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

std::string Phys(uint32_t perUnit, size_t length = 9)
{
    std::string data = BigEndian32(perUnit) + BigEndian32(perUnit) + "\1";
    data.resize(length, '\0');
    return Chunk("pHYs", data);
}

TEST(JpegReader, GivesRedGreenBlue)
{
    const std::string file = EncodeJpeg(16, 8, Solid(16, 8, {200, 40, 90}));
    const auto image = LoadJpegImage(Stream(file));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_EQ(image->bytesPerPixel, 3);
    EXPECT_EQ(image->dataSize, 16 * 8 * 3);
    EXPECT_EQ(image->formatName, "JPEG");
    EXPECT_EQ(image->count, 1);
    EXPECT_EQ(image->dpi, 0.0f);
    ASSERT_EQ(image->pixels.size(), 16u * 8 * 3);
    for (size_t i = 0; i < image->pixels.size(); i += 3) {
        EXPECT_NEAR(image->pixels[i], 200, 4) << i;
        EXPECT_NEAR(image->pixels[i + 1], 40, 4) << i;
        EXPECT_NEAR(image->pixels[i + 2], 90, 4) << i;
    }
}

TEST(JpegReader, UndecodableBytesGiveNothing)
{
    EXPECT_FALSE(LoadJpegImage(Stream("not an image at all")));
    EXPECT_FALSE(LoadJpegImage(Stream("")));
    const std::string file = EncodeJpeg(16, 8, Solid(16, 8, {1, 2, 3}));
    EXPECT_FALSE(LoadJpegImage(Stream(file.substr(0, 20))));
}

// A damaged PNG file still gives its image, and the log one line that names
// the file and the decoder's code; a whole file logs nothing.
TEST(PngReader, ADamagedFileIsLoggedWithItsNameAndCode)
{
    const std::string whole = EncodePng(4, 2, 4, Solid(4, 2, {10, 20, 30, 255}));
    // The same rows under a header that claims four: the image data end early.
    std::string taller = whole;
    taller.replace(20, 4, BigEndian32(4));
    struct SCase
    {
        const char* what;
        std::string file;
        int height;
        const char* code;
    };
    const SCase cases[] = {
        {"whole", whole, 2, nullptr},
        {"cut inside its image data", whole.substr(0, whole.size() - 20), 2, "code 35"},
        {"image data short of the rows", taller, 4, "code 91"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CLogCapture log;
        const auto image = LoadPngImage(
            std::make_shared<CMemoryStreamReader>(c.file.data(), static_cast<uint32_t>(c.file.size()), "ui/button.png"));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 4);
        EXPECT_EQ(image->height, c.height);
        if (!c.code) {
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("ui/button.png"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.code), std::string::npos) << log.Lines()[0];
    }
}

// The JPEG file with another size in its frame header; the scan data stay
// those of the image encoded.
std::string WithJpegSize(std::string file, uint16_t width, uint16_t height)
{
    const size_t frame = file.find(std::string("\xFF\xC0", 2));
    EXPECT_NE(frame, std::string::npos);
    file[frame + 5] = static_cast<char>(height >> 8);
    file[frame + 6] = static_cast<char>(height);
    file[frame + 7] = static_cast<char>(width >> 8);
    file[frame + 8] = static_cast<char>(width);
    return file;
}

// PNG files on the fallback path decode with the engine's own reader, a valid
// file whose first image-data chunk is empty too (the image library's reader
// hands memcpy a null buffer there); a PNG that does not decode whole gives
// nothing, as before.
TEST(FallbackDecode, PngFilesGiveTheirPixels)
{
    const std::string pixel = Chunk("IDAT", StoredZlib(Raw({0, 10, 20, 30, 40, 50, 60})));
    struct SCase
    {
        const char* what;
        std::string file;
        bool decodes;
    };
    const SCase cases[] = {
        {"one image-data chunk", PngFile(Ihdr(2, 1, 8, 2), pixel), true},
        {"an empty image-data chunk first", PngFile(Ihdr(2, 1, 8, 2), Chunk("IDAT", "") + pixel), true},
        {"image data short of the rows", PngFile(Ihdr(2, 2, 8, 2), pixel), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        const auto bytes = reinterpret_cast<const uint8_t*>(c.file.data());
        ASSERT_EQ(DecodeImageRgba(bytes, static_cast<uint32_t>(c.file.size()), width, height, pixels), c.decodes);
        const auto image = LoadJpegImage(Stream(c.file));
        ASSERT_EQ(image != nullptr, c.decodes);
        if (!c.decodes)
            continue;
        EXPECT_EQ(width, 2u);
        EXPECT_EQ(height, 1u);
        EXPECT_EQ(pixels, (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->dataSize, 6);
        EXPECT_EQ(image->pixels, (std::vector<uint8_t>{10, 20, 30, 40, 50, 60}));
    }
}

// Headers are read first: an image larger than a texture is refused before
// its pixels are allocated (a 613-byte file claiming 20000 x 20000 once
// spent a minute and 1.2 GB).
TEST(JpegReader, ImagesLargerThanATextureAreRefusedBeforeDecoding)
{
    const std::string jpeg = EncodeJpeg(16, 8, Solid(16, 8, {1, 2, 3}));
    struct SCase
    {
        const char* what;
        std::string file;
        bool decodes;
    };
    const SCase cases[] = {
        {"as wide as a texture", WithJpegSize(jpeg, 8192, 8), true},
        {"wider than a texture", WithJpegSize(jpeg, 8193, 8), false},
        {"taller than a texture", WithJpegSize(jpeg, 8, 8193), false},
        {"20000 x 20000", WithJpegSize(jpeg, 20000, 20000), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadJpegImage(Stream(c.file)) != nullptr, c.decodes);
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> pixels;
        const auto bytes = reinterpret_cast<const uint8_t*>(c.file.data());
        EXPECT_EQ(DecodeImageRgba(bytes, static_cast<uint32_t>(c.file.size()), width, height, pixels), c.decodes);
        EXPECT_EQ(pixels.empty(), !c.decodes);
    }
    // The fallback decode checks every format's header the same way.
    const std::string png = EncodePng(kMaxTextureSide + 1, 1, 1, std::vector<uint8_t>(kMaxTextureSide + 1, 9));
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(DecodeImageRgba(reinterpret_cast<const uint8_t*>(png.data()), static_cast<uint32_t>(png.size()),
                                 width, height, pixels));
}

// A top-down bitmap stores its height negative; the fallback decode holds it
// to the texture limit by its absolute height.
TEST(FallbackDecode, TopDownBitmapsAreHeldToTheLimitByTheirHeight)
{
    // Two rows of two pixels, top row first, each row padded to 8 bytes.
    const std::string rows = std::string("\x01\x02\x03\x04\x05\x06\0\0", 8) + std::string("\x07\x08\x09\x0A\x0B\x0C\0\0", 8);
    const std::string small = BmpFile(2, -2, 24, 0, "", rows);
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(DecodeImageRgba(reinterpret_cast<const uint8_t*>(small.data()), static_cast<uint32_t>(small.size()),
                                width, height, pixels));
    EXPECT_EQ(width, 2u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}));

    for (const int32_t tall : {-8193, -16384, -32767, INT32_MIN}) {
        SCOPED_TRACE(tall);
        const std::string file = BmpFile(8, tall, 24, 0, "", rows);
        pixels.clear();
        EXPECT_FALSE(DecodeImageRgba(reinterpret_cast<const uint8_t*>(file.data()), static_cast<uint32_t>(file.size()),
                                     width, height, pixels));
        EXPECT_TRUE(pixels.empty());
    }
}

TEST(ImageHeaderReader, SizeAndResolution)
{
    const std::string pixels = Chunk("IDAT", StoredZlib(std::string(3 * 4, '\0')));
    struct SCase
    {
        const char* what;
        std::string file;
        int width, height;
        float dpi;
    };
    const SCase cases[] = {
        {"2835 pixels per metre", PngFile(Ihdr(3, 2, 8, 2), Phys(2835) + pixels), 3, 2, 72.009f},
        {"no pHYs", PngFile(Ihdr(3, 2, 8, 2), pixels), 3, 2, 0.0f},
        {"pHYs after the pixels", PngFile(Ihdr(3, 2, 8, 2), pixels + Phys(2835)), 3, 2, 0.0f},
        {"pHYs of 10 bytes", PngFile(Ihdr(3, 2, 8, 2), Phys(2835, 10) + pixels), 0, 0, 0.0f},
        {"a JPEG", EncodeJpeg(16, 8, Solid(16, 8, {1, 2, 3})), 16, 8, 0.0f},
        {"neither", "plain text, no image", 0, 0, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto header = LoadImageHeader(Stream(c.file));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_EQ(header->dataSize, c.width * c.height * 4);
        EXPECT_NEAR(header->dpi, c.dpi, 0.001f);
        // Whatever the file is.
        EXPECT_EQ(header->formatName, "PNG");
        EXPECT_EQ(header->bytesPerPixel, 4);
        EXPECT_EQ(header->count, 1);
    }
}

TEST(ImageSizeQuery, ReportsThePngDensityAlongEachAxis)
{
    const std::string pixels = Chunk("IDAT", StoredZlib(std::string(3 * 4, '\0')));
    const std::string xy = BigEndian32(2835) + BigEndian32(1417) + "\1";
    const std::string noUnit = BigEndian32(3780) + BigEndian32(3780) + std::string(1, '\0');
    struct SCase
    {
        const char* what;
        std::string file;
        bool known;
        uint32_t width, height, densityX, densityY;
    };
    const SCase cases[] = {
        {"X and Y differ", PngFile(Ihdr(3, 2, 8, 2), Chunk("pHYs", xy) + pixels), true, 3, 2, 2835, 1417},
        {"the unit byte is not looked at", PngFile(Ihdr(3, 2, 8, 2), Chunk("pHYs", noUnit) + pixels), true, 3, 2,
         3780, 3780},
        {"no pHYs", PngFile(Ihdr(3, 2, 8, 2), pixels), true, 3, 2, 0, 0},
        {"pHYs after the pixels", PngFile(Ihdr(3, 2, 8, 2), pixels + Phys(2835)), true, 3, 2, 0, 0},
        {"pHYs of 10 bytes keeps the size", PngFile(Ihdr(3, 2, 8, 2), Phys(2835, 10) + pixels), true, 3, 2, 0, 0},
        {"a chunk length past the end", PngFile(Ihdr(3, 2, 8, 2), BigEndian32(0x7FFFFFF0) + "tEXt"), true, 3, 2, 0,
         0},
        {"a JPEG has no density", EncodeJpeg(16, 8, Solid(16, 8, {1, 2, 3})), true, 16, 8, 0, 0},
        {"neither", "plain text, no image", false, 0, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t width = 0, height = 0, densityX = 99, densityY = 99;
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.file.data());
        const uint32_t size = static_cast<uint32_t>(c.file.size());
        ASSERT_EQ(QueryImageSize(bytes, size, width, height, densityX, densityY), c.known);
        if (!c.known)
            continue;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(densityX, c.densityX);
        EXPECT_EQ(densityY, c.densityY);
    }
}

TEST(ImageSizeQuery, ADensityCutOffByTheFileEndIsNotRead)
{
    // The "pHYs" chunk is the file's last bytes and holds only X: no read
    // goes past the buffer (the sanitizers watch), and Y stays 0.
    const std::string file = Signature() + Ihdr(3, 2, 8, 2) + BigEndian32(9) + "pHYs" + BigEndian32(2835);
    std::vector<uint8_t> exact(file.begin(), file.end());
    uint32_t width = 0, height = 0, densityX = 0, densityY = 7;
    ASSERT_TRUE(QueryImageSize(exact.data(), static_cast<uint32_t>(exact.size()), width, height, densityX, densityY));
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(densityX, 2835u);
    EXPECT_EQ(densityY, 0u);
}

} // namespace
} // namespace Kelvo
