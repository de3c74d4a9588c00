// The developer overlay on its own: pooled texts in the default column, at a
// point or centred, the frame's lines as one mesh, and the grey strip.
#include "graphics/GfxDebugOverlay.h"

#include "core/base/MatrixMath.h"
#include "graphics/GfxCustom2D.h"
#include "graphics/GfxRenderer.h"
#include "graphics/GfxScene2D.h"
#include "graphics/GfxText2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::GfxTests {
namespace {

// A text whose font is 16 pixels high with 20 between lines, each
// character 8 pixels wide.
class CMeasuredText : public CGfxText2D
{
public:
    float GetFontHeight() override { return 16.0f; }
    float GetFontLineSpacing() override { return 20.0f; }
    float GetTextWidth() override { return 8.0f * static_cast<float>(GetText().size()); }
};

// A facade never brought up: it only makes the overlay's drawables and holds
// its default scene.
class COverlayRenderer : public CGfxRenderer
{
public:
    std::shared_ptr<IGfxText2D> CreateText2D() override
    {
        ++m_TextsMade;
        return std::make_shared<CMeasuredText>();
    }
    std::shared_ptr<IGfxScene2D> GetDefaultScene() override { return m_Scene; }

    std::shared_ptr<CGfxScene2D> m_Scene = std::make_shared<CGfxScene2D>();
    int m_TextsMade = 0;
};

vec2 Translation(const matrix4& m)
{
    return vec2(m.m[3][0], m.m[3][1]);
}

class GfxDebugOverlayTest : public ::testing::Test
{
protected:
    IGfxText2D& Text(std::size_t index) { return *m_Overlay.GetTexts().at(index).m_Text; }
    vec2 TextPosition(std::size_t index) { return Translation(Text(index).GetTransform()); }
    void DrawColumnText(const std::string& text)
    {
        m_Overlay.DrawTextAt(text, color(1, 1, 1, 1), CGfxDebugOverlay::kDefaultPosition,
                             CGfxDebugOverlay::kDefaultPosition);
    }
    CGfxCustom2D& Mesh(const std::shared_ptr<IGfxCustom2D>& mesh) { return dynamic_cast<CGfxCustom2D&>(*mesh); }
    bool InScene(const std::shared_ptr<IGfxObject>& object)
    {
        CGfxScene& scene = *m_Renderer.m_Scene;
        const auto removed = scene.RemoveObject(object);
        if (removed)
            scene.AddObject(object);
        return removed;
    }

    COverlayRenderer m_Renderer;
    CGfxDebugOverlay m_Overlay{m_Renderer};
};

TEST_F(GfxDebugOverlayTest, ColumnTextsStackByFontHeightAndPlacedTextsStayWhereTheyWere)
{
    DrawColumnText("one");
    m_Overlay.DrawTextAt("placed", color(1, 0, 0, 1), CGfxDebugOverlay::kDefaultPosition, 20);
    DrawColumnText("two");
    m_Overlay.DrawTextAt("origin", color(1, 0, 0, 1), 0, 0);
    DrawColumnText("three");
    ASSERT_EQ(m_Overlay.GetUsedTexts(), 5);
    m_Overlay.LayoutTexts();

    // Only the default position in both coordinates joins the column.
    const std::pair<std::size_t, vec2> placed[] = {
        {0, vec2(10, 10)}, {1, vec2(65535, 20)}, {2, vec2(10, 26)}, {3, vec2(0, 0)}, {4, vec2(10, 42)}};
    for (const auto& [index, position] : placed) {
        EXPECT_EQ(TextPosition(index).x, position.x) << Text(index).GetText();
        EXPECT_EQ(TextPosition(index).y, position.y) << Text(index).GetText();
        EXPECT_TRUE(Text(index).IsVisible()) << Text(index).GetText();
    }
    EXPECT_EQ(m_Overlay.GetUsedTexts(), 0) << "the next frame starts counting again";
}

TEST_F(GfxDebugOverlayTest, PooledTextsCarryTheRequestAndJoinTheDefaultSceneOnTop)
{
    m_Overlay.DrawTextAt("fps", color(0.5f, 0.25f, 1, 1), 7, 9);
    ASSERT_EQ(m_Overlay.GetTexts().size(), 1u);
    const std::shared_ptr<IGfxText2D> text = m_Overlay.GetTexts()[0].m_Text;
    EXPECT_EQ(text->GetText(), "fps");
    EXPECT_EQ(text->GetColor(), color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(text->GetRenderOrder(), 65100);
    EXPECT_EQ(text->GetLayer(), 15);
    EXPECT_TRUE(text->IsActive());
    EXPECT_TRUE(text->IsVisible());
    EXPECT_TRUE(InScene(text));
    EXPECT_EQ(TextPosition(0).x, 7.0f);
    EXPECT_EQ(TextPosition(0).y, 9.0f);
}

TEST_F(GfxDebugOverlayTest, TheEightyFirstTextOfAFrameIsDroppedAndThePoolIsReused)
{
    for (int i = 0; i < 81; ++i)
        DrawColumnText("line " + std::to_string(i));
    EXPECT_EQ(m_Overlay.GetTexts().size(), 80u);
    EXPECT_EQ(m_Overlay.GetUsedTexts(), 80);
    EXPECT_EQ(Text(79).GetText(), "line 79");
    m_Overlay.LayoutTexts();

    // A frame of fewer texts reuses the first entries and hides the rest.
    DrawColumnText("again");
    DrawColumnText("and again");
    m_Overlay.LayoutTexts();
    EXPECT_EQ(m_Renderer.m_TextsMade, 80);
    EXPECT_EQ(Text(0).GetText(), "again");
    EXPECT_EQ(Text(1).GetText(), "and again");
    // Laid out in the next frame's layout, after being asked for.
    EXPECT_TRUE(Text(0).IsVisible());
    EXPECT_TRUE(Text(1).IsVisible());
    for (std::size_t i = 2; i < 80; ++i)
        EXPECT_FALSE(Text(i).IsVisible()) << i;
}

TEST_F(GfxDebugOverlayTest, ACentredTextIsMovedByHalfItsWidthAndLineSpacingAndLeftAloneByTheLayout)
{
    DrawColumnText("column");
    m_Overlay.DrawTextCentered(vec2(624, 480), "Avg Fps 50", color(1, 1, 1, 1));
    DrawColumnText("next");
    m_Overlay.LayoutTexts();
    // 10 characters of 8 pixels, lines 20 apart.
    EXPECT_EQ(TextPosition(1).x, 624.0f - 40.0f);
    EXPECT_EQ(TextPosition(1).y, 480.0f - 10.0f);
    EXPECT_EQ(TextPosition(2).y, 26.0f) << "the centred text takes no room in the column";
}

TEST_F(GfxDebugOverlayTest, ClearingTheLinesRestartsTheTextsOfTheFrame)
{
    DrawColumnText("first");
    m_Overlay.DrawLine(vec2(0, 0), vec2(1, 1), color(1, 1, 1, 1));
    m_Overlay.ClearLines();
    EXPECT_TRUE(m_Overlay.GetLines().empty());
    DrawColumnText("second");
    EXPECT_EQ(m_Overlay.GetTexts().size(), 1u);
    EXPECT_EQ(Text(0).GetText(), "second");
}

TEST_F(GfxDebugOverlayTest, WithoutADefaultSceneTextsAreDropped)
{
    m_Renderer.m_Scene.reset();
    DrawColumnText("lost");
    m_Overlay.DrawTextCentered(vec2(1, 1), "lost too", color(1, 1, 1, 1));
    EXPECT_TRUE(m_Overlay.GetTexts().empty());
    EXPECT_EQ(m_Overlay.GetUsedTexts(), 0);
}

TEST_F(GfxDebugOverlayTest, TheLinesOfAFrameBecomeOneLineMeshThatHidesInAFrameWithout)
{
    m_Overlay.UpdateLines();
    EXPECT_FALSE(m_Overlay.GetLineMesh()) << "made on first need";

    m_Overlay.DrawLine(vec2(1, 2), vec2(3, 4), color(1, 0, 0, 1));
    m_Overlay.DrawLine(vec2(5, 6), vec2(7, 8), color(0, 1, 0, 0.5f));
    m_Overlay.UpdateLines();
    ASSERT_TRUE(m_Overlay.GetLineMesh());
    CGfxCustom2D& mesh = Mesh(m_Overlay.GetLineMesh());
    EXPECT_FALSE(mesh.IsBuilding());
    EXPECT_EQ(mesh.GetPrimitiveType(), 2);
    EXPECT_EQ(mesh.GetPrimitiveCount(), 2u);
    EXPECT_EQ(mesh.GetPositions(), (std::vector<vec2>{vec2(1, 2), vec2(3, 4), vec2(5, 6), vec2(7, 8)}));
    EXPECT_EQ(mesh.GetColors(),
              (std::vector<color>{color(1, 0, 0, 1), color(1, 0, 0, 1), color(0, 1, 0, 0.5f), color(0, 1, 0, 0.5f)}));
    EXPECT_EQ(mesh.GetIndices(), (std::vector<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(mesh.GetRenderOrder(), 100);
    EXPECT_EQ(mesh.GetBlendMode(), 1);
    EXPECT_FALSE(mesh.GetDrawFlagA()) << "no texture";
    EXPECT_TRUE(mesh.IsActive());
    EXPECT_TRUE(mesh.IsVisible());
    EXPECT_TRUE(InScene(m_Overlay.GetLineMesh()));
    EXPECT_TRUE(m_Overlay.GetLines().empty()) << "lines last one frame";

    m_Overlay.UpdateLines();
    EXPECT_FALSE(mesh.IsVisible());

    m_Overlay.DrawLine(vec2(9, 9), vec2(0, 0), color(1, 1, 1, 1));
    m_Overlay.UpdateLines();
    EXPECT_TRUE(mesh.IsVisible());
    EXPECT_EQ(mesh.GetPositions(), (std::vector<vec2>{vec2(9, 9), vec2(0, 0)})) << "rebuilt, not appended";
}

TEST_F(GfxDebugOverlayTest, TheGreyStripHasFifteenSwatchesEachDarkerByTheBlendFactor)
{
    m_Overlay.ShowGreyStrip(false);
    EXPECT_FALSE(m_Overlay.GetGreyStrip()) << "made on first need";
    m_Overlay.ShowGreyStrip(true);
    ASSERT_TRUE(m_Overlay.GetGreyStrip());
    CGfxCustom2D& strip = Mesh(m_Overlay.GetGreyStrip());
    EXPECT_EQ(strip.GetPrimitiveType(), 1);
    EXPECT_EQ(strip.GetPrimitiveCount(), 30u);
    ASSERT_EQ(strip.GetPositions().size(), 60u);
    ASSERT_EQ(strip.GetColors().size(), 60u);
    ASSERT_EQ(strip.GetIndices().size(), 90u);
    for (int k = 0; k < 15; ++k) {
        const float left = 50.0f * static_cast<float>(k);
        const std::size_t first = 4u * static_cast<std::size_t>(k);
        EXPECT_EQ(strip.GetPositions()[first], vec2(left, 0)) << k;
        EXPECT_EQ(strip.GetPositions()[first + 1], vec2(left + 50, 0)) << k;
        EXPECT_EQ(strip.GetPositions()[first + 2], vec2(left, 15)) << k;
        EXPECT_EQ(strip.GetPositions()[first + 3], vec2(left + 50, 15)) << k;
        const float grey = std::pow(0.87f, static_cast<float>(k));
        for (std::size_t v = first; v < first + 4; ++v) {
            EXPECT_NEAR(strip.GetColors()[v].r, grey, 1e-5f) << k;
            EXPECT_EQ(strip.GetColors()[v].r, strip.GetColors()[v].g);
            EXPECT_EQ(strip.GetColors()[v].r, strip.GetColors()[v].b);
            EXPECT_EQ(strip.GetColors()[v].a, 1.0f);
        }
        const std::size_t i = first + 1;
        const std::vector<std::uint16_t> triangles(strip.GetIndices().begin() + 6 * k,
                                                   strip.GetIndices().begin() + 6 * k + 6);
        EXPECT_EQ(triangles, (std::vector<std::uint16_t>{std::uint16_t(i - 1), std::uint16_t(i), std::uint16_t(i + 1),
                                                         std::uint16_t(i + 1), std::uint16_t(i), std::uint16_t(i + 2)}))
            << k;
    }
    EXPECT_NEAR(strip.GetColors()[56].r, 0.1423f, 0.0001f);
    EXPECT_EQ(strip.GetPositions()[57].x, 750.0f);
    EXPECT_EQ(strip.GetColor(), color(1, 1, 1, 1));
    EXPECT_EQ(strip.GetBlendMode(), 0);
    EXPECT_FALSE(strip.GetDrawFlagA());
    EXPECT_TRUE(strip.IsActive());
    EXPECT_TRUE(strip.IsVisible());
    EXPECT_TRUE(InScene(m_Overlay.GetGreyStrip()));

    m_Overlay.ShowGreyStrip(false);
    EXPECT_FALSE(strip.IsVisible());
    EXPECT_EQ(m_Overlay.GetGreyStrip().get(), &strip) << "kept for the next time";
}

TEST_F(GfxDebugOverlayTest, ReleasingDropsEveryDrawableAndTheyAreMadeAgainOnNeed)
{
    DrawColumnText("text");
    m_Overlay.DrawLine(vec2(0, 0), vec2(1, 1), color(1, 1, 1, 1));
    m_Overlay.UpdateLines();
    m_Overlay.ShowGreyStrip(true);
    m_Overlay.DrawLine(vec2(0, 0), vec2(2, 2), color(1, 1, 1, 1));
    const std::weak_ptr<IGfxCustom2D> lineMesh = m_Overlay.GetLineMesh();
    m_Overlay.Release();
    EXPECT_TRUE(m_Overlay.GetTexts().empty());
    EXPECT_EQ(m_Overlay.GetUsedTexts(), 0);
    EXPECT_TRUE(m_Overlay.GetLines().empty());
    EXPECT_FALSE(m_Overlay.GetGreyStrip());
    EXPECT_TRUE(lineMesh.expired()) << "the scene holds its objects weakly";

    DrawColumnText("again");
    m_Overlay.DrawLine(vec2(0, 0), vec2(1, 1), color(1, 1, 1, 1));
    m_Overlay.UpdateLines();
    m_Overlay.ShowGreyStrip(true);
    EXPECT_EQ(m_Overlay.GetTexts().size(), 1u);
    EXPECT_TRUE(m_Overlay.GetLineMesh());
    EXPECT_TRUE(m_Overlay.GetGreyStrip());
}

} // namespace
} // namespace Kelvo::GfxTests
