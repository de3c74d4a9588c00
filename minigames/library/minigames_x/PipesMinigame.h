// The pipes puzzle: square pipe pieces laid out by the designer in their
// solved orientation, scrambled once at the first load, turned a quarter
// clockwise per click. After each turn water floods from the origin through
// every pair of facing open sides; the board is solved when it reaches the
// outflow and no flooded piece has an open side leading nowhere. The solution
// pieces then play their flood animation and the minigame finishes 2 s later.
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/QuarterTurn.h"
#include "minigames/framework/SolvedWait.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPipesMinigame;

class CPipesElement : public CPanel
{
    KELVO_DECLARE_CLASS(CPipesElement, CPanel)

public:
    CPipesElement();
    ~CPipesElement() override;

    // The nearest pipes board above; empty when none.
    std::shared_ptr<CPipesMinigame> GetMinigame();
    // A quarter on, the positive way; nothing for a fixed piece.
    void StartRotation();
    // Straight back to the designed orientation, whichever way (the skip).
    void StartRotationHome();
    // Straight to a new random state (the reset).
    void Rescramble();
    void UpdateColor();

    // Open sides in the current orientation.
    bool HasFlowUp() const;
    bool HasFlowDown() const;
    bool HasFlowLeft() const;
    bool HasFlowRight() const;

    bool IsFixed() const { return m_IsFixed; }
    bool IsOrigin() const { return m_Origin; }
    bool IsOutflow() const { return m_Outflow; }
    bool IsPartOfSolution() const { return m_PartOfSolution; }
    bool IsTurning() const { return m_Turn.IsTurning(); }
    int32_t GetRotationState() const { return m_RotationState; }
    float GetInitialRotation() const { return m_InitialRotation; }
    const std::string& GetFloodAnimation() const { return m_FloodAnimation; }

    // The marks of the last flood.
    bool m_Filled = false;
    bool m_Leaking = false;
    bool m_Visited = false;

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    // The state's open side of the four designed ones, given in the order
    // they face in states 0 to 3.
    bool FlowOf(bool state0, bool state1, bool state2, bool state3) const;
    // A state 0..3 drawn from the generator.
    static int32_t RandomState();
    void EndTurn(float angle);

    std::weak_ptr<CPipesMinigame> m_Minigame;
    // Reflected.
    bool m_FlowUp = false;
    bool m_FlowDown = false;
    bool m_FlowLeft = false;
    bool m_FlowRight = false;
    std::string m_FloodAnimation;
    bool m_Origin = false;
    bool m_Outflow = false;
    int32_t m_RotationState = 0;
    float m_InitialRotation = 0.0f;
    bool m_LoadedFromSave = false;
    bool m_PartOfSolution = false;
    bool m_IsFixed = false;

    // Run-time state.
    CQuarterTurn m_Turn;
};

class CPipesMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CPipesMinigame, CBaseMinigame)

public:
    // Pieces closer than this share a column or row.
    static constexpr float kCellTolerance = 10.0f;
    static constexpr float kFinishDelay = 2.0f;

    using Grid = std::vector<std::vector<std::shared_ptr<CPipesElement>>>;

    CPipesMinigame();
    ~CPipesMinigame() override;

    void BuildGrid();
    void FindEnds();
    void Flood(const std::shared_ptr<CPipesElement>& piece);
    void CheckSolved();
    // A piece ended a turn.
    void NotifyPipeChanged();

    const Grid& GetGrid() const { return m_Grid; }
    bool IsSolvedWait() const { return m_SolvedWait.IsPending(); }
    float GetRotationTime() const { return m_RotationTime; }
    const color& GetGoodColor() const { return m_GoodColor; }
    const color& GetBadColor() const { return m_BadColor; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void OnLoad() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    template <class Step>
    void ForEachPiece(Step step) const;
    // The piece behind one side: the cell beyond it, empty at the edge.
    std::shared_ptr<CPipesElement> CellAt(int column, int row) const;

    Grid m_Grid;
    std::weak_ptr<CPipesElement> m_Origin;
    std::weak_ptr<CPipesElement> m_Outflow;
    CSolvedWait m_SolvedWait;
    // Reflected.
    color m_BadColor{1.0f, 0.2f, 0.2f, 1.0f};
    color m_GoodColor{0.85f, 1.0f, 0.85f, 1.0f};
    float m_RotationTime = 0.5f;
    bool m_KeepColorsOnFinish = false;
};

} // namespace Kelvo
