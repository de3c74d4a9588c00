// The movement rules of the blocks and the board's drag hooks.
#include "minigames/library/sliding_blocks/SliderBoard.h"

#include "minigames/library/sliding_blocks/SliderBlock.h"
#include "platform/input/GestureEventInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

struct SStep
{
    uint32_t direction;
    int32_t dx;
    int32_t dy;
};

constexpr SStep kSteps[] = {
    {SLIDER_DIR_LEFT, -1, 0},
    {SLIDER_DIR_RIGHT, 1, 0},
    {SLIDER_DIR_UP, 0, -1},
    {SLIDER_DIR_DOWN, 0, 1},
};

} // namespace

uint32_t CSliderBoard::GetOpenDirections(int32_t column, int32_t row, const CSliderBlock& block) const
{
    std::shared_ptr<Cell> cell = GetCell(column, row);
    if (!cell)
        return 0;
    // The cell entered must allow the axis too, and be free or the block's own.
    auto enterable = [&](int32_t dx, int32_t dy, uint32_t axis) {
        std::shared_ptr<Cell> next = GetNeighbourCell(*cell, dx, dy);
        return next && (next->movement & axis) != 0 && (!next->occupant || next->occupant.get() == &block);
    };
    uint32_t open = 0;
    if (cell->movement & SLIDER_MOVE_HORIZONTAL) {
        if (enterable(-1, 0, SLIDER_MOVE_HORIZONTAL))
            open |= SLIDER_DIR_LEFT;
        if (enterable(1, 0, SLIDER_MOVE_HORIZONTAL))
            open |= SLIDER_DIR_RIGHT;
    }
    if (cell->movement & SLIDER_MOVE_VERTICAL) {
        if (enterable(0, -1, SLIDER_MOVE_VERTICAL))
            open |= SLIDER_DIR_UP;
        if (enterable(0, 1, SLIDER_MOVE_VERTICAL))
            open |= SLIDER_DIR_DOWN;
    }
    if (!(block.GetBlockType() & CSliderBlock::kMovesHorizontally))
        open &= ~static_cast<uint32_t>(SLIDER_DIR_HORIZONTAL);
    if (!(block.GetBlockType() & CSliderBlock::kMovesVertically))
        open &= ~static_cast<uint32_t>(SLIDER_DIR_VERTICAL);
    return open;
}

bool CSliderBoard::CanStep(const Cell& cell, uint32_t direction, const CSliderBlock& block) const
{
    return (GetOpenDirections(cell.column, cell.row, block) & direction) != 0;
}

CSliderBoard::SMoveRange CSliderBoard::ComputeMoveRange(const CSliderBlock& block) const
{
    const auto [ax, ay] = PointToGrid(block.GetPivotPosition());
    SMoveRange range;
    int32_t lowerX = 0, upperX = 0, lowerY = 0, upperY = 0;
    for (const SStep& step : kSteps) {
        int32_t steps = std::numeric_limits<int32_t>::max();
        for (const auto& [dx, dy] : block.GetPieces()) {
            int32_t n = 0;
            // Counted within the grid, so at most its size.
            for (std::shared_ptr<Cell> cell = GetCell(ax + dx, ay + dy); cell && CanStep(*cell, step.direction, block);
                 cell = GetNeighbourCell(*cell, step.dx, step.dy))
                ++n;
            steps = std::min(steps, n);
            if (n > 0)
                range.open |= step.direction;
        }
        switch (step.direction) {
        case SLIDER_DIR_LEFT: lowerX = -steps; break;
        case SLIDER_DIR_RIGHT: upperX = steps; break;
        case SLIDER_DIR_UP: lowerY = -steps; break;
        default: upperY = steps; break;
        }
    }
    if (upperX < lowerX || upperY < lowerY) {
        range.lowest = range.highest = block.GetPivotPosition();
        return range;
    }
    range.lowest = CellCentre(ax + lowerX, ay + lowerY);
    range.highest = CellCentre(ax + upperX, ay + upperY);
    return range;
}

void CSliderBoard::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = kDragLayer;
    if (m_Locked || m_Solved)
        return;
    const vec2 point = GlobalToLocal(info.position, true);
    m_DraggedBlock = GetBlockAtPoint(point);
    // A block whose pivot piece has no cell has no range, axis or landing cell.
    if (m_DraggedBlock) {
        const auto [column, row] = PointToGrid(m_DraggedBlock->GetPivotPosition());
        if (!GetCell(column, row))
            m_DraggedBlock.reset();
    }
    m_DragAxis = 0;
    m_GrabOffset = m_DraggedBlock ? point - m_DraggedBlock->GetPivotPosition() : vec2();
    m_SlideBegun = false;
}

void CSliderBoard::MoveOccupancy(const CSliderBlock& block, std::pair<int32_t, int32_t> from,
                                 std::pair<int32_t, int32_t> to)
{
    for (const auto& [dx, dy] : block.GetPieces())
        if (std::shared_ptr<Cell> cell = GetCell(from.first + dx, from.second + dy))
            cell->occupant.reset();
    for (const auto& [dx, dy] : block.GetPieces())
        if (std::shared_ptr<Cell> cell = GetCell(to.first + dx, to.second + dy))
            cell->occupant = m_DraggedBlock;
}

void CSliderBoard::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!m_DraggedBlock)
        return;
    std::shared_ptr<CSliderBlock> block = m_DraggedBlock;
    const vec2 point = GlobalToLocal(info.position, true);
    const vec2 offset = GlobalToLocalVector(info.grabOffset);
    const SMoveRange range = ComputeMoveRange(*block);
    const vec2 pivot = block->GetPivotPosition();
    const std::pair<int32_t, int32_t> start = PointToGrid(pivot);
    const vec2 startCentre = CellCentre(start.first, start.second);

    vec2 wanted = point - pivot - m_GrabOffset;
    const vec2 fromCentre((pivot.x - startCentre.x) / GetCellWidth(), (pivot.y - startCentre.y) / GetCellHeight());
    uint32_t axis = m_DragAxis;
    if (axis == 0 && fromCentre.Length() < kAxisChoiceRadius && (offset.x != 0.0f || offset.y != 0.0f)) {
        if (std::fabs(wanted.y) * kAxisRatio < std::fabs(wanted.x))
            axis = range.open & SLIDER_DIR_HORIZONTAL;
        else if (std::fabs(wanted.y) > std::fabs(wanted.x) * kAxisRatio)
            axis = range.open & SLIDER_DIR_VERTICAL;
        if (axis == 0)
            wanted = vec2();
    } else if (axis & SLIDER_DIR_HORIZONTAL) {
        wanted.y = 0.0f;
    } else if (axis & SLIDER_DIR_VERTICAL) {
        wanted.x = 0.0f;
    } else {
        wanted = vec2();
    }

    vec2 reached = pivot + wanted;
    reached.x = std::clamp(reached.x, std::min(range.lowest.x, range.highest.x), range.highest.x);
    reached.y = std::clamp(reached.y, std::min(range.lowest.y, range.highest.y), range.highest.y);
    if (axis & SLIDER_DIR_HORIZONTAL)
        reached.y = startCentre.y;
    else if (axis & SLIDER_DIR_VERTICAL)
        reached.x = startCentre.x;

    const std::pair<int32_t, int32_t> landing = PointToGrid(reached);
    if (landing != start)
        MoveOccupancy(*block, start, landing);
    PlaceBlock(*block, reached);
    m_DragAxis = axis;

    if (!m_SlideBegun) {
        RaiseSliderEvent(*this, "OnSlideBegin");
        RaiseSliderEvent(*block, "OnSlideBegin");
        m_SlideBegun = true;
    }
}

void CSliderBoard::HandleDragEnd(SDragGestureEventInfo&)
{
    if (!m_DraggedBlock)
        return;
    std::shared_ptr<CSliderBlock> block = m_DraggedBlock;
    const auto [column, row] = PointToGrid(block->GetPivotPosition());
    PlaceBlock(*block, CellCentre(column, row));
    m_SlideBegun = false;
    RaiseSliderEvent(*block, "OnSlideEnd");
    RaiseSliderEvent(*this, "OnSlideEnd");
    CheckSolved();
    m_DraggedBlock.reset();
}

void CSliderBoard::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.clear();
    kinds.insert(GESTURE_DRAG);
}

} // namespace Kelvo
