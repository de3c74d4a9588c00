// Boards whose pieces the designer laid out by hand: the pieces of one class
// (or classes derived from it) below the board, put into rows top to bottom
// and cells left to right by their place in the board's space. Places
// within the tolerance share a column or row. A column missing between two
// is kept as an empty column; rows take a wider gap before they count one
// as missing, so a single missing row leaves its neighbours adjacent.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CClassTypeInfo;

using PieceGrid = std::vector<std::vector<std::shared_ptr<CHierarchyObject2D>>>;

// Every row as long as the widest; empty cells hold null. Empty for an
// empty class record.
PieceGrid BuildPieceGrid(CHierarchyObject2D& board, const std::shared_ptr<CClassTypeInfo>& pieceClass,
                         float tolerance);

// The same grid with the pieces as T; a piece that is no T leaves its cell empty.
template <class T>
std::vector<std::vector<std::shared_ptr<T>>> BuildPieceGridOf(CHierarchyObject2D& board,
                                                             const std::shared_ptr<CClassTypeInfo>& pieceClass,
                                                             float tolerance)
{
    const PieceGrid grid = BuildPieceGrid(board, pieceClass, tolerance);
    std::vector<std::vector<std::shared_ptr<T>>> typed(grid.size());
    for (size_t row = 0; row < grid.size(); ++row)
        for (const std::shared_ptr<CHierarchyObject2D>& cell : grid[row])
            typed[row].push_back(std::dynamic_pointer_cast<T>(cell));
    return typed;
}

} // namespace Kelvo
