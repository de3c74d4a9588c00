// The saved arrangement of a picture puzzle: one value per piece, in the
// board's row-major order, row x 256 + column of the cell the piece goes
// to, joined by ':' ("0:1:256:257" is a solved 2 x 2 board).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

struct SReliefCell
{
    int32_t Column = 0;
    int32_t Row = 0;
};

// Column and row are each taken modulo 256.
std::string FormatReliefSaveString(const std::vector<SReliefCell>& cells);

// The cells of a board of columns x rows pieces. A part is "0x" hex or
// decimal; an empty or out-of-range part repeats the value before it (0 for
// the first). False, cells untouched, when the part count differs from the
// piece count or a part names a cell outside the board or one already
// named: such an arrangement would leave a cell empty for good.
bool ParseReliefSaveString(const std::string& text, int32_t columns, int32_t rows, std::vector<SReliefCell>& cells);

} // namespace Kelvo
