#include "graphics/TextGeometry.h"

#include "graphics/GfxFontInstance.h"
#include "tests/graphics/GlyphDescBytes.h"
#include "tests/support/GfxFilesCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kelvo::Test {
namespace {

// A one-page glyph set read from a description file, face ascender 22 and
// descender -6 (so the fallback glyph is 14 wide, on page 1).
class TextGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SGlyphDescLayout layout;
        SGlyphInfo a = Glyph(12, 17, 17, 14);
        a.m_Left = 1;
        a.m_U0 = 0.1f;
        a.m_V0 = 0.2f;
        a.m_U1 = 0.3f;
        a.m_V1 = 0.4f;
        SGlyphInfo g = Glyph(11, 22, 16, 13);
        g.m_Left = -2;
        layout.glyphs = {{'A', a},
                         {'g', g},
                         {'b', Glyph(10, 18, 18, 12)},
                         {' ', Glyph(0, 0, 0, 7)},
                         {0xA9, Glyph(15, 15, 15, 19)},
                         {0x20AC, Glyph(13, 16, 16, 12)},
                         // Glyphs naming the fallback page and pages outside the set.
                         {'1', Glyph(8, 16, 16, 10, 1)},
                         {'7', Glyph(8, 16, 16, 10, 7)},
                         {'-', Glyph(8, 2, 8, 10, -1)}};
        core.Put("SET.desc", WriteGlyphDesc(layout));
        ASSERT_TRUE(glyphs.ReadDescription("SET"));
    }

    GfxFilesCore core;
    CGfxFontInstance glyphs;
};

struct SCapacityCase
{
    const char* name;
    std::string text;
    bool shadow;
    std::int32_t characters;
    std::int32_t capacity;
};

class TextCapacity : public TextGeometryTest, public ::testing::WithParamInterface<SCapacityCase>
{
};

TEST_P(TextCapacity, RoundsTheQuadsUpToStepsOfTwenty)
{
    const SCapacityCase& c = GetParam();
    const CTextGeometry geometry(glyphs, c.text, c.shadow);
    EXPECT_EQ(geometry.GetCharacterCount(), c.characters);
    EXPECT_EQ(geometry.GetCapacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextCapacity,
    ::testing::Values(SCapacityCase{"Empty", "", false, 0, 0},
                      SCapacityCase{"EuroBetweenLetters", "a\xE2\x82\xAC" "b", false, 3, 20},
                      SCapacityCase{"TwentyOne", std::string(21, 'b'), false, 21, 40},
                      SCapacityCase{"TenWithShadow", std::string(10, 'b'), true, 10, 20},
                      SCapacityCase{"ElevenWithShadow", std::string(11, 'b'), true, 11, 40},
                      SCapacityCase{"LoneContinuationByte", "\xA9", false, 1, 20},
                      SCapacityCase{"CutSequence", "b\xE2\x82", false, 2, 20},
                      SCapacityCase{"PastTheQuadLimit", std::string(6000, 'b'), false, 5461, 5480},
                      SCapacityCase{"PastTheQuadLimitWithShadow", std::string(6000, 'b'), true, 2730, 5460}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextGeometryTest, EachCharacterIsAQuadFromThePenBelowTheAscent)
{
    const CTextGeometry geometry(glyphs, "Ag", false);
    const std::vector<SGlyphVertex> vertices = geometry.BuildVertices(0x80FF0000u, {});
    ASSERT_EQ(vertices.size(), 8u);
    // 'A': left 1, 12 wide, top 17 and 17 rows below the baseline at 22.
    EXPECT_EQ(vertices[0], (SGlyphVertex{1, 5, 0, 0x80FF0000u, 0.1f, 0.2f}));
    EXPECT_EQ(vertices[1], (SGlyphVertex{13, 5, 0, 0x80FF0000u, 0.3f, 0.2f}));
    EXPECT_EQ(vertices[2], (SGlyphVertex{1, 22, 0, 0x80FF0000u, 0.1f, 0.4f}));
    EXPECT_EQ(vertices[3], (SGlyphVertex{13, 22, 0, 0x80FF0000u, 0.3f, 0.4f}));
    // 'g' at pen 14, left -2, top 16, 22 rows: reaches 16 below the baseline.
    EXPECT_EQ(vertices[4].m_X, 12.0f);
    EXPECT_EQ(vertices[4].m_Y, 6.0f);
    EXPECT_EQ(vertices[7].m_X, 23.0f);
    EXPECT_EQ(vertices[7].m_Y, 28.0f);
}

TEST_F(TextGeometryTest, AShadowQuadComesFirstOffsetAndInItsColour)
{
    const CTextGeometry geometry(glyphs, "AA", true);
    STextShadow shadow;
    shadow.m_Enabled = true;
    shadow.m_Offset = {2.0f, 3.5f};
    shadow.m_Colour = 0x40000000u;
    const std::vector<SGlyphVertex> vertices = geometry.BuildVertices(0xFFFFFFFFu, shadow);
    ASSERT_EQ(vertices.size(), 16u);
    for (std::size_t character = 0; character < 2; ++character)
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const SGlyphVertex& back = vertices[8 * character + corner];
            const SGlyphVertex& front = vertices[8 * character + 4 + corner];
            EXPECT_EQ(back.m_Colour, 0x40000000u);
            EXPECT_EQ(front.m_Colour, 0xFFFFFFFFu);
            EXPECT_EQ(back.m_X, front.m_X + 2.0f);
            EXPECT_EQ(back.m_Y, front.m_Y + 3.5f);
            EXPECT_EQ(back.m_U, front.m_U);
            EXPECT_EQ(back.m_V, front.m_V);
        }
    EXPECT_EQ(vertices[12].m_X, 15.0f) << "the second character at pen 14";
}

TEST_F(TextGeometryTest, CharactersDecodeToTheirGlyphsOrTheFallback)
{
    struct SCase
    {
        const char* name;
        std::string text;
        std::uint32_t code;
    };
    const SCase cases[] = {{"lone byte 0xA9", "\xA9", 0xA9},
                           {"no-break space", "\xC2\xA0", 0x20},
                           {"euro sign", "\xE2\x82\xAC", 0x20AC},
                           {"a character the set lacks", "\xE4\xB8\x80", 0x4E00}};
    for (const SCase& c : cases) {
        const std::vector<SGlyphVertex> vertices = CTextGeometry(glyphs, c.text, false).BuildVertices(0, {});
        ASSERT_EQ(vertices.size(), 4u) << c.name;
        const SGlyphInfo& glyph = glyphs.GetGlyph(c.code);
        EXPECT_EQ(vertices[3].m_X - vertices[0].m_X, glyph.m_Width) << c.name;
        EXPECT_EQ(vertices[3].m_Y - vertices[0].m_Y, glyph.m_Rows) << c.name;
    }
}

TEST_F(TextGeometryTest, QuadsGroupByPageInAscendingPageOrder)
{
    // Pages 1, 0, 1.
    std::vector<SGlyphRun> runs;
    const std::vector<std::uint16_t> indices = CTextGeometry(glyphs, "1A1", false).BuildIndices(runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (SGlyphRun{0, 0, 2}));
    EXPECT_EQ(runs[1], (SGlyphRun{1, 6, 4}));
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{4, 5, 6, 5, 7, 6, 0, 1, 2, 1, 3, 2, 8, 9, 10, 9, 11, 10}));
}

TEST_F(TextGeometryTest, AShadowedCharacterHasFourTrianglesShadowFirst)
{
    std::vector<SGlyphRun> runs;
    const std::vector<std::uint16_t> indices = CTextGeometry(glyphs, "bA", true).BuildIndices(runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (SGlyphRun{0, 0, 8}));
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6, 8, 9, 10, 9, 11, 10, 12, 13,
                                                   14, 13, 15, 14}));
}

TEST_F(TextGeometryTest, GlyphsOnNoPageOfTheSetDrawWithTheFallbackPage)
{
    std::vector<SGlyphRun> runs;
    const std::vector<std::uint16_t> indices = CTextGeometry(glyphs, "7-\xE4\xB8\x80" "1", false).BuildIndices(runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (SGlyphRun{1, 0, 8}));
    EXPECT_EQ(indices.size(), 24u);
}

TEST_F(TextGeometryTest, TheLongestTextKeepsItsIndicesAndRunsInRange)
{
    std::vector<SGlyphRun> runs;
    const CTextGeometry geometry(glyphs, std::string(6000, 'A'), false);
    const std::vector<std::uint16_t> indices = geometry.BuildIndices(runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].m_TriangleCount, 2 * 5461);
    EXPECT_EQ(indices.size(), 6u * 5461u);
    EXPECT_EQ(indices.back(), 4 * 5461 - 2);
    EXPECT_EQ(geometry.BuildVertices(0, {}).size(), 4u * 5461u);
}

TEST(RoundToPixel, RoundsHalfPixelsDown)
{
    const std::pair<float, std::int32_t> cases[] = {{10.45f, 10}, {10.39f, 10}, {10.7f, 11}, {-1.5f, -1}, {10.5f, 10},
                                                    {0.0f, 0},    {-0.7f, 0},   {3.0f, 3},   {-2.2f, -1}, {100.45f, 100}};
    for (const auto& [value, pixel] : cases)
        EXPECT_EQ(RoundToPixel(value), pixel) << value;
    EXPECT_EQ(RoundToPixel(1e20f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundToPixel(-1e20f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RoundToPixel(std::numeric_limits<float>::quiet_NaN()), 0);
}

matrix4 Translated(float x, float y)
{
    matrix4 m;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

matrix4 Turned(float degrees, float x, float y)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    matrix4 m = Translated(x, y);
    m.m[0][0] = std::cos(radians);
    m.m[0][1] = std::sin(radians);
    m.m[1][0] = -std::sin(radians);
    m.m[1][1] = std::cos(radians);
    return m;
}

TEST(TextWorldMatrix, AnUnscaledLineSnapsToWholePixels)
{
    const matrix4 drawn = ComputeTextWorldMatrix(Translated(100.45f, 20.7f), matrix4(), 24, 24, true);
    EXPECT_EQ(drawn, Translated(100.0f, 21.0f));
}

TEST(TextWorldMatrix, QuarterTurnsSnapToExactAxes)
{
    struct SCase
    {
        float degrees;
        float rows[2][2];
    };
    const SCase cases[] = {{90.0f, {{0, 1}, {-1, 0}}},
                           {-90.0f, {{0, -1}, {1, 0}}},
                           {180.0f, {{-1, 0}, {0, -1}}},
                           {0.0f, {{1, 0}, {0, 1}}}};
    for (const SCase& c : cases) {
        const matrix4 drawn = ComputeTextWorldMatrix(Turned(c.degrees, 10.7f, 3.2f), matrix4(), 30, 30, true);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                EXPECT_EQ(drawn.m[row][column], c.rows[row][column]) << c.degrees << " degrees";
        EXPECT_EQ(drawn.m[3][0], 11.0f);
        EXPECT_EQ(drawn.m[3][1], 3.0f);
        EXPECT_EQ(drawn.m[2][2], 1.0f);
    }
    const matrix4 halfTurn = ComputeTextWorldMatrix(Turned(180.0f, 0, 0), matrix4(), 30, 30, true);
    EXPECT_TRUE(std::signbit(halfTurn.m[1][0])) << "a negative zero, as the half turn's row reads";
}

TEST(TextWorldMatrix, ScaledSkewedOrUnsnappedLinesKeepTheirMatrix)
{
    matrix4 scaled = Translated(100.45f, 20.7f);
    scaled.m[0][0] = scaled.m[1][1] = 1.2f;
    EXPECT_EQ(ComputeTextWorldMatrix(scaled, matrix4(), 24, 24, true), scaled);
    const matrix4 slanted = Turned(30.0f, 5.5f, 5.5f);
    EXPECT_EQ(ComputeTextWorldMatrix(slanted, matrix4(), 24, 24, true), slanted);
    EXPECT_EQ(ComputeTextWorldMatrix(Translated(100.45f, 20.7f), matrix4(), 24, 24, false),
              Translated(100.45f, 20.7f));
    matrix4 zoomedView;
    zoomedView.m[0][0] = zoomedView.m[1][1] = 2.0f;
    EXPECT_EQ(ComputeTextWorldMatrix(Translated(1.45f, 2.0f), zoomedView, 24, 24, true), Translated(1.45f, 2.0f))
        << "the view's scale counts too";
}

TEST(TextWorldMatrix, ASizeBelowTheGenerationSizeScalesTheQuads)
{
    const matrix4 drawn = ComputeTextWorldMatrix(Translated(10.45f, 0.0f), matrix4(), 24, 48, true);
    EXPECT_EQ(drawn.m[0][0], 0.5f);
    EXPECT_EQ(drawn.m[1][1], 0.5f);
    EXPECT_EQ(drawn.m[3][0], 10.45f) << "a scaled line is not snapped";
    matrix4 turned = Turned(90.0f, 0, 0);
    const matrix4 both = ComputeTextWorldMatrix(turned, matrix4(), 36, 24, false);
    EXPECT_FLOAT_EQ(both.m[0][1], 1.5f) << "scaled about the origin before the transform";
}

} // namespace
} // namespace Kelvo::Test
