// The cycle puzzle: slots each holding an item, paths that move the items of
// several slots at once (each move animated by a scenario), won when every
// slot holds one of its solution items. The map calls a path's "CycleMove".
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CCycleMinigame;

// One place of the puzzle and the item it holds.
class CCycleSlot : public CPanel
{
    KELVO_DECLARE_CLASS(CCycleSlot, CPanel)

public:
    CCycleSlot() = default;
    ~CCycleSlot() override = default;

    // Puts the current item on the slot: pivot, global position, global rotation.
    virtual void AlignCurrentItem();
    // The item a move in progress brings.
    virtual void SetPendingItem(reference_ptr<CMinigameObject> item);
    // The pending item becomes the current one, and no item is pending.
    virtual void CommitPendingItem();
    // By id, nothing resolved: two empty references match.
    virtual bool IsSolved();

    const reference_ptr<CMinigameObject>& GetCurrentItem() const { return m_CurrentItem; }
    bool HasSolutionItems() const { return !m_SolutionItems.empty(); }
    const reference_ptr<CMinigameObject>& GetFirstSolutionItem() const { return m_SolutionItems.front(); }

private:
    // Reflected.
    reference_ptr<CMinigameObject> m_CurrentItem;
    std::vector<reference_ptr<CMinigameObject>> m_SolutionItems;

    // Run-time state.
    reference_ptr<CMinigameObject> m_PendingItem;
};

// One move of one item: the scenario's tracks animate the item from the
// source slot to the target slot.
class CCycleScenario : public CScenario
{
    KELVO_DECLARE_CLASS(CCycleScenario, CScenario)

public:
    CCycleScenario() = default;
    ~CCycleScenario() override = default;

    std::shared_ptr<CCycleSlot> GetSourceSlot() const { return m_SourceSlot.Get(); }
    std::shared_ptr<CCycleSlot> GetTargetSlot() const { return m_TargetSlot.Get(); }

private:
    // Reflected.
    reference_ptr<CCycleSlot> m_SourceSlot;
    reference_ptr<CCycleSlot> m_TargetSlot;
};

// One turn of the puzzle: the moves of its scenarios, played together.
class CCyclePath : public CPanel
{
    KELVO_DECLARE_CLASS(CCyclePath, CPanel)

public:
    CCyclePath() = default;
    ~CCyclePath() override = default;

    // Reflected "CycleMove": every slot's item changes at once, the
    // scenarios only show it. Nothing while a move of the minigame plays.
    virtual void CycleMove();

    // Called by the minigame's set-up.
    void CollectScenarios();
    void SetOwner(const std::shared_ptr<CCycleMinigame>& owner) { m_Owner = owner; }
    const std::vector<std::shared_ptr<CCycleScenario>>& GetScenarios() const { return m_Scenarios; }

private:
    // Run-time state.
    std::vector<std::shared_ptr<CCycleScenario>> m_Scenarios;
    // Weak: the minigame holds its paths.
    std::weak_ptr<CCycleMinigame> m_Owner;
};

class CCycleMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCycleMinigame, CBaseMinigame)

public:
    CCycleMinigame() = default;
    ~CCycleMinigame() override = default;

    // A scenario of one of the paths plays.
    virtual bool IsMoving();

    void InitMinigame() override;
    // A finished puzzle restored from a save is never set up, yet its paths
    // still move items: it collects its slots and paths here.
    void OnHierarchyActivated() override;
    // While no move plays: "OnSolved" on each solved slot, and the win.
    void Update(float seconds) override;
    // Finishes, then puts each slot's first solution item in place.
    void PerformSkip() override;
    void Destroy() override;

    const std::vector<std::shared_ptr<CCycleSlot>>& GetSlots() const { return m_Slots; }
    const std::vector<std::shared_ptr<CCyclePath>>& GetPaths() const { return m_Paths; }

private:
    // The slots and paths, each path with its scenarios and this owner.
    void CollectParts();

    // Reflected.
    reference_ptr<CHierarchyObject> m_SlotParent;
    reference_ptr<CHierarchyObject> m_PathParent;

    // Run-time state.
    std::vector<std::shared_ptr<CCycleSlot>> m_Slots;
    std::vector<std::shared_ptr<CCyclePath>> m_Paths;
};

} // namespace Kelvo
