// The cloth mesh builder: points sorted into rows with a tolerance, missing
// columns filled, texture coordinates, quads and in-place moves.
#include "effects/cloth/VertexImage.h"

#include "tests/effects/cloth/ClothTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

// Each row as "x,y#index" entries separated by blanks, rows by " | ".
std::string RowsText(const CVertexImage& image)
{
    std::string text;
    for (const CVertexImage::Row& row : image.GetRows()) {
        text += text.empty() ? "" : " | ";
        for (size_t k = 0; k < row.size(); ++k) {
            char entry[64];
            std::snprintf(entry, sizeof(entry), "%s%g,%g#%d", k ? " " : "", static_cast<double>(row[k].x),
                          static_cast<double>(row[k].y), row[k].index);
            text += entry;
        }
    }
    return text;
}

TEST(VertexImageLines, EdgesJoinOnlyLinesTheyLieOn)
{
    const struct
    {
        float a, b;
        bool same;
    } cases[] = {
        {50.0f, 50.0f, true},   {50.0f, 59.9f, true},    {50.0f, 60.0f, false},  {0.0f, 5.0f, false},
        {5.0f, 0.0f, false},    {100.0f, 95.0f, false},  {95.0f, 100.0f, false}, {0.0f, 0.0f, true},
        {100.0f, 100.0f, true}, {-3.0f, 3.0f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVertexImage::IsSameLine(c.a, c.b, 100.0f), c.same) << c.a << " " << c.b;
}

TEST(VertexImageBuild, PointsBecomeRowsWithTheirFirstIndexAndTheCorners)
{
    CVertexImage image(nullptr);
    // Given out of order and one point twice; (50, 4) lies within the
    // tolerance of the top edge but never joins it. The corners (0, 0) and
    // (100, 100) are no input points.
    image.Build({{100.0f, 0.0f}, {50.0f, 4.0f}, {0.0f, 100.0f}, {100.0f, 0.0f}, {50.0f, 100.0f}}, 100.0f, 100.0f);
    EXPECT_EQ(RowsText(image), "0,0#5 50,0#-1 100,0#0 | 0,4#-1 50,4#1 100,4#-1 | 0,100#2 50,100#4 100,100#5");
    EXPECT_TRUE(image.Validate());
}

TEST(VertexImageBuild, PointsWithinTheToleranceShareARow)
{
    CVertexImage image(nullptr);
    image.Build({{30.0f, 40.0f}, {60.0f, 45.0f}}, 100.0f, 100.0f);
    // A filler appended to a row takes the height of the row's last vertex.
    EXPECT_EQ(RowsText(image), "0,0#2 30,0#-1 60,0#-1 100,0#-1 | 0,40#-1 30,40#0 60,45#1 100,45#-1 | "
                               "0,100#-1 30,100#-1 60,100#-1 100,100#2");
}

TEST(VertexImageBuild, RowsMissingAColumnGetFillersAtTheirOwnHeight)
{
    CVertexImage image(nullptr);
    image.Build({{0.0f, 0.0f}, {60.0f, 0.0f}, {30.0f, 50.0f}}, 100.0f, 100.0f);
    // The middle row had only its point; the others take its column and the
    // middle row takes theirs.
    EXPECT_EQ(RowsText(image), "0,0#0 30,0#-1 60,0#1 100,0#-1 | 0,50#-1 30,50#2 60,50#-1 100,50#-1 | "
                               "0,100#-1 30,100#-1 60,100#-1 100,100#3");
    EXPECT_TRUE(image.Validate());
}

TEST(VertexImageBuild, AChainOfCloseLinesNeverLeavesTheRange)
{
    // y values each within 10 of the next but not of all others: the
    // comparison is no strict weak order. Every point must come out once.
    std::vector<vec2> points;
    for (int i = 0; i < 200; ++i)
        points.push_back({static_cast<float>((i * 37) % 97) + 1.0f, static_cast<float>(i % 40) * 6.0f + 1.0f});
    CVertexImage image(nullptr);
    image.Build(points, 100.0f, 250.0f);
    std::vector<int> seen(points.size() + 1, 0);
    for (const CVertexImage::Row& row : image.GetRows())
        for (const CVertexImage::SVertex& vertex : row)
            if (vertex.index >= 0)
                ++seen.at(static_cast<size_t>(vertex.index));
    for (size_t i = 0; i < points.size(); ++i) {
        const bool duplicate = std::find(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(i),
                                         points[i]) != points.begin() + static_cast<std::ptrdiff_t>(i);
        EXPECT_EQ(seen[i], duplicate ? 0 : 1) << i;
    }
}

TEST(VertexImageBuild, UnequalRowsDropTheMeshAndTheDrawable)
{
    auto mesh = std::make_shared<CRecordedClothMesh>();
    CVertexImage image(mesh);
    // Rows 5 pixels apart merge into one row of two heights; the filler
    // search then leaves rows of different lengths.
    EXPECT_FALSE(image.BuildAndUpload({{20.0f, 20.0f}, {40.0f, 25.0f}, {40.0f, 30.0f}}, 100.0f, 100.0f));
    EXPECT_TRUE(image.GetRows().empty());
    EXPECT_FALSE(image.GetDrawable());
    EXPECT_EQ(mesh->m_Builds, 0);
    EXPECT_FALSE(image.SetPositions({{1.0f, 1.0f}}));
}

TEST(VertexImageBuild, NothingToBuildFromNoPointsOrWithoutDrawable)
{
    CVertexImage withoutDrawable(nullptr);
    EXPECT_FALSE(withoutDrawable.BuildAndUpload({{10.0f, 10.0f}}, 100.0f, 100.0f));
    auto mesh = std::make_shared<CRecordedClothMesh>();
    CVertexImage withoutPoints(mesh);
    EXPECT_FALSE(withoutPoints.BuildAndUpload({}, 100.0f, 100.0f));
    EXPECT_EQ(mesh->m_Builds, 0);
}

TEST(VertexImageUpload, QuadsHaveTheirOwnFourCornersAndMovesRewriteThemInPlace)
{
    auto mesh = std::make_shared<CRecordedClothMesh>();
    CVertexImage image(mesh);
    const std::vector<vec2> points = {{0.0f, 0.0f}, {50.0f, 0.0f}, {100.0f, 0.0f},
                                      {0.0f, 80.0f}, {50.0f, 80.0f}, {100.0f, 80.0f}};
    ASSERT_TRUE(image.BuildAndUpload(points, 100.0f, 80.0f));
    EXPECT_EQ(mesh->m_Builds, 1);
    ASSERT_EQ(mesh->m_Quads.size(), 2u);
    EXPECT_EQ(mesh->m_Quads[1], (std::array<int32_t, 4>{4, 5, 6, 7}));
    // Top left, top right, bottom right, bottom left.
    const std::vector<vec2> firstQuad = {{0, 0}, {50, 0}, {50, 80}, {0, 80}};
    EXPECT_EQ(std::vector<vec2>(mesh->m_Vertices.begin(), mesh->m_Vertices.begin() + 4), firstQuad);
    const std::vector<vec2> firstUv = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    EXPECT_EQ(std::vector<vec2>(mesh->m_TexCoords.begin(), mesh->m_TexCoords.begin() + 4), firstUv);

    // The middle column moves; the texture stays pinned to the vertices.
    std::vector<vec2> moved = points;
    moved[1].x = 60.0f;
    moved[4].x = 40.0f;
    EXPECT_TRUE(image.SetPositions(moved));
    EXPECT_EQ(mesh->m_Builds, 1);
    EXPECT_EQ(mesh->m_Updates, 1);
    EXPECT_EQ(mesh->m_QuadsChanged, 0);
    EXPECT_EQ(mesh->m_Overruns, 0);
    EXPECT_EQ(mesh->m_Vertices[1], vec2(60.0f, 0.0f));
    EXPECT_EQ(mesh->m_Vertices[2], vec2(40.0f, 80.0f));
    EXPECT_EQ(mesh->m_TexCoords[1], vec2(0.5f, 0.0f));
    // A shorter list moves only the vertices it reaches.
    EXPECT_TRUE(image.SetPositions({{5.0f, 5.0f}}));
    EXPECT_EQ(mesh->m_Vertices[0], vec2(5.0f, 5.0f));
    EXPECT_EQ(mesh->m_Vertices[1], vec2(60.0f, 0.0f));
}

} // namespace
} // namespace Kelvo::Test
