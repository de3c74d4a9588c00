// The simple cloth: a regular grid over the widget whose inner lines swing,
// its counts, a mesh that cannot be built, and maps for the tools.
#include "effects/cloth/SimpleCloth.h"
#include "effects/cloth/VertexImage.h"

#include "tests/effects/cloth/ClothTestSupport.h"

#include <cmath>

namespace Kelvo::Test {
namespace {

using SimpleClothTest = ClothWorldTest;

TEST_F(SimpleClothTest, TheDefaultGridSwingsItsInnerColumnsSidewaysOnly)
{
    auto cloth = MakeLoaded<CSimpleCloth>("Curtain", 90.0f, 60.0f);
    auto mesh = MeshOf(cloth->GetDrawable());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(cloth->GetBasePoints().size(), 8u);
    EXPECT_EQ(mesh->m_Quads.size(), 3u);
    EXPECT_EQ(mesh->m_Builds, 1);

    m_Map->Update(0.75f);
    m_Map->Update(0.5f);
    const float t = m_Map->GetTime();
    const float pi = 3.1415927f;
    // Quad k holds top k, top k + 1, bottom k + 1, bottom k.
    const float column1 = 30.0f + std::sin(t + 137.0f * pi / 180.0f) * 0.1f * 30.0f;
    const float column2 = 60.0f + std::sin(t + 274.0f * pi / 180.0f) * 0.1f * 30.0f;
    EXPECT_NEAR(mesh->m_Vertices[1].x, column1, 1e-4f);
    EXPECT_NEAR(mesh->m_Vertices[2].x, column1, 1e-4f);
    EXPECT_NEAR(mesh->m_Vertices[5].x, column2, 1e-4f);
    EXPECT_EQ(mesh->m_Vertices[0], vec2(0.0f, 0.0f));
    EXPECT_EQ(mesh->m_Vertices[3], vec2(0.0f, 60.0f));
    EXPECT_EQ(mesh->m_Vertices[10], vec2(90.0f, 60.0f));
    for (const vec2& vertex : mesh->m_Vertices)
        EXPECT_TRUE(vertex.y == 0.0f || vertex.y == 60.0f);
    // Frames only rewrite the vertices in place.
    EXPECT_EQ(mesh->m_Builds, 1);
    EXPECT_EQ(mesh->m_Updates, 2);
    EXPECT_EQ(mesh->m_QuadsChanged, 0);
    EXPECT_EQ(mesh->m_Overruns, 0);
}

TEST_F(SimpleClothTest, InnerRowsSwingUpAndDown)
{
    auto cloth = MakeLoaded<CSimpleCloth>("Flag", 90.0f, 60.0f);
    Field(cloth, "Rows Count")->SetText(std::to_string(3));
    auto mesh = MeshOf(cloth->GetDrawable());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->m_Quads.size(), 9u);
    m_Map->Update(0.4f);
    const float t = m_Map->GetTime();
    // Row 1 of the left column: the left edge of quad 3 (its top corner).
    const float row1 = 20.0f + std::sin(t + 137.0f * 3.1415927f / 180.0f) * 0.1f * 20.0f;
    EXPECT_NEAR(mesh->m_Vertices[12].y, row1, 1e-4f);
    EXPECT_EQ(mesh->m_Vertices[12].x, 0.0f);
}

TEST_F(SimpleClothTest, RowsCloserThanTheToleranceDropTheMeshAndDrawNothing)
{
    auto cloth = MakeLoaded<CSimpleCloth>("Curtain", 100.0f, 50.0f);
    ASSERT_TRUE(cloth->GetDrawable());
    Field(cloth, "Rows Count")->SetText(std::to_string(8));
    EXPECT_FALSE(cloth->GetVertexImage());
    EXPECT_FALSE(cloth->GetDrawable());
    EXPECT_TRUE(cloth->GetGfxObjects().empty());
    // Later changes find nothing to rebuild until the next load.
    Field(cloth, "Rows Count")->SetText(std::to_string(1));
    EXPECT_FALSE(cloth->GetDrawable());
    m_Map->Update(0.1f);
    cloth->OnLoad();
    EXPECT_TRUE(cloth->GetDrawable());
}

TEST_F(SimpleClothTest, CountsSetThroughTheirPropertiesStayBetweenOneAndEight)
{
    const struct
    {
        uint32_t set;
        uint32_t kept;
    } cases[] = {{0, 1}, {12, 8}, {5, 5}, {0xFFFFFFFFu, 1}};
    auto cloth = MakeLoaded<CSimpleCloth>("Curtain", 100.0f, 100.0f);
    for (const auto& c : cases) {
        // The top value is -1 as a signed number.
        Field(cloth, "Columns Count")->SetInt(static_cast<int32_t>(c.set));
        EXPECT_EQ(cloth->GetColumnsCount(), c.kept) << c.set;
    }
    // Both counts are clamped whichever changed.
    LoadField(cloth, "Rows Count", "30");
    Field(cloth, "Columns Count")->SetText(std::to_string(2));
    EXPECT_EQ(cloth->GetRowsCount(), 8u);
}

TEST_F(SimpleClothTest, LoadedCountsAreKeptButDivideAsAtLeastOneCell)
{
    auto cloth = Make<CSimpleCloth>("Curtain");
    LoadField(cloth, "Columns Count", "0");
    LoadField(cloth, "Rows Count", "0");
    cloth->OnLoad();
    EXPECT_EQ(cloth->GetColumnsCount(), 0u);
    auto mesh = MeshOf(cloth->GetDrawable());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->m_Quads.size(), 1u);
    m_Map->Update(0.5f);
    for (const vec2& vertex : mesh->m_Vertices)
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));
}

TEST_F(SimpleClothTest, AGridLargerThanAMeshHoldsIsNotDrawn)
{
    auto cloth = Make<CSimpleCloth>("Curtain");
    LoadField(cloth, "Columns Count", "200000");
    LoadField(cloth, "Rows Count", "100000");
    cloth->OnLoad();
    EXPECT_FALSE(cloth->GetDrawable());
    EXPECT_TRUE(cloth->GetBasePoints().empty());
}

TEST_F(SimpleClothTest, TheTextureAndBlendModeReachTheDrawable)
{
    auto cloth = MakeLoaded<CSimpleCloth>("Curtain", 100.0f, 100.0f);
    Field(cloth, "Texture Name")->SetString("cloth/red.png");
    auto mesh = MeshOf(cloth->GetDrawable());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->m_Texture, "cloth/red.png");
    EXPECT_EQ(mesh->m_Builds, 2);
}

TEST_F(SimpleClothTest, MapsForTheToolsDoNotAnimate)
{
    EXPECT_EQ(UpdatesInAToolsMap<CSimpleCloth>(), 0);
}

} // namespace
} // namespace Kelvo::Test
