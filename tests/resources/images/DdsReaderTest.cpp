#include "resources/images/DdsReader.h"

#include "tests/resources/images/DdsBmpWriters.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Kelvo {
namespace {

using namespace Kelvo::Test;
using Pixel = std::array<int, 4>; // alpha, red, green, blue

Pixel At(const SImageData& image, int x, int y)
{
    const uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// The colour half of a block: two 5:6:5 colours and one 2-bit index per pixel.
std::string ColourBlock(uint32_t c0, uint32_t c1, const std::array<int, 16>& indices)
{
    uint32_t word = 0;
    for (int i = 0; i < 16; ++i)
        word |= uint32_t(indices[i]) << (2 * i);
    return Word16(c0) + Word16(c1) + Word32(word);
}

std::array<int, 16> Filled(int index)
{
    std::array<int, 16> all;
    all.fill(index);
    return all;
}

TEST(DdsReader, Dxt1EqualColoursUseTheThreeColourTable)
{
    // Red 16 (bits 11-15 = 2), green 8 (2), blue 24 (3) and pure blue 31.
    const uint32_t colour = (2 << 11) | (2 << 5) | 3;
    const auto image = LoadDdsImage(BytesStream(DdsBlocks("DXT1", 4, 4, ColourBlock(colour, colour, {0, 1, 2, 3}))));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->formatName, "DXT1");
    EXPECT_EQ(At(*image, 0, 0), (Pixel{255, 16, 8, 24}));
    EXPECT_EQ(At(*image, 1, 0), (Pixel{255, 16, 8, 24}));
    EXPECT_EQ(At(*image, 2, 0), (Pixel{255, 16, 8, 24}));
    EXPECT_EQ(At(*image, 3, 0), (Pixel{0, 0, 0, 0}));

    const auto lower = LoadDdsImage(BytesStream(DdsBlocks("DXT1", 4, 4, ColourBlock(0, 31, {2, 3}))));
    ASSERT_TRUE(lower);
    EXPECT_EQ(At(*lower, 0, 0), (Pixel{255, 0, 0, 124})); // the mean of 0 and 248
    EXPECT_EQ(At(*lower, 1, 0), (Pixel{0, 0, 0, 0}));
}

TEST(DdsReader, FourColourTables)
{
    // colour0 > colour1 for DXT1; DXT3 and DXT5 use thirds whatever the order.
    const std::string colours = ColourBlock(31, 0, {0, 1, 2, 3});
    const std::string reversed = ColourBlock(0, 31, {0, 1, 2, 3});
    struct SCase
    {
        const char* code;
        std::string block;
        std::array<int, 4> blues;
    };
    const std::string opaque3(8, '\xFF');
    const std::string opaque5 = std::string("\xFF\xFF") + std::string(6, '\0');
    const SCase cases[] = {
        {"DXT1", colours, {248, 0, 165, 82}},
        {"DXT3", opaque3 + reversed, {0, 248, 82, 165}},
        {"DXT5", opaque5 + reversed, {0, 248, 82, 165}},
    };
    for (const SCase& c : cases) {
        const auto image = LoadDdsImage(BytesStream(DdsBlocks(c.code, 4, 4, c.block)));
        ASSERT_TRUE(image) << c.code;
        EXPECT_EQ(image->formatName, c.code);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(*image, x, 0), (Pixel{255, 0, 0, c.blues[x]})) << c.code << " pixel " << x;
    }
}

TEST(DdsReader, WhiteIsNotFilledInTheLowBits)
{
    const auto image = LoadDdsImage(BytesStream(DdsBlocks("DXT1", 4, 4, ColourBlock(0xFFFF, 0, Filled(0)))));
    ASSERT_TRUE(image);
    EXPECT_EQ(At(*image, 3, 3), (Pixel{255, 248, 252, 248}));
}

TEST(DdsReader, Dxt3AlphaNibblesTimesSeventeen)
{
    const std::string alpha = "\x10\x32\x54\x76\x98\xBA\xDC\xFE";
    const auto image = LoadDdsImage(BytesStream(DdsBlocks("DXT3", 4, 4, alpha + ColourBlock(0xFFFF, 0, Filled(0)))));
    ASSERT_TRUE(image);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(At(*image, i % 4, i / 4)[0], 17 * i) << i;
}

std::string Dxt5Alpha(uint8_t a0, uint8_t a1)
{
    // Pixel i takes index i % 8.
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= uint64_t(i % 8) << (3 * i);
    std::string out{static_cast<char>(a0), static_cast<char>(a1)};
    for (int i = 0; i < 6; ++i)
        out += static_cast<char>(bits >> (8 * i));
    return out;
}

TEST(DdsReader, Dxt5AlphaTables)
{
    struct SCase
    {
        uint8_t a0, a1;
        std::array<int, 8> table;
    };
    const SCase cases[] = {
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
        {255, 0, {255, 0, 218, 182, 145, 109, 72, 36}},
        {70, 70, {70, 70, 70, 70, 70, 70, 0, 255}},
    };
    for (const SCase& c : cases) {
        const auto image =
            LoadDdsImage(BytesStream(DdsBlocks("DXT5", 4, 4, Dxt5Alpha(c.a0, c.a1) + ColourBlock(0xFFFF, 0, Filled(0)))));
        ASSERT_TRUE(image);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(At(*image, i % 4, i / 4)[0], c.table[i % 8]) << int(c.a0) << "/" << int(c.a1) << " pixel " << i;
    }
}

TEST(DdsReader, BlocksRunAcrossThenDownAndPartialBlocksAreCut)
{
    // A 6 x 6 image: two blocks across, two down; block n is blue n + 1.
    std::string blocks;
    for (uint32_t n = 0; n < 4; ++n)
        blocks += ColourBlock(n + 1, 0, Filled(0));
    const auto image = LoadDdsImage(BytesStream(DdsBlocks("DXT1", 6, 6, blocks)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->dataSize, 6 * 6 * 4);
    ASSERT_EQ(image->pixels.size(), 6u * 6 * 4);
    EXPECT_EQ(At(*image, 3, 3)[3], 8);
    EXPECT_EQ(At(*image, 5, 0)[3], 16);
    EXPECT_EQ(At(*image, 0, 5)[3], 24);
    EXPECT_EQ(At(*image, 5, 5)[3], 32);
}

TEST(DdsReader, A8R8G8B8RowsByPitch)
{
    // Blue, green, red, alpha in the file; a pad of 4 bytes per row.
    const std::string data("\x01\x02\x03\x04\x05\x06\x07\x08PADS\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10PADS", 24);
    const auto image = LoadDdsImage(BytesStream(DdsFile(Argb(2, 2, 12), data)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->formatName, "A8R8G8B8");
    EXPECT_EQ(image->bytesPerPixel, 4);
    EXPECT_EQ(image->dataSize, 16);
    EXPECT_EQ(At(*image, 0, 0), (Pixel{4, 3, 2, 1}));
    EXPECT_EQ(At(*image, 1, 0), (Pixel{8, 7, 6, 5}));
    EXPECT_EQ(At(*image, 0, 1), (Pixel{12, 11, 10, 9}));
    EXPECT_EQ(At(*image, 1, 1), (Pixel{16, 15, 14, 13}));
}

TEST(DdsReader, A8R8G8B8ShortPitchReadsOnlyWhatWasRead)
{
    // A pitch of 2: 4 bytes stated, 16 wanted.
    const auto image = LoadDdsImage(BytesStream(DdsFile(Argb(2, 2, 2), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8))));
    ASSERT_TRUE(image);
    EXPECT_EQ(At(*image, 0, 0), (Pixel{4, 3, 2, 1}));
    EXPECT_EQ(At(*image, 1, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(At(*image, 0, 1), (Pixel{0, 0, 4, 3})); // offset 2: two bytes read, two past
}

TEST(DdsReader, CountIsTheMipmapCountPlusOne)
{
    for (uint32_t mips : {0u, 9u}) {
        DdsSpec spec = Argb(256, 256, 1024);
        spec.mipMapCount = mips;
        const auto image = LoadDdsImage(BytesStream(DdsFile(spec, "")));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->count, static_cast<int>(mips + 1));
        EXPECT_EQ(image->width, 256);
        EXPECT_EQ(image->dataSize, 256 * 256 * 4);
    }
}

TEST(DdsReader, OtherLayoutsKeepZeroedPixels)
{
    DdsSpec noFlag;
    noFlag.width = 4;
    noFlag.height = 4;
    noFlag.code = "DXT1";
    noFlag.flags = 0x1003; // bit value 4 missing
    DdsSpec otherCode = noFlag;
    otherCode.flags = 0x1007;
    otherCode.code = "ATI2";
    DdsSpec otherMasks = Argb(4, 4, 16);
    otherMasks.masks[0] = 0xFF;
    otherMasks.flags = 0x1003;
    for (const DdsSpec& spec : {noFlag, otherCode, otherMasks}) {
        const auto image = LoadDdsImage(BytesStream(DdsFile(spec, ColourBlock(0xFFFF, 0xFFFF, Filled(0)))));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->formatName, "");
        EXPECT_EQ(image->pixels, std::vector<uint8_t>(4 * 4 * 4, 0));
        EXPECT_EQ(image->count, 1);
    }
}

TEST(DdsReader, RefusedFiles)
{
    EXPECT_FALSE(LoadDdsImage(nullptr));
    EXPECT_FALSE(LoadDdsImage(BytesStream("")));
    EXPECT_FALSE(LoadDdsImage(BytesStream("DDS")));
    EXPECT_FALSE(LoadDdsImage(BytesStream("PNG " + std::string(124, '\0'))));
    EXPECT_FALSE(LoadDdsImage(BytesStream(DdsFile(Argb(1 << 15, (1 << 13) + 1, 1 << 17), ""))));
}

TEST(DdsReader, TruncatedFilesReadMissingBytesAsZero)
{
    const std::string full = DdsBlocks("DXT1", 8, 4, ColourBlock(0xFFFF, 0, Filled(0)) + ColourBlock(0xFFFF, 0, Filled(0)));
    for (size_t length = 4; length <= full.size(); ++length) {
        const auto image = LoadDdsImage(BytesStream(full.substr(0, length)));
        ASSERT_TRUE(image) << length;
        ASSERT_EQ(image->pixels.size(), static_cast<size_t>(image->dataSize)) << length;
    }
    // The second block is cut off: both its colours read as 0, black.
    const auto cut = LoadDdsImage(BytesStream(full.substr(0, full.size() - 8)));
    ASSERT_TRUE(cut);
    EXPECT_EQ(At(*cut, 0, 0), (Pixel{255, 248, 252, 248}));
    EXPECT_EQ(At(*cut, 4, 0), (Pixel{255, 0, 0, 0}));

    // A linear size far past the file allocates no more than the file holds.
    DdsSpec stated;
    stated.pitchOrLinearSize = 0xFFFFFFF0;
    stated.width = 1024;
    stated.height = 1024;
    const auto big = LoadDdsImage(BytesStream(DdsFile(stated, "")));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->dataSize, 1024 * 1024 * 4);
    EXPECT_EQ(big->formatName, "DXT5");
}

} // namespace
} // namespace Kelvo
