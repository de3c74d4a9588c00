#include "minigames/framework/LaidOutGrid.h"

#include "core/hierarchy/HierarchyObjectCollection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Kelvo {

namespace {

// Appends the value unless a kept one lies within the tolerance of it.
void AddDistinct(std::vector<float>& values, float value, float tolerance)
{
    if (std::none_of(values.begin(), values.end(), [&](float v) { return std::fabs(v - value) < tolerance; }))
        values.push_back(value);
}

float SmallestGap(const std::vector<float>& sorted)
{
    float gap = FLT_MAX;
    for (size_t i = 0; i + 1 < sorted.size(); ++i)
        gap = std::min(gap, sorted[i + 1] - sorted[i]);
    return gap;
}

// One value a smallest gap after the start of each gap wider than the limit;
// a gap wider still keeps the rest of its space empty.
void FillGaps(std::vector<float>& sorted, float step, float limit)
{
    const size_t pairs = sorted.empty() ? 0 : sorted.size() - 1;
    for (size_t i = 0; i < pairs; ++i)
        if (sorted[i + 1] - sorted[i] > limit)
            sorted.push_back(sorted[i] + step);
    std::sort(sorted.begin(), sorted.end());
}

// The first value within the tolerance; -1 when none is.
int IndexNear(const std::vector<float>& values, float value, float tolerance)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (std::fabs(values[i] - value) < tolerance)
            return static_cast<int>(i);
    return -1;
}

} // namespace

PieceGrid BuildPieceGrid(CHierarchyObject2D& board, const std::shared_ptr<CClassTypeInfo>& pieceClass,
                         float tolerance)
{
    PieceGrid grid;
    std::shared_ptr<IHierarchyObjectCollection> found = pieceClass ? board.CollectObjects(pieceClass) : nullptr;
    std::vector<std::shared_ptr<CHierarchyObject2D>> pieces;
    std::vector<vec2> places;
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (auto piece = std::dynamic_pointer_cast<CHierarchyObject2D>(found->GetAt(i))) {
            pieces.push_back(piece);
            places.push_back(board.GlobalToLocal(piece->GetGlobalPosition(), false));
        }
    std::vector<float> columns;
    std::vector<float> rows;
    for (const vec2& place : places)
        AddDistinct(columns, place.x, tolerance);
    for (const vec2& place : places)
        AddDistinct(rows, place.y, tolerance);
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    const float columnStep = SmallestGap(columns);
    const float rowStep = SmallestGap(rows);
    // Columns take a narrower gap as missing than rows do.
    FillGaps(columns, columnStep, 2.0f * columnStep - 2.0f * tolerance);
    FillGaps(rows, rowStep, 2.0f * rowStep + 2.0f * tolerance);
    grid.assign(rows.size(), std::vector<std::shared_ptr<CHierarchyObject2D>>(columns.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int column = IndexNear(columns, places[i].x, tolerance);
        const int row = IndexNear(rows, places[i].y, tolerance);
        if (column >= 0 && row >= 0)
            grid[static_cast<size_t>(row)][static_cast<size_t>(column)] = pieces[i];
    }
    return grid;
}

} // namespace Kelvo
