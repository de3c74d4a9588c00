// The grid-pushing board: a framed grid of cells read from "Board Layout",
// the register of the objects standing on it (player, blocks, traps and its
// own cells), which object occupies which cell, the player's clicks and drags
// turned into a path of cells, the walk along that path with its pushes and
// escapes from attacked cells, and the win test.
//
// Positions are board-local, measured from the board's corner (where its
// rectangle and the pointer's reading start): the centre of cell (c, r) is
// ((c + 0.5) * cell width, (r + 0.5) * cell height).
//
// Split by concern: SokobanBoard.cpp (grid, register, layout, reset),
// SokobanBoardPlanning.cpp (clicks, drags, routes and pushes) and
// SokobanBoardMovement.cpp (turning, walking, pushing, the end of a move,
// the win test, "Skip" and "Reset").
#pragma once

#include "game/objects/GameObject.h"
#include "minigames/framework/CellGridGeometry.h"
#include "minigames/library/grid_pushing/SokobanLayouts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CDebugShapes;
class CSokobanBlock;
class CSokobanCell;
class CSokobanObject;
class CSokobanTrap;

class CSokobanBoard : public CGameObject
{
    KELVO_DECLARE_CLASS(CSokobanBoard, CGameObject)

public:
    // The render layer the board keeps during a drag.
    static constexpr int32_t kDragLayer = 7;

    using CellList = std::vector<std::shared_ptr<CSokobanCell>>;

    CSokobanBoard();
    ~CSokobanBoard() override;

    // ---- grid and register (SokobanBoard.cpp) ----
    // Empty outside the grid or where no cell stands.
    std::shared_ptr<CSokobanCell> GetCell(int64_t column, int64_t row) const;
    std::shared_ptr<CSokobanCell> GetNeighbourCell(const CSokobanObject& object, int64_t dx, int64_t dy) const;
    SokobanOffset PointToGrid(const vec2& point) const { return m_Geometry.PointToCell(point); }
    std::shared_ptr<CSokobanCell> GetCellAtPoint(const vec2& point) const;
    vec2 CellCentre(int64_t column, int64_t row) const { return m_Geometry.CellCentre(column, row); }
    // Length 1; a zero vector stays zero.
    static vec2 UnitVector(const vec2& vector);
    // No duplicate check: an object registered twice stands twice.
    void RegisterObject(const std::shared_ptr<CSokobanObject>& object);
    // Removes every entry of the object.
    void UnregisterObject(const std::shared_ptr<CSokobanObject>& object);
    void OccupyCells(const CSokobanObject& object);
    void VacateCells(const CSokobanObject& object);
    void MoveObjectToCell(const std::shared_ptr<CSokobanObject>& object, const std::shared_ptr<CSokobanCell>& cell,
                          bool noTraps);
    void MoveObjectToPoint(const std::shared_ptr<CSokobanObject>& object, const vec2& point, bool noTraps);
    void MoveObjectToCoordinate(const std::shared_ptr<CSokobanObject>& object, SokobanOffset at, bool noTraps);
    // On the cell of its own coordinate, traps allowed.
    void SettleObject(const std::shared_ptr<CSokobanObject>& object);
    // Whether an active trap can strike the coordinate.
    bool IsAttacked(SokobanOffset coordinate) const;
    // Offers the cell to every active trap that reaches it.
    void TriggerTraps(const std::shared_ptr<CSokobanCell>& cell);
    // Every object back on its initial cell; the move, push and win ended.
    void ResetBoard();
    // Every object on the cell and with the activity a save kept.
    void ResumeArrangement();
    void LayoutObjects();
    void UpdateGeometry();
    void RebuildFromLayout();
    void ParseLayout();
    virtual void OnBoardReady() {}

    // ---- planning (SokobanBoardPlanning.cpp) ----
    bool PlanMove(std::shared_ptr<CSokobanCell> from, const std::shared_ptr<CSokobanCell>& to);
    // Shortest route over free floor; attacked cells cost more than any
    // route around them. Appended in walking order.
    bool FindPath(const std::shared_ptr<CSokobanCell>& source, const std::shared_ptr<CSokobanCell>& target,
                  CellList& out, bool includeSource) const;
    // The route search over a scan of every unvisited cell, kept for
    // comparison with FindPath's heap.
    bool FindPathByScan(const std::shared_ptr<CSokobanCell>& source, const std::shared_ptr<CSokobanCell>& target,
                        CellList& out, bool includeSource) const;
    bool CanPush(const std::shared_ptr<CSokobanCell>& standing, const std::shared_ptr<CSokobanCell>& block);
    void OnClick(int32_t kind, const vec2& position) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo&) override {}
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void GetExpectedGestures(GestureKindSet& kinds) override;

    // ---- movement and win (SokobanBoardMovement.cpp) ----
    void StartMove();
    void UpdateMovement(float seconds);
    void FinishMove();
    // A point on the walking curve and, when asked, its tangent.
    vec2 GetPathPoint(int32_t segment, float progress, vec2* tangent = nullptr) const;
    bool IsSolved() const;
    // Reflected: no more input; "OnSolved" when the board is solved.
    void Skip();
    // Reflected: input again, every object back, "OnReset".
    void Reset();
    // The angle of a facing direction, 0 up, pi/2 right.
    static float FacingAngle(float dx, float dy);

    // ---- state ----
    int32_t GetColumns() const { return m_Columns; }
    int32_t GetRows() const { return m_Rows; }
    float GetCellWidth() const { return m_Geometry.GetCellWidth(); }
    float GetCellHeight() const { return m_Geometry.GetCellHeight(); }
    const CellList& GetCells() const { return m_Cells; }
    const std::vector<std::shared_ptr<CSokobanTrap>>& GetTraps() const { return m_Traps; }
    const std::vector<std::shared_ptr<CSokobanBlock>>& GetBlocks() const { return m_Blocks; }
    const std::vector<std::shared_ptr<CSokobanObject>>& GetObjects() const { return m_Objects; }
    const std::shared_ptr<CSokobanObject>& GetPlayer() const { return m_Player; }
    const CellList& GetPath() const { return m_Path; }
    bool IsMoving() const { return m_Moving; }
    bool IsTurning() const { return m_Turning; }
    bool IsEscaping() const { return m_Escaping; }
    bool IsSkipping() const { return m_Skipping; }
    void SetSkipping(bool on) { m_Skipping = on; }
    bool GetSolved() const { return m_Solved; }
    void SetSolved(bool on) { m_Solved = on; }
    bool WasSolvedAnnounced() const { return m_SolvedAnnounced; }
    float GetFacingAngle() const { return m_FacingAngle; }
    SokobanOffset GetFacingDirection() const { return m_Facing; }
    const std::shared_ptr<CSokobanObject>& GetPushedObject() const { return m_Pushed; }
    bool IsLayoutPending() const { return m_LayoutPending; }
    void SetLayout(const std::string& text) { m_Layout = text; }
    float GetWalkSpeed() const { return m_WalkSpeed; }
    float GetRotationSpeed() const { return m_RotationSpeed; }
    std::shared_ptr<CDebugShapes> GetDebugShapes() const { return m_DebugShapes; }

    // ---- scene-object hooks ----
    void Update(float seconds) override;
    // Busy while a move plays; finishing plays it to its end.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    // The arrangement into the saved fields.
    void PrepareSave() override;
    void Destroy() override;
    void PreloadResources(bool listOnly) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    void RebuildCellIndex() const;
    // Board-local points are measured from the board's corner, where its
    // rectangle and grid start; a piece's position from its parent's pivot.
    vec2 PieceSpacePoint(CSokobanObject& object, const vec2& point);
    // The stored board position and the position drawn there.
    void PlaceAt(CSokobanObject& object, const vec2& point);
    // Player, then the facing angle written into it.
    void ApplyFacing();
    // The pushed object and the player raise the event.
    void RaisePushEvent(const char* name);
    // "OnPushBegin" when nothing is pushed and the cell holds a movable
    // object that is not the player.
    void BeginPushOf(const std::shared_ptr<CSokobanCell>& cell);
    // The first active trap reaching the cell raises "OnScarePlayer".
    void ScarePlayerAt(const CSokobanCell& cell);
    // Cuts the path after the next cell and comes back when it is attacked.
    void CheckEscape();
    // Sets the solved flag from the win test when the board has objects and cells.
    void TestSolved();
    // Raises "OnSolved" the first time the board is solved.
    void AnnounceSolved();

    std::string m_Layout;
    int32_t m_Rows = 0;
    int32_t m_Columns = 0;
    bool m_Parsing = false;
    bool m_LayoutPending = true;
    CellList m_Cells;
    std::vector<std::shared_ptr<CSokobanTrap>> m_Traps;
    std::vector<std::shared_ptr<CSokobanBlock>> m_Blocks;
    std::shared_ptr<CSokobanObject> m_Player;
    std::vector<std::shared_ptr<CSokobanObject>> m_Objects;
    CellList m_Path;
    bool m_Moving = false;
    bool m_Turning = false;
    bool m_Escaping = false;
    int32_t m_SegmentIndex = 0;
    float m_SegmentProgress = 0.0f;
    float m_TurnProgress = 0.0f;
    float m_FacingAngle = 0.0f;
    std::shared_ptr<CSokobanObject> m_Pushed;
    SokobanOffset m_Step{0, 0};
    SokobanOffset m_Facing{0, -1};
    float m_WalkSpeed = 10.0f;
    float m_RotationSpeed = 10.0f;
    vec2 m_DragStart;
    CCellGridGeometry m_Geometry;
    bool m_Skipping = false;
    bool m_Solved = false;
    bool m_SolvedAnnounced = false;
    // Saved state: the board was laid out, and the player's facing.
    bool m_SavedArrangement = false;
    vec2 m_SavedFacing{0.0f, -1.0f};
    std::shared_ptr<CDebugShapes> m_DebugShapes;
    // Per grid coordinate, the place in the cell list of the first cell
    // standing there (-1: none); rebuilt after cells come, go or move.
    mutable std::vector<int32_t> m_CellIndex;
    mutable bool m_CellIndexValid = false;
};

} // namespace Kelvo
