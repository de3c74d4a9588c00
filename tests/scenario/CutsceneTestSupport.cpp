#include "tests/scenario/CutsceneTestSupport.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CForeignStep, 0)

bool CForeignStep::DeclareClass(CClassDeclaration<CForeignStep>&)
{
    return true;
}

void CCutsceneProjectDouble::RequestAutoSave()
{
    CutsceneJournal().push_back("project:autosave");
}

void CCutsceneProjectDouble::OnCutsceneStarted()
{
    CutsceneJournal().push_back("project:start");
}

void CCutsceneProjectDouble::OnCutsceneEnded()
{
    CutsceneJournal().push_back("project:end");
}

reference_ptr<IHierarchyObject> TargetRef(const std::shared_ptr<CHierarchyObject>& object)
{
    return reference_ptr<IHierarchyObject>(std::shared_ptr<IHierarchyObject>(object));
}

void CutsceneTest::SetUp()
{
    Scene2DTest::SetUp();
    m_Input->widgets = m_Widgets;
    m_Map->SetProject(m_CutsceneProject);
    SetCutsceneHud(m_Hud);
    SetHintGlimmering(m_Hints);
    SetCommentVoices(m_Comments);
    m_Hud->m_Blackbars = Make<CBlackbarsDouble>("Blackbars");
    m_Scene = MakeZoomableScene("Scene", 4.0f);
    m_Bystander = Make<CWidget>("Bystander", m_Scene);
    CutsceneJournal().clear();
}

void CutsceneTest::TearDown()
{
    SetCutsceneHud({});
    SetHintGlimmering({});
    SetCommentVoices({});
    CutsceneJournal().clear();
    Scene2DTest::TearDown();
}

std::shared_ptr<CInvokeCutsceneAction> CutsceneTest::AddStep(const std::shared_ptr<CHierarchyObject>& target,
                                                             const std::shared_ptr<CPanel>& movie, bool fullScreen)
{
    auto step = Make<CInvokeCutsceneAction>("Scenarios_" + std::to_string(++m_StepNumber), m_Invoker);
    step->m_Target = TargetRef(target);
    step->m_Movie = reference_ptr<CPanel>(movie);
    step->m_FullScreen = fullScreen;
    return step;
}

std::shared_ptr<CScenario> CutsceneTest::AddScenarioStep(const std::string& name)
{
    auto scenario = MakeTimedScenario(*m_Map, name);
    JournalEvent(*m_Map, scenario, "OnPlay", name);
    JournalEvent(*m_Map, scenario, "OnEnd", name);
    AddStep(scenario);
    m_Steps.push_back(scenario);
    return scenario;
}

void CutsceneTest::AddScenarioSteps(int count)
{
    for (int i = 1; i <= count; ++i)
        AddScenarioStep("S" + std::to_string(i));
    m_Invoker->Prepare();
}

void CutsceneTest::StartOver()
{
    m_Map->RemoveObject(m_Invoker);
    m_Invoker.reset();
    m_Steps.clear();
    m_StepNumber = 0;
    CutsceneJournal().clear();
}

bool CutsceneTest::Allowed(const std::shared_ptr<CRttiClass>& object)
{
    return m_Widgets->GetActiveWidgetsFilter().IsObjectAllowed(object);
}

bool CutsceneTest::OthersTakeInput()
{
    return Allowed(m_Bystander);
}

} // namespace Kelvo::test
