#include "graphics/GlyphSetMap.h"

#include "core/engine/EditorModeDispatcher.h"
#include "core/engine/interface/IMesk.h"
#include "graphics/GfxFontInstance.h"
#include "tests/graphics/FontTestSupport.h"
#include "tests/graphics/GlyphDescBytes.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class GlyphSetMapTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(core.HasFaces()); }

    // Registers the font so that the core records its characters (printable
    // ASCII) under its face and generation size.
    SFontDescription Register(const std::string& name, std::int32_t size, std::int32_t generationSize,
                              bool dynamic = true, const char* source = kBodyFace)
    {
        SFontDescription description = DescribeFont(source, size, generationSize, dynamic);
        Core().AddFontDescription(name, description);
        Core().SetFontDescription(name, description);
        Core().GetFontDescription(name, description);
        return description;
    }

    void PutDesc(const std::string& key)
    {
        SGlyphDescLayout layout;
        layout.glyphs = {{'A', Glyph(12, 17, 17, 14)}};
        core.Put(key + ".desc", WriteGlyphDesc(layout));
    }

    static IMesk& Core() { return *GetMeskInstance(); }

    std::shared_ptr<CGfxFontInstance> Get(const SFontDescription& description, bool useDescFiles = true)
    {
        return sets.Get(description, Core(), useDescFiles, &renderer);
    }

    FontFilesCore core;
    CapturingRenderer renderer;
    CGlyphSetMap sets;
};

TEST_F(GlyphSetMapTest, StoresASetUnderItsFaceAndGenerationSize)
{
    const std::shared_ptr<CGfxFontInstance> glyphs = Get(Register("Body", 24, 24));
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->m_Key, "FONTS/BODY_TTF_24");
    EXPECT_EQ(sets.Find("FONTS/BODY_TTF_24"), glyphs);
    EXPECT_EQ(glyphs->m_UseCount, 1);
    EXPECT_TRUE(glyphs->IsReady());
    EXPECT_FALSE(glyphs->IsFromFile()) << "no .desc file: generated, the font being dynamic";
    EXPECT_EQ(glyphs->GetGlyphs().size(), 95u) << "the characters the core recorded for the face and size";
}

TEST_F(GlyphSetMapTest, DescriptionsOfOneFaceAndGenerationSizeShareTheSet)
{
    const std::shared_ptr<CGfxFontInstance> small = Get(Register("Small", 12, 24));
    const std::shared_ptr<CGfxFontInstance> large = Get(Register("Large", 36, 24));
    EXPECT_EQ(small, large);
    EXPECT_EQ(small->m_UseCount, 1) << "counted once, when made";
    const std::shared_ptr<CGfxFontInstance> other = Get(Register("Other", 12, 12));
    EXPECT_NE(other, small);
    EXPECT_EQ(other->m_Key, "FONTS/BODY_TTF_12");
    EXPECT_EQ(sets.GetCount(), 2u);
}

struct SSourceCase
{
    const char* name;
    bool descFile;
    bool editorMode;
    bool useDescFiles;
    bool dynamic;
    bool ready;
    bool fromFile;
};

class GlyphSetSource : public GlyphSetMapTest, public ::testing::WithParamInterface<SSourceCase>
{
};

TEST_P(GlyphSetSource, ComesFromTheDescFileOrTheFace)
{
    const SSourceCase& c = GetParam();
    if (c.descFile)
        PutDesc("FONTS/BODY_TTF_24");
    if (c.editorMode)
        Core().AddEditorModeListener(std::make_shared<CEditorModeDispatcher>());
    core.files->m_Opened.clear();
    const std::shared_ptr<CGfxFontInstance> glyphs = Get(Register("Body", 24, 24, c.dynamic), c.useDescFiles);
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->IsReady(), c.ready);
    EXPECT_EQ(glyphs->IsFromFile(), c.fromFile);
    const std::vector<std::string>& opened = core.files->m_Opened;
    const bool readDesc = std::find(opened.begin(), opened.end(), "FONTS/BODY_TTF_24.desc") != opened.end();
    EXPECT_EQ(readDesc, c.fromFile) << "the .desc file is opened only when it is used";
    EXPECT_EQ(sets.Find("FONTS/BODY_TTF_24"), glyphs) << "stored, ready or not";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphSetSource,
    ::testing::Values(SSourceCase{"DescFile", true, false, true, false, true, true},
                      SSourceCase{"DescFileOfADynamicFont", true, false, true, true, true, true},
                      SSourceCase{"EditorModeIgnoresTheFile", true, true, true, false, true, false},
                      SSourceCase{"FilesSwitchedOff", true, false, false, false, true, false},
                      SSourceCase{"NoFileDynamic", false, false, true, true, true, false},
                      SSourceCase{"NoFileNotDynamic", false, false, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlyphSetMapTest, ASetThatCouldNotBeMadeIsNotTriedAgain)
{
    const SFontDescription description = Register("Body", 24, 24, false);
    const std::shared_ptr<CGfxFontInstance> first = Get(description);
    ASSERT_FALSE(first->IsReady());
    PutDesc("FONTS/BODY_TTF_24");
    const std::shared_ptr<CGfxFontInstance> second = Get(description);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->IsReady());
}

TEST_F(GlyphSetMapTest, ReleasingTheLastUserRemovesTheSet)
{
    const std::shared_ptr<CGfxFontInstance> glyphs = Get(Register("Body", 24, 24));
    sets.Release("FONTS/UNKNOWN_12");
    EXPECT_EQ(sets.GetCount(), 1u);
    ++glyphs->m_UseCount;
    sets.Release("FONTS/BODY_TTF_24");
    EXPECT_EQ(sets.Find("FONTS/BODY_TTF_24"), glyphs);
    sets.Release("FONTS/BODY_TTF_24");
    EXPECT_FALSE(sets.Find("FONTS/BODY_TTF_24"));
    EXPECT_TRUE(glyphs->IsReady()) << "the fonts holding it keep it";
    EXPECT_NE(Get(Register("Again", 24, 24)), glyphs) << "made afresh";
}

} // namespace
} // namespace Kelvo::Test
