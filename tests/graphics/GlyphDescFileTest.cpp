#include "graphics/GfxFontInstance.h"
#include "graphics/GlyphDescFile.h"

#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"
#include "tests/graphics/GlyphDescBytes.h"
#include "tests/support/GfxFilesCore.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

SGlyphDescLayout ThreeGlyphs()
{
    SGlyphDescLayout layout;
    SGlyphInfo a = Glyph(12, 17, 17, 14);
    a.m_Left = 1;
    a.m_X = 3;
    a.m_Y = 4;
    a.m_U0 = 0.125f;
    a.m_V0 = 0.0625f;
    SGlyphInfo g = Glyph(11, 22, 16, 13);
    g.m_Left = -2;
    g.m_X = 20;
    SGlyphInfo space = Glyph(0, 0, 0, 7);
    layout.glyphs = {{'A', a}, {'g', g}, {' ', space}};
    return layout;
}

TEST(GlyphDescFile, ReadsBackTheHeaderAndEveryRecordWrittenFieldByField)
{
    const SGlyphDescLayout layout = ThreeGlyphs();
    const std::vector<std::uint8_t> bytes = WriteGlyphDesc(layout);
    ASSERT_EQ(bytes.size(), 284u + 3 * 40u);
    CGlyphDescFile file;
    ASSERT_TRUE(file.Parse(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(file.m_StatedCount, 3u);
    EXPECT_EQ(file.m_TextureName, "fonts/page.png");
    EXPECT_EQ(file.m_GenSize, 24);
    EXPECT_EQ(file.m_Ascender, 22);
    EXPECT_EQ(file.m_Descender, -6);
    EXPECT_EQ(file.m_LineHeight, 28);
    ASSERT_EQ(file.m_Glyphs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(file.m_Glyphs[i].first, layout.glyphs[i].first);
        EXPECT_EQ(file.m_Glyphs[i].second, layout.glyphs[i].second) << "record " << i;
    }
}

TEST(GlyphDescFile, ATextureNameFillingItsWholeFieldEndsWithTheField)
{
    SGlyphDescLayout layout;
    layout.textureName = std::string(300, 'n');
    const std::vector<std::uint8_t> bytes = WriteGlyphDesc(layout);
    CGlyphDescFile file;
    ASSERT_TRUE(file.Parse(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_EQ(file.m_TextureName, std::string(256, 'n'));
    EXPECT_EQ(file.m_GenSize, 24) << "the header after the name is read where it is";
}

// Files cut short or claiming more glyphs than they hold: the reader takes
// only whole records that are there.
struct SCutCase
{
    const char* name;
    std::optional<std::uint32_t> statedCount;
    std::size_t glyphsWritten;
    std::size_t bytesCut;
    bool parses;
    std::size_t glyphsRead;
};

class GlyphDescCut : public ::testing::TestWithParam<SCutCase>
{
};

TEST_P(GlyphDescCut, StaysWithinTheBytesThereAre)
{
    const SCutCase& c = GetParam();
    SGlyphDescLayout layout;
    layout.statedCount = c.statedCount;
    for (std::size_t i = 0; i < c.glyphsWritten; ++i)
        layout.glyphs.emplace_back(static_cast<std::uint32_t>('a' + i), Glyph(5, 6, 6, 7));
    std::vector<std::uint8_t> bytes = WriteGlyphDesc(layout);
    bytes.resize(bytes.size() - c.bytesCut);
    CGlyphDescFile file;
    EXPECT_EQ(file.Parse(bytes.data(), static_cast<std::uint32_t>(bytes.size())), c.parses);
    EXPECT_EQ(file.m_Glyphs.size(), c.glyphsRead);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphDescCut,
    ::testing::Values(SCutCase{"WholeFile", {}, 2, 0, true, 2}, SCutCase{"HeaderOnly", 5u, 0, 0, true, 0},
                      SCutCase{"HeaderShortByOne", 0u, 0, 1, false, 0},
                      SCutCase{"NothingButTheCount", 0u, 0, 280, false, 0},
                      SCutCase{"LastRecordCut", {}, 3, 1, true, 2}, SCutCase{"CountBeyondTheRecords", 1000u, 2, 0, true, 2},
                      SCutCase{"CountOfAllOnes", 0xFFFFFFFFu, 1, 0, true, 1},
                      SCutCase{"CountBelowTheRecords", 1u, 3, 0, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphDescFile, NoBytesAtAllAreNoFile)
{
    CGlyphDescFile file;
    EXPECT_FALSE(file.Parse(nullptr, 0));
    EXPECT_FALSE(file.Read("absent.desc"));
}

class GlyphSetFromDesc : public ::testing::Test
{
protected:
    void Put(const SGlyphDescLayout& layout, const std::string& key = "FONTS/BODY_TTF_24")
    {
        core.Put(key + ".desc", WriteGlyphDesc(layout));
    }

    GfxFilesCore core;
    std::shared_ptr<CGfxFontInstance> set = std::make_shared<CGfxFontInstance>();
};

TEST_F(GlyphSetFromDesc, TakesTheHeaderTheRecordsAndTheirExtent)
{
    Put(ThreeGlyphs());
    ASSERT_TRUE(set->ReadDescription("FONTS/BODY_TTF_24"));
    EXPECT_TRUE(set->IsReady());
    EXPECT_TRUE(set->IsFromFile());
    EXPECT_EQ(set->GetSource(), "fonts/page.png");
    EXPECT_EQ(set->GetGenerationSize(), 24);
    EXPECT_EQ(set->GetFaceAscender(), 22);
    EXPECT_EQ(set->GetFaceDescender(), -6);
    EXPECT_EQ(set->GetFaceLineHeight(), 28);
    ASSERT_EQ(set->GetPages().size(), 1u);
    EXPECT_EQ(set->GetPages()[0].m_Width, 0) << "the size comes with the texture";
    EXPECT_FALSE(set->GetPages()[0].m_Texture);
    EXPECT_EQ(set->GetGlyphs().size(), 3u);
    EXPECT_EQ(set->GetGlyph('g').m_Left, -2);
    // Highest top: A's 17; lowest bottom: g's 16 - 22.
    EXPECT_EQ(set->GetGlyphTop(), 17);
    EXPECT_EQ(set->GetGlyphBottom(), -6);
}

TEST_F(GlyphSetFromDesc, ALaterRecordOfTheSameCharacterWins)
{
    SGlyphDescLayout layout;
    layout.glyphs = {{'x', Glyph(5, 5, 5, 6)}, {'x', Glyph(9, 9, 9, 10)}};
    Put(layout);
    ASSERT_TRUE(set->ReadDescription("FONTS/BODY_TTF_24"));
    EXPECT_EQ(set->GetGlyphs().size(), 1u);
    EXPECT_EQ(set->GetGlyph('x').m_Width, 9);
}

// The fallback glyph is a box of half the face's height, on the page one
// past the last, so that it draws with the placeholder texture.
struct SFallbackCase
{
    std::int16_t ascender;
    std::int16_t descender;
    std::int16_t width;
    std::int16_t rows;
};

class GlyphSetFallback : public GlyphSetFromDesc, public ::testing::WithParamInterface<SFallbackCase>
{
};

TEST_P(GlyphSetFallback, IsHalfTheFaceHeightWideAndOnePixelShorterThanIt)
{
    const SFallbackCase& c = GetParam();
    SGlyphDescLayout layout = ThreeGlyphs();
    layout.ascender = c.ascender;
    layout.descender = c.descender;
    Put(layout);
    ASSERT_TRUE(set->ReadDescription("FONTS/BODY_TTF_24"));
    const SGlyphInfo& fallback = set->GetFallbackGlyph();
    EXPECT_EQ(fallback.m_State, GlyphState::kPlaced);
    EXPECT_EQ(fallback.m_Width, c.width);
    EXPECT_EQ(fallback.m_Rows, c.rows);
    EXPECT_EQ(fallback.m_Top, c.ascender);
    EXPECT_EQ(fallback.m_Left, 0);
    EXPECT_EQ(fallback.m_Advance, c.width + 1);
    EXPECT_EQ(fallback.m_X, 0);
    EXPECT_EQ(fallback.m_Y, 0);
    EXPECT_EQ(fallback.m_Page, 1);
    EXPECT_EQ(fallback.m_U0, 0.0f);
    EXPECT_EQ(fallback.m_V0, 0.0f);
    EXPECT_EQ(fallback.m_U1, 1.0f);
    EXPECT_EQ(fallback.m_V1, 1.0f);
    EXPECT_EQ(&set->GetGlyph(0x4E00), &fallback) << "a character the set lacks";
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphSetFallback,
                         ::testing::Values(SFallbackCase{22, -6, 14, 27}, SFallbackCase{21, -6, 13, 26},
                                           SFallbackCase{0, 0, 0, -1}, SFallbackCase{-3, 0, -1, -4}));

TEST_F(GlyphSetFromDesc, ANoBreakSpaceIsTheSpace)
{
    Put(ThreeGlyphs());
    ASSERT_TRUE(set->ReadDescription("FONTS/BODY_TTF_24"));
    EXPECT_EQ(&set->GetGlyph(0x00A0), &set->GetGlyph(' '));
    EXPECT_EQ(set->GetGlyph(0x00A0).m_Advance, 7);
}

TEST_F(GlyphSetFromDesc, AnAbsentOrHeaderlessFileLeavesTheSetNotReady)
{
    EXPECT_FALSE(set->ReadDescription("FONTS/BODY_TTF_24"));
    core.Put("FONTS/BODY_TTF_24.desc", std::vector<std::uint8_t>(100, 0));
    EXPECT_FALSE(set->ReadDescription("FONTS/BODY_TTF_24"));
    core.Put("FONTS/BODY_TTF_24.desc", {});
    EXPECT_FALSE(set->ReadDescription("FONTS/BODY_TTF_24"));
    EXPECT_FALSE(set->IsReady());
    EXPECT_TRUE(set->GetPages().empty());
}

// A glyph file cut at any length: without its whole header the set is not
// ready; with it, every whole record is taken and a character whose record
// the cut took draws with the fallback glyph, never with a record half read.
TEST_F(GlyphSetFromDesc, AFileCutAtAnyLengthTakesOnlyItsWholeRecords)
{
    const SGlyphDescLayout layout = ThreeGlyphs();
    const std::vector<std::uint8_t> whole = WriteGlyphDesc(layout);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        core.Put("FONTS/CUT.desc", std::vector<std::uint8_t>(whole.begin(), whole.begin() + length));
        auto cut = std::make_shared<CGfxFontInstance>();
        const bool read = cut->ReadDescription("FONTS/CUT");
        EXPECT_EQ(read, length >= 284u);
        EXPECT_EQ(cut->IsReady(), read);
        if (!read)
            continue;
        const std::size_t records = (length - 284u) / 40u;
        for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
            const auto& [code, glyph] = layout.glyphs[i];
            if (i < records)
                EXPECT_EQ(cut->GetGlyph(code), glyph) << "record " << i;
            else
                EXPECT_EQ(&cut->GetGlyph(code), &cut->GetGlyph(0x4E00)) << "record " << i;
        }
    }
}

TEST_F(GlyphSetFromDesc, ThePageIsTheReadyTextureAndTakesItsSize)
{
    Put(ThreeGlyphs());
    const std::string png = EncodePng(256, 128, 4, std::vector<std::uint8_t>(256 * 128 * 4, 0x40));
    core.Put("fonts/page.png", std::vector<std::uint8_t>(png.begin(), png.end()));
    cNullRenderer renderer;
    renderer.Init({}, 640, 480);
    ASSERT_TRUE(set->ReadDescription("FONTS/BODY_TTF_24"));

    EXPECT_FALSE(set->MakePages(nullptr));
    const std::shared_ptr<CGfxFontInstance> handle = set->AcquirePages(&renderer);
    ASSERT_TRUE(handle);
    const SGlyphPage& page = set->GetPages()[0];
    ASSERT_TRUE(page.m_Texture);
    EXPECT_EQ(page.m_Width, 256);
    EXPECT_EQ(page.m_Height, 128);
}

TEST_F(GlyphSetFromDesc, PagesOutsideTheSetDrawWithThePlaceholder)
{
    SGlyphDescLayout layout = ThreeGlyphs();
    layout.glyphs.emplace_back('n', Glyph(4, 4, 4, 5, -1));
    layout.glyphs.emplace_back('p', Glyph(4, 4, 4, 5, 7));
    Put(layout);
    ASSERT_TRUE(set->ReadDescription("FONTS/BODY_TTF_24"));
    cNullRenderer renderer;
    renderer.Init({}, 640, 480);
    const std::uint32_t pixel = 0xFFFFFFFF;
    const std::shared_ptr<ITexture> placeholder = renderer.CreateTexture(1, 1, &pixel, 0);
    ASSERT_TRUE(placeholder);
    for (std::uint32_t code : {std::uint32_t{'n'}, std::uint32_t{'p'}, std::uint32_t{0x4E00}})
        EXPECT_EQ(set->GetPageTexture(set->GetGlyph(code).m_Page, placeholder), placeholder) << code;
    EXPECT_EQ(set->GetPageTexture(0, placeholder), nullptr) << "page 0 before its texture is loaded";
}

TEST_F(GlyphSetFromDesc, AMissingPageTextureLeavesThePageWithoutTexture)
{
    Put(ThreeGlyphs());
    cNullRenderer renderer;
    renderer.Init({}, 640, 480);
    ASSERT_TRUE(set->ReadDescription("FONTS/BODY_TTF_24"));
    EXPECT_FALSE(set->MakePages(&renderer));
    EXPECT_FALSE(set->GetPages()[0].m_Texture);
    EXPECT_EQ(set->GetPages()[0].m_Width, 0);
}

} // namespace
} // namespace Kelvo::Test
