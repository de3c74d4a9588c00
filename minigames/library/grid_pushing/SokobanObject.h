// Everything that stands on a grid-pushing board: a shape of cells around a
// pivot read from "Object Layout", the initial cell, the activity that decides
// whether it takes part in play, and the flags the board's moves and the
// traps ask. The player and the blocks are plain kinds of it; traps and the
// board's own cells have their own classes. An object registers itself with
// the board above it, which moves it.
#pragma once

#include "game/objects/GameObject.h"
#include "minigames/library/grid_pushing/SokobanLayouts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CSokobanBoard;

// The kind codes the board sorts its objects by.
enum ESokobanObjectType : int32_t
{
    SOKOBAN_PLAIN = 0,
    SOKOBAN_BLOCK = 1,
    SOKOBAN_TRAP = 2,
    SOKOBAN_PLAYER = 3,
    SOKOBAN_CELL = 4,
};

class CSokobanObject : public CGameObject
{
    KELVO_DECLARE_CLASS(CSokobanObject, CGameObject)

public:
    CSokobanObject();
    ~CSokobanObject() override;

    virtual int32_t GetObjectType() const { return SOKOBAN_PLAIN; }
    // Shape, current cell := initial cell, registered with the board.
    virtual void PlaceAtInitialPosition();

    // The nearest ancestor that is a board.
    std::shared_ptr<CSokobanBoard> GetBoard() const;
    void AddToBoard();
    void RemoveFromBoard();
    // The board puts every object back on its initial cell.
    void RefreshBoard();
    // An invalid text empties the shape.
    void ReloadLayout();
    // Whether an active trap of the board can strike the pivot's cell.
    bool IsUnderAttack() const;
    void RaiseAttacked();
    // The trigger connections, then the event's action list; every event of
    // the puzzle (board, pieces and traps) is raised so.
    static void RaiseSokobanEvent(CHierarchyObject& object, const char* name);

    // Activity only: the input flag stays as it is.
    void Activate() override;
    void Deactivate() override;
    // Settles the object on the board, raises "OnActivate" / "OnDeactivate"
    // and shows or hides it as its options say.
    void SetActive(bool active) override;

    bool IsActiveOnBoard() const { return m_Active; }
    void SetActiveState(bool active) { m_Active = active; }
    bool IsPlaced() const { return m_Placed; }
    const std::vector<SokobanOffset>& GetShape() const { return m_Shape; }
    SokobanOffset GetCoordinate() const { return {m_X, m_Y}; }
    void SetCoordinate(SokobanOffset at)
    {
        m_X = at.first;
        m_Y = at.second;
    }
    SokobanOffset GetInitialCoordinate() const { return {m_InitialX, m_InitialY}; }
    void SetInitialCoordinate(SokobanOffset at)
    {
        m_InitialX = at.first;
        m_InitialY = at.second;
    }
    vec2 GetBoardPosition() const { return m_BoardPosition; }
    void SetBoardPosition(const vec2& position) { m_BoardPosition = position; }
    float GetFacing() const { return m_Facing; }
    void SetFacing(float angle) { m_Facing = angle; }
    bool IsInitiallyActive() const { return m_InitiallyActive; }
    bool IsMovable() const { return m_Movable; }
    void SetMovable(bool on) { m_Movable = on; }
    bool IsImmune() const { return m_Immune; }
    bool IsBlocker() const { return m_Blocker; }
    bool ShowsWhileActivating() const { return m_ShowWhileActivating; }
    void SetLayout(const std::string& text) { m_Layout = text; }
    // The current coordinate and activity into the saved fields, and back
    // from them once the loaded board is laid out.
    void KeepArrangement();
    void RestoreArrangement();

    // ---- scene-object hooks ----
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    void Destroy() override;
    void PreloadResources(bool listOnly) override;
    void OnLoad() override;
    using CGameObject::SetParent;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

protected:
    // Blocks and cells: placed, then their own "Is Movable" cleared.
    void PreloadAndPin(bool listOnly);

private:
    bool m_Placed = false;
    std::string m_Layout;
    vec2 m_BoardPosition;
    float m_Facing = 0.0f;
    std::vector<SokobanOffset> m_Shape;
    int32_t m_InitialX = 0;
    int32_t m_InitialY = 0;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    bool m_InitiallyActive = true;
    bool m_Active = true;
    bool m_Movable = true;
    bool m_Immune = true;
    bool m_Blocker = true;
    bool m_ShowWhileActivating = false;
    bool m_HideWhileDeactivating = false;
    float m_ShowDuration = 0.0f;
    float m_HideDuration = 0.0f;
    // Saved state: where the player's moves left the object.
    vec2 m_SavedCoordinate;
    bool m_SavedActive = true;
};

// The piece the player walks.
class CSokobanPlayer : public CSokobanObject
{
    KELVO_DECLARE_CLASS(CSokobanPlayer, CSokobanObject)

public:
    int32_t GetObjectType() const override { return SOKOBAN_PLAYER; }
};

// A piece pushed onto the target cells.
class CSokobanBlock : public CSokobanObject
{
    KELVO_DECLARE_CLASS(CSokobanBlock, CSokobanObject)

public:
    int32_t GetObjectType() const override { return SOKOBAN_BLOCK; }
    void PreloadResources(bool listOnly) override { PreloadAndPin(listOnly); }
};

} // namespace Kelvo
