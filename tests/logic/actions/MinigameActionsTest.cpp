#include "logic/actions/ActionProbe.h"
#include "logic/actions/MinigameActions.h"
#include "minigames/framework/StageMinigame.h"
#include "tests/logic/actions/GameTargetFakes.h"

namespace Kelvo::Test {
namespace {

using MinigameActionsTest = GameActionTest;

TEST_F(MinigameActionsTest, StartMinigameStartsOnlyTheNamedMinigame)
{
    auto game = Make<CJournalMinigame>("Game");
    auto start = Make<CStartMGAction>("Start", game);
    EXPECT_FALSE(Fire(start));
    start->m_Minigame = Dangling<CJournalMinigame>();
    EXPECT_FALSE(Fire(start));
    start->m_Minigame = Ref<CHierarchyObject>(Make<CLogicObjectStandIn>("Logic"));
    EXPECT_FALSE(Fire(start));
    EXPECT_EQ(JournalText(), "");

    start->m_Minigame = Ref<CHierarchyObject>(game);
    EXPECT_TRUE(Fire(start));
    EXPECT_EQ(JournalText(), "Game:start");
}

TEST_F(MinigameActionsTest, ResetMinigameFallsBackToTheOwningMinigame)
{
    auto owner = Make<CJournalMinigame>("Owner");
    auto other = Make<CJournalMinigame>("Other");
    auto reset = Make<CResetMGAction>("Reset", owner);
    const reference_ptr<CHierarchyObject> targets[] = {{}, Dangling<CJournalMinigame>(), Ref<CHierarchyObject>(other)};
    for (const auto& target : targets) {
        reset->m_Minigame = target;
        EXPECT_TRUE(Fire(reset));
    }
    EXPECT_EQ(JournalText(), "Owner:reset Owner:reset Other:reset");

    // Outside a minigame an empty reference finds nothing.
    auto outside = Make<CResetMGAction>("Outside", Make<CLogicObjectStandIn>("Logic"));
    EXPECT_FALSE(Fire(outside));
}

class StageActionTest : public MinigameActionsTest
{
protected:
    void SetUp() override
    {
        MinigameActionsTest::SetUp();
        m_Staged = Make<CStageMinigame>("Staged");
        for (const char* name : {"A", "B"}) {
            m_Stages.push_back(Make<CJournalMinigame>(name, m_Staged));
            AddStage(m_Stages.back()->GetGUID());
        }
        Listed(m_Staged, "OnStageStarted_1", "List1");
        Listed(m_Staged, "OnStageStarted_2", "List2");
        m_Action = Make<CStartNextMgStageAction>("Next");
        m_Action->m_StageMinigame = Ref<CHierarchyObject>(m_Staged);
    }

    void Finish(int stage) { m_Stages[stage]->SetState(false, true); }
    // Appends to "Minigames"; an empty id stands for a stage that is gone.
    void AddStage(const MESK_GUID& id, int at = -1)
    {
        std::shared_ptr<IProperty> stages = Property(m_Staged, "Minigames");
        stages->InsertElementId(at < 0 ? stages->GetElementCount() : at, id);
    }

    std::shared_ptr<CStageMinigame> m_Staged;
    std::vector<std::shared_ptr<CJournalMinigame>> m_Stages;
    std::shared_ptr<CStartNextMgStageAction> m_Action;
};

TEST_F(StageActionTest, EachStageStartsAfterItsNumberedList)
{
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_EQ(JournalText(), "List1:execute A:start");

    // Not while a stage runs.
    Journal().clear();
    EXPECT_FALSE(Fire(m_Action));
    EXPECT_EQ(JournalText(), "");

    Finish(0);
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_EQ(JournalText(), "List2:execute B:start");

    // None left.
    Finish(1);
    Journal().clear();
    EXPECT_FALSE(Fire(m_Action));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(StageActionTest, StagesThatAreGoneOrFinishedAreSkipped)
{
    AddStage(MESK_GUID{}, 0);
    Finish(0);
    EXPECT_TRUE(Fire(m_Action));
    // B is the third entry of the list.
    EXPECT_EQ(JournalText(), "B:start");
}

TEST_F(StageActionTest, ALaterStageRunningHoldsBackAnEarlierOne)
{
    m_Stages[1]->SetState(true, false);
    EXPECT_FALSE(Fire(m_Action));
    EXPECT_EQ(JournalText(), "");
    EXPECT_FALSE(m_Stages[0]->IsActive());
}

TEST_F(StageActionTest, AStagedMinigameIsAProbeHitWithoutStartingAnything)
{
    SetActionProbeMode(true);
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_TRUE(GetActionProbeResult());
    EXPECT_EQ(JournalText(), "");

    // An empty reference falls to the base probe: no hit.
    ResetActionProbe();
    m_Action->m_StageMinigame.Reset();
    EXPECT_TRUE(Fire(m_Action));
    EXPECT_FALSE(GetActionProbeResult());
    SetActionProbeMode(false);
    EXPECT_FALSE(Fire(m_Action));
}

TEST_F(MinigameActionsTest, FinishMinigameAlwaysSucceeds)
{
    auto game = Make<CJournalMinigame>("Game");
    auto finish = Make<CFinishMinigameAction>("Finish");
    EXPECT_TRUE(Fire(finish));
    finish->m_Target = Dangling<CJournalMinigame>();
    EXPECT_TRUE(Fire(finish));
    EXPECT_EQ(JournalText(), "");

    finish->m_Target = Ref<CHierarchyObject>(game);
    game->SetState(true, false);
    EXPECT_TRUE(Fire(finish));
    EXPECT_EQ(JournalText(), "Game:finish");
    EXPECT_TRUE(game->IsFinished());
}

TEST_F(MinigameActionsTest, ProbingFinishHitsForALiveTargetWithoutFinishing)
{
    auto game = Make<CJournalMinigame>("Game");
    game->SetState(true, false);
    auto finish = Make<CFinishMinigameAction>("Finish");
    finish->m_Target = Ref<CHierarchyObject>(game);
    SetActionProbeMode(true);
    EXPECT_TRUE(Fire(finish));
    EXPECT_TRUE(GetActionProbeResult());
    EXPECT_FALSE(game->IsFinished());

    ResetActionProbe();
    finish->m_Target = Dangling<CJournalMinigame>();
    EXPECT_TRUE(Fire(finish));
    EXPECT_FALSE(GetActionProbeResult());

    // Its conditions still decide first.
    finish->m_Target = Ref<CHierarchyObject>(game);
    Make<CProbeCondition>("Conditions_0", finish)->m_Holds = false;
    EXPECT_FALSE(Fire(finish));
    EXPECT_FALSE(GetActionProbeResult());
    EXPECT_EQ(JournalText(), "Conditions_0:check");
}

TEST_F(MinigameActionsTest, SolveCallsTheTargetsSolveWhenItHasOne)
{
    auto puzzle = Make<CActionHolder>("Puzzle");
    auto solve = Make<CSolveAction>("Solve");
    EXPECT_FALSE(Fire(solve));
    solve->m_Target = Ref<CHierarchyObject>(puzzle);
    EXPECT_TRUE(Fire(solve));
    EXPECT_EQ(JournalText(), "Puzzle:solve");
    ASSERT_EQ(puzzle->m_Senders.size(), 1u);
    EXPECT_EQ(puzzle->m_Senders[0], solve);

    solve->m_Target = Ref<CHierarchyObject>(Make<CHierarchyObject>("Plain"));
    EXPECT_TRUE(Fire(solve));
    EXPECT_EQ(JournalText(), "Puzzle:solve");
}

TEST_F(MinigameActionsTest, ResetHiddenObjectScenesOfTheActionsOwnMap)
{
    auto reset = Make<CResetHoInstancesAction>("Reset");
    EXPECT_FALSE(Fire(reset));

    auto otherMap = CHierarchy::Create(false);
    otherMap->CreateObject("Elsewhere", CNotedHOInstance::GetStaticTypeInfo(), nullptr);
    Make<CNotedHOInstance>("First");
    Make<CNotedHOInstance>("Second", Make<CHierarchyObject>("Group"));
    EXPECT_TRUE(Fire(reset));
    EXPECT_EQ(JournalText(), "First:reset Second:reset");
    otherMap->Clear();
}

TEST_F(MinigameActionsTest, ChangeActiveElementCursorStoresTheTextAsGiven)
{
    auto element = Make<CActiveElement>("Element");
    auto change = Make<CChangeAETypeAction>("Change");
    EXPECT_FALSE(Fire(change));
    change->m_ActiveElement = Ref<CHierarchyObject>(Make<CGameObjectStandIn>("Tree"));
    EXPECT_FALSE(Fire(change));

    change->m_ActiveElement = Ref<CHierarchyObject>(element);
    Property(change, "Cursor type")->SetString("Talk");
    EXPECT_TRUE(Fire(change));
    EXPECT_EQ(element->GetCursorType(), "Talk");
    Property(change, "Cursor type")->SetString("");
    EXPECT_TRUE(Fire(change));
    EXPECT_EQ(element->GetCursorType(), "");
}

} // namespace
} // namespace Kelvo::Test
