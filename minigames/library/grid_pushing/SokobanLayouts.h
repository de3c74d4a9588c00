// The layout texts of the grid-pushing puzzle, typed into one-line editor
// fields with "\n" for a line break: the board's framed grid, an object's
// shape around its pivot and the cells a trap watches around its pivot.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

using SokobanOffset = std::pair<int32_t, int32_t>;

// The examples the fields start with.
extern const char* const kDefaultSokobanBoardLayout;
extern const char* const kDefaultSokobanObjectLayout;
extern const char* const kDefaultSokobanTrapLayout;

// The grid inside the frame: one character per cell, row by row (a space
// past the end of a short line).
struct SSokobanBoardText
{
    // False when no line is left after blank and comment lines go.
    bool hasLines = false;
    int32_t columns = 0;
    int32_t rows = 0;
    std::string cells;

    char At(int32_t column, int32_t row) const
    {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    }
};

// Grids with more cells than this are refused (read as no lines): every cell
// becomes a scene object.
constexpr int64_t kMaxSokobanBoardCells = 1 << 16;

// Never fails: malformed text gives a smaller grid.
SSokobanBoardText ReadSokobanBoardText(const std::string& text);

// An object's shape: every line a row (comments and empty lines too), "O"
// the pivot, "X" a further cell, white space empty. False for another
// character, no pivot or two; the offsets are then left as they were.
bool ParseSokobanObjectLayout(const std::string& text, std::vector<SokobanOffset>& offsets);

// A trap's cells: blank and comment lines are no rows, each row a run of "X"
// and "O" between optional spaces, the first row holding an "O" gives the
// pivot. False for anything else; the offsets are then left as they were.
bool ParseSokobanTrapLayout(const std::string& text, std::vector<SokobanOffset>& offsets);

} // namespace Kelvo
