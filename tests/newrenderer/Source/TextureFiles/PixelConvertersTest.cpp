#include "newrenderer/Source/TextureFiles/PixelConverters.h"

#include "core/filesystem/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kelvo::Test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t WordAt(const Bytes& bytes, std::size_t pixel)
{
    return LoadLittleEndian<std::uint32_t>(bytes.data() + pixel * 4);
}

TEST(PixelConverters, SwapRedBlueInPlaceAndApart)
{
    Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes out(8);
    ASSERT_TRUE(SwapRedBlue(2, 1, pixels.data(), pixels.size(), out.data()));
    EXPECT_EQ(out, (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));
    ASSERT_TRUE(SwapRedBlue(1, 2, pixels.data(), pixels.size(), pixels.data()));
    EXPECT_EQ(pixels, out);
    EXPECT_FALSE(SwapRedBlue(3, 1, pixels.data(), pixels.size(), out.data())) << "source too short";
}

TEST(PixelConverters, Rgba4444FieldsMoveToTheHighNibbles)
{
    const Bytes source = {0x34, 0x12, 0xFF, 0xFF}; // 0x1234, 0xFFFF
    Bytes out(8);
    ASSERT_TRUE(ExpandRgba4444(2, 1, source.data(), source.size(), out.data()));
    // Bits 12-15 to 28-31, 0-3 to 20-23, 4-7 to 12-15, 8-11 to 4-7.
    EXPECT_EQ(WordAt(out, 0), 0x10403020u);
    EXPECT_EQ(WordAt(out, 1), 0xF0F0F0F0u);
    EXPECT_FALSE(ExpandRgba4444(2, 1, source.data(), 3, out.data()));
}

TEST(PixelConverters, Alpha8BecomesWhiteWithThatAlpha)
{
    const Bytes source = {0x00, 0x80};
    Bytes out(8);
    ASSERT_TRUE(ExpandAlpha8(1, 2, source.data(), source.size(), out.data()));
    EXPECT_EQ(WordAt(out, 0), 0x00FFFFFFu);
    EXPECT_EQ(WordAt(out, 1), 0x80FFFFFFu);
    EXPECT_FALSE(ExpandAlpha8(3, 1, source.data(), source.size(), out.data()));
}

TEST(PixelConverters, SwapWordBytesReversesEachWord)
{
    std::uint32_t words[2] = {0x11223344u, 0xA0B0C0D0u};
    SwapWordBytes(words, 2);
    EXPECT_EQ(words[0], 0x44332211u);
    EXPECT_EQ(words[1], 0xD0C0B0A0u);
}

TEST(PixelConverters, HugeSizesAreRefusedNotWrapped)
{
    const Bytes source(16);
    Bytes out(16);
    EXPECT_FALSE(SwapRedBlue(0x80000000u, 2, source.data(), source.size(), out.data()));
    EXPECT_FALSE(ExpandAlpha8(0xFFFFFFFFu, 0xFFFFFFFFu, source.data(), source.size(), out.data()));
}

} // namespace
} // namespace Kelvo::Test
