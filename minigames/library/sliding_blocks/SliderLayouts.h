// The two layout texts of the sliding-block puzzle, typed into one-line
// editor fields with "\n" for a line break: the board's framed grid of cells
// and a block's shape around its pivot piece.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

// Movement bits of a cell: which axes a block may step along through it.
enum ESliderMovement : uint32_t
{
    SLIDER_MOVE_NONE = 0,
    SLIDER_MOVE_HORIZONTAL = 1,
    SLIDER_MOVE_VERTICAL = 2,
    SLIDER_MOVE_BOTH = 3,
};

// What a cell must be for the puzzle to be solved.
enum ESliderGoal : uint32_t
{
    SLIDER_GOAL_NONE = 0,
    SLIDER_GOAL_EMPTY = 1,
    SLIDER_GOAL_COVERED = 2,
};

struct SSliderCellSpec
{
    uint32_t movement = SLIDER_MOVE_BOTH;
    uint32_t goal = SLIDER_GOAL_NONE;
};

// The grid inside the frame, row by row.
struct SSliderGridLayout
{
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<SSliderCellSpec> cells;
};

using SliderPiece = std::pair<int32_t, int32_t>;

// The examples the fields start with.
extern const char* const kDefaultSliderBoardLayout;
extern const char* const kDefaultSliderBlockLayout;

// False for a broken frame, lines of different lengths or an unknown cell
// character; the grid is then left empty. Comment lines begin with "#".
bool ParseSliderBoardLayout(const std::string& text, SSliderGridLayout& grid);

// Offsets (dx, dy) of the pieces from the pivot "O", in layout order. False
// without exactly one pivot line, or for any character but "O" and "X"
// inside a line; the pieces read before that character stay, and a text
// whose pivot is missing or repeated leaves the list as it was.
bool ParseSliderBlockLayout(const std::string& text, std::vector<SliderPiece>& pieces);

} // namespace Kelvo
