// A repeat-the-order puzzle: one of the minigame's sequence lists is drawn
// and shown (each widget's first scenario plays forward, then backward, one
// widget after the other), then the player clicks the widgets back in that
// order. A wrong click rewinds everything and, by default, shows the order
// again; "Used Count" right clicks win.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CScenario;
class CWidget;
struct SEventCallInfo;

// Data only: the widgets of one order and how many of them count.
class CSequenceList : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CSequenceList, CHierarchyObject)

public:
    const std::vector<reference_ptr<CWidget>>& GetSequence() const { return m_Sequence; }
    int32_t GetUsedCount() const { return m_UsedCount; }

private:
    std::vector<reference_ptr<CWidget>> m_Sequence;
    int32_t m_UsedCount = 0;
};

class CSequenceMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSequenceMinigame, CBaseMinigame)

public:
    // Connected to the "OnClick" of every widget of the drawn list.
    virtual void OnClickObject(const SEventCallInfo& call);
    // Steps of the showing, on the "OnEnd" of the widgets' scenarios.
    void PlayReversed(const SEventCallInfo& call);
    void PlayNext(const SEventCallInfo& call);
    void ShowSequence();

    int32_t GetSequenceStep() const { return m_SequenceStep; }
    std::shared_ptr<CSequenceList> GetSelectedSequence() const { return m_SelectedSequence.Get(); }
    bool IsShowRunning() const { return m_ShowRunning; }

    // The widget's first child that is a scenario.
    static std::shared_ptr<CScenario> FindFirstScenario(const std::shared_ptr<CHierarchyObject>& object);

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void OnMapEnteredInPlay() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    // The order shown now, or after "Sequence Show Delay".
    void BeginShowing();
    // Wires the selected list's widgets and gathers them with their scenarios.
    void CollectObjects();
    bool IsAnyScenarioPlaying() const;
    // Every scenario plays back from where it stands to its start.
    void RewindScenarios();
    void RemoveScenarioEndTriggers();
    void SetSequenceNoInput(bool on);
    std::shared_ptr<CScenario> ScenarioOf(const std::shared_ptr<CWidget>& widget) const;

    bool m_ShowSequenceAfterReset = true;
    bool m_RewindObjectsAfterFinish = false;
    float m_SequenceShowDelay = 0.0f;
    int32_t m_SequenceStep = 0;
    reference_ptr<CSequenceList> m_SelectedSequence;

    bool m_ShowRunning = false;
    bool m_ShowRequested = false;
    bool m_NoMistake = true;
    float m_ShowTimer = 0.0f;
    // Where the showing stands in the order: an object named twice is found
    // from here, so the showing goes on past it instead of round again.
    size_t m_ShowIndex = 0;
    std::vector<std::weak_ptr<CWidget>> m_ExpectedObjects;
    std::vector<std::weak_ptr<CScenario>> m_Scenarios;
};

} // namespace Kelvo
