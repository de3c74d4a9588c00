// The power-routing puzzle: fixed fragments joined by connectors that turn a
// quarter on a click. Power spreads from the source fragments through every
// connector whose opening faces the fragment it comes from, out of its other
// openings; fragments raise their events as they gain or lose power. Solved
// when every target has the power state asked for; the finish follows a
// second later.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/CircuitBoard.h"
#include "minigames/framework/CircuitParts.h"
#include "minigames/framework/CircuitSpread.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/QuarterTurn.h"
#include "minigames/framework/SolvedWait.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CVXCircuitConnector;
class CVXCircuitMinigame;

class CVXCircuitFragment : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CVXCircuitFragment, CMinigameObject)

public:
    CVXCircuitFragment() = default;
    ~CVXCircuitFragment() override = default;

    // Spreads on through the other connectors that face this fragment, once
    // per computation. Answers the power as it stood on entry.
    virtual bool ReceivePower(const std::shared_ptr<CVXCircuitConnector>& through);
    // A source starts the spread.
    void EmitPower();
    // Raises the event of a change, then keeps the reached state.
    void ApplyPower();
    void AddConnector(const std::shared_ptr<CVXCircuitConnector>& connector);

    bool IsPowerSource() const { return m_IsPowerSource; }
    bool IsPowered() const { return m_IsPowered; }
    bool IsPoweredOrSource() const { return m_IsPowered || m_IsPowerSource; }
    void ClearReached() { m_Reach.Clear(); }

    void OnLoad() override;

private:
    // Reflected.
    bool m_IsPowerSource = false;
    bool m_IsPowered = false;

    // Run-time state.
    CCircuitReach<CVXCircuitFragment, CVXCircuitConnector> m_Reach;
};

class CVXCircuitConnector : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CVXCircuitConnector, CMinigameObject)

public:
    static constexpr float kTurnDuration = 0.5f;

    CVXCircuitConnector() = default;
    ~CVXCircuitConnector() override = default;

    // The nearest circuit minigame above; empty when none.
    std::shared_ptr<CVXCircuitMinigame> GetMinigame();
    bool IsOpenToward(ECircuitSide side) const;
    // The fragment the side's field names; empty when none.
    std::shared_ptr<CVXCircuitFragment> SideFragment(ECircuitSide side) const;
    // A quarter turn on, always in the positive direction.
    void StartTurn();
    // The skip's turn to "Rotations to solve", straight there: it may run backwards.
    void StartSolutionTurn();
    bool IsTurning() const { return m_Turn.IsTurning(); }
    int32_t GetRotationState() const { return m_RotationState; }

    void OnLoad() override;
    void Update(float seconds) override;
    void OnClick(int32_t kind, const vec2& position) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

private:
    void DrawEditorLines();
    // The turn ended at its angle: power spreads anew.
    void OnTurnEnded();

    // Reflected.
    reference_ptr<CVXCircuitFragment> m_UpSide;
    reference_ptr<CVXCircuitFragment> m_RightSide;
    reference_ptr<CVXCircuitFragment> m_DownSide;
    reference_ptr<CVXCircuitFragment> m_LeftSide;
    bool m_FlowUp = false;
    bool m_FlowDown = false;
    bool m_FlowLeft = false;
    bool m_FlowRight = false;
    int32_t m_RotationsToSolve = 0;
    bool m_LoadedFromSave = false;
    float m_InitialRotation = 0.0f;
    int32_t m_RotationState = 0;

    // Run-time state.
    CQuarterTurn m_Turn;
    std::weak_ptr<CVXCircuitMinigame> m_Minigame;
};

class CVXCircuitMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CVXCircuitMinigame, CBaseMinigame)

public:
    static constexpr float kFinishDelay = 1.0f;

    CVXCircuitMinigame() = default;
    ~CVXCircuitMinigame() override = default;

    // Spreads power from the sources, raises the fragments' changes, then tests the targets.
    void UpdatePower();
    // Reflected. Solved: the connectors take no input and the finish waits a second.
    void CheckIfFinished();
    bool IsFinishPending() const { return m_SolvedWait.IsPending(); }

    void InitMinigame() override;
    void OnMinigameStart() override { UpdatePower(); }
    void OnMapEnteredInPlay() override;
    void PerformSkip() override;
    void Update(float seconds) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Destroy() override;

    const std::vector<std::shared_ptr<CVXCircuitFragment>>& GetFragments() const { return m_Board.GetFragments(); }
    const std::vector<std::shared_ptr<CVXCircuitConnector>>& GetConnectors() const { return m_Board.GetConnectors(); }

private:
    // A skip finishes once no connector turns any more.
    void FinishSkipWhenTurned();

    // Reflected.
    std::vector<reference_ptr<CVXCircuitFragment>> m_Targets;
    bool m_SolutionOnPowered = false;

    // Run-time state.
    CCircuitBoard<CVXCircuitFragment, CVXCircuitConnector> m_Board;
    CSolvedWait m_SolvedWait;
    bool m_SkipTurning = false;
};

} // namespace Kelvo
