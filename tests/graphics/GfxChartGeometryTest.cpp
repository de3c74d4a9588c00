// Chart samples and geometry: the ring of rows, the sizes of the vertex and
// index data, the bands, stacked and unstacked series, and the value scale.
#include "graphics/GfxChart2D.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

// The top vertex of a series in a column, after the bands.
const SGfxColouredVertex& Top(const std::vector<SGfxColouredVertex>& vertices, const SGfxChartShape& shape,
                              std::uint32_t seriesCount, std::uint32_t column, std::uint32_t series)
{
    return vertices[4 * shape.bands + 2 * (column * seriesCount + series)];
}

TEST(ChartSeries, SetupFillsWhiteSeriesOfZeros)
{
    CGfxChartSeries series;
    series.Setup(3, 4);
    ASSERT_TRUE(series.SetValue(1, 9));
    ASSERT_TRUE(series.SetColor(2, color(1, 0, 0, 1)));
    series.Advance(1);

    series.Setup(2, 5);
    EXPECT_EQ(series.GetSeriesCount(), 2u);
    EXPECT_EQ(series.GetSampleCount(), 5u);
    EXPECT_EQ(series.GetCursor(), 0u);
    for (std::uint32_t j = 0; j < 2; ++j) {
        EXPECT_EQ(series.GetColor(j), color(1, 1, 1, 1));
        for (std::uint32_t row = 0; row < 5; ++row)
            EXPECT_EQ(series.GetValue(row, j), 0);
    }
}

TEST(ChartSeries, IndicesPastTheSeriesAreRefused)
{
    CGfxChartSeries series;
    series.Setup(5, 3);
    EXPECT_FALSE(series.SetValue(5, 1));
    EXPECT_FALSE(series.SetColor(5, color(1, 0, 0, 1)));
    EXPECT_EQ(series.GetColor(5), color(1, 1, 1, 1));
    EXPECT_TRUE(series.SetValue(4, 1));
    EXPECT_EQ(series.GetValue(0, 4), 1);
}

TEST(ChartSeries, AdvanceCopiesTheCurrentRowForward)
{
    struct SCase
    {
        const char* what;
        std::uint32_t startCursor;
        std::uint32_t count;
        std::vector<std::int32_t> rows;
        std::uint32_t cursor;
    };
    // Rows start as their own number; the cursor's row is then set to 30.
    const SCase cases[] = {
        {"one step", 0, 1, {30, 1, 2, 3, 4}, 1},
        {"three steps from the last row wrap", 4, 3, {30, 30, 2, 3, 30}, 2},
        {"no step", 2, 0, {0, 1, 30, 3, 4}, 2},
        {"a whole lap fills every row", 1, 5, {30, 30, 30, 30, 30}, 1},
        {"more than a lap", 3, 12, {30, 30, 30, 30, 30}, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CGfxChartSeries series;
        series.Setup(1, 5);
        // Single steps copy nothing.
        for (std::uint32_t row = 0; row < 5; ++row) {
            ASSERT_TRUE(series.SetValue(0, std::int32_t(row)));
            series.Advance(1);
        }
        for (std::uint32_t step = 0; step < c.startCursor; ++step)
            series.Advance(1);
        ASSERT_EQ(series.GetCursor(), c.startCursor);
        ASSERT_TRUE(series.SetValue(0, 30));
        series.Advance(c.count);
        for (std::uint32_t row = 0; row < 5; ++row)
            EXPECT_EQ(series.GetValue(row, 0), c.rows[row]) << "row " << row;
        EXPECT_EQ(series.GetCursor(), c.cursor);
    }
}

TEST(ChartSeries, WithoutSamplesNothingMoves)
{
    CGfxChartSeries series;
    series.Setup(2, 0);
    series.Advance(3);
    EXPECT_EQ(series.GetCursor(), 0u);
    EXPECT_FALSE(series.SetValue(1, 4)) << "there is no row to write to";
    EXPECT_TRUE(series.SetColor(1, color(0, 0, 1, 1))) << "the series exist";
}

TEST(ChartGeometry, SizesFollowBandsSamplesAndSeries)
{
    struct SCase
    {
        std::uint32_t series, samples, bands;
        std::uint32_t vertices, triangles;
    };
    const SCase cases[] = {
        {2, 5, 6, 44, 28},
        {1, 1, 6, 26, 12},
        {0, 0, 6, 24, 12},
        {3, 2, 0, 12, 6},
        {1, 200, 6, 424, 410},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << " series, " << c.samples << " samples, " << c.bands << " bands");
        EXPECT_EQ(GetChartVertexCount(c.series, c.samples, c.bands), c.vertices);
        EXPECT_EQ(GetChartTriangleCount(c.series, c.samples, c.bands), c.triangles);
        std::vector<std::uint16_t> indices;
        BuildChartIndices(c.series, c.samples, c.bands, indices);
        EXPECT_EQ(indices.size(), 3 * std::size_t(c.triangles));
        CGfxChartSeries series;
        series.Setup(c.series, c.samples);
        SGfxChartShape shape;
        shape.bands = c.bands;
        std::vector<SGfxColouredVertex> vertices(3);
        BuildChartVertices(series, shape, vertices);
        EXPECT_EQ(vertices.size(), c.vertices);
    }
}

TEST(ChartGeometry, IndicesJoinBandCornersAndNeighbouringColumns)
{
    std::vector<std::uint16_t> indices;
    BuildChartIndices(2, 2, 1, indices);
    // Band: 0..3; column 0 tops at 4 and 6, column 1 tops at 8 and 10.
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3, 5, 9, 4, 4, 9, 8, 7, 11, 6, 6, 11, 10}));
}

TEST(ChartGeometry, BandsReachOneUnitIntoTheNext)
{
    CGfxChartSeries series;
    SGfxChartShape shape;
    shape.bands = 4;
    std::vector<SGfxColouredVertex> vertices;
    BuildChartVertices(series, shape, vertices);
    ASSERT_EQ(vertices.size(), 16u);
    for (std::uint32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const float top = 50.0f * float(k);
        const float bottom = 50.0f * float(k + 1) + 1.0f;
        const SGfxColouredVertex expected[4] = {
            {0, top, 0, 0x99FFFFFF}, {300, top, 0, 0x99FFFFFF}, {0, bottom, 0, 0x99FFFFFF}, {300, bottom, 0, 0x99FFFFFF}};
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(vertices[4 * k + c].x, expected[c].x);
            EXPECT_EQ(vertices[4 * k + c].y, expected[c].y);
            EXPECT_EQ(vertices[4 * k + c].diffuse, expected[c].diffuse);
        }
    }
}

TEST(ChartGeometry, NewestSampleIsDrawnAtTheRightEdge)
{
    CGfxChartSeries series;
    series.Setup(1, 5);
    ASSERT_TRUE(series.SetValue(0, 30));
    series.Advance(1);
    EXPECT_EQ(series.GetValue(0, 0), 30);
    EXPECT_EQ(series.GetCursor(), 1u);

    const SGfxChartShape shape;
    std::vector<SGfxColouredVertex> vertices;
    BuildChartVertices(series, shape, vertices);
    for (std::uint32_t column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        const SGfxColouredVertex& top = Top(vertices, shape, 1, column, 0);
        EXPECT_FLOAT_EQ(top.x, 75.0f * float(column));
        EXPECT_FLOAT_EQ(top.y, column == 4 ? 100.0f : 200.0f);
        const SGfxColouredVertex& base = (&top)[1];
        EXPECT_EQ(base.x, top.x);
        EXPECT_EQ(base.y, 200.0f);
    }
}

TEST(ChartGeometry, SeriesStackOrStandOnTheBaseLine)
{
    struct SCase
    {
        const char* what;
        bool stacked;
        std::int32_t minValue, maxValue;
        float top0, base1, top1;
    };
    const SCase cases[] = {
        {"stacked", true, 0, 60, 200.0f - 200.0f / 3.0f, 200.0f - 200.0f / 3.0f, 100.0f},
        {"unstacked", false, 0, 60, 200.0f - 200.0f / 3.0f, 200.0f, 200.0f - 100.0f / 3.0f},
        {"only the span of the range scales", true, 10, 70, 200.0f - 200.0f / 3.0f, 200.0f - 200.0f / 3.0f, 100.0f},
        {"a wider range", false, -60, 60, 200.0f - 100.0f / 3.0f, 200.0f, 200.0f - 50.0f / 3.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CGfxChartSeries series;
        series.Setup(2, 2);
        ASSERT_TRUE(series.SetColor(1, color(1, 0, 0, 0.5f)));
        ASSERT_TRUE(series.SetValue(0, 20));
        ASSERT_TRUE(series.SetValue(1, 10));
        SGfxChartShape shape;
        shape.stacked = c.stacked;
        shape.minValue = c.minValue;
        shape.maxValue = c.maxValue;
        std::vector<SGfxColouredVertex> vertices;
        BuildChartVertices(series, shape, vertices);
        // The written row is the cursor's, drawn in the first column.
        const SGfxColouredVertex& top0 = Top(vertices, shape, 2, 0, 0);
        const SGfxColouredVertex& top1 = Top(vertices, shape, 2, 0, 1);
        EXPECT_NEAR(top0.y, c.top0, 1e-3f);
        EXPECT_NEAR((&top1)[1].y, c.base1, 1e-3f);
        EXPECT_NEAR(top1.y, c.top1, 1e-3f);
        EXPECT_EQ(top0.diffuse, 0xFFFFFFFFu);
        EXPECT_EQ(top1.diffuse, 0x7FFF0000u);
    }
}

TEST(ChartGeometry, OneSampleDrawsTheBandsOnly)
{
    CGfxChartSeries series;
    series.Setup(2, 1);
    ASSERT_TRUE(series.SetValue(0, 20));
    const SGfxChartShape shape;
    std::vector<SGfxColouredVertex> vertices;
    BuildChartVertices(series, shape, vertices);
    ASSERT_EQ(vertices.size(), 2u * (2 + 12));
    EXPECT_EQ(Top(vertices, shape, 2, 0, 0).x, 0.0f) << "a finite column, though nothing uses it";
    std::vector<std::uint16_t> indices;
    BuildChartIndices(2, 1, 6, indices);
    EXPECT_EQ(indices.size(), 36u);
}

} // namespace
} // namespace Kelvo
