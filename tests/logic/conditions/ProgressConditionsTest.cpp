#include "logic/conditions/ProgressConditions.h"
#include "tests/logic/actions/GameTargetFakes.h"
#include "tests/logic/conditions/ConditionTestSupport.h"

#include "game/project/HierarchyNodes.h"
#include "game/project/interface/HierarchyInstanceSource.h"
#include "game/zoom/ZoomContent.h"
#include "logic/conditions/ConditionTargets.h"

#include <map>

namespace Kelvo::Test {
namespace {

// A hidden-object scene whose found count is as a test sets it.
class CCountedScene : public CNotedHOInstance
{
    KELVO_DECLARE_CLASS(CCountedScene, CNotedHOInstance)

public:
    bool IsRequiredCountReached(bool countPending) override { return countPending ? m_WithPending : m_Reached; }

    bool m_Reached = false;
    bool m_WithPending = false;
};

class CRunningScene : public IRunningHOScene
{
public:
    std::shared_ptr<CHierarchyObject> GetRunningHOInstance() override { return m_Running.lock(); }

    std::weak_ptr<CHierarchyObject> m_Running;
};

class CTutorialWithProgress : public CTutorialObject
{
    KELVO_DECLARE_CLASS(CTutorialWithProgress, CTutorialObject)

public:
    bool IsVisibleInTree() override { return m_Shown; }
    bool IsTutorialFinished() override { return m_Finished; }

    bool m_Shown = false;
    bool m_Finished = false;
};

// The project of the map: loads a location's map on the first request.
class CLoadingProject : public CHierarchyObject, public IHierarchyInstanceSource
{
    KELVO_DECLARE_CLASS(CLoadingProject, CHierarchyObject)

public:
    std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) override
    {
        if (!node || m_Unloadable)
            return {};
        auto& map = m_Loaded[node->GetName()];
        if (!map) {
            map = CHierarchy::Create(false);
            ++m_Loads;
        }
        return map;
    }

    std::map<std::string, std::shared_ptr<CHierarchy>> m_Loaded;
    int m_Loads = 0;
    bool m_Unloadable = false;
};

KELVO_REGISTER_CLASS(CCountedScene, 0)
KELVO_REGISTER_CLASS(CTutorialWithProgress, 0)
KELVO_REGISTER_CLASS(CLoadingProject, 0)

bool CCountedScene::DeclareClass(CClassDeclaration<CCountedScene>&)
{
    return true;
}

bool CTutorialWithProgress::DeclareClass(CClassDeclaration<CTutorialWithProgress>&)
{
    return true;
}

bool CLoadingProject::DeclareClass(CClassDeclaration<CLoadingProject>&)
{
    return true;
}

class ProgressConditionsTest : public ConditionTest
{
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        SetRunningHOScene(m_Running);
    }
    void TearDown() override
    {
        m_Map->SetProject(nullptr);
        SetRunningHOScene(nullptr);
        ConditionTest::TearDown();
    }

    template <class C>
    std::shared_ptr<C> Aimed(reference_ptr<CHierarchyObject> C::*field, const std::shared_ptr<CHierarchyObject>& target)
    {
        auto condition = Make<C>("Condition");
        (*condition).*field = reference_ptr<CHierarchyObject>(target);
        return condition;
    }

    std::shared_ptr<CRunningScene> m_Running = std::make_shared<CRunningScene>();
};

TEST_F(ProgressConditionsTest, MinigamePassedReadsItsFinishedFlag)
{
    auto game = Make<CJournalMinigame>("Game");
    auto condition = Aimed(&CMinigamePassedCondition::m_Minigame, game);
    EXPECT_EQ(BothWays(condition), "not/held");
    Property(game, "Finished")->SetBool(true);
    EXPECT_EQ(BothWays(condition), "held/not");
    m_Map->RemoveObject(game);
    EXPECT_EQ(BothWays(condition), "not/not");
}

TEST_F(ProgressConditionsTest, ASceneNeverCountsAsPassedWhileItRuns)
{
    auto scene = Make<CCountedScene>("Scene");
    auto condition = Aimed(&CHOPassedCondition::m_HOInstance, scene);
    scene->m_WithPending = true;
    EXPECT_EQ(BothWays(condition), "not/held") << "items still flying do not count";

    scene->m_Reached = true;
    m_Running->m_Running = scene;
    EXPECT_EQ(BothWays(condition), "not/held") << "every item found, still running";

    m_Running->m_Running = Make<CCountedScene>("Other");
    EXPECT_EQ(BothWays(condition), "held/not");
    m_Running->m_Running.reset();
    EXPECT_EQ(BothWays(condition), "held/not");

    m_Map->RemoveObject(scene);
    EXPECT_EQ(BothWays(condition), "not/not");
}

TEST_F(ProgressConditionsTest, CutscenePlayedReadsAlreadyPlayed)
{
    auto invoker = Make<CCutsceneInvoker>("Cutscene");
    auto condition = Make<CCutscenePlayedCondition>("Played");
    condition->m_Cutscene = reference_ptr<CCutsceneInvoker>(invoker);
    EXPECT_EQ(BothWays(condition), "not/held");
    Property(invoker, "Already played")->SetBool(true);
    EXPECT_EQ(BothWays(condition), "held/not");
    m_Map->RemoveObject(invoker);
    EXPECT_EQ(BothWays(condition), "not/not");
}

TEST_F(ProgressConditionsTest, CloseUpConditionsFollowExpiryShowingAndOpening)
{
    auto zoom = Make<CZoomContent>("Zoom");
    auto finished = Aimed(&CZoomFinishedCondition::m_Zoom, zoom);
    auto shown = Aimed(&CZoomShownCondition::m_Zoom, zoom);
    auto open = Aimed(&CZoomCurrentlyOpenCondition::m_Zoom, zoom);
    zoom->SetVisible(false);
    EXPECT_EQ(BothWays(finished), "not/held");
    EXPECT_EQ(BothWays(shown), "not/held");
    EXPECT_EQ(BothWays(open), "not/held");

    // Opened the first time.
    zoom->SetVisible(true);
    Property(zoom, "Shown")->SetBool(true);
    EXPECT_EQ(BothWays(shown), "held/not");
    EXPECT_EQ(BothWays(open), "held/not");

    // Closed again: shown stays.
    zoom->SetVisible(false);
    EXPECT_EQ(BothWays(shown), "held/not");
    EXPECT_EQ(BothWays(open), "not/held");
    // Judged open while its show override is set.
    zoom->SetAssumeShown(true);
    EXPECT_EQ(BothWays(open), "held/not");
    zoom->SetAssumeShown(false);

    Property(zoom, "Expired Counter")->SetInt(0);
    EXPECT_EQ(BothWays(finished), "held/not");

    m_Map->RemoveObject(zoom);
    for (const auto& condition : {std::static_pointer_cast<CCondition>(finished),
                                  std::static_pointer_cast<CCondition>(shown), std::static_pointer_cast<CCondition>(open)})
        EXPECT_EQ(BothWays(condition), "not/not") << condition->GetName();
}

TEST_F(ProgressConditionsTest, ObjectiveStateComparesTheObjectivesState)
{
    auto objective = Make<CDiaryObjective>("Objective");
    auto condition = Aimed(&CObjectiveStateCondition::m_Target, objective);
    EXPECT_EQ(condition->m_ObjectiveState, 0);
    EXPECT_EQ(BothWays(condition), "held/not") << "never unlocked";
    objective->SetState(1);
    EXPECT_EQ(BothWays(condition), "not/held") << "unlocked";
    condition->m_ObjectiveState = 1;
    EXPECT_EQ(BothWays(condition), "held/not");
    objective->SetState(2);
    EXPECT_EQ(BothWays(condition), "not/held");
    m_Map->RemoveObject(objective);
    EXPECT_EQ(BothWays(condition), "not/not");
}

TEST_F(ProgressConditionsTest, LocationVisitedLoadsTheLocationsMapOnce)
{
    auto project = Make<CLoadingProject>("Project");
    m_Map->SetProject(project);
    auto location = MakeNamed("CProject_Location", "Garden");
    ASSERT_TRUE(location);
    auto condition = Aimed(&CIsLocationVisitedCondition::m_Location, location);

    EXPECT_EQ(BothWays(condition), "not/held");
    ASSERT_EQ(project->m_Loads, 1);
    ASSERT_EQ(project->m_Loaded.count("Garden"), 1u);
    project->m_Loaded["Garden"]->SetVisited();
    EXPECT_EQ(BothWays(condition), "held/not");
    EXPECT_EQ(project->m_Loads, 1) << "the loaded map is reused";

    project->m_Unloadable = true;
    EXPECT_EQ(BothWays(condition), "not/not");
    project->m_Unloadable = false;
    m_Map->SetProject(nullptr);
    EXPECT_EQ(BothWays(condition), "not/not");
    m_Map->SetProject(project);
    m_Map->RemoveObject(location);
    EXPECT_EQ(BothWays(condition), "not/not");
    m_Map->SetProject(nullptr);
}

TEST_F(ProgressConditionsTest, TutorialConditionsAnswerAPlainFalseWithoutTheirObject)
{
    auto tutorial = Make<CTutorialWithProgress>("Tutorial");
    auto active = Aimed(&CIsTutorialActiveCondition::m_Tutorial, tutorial);
    auto finished = Aimed(&CIsTutorialFinishedCondition::m_Tutorial, tutorial);
    EXPECT_EQ(BothWays(active), "not/held");
    EXPECT_EQ(BothWays(finished), "not/held");
    tutorial->m_Shown = true;
    tutorial->m_Finished = true;
    EXPECT_EQ(BothWays(active), "held/not");
    EXPECT_EQ(BothWays(finished), "held/not");
    m_Map->RemoveObject(tutorial);
    EXPECT_EQ(BothWays(active), "not/held");
    EXPECT_EQ(BothWays(finished), "not/held");
}

} // namespace
} // namespace Kelvo::Test
