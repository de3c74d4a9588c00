// The cell of a board kept as rows of objects that holds a given object.
#include "minigames/framework/GridLookup.h"

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo {
namespace {

using GridRows = std::vector<std::vector<std::shared_ptr<CHierarchyObject>>>;

std::shared_ptr<CHierarchyObject> MakeGridObject(uint32_t word)
{
    MESK_GUID id{};
    id.Data1 = 0x51D0u + word;
    const std::string name = "Cell";
    auto object = std::dynamic_pointer_cast<CHierarchyObject>(
        FindClassByName("CHierarchyObject")->CreateInstance(&id, &name));
    EXPECT_TRUE(object);
    return object;
}

void ExpectCell(const vec2& got, float column, float row, const char* what)
{
    EXPECT_FLOAT_EQ(got.x, column) << what;
    EXPECT_FLOAT_EQ(got.y, row) << what;
}

TEST(FindInGrid, AnswersTheFirstCellHoldingTheObjectById)
{
    ASSERT_TRUE(CollectTypes());
    auto a = MakeGridObject(1);
    auto b = MakeGridObject(2);
    auto c = MakeGridObject(3);
    auto twinOfC = MakeGridObject(3);
    // Ragged rows with empty cells; b stands twice in row 1 and once in row 2.
    const GridRows grid = {{a, nullptr}, {nullptr, c, b, b}, {b}, {}};
    ExpectCell(FindInGrid(a, grid), 0, 0, "the first cell");
    ExpectCell(FindInGrid(b, grid), 2, 1, "the first row holding it, its first column there");
    ExpectCell(FindInGrid(twinOfC, grid), 1, 1, "another object with the same id matches");
    ExpectCell(FindInGrid(MakeGridObject(4), grid), -1, -1, "an object not on the board");
    ExpectCell(FindInGrid(std::shared_ptr<CHierarchyObject>(), grid), -1, -1, "an empty object, empty cells beside");
    ExpectCell(FindInGrid(a, GridRows{}), -1, -1, "a board without rows");
    ExpectCell(FindInGrid(a, GridRows{{}, {}}), -1, -1, "a board of empty rows");
}

TEST(FindInGrid, ScansEachRowOfARaggedBoardToItsOwnLength)
{
    ASSERT_TRUE(CollectTypes());
    auto far = MakeGridObject(9);
    const GridRows grid = {{MakeGridObject(5)}, {MakeGridObject(6), MakeGridObject(7), MakeGridObject(8), far}};
    ExpectCell(FindInGrid(far, grid), 3, 1, "a cell past the first row's length");
}

} // namespace
} // namespace Kelvo
