#include "newrenderer/Source/TextureFiles/PvrtcDecoder.h"

#include "core/filesystem/ByteOrder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Kelvo::Test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixel = std::array<int, 4>;

constexpr std::uint32_t kOpaqueBlackA = 0x8000;
constexpr std::uint32_t kOpaqueWhiteA = 0xFFFE; // blue has four bits, the fifth is the mode bit
constexpr std::uint32_t kOpaqueWhiteB = 0xFFFF;
constexpr std::uint32_t kOpaqueBlackB = 0x8000;

struct Block
{
    std::uint32_t modulation;
    std::uint32_t colorA;
    std::uint32_t colorB;
};

// Blocks given row by row for a grid of 2 x 2, stored in twiddled order
// (y in the low bit): (0,0), (0,1), (1,0), (1,1).
Bytes Grid2x2(const Block (&rows)[4])
{
    const int order[4] = {0, 2, 1, 3};
    Bytes data(32);
    for (int i = 0; i < 4; ++i) {
        const Block& b = rows[order[i]];
        StoreLittleEndian(b.modulation, data.data() + i * 8);
        StoreLittleEndian((b.colorB << 16) | b.colorA, data.data() + i * 8 + 4);
    }
    return data;
}

Bytes Uniform(std::uint32_t modulation, std::uint32_t a, std::uint32_t b)
{
    const Block block{modulation, a, b};
    return Grid2x2({block, block, block, block});
}

struct Image
{
    std::uint32_t width, height;
    Bytes pixels;
    Pixel At(std::uint32_t x, std::uint32_t y) const
    {
        const std::uint8_t* p = pixels.data() + (y * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

Image Decode(const Bytes& data, bool twoBit, bool wrap)
{
    Image image{twoBit ? 16u : 8u, 8u, {}};
    image.pixels.assign(image.width * image.height * 4, 0xEE);
    DecodePvrtc(image.pixels.data(), data.data(), data.size(), twoBit, image.width, image.height, wrap);
    return image;
}

void ExpectEverywhere(const Image& image, Pixel expected)
{
    for (std::uint32_t y = 0; y < image.height; ++y)
        for (std::uint32_t x = 0; x < image.width; ++x)
            ASSERT_EQ(image.At(x, y), expected) << x << "," << y;
}

TEST(Pvrtc, DataSizeIsWholeBlocksOfAtLeastTwoByTwo)
{
    EXPECT_EQ(GetPvrtcDataSize(4, 4, false), 32u);
    EXPECT_EQ(GetPvrtcDataSize(8, 8, true), 32u);
    EXPECT_EQ(GetPvrtcDataSize(64, 32, false), 1024u);
    EXPECT_EQ(GetPvrtcDataSize(64, 32, true), 512u);
}

struct ModulationCase
{
    const char* name;
    std::uint32_t modulation;
    std::uint32_t colorA;
    Pixel expected;
};

class PvrtcFourBit : public ::testing::TestWithParam<ModulationCase> {};

TEST_P(PvrtcFourBit, ModulationBlendsAToB)
{
    const ModulationCase& c = GetParam();
    for (const bool wrap : {false, true})
        ExpectEverywhere(Decode(Uniform(c.modulation, c.colorA, kOpaqueWhiteB), false, wrap), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PvrtcFourBit,
    ::testing::Values(ModulationCase{"AllA", 0x00000000, kOpaqueBlackA, {0, 0, 0, 255}},
                      ModulationCase{"AllB", 0xFFFFFFFF, kOpaqueBlackA, {255, 255, 255, 255}},
                      ModulationCase{"ThreeEighths", 0x55555555, kOpaqueBlackA, {95, 95, 95, 255}},
                      ModulationCase{"FiveEighths", 0xAAAAAAAA, kOpaqueBlackA, {159, 159, 159, 255}},
                      // Mode bit set: 2 is half way and punches through.
                      ModulationCase{"PunchThrough", 0xAAAAAAAA, kOpaqueBlackA | 1, {127, 127, 127, 0}},
                      ModulationCase{"HalfWithoutPunch", 0x55555555, kOpaqueBlackA | 1, {127, 127, 127, 255}},
                      // Translucent A: alpha 3 of 7 becomes 6 of 15, then 102.
                      ModulationCase{"TranslucentA", 0x00000000, 0x3000, {0, 0, 0, 102}}),
    [](const ::testing::TestParamInfo<ModulationCase>& info) { return std::string(info.param.name); });

TEST(Pvrtc, ColoursAreInterpolatedBetweenBlockCentres)
{
    // Only block (0,0) is white: its centre pixel (2,2) is white, the
    // opposite block's centre (6,6) black.
    const Block white{0, kOpaqueWhiteA, kOpaqueWhiteB};
    const Block black{0, kOpaqueBlackA, kOpaqueBlackB};
    const Bytes data = Grid2x2({white, black, black, black});
    const Image wrapped = Decode(data, false, true);
    EXPECT_EQ(wrapped.At(2, 2), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(wrapped.At(6, 6), (Pixel{0, 0, 0, 255}));
    // Half way between the centres of (0,0) and (1,0): 31 x 8 / 16.
    EXPECT_EQ(wrapped.At(4, 2), (Pixel{127, 127, 127, 255}));
    // The corner pixel lies between (0,0) and the wrapped-round blocks:
    // a quarter of a quarter of white.
    EXPECT_EQ(wrapped.At(0, 0), (Pixel{63, 63, 63, 255}));
    // Without wrap the neighbours beyond the edge are the edge block itself.
    const Image clamped = Decode(data, false, false);
    EXPECT_EQ(clamped.At(0, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(clamped.At(2, 2), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(clamped.At(7, 7), (Pixel{0, 0, 0, 255}));
}

TEST(Pvrtc, TwoBitModeTakesOneBitPerPixel)
{
    // Bit y * 8 + x of each block: only pixel (0,0) and (7,3) select B.
    const Bytes data = Uniform((1u << 0) | (1u << 31), kOpaqueBlackA, kOpaqueWhiteB);
    const Image image = Decode(data, true, false);
    EXPECT_EQ(image.At(0, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(1, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image.At(7, 3), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(15, 7), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(8, 4), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(9, 4), (Pixel{0, 0, 0, 255}));
}

TEST(Pvrtc, TwoBitInterpolatedModeAveragesTheNeighboursOfOddPixels)
{
    // Stored pixels (x xor y even) take two bits each in row order: the first
    // stored pixel of each block, (0,0), holds 3 (weight 8), all others 0.
    const Bytes data = Uniform(0x3, kOpaqueBlackA | 1, kOpaqueWhiteB);
    const Image image = Decode(data, true, false);
    EXPECT_EQ(image.At(0, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(2, 0), (Pixel{0, 0, 0, 255}));
    // (1,0): neighbours (0,0) 8, (2,0) 0, (1,1) 0 and, mirrored above the top
    // edge, (1,1) again: (8 + 2) / 4 = 2 eighths.
    EXPECT_EQ(image.At(1, 0), (Pixel{63, 63, 63, 255}));
    // (7,0): its right neighbour is (0,0) of the next block.
    EXPECT_EQ(image.At(7, 0), (Pixel{63, 63, 63, 255}));
    EXPECT_EQ(image.At(3, 2), (Pixel{0, 0, 0, 255}));

    const Bytes allB = Uniform(0xFFFFFFFF, kOpaqueBlackA | 1, kOpaqueWhiteB);
    ExpectEverywhere(Decode(allB, true, true), {255, 255, 255, 255});
}

TEST(Pvrtc, MissingBlocksReadAsZeroAndSmallImagesStayInBounds)
{
    const Bytes data = Uniform(0xFFFFFFFF, kOpaqueBlackA, kOpaqueWhiteB);
    // Only the first block is there: the others decode as translucent black.
    Image image{8, 8, Bytes(8 * 8 * 4)};
    DecodePvrtc(image.pixels.data(), data.data(), 8, false, 8, 8, true);
    EXPECT_EQ(image.At(2, 2), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(image.At(6, 6)[3], 0);

    // Images smaller than the 2 x 2 block grid and of odd sizes write exactly
    // their own pixels: the sanitizer checks the exact-size buffers.
    for (const std::uint32_t size : {1u, 3u, 5u, 9u, 13u}) {
        Bytes pixels(size * size * 4);
        const Bytes blocks(GetPvrtcDataSize(size, size, true));
        DecodePvrtc(pixels.data(), blocks.data(), blocks.size(), true, size, size, false);
        DecodePvrtc(pixels.data(), blocks.data(), blocks.size(), false, size, size, true);
    }
}

TEST(Pvrtc, ConvertersSwapToBlueGreenRedAndCheckTheSource)
{
    const Block red{0xFFFFFFFF, kOpaqueBlackA, 0x8000 | (31u << 10)};
    const Bytes data = Grid2x2({red, red, red, red});
    Bytes out(8 * 8 * 4);
    ASSERT_TRUE(ConvertPvrtc4ToArgb(8, 8, data.data(), data.size(), out.data()));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 255);
    EXPECT_FALSE(ConvertPvrtc4ToArgb(8, 8, data.data(), data.size() - 1, out.data()));
    Bytes wide(16 * 8 * 4);
    ASSERT_TRUE(ConvertPvrtc2ToArgb(16, 8, data.data(), data.size(), wide.data()));
    EXPECT_EQ(wide[2], 255);
    EXPECT_FALSE(ConvertPvrtc2ToArgb(32, 8, data.data(), data.size(), wide.data()));
}

} // namespace
} // namespace Kelvo::Test
