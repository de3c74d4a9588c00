// The maze's board text: one editor line in which the two typed characters
// backslash and "n" end a row. "0", space and "." are open cells, "1", "x"
// and "X" walls, "k"/"K" keys, "f"/"F" exits and "c"/"C" the start (the
// last one read); everything else is ignored. The grid is padded to an even
// width and an even number of rows, with an open row above and below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

enum class EMazeCellKind : uint8_t
{
    Open,
    Wall,
    Key,
    Exit,
};

struct SMazeBoardText
{
    int32_t columns = 0;
    int32_t rows = 0;
    // Row by row from the top.
    std::vector<EMazeCellKind> cells;
    bool hasStart = false;
    int32_t startColumn = 0;
    int32_t startRow = 0;

    EMazeCellKind At(int32_t column, int32_t row) const
    {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    }
};

// Larger padded grids are refused: a text of a few thousand characters could
// otherwise ask for billions of cells.
constexpr size_t kMostMazeCells = 65536;

// Always gives a board; false (with a log line) when the text's grid was too
// large and the board of an empty text was given in its place.
bool ReadMazeBoardText(const std::string& text, SMazeBoardText& board);

// 8 x top-left + 4 x top-right + 2 x bottom-left + bottom-right wall: the
// index of the piece texture drawn over a 2 x 2 group of cells.
int MazePieceMask(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

} // namespace Kelvo
