// The grid of equal cells that fills a board: the sliding-block and the
// grid-pushing boards both find their cells through it.
#include "minigames/framework/CellGridGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace Kelvo::test {
namespace {

using Cell = std::pair<int32_t, int32_t>;
constexpr int32_t kNoCell = std::numeric_limits<int32_t>::min();

TEST(CellGridGeometry, TheCellsShareTheBoardAndAnEmptyGridOrBoardHasNoCellSize)
{
    struct Case
    {
        float width, height;
        int32_t columns, rows;
        float cellWidth, cellHeight;
    };
    for (const Case& c : {Case{500.0f, 300.0f, 5, 3, 100.0f, 100.0f}, Case{90.0f, 40.0f, 3, 4, 30.0f, 10.0f},
                          Case{500.0f, 300.0f, 0, 3, 0.0f, 0.0f}, Case{500.0f, 300.0f, 5, -1, 0.0f, 0.0f},
                          Case{0.0f, 300.0f, 5, 3, 0.0f, 0.0f}, Case{500.0f, -2.0f, 5, 3, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.columns << "x" << c.rows);
        CCellGridGeometry grid;
        grid.Fit(7.0f, 7.0f, 1, 1);
        grid.Fit(c.width, c.height, c.columns, c.rows);
        EXPECT_EQ(grid.GetCellWidth(), c.cellWidth);
        EXPECT_EQ(grid.GetCellHeight(), c.cellHeight);
    }
}

TEST(CellGridGeometry, AFitTellsWhetherTheCellSizeChanged)
{
    CCellGridGeometry grid;
    EXPECT_FALSE(grid.Fit(0.0f, 0.0f, 5, 3)) << "no size before, none now";
    EXPECT_TRUE(grid.Fit(500.0f, 300.0f, 5, 3));
    EXPECT_FALSE(grid.Fit(500.0f, 300.0f, 5, 3));
    EXPECT_FALSE(grid.Fit(1000.0f, 300.0f, 10, 3)) << "more columns on a wider board keep the cells";
    EXPECT_TRUE(grid.Fit(500.0f, 600.0f, 5, 3)) << "a change on one axis is a change";
    EXPECT_TRUE(grid.Fit(500.0f, 600.0f, 0, 3));
}

TEST(CellGridGeometry, APointFallsInTheCellItLiesInAndOneBeyondTheIntegersInNone)
{
    CCellGridGeometry grid;
    grid.Fit(500.0f, 300.0f, 5, 3);
    struct Case
    {
        vec2 point;
        Cell cell;
    };
    for (const Case& c : {Case{vec2(0.0f, 0.0f), Cell(0, 0)}, Case{vec2(99.9f, 100.0f), Cell(0, 1)},
                          Case{vec2(450.0f, 250.0f), Cell(4, 2)}, Case{vec2(-0.5f, 310.0f), Cell(-1, 3)},
                          Case{vec2(1e30f, 50.0f), Cell(kNoCell, 0)}, Case{vec2(50.0f, -1e30f), Cell(0, kNoCell)},
                          Case{vec2(-1e12f, 0.0f), Cell(kNoCell, 0)},
                          Case{vec2(std::numeric_limits<float>::quiet_NaN(), 0.0f), Cell(kNoCell, 0)}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(grid.PointToCell(c.point), c.cell);
    }

    grid.Fit(0.0f, 300.0f, 5, 3);
    EXPECT_EQ(grid.PointToCell(vec2(0.0f, 0.0f)), Cell(kNoCell, kNoCell)) << "without cell size";
    EXPECT_EQ(grid.PointToCell(vec2(-1.0f, 5.0f)), Cell(kNoCell, kNoCell));
}

TEST(CellGridGeometry, ACellsCentreLiesHalfACellInOnBothAxes)
{
    CCellGridGeometry grid;
    grid.Fit(90.0f, 40.0f, 3, 4);
    EXPECT_EQ(grid.CellCentre(0, 0), vec2(15.0f, 5.0f));
    EXPECT_EQ(grid.CellCentre(2, 3), vec2(75.0f, 35.0f));
    EXPECT_EQ(grid.CellCentre(-1, 4), vec2(-15.0f, 45.0f)) << "outside the grid too";
    EXPECT_EQ(grid.PointToCell(grid.CellCentre(2, 1)), Cell(2, 1));
}

} // namespace
} // namespace Kelvo::test
