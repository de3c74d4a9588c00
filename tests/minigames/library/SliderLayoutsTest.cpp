// The sliding-block layout texts: the board's framed grid and a block's shape.
#include "minigames/library/sliding_blocks/SliderLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Pieces = std::vector<SliderPiece>;

TEST(SliderBoardLayout, TheDefaultIsAFiveByThreeGridWithTwoCoveredCellsBesideAFixedColumn)
{
    SSliderGridLayout grid;
    ASSERT_TRUE(ParseSliderBoardLayout(kDefaultSliderBoardLayout, grid));
    EXPECT_EQ(grid.columns, 5);
    EXPECT_EQ(grid.rows, 3);
    ASSERT_EQ(grid.cells.size(), 15u);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const SSliderCellSpec& cell = grid.cells[static_cast<size_t>(column + row * 5)];
            const bool covered = row > 0 && column == 4;
            const bool fixed = row > 0 && column == 3;
            EXPECT_EQ(cell.goal, covered ? SLIDER_GOAL_COVERED : SLIDER_GOAL_NONE) << column << "," << row;
            EXPECT_EQ(cell.movement, fixed ? SLIDER_MOVE_NONE : SLIDER_MOVE_BOTH) << column << "," << row;
        }
}

TEST(SliderBoardLayout, EveryCellCharacterHasItsMovementAndGoal)
{
    struct SCase
    {
        char c;
        uint32_t movement;
        uint32_t goal;
    };
    const SCase cases[] = {
        {' ', SLIDER_MOVE_BOTH, SLIDER_GOAL_NONE},        {'-', SLIDER_MOVE_HORIZONTAL, SLIDER_GOAL_NONE},
        {'|', SLIDER_MOVE_VERTICAL, SLIDER_GOAL_NONE},    {'X', SLIDER_MOVE_NONE, SLIDER_GOAL_NONE},
        {'c', SLIDER_MOVE_BOTH, SLIDER_GOAL_COVERED},     {'h', SLIDER_MOVE_HORIZONTAL, SLIDER_GOAL_COVERED},
        {'v', SLIDER_MOVE_VERTICAL, SLIDER_GOAL_COVERED}, {'C', SLIDER_MOVE_BOTH, SLIDER_GOAL_EMPTY},
        {'H', SLIDER_MOVE_HORIZONTAL, SLIDER_GOAL_EMPTY}, {'V', SLIDER_MOVE_VERTICAL, SLIDER_GOAL_EMPTY},
    };
    for (const SCase& c : cases) {
        SSliderGridLayout grid;
        ASSERT_TRUE(ParseSliderBoardLayout(std::string("XXX\nX") + c.c + "X\nXXX", grid)) << c.c;
        ASSERT_EQ(grid.cells.size(), 1u);
        EXPECT_EQ(grid.cells[0].movement, c.movement) << c.c;
        EXPECT_EQ(grid.cells[0].goal, c.goal) << c.c;
    }
}

TEST(SliderBoardLayout, ValidAndInvalidTexts)
{
    struct SCase
    {
        const char* text;
        bool valid;
        int columns;
        int rows;
    };
    const SCase cases[] = {
        {"# only a comment\\n\\n   \\n# and another", true, 0, 0},
        {"", true, 0, 0},
        {"XXXX\\nX  X\\nXXXX", true, 2, 1},
        {"XXXX\nX  X\nXXXX", true, 2, 1},
        {"  XXXX  \\n\tX  X\\n# between\\nXXXX\r\\n", true, 2, 1},
        {"XXXX\\nX  XX\\nXXXX", false, 0, 0},   // a line one longer than the first
        {"XXXX\\nX  X\\nXX X", false, 0, 0},    // a space in the frame
        {"XXXX\\n   X\\nXXXX", false, 0, 0},    // no frame on the left
        {"XXXX\\nX Q X\\nXXXX", false, 0, 0},   // wider and an unknown character
        {"XXXX\\nX QX\\nXXXX", false, 0, 0},    // an unknown character
        {"XXXX\\nXXXX", true, 2, 0},            // frame lines only: no cells
        {"XXXX\\nX  X", false, 0, 0},           // a space in the last frame line
        {"X", true, 0, 0},
    };
    for (const SCase& c : cases) {
        SSliderGridLayout grid;
        grid.columns = 9;
        EXPECT_EQ(ParseSliderBoardLayout(c.text, grid), c.valid) << c.text;
        EXPECT_EQ(grid.cells.size(), static_cast<size_t>(c.columns * c.rows)) << c.text;
        if (!c.valid || c.rows > 0) {
            EXPECT_EQ(grid.columns, c.columns) << c.text;
        }
    }
}

TEST(SliderBlockLayout, TheDefaultIsAnLWithThePivotOnTop)
{
    Pieces pieces;
    ASSERT_TRUE(ParseSliderBlockLayout(kDefaultSliderBlockLayout, pieces));
    EXPECT_EQ(pieces, (Pieces{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
}

TEST(SliderBlockLayout, ShapesAndFaults)
{
    struct SCase
    {
        const char* text;
        bool valid;
        Pieces pieces;
    };
    const Pieces before{{7, 7}};
    const SCase cases[] = {
        {"O X", false, {{0, 0}}},                       // a space inside the line; the pivot stays read
        {"O\\n X", true, {{0, 0}, {1, 1}}},
        {"OO", true, {{0, 0}, {1, 0}}},                 // a second O on the pivot's line is a piece
        {"O\\nO", false, before},                       // a pivot on two lines: nothing read
        {"XX\\n", false, before},                       // no pivot
        {" XO\\n\\n   \\nXX", true, {{-1, 0}, {0, 0}, {-2, 1}, {-1, 1}}},
        {"  # not a comment\\nO", false, {}},            // after spaces "#" is a shape character
        {"#  O\\nO", true, {{0, 0}}},
        {"O\tX", false, {{0, 0}}},                      // a tab is part of the shape
        {"OX\r\\nX", false, {{0, 0}, {1, 0}}},          // so is a carriage return
        {"XOX\\\\n", false, {{-1, 0}, {0, 0}, {1, 0}}}, // an escaped backslash stays in the line
    };
    for (const SCase& c : cases) {
        Pieces pieces = before;
        EXPECT_EQ(ParseSliderBlockLayout(c.text, pieces), c.valid) << c.text;
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

} // namespace
} // namespace Kelvo::test
