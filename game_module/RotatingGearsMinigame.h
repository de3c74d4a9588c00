// The gear train: driving gears turn from the start; the player grabs loose
// gears from the tray onto the board, where a gear standing on the place of
// a gear of its own size turns against the gear on its driver's place and
// passes the motion on. Solved when every listed gear turns. A gear turns
// while its first scenario plays.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CWidget;
struct SEventCallInfo;

class CRotatingGears_Gear : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CRotatingGears_Gear, CMinigameObject)

public:
    CRotatingGears_Gear() = default;
    ~CRotatingGears_Gear() override = default;

    // The first scenario of the subtree in tree order; empty when none.
    std::shared_ptr<CScenario> GetFirstScenario();
    // Every scenario of the gear loops, then stops or plays that way.
    void SetRotation(bool play, bool forward);
    // The skip's start: against the driver's direction, forward without one.
    bool StartByPreviousGear();
    bool IsTurning();

    std::shared_ptr<CRotatingGears_Gear> GetPreviousGear() const { return m_PreviousGear.Get(); }
    bool IsLocked() const { return m_IsLocked; }
    bool IsFake() const { return m_AllowIntersection; }
    // Counted among the fixed gears: driving, locked or fake.
    bool IsFixed() const { return !GetPreviousGear() || m_IsLocked || m_AllowIntersection; }
    bool IsLoose() const { return !IsFixed(); }
    vec2 GetLastPlace() const { return m_LastPlace; }
    void SetLastPlace(const vec2& place) { m_LastPlace = place; }

private:
    // Reflected.
    reference_ptr<CRotatingGears_Gear> m_PreviousGear;
    bool m_IsLocked = false;
    bool m_AllowIntersection = false;

    // Run-time state: where a refused drop sends the gear back.
    vec2 m_LastPlace;
};

class CRotatingGearsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CRotatingGearsMinigame, CBaseMinigame)

public:
    using GearPtr = std::shared_ptr<CRotatingGears_Gear>;

    CRotatingGearsMinigame() = default;
    ~CRotatingGearsMinigame() override = default;

    // Reflected; the sender is the gear.
    void OnGearGrabStart(const SEventCallInfo& call);
    void OnGearGrabEnd(const SEventCallInfo& call);

    // The index of the first non-fake gear standing exactly on the place; -1 when none.
    int32_t FindGearAt(const vec2& place) const;
    bool IntersectsOtherGear(const GearPtr& gear) const;
    vec2 GetHomePosition(int32_t number) const;
    void PlaceGearsAtHome();
    vec2 FindDropPosition(const GearPtr& gear) const;
    // 0 or 2 stand still, 1 turns backward, 3 forward.
    int32_t EvaluateGear(const GearPtr& gear) const;
    void DriveChain(const GearPtr& gear, bool play);
    void CheckSolution();

    void InitMinigame() override;
    void FinishMinigame() override;
    void PerformSkip() override;
    void Destroy() override;

    const std::vector<GearPtr>& GetGears() const { return m_GearList; }
    int32_t GetFixedGearCount() const { return m_FixedGearCount; }

private:
    GearPtr GearAt(int32_t index) const;
    // Applies an evaluation to the gear; answers whether it turns.
    bool ApplyEvaluation(const GearPtr& gear, int32_t evaluation);
    void DriveChainOnce(const GearPtr& gear, bool play, std::vector<const CRotatingGears_Gear*>& driven);

    // Reflected.
    reference_ptr<CHierarchyObject> m_Home;
    std::vector<reference_ptr<CHierarchyObject2D>> m_Gears;
    std::vector<reference_ptr<CRotatingGears_Gear>> m_Solutions;
    reference_ptr<CHierarchyObject> m_FakeNodesParent;

    // Run-time state.
    int32_t m_FixedGearCount = 0;
    std::vector<GearPtr> m_GearList;
    std::vector<std::shared_ptr<CWidget>> m_HomeList;
    std::vector<std::shared_ptr<CWidget>> m_FakeNodeList;
};

} // namespace Kelvo
