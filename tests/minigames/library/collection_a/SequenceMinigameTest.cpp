// The repeat-the-order puzzle: the drawn list is shown forward and back one
// widget after the other, right clicks count up to "Used Count" and win at
// the next idle update, a wrong click rewinds and shows the order again.

#include "core/base/Random.h"
#include "minigames/library/collection_a/SequenceMinigame.h"
#include "scenario/Scenario.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kSequenceFrame = 1.0f / 60.0f;

class SequenceGame : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        SeedRandom(1);
        m_Sequence = Make<CSequenceMinigame>("Sequence", m_Scene);
        ASSERT_TRUE(m_Sequence);
        ListActions(m_Sequence, {"OnGoodMove", "OnWrongMove", "OnFinished"});
    }
    // A list of widgets under the minigame, each with a scenario of 0.1 s.
    std::shared_ptr<CSequenceList> MakeList(const std::string& name, int widgets, int usedCount, bool scenarios = true)
    {
        auto list = Make<CSequenceList>("Sequences_" + name, m_Sequence);
        for (int i = 0; i < widgets; ++i) {
            auto widget = Make<CPanel>(name + std::to_string(i), m_Scene);
            if (scenarios)
                m_Scenarios.push_back(MakeTimedScenario(name + "Anim" + std::to_string(i), 0.1f, widget));
            m_Widgets.push_back(widget);
            AppendLibraryReference(list, "Sequence", widget);
        }
        SetLibraryField(list, "Used Count", std::to_string(usedCount));
        return list;
    }
    void Start()
    {
        m_Sequence->StartMinigame();
        ASSERT_TRUE(m_Sequence->IsActive());
        TakeMinigameLog();
    }
    void Click(size_t widget) { m_Widgets[widget]->OnClick(CLICK_LEFT, vec2{}); }
    // Runs frames, noting each start of a scenario's play: "A0+" forward,
    // "A0-" backward.
    std::vector<std::string> RunNotingPlays(float seconds)
    {
        std::vector<std::string> plays;
        std::vector<int> was(m_Scenarios.size(), 0);
        auto note = [&]() {
            for (size_t i = 0; i < m_Scenarios.size(); ++i) {
                const int now = !m_Scenarios[i]->IsPlaying() ? 0 : (m_Scenarios[i]->IsForwardDirection() ? 1 : -1);
                if (now != 0 && now != was[i])
                    plays.push_back(std::to_string(i) + (now > 0 ? "+" : "-"));
                was[i] = now;
            }
        };
        note();
        for (float t = 0.0f; t < seconds - 1e-4f; t += kSequenceFrame) {
            m_Map->Update(kSequenceFrame);
            note();
        }
        return plays;
    }
    void Run(float seconds) { RunNotingPlays(seconds); }

    std::shared_ptr<CSequenceMinigame> m_Sequence;
    std::vector<std::shared_ptr<CPanel>> m_Widgets;
    std::vector<std::shared_ptr<CScenario>> m_Scenarios;
};

using Plays = std::vector<std::string>;

TEST_F(SequenceGame, TheShownOrderClickedBackFinishesOnceAtTheFirstIdleUpdate)
{
    MakeList("A", 3, 3);
    m_Sequence->StartMinigame();
    EXPECT_TRUE(m_Sequence->IsShowRunning());
    EXPECT_TRUE(m_Widgets[1]->IsNoInput()) << "the widgets take no input during the showing";
    EXPECT_EQ(RunNotingPlays(1.0f), (Plays{"0+", "0-", "1+", "1-", "2+", "2-"}));
    EXPECT_FALSE(m_Sequence->IsShowRunning());
    EXPECT_FALSE(m_Widgets[1]->IsNoInput());
    TakeMinigameLog();

    for (size_t i = 0; i < 3; ++i)
        Click(i);
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), (Log{"OnGoodMove", "OnGoodMove", "OnGoodMove"}));
    EXPECT_EQ(m_Sequence->GetSequenceStep(), 3);
    EXPECT_FALSE(m_Sequence->IsFinished()) << "the clicked widgets still play";
    EXPECT_TRUE(m_Scenarios[2]->IsPlaying());
    while (m_Scenarios[2]->IsPlaying())
        m_Map->Update(kSequenceFrame);
    EXPECT_FALSE(m_Sequence->IsFinished()) << "the scenario ended in this update's tracks";
    Run(kSequenceFrame);
    EXPECT_TRUE(m_Sequence->IsFinished());
    Run(0.5f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(SequenceGame, AnObjectNamedTwiceIsShownTwiceAndTheShowingEnds)
{
    // A0, A1, A0: the showing goes on past the second A0 instead of round again.
    auto list = MakeList("A", 2, 3);
    AppendLibraryReference(list, "Sequence", m_Widgets[0]);
    Start();
    EXPECT_EQ(RunNotingPlays(2.0f), (Plays{"0+", "0-", "1+", "1-", "0+", "0-"}));
    EXPECT_FALSE(m_Sequence->IsShowRunning());
    for (size_t widget : {0u, 1u, 0u})
        Click(widget);
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), (Log{"OnGoodMove", "OnGoodMove", "OnGoodMove"}));
    Run(0.5f);
    EXPECT_TRUE(m_Sequence->IsFinished());
}

TEST_F(SequenceGame, AWrongClickRewindsAndShowsTheOrderAgain)
{
    MakeList("A", 3, 3);
    Start();
    Run(1.0f);
    Click(0);
    Click(2);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnGoodMove", "OnWrongMove"}));
    EXPECT_TRUE(m_Scenarios[2]->IsPlaying()) << "the wrong widget animates too";
    Click(1);
    EXPECT_TRUE(TakeMinigameLog().empty()) << "a click while the mistake waits for its reset";

    const Plays plays = RunNotingPlays(1.5f);
    EXPECT_EQ(m_Sequence->GetSequenceStep(), 0);
    ASSERT_GE(plays.size(), 2u);
    EXPECT_EQ((Plays{plays.end() - 6, plays.end()}), (Plays{"0+", "0-", "1+", "1-", "2+", "2-"}))
        << "after the rewind the order is shown again";
    EXPECT_FALSE(m_Sequence->IsShowRunning());
    for (size_t i = 0; i < 3; ++i)
        Click(i);
    Run(0.3f);
    EXPECT_TRUE(m_Sequence->IsFinished());
}

TEST_F(SequenceGame, WithoutAShowAfterResetTheRewoundWidgetsTakeClicksAtOnce)
{
    MakeList("A", 3, 3);
    SetLibraryField(m_Sequence, "Show Sequence After Reset", "0");
    Start();
    Run(1.0f);
    Click(1);
    const Plays plays = RunNotingPlays(0.5f);
    EXPECT_EQ(plays, (Plays{"1+", "1-"})) << "the clicked widget plays back from where it stands; no new showing";
    EXPECT_FALSE(m_Sequence->IsShowRunning());
    Click(0);
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), Log{"OnGoodMove"});
}

TEST_F(SequenceGame, OnlyTheUsedCountIsShownAndMustBeRepeated)
{
    MakeList("A", 5, 3);
    Start();
    EXPECT_EQ(RunNotingPlays(1.5f), (Plays{"0+", "0-", "1+", "1-", "2+", "2-"}));
    for (size_t i = 0; i < 3; ++i)
        Click(i);
    Run(0.3f);
    EXPECT_TRUE(m_Sequence->IsFinished());
}

TEST_F(SequenceGame, AUsedCountOfZeroShowsTheFirstWidgetAndFinishesAtTheFirstIdleUpdate)
{
    MakeList("A", 3, 0);
    Start();
    EXPECT_EQ(RunNotingPlays(0.3f), (Plays{"0+", "0-"}));
    EXPECT_TRUE(m_Sequence->IsFinished());
}

TEST_F(SequenceGame, TheShowDelayHoldsTheFirstShowingAndClicksDuringItAreRefused)
{
    MakeList("A", 2, 2);
    SetLibraryField(m_Sequence, "Sequence Show Delay", "0.5");
    Start();
    EXPECT_FALSE(m_Sequence->IsShowRunning());
    EXPECT_FALSE(m_Scenarios[0]->IsPlaying());
    Run(0.4f);
    EXPECT_FALSE(m_Scenarios[0]->IsPlaying());
    Run(0.15f);
    EXPECT_TRUE(m_Scenarios[0]->IsPlaying());
    Click(0);
    EXPECT_TRUE(TakeMinigameLog().empty()) << "a click during the showing";
    EXPECT_EQ(m_Sequence->GetSequenceStep(), 0);
}

TEST_F(SequenceGame, AWidgetWithoutAScenarioKeepsTheShowingFromStarting)
{
    MakeList("A", 2, 2);
    auto bare = Make<CPanel>("Bare", m_Scene);
    AppendLibraryReference(m_Sequence->FindChild("Sequences_A"), "Sequence", bare);
    Start();
    EXPECT_FALSE(m_Sequence->IsShowRunning());
    EXPECT_FALSE(m_Scenarios[0]->IsPlaying());
    Click(0);
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), Log{"OnGoodMove"});
}

TEST_F(SequenceGame, WithoutListsTheFirstIdleUpdateFinishes)
{
    Start();
    Run(kSequenceFrame);
    EXPECT_TRUE(m_Sequence->IsFinished());
}

TEST_F(SequenceGame, ASkipFinishesWithoutShowingAndRewindsWhenAsked)
{
    MakeList("A", 2, 2);
    SetLibraryField(m_Sequence, "Rewind Objects After Finish", "1");
    Start();
    Run(1.0f);
    Click(0);
    Run(0.05f);
    m_Sequence->PerformSkip();
    EXPECT_TRUE(m_Sequence->IsFinished());
    EXPECT_TRUE(m_Scenarios[0]->IsPlaying());
    EXPECT_FALSE(m_Scenarios[0]->IsForwardDirection()) << "the clicked widget plays back to its start";
}

TEST_F(SequenceGame, ALoadRewiresTheSelectedListOnce)
{
    auto list = MakeList("A", 2, 2);
    Refer(m_Sequence, "Selected Sequence", list);
    m_Sequence->OnLoad();
    m_Sequence->OnLoad();
    Start();
    Run(1.0f);
    Click(0);
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), Log{"OnGoodMove"}) << "one connection per widget";
    Click(1);
    Run(0.3f);
    EXPECT_TRUE(m_Sequence->IsFinished());
}

TEST_F(SequenceGame, AnAttemptUnderWayIsBusyAndGivenUpWhenAnimationsFinish)
{
    MakeList("A", 3, 3);
    Start();
    Run(1.0f);
    float key = 0.0f;
    EXPECT_FALSE(m_Sequence->IsBusy(key));
    Click(0);
    Run(0.3f);
    EXPECT_TRUE(m_Sequence->IsBusy(key));
    EXPECT_EQ(key, 1000.0f);
    m_Sequence->FinishAnimations();
    EXPECT_EQ(m_Sequence->GetSequenceStep(), 0);
}

TEST_F(SequenceGame, AWholeSequenceClickedIsWonWhenTheAnimationsAreCutShort)
{
    MakeList("A", 3, 3);
    Start();
    Run(1.0f);
    for (size_t i = 0; i < 3; ++i)
        Click(i);
    ASSERT_TRUE(m_Scenarios[2]->IsPlaying());
    ASSERT_FALSE(m_Sequence->IsFinished());
    // The project ends the animations of a map it leaves.
    m_Map->FinishAnimations(2);
    EXPECT_TRUE(m_Sequence->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Played as the player meets it: the map written and read back, clicks
// through the input queue, a save after the showing.
class SequencePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        SeedRandom(1);
        auto sequence = Make<CSequenceMinigame>("Sequence", m_Scene);
        ASSERT_TRUE(sequence);
        ListActions(sequence, {"OnGoodMove", "OnWrongMove", "OnFinished"});
        auto list = Make<CSequenceList>("Sequences_A", sequence);
        for (int i = 0; i < 3; ++i) {
            auto widget = Make<CPanel>("W" + std::to_string(i), m_Scene);
            widget->SetPosition(At(i) - vec2(20.0f, 20.0f));
            widget->SetWidth(40.0f);
            widget->SetHeight(40.0f);
            MakeTimedScenario("Anim" + std::to_string(i), 0.1f, widget);
            AppendLibraryReference(list, "Sequence", widget);
        }
        SetLibraryField(list, "Used Count", "3");
        WireRoom(sequence);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Sequence = Find<CSequenceMinigame>("Scene.Sequence");
        ASSERT_TRUE(m_Sequence && m_Sequence->IsActive());
    }
    static vec2 At(int widget) { return {100.0f + 100.0f * static_cast<float>(widget), 200.0f}; }

    std::shared_ptr<CSequenceMinigame> m_Sequence;
};

TEST_F(SequencePlay, ClicksDuringTheShowingAreRefusedAndTheOrderRepeatedAfterASaveFinishes)
{
    ASSERT_TRUE(m_Sequence->IsShowRunning());
    Click(At(0));
    EXPECT_TRUE(MinigameLogOf("OnGoodMove").empty()) << "the shown widgets take no clicks";
    Frames(60);
    ASSERT_FALSE(m_Sequence->IsShowRunning());

    SaveAndLoad();
    Enter();
    m_Sequence = Find<CSequenceMinigame>("Scene.Sequence");
    ASSERT_TRUE(m_Sequence->IsActive());
    Frames(60);
    ASSERT_FALSE(m_Sequence->IsShowRunning());
    TakeMinigameLog();
    for (int i = 0; i < 3; ++i)
        Click(At(i));
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), (Log{"OnGoodMove", "OnGoodMove", "OnGoodMove"}));
    Frames(20);
    EXPECT_TRUE(m_Sequence->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// Its room only starts it, as the project's close-ups do: saved while it
// plays, the loaded board shows its order again before it takes clicks, as
// the first entering does.
TEST_F(SequencePlay, SavedWhilePlayingTheOrderIsShownAgainBeforeItTakesClicks)
{
    m_Map->RemoveObject(Find<CHierarchyObject>("Scene.Room.OnLeave_Stop"));
    Frames(60);
    ASSERT_FALSE(m_Sequence->IsShowRunning());
    LeaveToSave();
    SaveAndLoad();
    Enter();
    m_Sequence = Find<CSequenceMinigame>("Scene.Sequence");
    ASSERT_TRUE(m_Sequence->IsActive()) << "loaded running";
    EXPECT_TRUE(m_Sequence->IsShowRunning()) << "the order shown again";
    TakeMinigameLog();
    Click(At(0));
    EXPECT_TRUE(MinigameLogOf("OnGoodMove").empty()) << "the shown widgets take no clicks";
    Frames(60);
    ASSERT_FALSE(m_Sequence->IsShowRunning());
    for (int i = 0; i < 3; ++i)
        Click(At(i));
    Frames(20);
    EXPECT_EQ(MinigameLogOf("OnGoodMove"), (Log{"OnGoodMove", "OnGoodMove", "OnGoodMove"}));
    EXPECT_TRUE(m_Sequence->IsFinished());
}

TEST_F(SequencePlay, AWonBoardKeepsItsClickedOrderThroughASaveAndIsNotBusy)
{
    Frames(60);
    ASSERT_FALSE(m_Sequence->IsShowRunning());
    for (int i = 0; i < 3; ++i)
        Click(At(i));
    Frames(20);
    ASSERT_TRUE(m_Sequence->IsFinished());

    LeaveToSave();
    SaveAndLoad();
    Enter();
    m_Sequence = Find<CSequenceMinigame>("Scene.Sequence");
    ASSERT_TRUE(m_Sequence->IsFinished());
    EXPECT_EQ(m_Sequence->GetSequenceStep(), 3) << "the order the player clicked stays clicked";
    float key = 0.0f;
    EXPECT_FALSE(m_Sequence->IsBusy(key)) << "no attempt is under way on a won board";
}

// Three widgets in a row shown in their order: a click during the showing
// is refused, a wrong first click rewinds and shows the order again, and
// the order clicked back wins.
const bool kSequencePlayed = AddBoardPlay({
    "Sequence",
    [](BoardPlayTest& t) {
        auto sequence = t.Make<CSequenceMinigame>("Sequence", t.Scene());
        t.ListActions(sequence, {"OnGoodMove", "OnWrongMove", "OnFinished"});
        auto list = t.Make<CSequenceList>("Sequences_A", sequence);
        auto row = t.Make<CWidget>("Row", t.Scene());
        row->SetPosition({100.0f, 150.0f});
        row->SetWidth(300.0f);
        row->SetHeight(100.0f);
        for (int i = 0; i < 3; ++i) {
            auto widget = t.Make<CPanel>("W" + std::to_string(i), row);
            widget->SetPosition({30.0f + 100.0f * static_cast<float>(i), 30.0f});
            widget->SetWidth(40.0f);
            widget->SetHeight(40.0f);
            t.MakeTimedScenario("Anim" + std::to_string(i), 0.1f, widget);
            AppendLibraryReference(list, "Sequence", widget);
        }
        SetLibraryField(list, "Used Count", "3");
        t.WireRoom(sequence);
    },
    {"Scene.Row", "Scene.Row.W1"},
    [](BoardPlayTest& t) {
        // The order is shown again whenever the room is entered while the
        // minigame plays, a load included: the player waits for the showing
        // and clicks, and an attempt is one step, saved after it.
        auto click = [&t](std::vector<std::string> paths) {
            return Kelvo::Test::SPlayStep{"click " + paths.front() + " ... after the showing", [&t, paths] {
                                              auto sequence = t.At<CSequenceMinigame>("Scene.Sequence");
                                              for (int frame = 0; frame < 600 && sequence->IsShowRunning(); ++frame)
                                                  t.Frame();
                                              for (const std::string& path : paths)
                                                  t.ClickOn(path);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Row.W0"),
            {"refused during the showing",
             [] { EXPECT_TRUE(MinigameLogOf("OnGoodMove").empty()) << "the shown widgets take no clicks"; }},
            Kelvo::Test::Wait(60, "the showing"),
            click({"Scene.Row.W2"}),
            {"a wrong move", [] { EXPECT_EQ(MinigameLogOf("OnWrongMove"), Log{"OnWrongMove"}); }},
            Kelvo::Test::Wait(60, "the showing again"),
            click({"Scene.Row.W0", "Scene.Row.W1", "Scene.Row.W2"}),
            Kelvo::Test::Wait(20, "the last widget's animation"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(MinigameLogOf("OnGoodMove"), (Log{"OnGoodMove", "OnGoodMove", "OnGoodMove"}));
        EXPECT_EQ(MinigameLogOf("OnWrongMove"), Log{"OnWrongMove"}) << "one wrong move";
        EXPECT_TRUE(t.At<CSequenceMinigame>("Scene.Sequence")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

// A skip while the order shows, the widgets beside the minigame, ends the
// showing first: the won board's widgets take input again and rest.
TEST_F(SequencePlay, ASkipWhileTheOrderShowsEndsTheShowingAndGivesTheWidgetsInputBack)
{
    ASSERT_TRUE(m_Sequence->IsShowRunning());
    ASSERT_TRUE(Find<CWidget>("Scene.W0")->IsNoInput());
    m_Sequence->RequestSkip();
    ASSERT_TRUE(m_Sequence->IsFinished());
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("W" + std::to_string(i));
        auto widget = Find<CWidget>("Scene.W" + std::to_string(i));
        EXPECT_FALSE(widget->IsNoInput());
        auto scenario = CSequenceMinigame::FindFirstScenario(widget);
        ASSERT_TRUE(scenario);
        EXPECT_FALSE(scenario->IsPlaying());
    }
}

} // namespace
} // namespace Kelvo::test
