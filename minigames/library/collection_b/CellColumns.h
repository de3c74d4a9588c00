// A board of cells held as columns of weak pointers: cell (x, y) is entry y
// of column x. The map owns the objects; the grid only indexes them.
#pragma once

#include "core/base/Log.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

template <class T>
using CellColumns = std::vector<std::vector<std::weak_ptr<T>>>;

// More cells than any board is drawn with; a size from a map beyond it is
// refused rather than allocated.
inline constexpr uint64_t kMaxBoardCells = 65536;

// Sizes the grid to the columns and rows, keeping the cells that remain and
// adding empty ones. A side or a size beyond kMaxBoardCells empties the grid
// (logged) and answers false.
template <class T>
bool ResizeCellColumns(CellColumns<T>& grid, uint32_t columns, uint32_t rows, const char* board)
{
    // Each side too: a side of 0 makes any product small, and the columns
    // alone are still made.
    if (columns > kMaxBoardCells || rows > kMaxBoardCells || static_cast<uint64_t>(columns) * rows > kMaxBoardCells) {
        Log("%s: a board of %u x %u cells is too large; it is left empty", board, columns, rows);
        grid.clear();
        return false;
    }
    grid.resize(columns);
    for (auto& column : grid)
        column.resize(rows);
    return true;
}

// The cell's object; empty outside the grid.
template <class T>
std::shared_ptr<T> CellAt(const CellColumns<T>& grid, int64_t x, int64_t y)
{
    if (x < 0 || y < 0 || static_cast<uint64_t>(x) >= grid.size())
        return nullptr;
    const auto& column = grid[static_cast<size_t>(x)];
    if (static_cast<uint64_t>(y) >= column.size())
        return nullptr;
    return column[static_cast<size_t>(y)].lock();
}

// Stores the object in the cell; nothing outside the grid.
template <class T>
void SetCell(CellColumns<T>& grid, int64_t x, int64_t y, const std::shared_ptr<T>& object)
{
    if (x < 0 || y < 0 || static_cast<uint64_t>(x) >= grid.size())
        return;
    auto& column = grid[static_cast<size_t>(x)];
    if (static_cast<uint64_t>(y) < column.size())
        column[static_cast<size_t>(y)] = object;
}

} // namespace Kelvo
