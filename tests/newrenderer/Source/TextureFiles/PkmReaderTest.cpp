#include "newrenderer/Source/TextureFiles/Etc1Decoder.h"
#include "newrenderer/Source/TextureFiles/PkmReader.h"

#include "tests/support/GfxFilesCore.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"

#include <gtest/gtest.h>

#include <array>

namespace Kelvo::Test {
namespace {

using Pixel = std::array<int, 4>;

Pixel At(const Bytes& pixels, std::uint32_t width, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* p = pixels.data() + (y * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Bytes DecodeBlock(std::uint32_t high, std::uint32_t low)
{
    Bytes pixels(4 * 4 * 4, 0);
    DecodeEtc1Block(high, low, pixels.data(), 4, 0, 0);
    return pixels;
}

TEST(Etc1Block, TwoZeroWordsDecodeToDarkGrey)
{
    const Bytes pixels = DecodeBlock(0, 0);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(At(pixels, 4, x, y), (Pixel{2, 2, 2, 255})) << x << "," << y;
}

TEST(Etc1Block, IndividualModeSplitsColumnsUnlessFlipped)
{
    // Base colours 0xA (sub-block 1) and 0x5 (sub-block 2) in every channel,
    // tables 0, all indices 0 (modifier +2).
    const std::uint32_t colors = 0xA5A5A500;
    const Bytes sideBySide = DecodeBlock(colors, 0);
    EXPECT_EQ(At(sideBySide, 4, 1, 3), (Pixel{0xAA + 2, 0xAA + 2, 0xAA + 2, 255}));
    EXPECT_EQ(At(sideBySide, 4, 2, 0), (Pixel{0x55 + 2, 0x55 + 2, 0x55 + 2, 255}));
    const Bytes stacked = DecodeBlock(colors | 1, 0);
    EXPECT_EQ(At(stacked, 4, 3, 1), (Pixel{0xAA + 2, 0xAA + 2, 0xAA + 2, 255}));
    EXPECT_EQ(At(stacked, 4, 0, 2), (Pixel{0x55 + 2, 0x55 + 2, 0x55 + 2, 255}));
}

TEST(Etc1Block, DifferentialModeAddsASignedOffset)
{
    // Red 16 with offset -1 (7), green 8 with +3, blue 0 with 0; table 7 for
    // the left columns and table 1 for the right ones.
    const std::uint32_t high = (16u << 27) | (7u << 24) | (8u << 19) | (3u << 16) | (7u << 5) | (1u << 2) | 2u;
    // Pixel i is column i / 4, row i % 4. Pixel 0 holds index 1, pixel 12
    // index 3, the rest index 0.
    const std::uint32_t low = 1u | (1u << 12) | (1u << 28);
    const Bytes pixels = DecodeBlock(high, low);
    const int red1 = 132, green1 = 66;  // 16 and 8 widened to 8 bits
    const int red2 = 123, green2 = 90;  // 15 and 11
    EXPECT_EQ(At(pixels, 4, 0, 0), (Pixel{255, green1 + 183, 183, 255})) << "index 1: the large positive step";
    EXPECT_EQ(At(pixels, 4, 0, 1), (Pixel{red1 + 47, green1 + 47, 47, 255})) << "index 0: the small positive step";
    EXPECT_EQ(At(pixels, 4, 3, 0), (Pixel{red2 - 17, green2 - 17, 0, 255})) << "index 3: the large negative step";
    EXPECT_EQ(At(pixels, 4, 2, 3), (Pixel{red2 + 5, green2 + 5, 5, 255}));
}

TEST(Etc1Block, WritesIntoItsPlaceInALargerImage)
{
    Bytes pixels(8 * 8 * 4, 0);
    DecodeEtc1Block(0, 0, pixels.data(), 8, 4, 4);
    EXPECT_EQ(At(pixels, 8, 3, 3), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(At(pixels, 8, 4, 4), (Pixel{2, 2, 2, 255}));
    EXPECT_EQ(At(pixels, 8, 7, 7), (Pixel{2, 2, 2, 255}));
    EXPECT_EQ(At(pixels, 8, 7, 3), (Pixel{0, 0, 0, 0}));
}

TEST(Etc1Image, BlocksAreBigEndianWordsRowByRow)
{
    // Block 1 (right) has the flip bit and colours 0xF0 / 0x00: its top rows
    // become bright.
    Bytes blocks(16, 0);
    blocks[8] = 0xF0, blocks[9] = 0xF0, blocks[10] = 0xF0, blocks[11] = 0x01;
    Bytes pixels(8 * 4 * 4, 0);
    ASSERT_TRUE(DecodeEtc1Image(blocks.data(), blocks.size(), pixels.data(), 8, 4));
    EXPECT_EQ(At(pixels, 8, 0, 0), (Pixel{2, 2, 2, 255}));
    EXPECT_EQ(At(pixels, 8, 5, 1), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(pixels, 8, 5, 2), (Pixel{2, 2, 2, 255}));
    EXPECT_FALSE(DecodeEtc1Image(blocks.data(), 15, pixels.data(), 8, 4)) << "one byte short";

    Bytes argb(pixels.size());
    blocks[8] = 0xF0, blocks[9] = 0x00, blocks[10] = 0x00;  // red over black
    ASSERT_TRUE(ConvertEtc1ToArgb(8, 4, blocks.data(), blocks.size(), argb.data()));
    EXPECT_EQ(At(argb, 8, 5, 0), (Pixel{2, 2, 255, 255})) << "blue, green, red, alpha";
}

struct PkmRead
{
    bool ok = false;
    bool hasAlpha = true;
    std::uint32_t format = 99, width = 0, height = 0;
    Bytes data;
};

PkmRead ReadPkmBytes(const Bytes& file, bool decode)
{
    PkmRead r;
    r.ok = ReadPkmStream(View(file), r.hasAlpha, r.format, r.width, r.height, r.data, decode);
    return r;
}

TEST(PkmReader, ReadsBlocksAsStoredOrDecoded)
{
    const Bytes file = MakePkm(8, 4);
    const PkmRead raw = ReadPkmBytes(file, false);
    ASSERT_TRUE(raw.ok);
    EXPECT_EQ(raw.format, 1u);
    EXPECT_FALSE(raw.hasAlpha);
    EXPECT_EQ(raw.width, 8u);
    EXPECT_EQ(raw.height, 4u);
    EXPECT_EQ(raw.data, Bytes(file.begin() + 16, file.end()));

    const PkmRead decoded = ReadPkmBytes(file, true);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.format, 0u);
    ASSERT_EQ(decoded.data.size(), 128u);
    for (std::size_t i = 3; i < decoded.data.size(); i += 4)
        EXPECT_EQ(decoded.data[i], 255) << i;
    Bytes expected(128);
    ASSERT_TRUE(DecodeEtc1Image(raw.data.data(), raw.data.size(), expected.data(), 8, 4));
    EXPECT_EQ(decoded.data, expected);
}

TEST(PkmReader, RefusesPaddingOtherTypesAndShortFiles)
{
    EXPECT_FALSE(ReadPkmBytes(MakePkm(8, 4, Pattern(16), 6, 4), false).ok) << "padded width differs";
    EXPECT_FALSE(ReadPkmBytes(MakePkm(8, 4, Pattern(16), 8, 2), false).ok) << "padded height differs";
    EXPECT_FALSE(ReadPkmBytes(MakePkm(8, 4, Pattern(16), 8, 4, 1), false).ok) << "type 1";
    EXPECT_FALSE(ReadPkmBytes(MakePkm(8, 4, Pattern(15), 8, 4), false).ok) << "blocks pass the end";
    EXPECT_FALSE(ReadPkmBytes(MakePkm(0xFFFF, 0xFFFF, Pattern(64), 0xFFFF, 0xFFFF), true).ok) << "huge and lying";
    Bytes badMagic = MakePkm(8, 4);
    badMagic[3] = 'X';
    EXPECT_FALSE(ReadPkmBytes(badMagic, false).ok);
    Bytes badVersion = MakePkm(8, 4);
    badVersion[5] = '1';
    EXPECT_FALSE(ReadPkmBytes(badVersion, false).ok);
    const Bytes whole = MakePkm(8, 4);
    for (std::size_t size : {0, 15}) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(ReadPkmBytes(cut, false).ok) << size;
    }
    bool alpha;
    std::uint32_t f, w, h;
    Bytes data;
    EXPECT_FALSE(ReadPkmStream(nullptr, alpha, f, w, h, data, false));
}

TEST(PkmReader, ProbeAnswersTheSizeAndKeepsThePosition)
{
    const Bytes file = MakePkm(64, 32);
    const auto stream = View(file);
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(ProbePkmHeader(stream, width, height));
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(height, 32u);
    EXPECT_EQ(stream->Tell(), 0u);

    const Bytes padded = MakePkm(64, 32, Pattern(1024), 62, 32);
    const auto paddedStream = View(padded);
    EXPECT_FALSE(ProbePkmHeader(paddedStream, width, height));
    EXPECT_EQ(paddedStream->Tell(), 0u);

    const Bytes other = MakePvr({}, 8192);
    const auto otherStream = View(other);
    EXPECT_FALSE(ProbePkmHeader(otherStream, width, height));
    EXPECT_EQ(otherStream->Tell(), 16u) << "a foreign header is left read";
}

TEST(PkmReader, ReadsFilesThroughTheEngineFiles)
{
    GfxFilesCore core;
    core.Put("tex.pkm", MakePkm(64, 64));
    PkmRead r;
    EXPECT_TRUE(ReadPkmFile("tex.pkm", r.hasAlpha, r.format, r.width, r.height, r.data, false));
    EXPECT_EQ(r.data.size(), 2048u);
    EXPECT_FALSE(ReadPkmFile("missing.pkm", r.hasAlpha, r.format, r.width, r.height, r.data, false));
}

} // namespace
} // namespace Kelvo::Test
