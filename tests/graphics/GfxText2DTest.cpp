// The text drawable through the renderer facade on the null back end: its
// measures, its quads and runs in the pooled buffers, and how it draws.
#include "graphics/GfxText2D.h"

#include "core/engine/interface/IMesk.h"
#include "graphics/GfxFont.h"
#include "graphics/GfxFontInstance.h"
#include "graphics/GfxResource.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"
#include "tests/graphics/FontTestSupport.h"
#include "tests/graphics/GfxRendererTestSupport.h"
#include "tests/graphics/GlyphDescBytes.h"
#include "tests/support/StbImage.h"

#include <gtest/gtest.h>

namespace Kelvo::GfxTests {
namespace {

namespace KT = Kelvo::Test;
using KT::Glyph;

// One indexed draw and the states around it.
struct SIndexedDraw
{
    std::shared_ptr<ITexture> texture;
    std::uint32_t baseVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t triangles = 0;
    matrix4 world;
    bool alphaBlend = false;
    bool alphaTest = true;
    BlendFactor source = BlendFactor::Zero;
    BlendFactor destination = BlendFactor::Zero;
};

// Never made the renderer instance: it only records what the text asks.
class IndexedDrawRecorder : public cNullRenderer
{
public:
    void SetTexture(std::uint8_t stage, const std::shared_ptr<ITexture>& texture) override
    {
        if (stage == 0)
            m_Texture = texture;
        cNullRenderer::SetTexture(stage, texture);
    }
    void RenderIndexed(PrimitiveType type, std::uint32_t baseVertex, std::uint32_t vertexCount,
                       std::uint32_t firstIndex, std::uint32_t triangles) override
    {
        EXPECT_EQ(type, PrimitiveType::TriangleList);
        draws.push_back({m_Texture, baseVertex, vertexCount, firstIndex, triangles, GetWorldTransform(),
                         IsAlphaBlendEnabled(), IsAlphaTestEnabled(), GetSrcBlend(), GetDstBlend()});
    }

    std::vector<SIndexedDraw> draws;

private:
    std::shared_ptr<ITexture> m_Texture;
};

// Fonts on a one-page glyph set read from a description file: face
// ascender 22, descender -6; 'a' and 'b' on page 0, '1' naming page 1 (the
// fallback page), U+00A9 and the euro sign with glyphs of their own.
class GfxText2DTest : public GfxRendererTest
{
protected:
    void SetUp() override
    {
        GfxRendererTest::SetUp();
        KT::SGlyphDescLayout layout;
        SGlyphInfo copyright = Glyph(15, 15, 15, 19);
        copyright.m_U0 = 0.5f;
        copyright.m_V0 = 0.25f;
        layout.glyphs = {{'a', Glyph(10, 12, 12, 11)},
                         {'b', Glyph(10, 18, 18, 12)},
                         {'1', Glyph(8, 16, 16, 10, 1)},
                         {0xA9, copyright},
                         {0x20AC, Glyph(13, 16, 16, 12)}};
        files.Put("FONTS/BODY_TTF_24.desc", KT::WriteGlyphDesc(layout));
        files.Put("FONTS/BODY_TTF_48.desc", KT::WriteGlyphDesc(layout));
        const std::string png = EncodePage();
        files.Put("fonts/page.png", std::vector<std::uint8_t>(png.begin(), png.end()));
        Register("Default", KT::DescribeFont(KT::kBodyFace, 24, 24, false));
        SFontDescription shadowed = KT::DescribeFont(KT::kBodyFace, 24, 24, false);
        shadowed.m_HasShadow = true;
        shadowed.m_ShadowOffset = {2.0f, 3.0f};
        shadowed.m_ShadowColor = {0.0f, 0.0f, 0.0f, 1.0f};
        Register("Shadowed", shadowed);
        Register("Half", KT::DescribeFont(KT::kBodyFace, 24, 48, false));
        renderer = CGfxRenderer::Create(&m_Host, GetMeskInstance(), -1);
        ASSERT_TRUE(renderer);
        text = std::dynamic_pointer_cast<CGfxText2D>(renderer->CreateText2D());
        ASSERT_TRUE(text);
    }
    void TearDown() override
    {
        text.reset();
        if (renderer)
            renderer->Shutdown();
        renderer.reset();
        ClearGraphicsShutdown();
        GfxRendererTest::TearDown();
    }

    static std::string EncodePage();

    static void Register(const std::string& name, const SFontDescription& description)
    {
        GetMeskInstance()->AddFontDescription(name, description);
        GetMeskInstance()->SetFontDescription(name, description);
    }

    // Prepares the text and reads its vertices back from the null buffer.
    std::vector<SGlyphVertex> Vertices()
    {
        text->PrepareRender(renderer->GetLowLevelRenderer());
        const CGfxVertexBlock& block = text->GetVertexBlock();
        if (!block.IsValid())
            return {};
        const auto* first = static_cast<const SGlyphVertex*>(
            block.GetBuffer()->Lock(static_cast<std::uint32_t>(block.GetFirst()), static_cast<std::uint32_t>(block.GetCount())));
        return first ? std::vector<SGlyphVertex>(first, first + block.GetCount()) : std::vector<SGlyphVertex>{};
    }

    KT::FontFilesCore files;
    std::shared_ptr<CGfxRenderer> renderer;
    std::shared_ptr<CGfxText2D> text;
};

std::string GfxText2DTest::EncodePage()
{
    return KT::EncodePng(64, 32, 4, std::vector<std::uint8_t>(64 * 32 * 4, 0xFF));
}

TEST_F(GfxText2DTest, StartsEmptyInTheDefaultFontWithSnappingOn)
{
    EXPECT_EQ(text->GetText(), "");
    EXPECT_EQ(text->GetFontName(), "Default");
    EXPECT_TRUE(text->GetTextFlag());
    EXPECT_FALSE(text->IsActive());
    EXPECT_FALSE(text->HasBoundFont());
    EXPECT_FALSE(text->IsLayoutDirty());
    ASSERT_TRUE(text->GetFont()) << "the font of the name serves for measuring";
    EXPECT_EQ(text->GetFontAscent(), 22.0f);
    EXPECT_EQ(text->GetFontHeight(), 27.0f) << "ascender 22, descender -5 after rounding";
}

TEST_F(GfxText2DTest, ActivationBindsTheFontWithItsPages)
{
    ASSERT_TRUE(text->Activate());
    ASSERT_TRUE(text->HasBoundFont());
    const std::shared_ptr<CGfxFont> font = std::dynamic_pointer_cast<CGfxFont>(text->GetFont());
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->HasPages());
    EXPECT_EQ(font->GetPageTexture(0)->GetWidth(), 64);
    text->Deactivate();
    EXPECT_TRUE(text->HasBoundFont()) << "the font stays bound";
}

TEST_F(GfxText2DTest, MeasuresTheTextOnlyWhenAsked)
{
    text->SetText("ab");
    EXPECT_TRUE(text->IsLayoutDirty());
    EXPECT_EQ(text->GetTextWidth(), 23.0f);
    EXPECT_FALSE(text->IsLayoutDirty());
    EXPECT_EQ(text->GetTextHeight(), 18.0f);
    EXPECT_EQ(text->GetTextBaseline(), 0.0f);
    EXPECT_EQ(text->GetTextVisibleHeight(), 18.0f);
    text->SetFont("Half");
    EXPECT_EQ(text->GetTextWidth(), 11.5f) << "in pixels of the font's size";
}

TEST_F(GfxText2DTest, WithoutAFontTheMeasuresWaitForOne)
{
    text->SetFont("Missing");
    text->SetText("ab");
    EXPECT_FALSE(text->GetFont());
    EXPECT_EQ(text->GetTextWidth(), 0.0f);
    EXPECT_EQ(text->GetFontHeight(), 0.0f);
    EXPECT_EQ(text->GetFontLineSpacing(), 0.0f);
    EXPECT_TRUE(text->IsLayoutDirty());
    text->SetFont("Default");
    EXPECT_EQ(text->GetTextWidth(), 23.0f);
    EXPECT_TRUE(text->Activate());
    text->SetFont("Missing");
    EXPECT_FALSE(text->HasBoundFont()) << "an active text rebinds at once";
    EXPECT_TRUE(text->PrepareRender(renderer->GetLowLevelRenderer()));
    EXPECT_FALSE(text->GetVertexBlock().IsValid()) << "nothing is built without a font";
    IndexedDrawRecorder recorder;
    EXPECT_FALSE(text->Render(std::shared_ptr<IRenderer>(&recorder, [](IRenderer*) {})));
}

struct SSizeCase
{
    const char* name;
    std::string text;
    const char* font;
    std::int32_t vertices;
    std::int32_t indices;
};

class GfxText2DSizes : public GfxText2DTest, public ::testing::WithParamInterface<SSizeCase>
{
};

TEST_P(GfxText2DSizes, BlocksGrowInStepsOfTwentyQuads)
{
    const SSizeCase& c = GetParam();
    text->SetFont(c.font);
    ASSERT_TRUE(text->Activate());
    text->SetText(c.text);
    text->PrepareRender(renderer->GetLowLevelRenderer());
    EXPECT_EQ(text->GetVertexBlock().GetCount(), c.vertices);
    EXPECT_EQ(text->GetIndexBlock().GetCount(), c.indices);
    EXPECT_FALSE(text->GetVertexBlock().IsDirty());
    EXPECT_FALSE(text->GetIndexBlock().IsDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GfxText2DSizes,
    ::testing::Values(SSizeCase{"ThreeCharactersInFiveBytes", "a\xE2\x82\xAC" "b", "Default", 80, 120},
                      SSizeCase{"TwentyOne", std::string(21, 'a'), "Default", 160, 240},
                      SSizeCase{"TenWithShadow", std::string(10, 'a'), "Shadowed", 80, 120},
                      SSizeCase{"ElevenWithShadow", std::string(11, 'a'), "Shadowed", 160, 240}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GfxText2DTest, ALoneByteA9DrawsTheCopyrightSign)
{
    ASSERT_TRUE(text->Activate());
    text->SetText("\xA9");
    const std::vector<SGlyphVertex> vertices = Vertices();
    ASSERT_GE(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].m_U, 0.5f);
    EXPECT_EQ(vertices[0].m_V, 0.25f);
    EXPECT_EQ(vertices[3].m_X - vertices[0].m_X, 15.0f);
}

TEST_F(GfxText2DTest, TheQuadsCarryTheTintAndTheShadowColour)
{
    text->SetFont("Shadowed");
    ASSERT_TRUE(text->Activate());
    text->SetText("a");
    text->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    const std::vector<SGlyphVertex> vertices = Vertices();
    ASSERT_GE(vertices.size(), 8u);
    EXPECT_EQ(vertices[0].m_Colour, 0x7F000000u) << "the shadow's alpha times the text's";
    EXPECT_EQ(vertices[4].m_Colour, 0x7FFF0000u);
    EXPECT_EQ(vertices[0].m_X, vertices[4].m_X + 2.0f);
    EXPECT_EQ(vertices[0].m_Y, vertices[4].m_Y + 3.0f);
    EXPECT_EQ(vertices[4].m_Y, 10.0f) << "the ascender 22 minus the glyph top 12";
}

TEST_F(GfxText2DTest, UnchangedTextOrColourLeavesTheBlocksClean)
{
    ASSERT_TRUE(text->Activate());
    text->SetText("ab");
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->PrepareRender(renderer->GetLowLevelRenderer());
    ASSERT_FALSE(text->GetVertexBlock().IsDirty());
    text->SetText("ab");
    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(text->GetVertexBlock().IsDirty());
    EXPECT_FALSE(text->GetIndexBlock().IsDirty());
    text->GetTextWidth();
    text->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
    EXPECT_TRUE(text->GetVertexBlock().IsDirty());
    EXPECT_FALSE(text->IsLayoutDirty()) << "a colour does not re-measure";
}

TEST_F(GfxText2DTest, DrawsOneRunPerPageWithAlphaBlendingAndGivesTheStatesBack)
{
    ASSERT_TRUE(text->Activate());
    text->SetText("1a1");
    text->PrepareRender(renderer->GetLowLevelRenderer());
    ASSERT_EQ(text->GetRuns().size(), 2u);
    EXPECT_EQ(text->GetRuns()[0], (SGlyphRun{0, 0, 2}));
    EXPECT_EQ(text->GetRuns()[1], (SGlyphRun{1, 6, 4}));

    IndexedDrawRecorder recorder;
    recorder.EnableAlphaTest(true);
    recorder.EnableAlphaBlend(false);
    recorder.SetSrcBlend(BlendFactor::One);
    recorder.SetDstBlend(BlendFactor::Zero);
    ASSERT_TRUE(text->Render(std::shared_ptr<IRenderer>(&recorder, [](IRenderer*) {})));
    ASSERT_EQ(recorder.draws.size(), 2u);
    const std::shared_ptr<CGfxFont> font = std::dynamic_pointer_cast<CGfxFont>(text->GetFont());
    EXPECT_EQ(recorder.draws[0].texture, font->GetPageTexture(0));
    EXPECT_EQ(recorder.draws[1].texture, renderer->GetNoTexture()) << "the fallback page";
    for (const SIndexedDraw& draw : recorder.draws) {
        EXPECT_EQ(draw.baseVertex, static_cast<std::uint32_t>(text->GetVertexBlock().GetFirst()));
        EXPECT_EQ(draw.vertexCount, 80u);
        EXPECT_TRUE(draw.alphaBlend);
        EXPECT_FALSE(draw.alphaTest);
        EXPECT_EQ(draw.source, BlendFactor::SrcAlpha);
        EXPECT_EQ(draw.destination, BlendFactor::InvSrcAlpha);
    }
    const std::uint32_t first = static_cast<std::uint32_t>(text->GetIndexBlock().GetFirst());
    EXPECT_EQ(recorder.draws[0].firstIndex, first);
    EXPECT_EQ(recorder.draws[0].triangles, 2u);
    EXPECT_EQ(recorder.draws[1].firstIndex, first + 6);
    EXPECT_EQ(recorder.draws[1].triangles, 4u);
    EXPECT_TRUE(recorder.IsAlphaTestEnabled());
    EXPECT_FALSE(recorder.IsAlphaBlendEnabled());
    EXPECT_EQ(recorder.GetSrcBlend(), BlendFactor::One);
    EXPECT_EQ(recorder.GetDstBlend(), BlendFactor::Zero);
}

TEST_F(GfxText2DTest, AnEmptyTextDrawsNothingAndSucceeds)
{
    ASSERT_TRUE(text->Activate());
    EXPECT_TRUE(text->PrepareRender(renderer->GetLowLevelRenderer()));
    EXPECT_FALSE(text->GetVertexBlock().IsValid());
    IndexedDrawRecorder recorder;
    EXPECT_TRUE(text->Render(std::shared_ptr<IRenderer>(&recorder, [](IRenderer*) {})));
    EXPECT_TRUE(recorder.draws.empty());
}

TEST_F(GfxText2DTest, TheLineIsDrawnSnappedToWholePixels)
{
    ASSERT_TRUE(text->Activate());
    text->SetText("a");
    matrix4 placed;
    placed.m[3][0] = 100.45f;
    placed.m[3][1] = 20.7f;
    text->SetTransform(placed);
    text->PrepareRender(renderer->GetLowLevelRenderer());
    IndexedDrawRecorder recorder;
    ASSERT_TRUE(text->Render(std::shared_ptr<IRenderer>(&recorder, [](IRenderer*) {})));
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].world.m[3][0], 100.0f);
    EXPECT_EQ(recorder.draws[0].world.m[3][1], 21.0f);

    text->SetTextFlag(false);
    recorder.draws.clear();
    text->Render(std::shared_ptr<IRenderer>(&recorder, [](IRenderer*) {}));
    EXPECT_EQ(recorder.draws.at(0).world.m[3][0], 100.45f);
}

TEST_F(GfxText2DTest, ASizeHalfTheGenerationSizeDrawsAtHalfScale)
{
    text->SetFont("Half");
    ASSERT_TRUE(text->Activate());
    text->SetText("a");
    text->PrepareRender(renderer->GetLowLevelRenderer());
    IndexedDrawRecorder recorder;
    ASSERT_TRUE(text->Render(std::shared_ptr<IRenderer>(&recorder, [](IRenderer*) {})));
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].world.m[0][0], 0.5f);
    EXPECT_EQ(recorder.draws[0].world.m[1][1], 0.5f);
}

// A text left inactive (its map left) whose font is changed meanwhile
// draws and measures with the new font once active again.
TEST_F(GfxText2DTest, AFontChangedWhileInactiveIsTheOneDrawnOnReactivation)
{
    ASSERT_TRUE(text->Activate());
    text->SetText("a");
    text->PrepareRender(renderer->GetLowLevelRenderer());
    ASSERT_TRUE(text->Deactivate());

    text->SetFont("Half");
    ASSERT_TRUE(text->GetFont());
    EXPECT_EQ(text->GetFont()->GetGenerationSize(), 48) << "measured with the font of the name while inactive";
    ASSERT_TRUE(text->Activate());
    text->PrepareRender(renderer->GetLowLevelRenderer());
    IndexedDrawRecorder recorder;
    ASSERT_TRUE(text->Render(std::shared_ptr<IRenderer>(&recorder, [](IRenderer*) {})));
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].world.m[0][0], 0.5f) << "drawn with the font set while inactive";
    const std::shared_ptr<CGfxFont> bound = std::dynamic_pointer_cast<CGfxFont>(text->GetFont());
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->GetGenerationSize(), 48);
    EXPECT_TRUE(bound->HasPages());
}

TEST_F(GfxText2DTest, ABackEndSwitchRebuildsTheBlocks)
{
    ASSERT_TRUE(text->Activate());
    text->SetText("ab");
    text->PrepareRender(renderer->GetLowLevelRenderer());
    ASSERT_TRUE(text->GetVertexBlock().IsValid());
    ASSERT_TRUE(renderer->SetRendererType(1));
    EXPECT_TRUE(text->GetVertexBlock().IsDirty());
    text->PrepareRender(renderer->GetLowLevelRenderer());
    EXPECT_TRUE(text->GetVertexBlock().IsValid());
    EXPECT_FALSE(text->GetIndexBlock().IsDirty());
}

} // namespace
} // namespace Kelvo::GfxTests
