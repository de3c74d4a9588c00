#include "resources/images/BmpReader.h"

#include "tests/resources/images/DdsBmpWriters.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;
using Bytes = std::vector<uint8_t>;

// Width 3, height 2: rows of 9 bytes padded to 12, bottom row first, blue first.
std::string TwentyFourBit(uint32_t compression = 0)
{
    const std::string bottom = std::string("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9) + "PAD";
    const std::string top = std::string("\x13\x12\x11\x16\x15\x14\x19\x18\x17", 9) + "PAD";
    return BmpFile(3, 2, 24, compression, "", bottom + top);
}

TEST(BmpReader, TwentyFourBitsTopRowFirstInRedGreenBlue)
{
    const auto image = LoadBmpImage(BytesStream(TwentyFourBit()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bytesPerPixel, 24);
    EXPECT_EQ(image->dataSize, 18);
    EXPECT_EQ(image->count, 1);
    EXPECT_EQ(image->formatName, "RGB");
    EXPECT_EQ(image->pixels, (Bytes{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, //
                                    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}));
}

TEST(BmpReader, EightBitsTakeThePaletteColours)
{
    std::string palette(1024, '\0');
    palette.replace(0, 4, "\x30\x20\x10\x00", 4);          // entry 0: red 0x10, green 0x20, blue 0x30
    palette.replace(255 * 4, 4, "\xCC\xBB\xAA\x00", 4);    // entry 255
    palette.replace(7 * 4, 4, "\x03\x02\x01\x00", 4);      // entry 7
    // Width 2: rows of 2 bytes padded to 4.
    const std::string rows = std::string("\x07\xFF\0\0", 4) + std::string("\0\x07\0\0", 4);
    const auto image = LoadBmpImage(BytesStream(BmpFile(2, 2, 8, 0, palette, rows)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (Bytes{0x10, 0x20, 0x30, 0x01, 0x02, 0x03, //
                                    0x01, 0x02, 0x03, 0xAA, 0xBB, 0xCC}));
}

TEST(BmpReader, CompressionOnlyNamesTheFormat)
{
    const struct
    {
        uint32_t compression;
        const char* name;
    } cases[] = {{0, "RGB"},  {1, "RLE8"}, {2, "RLE4"},    {3, "BITFIELDS"},
                 {4, "JPEG"}, {5, "PNG"},  {6, "Unknown"}, {0xFFFFFFFF, "Unknown"}};
    const auto plain = LoadBmpImage(BytesStream(TwentyFourBit()));
    ASSERT_TRUE(plain);
    for (const auto& c : cases) {
        const auto image = LoadBmpImage(BytesStream(TwentyFourBit(c.compression)));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->formatName, c.name);
        EXPECT_EQ(image->pixels, plain->pixels) << c.name;
    }
}

TEST(BmpReader, RefusedFiles)
{
    const struct
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"no stream", ""},
        {"wrong magic", "MB" + TwentyFourBit().substr(2)},
        {"4 bits", BmpFile(2, 2, 4, 0, std::string(64, '\0'), std::string(8, '\0'))},
        {"1 bit", BmpFile(2, 2, 1, 0, std::string(8, '\0'), std::string(8, '\0'))},
        {"height 0", BmpFile(2, 0, 24, 0, "", "")},
        {"top-down", BmpFile(2, -2, 24, 0, "", std::string(16, '\0'))},
        {"negative width", BmpFile(-2, 2, 24, 0, "", std::string(16, '\0'))},
        {"too many pixels", BmpFile(1 << 15, (1 << 13) + 1, 24, 0, "", "")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(LoadBmpImage(c.file.empty() ? nullptr : BytesStream(c.file))) << c.what;
}

TEST(BmpReader, OtherDepthsGiveTheTwentyFourBitForm)
{
    for (uint16_t bits : {16, 32}) {
        const auto image = LoadBmpImage(BytesStream(BmpFile(2, 2, bits, 0, "", std::string(16, '\x7F'))));
        ASSERT_TRUE(image) << bits;
        EXPECT_EQ(image->bytesPerPixel, 24);
        EXPECT_EQ(image->dataSize, 12);
        EXPECT_EQ(image->pixels.size(), 12u);
    }
}

TEST(BmpReader, TruncatedFilesReadMissingBytesAsZero)
{
    const std::string full = TwentyFourBit();
    for (size_t length = 2; length < full.size(); ++length) {
        const auto image = LoadBmpImage(BytesStream(full.substr(0, length)));
        if (image) {
            EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->dataSize)) << length;
        }
    }
    // Only the bottom row arrived: the top row is black.
    const auto cut = LoadBmpImage(BytesStream(full.substr(0, full.size() - 12)));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->pixels, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, //
                                  0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}));
}

} // namespace
} // namespace Kelvo
