// Font resources through the renderer facade: descriptions of the engine
// core's font registry become fonts on shared glyph sets, whose pages exist
// while a font has users, across reloads and back-end switches.
#include "graphics/GfxFont.h"

#include "core/engine/interface/IMesk.h"
#include "graphics/GfxFontInstance.h"
#include "graphics/GfxFontManager.h"
#include "graphics/GfxResource.h"
#include "tests/graphics/FontTestSupport.h"
#include "tests/graphics/GfxRendererTestSupport.h"
#include "tests/graphics/GlyphDescBytes.h"

#include <gtest/gtest.h>

namespace Kelvo::GfxTests {
namespace {

using Test::Glyph;
using Test::kBodyFace;
using Test::SGlyphDescLayout;

class GfxFontTest : public GfxRendererTest
{
protected:
    void SetUp() override
    {
        GfxRendererTest::SetUp();
        ASSERT_TRUE(files.HasFaces());
        renderer = CGfxRenderer::Create(&m_Host, GetMeskInstance(), -1);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        // The debug flags outlive the facade.
        if (renderer) {
            renderer->DisableDebugFlags(CGfxFontManager::kIgnoreDescFilesFlag);
            renderer->Shutdown();
        }
        renderer.reset();
        ClearGraphicsShutdown();
        GfxRendererTest::TearDown();
    }

    static IMesk& Core() { return *GetMeskInstance(); }

    static SFontDescription Describe(std::int32_t size, std::int32_t generationSize, bool dynamic = true)
    {
        return Kelvo::Test::DescribeFont(kBodyFace, size, generationSize, dynamic);
    }

    // Registers the font so that the core records its characters.
    void Register(const std::string& name, const SFontDescription& description)
    {
        if (!Core().AddFontDescription(name, description))
            Core().SetFontDescription(name, description);
        Core().SetFontDescription(name, description);
    }

    // Face ascender 22, descender -6, line height 28; glyphs reach 17 up and 6 down.
    void PutDesc(const std::string& key)
    {
        SGlyphDescLayout layout;
        layout.glyphs = {{'A', Glyph(12, 17, 17, 14)}, {'g', Glyph(11, 22, 16, 13)}, {' ', Glyph(0, 0, 0, 7)}};
        files.Put(key + ".desc", Kelvo::Test::WriteGlyphDesc(layout));
    }

    std::shared_ptr<CGfxFont> Font(const std::string& name)
    {
        return std::dynamic_pointer_cast<CGfxFont>(renderer->GetFont(name));
    }

    Kelvo::Test::FontFilesCore files;
    std::shared_ptr<CGfxRenderer> renderer;
};

TEST_F(GfxFontTest, ANameWithoutADescriptionGivesNoFontAndStoresNothing)
{
    EXPECT_FALSE(renderer->GetFont("Nowhere"));
    EXPECT_FALSE(renderer->FindFont("Nowhere"));
    EXPECT_FALSE(renderer->GetFont(""));
    EXPECT_TRUE(renderer->GetFontManager()->GetResources().empty());
}

TEST_F(GfxFontTest, FontsOfOneFaceAndGenerationSizeShareTheGlyphSetAndScaleItsMetrics)
{
    PutDesc("FONTS/BODY_TTF_24");
    Register("Body", Describe(24, 24, false));
    Register("Small", Describe(12, 24, false));
    const std::shared_ptr<CGfxFont> body = Font("Body");
    const std::shared_ptr<CGfxFont> small = Font("Small");
    ASSERT_TRUE(body);
    ASSERT_TRUE(small);
    EXPECT_EQ(body->GetGlyphSet(), small->GetGlyphSet());
    EXPECT_EQ(body->GetGlyphSet()->m_Key, "FONTS/BODY_TTF_24");
    EXPECT_TRUE(body->GetGlyphSet()->IsFromFile());
    EXPECT_EQ(renderer->GetFont("Body"), body) << "stored under its name";

    EXPECT_EQ(body->GetSize(), 24);
    EXPECT_EQ(small->GetSize(), 12);
    EXPECT_EQ(small->GetGenerationSize(), 24);
    EXPECT_EQ(body->GetAscent(), 22);
    EXPECT_EQ(small->GetAscent(), 11);
    EXPECT_EQ(body->GetLineSpacing(), 28);
    EXPECT_EQ(small->GetLineSpacing(), 14);
    EXPECT_EQ(small->GetDescent(), -2);
    EXPECT_EQ(small->GetHeight(), 13);
    EXPECT_EQ(body->GetMetricA(), 17);
    EXPECT_EQ(small->GetMetricA(), 9);
    EXPECT_EQ(small->GetMetricSpan(), 9 - (-2));
    EXPECT_EQ(body->GetGlyphSetAscent(), 22);
    EXPECT_FLOAT_EQ(body->GetTextWidth("Ag", nullptr, nullptr), 27.0f);
    EXPECT_FLOAT_EQ(small->GetTextWidth("Ag", nullptr, nullptr), 13.5f);
}

TEST_F(GfxFontTest, APresentAscenderOverridesTheScaledFaceAscent)
{
    PutDesc("FONTS/BODY_TTF_24");
    SFontDescription description = Describe(12, 24, false);
    description.m_Ascender = 30;
    description.m_HasAscender = true;
    Register("Tall", description);
    const std::shared_ptr<CGfxFont> font = Font("Tall");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetAscent(), 30);
    EXPECT_EQ(font->GetHeight(), 32);
}

TEST_F(GfxFontTest, MeasuringGoesThroughTheGlyphSetAtTheFontsScale)
{
    PutDesc("FONTS/BODY_TTF_24");
    Register("Small", Describe(12, 24, false));
    const std::shared_ptr<CGfxFont> font = Font("Small");
    ASSERT_TRUE(font);
    float top = 5.0f;
    float bottom = 5.0f;
    EXPECT_EQ(font->MeasureText(0, "Ag", &top, &bottom), 0.0f);
    EXPECT_EQ(top, 0.0f);
    EXPECT_EQ(bottom, 0.0f);
    EXPECT_FLOAT_EQ(font->MeasureText(1, "Ag", &top, &bottom), 7.0f);
    EXPECT_FLOAT_EQ(font->GetTextWidth("\xC2\xA0\xC2\xA0", nullptr, nullptr), 7.0f) << "two spaces at half size";
    EXPECT_FLOAT_EQ(font->GetTextWidth("Ag", &top, &bottom), 13.5f);
    EXPECT_FLOAT_EQ(top, 8.5f);
    EXPECT_FLOAT_EQ(bottom, -3.0f);
    float positions[2] = {};
    float advances[2] = {};
    font->GetCharAdvances("Ag", 2, positions, advances);
    EXPECT_FLOAT_EQ(positions[1], 7.0f);
    EXPECT_FLOAT_EQ(advances[1], 6.5f);
}

TEST_F(GfxFontTest, TheIgnoreDescFlagGeneratesTheGlyphSetFromTheFace)
{
    PutDesc("FONTS/BODY_TTF_24");
    Register("Body", Describe(24, 24, false));
    ASSERT_TRUE(renderer->EnableDebugFlags(CGfxFontManager::kIgnoreDescFilesFlag));
    const std::shared_ptr<CGfxFont> font = Font("Body");
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->GetGlyphSet()->IsFromFile());
    EXPECT_EQ(font->GetGlyphSet()->GetSource(), kBodyFace);
}

TEST_F(GfxFontTest, AFontWhoseGlyphSetCannotBeMadeIsNotAvailable)
{
    Register("Static", Describe(24, 24, false));
    EXPECT_FALSE(renderer->GetFont("Static")) << "no .desc file and not dynamic";
    PutDesc("FONTS/BODY_TTF_24");
    EXPECT_FALSE(renderer->GetFont("Static")) << "the set that failed stays and is not tried again";
}

TEST_F(GfxFontTest, GlyphPagesExistWhileTheFontHasUsers)
{
    Register("Body", Describe(24, 24));
    const std::shared_ptr<CGfxFont> font = Font("Body");
    ASSERT_TRUE(font);
    ASSERT_GT(font->GetPageCount(), 0);
    EXPECT_FALSE(font->GetPageTexture(0)) << "no pages before the first user";
    EXPECT_FALSE(font->HasPages());
    {
        const std::shared_ptr<CGfxFont> user = renderer->FindFont("Body");
        ASSERT_EQ(user.get(), font.get());
        EXPECT_TRUE(font->HasPages());
        const std::shared_ptr<ITexture> page = font->GetPageTexture(0);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetWidth(), font->GetGlyphSet()->GetPages()[0].m_Width);
        EXPECT_EQ(renderer->FindFont("Body")->GetPageTexture(0), page) << "a second user makes no new pages";
    }
    EXPECT_FALSE(font->HasPages());
    EXPECT_FALSE(font->GetPageTexture(0));
    EXPECT_EQ(font->GetPageTexture(font->GetPageCount()), renderer->GetNoTexture()) << "the fallback page";
    EXPECT_EQ(font->GetPageTexture(-1), renderer->GetNoTexture());
}

TEST_F(GfxFontTest, TheShadowComesFromTheDescription)
{
    SFontDescription description = Describe(24, 24);
    description.m_HasShadow = true;
    description.m_ShadowOffset = {1.0f, 2.0f};
    description.m_ShadowColor = {1.0f, 0.0f, 0.5f, 0.5f};
    Register("Shadowed", description);
    const std::shared_ptr<CGfxFont> font = Font("Shadowed");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->HasShadow());
    EXPECT_EQ(font->GetShadowOffset().y, 2.0f);
    EXPECT_EQ(font->GetShadowColor(), (color{1.0f, 0.0f, 0.5f, 0.5f}));
    // Alpha 0.5 x 0.5 of 255 is 63; red 255, green 0, blue 127.
    EXPECT_EQ(font->GetShadowColorPacked(0.5f), 0x3FFF007Fu);
    EXPECT_EQ(font->GetShadowColorPacked(0.0f), 0x00FF007Fu);
}

TEST_F(GfxFontTest, ReloadingRebuildsFontsInUseWhoseDescriptionChanged)
{
    Register("Body", Describe(24, 24));
    Register("Idle", Describe(20, 20));
    const std::shared_ptr<CGfxFont> user = renderer->FindFont("Body");
    const std::shared_ptr<CGfxFont> idle = Font("Idle");
    ASSERT_TRUE(user);
    ASSERT_TRUE(idle);
    const std::shared_ptr<CGfxFontInstance> before = user->GetGlyphSet();

    EXPECT_TRUE(renderer->ReloadFonts());
    EXPECT_EQ(user->GetGlyphSet(), before) << "nothing changed";

    Register("Body", Describe(16, 32));
    Register("Idle", Describe(30, 30));
    EXPECT_TRUE(renderer->ReloadFonts());
    EXPECT_EQ(user->GetSize(), 16);
    EXPECT_EQ(user->GetGenerationSize(), 32);
    EXPECT_NE(user->GetGlyphSet().get(), before.get());
    EXPECT_EQ(user->GetGlyphSet()->m_Key, "FONTS/BODY_TTF_32");
    EXPECT_TRUE(user->HasPages()) << "a font in use gets its new pages";
    EXPECT_TRUE(user->GetPageTexture(0));
    EXPECT_FALSE(renderer->GetFontManager()->GetGlyphSets().Find("FONTS/BODY_TTF_24")) << "its last user went";
    EXPECT_EQ(idle->GetSize(), 20) << "fonts nobody uses are left alone";

    Core().RemoveFontDescription("Body");
    const std::shared_ptr<CGfxFontInstance> kept = user->GetGlyphSet();
    EXPECT_TRUE(renderer->ReloadFonts());
    EXPECT_EQ(user->GetGlyphSet(), kept) << "a font whose description is gone stays as it is";
}

// A set read from a glyph file keeps the face it was described with, as a
// generated one does: a reload or a device reset with nothing changed keeps
// it, and a changed description still rebuilds it.
TEST_F(GfxFontTest, AFontReadFromAGlyphFileIsRebuiltOnlyWhenItsDescriptionChanged)
{
    PutDesc("FONTS/BODY_TTF_24");
    PutDesc("FONTS/BODY_TTF_32");
    Register("Body", Describe(24, 24, false));
    const std::shared_ptr<CGfxFont> user = renderer->FindFont("Body");
    ASSERT_TRUE(user);
    const std::shared_ptr<CGfxFontInstance> before = user->GetGlyphSet();
    ASSERT_TRUE(before->IsFromFile());

    EXPECT_TRUE(renderer->ReloadFonts());
    EXPECT_EQ(user->GetGlyphSet().get(), before.get()) << "a reload with nothing changed";
    renderer->OnRendererEvent(1);
    EXPECT_EQ(user->GetGlyphSet().get(), before.get()) << "a device reset with nothing changed";

    Register("Body", Describe(16, 32, false));
    EXPECT_TRUE(renderer->ReloadFonts());
    EXPECT_NE(user->GetGlyphSet().get(), before.get());
    EXPECT_EQ(user->GetGlyphSet()->m_Key, "FONTS/BODY_TTF_32");
    EXPECT_TRUE(user->GetGlyphSet()->IsFromFile());
    EXPECT_EQ(user->GetSize(), 16);
}

TEST_F(GfxFontTest, ADeviceResetRefreshesTheFontsToo)
{
    Register("Body", Describe(24, 24));
    const std::shared_ptr<CGfxFont> user = renderer->FindFont("Body");
    ASSERT_TRUE(user);
    Register("Body", Describe(30, 24));
    renderer->OnRendererEvent(2);
    EXPECT_EQ(user->GetSize(), 24) << "other events are ignored";
    renderer->OnRendererEvent(1);
    EXPECT_EQ(user->GetSize(), 30);
}

TEST_F(GfxFontTest, ABackEndSwitchMakesThePagesOfFontsInUseAgain)
{
    Register("Body", Describe(24, 24));
    Register("Idle", Describe(20, 20));
    const std::shared_ptr<CGfxFont> user = renderer->FindFont("Body");
    const std::shared_ptr<CGfxFont> idle = Font("Idle");
    ASSERT_TRUE(user);
    const std::shared_ptr<ITexture> before = user->GetPageTexture(0);
    ASSERT_TRUE(before);
    const std::shared_ptr<IRenderer> oldBackEnd = renderer->GetLowLevelRenderer();
    ASSERT_TRUE(renderer->SetRendererType(1));
    ASSERT_NE(renderer->GetLowLevelRenderer(), oldBackEnd);
    const std::shared_ptr<ITexture> after = user->GetPageTexture(0);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_FALSE(idle->HasPages()) << "no pages for a font nobody uses";
}

TEST_F(GfxFontTest, AFontHandleMayOutliveTheFacade)
{
    Register("Body", Describe(24, 24));
    std::shared_ptr<CGfxFont> user = renderer->FindFont("Body");
    ASSERT_TRUE(user);
    renderer->Shutdown();
    renderer.reset();
    user.reset();
}

} // namespace
} // namespace Kelvo::GfxTests
