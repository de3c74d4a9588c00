// The adder: tiles with a number on each side, a quarter turn per accepted
// click choosing which number counts, and connectors that add the numbers
// of their listed tiles and compare the sum with their target. The
// connectors are asked by the minigame that holds them.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/MinigameObject.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CBaseMinigame;
class CForwarder;

class CAdderElement : public CPanel
{
    KELVO_DECLARE_CLASS(CAdderElement, CPanel)

public:
    static constexpr float kQuarterTurn = 1.5707964f;

    CAdderElement();
    ~CAdderElement() override;

    // The nearest minigame above the element, kept weakly.
    std::shared_ptr<CBaseMinigame> GetOwnerMinigame();
    // A quarter turn started and not finished yet.
    bool IsTurning() const;
    // The number of the side the state shows; out-of-range states count "Number up".
    int32_t GetCountedNumber() const;
    int32_t GetRotationState() const { return m_RotationState; }
    // Into the "Solution" state at once; a running turn is left alone.
    void ShowSolution();

    void OnClick(int32_t kind, const vec2& position) override;

private:
    bool AcceptsTurn(int32_t kind);

    std::weak_ptr<CBaseMinigame> m_Owner;
    float m_RotationTime = 0.5f;
    int32_t m_NumberUp = 0;
    int32_t m_NumberDown = 0;
    int32_t m_NumberLeft = 0;
    int32_t m_NumberRight = 0;
    int32_t m_RotationState = 0;
    int32_t m_Solution = 0;
    std::shared_ptr<CForwarder> m_Rotation;
    bool m_LoadedFromSave = false;
};

class CAdderConnector : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CAdderConnector, CMinigameObject)

public:
    CAdderConnector();
    ~CAdderConnector() override;

    bool IsCombinationSet() const { return m_CombinationSet; }

    // False while a listed element turns; raises "OnCorrectCombinationSet"
    // when the sum first meets the target and "OnCorrectCombinationFailed"
    // when a met target is lost.
    bool IsInCorrectState() override;
    void UpdateLinkedState() override;

private:
    int32_t m_SolutionNumber = 0;
    std::vector<reference_ptr<CAdderElement>> m_Elements;
    bool m_CombinationSet = false;
};

} // namespace Kelvo
