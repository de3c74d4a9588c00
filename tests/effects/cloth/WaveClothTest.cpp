// The wave cloth: wave tables read from text and generated, the default
// widget's swing, its clock, its densities and a new table taken over at
// run time without a jump.
#include "effects/cloth/Cloth2D.h"
#include "effects/cloth/VertexImage.h"

#include "tests/effects/cloth/ClothTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

constexpr float kTwoPi = 6.2831855f;

class WaveClothTest : public ClothWorldTest
{
protected:
    // A type-0 cloth of one absolute line and no relative ones.
    std::shared_ptr<CCloth2D> MakeOneLine(const std::string& line, float multiplier = 1.0f)
    {
        auto cloth = Make<CCloth2D>("Cloth");
        LoadField(cloth, "Width", "200");
        LoadField(cloth, "Height", "100");
        LoadField(cloth, "Points DescriptionRelative", "");
        LoadField(cloth, "Points Description", line);
        LoadField(cloth, "Time multiplier", std::to_string(multiplier));
        cloth->OnLoad();
        return cloth;
    }
    static std::vector<std::vector<float>> Parsed(const std::string& text)
    {
        auto cloth = std::make_shared<CCloth2D>();
        cloth->ParsePointsDescription(text);
        return cloth->GetWaveLines();
    }
};

TEST_F(WaveClothTest, TheDefaultWidgetSwingsItsTopCornersAndKeepsItsBottomEdge)
{
    auto cloth = MakeLoaded<CCloth2D>("Banner", 200.0f, 100.0f);
    auto mesh = MeshOf(cloth->GetDrawable());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->m_Quads.size(), 1u);
    m_Map->Update(0.8f);
    m_Map->Update(0.3f);
    const float t = m_Map->GetTime();
    ASSERT_EQ(mesh->m_Vertices.size(), 4u);
    EXPECT_NEAR(mesh->m_Vertices[0].x, std::sin(1.5f * t) * 20.0f, 1e-4f);
    EXPECT_NEAR(mesh->m_Vertices[1].x, 200.0f + std::sin(t + 60.0f) * -20.0f, 1e-4f);
    EXPECT_EQ(mesh->m_Vertices[0].y, 0.0f);
    EXPECT_EQ(mesh->m_Vertices[1].y, 0.0f);
    // The bottom right is the added corner, the bottom left a filler.
    EXPECT_EQ(mesh->m_Vertices[2], vec2(200.0f, 100.0f));
    EXPECT_EQ(mesh->m_Vertices[3], vec2(0.0f, 100.0f));
    EXPECT_EQ(mesh->m_Builds, 1);
    EXPECT_EQ(mesh->m_Overruns, 0);
}

TEST_F(WaveClothTest, TableTextIsReadLineByLineValueByValue)
{
    const struct
    {
        const char* text;
        std::vector<std::vector<float>> lines;
    } cases[] = {
        {"100, 50", {{100, 50, 1, 1, 0, 1, 1, 0}}},
        // Seven values leave y_shift at its start.
        {"1;2;3;4;5;6;7", {{1, 2, 3, 4, 5, 6, 7, 0}}},
        {"1;2;3;4;5;6;7;8;9", {{1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        // Words and zeros place nothing.
        {"pos_x, pos_y;\tx_amp; x_speed", {}},
        {"0,0; 0", {}},
        // atof: leading blanks skipped, trailing text ignored, no number is 0.
        {" \t12abc, 7", {{12, 7, 1, 1, 0, 1, 1, 0}}},
        {" ;5", {{0, 5, 1, 1, 0, 1, 1, 0}}},
        {",,;5", {{5, 0, 1, 1, 0, 1, 1, 0}}},
        // The escape and real line breaks both end lines; empty lines are skipped.
        {"1,1\\n\\n2,2\n\n3,3", {{1, 1, 1, 1, 0, 1, 1, 0}, {2, 2, 1, 1, 0, 1, 1, 0}, {3, 3, 1, 1, 0, 1, 1, 0}}},
        // A number beyond a float reads 0, as no number does.
        {"1e400, 5", {{0, 5, 1, 1, 0, 1, 1, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text), c.lines) << c.text;
}

TEST_F(WaveClothTest, GroupsBeyondTheFirstTakeTheirMissingValuesFromTheDefaults)
{
    const std::vector<std::vector<float>> lines = Parsed("1;2;3;4;5;6;7;8;9");
    ASSERT_EQ(lines.size(), 1u);
    SClothWave wave;
    ASSERT_TRUE(CCloth2D::GetWaveComponent(lines[0], 1, wave));
    EXPECT_EQ(wave.xAmplitude, 9.0f);
    EXPECT_EQ(wave.xSpeed, 1.0f);
    EXPECT_EQ(wave.xShift, 0.0f);
    EXPECT_EQ(wave.yAmplitude, 1.0f);
    EXPECT_EQ(wave.ySpeed, 1.0f);
    EXPECT_EQ(wave.yShift, 0.0f);
    EXPECT_FALSE(CCloth2D::GetWaveComponent(lines[0], 2, wave));
}

TEST_F(WaveClothTest, APositionAloneSwingsDiagonallyByTheFirstGroupsDefaults)
{
    auto cloth = MakeOneLine("100, 50");
    ASSERT_TRUE(cloth->GetDrawable());
    m_Map->Update(0.6f);
    const float t = m_Map->GetTime();
    ASSERT_EQ(cloth->GetPoints().size(), 1u);
    EXPECT_NEAR(cloth->GetPoints()[0].x, 100.0f + std::sin(t), 1e-5f);
    EXPECT_NEAR(cloth->GetPoints()[0].y, 50.0f + std::sin(t), 1e-5f);
}

TEST_F(WaveClothTest, PositionsOutsideTheWidgetAreBroughtToItsEdges)
{
    auto cloth = MakeOneLine("-40, 500\\nnan, 20");
    ASSERT_EQ(cloth->GetWaveLines().size(), 2u);
    EXPECT_EQ(cloth->GetWaveLines()[0][0], 0.0f);
    EXPECT_EQ(cloth->GetWaveLines()[0][1], 100.0f);
    EXPECT_EQ(cloth->GetWaveLines()[1][0], 0.0f);
}

TEST_F(WaveClothTest, GeneratedColumnsSwingLessTowardTheEdgeTheIncrementPointsAway)
{
    auto cloth = Make<CCloth2D>("Cloth");
    LoadField(cloth, "Width", "180");
    LoadField(cloth, "Cloth type", "1");
    cloth->OnLoad();
    const auto& lines = cloth->GetWaveLines();
    ASSERT_EQ(lines.size(), 20u);
    // Top then bottom of each column; amplitude 20 at the left, 0 at the right.
    EXPECT_EQ(lines[0], (std::vector<float>{0, 0, 0, 0, 0, 20, 10, 0}));
    EXPECT_EQ(lines[1][1], 100.0f);
    EXPECT_FLOAT_EQ(lines[2][0], 20.0f);
    EXPECT_FLOAT_EQ(lines[2][5], 20.0f * 160.0f / 180.0f);
    EXPECT_FLOAT_EQ(lines[19][0], 180.0f);
    EXPECT_FLOAT_EQ(lines[19][5], 0.0f);
    // One full period across the width.
    EXPECT_FLOAT_EQ(lines[19][7], kTwoPi);
    EXPECT_TRUE(cloth->GetDrawable());
}

TEST_F(WaveClothTest, GeneratedRowsAndGridsTakeTheirWavesFromBothSets)
{
    auto cloth = Make<CCloth2D>("Cloth");
    LoadField(cloth, "Width", "90");
    LoadField(cloth, "Height", "90");
    LoadField(cloth, "Cloth type", "2");
    cloth->OnLoad();
    ASSERT_EQ(cloth->GetWaveLines().size(), 20u);
    EXPECT_EQ(cloth->GetWaveLines()[3], (std::vector<float>{90, 10, 5, 10, kTwoPi / 9.0f, 0, 0, 0}));

    Field(cloth, "Cloth type")->SetInt(3);
    const auto& grid = cloth->GetWaveLines();
    ASSERT_EQ(grid.size(), 100u);
    // Row 1, column 2: its x waves are row 1's, its y waves column 2's.
    const std::vector<float>& point = grid[12];
    EXPECT_FLOAT_EQ(point[0], 20.0f);
    EXPECT_FLOAT_EQ(point[1], 10.0f);
    EXPECT_FLOAT_EQ(point[2], 5.0f);
    EXPECT_FLOAT_EQ(point[4], kTwoPi / 9.0f);
    EXPECT_FLOAT_EQ(point[5], 20.0f * 70.0f / 90.0f);
    EXPECT_FLOAT_EQ(point[7], kTwoPi * 2.0f / 9.0f);
    EXPECT_TRUE(cloth->GetDrawable());
}

TEST_F(WaveClothTest, DensitiesSetThroughTheirPropertiesStayBetweenTwoAndTwenty)
{
    auto cloth = MakeLoaded<CCloth2D>("Cloth", 100.0f, 100.0f);
    Field(cloth, "X density")->SetText("1");
    EXPECT_EQ(cloth->GetXDensity(), 2u);
    Field(cloth, "X density")->SetText("50");
    EXPECT_EQ(cloth->GetXDensity(), 20u);
    LoadField(cloth, "Y density", "0");
    Field(cloth, "X density")->SetText("7");
    EXPECT_EQ(cloth->GetYDensity(), 2u);
}

TEST_F(WaveClothTest, LoadedDensitiesBelowTwoDivideAsTwo)
{
    auto cloth = Make<CCloth2D>("Cloth");
    LoadField(cloth, "Cloth type", "3");
    LoadField(cloth, "X density", "1");
    LoadField(cloth, "Y density", "3");
    cloth->OnLoad();
    ASSERT_EQ(cloth->GetWaveLines().size(), 3u);
    for (const std::vector<float>& line : cloth->GetWaveLines())
        for (const float value : line)
            EXPECT_TRUE(std::isfinite(value));
    // No columns at all: an empty table, nothing drawn.
    LoadField(cloth, "X density", "0");
    Field(cloth, "Cloth type")->SetInt(1);
    EXPECT_TRUE(cloth->GetWaveLines().empty());
    EXPECT_FALSE(cloth->GetDrawable());
}

TEST_F(WaveClothTest, AHalfTimeMultiplierRunsAtHalfSpeedFromTheFirstUpdate)
{
    auto cloth = MakeOneLine("100, 50", 0.5f);
    m_Map->Update(1.0f);
    EXPECT_FLOAT_EQ(cloth->GetStartTime(), 1.0f);
    EXPECT_NEAR(cloth->GetPoints()[0].x, 100.0f + std::sin(1.0f), 1e-5f);
    m_Map->Update(1.0f);
    EXPECT_NEAR(cloth->GetPoints()[0].x, 100.0f + std::sin(1.5f), 1e-5f);
}

TEST_F(WaveClothTest, ANewRelativeTableCarriesOnFromTheCurrentShape)
{
    auto cloth = MakeLoaded<CCloth2D>("Banner", 200.0f, 100.0f);
    m_Map->Update(0.5f);
    const float t1 = m_Map->GetTime();
    const std::vector<vec2> before = cloth->GetPoints();
    ASSERT_EQ(before.size(), 2u);

    cloth->SetPointsDescriptionRelative("0,0; 20; 1.5; 0; 0; 0; 0\\n1,0; -20; 1; 60; 0; 0; 0\\n"
                                        "0.5,1; 10; 2; 0; 0; 0; 0");
    EXPECT_TRUE(cloth->IsIncremental());
    auto mesh = MeshOf(cloth->GetDrawable());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->m_Builds, 2);
    m_Map->Update(0.25f);
    const float t2 = m_Map->GetTime();
    const float t0 = t2 - 0.25f;
    ASSERT_EQ(cloth->GetPoints().size(), 3u);
    EXPECT_NEAR(t0, t1, 1e-6f);
    // The old points move on by the change of their waves only.
    EXPECT_NEAR(cloth->GetPoints()[0].x, before[0].x + (std::sin(1.5f * t2) - std::sin(1.5f * t0)) * 20.0f, 1e-4f);
    EXPECT_NEAR(cloth->GetPoints()[1].x, before[1].x + (std::sin(t2 + 60.0f) - std::sin(t0 + 60.0f)) * -20.0f,
                1e-4f);
    // The new one starts at the origin, not at its place in the table.
    EXPECT_NEAR(cloth->GetPoints()[2].x, (std::sin(2.0f * t2) - std::sin(2.0f * t0)) * 10.0f, 1e-4f);
    EXPECT_EQ(cloth->GetPoints()[2].y, 0.0f);

    // The map's next activation goes back to placing the points afresh.
    cloth->OnHierarchyActivated();
    EXPECT_FALSE(cloth->IsIncremental());
}

TEST_F(WaveClothTest, NoSizeKeepsTheOldMeshAndAnUnknownTypeDrawsNothing)
{
    auto cloth = MakeLoaded<CCloth2D>("Banner", 200.0f, 100.0f);
    auto mesh = MeshOf(cloth->GetDrawable());
    ASSERT_TRUE(mesh);
    Field(cloth, "Width")->SetFloat(0.0f);
    EXPECT_EQ(mesh->m_Builds, 1);
    EXPECT_EQ(cloth->GetDrawable(), mesh);
    Field(cloth, "Width")->SetFloat(200.0f);
    Field(cloth, "Cloth type")->SetInt(7);
    EXPECT_FALSE(cloth->GetDrawable());
    EXPECT_TRUE(cloth->GetGfxObjects().empty());
}

TEST_F(WaveClothTest, MapsForTheToolsDoNotAnimate)
{
    EXPECT_EQ(UpdatesInAToolsMap<CCloth2D>(), 0);
}

} // namespace
} // namespace Kelvo::Test
