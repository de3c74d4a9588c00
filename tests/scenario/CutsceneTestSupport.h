// A fixture for the cut-scene invoker tests: a 2D scene in a map whose
// project answers cut-scenes, the widget input manager, and the HUD, hint
// and comment doubles installed in their slots.
#pragma once

#include "logic/actions/CutsceneAction.h"
#include "scenario/CutsceneInvoker.h"
#include "scenario/ICutsceneProject.h"
#include "tests/support/CutsceneDoubles.h"
#include "tests/support/Scene2DDoubles.h"
#include "widgets/input/WidgetsInputManager.h"

#include <memory>
#include <string>

namespace Kelvo::test {

// Click kinds of CWidget::OnClick.
enum ECutsceneClick : int32_t
{
    kLeft = 0,
    kRight = 1,
    kMiddle = 2,
    kTouch = 3,
};

// A step-like object of another class: listed, but no cut-scene action.
class CForeignStep : public CHierarchyObject, public ICutsceneStep
{
    KELVO_DECLARE_CLASS(CForeignStep, CHierarchyObject)

public:
    std::shared_ptr<CScenario> GetTargetScenario() override { return m_Scenario; }
    std::shared_ptr<CPanel> GetMoviePanel() override { return {}; }
    bool IsFullScreenElement() const override { return false; }

    std::shared_ptr<CScenario> m_Scenario;
};

// Journals "project:autosave", "project:start" and "project:end".
class CCutsceneProjectDouble : public CSceneProjectDouble, public ICutsceneProject
{
public:
    void RequestAutoSave() override;
    float GetNativeWidth() const override { return 1366.0f; }
    void OnCutsceneStarted() override;
    void OnCutsceneEnded() override;
};

class CutsceneTest : public Scene2DTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An invoker of class T under the scene, journalling its events as "Invoker.Event".
    template <class T = CCutsceneInvoker>
    std::shared_ptr<T> MakeInvoker()
    {
        auto invoker = Make<T>("Invoker", m_Scene);
        for (const char* event :
             {"OnStepForward", "OnSkip", "OnFinished", "OnScenarioPlay", "OnScenarioEnd", "OnCutscenePlay"})
            JournalEvent(*m_Map, invoker, event, "Invoker");
        m_Invoker = invoker;
        return invoker;
    }
    // A step listed under the invoker ("Scenarios_<n>") naming the target.
    std::shared_ptr<CInvokeCutsceneAction> AddStep(const std::shared_ptr<CHierarchyObject>& target,
                                                   const std::shared_ptr<CPanel>& movie = nullptr,
                                                   bool fullScreen = false);
    // A timed scenario step journalling "<name>.OnPlay" and "<name>.OnEnd".
    std::shared_ptr<CScenario> AddScenarioStep(const std::string& name);
    // Steps named S1 .. Sn, then the invoker prepared.
    void AddScenarioSteps(int count);
    // Winds the scenario to its end, which raises "OnEnd".
    static void End(const std::shared_ptr<CScenario>& scenario) { scenario->SetTime(1000.0f); }
    // Removes the invoker and forgets its steps, for the next case of a table.
    void StartOver();
    // Whether the filter lets an ordinary widget take input.
    bool OthersTakeInput();
    bool Allowed(const std::shared_ptr<CRttiClass>& object);

    std::shared_ptr<CCutsceneProjectDouble> m_CutsceneProject = std::make_shared<CCutsceneProjectDouble>();
    std::shared_ptr<CWidgetsInputManager> m_Widgets = std::make_shared<CWidgetsInputManager>();
    std::shared_ptr<CCutsceneHudDouble> m_Hud = std::make_shared<CCutsceneHudDouble>();
    std::shared_ptr<CHintGlimmeringDouble> m_Hints = std::make_shared<CHintGlimmeringDouble>();
    std::shared_ptr<CCommentVoicesDouble> m_Comments = std::make_shared<CCommentVoicesDouble>();
    std::shared_ptr<CBaseScene2D> m_Scene;
    std::shared_ptr<CCutsceneInvoker> m_Invoker;
    std::shared_ptr<CWidget> m_Bystander;
    std::vector<std::shared_ptr<CScenario>> m_Steps;
    int m_StepNumber = 0;
};

// A reference to any scene object, as the action's "Target" holds it.
reference_ptr<IHierarchyObject> TargetRef(const std::shared_ptr<CHierarchyObject>& object);

} // namespace Kelvo::test
