// Switches wired to connection points: switching on adds one connection to
// every point the switch is wired to, switching off takes one away. Each
// point cross-fades to the picture of its count; one pushed beyond its
// maximum plays its exceeded scenario and then the whole board resets. Won
// when every point carries exactly its maximum, after the last cross-fade.
// While a cross-fade or an exceeded scenario runs the switches take no input.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "scenario/Scenario.h"
#include "widgets/Checkbox.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CCrossedWiresMinigame;

class CCrossedWiresMGElement : public CPanel
{
    KELVO_DECLARE_CLASS(CCrossedWiresMGElement, CPanel)

public:
    static constexpr const char* kFadePanelName = "FadeTexture";

    CCrossedWiresMGElement();
    ~CCrossedWiresMGElement() override;

    void SetMinigame(const std::weak_ptr<CCrossedWiresMinigame>& minigame) { m_Minigame = minigame; }
    // The panel carrying the outgoing picture, made once outside the editor.
    void CreateFadePanel();
    const std::shared_ptr<CPanel>& GetFadePanel() const { return m_FadePanel; }
    // One connection more or less; a count with a picture cross-fades to it.
    void AddConnection();
    void RemoveConnection();
    // Reflected: the end of a cross-fade.
    void FadeEnd();
    // Count and picture back to 0, without a fade.
    void ResetConnections();
    // The skip: the picture of the maximum.
    void ShowMaximum();

    uint32_t GetActiveConnections() const { return m_ActiveConnections; }
    uint32_t GetMaxConnections() const { return m_MaxConnections; }
    void SetMaxConnections(uint32_t count) { m_MaxConnections = count; }
    void SetFadeTime(float seconds) { m_FadeTime = seconds; }
    void SetExceededScenario(const std::shared_ptr<CScenario>& scenario);
    std::vector<std::string>& StateTextures() { return m_StateTextures; }

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    // The count moves by the step (wrapping as unsigned); a picture for the
    // new count starts a cross-fade from the old one.
    void StepConnections(int32_t step);
    // The count becomes the given one, cross-faded as a step is.
    void FadeToConnections(uint32_t count);
    // The entry for the count; empty when there is none.
    std::string StateTexture(uint32_t count) const;

    std::vector<std::string> m_StateTextures;
    reference_ptr<CScenario> m_ExceededScenario;
    float m_FadeTime = 1.0f;
    uint32_t m_MaxConnections = 0;
    uint32_t m_ActiveConnections = 0;

    std::shared_ptr<CPanel> m_FadePanel;
    std::weak_ptr<CCrossedWiresMinigame> m_Minigame;
};

class CCrossedWiresMGButton : public CCheckbox
{
    KELVO_DECLARE_CLASS(CCrossedWiresMGButton, CCheckbox)

public:
    CCrossedWiresMGButton();
    ~CCrossedWiresMGButton() override;

    void SetMinigame(const std::weak_ptr<CCrossedWiresMinigame>& minigame) { m_Minigame = minigame; }
    // The minigame is alive and playing, and no cross-fade or exceeded scenario runs.
    bool IsFree() const;
    bool IsRequiredForSolution() const { return m_RequiredForSolution; }
    void SetRequiredForSolution(bool on) { m_RequiredForSolution = on; }
    std::vector<reference_ptr<CCrossedWiresMGElement>>& ConnectedElements() { return m_ConnectedElements; }
    // Adds to (checked) or takes from every wired point, then the win test.
    virtual void ApplyConnections();

    void OnMouseButtonDown(int32_t keyCode) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    bool m_RequiredForSolution = false;
    std::vector<reference_ptr<CCrossedWiresMGElement>> m_ConnectedElements;

    std::weak_ptr<CCrossedWiresMinigame> m_Minigame;
};

class CCrossedWiresMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCrossedWiresMinigame, CBaseMinigame)

public:
    CCrossedWiresMinigame();
    ~CCrossedWiresMinigame() override;

    // Reflected: the end of an exceeded scenario.
    void ScenarioFinished();
    void CheckAllConnected();
    void AutoSolve();

    int32_t GetPendingFades() const { return m_PendingFades; }
    int32_t GetRunningScenarios() const { return m_RunningScenarios; }
    bool IsResetPending() const { return m_ResetPending; }
    bool IsAllConnected() const { return m_AllConnected; }
    void AddPendingFade() { ++m_PendingFades; }
    // The end of a cross-fade: the reset or the win once nothing runs.
    void EndPendingFade();
    // A point went beyond its maximum; its scenario, when it has one, runs.
    void NoteExceeded(const std::shared_ptr<CScenario>& scenario);
    const std::vector<std::weak_ptr<CCrossedWiresMGButton>>& GetButtons() const { return m_ButtonList; }
    const std::vector<std::weak_ptr<CCrossedWiresMGElement>>& GetElements() const { return m_ElementList; }

    // Finds the pieces in place of the base's load step.
    void OnLoad() override;
    void InitMinigame() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    std::vector<std::weak_ptr<CCrossedWiresMGButton>> m_ButtonList;
    std::vector<std::weak_ptr<CCrossedWiresMGElement>> m_ElementList;
    int32_t m_PendingFades = 0;
    int32_t m_RunningScenarios = 0;
    bool m_ResetPending = false;
    bool m_AllConnected = false;
};

} // namespace Kelvo
