// The cell grid's sizing from stored sides: a side beyond the largest board
// is refused whatever the other side, as a product of the two would not.
#include "minigames/library/collection_b/CellColumns.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Kelvo {
namespace {

TEST(CellColumns, EachSideAndTheProductAreBoundedBeforeAnythingIsMade)
{
    struct SCase
    {
        uint32_t columns;
        uint32_t rows;
        bool made;
    };
    const SCase cases[] = {
        {3, 2, true},
        {256, 256, true},
        {0, 0, true},
        {65536, 0, true},
        {4294967295u, 0, false},
        {0, 4294967295u, false},
        {65537, 0, false},
        {257, 256, false},
        {4294967295u, 4294967295u, false},
    };
    for (const SCase& c : cases) {
        CellColumns<int> grid(2, std::vector<std::weak_ptr<int>>(2));
        EXPECT_EQ(ResizeCellColumns(grid, c.columns, c.rows, "test board"), c.made) << c.columns << " x " << c.rows;
        if (!c.made) {
            EXPECT_TRUE(grid.empty());
            continue;
        }
        ASSERT_EQ(grid.size(), c.columns);
        for (const auto& column : grid)
            EXPECT_EQ(column.size(), c.rows);
    }
}

} // namespace
} // namespace Kelvo
