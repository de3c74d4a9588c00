// The geometry of a board whose grid of equal cells fills the board's width
// and height: the cell size, the cell a board point falls in and the centre
// of a cell. Cell (c, r) spans x from c * w to (c + 1) * w and y from r * h
// to (r + 1) * h. The sliding-block board and the grid-pushing board lay
// their grids out alike and share it.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <utility>

namespace Kelvo {

class CCellGridGeometry
{
public:
    // The board's size over the columns and rows; no cell size (zero) while
    // the grid or the board is empty. True when the cell size changed.
    bool Fit(float boardWidth, float boardHeight, int32_t columns, int32_t rows);

    float GetCellWidth() const { return m_CellWidth; }
    float GetCellHeight() const { return m_CellHeight; }

    // (column, row) of the cell the point falls in. On an axis without a cell
    // size, or where the point lies beyond the integers, INT32_MIN: no cell.
    std::pair<int32_t, int32_t> PointToCell(const vec2& point) const;
    vec2 CellCentre(int64_t column, int64_t row) const;

private:
    float m_CellWidth = 0.0f;
    float m_CellHeight = 0.0f;
};

} // namespace Kelvo
