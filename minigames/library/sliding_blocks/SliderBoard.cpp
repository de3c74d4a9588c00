#include "minigames/library/sliding_blocks/SliderBoard.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/DebugShapes.h"
#include "minigames/library/sliding_blocks/SliderBlock.h"

#include <algorithm>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSliderBoard, 0)

bool CSliderBoard::DeclareClass(CClassDeclaration<CSliderBoard>& c)
{
    using C = CSliderBoard;
    c.Field<&C::m_Layout>("Board Layout").Describe("Layout of the board.");
    for (const char* name : {"OnSlideBegin", "OnSlideEnd", "OnReset", "OnSolved"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    c.Function("Skip", &C::Skip);
    c.Function("Reset", &C::Reset);
    return true;
}

CSliderBoard::CSliderBoard() : m_Layout(kDefaultSliderBoardLayout) {}

CSliderBoard::~CSliderBoard() = default;

void CSliderBoard::RaiseSliderEvent(CHierarchyObject& object, const char* name)
{
    object.FireTrigger(name);
    object.FireActionList(name);
}

// ---- grid ----

std::pair<int32_t, int32_t> CSliderBoard::PointToGrid(const vec2& point) const
{
    return m_Geometry.PointToCell(point);
}

std::shared_ptr<CSliderBoard::Cell> CSliderBoard::GetCell(int32_t column, int32_t row) const
{
    if (column < 0 || column >= m_Columns || row < 0 || row >= m_Rows)
        return {};
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(m_Columns);
    return index < m_Cells.size() ? m_Cells[index] : nullptr;
}

std::shared_ptr<CSliderBoard::Cell> CSliderBoard::GetNeighbourCell(const Cell& cell, int32_t dx, int32_t dy) const
{
    return GetCell(cell.column + dx, cell.row + dy);
}

std::shared_ptr<CSliderBoard::Cell> CSliderBoard::GetCellAtPoint(const vec2& point) const
{
    const auto [column, row] = PointToGrid(point);
    return GetCell(column, row);
}

std::shared_ptr<CSliderBlock> CSliderBoard::GetBlockAtPoint(const vec2& point) const
{
    std::shared_ptr<Cell> cell = GetCellAtPoint(point);
    return cell ? cell->occupant : nullptr;
}

// ---- layout and geometry ----

bool CSliderBoard::ParseLayout(const std::string& text)
{
    SSliderGridLayout grid;
    if (!ParseSliderBoardLayout(text, grid))
        return false;
    m_Columns = grid.columns;
    m_Rows = grid.rows;
    m_Cells.clear();
    m_Cells.reserve(grid.cells.size());
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        auto cell = std::make_shared<Cell>();
        cell->column = static_cast<int32_t>(i % static_cast<size_t>(m_Columns));
        cell->row = static_cast<int32_t>(i / static_cast<size_t>(m_Columns));
        cell->centre = CellCentre(cell->column, cell->row);
        cell->movement = grid.cells[i].movement;
        cell->goal = grid.cells[i].goal;
        m_Cells.push_back(std::move(cell));
    }
    return true;
}

void CSliderBoard::RebuildFromLayout()
{
    if (ParseLayout(m_Layout)) {
        ResetBlocks();
        UpdateGeometry();
        return;
    }
    m_Rows = 0;
    m_Columns = 0;
    m_Cells.clear();
}

void CSliderBoard::UpdateGeometry()
{
    if (m_Geometry.Fit(GetWidth(), GetHeight(), m_Columns, m_Rows))
        for (const std::shared_ptr<Cell>& cell : m_Cells)
            cell->centre = CellCentre(cell->column, cell->row);
    LayoutBlocks();
}

vec2 CSliderBoard::PieceSpacePoint(CSliderBlock& block, const vec2& point)
{
    if (block.FindParent2D().get() == this)
        return point - GetPivot();
    return block.GlobalToParent(LocalToGlobal(point, true), false);
}

vec2 CSliderBoard::BoardPoint(CSliderBlock& block, const vec2& position)
{
    if (block.FindParent2D().get() == this)
        return position + GetPivot();
    return GlobalToLocal(block.ParentToGlobal(position, false), true);
}

void CSliderBoard::PlaceBlock(CSliderBlock& block, const vec2& pivot)
{
    block.SetPivotPosition(pivot);
    block.SetPosition(PieceSpacePoint(block, pivot));
    block.SetRotation(0.0f);
    block.SetScale(vec2(1.0f, 1.0f));
}

void CSliderBoard::LayoutBlocks()
{
    const std::vector<std::shared_ptr<CSliderBlock>> blocks = m_Blocks;
    for (const std::shared_ptr<CSliderBlock>& block : blocks) {
        int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (const auto& [dx, dy] : block->GetPieces()) {
            minX = std::min(minX, dx);
            maxX = std::max(maxX, dx);
            minY = std::min(minY, dy);
            maxY = std::max(maxY, dy);
        }
        const float w = GetCellWidth();
        const float h = GetCellHeight();
        block->SetWidth((static_cast<float>(maxX) - static_cast<float>(minX) + 1.0f) * w);
        block->SetHeight((static_cast<float>(maxY) - static_cast<float>(minY) + 1.0f) * h);
        block->SetPivot(vec2(w / 2.0f, h / 2.0f));
        const auto [x, y] = block->GetResetCell();
        PlaceBlock(*block, CellCentre(x, y));
    }
}

// ---- blocks ----

void CSliderBoard::AddBlock(const std::shared_ptr<CSliderBlock>& block)
{
    if (!block)
        return;
    m_Blocks.push_back(block);
    ResetBlocks();
}

void CSliderBoard::RemoveBlock(const std::shared_ptr<CSliderBlock>& block)
{
    std::erase(m_Blocks, block);
    ResetBlocks();
}

void CSliderBoard::ResetBlocks()
{
    for (const std::shared_ptr<Cell>& cell : m_Cells)
        cell->occupant.reset();
    for (const std::shared_ptr<CSliderBlock>& block : m_Blocks) {
        const auto [x, y] = block->GetInitialCell();
        block->SetResetCell({x, y});
        PlaceBlock(*block, CellCentre(x, y));
        for (const auto& [dx, dy] : block->GetPieces())
            if (std::shared_ptr<Cell> cell = GetCell(x + dx, y + dy))
                cell->occupant = block;
    }
    LayoutBlocks();
    m_Solved = false;
}

void CSliderBoard::ResumeArrangement()
{
    for (const std::shared_ptr<Cell>& cell : m_Cells)
        cell->occupant.reset();
    for (const std::shared_ptr<CSliderBlock>& block : m_Blocks) {
        vec2 loaded;
        const vec2 point = block->TakeLoadedPosition(loaded) ? BoardPoint(*block, loaded) : block->GetPivotPosition();
        const auto [x, y] = PointToGrid(point);
        if (GetCell(x, y))
            block->SetResetCell({x, y});
        const auto [column, row] = block->GetResetCell();
        for (const auto& [dx, dy] : block->GetPieces())
            if (std::shared_ptr<Cell> cell = GetCell(column + dx, row + dy))
                cell->occupant = block;
    }
    LayoutBlocks();
    m_Solved = TestSolved();
}

// ---- play ----

bool CSliderBoard::TestSolved() const
{
    if (m_Blocks.empty() || m_Cells.empty())
        return false;
    bool solvedNow = true;
    for (auto cell = m_Cells.begin(); solvedNow && cell != m_Cells.end(); ++cell) {
        const bool covered = (*cell)->occupant != nullptr;
        if (((*cell)->goal == SLIDER_GOAL_COVERED && !covered) || ((*cell)->goal == SLIDER_GOAL_EMPTY && covered))
            solvedNow = false;
    }
    for (auto block = m_Blocks.begin(); solvedNow && block != m_Blocks.end(); ++block) {
        const std::pair<int32_t, int32_t> target = (*block)->GetTargetCell();
        // A target outside the grid is no requirement.
        if (PointToGrid((*block)->GetPivotPosition()) != target && GetCell(target.first, target.second))
            solvedNow = false;
    }
    return solvedNow;
}

void CSliderBoard::CheckSolved()
{
    if (m_Blocks.empty() || m_Cells.empty())
        return;
    const bool solvedNow = TestSolved();
    const bool wasSolved = std::exchange(m_Solved, solvedNow);
    if (!wasSolved && solvedNow)
        RaiseSliderEvent(*this, "OnSolved");
}

void CSliderBoard::Skip()
{
    m_Locked = true;
    CheckSolved();
}

void CSliderBoard::Reset()
{
    m_Locked = false;
    m_Solved = false;
    // Where a saved game left the blocks no longer counts.
    vec2 loaded;
    for (const std::shared_ptr<CSliderBlock>& block : m_Blocks)
        block->TakeLoadedPosition(loaded);
    ResetBlocks();
    RaiseSliderEvent(*this, "OnReset");
}

// ---- scene-object hooks ----

void CSliderBoard::Destroy()
{
    m_Blocks.clear();
    CGameObject::Destroy();
}

void CSliderBoard::PreloadResources(bool listOnly)
{
    CGameObject::PreloadResources(listOnly);
    m_DebugShapes = CreateDebugShapes(GetSelf());
    if (!listOnly)
        RebuildFromLayout();
}

void CSliderBoard::OnLoad()
{
    CGameObject::OnLoad();
    RebuildFromLayout();
}

void CSliderBoard::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (!field)
        return;
    if (IsSizeField(field)) {
        UpdateGeometry();
    } else if (IsField<&CSliderBoard::m_Pivot>(field)) {
        // The grid stays on the board's rectangle wherever its pivot goes.
        for (const std::shared_ptr<CSliderBlock>& block : m_Blocks)
            PlaceBlock(*block, block->GetPivotPosition());
    } else if (IsField<&CSliderBoard::m_Layout>(field)) {
        RebuildFromLayout();
    }
}

} // namespace Kelvo
