// The lamps puzzle: lanterns placed on a grid of tiles light their own tile
// and, like rooks, their row and column up to the nearest disabled tile;
// solved when every enabled tile is lit. Lanterns come from a compartment
// or stand on tiles from the start and are dragged (or grabbed) about.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/BoardRows.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Kelvo {

class CLampsLantern;

class CLampsTile : public CPanel
{
    KELVO_DECLARE_CLASS(CLampsTile, CPanel)

public:
    CLampsTile();
    ~CLampsTile() override;

    bool IsDisabled() const { return m_Disabled; }
    bool IsOccupied() const { return m_Occupied; }
    void SetOccupied(bool on) { m_Occupied = on; }
    bool IsSolution() const { return m_Solution; }
    bool IsInitiallyOccupied() const { return m_InitiallyOccupied; }
    // The rays lighting the tile; lit while above 0.
    int32_t m_LightCount = 0;

private:
    // Reflected.
    bool m_Disabled = false;
    bool m_Occupied = false;
    bool m_Solution = false;
    bool m_InitiallyOccupied = false;
};

// True when the first object's x is smaller.
bool CompareByX(const std::shared_ptr<CHierarchyObject2D>& a, const std::shared_ptr<CHierarchyObject2D>& b,
                bool global);

class CLampsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CLampsMinigame, CBaseMinigame)

public:
    CLampsMinigame();
    ~CLampsMinigame() override;

    void Update(float seconds) override;
    void OnLoad() override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    // Shows the solution; the update finishes after it.
    void PerformSkip() override;

    virtual void PickUpLantern(const std::shared_ptr<CLampsLantern>& lantern);
    // The cell and its four rays up to a disabled tile, counted up or down.
    virtual void SetLanternLight(int32_t column, int32_t row, bool on);
    // Column and row -1: a lantern in compartment slot `slot`.
    virtual std::shared_ptr<CLampsLantern> CreateLantern(int32_t slot, int32_t column, int32_t row);
    virtual void BeginHold(const std::shared_ptr<CLampsLantern>& lantern);
    virtual void ReleaseLantern(const std::shared_ptr<CLampsLantern>& lantern, bool cancel);
    virtual void DropLantern(const std::shared_ptr<CLampsLantern>& lantern) { ReleaseLantern(lantern, false); }
    // The lantern's compartment slot; -1 for a board lantern.
    virtual int32_t GetCompartmentIndex(const std::shared_ptr<CLampsLantern>& lantern);
    virtual void OnLanternDragStart(const std::shared_ptr<CLampsLantern>& lantern);
    virtual void OnLanternDragEnd();
    virtual void OnLanternDragCancel();
    virtual void OnLanternGrabStart(const std::shared_ptr<CLampsLantern>& lantern);
    virtual void OnLanternGrabEnd() { OnLanternDragEnd(); }
    virtual void OnLanternGrabCancel() { OnLanternDragCancel(); }
    virtual bool IsSolved();
    virtual bool IsLoading() { return m_Loading; }

    void BuildTileGrid(bool global);
    void PlaySolveAnimation();

    // Empty outside the grid (rows may differ in length).
    std::shared_ptr<CLampsTile> GetTile(int32_t column, int32_t row) const;
    // The cell of a position in the space of "Lanterns Parent".
    std::pair<int32_t, int32_t> CellOf(const vec2& position) const;
    const std::vector<std::shared_ptr<CLampsLantern>>& GetLanterns() const { return m_Lanterns; }
    const std::vector<std::shared_ptr<CWidget>>& GetCompartmentWidgets() const { return m_CompartmentWidgets; }
    const ObjectRows<CLampsTile>& GetGrid() const { return m_Grid; }

private:
    bool HasBoardObjects() const;
    // The board again from its tiles, its lanterns and the stored slots,
    // each standing lantern lighting its rays once.
    void RestoreBoard();
    void CollectCompartmentWidgets();
    void CollectLanterns();
    // The first slot holding the lantern; -1 when none does.
    int32_t FindSlot(const std::shared_ptr<CLampsLantern>& lantern) const;
    std::shared_ptr<CWidget> CompartmentWidget(int32_t index) const;
    // Drag and grab off, no input: the lanterns of a finished board.
    void FreezeLanterns();

    // Run-time.
    ObjectRows<CLampsTile> m_Grid;
    std::vector<std::shared_ptr<CLampsLantern>> m_Lanterns;
    std::vector<std::shared_ptr<CWidget>> m_CompartmentWidgets;
    std::map<int32_t, std::pair<MESK_GUID, MESK_GUID>> m_LanternSlots;

    // Reflected.
    std::vector<reference_ptr<CHierarchyObject2D>> m_SlotWidgets;
    std::vector<reference_ptr<CHierarchyObject2D>> m_SlotLanterns;
    reference_ptr<CHierarchyObject> m_TilesParent;
    reference_ptr<CHierarchyObject> m_LanternsParent;
    reference_ptr<CHierarchyObject> m_LanternCompartment;
    reference_ptr<CHierarchyObject> m_LanternsTemplate;
    uint32_t m_LanternCount = 0;
    uint32_t m_TileWidth = 64;
    uint32_t m_TileHeight = 64;
    float m_SettleTimer = 0.0f;
    float m_FinishDelay = 0.0f;
    float m_SolveDuration = 1.0f;
    bool m_UseGrab = false;
    bool m_Skipping = false;
    bool m_Holding = false;
    bool m_Loading = false;
    std::weak_ptr<CLampsLantern> m_HeldLantern;
};

} // namespace Kelvo
