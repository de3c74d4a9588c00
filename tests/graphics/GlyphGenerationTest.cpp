#include "graphics/GfxFontInstance.h"

#include "core/engine/interface/FontDescription.h"
#include "tests/graphics/FontTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Kelvo::Test {
namespace {

std::set<std::uint32_t> Printable()
{
    std::set<std::uint32_t> codes;
    for (std::uint32_t code = 0x20; code < 0x7F; ++code)
        codes.insert(code);
    codes.insert({0x00A9, 0x20AC});
    return codes;
}

bool IsPowerOfTwo(std::int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

class GlyphGeneration : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(core.HasFaces()) << "the DejaVu fonts are installed (scripts/setup)"; }

    bool Generate(const char* source, std::int32_t size, const std::set<std::uint32_t>& codes,
                  IRenderer* with = nullptr)
    {
        return set->Generate(DescribeFont(source, size, size), codes, with);
    }

    // The captured texture of a page, found by its order of making.
    const CapturingRenderer::STexture& Texture(std::size_t index) { return renderer.textures.at(index); }

    FontFilesCore core;
    CapturingRenderer renderer;
    std::shared_ptr<CGfxFontInstance> set = std::make_shared<CGfxFontInstance>();
};

TEST_F(GlyphGeneration, MeasuresPlacesAndCompletesEveryCharacterOfTheFace)
{
    const std::set<std::uint32_t> codes = Printable();
    ASSERT_TRUE(Generate(kBodyFace, 24, codes, &renderer));
    EXPECT_TRUE(set->IsReady());
    EXPECT_FALSE(set->IsFromFile());
    EXPECT_EQ(set->GetSource(), kBodyFace);
    EXPECT_EQ(set->GetGenerationSize(), 24);
    // 24 points at 96 dpi are 32 pixels; the face's line metrics lie around that.
    EXPECT_GE(set->GetFaceAscender(), 28);
    EXPECT_LE(set->GetFaceAscender(), 32);
    EXPECT_GE(set->GetFaceDescender(), -10);
    EXPECT_LE(set->GetFaceDescender(), -6);
    // Each metric is cut to whole pixels on its own, so the sum may lose one.
    EXPECT_GE(set->GetFaceLineHeight(), set->GetFaceAscender() - set->GetFaceDescender() - 1);
    EXPECT_LE(set->GetFaceLineHeight(), set->GetFaceAscender() - set->GetFaceDescender() + 8);
    ASSERT_EQ(set->GetGlyphs().size(), codes.size());
    ASSERT_FALSE(set->GetPages().empty());

    std::int16_t top = 0;
    std::int16_t bottom = 0;
    for (const auto& [code, glyph] : set->GetGlyphs()) {
        EXPECT_EQ(glyph.m_State, GlyphState::kComplete) << code;
        EXPECT_GT(glyph.m_Advance, 0) << code;
        ASSERT_GE(glyph.m_Page, 0);
        ASSERT_LT(glyph.m_Page, static_cast<std::int16_t>(set->GetPages().size()));
        const SGlyphPage& page = set->GetPages()[static_cast<std::size_t>(glyph.m_Page)];
        EXPECT_LE(glyph.m_X + glyph.m_Width, page.m_Width) << code;
        EXPECT_LE(glyph.m_Y + glyph.m_Rows, page.m_Height) << code;
        EXPECT_FLOAT_EQ(glyph.m_U0, static_cast<float>(glyph.m_X) * (1.0f / static_cast<float>(page.m_Width)));
        EXPECT_FLOAT_EQ(glyph.m_V1,
                        static_cast<float>(glyph.m_Y + glyph.m_Rows) * (1.0f / static_cast<float>(page.m_Height)));
        top = std::max(top, glyph.m_Top);
        bottom = std::min<std::int16_t>(bottom, static_cast<std::int16_t>(glyph.m_Top - glyph.m_Rows));
    }
    EXPECT_EQ(set->GetGlyphTop(), top);
    EXPECT_EQ(set->GetGlyphBottom(), bottom);
    EXPECT_LT(bottom, 0) << "'g' and 'p' reach below the baseline";

    const SGlyphInfo& a = set->GetGlyph('A');
    EXPECT_GT(a.m_Width, 10);
    EXPECT_GT(a.m_Rows, 15);
    EXPECT_EQ(a.m_Top, a.m_Rows) << "'A' stands on the baseline";
    const SGlyphInfo& space = set->GetGlyph(' ');
    EXPECT_EQ(space.m_Width, 0);
    EXPECT_EQ(space.m_Rows, 0);
    EXPECT_EQ(&set->GetGlyph(0x00A0), &space);
    EXPECT_EQ(set->GetFallbackGlyph().m_Page, static_cast<std::int16_t>(set->GetPages().size()));
    EXPECT_EQ(set->GetFallbackGlyph().m_Width, (set->GetFaceAscender() - set->GetFaceDescender()) / 2);
}

TEST_F(GlyphGeneration, PagesArePowerOfTwoHighUnlessTheBackEndTakesAnyHeight)
{
    ASSERT_TRUE(Generate(kBodyFace, 24, Printable(), &renderer));
    std::vector<std::int16_t> anyHeight;
    for (const SGlyphPage& page : set->GetPages())
        anyHeight.push_back(page.m_Height);

    set = std::make_shared<CGfxFontInstance>();
    ASSERT_TRUE(Generate(kBodyFace, 24, Printable()));
    ASSERT_EQ(set->GetPages().size(), anyHeight.size());
    for (std::size_t i = 0; i < anyHeight.size(); ++i) {
        const std::int16_t height = set->GetPages()[i].m_Height;
        EXPECT_TRUE(IsPowerOfTwo(height)) << height;
        EXPECT_GE(height, anyHeight[i]);
        EXPECT_LT(height, 2 * anyHeight[i]);
    }
}

TEST_F(GlyphGeneration, LargeGlyphsFillSeveralPages)
{
    std::set<std::uint32_t> codes;
    for (std::uint32_t code = 0x21; code < 0x17F; ++code)
        codes.insert(code);
    ASSERT_TRUE(Generate(kBodyFace, 150, codes, &renderer));
    const std::size_t pages = set->GetPages().size();
    EXPECT_GT(pages, 2u);
    std::vector<bool> used(pages, false);
    for (const auto& [code, glyph] : set->GetGlyphs()) {
        if (glyph.m_State != GlyphState::kComplete)
            continue;
        used[static_cast<std::size_t>(glyph.m_Page)] = true;
        for (float coordinate : {glyph.m_U0, glyph.m_V0, glyph.m_U1, glyph.m_V1}) {
            EXPECT_GE(coordinate, 0.0f);
            EXPECT_LE(coordinate, 1.0f);
        }
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), true), static_cast<std::ptrdiff_t>(pages));
    for (const SGlyphPage& page : set->GetPages())
        EXPECT_LE(page.m_Width, 1024);
}

TEST_F(GlyphGeneration, FailsWithoutCharactersSizeOrFace)
{
    core.Put("fonts/Broken.ttf", std::vector<std::uint8_t>(4000, 0x5A));
    struct SCase
    {
        const char* name;
        const char* source;
        std::int32_t size;
        std::set<std::uint32_t> codes;
    };
    const SCase cases[] = {
        {"no characters", kBodyFace, 24, {}},
        {"size 0", kBodyFace, 0, {'a'}},
        {"negative size", kBodyFace, -4, {'a'}},
        {"size past 16 bits", kBodyFace, 40000, {'a'}},
        {"absent face", "fonts/Absent.ttf", 24, {'a'}},
        {"no face in the file", "fonts/Broken.ttf", 24, {'a'}},
    };
    for (const SCase& c : cases) {
        set = std::make_shared<CGfxFontInstance>();
        EXPECT_FALSE(Generate(c.source, c.size, c.codes, &renderer)) << c.name;
        EXPECT_FALSE(set->IsReady()) << c.name;
        EXPECT_TRUE(set->GetPages().empty()) << c.name;
    }
}

// A face file cut at any length, before the glyphs are measured or between
// measuring and drawing the pages: generation fails and leaves the set not
// ready, or every character ends complete or missing; reads stay within the
// file (the face is read on demand, piece by piece).
TEST_F(GlyphGeneration, AFaceFileCutAtAnyLengthFailsOrLeavesEveryCharacterCompleteOrMissing)
{
    const std::vector<std::uint8_t> face = core.files->File(kBodyFace);
    const std::set<std::uint32_t> codes = {'A', 'g', ' ', 0x20AC};
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length < 512; length += 5)
        lengths.push_back(length);
    for (std::size_t length = 512; length < face.size(); length += face.size() / 97)
        lengths.push_back(length);
    const auto checkStates = [&](const CGfxFontInstance& glyphs) {
        for (std::uint32_t code : codes) {
            const std::int16_t state = glyphs.GetGlyph(code).m_State;
            EXPECT_TRUE(state == GlyphState::kComplete || state == GlyphState::kMissing ||
                        state == GlyphState::kSubstituted)
                << code << " in state " << state;
        }
    };
    for (const std::size_t length : lengths) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        const std::vector<std::uint8_t> cut(face.begin(), face.begin() + static_cast<std::ptrdiff_t>(length));
        core.Put("fonts/Cut.ttf", cut);
        set = std::make_shared<CGfxFontInstance>();
        if (Generate("fonts/Cut.ttf", 24, codes, &renderer)) {
            EXPECT_TRUE(set->IsReady());
            EXPECT_TRUE(set->AcquirePages(&renderer));
            checkStates(*set);
        } else {
            EXPECT_FALSE(set->IsReady());
            EXPECT_TRUE(set->GetPages().empty());
        }
        // Measured on the whole face, drawn from the cut one.
        core.Put("fonts/Cut.ttf", face);
        set = std::make_shared<CGfxFontInstance>();
        ASSERT_TRUE(Generate("fonts/Cut.ttf", 24, codes, &renderer));
        core.Put("fonts/Cut.ttf", cut);
        EXPECT_TRUE(set->AcquirePages(&renderer)) << "a page handle is handed out all the same";
        checkStates(*set);
    }
}

TEST_F(GlyphGeneration, ThePageTexturesHoldEachGlyphsCoverageAsWhiteWithAlpha)
{
    ASSERT_TRUE(Generate(kBodyFace, 24, Printable(), &renderer));
    const std::shared_ptr<CGfxFontInstance> handle = set->AcquirePages(&renderer);
    ASSERT_TRUE(handle);
    const std::vector<SGlyphPage>& pages = set->GetPages();
    ASSERT_EQ(renderer.textures.size(), pages.size());
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const CapturingRenderer::STexture& texture = Texture(index);
        ASSERT_EQ(texture.width, pages[index].m_Width);
        ASSERT_EQ(texture.height, pages[index].m_Height);
        EXPECT_EQ(texture.format, 0u);
        EXPECT_TRUE(pages[index].m_Texture);
        EXPECT_EQ(set->GetPageTexture(static_cast<std::int32_t>(index), nullptr), pages[index].m_Texture);

        // Which pixels lie inside a glyph of this page.
        std::vector<bool> inside(texture.pixels.size(), false);
        for (const auto& [code, glyph] : set->GetGlyphs()) {
            if (glyph.m_Page != static_cast<std::int16_t>(index))
                continue;
            bool inked = false;
            for (std::int32_t y = glyph.m_Y; y < glyph.m_Y + glyph.m_Rows; ++y)
                for (std::int32_t x = glyph.m_X; x < glyph.m_X + glyph.m_Width; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * texture.width + static_cast<std::size_t>(x);
                    inside[at] = true;
                    inked = inked || (texture.pixels[at] >> 24) != 0;
                }
            EXPECT_EQ(inked, glyph.m_Width > 0) << "character " << code;
        }
        for (std::size_t at = 0; at < texture.pixels.size(); ++at) {
            ASSERT_EQ(texture.pixels[at] & 0x00FFFFFFu, 0x00FFFFFFu) << at;
            if (!inside[at]) {
                ASSERT_EQ(texture.pixels[at] >> 24, 0u) << "ink outside every glyph at " << at;
            }
        }
    }
}

TEST_F(GlyphGeneration, SmallSizesRenderOneBitCoverage)
{
    struct SCase
    {
        std::int32_t size;
        bool partialAlpha;
    };
    for (const SCase c : {SCase{6, false}, SCase{7, false}, SCase{8, true}, SCase{12, true}}) {
        renderer.textures.clear();
        set = std::make_shared<CGfxFontInstance>();
        ASSERT_TRUE(Generate(kBodyFace, c.size, Printable(), &renderer));
        const std::shared_ptr<CGfxFontInstance> handle = set->AcquirePages(&renderer);
        ASSERT_FALSE(renderer.textures.empty());
        bool partial = false;
        bool full = false;
        for (const CapturingRenderer::STexture& texture : renderer.textures)
            for (std::uint32_t pixel : texture.pixels) {
                const std::uint32_t alpha = pixel >> 24;
                partial = partial || (alpha != 0 && alpha != 255);
                full = full || alpha == 255;
            }
        EXPECT_EQ(partial, c.partialAlpha) << "size " << c.size;
        EXPECT_TRUE(full) << "size " << c.size;
    }
}

TEST_F(GlyphGeneration, ThePageHandleKeepsTheTexturesWhileItLives)
{
    ASSERT_TRUE(Generate(kBodyFace, 24, Printable(), &renderer));
    std::shared_ptr<CGfxFontInstance> first = set->AcquirePages(&renderer);
    const std::size_t made = renderer.textures.size();
    ASSERT_GT(made, 0u);
    std::shared_ptr<CGfxFontInstance> second = set->AcquirePages(&renderer);
    EXPECT_EQ(first, second);
    EXPECT_EQ(renderer.textures.size(), made) << "no page is drawn again while a handle lives";

    first.reset();
    EXPECT_TRUE(set->GetPages()[0].m_Texture);
    second.reset();
    for (const SGlyphPage& page : set->GetPages())
        EXPECT_FALSE(page.m_Texture);
    EXPECT_EQ(set->GetGlyph('A').m_State, GlyphState::kComplete) << "the records stay";

    const std::shared_ptr<CGfxFontInstance> again = set->AcquirePages(&renderer);
    ASSERT_EQ(renderer.textures.size(), 2 * made);
    for (std::size_t i = 0; i < made; ++i)
        EXPECT_EQ(renderer.textures[i].pixels, renderer.textures[made + i].pixels) << "page " << i;
}

TEST_F(GlyphGeneration, AHandleOutlivesTheSetsOtherOwners)
{
    ASSERT_TRUE(Generate(kBodyFace, 12, {'a', 'b'}, &renderer));
    std::weak_ptr<CGfxFontInstance> watch = set;
    std::shared_ptr<CGfxFontInstance> handle = set->AcquirePages(&renderer);
    set.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(handle->GetPages()[0].m_Texture);
    handle.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(GlyphGeneration, WithoutABackEndPagesHaveNoTexturesButAHandleIsGiven)
{
    ASSERT_TRUE(Generate(kBodyFace, 24, Printable(), &renderer));
    EXPECT_FALSE(set->MakePages(nullptr));
    const std::shared_ptr<CGfxFontInstance> handle = set->AcquirePages(nullptr);
    EXPECT_TRUE(handle);
    for (const SGlyphPage& page : set->GetPages())
        EXPECT_FALSE(page.m_Texture);
}

// Settled as the set is made, before any page: the pages are drawn on the
// main thread while a map loading on another thread lays its texts out with
// the same records, so making them must not change the records.
TEST_F(GlyphGeneration, CharactersTheFaceLacksAreSubstitutedOrDroppedAsTheSetIsMade)
{
    // U+201F has a look-alike in the table, U+2023 none.
    ASSERT_TRUE(Generate(kMathFace, 24, {'"', '\'', 'A', 0x201F, 0x2023}, &renderer));
    ASSERT_EQ(set->GetGlyphs().count(0x0022), 1u);
    const SGlyphInfo quote = set->GetGlyph(0x0022);
    ASSERT_EQ(quote.m_State, GlyphState::kComplete);
    SGlyphInfo expected = quote;
    expected.m_State = GlyphState::kSubstituted;
    const auto expectSettled = [&] {
        EXPECT_EQ(set->GetGlyph(0x201F), expected);
        EXPECT_EQ(set->GetGlyphs().count(0x2023), 0u);
        EXPECT_EQ(&set->GetGlyph(0x2023), &set->GetFallbackGlyph());
    };
    expectSettled();
    const std::map<std::uint32_t, SGlyphInfo> before = set->GetGlyphs();

    std::shared_ptr<CGfxFontInstance> handle = set->AcquirePages(&renderer);
    expectSettled();
    EXPECT_EQ(set->GetGlyphs(), before) << "making the pages changes no record";

    // Drawn again, the pages still show the quote under both codes.
    const std::vector<std::uint32_t> firstPixels = renderer.textures.at(0).pixels;
    handle.reset();
    handle = set->AcquirePages(&renderer);
    ASSERT_EQ(renderer.textures.size(), 2u);
    EXPECT_EQ(renderer.textures[1].pixels, firstPixels);
    expectSettled();
}

TEST_F(GlyphGeneration, EveryPairOfTheTableMapsATypographicFormToItsPlainOne)
{
    const std::vector<CGfxFontInstance::SSubstitution>& table = CGfxFontInstance::GetSubstitutions();
    ASSERT_EQ(table.size(), 18u);
    const std::pair<std::uint32_t, std::uint32_t> samples[] = {
        {0x201C, 0x22}, {0x2036, 0x22}, {0x2018, 0x27}, {0x2035, 0x27}, {0x2010, 0x2D}, {0x2015, 0x2D}};
    for (const auto& [missing, replacement] : samples) {
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const auto& pair) { return pair.m_Missing == missing; });
        ASSERT_NE(found, table.end()) << missing;
        EXPECT_EQ(found->m_Replacement, replacement) << missing;
    }
}

} // namespace
} // namespace Kelvo::Test
