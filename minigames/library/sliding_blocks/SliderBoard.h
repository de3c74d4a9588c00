// The sliding-block board: a framed grid read from "Board Layout", the
// blocks below it that registered themselves, which block covers which cell,
// the player's drags that slide one block along one axis and snap it to a
// cell, and the win test over the cells' goals and the blocks' targets.
//
// Positions are in board space, measured from the board's corner (where its
// rectangle and the pointer's reading start): cell (c, r) spans x from
// c * w to (c + 1) * w and y from r * h to (r + 1) * h.
//
// Split by concern: SliderBoard.cpp (layout, geometry, blocks, win) and
// SliderBoardDrag.cpp (movement rules and the drag hooks).
#pragma once

#include "game/objects/GameObject.h"
#include "minigames/framework/CellGridGeometry.h"
#include "minigames/library/sliding_blocks/SliderLayouts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {

class CDebugShapes;
class CSliderBlock;

// Direction bits of steps and of the drag axis.
enum ESliderDirection : uint32_t
{
    SLIDER_DIR_LEFT = 1,
    SLIDER_DIR_RIGHT = 2,
    SLIDER_DIR_UP = 4,
    SLIDER_DIR_DOWN = 8,
    SLIDER_DIR_HORIZONTAL = 3,
    SLIDER_DIR_VERTICAL = 12,
};

class CSliderBoard : public CGameObject
{
    KELVO_DECLARE_CLASS(CSliderBoard, CGameObject)

public:
    // The render layer the board keeps while one of its blocks is dragged.
    static constexpr int32_t kDragLayer = 7;
    // Horizontal wins over vertical when its part is this many times larger, and back.
    static constexpr float kAxisRatio = 1.2720196f;
    // The pivot must be this near its cell's centre, in cells, to choose an axis.
    static constexpr float kAxisChoiceRadius = 0.3615f;

    struct Cell
    {
        vec2 centre;
        int32_t column = 0;
        int32_t row = 0;
        uint32_t movement = SLIDER_MOVE_BOTH;
        uint32_t goal = SLIDER_GOAL_NONE;
        std::shared_ptr<CSliderBlock> occupant;
    };

    // Where a block's pivot can go in the current drag.
    struct SMoveRange
    {
        uint32_t open = 0;
        vec2 lowest;
        vec2 highest;
    };

    CSliderBoard();
    ~CSliderBoard() override;

    // ---- grid (SliderBoard.cpp) ----
    std::pair<int32_t, int32_t> PointToGrid(const vec2& point) const;
    std::shared_ptr<Cell> GetCell(int32_t column, int32_t row) const;
    std::shared_ptr<Cell> GetNeighbourCell(const Cell& cell, int32_t dx, int32_t dy) const;
    std::shared_ptr<Cell> GetCellAtPoint(const vec2& point) const;
    std::shared_ptr<CSliderBlock> GetBlockAtPoint(const vec2& point) const;
    int32_t GetColumns() const { return m_Columns; }
    int32_t GetRows() const { return m_Rows; }
    float GetCellWidth() const { return m_Geometry.GetCellWidth(); }
    float GetCellHeight() const { return m_Geometry.GetCellHeight(); }
    const std::vector<std::shared_ptr<Cell>>& GetCells() const { return m_Cells; }

    // ---- blocks (SliderBoard.cpp) ----
    // A block registered twice stands in the list twice; both go on removal.
    void AddBlock(const std::shared_ptr<CSliderBlock>& block);
    void RemoveBlock(const std::shared_ptr<CSliderBlock>& block);
    const std::vector<std::shared_ptr<CSliderBlock>>& GetBlocks() const { return m_Blocks; }
    // Every block on its initial cell, the occupancy anew, not solved.
    void ResetBlocks();
    // Every block on the cell a saved game left it on, or where it stands,
    // the occupancy anew, solved or not without an event.
    void ResumeArrangement();
    void LayoutBlocks();
    void UpdateGeometry();
    void RebuildFromLayout();
    bool ParseLayout(const std::string& text);
    void SetLayout(const std::string& text) { m_Layout = text; }
    const std::string& GetLayout() const { return m_Layout; }

    // ---- play (SliderBoard.cpp) ----
    // Raises "OnSolved" when the board turns solved.
    void CheckSolved();
    // The cells' goals and the blocks' targets hold.
    bool TestSolved() const;
    // Reflected: stops drags and runs the win test; nothing moves.
    void Skip();
    // Reflected: unlocked, unsolved, every block back, "OnReset".
    void Reset();
    bool IsLocked() const { return m_Locked; }
    void SetLocked(bool on) { m_Locked = on; }
    bool IsSolved() const { return m_Solved; }
    void SetSolved(bool on) { m_Solved = on; }
    std::shared_ptr<CDebugShapes> GetDebugShapes() const { return m_DebugShapes; }
    // The trigger connections, then the event's action list.
    static void RaiseSliderEvent(CHierarchyObject& object, const char* name);

    // ---- movement and drags (SliderBoardDrag.cpp) ----
    uint32_t GetOpenDirections(int32_t column, int32_t row, const CSliderBlock& block) const;
    bool CanStep(const Cell& cell, uint32_t direction, const CSliderBlock& block) const;
    SMoveRange ComputeMoveRange(const CSliderBlock& block) const;
    std::shared_ptr<CSliderBlock> GetDraggedBlock() const { return m_DraggedBlock; }
    uint32_t GetDragAxis() const { return m_DragAxis; }

    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void GetExpectedGestures(GestureKindSet& kinds) override;

    // ---- scene-object hooks ----
    void Destroy() override;
    void PreloadResources(bool listOnly) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // Moves the occupancy of every piece from one pivot cell to another.
    void MoveOccupancy(const CSliderBlock& block, std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to);
    // The block's pivot at the board point, upright and unscaled.
    void PlaceBlock(CSliderBlock& block, const vec2& pivot);
    // A board point in the space of the block's position (its parent's,
    // measured from the parent's pivot).
    vec2 PieceSpacePoint(CSliderBlock& block, const vec2& point);
    vec2 BoardPoint(CSliderBlock& block, const vec2& position);
    vec2 CellCentre(int32_t column, int32_t row) const { return m_Geometry.CellCentre(column, row); }

    std::string m_Layout;
    int32_t m_Rows = 0;
    int32_t m_Columns = 0;
    std::vector<std::shared_ptr<Cell>> m_Cells;
    std::vector<std::shared_ptr<CSliderBlock>> m_Blocks;
    std::shared_ptr<CSliderBlock> m_DraggedBlock;
    uint32_t m_DragAxis = 0;
    vec2 m_GrabOffset;
    bool m_SlideBegun = false;
    CCellGridGeometry m_Geometry;
    bool m_Locked = false;
    bool m_Solved = false;
    std::shared_ptr<CDebugShapes> m_DebugShapes;
};

} // namespace Kelvo
