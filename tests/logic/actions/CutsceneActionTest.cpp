#include "core/reflection/RTTISystem.h"
#include "core/reflection/Trigger.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/ActionsInstall.h"
#include "logic/actions/CutsceneAction.h"
#include "scenario/CutsceneInvoker.h"
#include "tests/logic/actions/RecordingSwitcher.h"
#include "tests/support/CutsceneDoubles.h"

namespace Kelvo::Test {
namespace {

using test::CCutsceneHudDouble;
using test::CCutscenePanelDouble;
using test::CBlackbarsDouble;
using test::TakeCutsceneJournal;

class CutsceneActionTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        EnsureRecordingSwitcherClass();
        m_Hud->m_Blackbars = Make<CBlackbarsDouble>("Bars");
        SetCutsceneHud(m_Hud);
        m_Action = Make<CInvokeCutsceneAction>("Cutscene");
        TakeCutsceneJournal();
    }
    void TearDown() override
    {
        SetCutsceneHud({});
        TakeCutsceneJournal();
        ActionTest::TearDown();
    }

    void Aim(const std::shared_ptr<CHierarchyObject>& target)
    {
        m_Action->m_Target = reference_ptr<IHierarchyObject>(std::shared_ptr<IHierarchyObject>(target));
    }
    int HideConnections(const std::shared_ptr<CScenario>& scenario)
    {
        std::shared_ptr<CTrigger> trigger = scenario->FindTrigger("OnEnd");
        return trigger ? trigger->GetConnectionCount() : 0;
    }

    std::shared_ptr<CCutsceneHudDouble> m_Hud = std::make_shared<CCutsceneHudDouble>();
    std::shared_ptr<CInvokeCutsceneAction> m_Action;
};

TEST_F(CutsceneActionTest, TheActionJoinsTheStartUpListAndDeclaresItsFields)
{
    InstallActions();
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CInvokeCutsceneAction");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->GetBaseType()->GetName(), "CActionLogic");
    ASSERT_TRUE(MakeNamed("CInvokeCutsceneAction", "ByName"));
    EXPECT_TRUE(Property(m_Action, "Target"));
    EXPECT_TRUE(Property(m_Action, "Movie"));
    std::shared_ptr<IProperty> fullScreen = Property(m_Action, "Treat as full screen element");
    ASSERT_TRUE(fullScreen);
    fullScreen->SetText("1");
    EXPECT_TRUE(m_Action->IsFullScreenElement());
}

TEST_F(CutsceneActionTest, AScenarioPlaysBetweenBlackBarsHiddenOnceAtItsEnd)
{
    auto scenario = test::MakeTimedScenario(*m_Map, "Scene");
    Aim(scenario);
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_EQ(TakeCutsceneJournal(), "hud:show hud:show hud:show");
    EXPECT_EQ(HideConnections(scenario), 1);
    scenario->SetTime(1000.0f);
    EXPECT_EQ(TakeCutsceneJournal(), "hud:hide");
}

TEST_F(CutsceneActionTest, WithoutAHudTheScenarioStillPlays)
{
    SetCutsceneHud({});
    auto scenario = test::MakeTimedScenario(*m_Map, "Scene");
    Aim(scenario);
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_EQ(HideConnections(scenario), 0);
}

TEST_F(CutsceneActionTest, ASwitcherIsSwitched)
{
    auto switcher = Make<CRecordingSwitcher>("Switcher");
    ASSERT_TRUE(switcher);
    Aim(switcher);
    Journal().clear();
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_EQ(JournalText(), "Switcher:switch");
    EXPECT_TRUE(switcher->IsSwitchActive());
}

TEST_F(CutsceneActionTest, AnInvokerAndTheMovieBothStartAndTheActionAnswersFalse)
{
    auto invoker = Make<CCutsceneInvoker>("Invoker");
    auto movie = Make<CCutscenePanelDouble>("Movie");
    Aim(invoker);
    m_Action->m_Movie = reference_ptr<CPanel>(movie);
    EXPECT_FALSE(m_Action->Fire());
    EXPECT_TRUE(invoker->IsPlaying());
    EXPECT_TRUE(movie->IsPlaying());
}

TEST_F(CutsceneActionTest, PanelsPlayWhateverElseTheTargetIs)
{
    const struct
    {
        const char* label;
        bool targetIsPanel;
        bool movieSet;
        bool moviePlays;
        bool targetPlays;
    } cases[] = {
        {"a plain panel without movie plays itself", true, false, false, true},
        {"a plain panel with movie plays the movie", true, true, true, false},
        {"another object with movie plays the movie", false, true, true, false},
        {"another object without movie does nothing", false, false, false, false},
    };
    for (const auto& c : cases) {
        auto panel = Make<CCutscenePanelDouble>("Panel");
        auto plain = Make<CHierarchyObject>("Plain");
        auto movie = Make<CCutscenePanelDouble>("Movie");
        Aim(c.targetIsPanel ? std::shared_ptr<CHierarchyObject>(panel) : plain);
        m_Action->m_Movie = c.movieSet ? reference_ptr<CPanel>(movie) : reference_ptr<CPanel>();
        EXPECT_FALSE(m_Action->Fire()) << c.label;
        EXPECT_EQ(movie->IsPlaying(), c.moviePlays) << c.label;
        EXPECT_EQ(panel->IsPlaying(), c.targetPlays) << c.label;
        for (const std::shared_ptr<CHierarchyObject>& made :
             {std::shared_ptr<CHierarchyObject>(panel), plain, std::shared_ptr<CHierarchyObject>(movie)})
            m_Map->RemoveObject(made);
    }
}

TEST_F(CutsceneActionTest, AnUnresolvedTargetDoesNothingEvenWithAMovie)
{
    auto movie = Make<CCutscenePanelDouble>("Movie");
    m_Action->m_Movie = reference_ptr<CPanel>(movie);
    EXPECT_FALSE(m_Action->Fire());
    EXPECT_FALSE(movie->IsPlaying());
    auto gone = test::MakeTimedScenario(*m_Map, "Gone");
    Aim(gone);
    m_Map->RemoveObject(gone);
    EXPECT_FALSE(m_Action->Fire());
    EXPECT_EQ(TakeCutsceneJournal(), "");
}

TEST_F(CutsceneActionTest, TheStepItNamesIsItsScenarioAndItsMovieOrTargetPanel)
{
    auto scenario = test::MakeTimedScenario(*m_Map, "Scene");
    auto panel = Make<CCutscenePanelDouble>("Panel");
    auto movie = Make<CCutscenePanelDouble>("Movie");
    Aim(scenario);
    EXPECT_EQ(m_Action->GetTargetScenario(), scenario);
    EXPECT_FALSE(m_Action->GetMoviePanel());
    m_Action->m_Movie = reference_ptr<CPanel>(movie);
    EXPECT_EQ(m_Action->GetMoviePanel(), movie);
    Aim(panel);
    EXPECT_FALSE(m_Action->GetTargetScenario());
    EXPECT_EQ(m_Action->GetMoviePanel(), movie) << "the movie comes first";
    m_Action->m_Movie = reference_ptr<CPanel>();
    EXPECT_EQ(m_Action->GetMoviePanel(), panel);
}

TEST_F(CutsceneActionTest, AProbeHitsWhenTheTargetExistsAndPlaysNothing)
{
    auto scenario = test::MakeTimedScenario(*m_Map, "Scene");
    auto condition = Make<CProbeCondition>("Conditions_Probe", m_Action);
    condition->m_MatchesProbe = true;
    EXPECT_FALSE(m_Action->ProbeConditions()) << "the conditions' probe answers play no part";
    Aim(scenario);
    condition->m_MatchesProbe = false;
    EXPECT_TRUE(m_Action->ProbeConditions());
    SetActionProbeMode(true);
    ResetActionProbe();
    EXPECT_TRUE(m_Action->Fire());
    EXPECT_TRUE(GetActionProbeResult());
    SetActionProbeMode(false);
    EXPECT_FALSE(scenario->IsPlaying());
    EXPECT_EQ(TakeCutsceneJournal(), "");
}

} // namespace
} // namespace Kelvo::Test
