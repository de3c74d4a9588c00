// The circuit puzzle: fixed fragments (wires, lamps, batteries) joined by
// connectors that turn a quarter clockwise per click. After each turn power
// spreads from the sources through every connector whose open sides face
// the fragment it comes from and another one; fragments raise their events
// as they gain or lose power. When the three targets have power the
// connectors take no more input and the minigame finishes a second later.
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

class CCircuitConnector;
class CCircuitMinigame;

class CCircuitFragment : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CCircuitFragment, CMinigameObject)

public:
    CCircuitFragment();
    ~CCircuitFragment() override;

    // Passes power on through its other connectors that face it, once per
    // pass. Answers the power as it was stored before the pass.
    virtual bool ReceivePower(const std::shared_ptr<CCircuitConnector>& through);
    // A source starts the pass through all its connectors.
    void EmitPower();
    // Raises the event of a change, then keeps the reached state.
    void ApplyPower();
    void AddConnector(const std::shared_ptr<CCircuitConnector>& connector);
    bool IsPoweredOrSource() const { return m_IsPowered || m_IsPowerSource; }
    bool IsPowerSource() const { return m_IsPowerSource; }
    bool IsPowered() const { return m_IsPowered; }
    // The start of a pass: not reached yet.
    void ClearReached() { m_Reach.Clear(); }

    void OnLoad() override;

private:
    // Reflected.
    bool m_IsPowered = false;
    bool m_IsPowerSource = false;

    // Run-time state.
    CCircuitReach<CCircuitFragment, CCircuitConnector> m_Reach;
};

class CCircuitConnector : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CCircuitConnector, CMinigameObject)

public:
    CCircuitConnector();
    ~CCircuitConnector() override;

    // The nearest circuit minigame above; empty when none.
    std::shared_ptr<CCircuitMinigame> GetMinigame();
    // A quarter on, always the positive way.
    void StartRotation();
    // The skip: straight to "Rotations to solve", whichever way.
    void StartRotationToSolution();
    bool IsOpenToward(ECircuitSide side) const;
    // The fragment the side's field names; empty when none.
    std::shared_ptr<CCircuitFragment> SideFragment(ECircuitSide side) const;
    bool IsTurning() const { return m_Turn.IsTurning(); }
    int32_t GetRotationState() const { return m_RotationState; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    void DrawEditorLines();
    // The turn ended at its angle: power spreads anew.
    void OnTurnEnded();

    // Reflected.
    reference_ptr<CCircuitFragment> m_UpSide;
    reference_ptr<CCircuitFragment> m_RightSide;
    reference_ptr<CCircuitFragment> m_DownSide;
    reference_ptr<CCircuitFragment> m_LeftSide;
    std::weak_ptr<CCircuitMinigame> m_Minigame;
    float m_RotationTime = 0.5f;
    int32_t m_RotationsToSolve = 0;
    bool m_FlowUp = false;
    bool m_FlowDown = false;
    bool m_FlowLeft = false;
    bool m_FlowRight = false;
    bool m_LoadedFromSave = false;
    int32_t m_RotationState = 0;
    float m_InitialRotation = 0.0f;

    // Run-time state.
    CQuarterTurn m_Turn;
};

class CCircuitMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCircuitMinigame, CBaseMinigame)

public:
    static constexpr float kFinishDelay = 1.0f;

    CCircuitMinigame();
    ~CCircuitMinigame() override;

    // Spreads power from the sources, raises the changes, then checks the targets.
    void UpdatePower();
    // Reflected. All three targets powered: the connectors take no input
    // and the finish waits a second.
    void CheckIfFinished();
    bool IsSolvedWait() const { return m_SolvedWait.IsPending(); }
    const std::vector<std::shared_ptr<CCircuitConnector>>& GetConnectors() const { return m_Board.GetConnectors(); }
    const std::vector<std::shared_ptr<CCircuitFragment>>& GetFragments() const { return m_Board.GetFragments(); }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void InitMinigame() override;
    void OnMinigameStart() override { UpdatePower(); }
    void OnMapEnteredInPlay() override;
    void PerformSkip() override;

private:
    // Reflected.
    reference_ptr<CCircuitFragment> m_Target1;
    reference_ptr<CCircuitFragment> m_Target2;
    reference_ptr<CCircuitFragment> m_Target3;

    // Run-time state.
    CCircuitBoard<CCircuitFragment, CCircuitConnector> m_Board;
    CSolvedWait m_SolvedWait;
};

} // namespace Kelvo
