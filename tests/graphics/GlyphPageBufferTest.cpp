#include "graphics/GlyphPageBuffer.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

SGlyphBitmap Grey(const std::vector<std::uint8_t>& bytes, std::int32_t width, std::int32_t rows, std::int32_t pitch)
{
    return {CGlyphPageBuffer::kGreyPixelMode, width, rows, pitch, bytes.data()};
}

TEST(GlyphPageBuffer, CopiesCoverageRowsByThePitchToTheGlyphsPlace)
{
    // Three columns of two rows, each row padded to a pitch of 5 bytes.
    const std::vector<std::uint8_t> bytes = {10, 20, 30, 99, 99, 40, 50, 60, 99, 99};
    CGlyphPageBuffer page(8, 4);
    page.Put(Grey(bytes, 3, 2, 5), 4, 1, 3, 2);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 8; ++x) {
            std::uint8_t expected = 0;
            if (y >= 1 && y <= 2 && x >= 4 && x <= 6)
                expected = bytes[static_cast<std::size_t>((y - 1) * 5 + (x - 4))];
            EXPECT_EQ(page.CoverageAt(x, y), expected) << x << "," << y;
        }
}

TEST(GlyphPageBuffer, ExpandsOneBitPixelsMostSignificantFirst)
{
    // Ten columns: 1010 0000 11 -> set at 0, 2, 8 and 9.
    const std::vector<std::uint8_t> bytes = {0xA0, 0xC0, 0xFF, 0x00};
    CGlyphPageBuffer page(16, 2);
    page.Put({CGlyphPageBuffer::kMonoPixelMode, 10, 2, 2, bytes.data()}, 0, 0, 10, 2);
    for (std::int32_t x = 0; x < 16; ++x) {
        const bool firstRow = x == 0 || x == 2 || x == 8 || x == 9;
        EXPECT_EQ(page.CoverageAt(x, 0), firstRow ? 0xFF : 0x00) << x;
        EXPECT_EQ(page.CoverageAt(x, 1), x < 8 ? 0xFF : 0x00) << x;
    }
}

TEST(GlyphPageBuffer, TakesNoMoreThanTheRecordsSizeAndStaysOnThePage)
{
    const std::vector<std::uint8_t> bytes(64, 0x80);
    CGlyphPageBuffer page(8, 8);
    // The record is 2 by 2 although the bitmap is larger.
    page.Put(Grey(bytes, 8, 8, 8), 0, 0, 2, 2);
    EXPECT_EQ(page.CoverageAt(1, 1), 0x80);
    EXPECT_EQ(page.CoverageAt(2, 0), 0);
    EXPECT_EQ(page.CoverageAt(0, 2), 0);
    // Past the right and bottom edges only what is on the page is written.
    page.Put(Grey(bytes, 8, 8, 8), 6, 6, 8, 8);
    EXPECT_EQ(page.CoverageAt(7, 7), 0x80);
    EXPECT_EQ(page.CoverageAt(5, 7), 0);
}

TEST(GlyphPageBuffer, DrawsNothingForWhatItCannotRead)
{
    const std::vector<std::uint8_t> bytes(16, 0xFF);
    struct SCase
    {
        const char* name;
        SGlyphBitmap bitmap;
        std::int32_t x;
        std::int32_t y;
    };
    const SCase cases[] = {
        {"other pixel mode", {5, 4, 4, 4, bytes.data()}, 0, 0},
        {"no buffer", {CGlyphPageBuffer::kGreyPixelMode, 4, 4, 4, nullptr}, 0, 0},
        {"rows bottom up", {CGlyphPageBuffer::kGreyPixelMode, 4, 4, -4, bytes.data() + 12}, 0, 0},
        {"pitch below the width", {CGlyphPageBuffer::kGreyPixelMode, 4, 4, 2, bytes.data()}, 0, 0},
        {"left of the page", {CGlyphPageBuffer::kGreyPixelMode, 4, 4, 4, bytes.data()}, -1, 0},
        {"above the page", {CGlyphPageBuffer::kGreyPixelMode, 4, 4, 4, bytes.data()}, 0, -1},
    };
    for (const SCase& c : cases) {
        CGlyphPageBuffer page(4, 4);
        page.Put(c.bitmap, c.x, c.y, 4, 4);
        for (std::int32_t i = 0; i < 16; ++i)
            EXPECT_EQ(page.CoverageAt(i % 4, i / 4), 0) << c.name;
    }
}

TEST(GlyphPageBuffer, BecomesWhitePixelsWithTheCoverageAsAlpha)
{
    std::vector<std::uint8_t> bytes(12);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(1 + i * 20);
    CGlyphPageBuffer page(4, 3);
    page.Put(Grey(bytes, 4, 3, 4), 0, 0, 4, 3);
    const std::uint32_t* pixels = page.ToPixels();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(pixels[i], 0x00FFFFFFu | (std::uint32_t{bytes[i]} << 24)) << i;
    EXPECT_EQ(page.ToPixels(), pixels) << "converted once";
    EXPECT_EQ(pixels[0], 0x01FFFFFFu);
}

} // namespace
} // namespace Kelvo::Test
