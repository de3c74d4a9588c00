// A meter shows a strip of its texture through a window and scrolls it by
// whole steps; sliders connected to it each move one slot per call and
// scroll the meter by a fixed number of steps. Each move that ends on the
// next proper value of the meter's list counts it; once the last is counted
// the minigame finishes.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"
#include "widgets/UVPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CScenario;

class CMeter : public CUVPanel
{
    KELVO_DECLARE_CLASS(CMeter, CUVPanel)

public:
    CMeter();
    ~CMeter() override;

    // False, nothing changed, while a move runs or when the move would end
    // past either end of the scale. Every move lasts one second.
    bool ScrollBySteps(uint32_t steps, bool down);
    // The scenarios of the proper values not reached yet, in order.
    void PlayRemainingStepScenarios();
    bool IsSolved() const { return m_Solved; }
    bool IsScrolling() const { return m_ToScroll > 0.0f; }
    float GetScrollPosition() const { return m_ScrollPosition; }
    uint32_t GetCurrentStep() const { return m_CurrentStep; }
    int32_t GetLastProperStep() const { return m_ToLastProperStep; }
    float GetStepSize() const { return m_StepSize; }

    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // The window shifted by the scroll position, in texture units.
    void ApplyWindow();
    void EndMove();

    float m_ScrollPosition = 0.0f;
    float m_StartScrollPosition = 0.0f;
    float m_EndScrollPosition = 100.0f;
    uint32_t m_NumberOfSteps = 100;
    std::vector<int32_t> m_ProperStepsValues;
    std::vector<reference_ptr<CScenario>> m_ProperStepsScenarios;
    std::string m_ProperStepSound;
    uint32_t m_CurrentStep = 0;
    float m_ToScroll = 0.0f;
    float m_ToScrollTotal = 0.0f;
    bool m_ToScrollLeft = false;
    int32_t m_ToLastProperStep = -1;
    uint32_t m_NextStep = 0;

    float m_StepSize = 0.0f;
    bool m_Solved = false;
};

class CMeterSlider : public CPanel
{
    KELVO_DECLARE_CLASS(CMeterSlider, CPanel)

public:
    // One slot left or right, flying for a second, when the meter takes the move.
    void Slide(bool left);
    void SlideLeft() { Slide(true); }
    void SlideRight() { Slide(false); }
    uint32_t GetCurrentStep() const { return m_CurrentStep; }

private:
    uint32_t m_NumberOfSteps = 0;
    uint32_t m_DistanceBetweenSteps = 20;
    reference_ptr<CMeter> m_ConnectedMeter;
    uint32_t m_ConnectedMeterSteps = 5;
    uint32_t m_CurrentStep = 0;
};

class CMeterMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMeterMinigame, CBaseMinigame)

public:
    std::shared_ptr<CMeter> GetMeter() const { return m_Meter.Get(); }

    void Update(float seconds) override;
    void InitMinigame() override;
    void PerformSkip() override;

private:
    reference_ptr<CMeter> m_Meter;
};

} // namespace Kelvo
