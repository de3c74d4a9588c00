#include "graphics/GlyphPacker.h"

#include <gtest/gtest.h>

#include <map>

namespace Kelvo::Test {
namespace {

struct SSize
{
    std::int16_t width;
    std::int16_t rows;
};

// Glyph records by code (0, 1, 2, ...) and the packer over them.
class Glyphs
{
public:
    explicit Glyphs(const std::vector<SSize>& sizes)
    {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            SGlyphInfo& glyph = records[static_cast<std::uint32_t>(i)];
            glyph.m_Width = sizes[i].width;
            glyph.m_Rows = sizes[i].rows;
        }
    }
    CGlyphPacker Packer(std::int32_t characterCount, bool nonPow2)
    {
        std::vector<CGlyphPacker::Entry> entries;
        for (auto& [code, glyph] : records)
            entries.emplace_back(code, &glyph);
        return CGlyphPacker(std::move(entries), characterCount, nonPow2);
    }
    std::vector<CGlyphPacker::SPage> PackAll(std::int32_t characterCount, bool nonPow2)
    {
        CGlyphPacker packer = Packer(characterCount, nonPow2);
        std::vector<CGlyphPacker::SPage> pages;
        CGlyphPacker::SPage page;
        while (packer.NextPage(page)) {
            pages.push_back(page);
            if (pages.size() > 1000)
                break;
        }
        return pages;
    }
    std::map<std::uint32_t, SGlyphInfo> records;
};

std::vector<SSize> Repeat(std::size_t count, SSize size)
{
    return std::vector<SSize>(count, size);
}

struct SWidthCase
{
    const char* name;
    std::vector<SSize> sizes;
    std::int32_t characterCount;
    std::int16_t width;
};

class GlyphPageWidth : public ::testing::TestWithParam<SWidthCase>
{
};

// The page is about as wide as a square of the glyphs left, at the average
// width over all characters, a power of two from 64 to 1024 that holds the
// widest glyph.
TEST_P(GlyphPageWidth, FollowsTheSquareOfTheAverageGlyph)
{
    const SWidthCase& c = GetParam();
    Glyphs glyphs(c.sizes);
    const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(c.characterCount, true);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0].m_Width, c.width);
}

std::vector<SSize> WideAmongNarrow()
{
    std::vector<SSize> sizes = Repeat(9, {10, 12});
    sizes.push_back({300, 12});
    return sizes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphPageWidth,
    ::testing::Values(SWidthCase{"TwentyOfTwentyFivePresent", Repeat(20, {10, 12}), 25, 64},
                      SWidthCase{"FourSmallRaisedToTheMinimum", Repeat(4, {5, 5}), 4, 64},
                      SWidthCase{"OneWideGlyph", WideAmongNarrow(), 10, 512},
                      SWidthCase{"AHundredOfThirty", Repeat(100, {30, 30}), 100, 512},
                      SWidthCase{"FourHundredOfForty", Repeat(400, {40, 10}), 400, 1024},
                      SWidthCase{"CutToTheMaximum", Repeat(1000, {50, 10}), 1000, 1024},
                      SWidthCase{"NoCharactersCounted", Repeat(3, {20, 10}), 0, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphPacker, APageIsAsHighAsItsLowestGlyphOrThePowerOfTwoAboveIt)
{
    // Two glyphs 40 wide on a 64 wide page stack: 49 rows, a free row, 50 rows.
    const std::vector<SSize> sizes = {{40, 50}, {40, 49}};
    struct SCase
    {
        bool nonPow2;
        std::int16_t height;
    };
    for (const SCase c : {SCase{true, 100}, SCase{false, 128}}) {
        Glyphs glyphs(sizes);
        const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(10, c.nonPow2);
        ASSERT_EQ(pages.size(), 1u);
        std::int32_t lowest = 0;
        for (const auto& [code, glyph] : glyphs.records)
            lowest = std::max(lowest, glyph.m_Y + glyph.m_Rows);
        EXPECT_EQ(lowest, 100);
        EXPECT_EQ(pages[0].m_Height, c.height) << "non-power-of-two pages: " << c.nonPow2;
    }
}

TEST(GlyphPacker, EmptyGlyphsMakeAPageWithoutHeight)
{
    for (const bool nonPow2 : {true, false}) {
        Glyphs glyphs(Repeat(3, {0, 0}));
        const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(3, nonPow2);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].m_Height, nonPow2 ? 0 : 1);
        EXPECT_EQ(pages[0].m_Glyphs.size(), 3u);
    }
}

TEST(GlyphPacker, TheShortestGlyphThatFitsTheRowComesNext)
{
    // Sorted: a (5 rows), b (6), c (50). After a, only the narrow c fits the
    // rest of the 64 columns; b starts the next row on top of a.
    Glyphs glyphs({{40, 50}, {40, 5}, {40, 6}});
    glyphs.records[0].m_Width = 10;
    const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(3, true);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].m_Width, 64);
    std::vector<std::uint32_t> order;
    for (const auto& [code, glyph] : pages[0].m_Glyphs)
        order.push_back(code);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 0, 2}));
    const SGlyphInfo& a = glyphs.records[1];
    const SGlyphInfo& c = glyphs.records[0];
    const SGlyphInfo& b = glyphs.records[2];
    EXPECT_EQ(std::make_pair(a.m_X, a.m_Y), std::make_pair(std::int16_t{0}, std::int16_t{0}));
    EXPECT_EQ(std::make_pair(c.m_X, c.m_Y), std::make_pair(std::int16_t{41}, std::int16_t{0}));
    EXPECT_EQ(std::make_pair(b.m_X, b.m_Y), std::make_pair(std::int16_t{0}, std::int16_t{6}));
    for (const SGlyphInfo* glyph : {&a, &b, &c})
        EXPECT_EQ(glyph->m_State, GlyphState::kPlaced);
}

TEST(GlyphPacker, EqualHeightsKeepTheirCodeOrder)
{
    Glyphs glyphs({{8, 9}, {8, 3}, {8, 9}, {8, 3}});
    const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(4, true);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::uint32_t> order;
    for (const auto& [code, glyph] : pages[0].m_Glyphs)
        order.push_back(code);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 3, 0, 2}));
}

// Sizes of a mixed set, fixed but irregular.
std::vector<SSize> MixedSizes(std::size_t count)
{
    std::vector<SSize> sizes;
    for (std::size_t i = 0; i < count; ++i)
        sizes.push_back({static_cast<std::int16_t>(1 + (i * 37) % 23), static_cast<std::int16_t>(1 + (i * 53) % 31)});
    return sizes;
}

struct SSpreadCase
{
    const char* name;
    std::vector<SSize> sizes;
};

class GlyphPackerSpread : public ::testing::TestWithParam<SSpreadCase>
{
};

// Every glyph lies inside its page, and any two glyphs of a page are a pixel
// apart: each grown by one column and one row overlaps no other.
TEST_P(GlyphPackerSpread, KeepsGlyphsInsideTheirPageAndAPixelApart)
{
    Glyphs glyphs(GetParam().sizes);
    const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(static_cast<std::int32_t>(glyphs.records.size()), false);
    std::size_t placed = 0;
    for (const CGlyphPacker::SPage& page : pages) {
        ASSERT_FALSE(page.m_Glyphs.empty()) << "no page is empty";
        placed += page.m_Glyphs.size();
        for (const auto& [code, glyph] : page.m_Glyphs) {
            EXPECT_GE(glyph->m_X, 0);
            EXPECT_GE(glyph->m_Y, 0);
            EXPECT_LE(glyph->m_X + glyph->m_Width, page.m_Width) << code;
            EXPECT_LE(glyph->m_Y + glyph->m_Rows, page.m_Height) << code;
        }
        for (std::size_t i = 0; i < page.m_Glyphs.size(); ++i)
            for (std::size_t j = i + 1; j < page.m_Glyphs.size(); ++j) {
                const SGlyphInfo& a = *page.m_Glyphs[i].second;
                const SGlyphInfo& b = *page.m_Glyphs[j].second;
                if (a.m_Width == 0 || a.m_Rows == 0 || b.m_Width == 0 || b.m_Rows == 0)
                    continue;
                const bool apart = a.m_X + a.m_Width < b.m_X || b.m_X + b.m_Width < a.m_X ||
                                   a.m_Y + a.m_Rows < b.m_Y || b.m_Y + b.m_Rows < a.m_Y;
                EXPECT_TRUE(apart) << page.m_Glyphs[i].first << " and " << page.m_Glyphs[j].first;
            }
    }
    EXPECT_EQ(placed, glyphs.records.size());
}

std::vector<SSize> TallThenShort()
{
    std::vector<SSize> sizes = Repeat(12, {7, 40});
    const std::vector<SSize> shorter = Repeat(30, {13, 4});
    sizes.insert(sizes.end(), shorter.begin(), shorter.end());
    return sizes;
}

INSTANTIATE_TEST_SUITE_P(Sets, GlyphPackerSpread,
                         ::testing::Values(SSpreadCase{"Mixed", MixedSizes(300)},
                                           SSpreadCase{"TallThenShort", TallThenShort()},
                                           SSpreadCase{"ManyPages", Repeat(30, {10, 1000})},
                                           SSpreadCase{"FullWidth", Repeat(3, {1024, 300})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphPacker, GlyphsTooTallToStackSpillOntoFurtherPages)
{
    // Five of width 10 fit a 64 wide row; a second row would end past 1024.
    Glyphs glyphs(Repeat(30, {10, 1000}));
    const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(30, false);
    ASSERT_EQ(pages.size(), 6u);
    for (const CGlyphPacker::SPage& page : pages) {
        EXPECT_EQ(page.m_Glyphs.size(), 5u);
        EXPECT_EQ(page.m_Height, 1024);
    }
}

TEST(GlyphPacker, AGlyphLargerThanAPageIsLeftOutAsMissing)
{
    struct SCase
    {
        SSize size;
        bool fits;
    };
    for (const SCase c : {SCase{{1025, 10}, false}, SCase{{10, 1025}, false}, SCase{{1024, 1024}, true}}) {
        Glyphs glyphs({{10, 10}, c.size});
        const std::vector<CGlyphPacker::SPage> pages = glyphs.PackAll(2, true);
        std::size_t placed = 0;
        for (const CGlyphPacker::SPage& page : pages)
            placed += page.m_Glyphs.size();
        EXPECT_EQ(placed, c.fits ? 2u : 1u) << c.size.width << "x" << c.size.rows;
        EXPECT_EQ(glyphs.records[1].m_State, c.fits ? GlyphState::kPlaced : GlyphState::kMissing);
    }
    Glyphs alone({{2000, 2000}});
    CGlyphPacker packer = alone.Packer(1, true);
    CGlyphPacker::SPage page;
    EXPECT_FALSE(packer.NextPage(page)) << "nothing left to place";
}

} // namespace
} // namespace Kelvo::Test
