#include "graphics/FontMetrics.h"

#include "core/engine/interface/FontDescription.h"
#include "graphics/GfxFontInstance.h"
#include "tests/graphics/GlyphDescBytes.h"
#include "tests/support/GfxFilesCore.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

// A glyph set read from a description file: face ascender 22, descender -6,
// line height 28; glyph tops reach 17 and bottoms -6.
class FontMetricsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SGlyphDescLayout layout;
        SGlyphInfo g = Glyph(11, 22, 16, 13);
        layout.glyphs = {{'A', Glyph(12, 17, 17, 14)}, {'g', g}, {' ', Glyph(0, 0, 0, 7)}, {0xA9, Glyph(15, 15, 15, 19)},
                         {0x20AC, Glyph(13, 16, 16, 12)}};
        core.Put("FONTS/BODY_TTF_24.desc", WriteGlyphDesc(layout));
        ASSERT_TRUE(glyphs.ReadDescription("FONTS/BODY_TTF_24"));
    }

    static SFontDescription Description(std::int32_t size, std::int32_t generationSize = 24)
    {
        SFontDescription description;
        description.m_Source = "fonts/Body.ttf";
        description.m_Size = size;
        description.m_GenSize = generationSize;
        return description;
    }

    float Measure(const std::string& text, std::int32_t count, float scale, float* top = nullptr,
                  float* bottom = nullptr)
    {
        return CGlyphTextMeasure(glyphs, scale).MeasureText(count, text.data(), text.data() + text.size(), top, bottom);
    }

    GfxFilesCore core;
    CGfxFontInstance glyphs;
};

struct SScaleCase
{
    std::int32_t size;
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t lineSpacing;
    std::int16_t glyphTop;
    std::int16_t glyphBottom;
};

class FontMetricsScale : public FontMetricsTest, public ::testing::WithParamInterface<SScaleCase>
{
};

// Products get a half added and are then cut toward zero, so negative ones
// move up: -6 becomes -5 and -3 (-2.5) becomes -2.
TEST_P(FontMetricsScale, ScalesTheFaceMetricsBySizeOverGenerationSize)
{
    const SScaleCase& c = GetParam();
    const SFontMetrics metrics = SFontMetrics::Build(glyphs, Description(c.size));
    EXPECT_EQ(metrics.m_Size, c.size);
    EXPECT_EQ(metrics.m_GenerationSize, 24);
    EXPECT_EQ(metrics.m_Ascent, c.ascent);
    EXPECT_EQ(metrics.m_Descent, c.descent);
    EXPECT_EQ(metrics.m_LineSpacing, c.lineSpacing);
    EXPECT_EQ(metrics.m_GlyphTop, c.glyphTop);
    EXPECT_EQ(metrics.m_GlyphBottom, c.glyphBottom);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FontMetricsScale,
                         ::testing::Values(SScaleCase{24, 22, -5, 28, 17, -5}, SScaleCase{12, 11, -2, 14, 9, -2},
                                           SScaleCase{36, 33, -8, 42, 26, -8}, SScaleCase{48, 44, -11, 56, 34, -11}));

TEST_F(FontMetricsTest, TwoSizesOfOneSetDifferByTheirRatio)
{
    const SFontMetrics small = SFontMetrics::Build(glyphs, Description(24));
    const SFontMetrics large = SFontMetrics::Build(glyphs, Description(48));
    EXPECT_EQ(large.m_Ascent, 2 * small.m_Ascent);
    EXPECT_EQ(large.m_LineSpacing, 2 * small.m_LineSpacing);
    EXPECT_FLOAT_EQ(large.GetScale(), 2.0f * small.GetScale());
}

TEST_F(FontMetricsTest, GivenLineMetricsWinOverTheScaledOnes)
{
    SFontDescription description = Description(12);
    description.m_Ascender = 40;
    description.m_HasAscender = true;
    SFontMetrics metrics = SFontMetrics::Build(glyphs, description);
    EXPECT_EQ(metrics.m_Ascent, 40) << "even above every glyph";
    EXPECT_EQ(metrics.m_Descent, -2);
    EXPECT_EQ(metrics.m_LineSpacing, 14);

    description.m_Descender = -3;
    description.m_HasDescender = true;
    description.m_LineHeight = 50;
    description.m_HasLineHeight = true;
    metrics = SFontMetrics::Build(glyphs, description);
    EXPECT_EQ(metrics.m_Descent, -3);
    EXPECT_EQ(metrics.m_LineSpacing, 50);
    EXPECT_EQ(metrics.m_GlyphTop, 9) << "the glyph extent stays scaled";

    description.m_HasAscender = false;
    description.m_Ascender = 99;
    EXPECT_EQ(SFontMetrics::Build(glyphs, description).m_Ascent, 11) << "a value without its flag is no override";
}

TEST_F(FontMetricsTest, TakesTheShadowFromTheDescription)
{
    SFontDescription description = Description(24);
    description.m_HasShadow = true;
    description.m_ShadowOffset = {2.0f, -1.5f};
    description.m_ShadowColor = {0.1f, 0.2f, 0.3f, 0.4f};
    const SFontMetrics metrics = SFontMetrics::Build(glyphs, description);
    EXPECT_TRUE(metrics.m_Shadow);
    EXPECT_EQ(metrics.m_ShadowOffset.x, 2.0f);
    EXPECT_EQ(metrics.m_ShadowOffset.y, -1.5f);
    EXPECT_EQ(metrics.m_ShadowColor, (color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FALSE(SFontMetrics::Build(glyphs, Description(24)).m_Shadow);
}

TEST_F(FontMetricsTest, WithoutAGenerationSizeTheScaleIsOne)
{
    EXPECT_EQ(SFontMetrics::Build(glyphs, Description(12, 0)).GetScale(), 1.0f);
    EXPECT_EQ(SFontMetrics::Build(glyphs, Description(12, 0)).m_Ascent, 22);
}

TEST_F(FontMetricsTest, MeasuresAdvancesAndTheGlyphExtentAtTheScale)
{
    float top = 0.0f;
    float bottom = 0.0f;
    EXPECT_FLOAT_EQ(Measure("Ag ", 3, 0.5f, &top, &bottom), (14 + 13 + 7) * 0.5f);
    EXPECT_FLOAT_EQ(top, 8.5f);
    EXPECT_FLOAT_EQ(bottom, -3.0f);
    EXPECT_FLOAT_EQ(Measure("Ag ", 1, 1.0f, &top, &bottom), 14.0f) << "only the first count characters";
    EXPECT_FLOAT_EQ(bottom, 0.0f) << "'A' sits on the baseline";
    EXPECT_FLOAT_EQ(Measure("Ag ", 3, 2.0f), 68.0f) << "outputs may be null";
}

TEST_F(FontMetricsTest, NothingMeasuredGivesZeroEverywhere)
{
    float top = 99.0f;
    float bottom = 99.0f;
    EXPECT_EQ(Measure("", 0, 1.0f, &top, &bottom), 0.0f);
    EXPECT_EQ(top, 0.0f);
    EXPECT_EQ(bottom, 0.0f);
    top = bottom = 99.0f;
    EXPECT_EQ(Measure("Ag", 0, 1.0f, &top, &bottom), 0.0f);
    EXPECT_EQ(top, 0.0f);
    EXPECT_EQ(bottom, 0.0f);
}

TEST_F(FontMetricsTest, CharactersMeasureByTheirDecodedCode)
{
    struct SCase
    {
        const char* name;
        std::string text;
        std::int32_t count;
        float width;
    };
    // The fallback glyph is 14 wide and advances 15.
    const SCase cases[] = {
        {"no-break spaces as spaces", "\xC2\xA0\xC2\xA0\xC2\xA0", 3, 21.0f},
        {"euro sign of three bytes", "a\xE2\x82\xAC" "b", 3, 15.0f + 12.0f + 15.0f},
        {"a lone byte 0xA9 is U+00A9", "\xA9", 1, 19.0f},
        {"missing character as the fallback", "\xE4\xB8\x80", 1, 15.0f},
        {"a count beyond the text stops at its end", "AA", 10, 28.0f},
        {"a sequence cut by the end", "A\xE2\x82", 2, 14.0f + 15.0f},
    };
    for (const SCase& c : cases)
        EXPECT_FLOAT_EQ(Measure(c.text, c.count, 1.0f), c.width) << c.name;
}

TEST_F(FontMetricsTest, CharAdvancesGivePenPositionsAndScaledAdvances)
{
    const std::string text = "Ag\xC2\xA0";
    float positions[5] = {-1, -1, -1, -1, -1};
    float advances[5] = {-1, -1, -1, -1, -1};
    CGlyphTextMeasure(glyphs, 0.5f).GetCharAdvances(text.data(), text.data() + text.size(), 4, positions, advances);
    const float expectedPositions[] = {0.0f, 7.0f, 13.5f, 17.0f};
    const float expectedAdvances[] = {7.0f, 6.5f, 3.5f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(positions[i], expectedPositions[i]) << i;
        EXPECT_FLOAT_EQ(advances[i], expectedAdvances[i]) << i << (i == 3 ? " (past the text)" : "");
    }
    EXPECT_EQ(positions[4], -1.0f) << "no more than count entries";

    float only[3] = {};
    CGlyphTextMeasure(glyphs, 1.0f).GetCharAdvances(text.data(), text.data() + text.size(), 3, nullptr, only);
    EXPECT_EQ(only[2], 7.0f);
    CGlyphTextMeasure(glyphs, 1.0f).GetCharAdvances(text.data(), text.data() + text.size(), 3, only, nullptr);
    EXPECT_EQ(only[2], 27.0f);
}

} // namespace
} // namespace Kelvo::Test
