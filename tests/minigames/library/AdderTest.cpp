// The adder, headless: tiles turned a quarter per accepted click by their
// minigame's mover, connectors summing the counted numbers for the
// check-solution minigame, their two events, and the solution shown by a skip.
#include "minigames/library/adder/AdderElements.h"

#include "core/engine/interface/MeskServices.h"
#include "minigames/framework/HOMinigame.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/collection_b/CheckSolutionMinigame.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// The current cursor request can be hidden.
class CAdderCursor : public CMinigameCursor
{
public:
    SCursorRequest GetCurrentRequestCopy() override
    {
        SCursorRequest request;
        request.m_Visible = m_Visible;
        return request;
    }
    bool m_Visible = true;
};

class Adder : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Cursor = m_AdderCursor;
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Check = Make<CCheckSolutionMinigame>("Check", m_Scene);
        ASSERT_TRUE(m_Check);
        ListActions(m_Check, {"OnFinished"});
        m_A = MakeElement("A", {1, 0, 0, 5});
        m_B = MakeElement("B", {2, 0, 0, 0});
        m_Connector = Make<CAdderConnector>("Connector", m_Check);
        SetLibraryField(m_Connector, "Solution number", "7");
        AppendLibraryReference(m_Connector, "Elements list", m_A);
        AppendLibraryReference(m_Connector, "Elements list", m_B);
        ListActions(m_Connector, {"OnCorrectCombinationSet", "OnCorrectCombinationFailed"});
        AppendLibraryReference(m_Check, "Connectors", m_Connector);
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    // Numbers up, down, left, right.
    std::shared_ptr<CAdderElement> MakeElement(const std::string& name, std::array<int, 4> numbers)
    {
        auto element = Make<CAdderElement>(name, m_Check);
        const char* sides[] = {"Number up", "Number down", "Number left", "Number right"};
        for (size_t i = 0; i < 4; ++i)
            SetLibraryField(element, sides[i], std::to_string(numbers[i]));
        return element;
    }
    void Start()
    {
        m_Check->StartMinigame();
        ASSERT_TRUE(m_Check->IsActive());
        TakeMinigameLog();
    }
    size_t Count(const std::string& list) const { return MinigameLogOf(list).size(); }

    std::shared_ptr<CAdderCursor> m_AdderCursor = std::make_shared<CAdderCursor>();
    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CCheckSolutionMinigame> m_Check;
    std::shared_ptr<CAdderElement> m_A, m_B;
    std::shared_ptr<CAdderConnector> m_Connector;
};

TEST_F(Adder, OneTurnMeetsTheSumAfterTheTurnAndFinishesOnce)
{
    Start();
    m_Check->Update(0.1f);
    EXPECT_FALSE(m_Check->IsFinished()) << "1 + 2 is not 7";
    m_A->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_A->GetRotationState(), 1) << "the state moves at the click";
    m_Check->Update(0.25f);
    EXPECT_FALSE(m_Check->IsFinished()) << "the connector waits for the turn";
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 0u);
    m_Check->Update(0.25f);
    EXPECT_NEAR(m_A->GetGlobalRotation(), CAdderElement::kQuarterTurn, 1e-5f);
    EXPECT_TRUE(m_Check->IsFinished());
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 1u);
    EXPECT_EQ(Count("OnFinished"), 1u);
    EXPECT_TRUE(m_Connector->IsCombinationSet());
    m_Check->Update(0.1f);
    EXPECT_TRUE(m_Connector->IsInCorrectState());
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 1u) << "raised when first met only";
    EXPECT_EQ(Count("OnFinished"), 1u);
}

TEST_F(Adder, RefusedClicksStillRaiseTheWidgetEventsButDoNotTurn)
{
    ListActions(m_A, {"OnClick"});
    SetLibraryField(m_Connector, "Solution number", "100");
    Start();
    m_A->OnClick(CLICK_LEFT, vec2());
    m_A->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_A->GetRotationState(), 1) << "a click during the turn";
    m_Check->Update(0.5f);
    m_Check->Update(0.5f);
    m_A->OnClick(CLICK_RIGHT, vec2());
    m_A->OnClick(CLICK_MIDDLE, vec2());
    EXPECT_EQ(m_A->GetRotationState(), 1) << "right and middle clicks";
    m_AdderCursor->m_Visible = false;
    m_A->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_A->GetRotationState(), 1) << "a hidden cursor";
    m_AdderCursor->m_Visible = true;
    m_A->OnClick(CLICK_TOUCH, vec2());
    EXPECT_EQ(m_A->GetRotationState(), 2) << "a touch turns like a left click";
    EXPECT_EQ(Count("OnClick"), 4u) << "the left and touch clicks' own list, turned or not";
}

TEST_F(Adder, NoTurnWithoutAnActiveOwner)
{
    m_A->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_A->GetRotationState(), 0) << "the minigame is not active";
    auto loose = Make<CAdderElement>("Loose", m_Scene);
    Start();
    loose->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(loose->GetRotationState(), 0) << "no minigame above it";
    EXPECT_FALSE(loose->GetOwnerMinigame());
    EXPECT_EQ(m_A->GetOwnerMinigame(), m_Check);
}

TEST_F(Adder, NoTurnWhileAHiddenObjectSceneHoldsItsMinigameBack)
{
    auto ho = Make<CHOMinigame>("HO", m_Scene);
    auto held = Make<CAdderElement>("Held", ho);
    ho->StartMinigame();
    ho->SetHudVisible(true);
    ASSERT_TRUE(ho->QueryHoState());
    ASSERT_TRUE(ho->IsActive());
    held->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(held->GetRotationState(), 0);
    ho->SetHudVisible(false);
    ASSERT_FALSE(ho->QueryHoState());
    held->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(held->GetRotationState(), 1);
}

TEST_F(Adder, FourTurnsComeBackHomeAndEachSideCountsInItsState)
{
    Start();
    auto c = MakeElement("C", {10, 30, 40, 20});
    for (int expected : {20, 30, 40, 10}) {
        c->OnClick(CLICK_LEFT, vec2());
        m_Check->Update(0.5f);
        EXPECT_EQ(c->GetCountedNumber(), expected);
    }
    EXPECT_EQ(c->GetRotationState(), 0);
    EXPECT_NEAR(c->GetGlobalRotation(), 4.0f * CAdderElement::kQuarterTurn, 1e-4f);
}

TEST_F(Adder, OutOfRangeStatesCountUpAndTheNextClickSnapsAndWraps)
{
    Start();
    auto c = MakeElement("C", {10, 30, 40, 20});
    for (const char* state : {"-1", "4", "9"}) {
        SetLibraryField(c, "rotation_state", state);
        EXPECT_EQ(c->GetCountedNumber(), 10) << state;
    }
    SetLibraryField(c, "rotation_state", "5");
    c->SetRotation(0.3f);
    c->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(c->GetRotationState(), 0) << "5 + 1 wraps to 0";
    m_Check->Update(0.5f);
    EXPECT_NEAR(c->GetGlobalRotation(), 6.0f * CAdderElement::kQuarterTurn, 1e-4f) << "snapped to state 5 first";
}

TEST_F(Adder, AMetTargetLostByATurnRaisesTheFailureOnceAfterTheTurn)
{
    SetLibraryField(m_Connector, "Solution number", "3");
    Start();
    EXPECT_TRUE(m_Connector->IsInCorrectState());
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 1u);
    m_B->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Connector->IsInCorrectState()) << "turning";
    EXPECT_EQ(Count("OnCorrectCombinationFailed"), 0u);
    EXPECT_TRUE(m_Connector->IsCombinationSet());
    m_Check->Update(0.5f);
    EXPECT_FALSE(m_Connector->IsInCorrectState());
    EXPECT_FALSE(m_Connector->IsInCorrectState());
    EXPECT_EQ(Count("OnCorrectCombinationFailed"), 1u);
    EXPECT_FALSE(m_Connector->IsCombinationSet());
}

TEST_F(Adder, EmptyListsSumToZeroAndLostElementsAreSkipped)
{
    auto empty = Make<CAdderConnector>("Empty", m_Check);
    ListActions(empty, {"OnCorrectCombinationSet"});
    EXPECT_TRUE(empty->IsInCorrectState());
    EXPECT_TRUE(empty->IsInCorrectState());
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 1u);

    SetLibraryField(m_Connector, "Solution number", "1");
    m_Map->RemoveObject(m_B);
    m_B.reset();
    EXPECT_TRUE(m_Connector->IsInCorrectState()) << "only A counts";
}

TEST_F(Adder, TheSkipShowsTheSolutionsAndTheNextCheckFinishes)
{
    SetLibraryField(m_A, "Solution", "1");
    SetLibraryField(m_B, "Solution", "0");
    Start();
    m_Check->SkipMinigame();
    EXPECT_EQ(m_A->GetRotationState(), 1);
    EXPECT_NEAR(m_A->GetGlobalRotation(), CAdderElement::kQuarterTurn, 1e-5f);
    EXPECT_FALSE(m_Connector->IsCombinationSet()) << "the events wait for the next check";
    m_Check->Update(0.1f);
    EXPECT_TRUE(m_Check->IsFinished());
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 1u);
}


// Played as the player meets it: the map read back, the room's entering
// starts the check, clicks go through the input queue, and a save is made
// the way the project makes it while a tile turns.
class AdderPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        auto check = Make<CCheckSolutionMinigame>("Check", m_Scene);
        ASSERT_TRUE(check);
        ListActions(check, {"OnFinished"});
        auto a = MakeTile("A", {1, 0, 0, 5}, 100.0f);
        auto b = MakeTile("B", {2, 0, 0, 0}, 300.0f);
        auto connector = Make<CAdderConnector>("Connector", check);
        SetLibraryField(connector, "Solution number", "7");
        AppendLibraryReference(connector, "Elements list", a);
        AppendLibraryReference(connector, "Elements list", b);
        ListActions(connector, {"OnCorrectCombinationSet", "OnCorrectCombinationFailed"});
        AppendLibraryReference(check, "Connectors", connector);
        WireRoom(check);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Find<CCheckSolutionMinigame>("Scene.Check")->IsActive());
    }
    // Numbers up, down, left, right; turning about its centre.
    std::shared_ptr<CAdderElement> MakeTile(const std::string& name, std::array<int, 4> numbers, float x)
    {
        auto tile = Make<CAdderElement>(name, Find<CCheckSolutionMinigame>("Scene.Check"));
        const char* sides[] = {"Number up", "Number down", "Number left", "Number right"};
        for (size_t i = 0; i < 4; ++i)
            SetLibraryField(tile, sides[i], std::to_string(numbers[i]));
        tile->SetWidth(100.0f);
        tile->SetHeight(100.0f);
        tile->SetPivot({50.0f, 50.0f});
        tile->SetPosition({x, 100.0f});
        return tile;
    }
    size_t Count(const std::string& list) const { return MinigameLogOf(list).size(); }

    // Outlives every read-back of the map: the fixture's teardown runs at each one.
    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

TEST_F(AdderPlay, ATileSavedMidTurnIsStoredOnItsNewSideAndTheGameIsWonAfterTheLoad)
{
    Click({100.0f, 100.0f});
    Frames(5);
    auto a = Find<CAdderElement>("Scene.Check.A");
    ASSERT_TRUE(a->IsTurning());
    EXPECT_EQ(a->GetRotationState(), 1);

    LeaveToSave();
    // The check may already meet the sum while the save settles the map; the
    // read-back starts a fresh log.
    size_t sets = Count("OnCorrectCombinationSet");
    size_t finishes = Count("OnFinished");
    SaveAndLoad();
    Enter();
    a = Find<CAdderElement>("Scene.Check.A");
    EXPECT_EQ(a->GetRotationState(), 1);
    EXPECT_NEAR(a->GetGlobalRotation(), CAdderElement::kQuarterTurn, 1e-5f) << "the settle ended the turn";
    Frames(3);
    EXPECT_TRUE(Find<CCheckSolutionMinigame>("Scene.Check")->IsFinished()) << "5 + 2";
    sets += Count("OnCorrectCombinationSet");
    finishes += Count("OnFinished");
    EXPECT_EQ(sets, 1u);
    EXPECT_EQ(finishes, 1u);
}

// A skip in the middle of the turn that meets the sum ends the turn, and the
// check that follows wins the board as played: the stored solution, another
// side of the second tile, is not shown over it.
TEST_F(AdderPlay, ASkipDuringTheWinningTurnWinsAsPlayed)
{
    auto b = Find<CAdderElement>("Scene.Check.B");
    SetLibraryField(b, "Number down", "2");
    SetLibraryField(b, "Solution", "2");
    SetLibraryField(Find<CAdderElement>("Scene.Check.A"), "Solution", "1");
    Click({100.0f, 100.0f});
    Frames(5);
    auto a = Find<CAdderElement>("Scene.Check.A");
    ASSERT_TRUE(a->IsTurning());

    auto check = Find<CCheckSolutionMinigame>("Scene.Check");
    check->RequestSkip();
    EXPECT_TRUE(check->IsFinished()) << "the turn's end met 5 + 2";
    EXPECT_FALSE(a->IsTurning());
    EXPECT_EQ(a->GetRotationState(), 1);
    EXPECT_NEAR(a->GetGlobalRotation(), CAdderElement::kQuarterTurn, 1e-5f);
    EXPECT_EQ(b->GetRotationState(), 0);
    EXPECT_NEAR(b->GetGlobalRotation(), 0.0f, 1e-5f);
    Frames(40);
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 1u);
    EXPECT_EQ(Count("OnFinished"), 1u);
}

TEST_F(AdderPlay, AMetTargetSavedIsNotRaisedAgainAfterTheLoadButALossIs)
{
    auto connector = Find<CAdderConnector>("Scene.Check.Connector");
    SetLibraryField(connector, "Solution number", "3");
    // The check would finish on the met sum; a second connector holds it back.
    auto other = Make<CAdderConnector>("Other", Find<CCheckSolutionMinigame>("Scene.Check"));
    SetLibraryField(other, "Solution number", "1000");
    AppendLibraryReference(Find<CCheckSolutionMinigame>("Scene.Check"), "Connectors", other);
    Frames(2);
    ASSERT_TRUE(connector->IsCombinationSet());
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 1u);
    TakeMinigameLog();

    LeaveToSave();
    SaveAndLoad();
    Enter();
    Frames(2);
    EXPECT_EQ(Count("OnCorrectCombinationSet"), 0u) << "the met target was stored";
    Click({300.0f, 100.0f});
    Frames(40);
    EXPECT_EQ(Find<CAdderElement>("Scene.Check.B")->GetRotationState(), 1);
    EXPECT_EQ(Count("OnCorrectCombinationFailed"), 1u);
    EXPECT_FALSE(Find<CAdderConnector>("Scene.Check.Connector")->IsCombinationSet());
}

// A tile of the board: its numbers up, down, left and right, and where its
// centre stands.
struct SAdderTile
{
    const char* name;
    std::array<int, 4> numbers;
    float x;
};

// A connector summing the tiles it names; its events logged when asked.
struct SAdderSum
{
    const char* name;
    int target;
    std::vector<const char*> tiles;
    bool logged = false;
};

// The check-solution minigame over a board of tiles that turn a quarter a
// click about their centres, and the connectors it asks.
void BuildAdderBoard(BoardPlayTest& t, const std::vector<SAdderTile>& tiles, const std::vector<SAdderSum>& sums)
{
    auto check = t.Make<CCheckSolutionMinigame>("Check", t.Scene());
    ASSERT_TRUE(check);
    check->SetPosition({50.0f, 50.0f});
    check->SetWidth(600.0f);
    check->SetHeight(400.0f);
    auto board = t.Make<CWidget>("Board", check);
    board->SetPosition({50.0f, 50.0f});
    board->SetWidth(450.0f);
    board->SetHeight(250.0f);
    for (const SAdderTile& tile : tiles) {
        auto made = t.Make<CAdderElement>(tile.name, board);
        const char* sides[] = {"Number up", "Number down", "Number left", "Number right"};
        for (size_t i = 0; i < 4; ++i)
            SetLibraryField(made, sides[i], std::to_string(tile.numbers[i]));
        made->SetWidth(100.0f);
        made->SetHeight(100.0f);
        made->SetPivot({50.0f, 50.0f});
        made->SetPosition({tile.x, 100.0f});
    }
    for (const SAdderSum& sum : sums) {
        auto connector = t.Make<CAdderConnector>(sum.name, check);
        SetLibraryField(connector, "Solution number", std::to_string(sum.target));
        for (const char* tile : sum.tiles)
            AppendLibraryReference(connector, "Elements list", t.At(std::string("Scene.Check.Board.") + tile));
        if (sum.logged)
            t.ListActions(connector, {"OnCorrectCombinationSet", "OnCorrectCombinationFailed"});
        AppendLibraryReference(check, "Connectors", connector);
    }
    t.ListActions(check, {"OnFinished"});
    t.WireRoom(check);
}

// A click on the tile and the frames of its turn.
std::vector<Kelvo::Test::SPlayStep> TurnSteps(BoardPlayTest& t, const char* tile)
{
    return {BoardPlayTest::ClickStep(t, std::string("Scene.Check.Board.") + tile),
            Kelvo::Test::Wait(40, "the tile turns")};
}

Kelvo::Test::SPlayStep StillPlaying(BoardPlayTest& t, const char* what)
{
    return {what, [&t] { EXPECT_FALSE(t.At<CCheckSolutionMinigame>("Scene.Check")->IsFinished()); }};
}

std::vector<Kelvo::Test::SPlayStep> Joined(const std::vector<std::vector<Kelvo::Test::SPlayStep>>& parts)
{
    std::vector<Kelvo::Test::SPlayStep> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// Two tiles on a board, turning a quarter a click about their centres, whose
// upper numbers must add up to 7 (1 + 2 at the start): B turned away, A
// turned to show 5, then B turned on round to its 2 wins.
const bool kAdderPlayed = AddBoardPlay({
    "Adder",
    [](BoardPlayTest& t) {
        BuildAdderBoard(t, {{"A", {1, 0, 0, 5}, 100.0f}, {"B", {2, 0, 0, 0}, 300.0f}},
                        {{"Connector", 7, {"A", "B"}}});
    },
    {"Scene.Check", "Scene.Check.Board"},
    [](BoardPlayTest& t) {
        return Joined({TurnSteps(t, "B"), {StillPlaying(t, "1 + 0")}, TurnSteps(t, "A"), {StillPlaying(t, "5 + 0")},
                       TurnSteps(t, "B"), TurnSteps(t, "B"), TurnSteps(t, "B")});
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CAdderElement>("Scene.Check.Board.A")->GetRotationState(), 1);
        EXPECT_EQ(t.At<CAdderElement>("Scene.Check.Board.B")->GetRotationState(), 0);
        EXPECT_TRUE(t.At<CCheckSolutionMinigame>("Scene.Check")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

// The referee over two sums that share a tile: B + C = 5 holds from the
// start, A + B = 7 does not (1 + 2). C turned away loses the met sum (a
// second click during its turn is refused), C turned on to its lower 3
// meets it again, and A turned to show 5 meets both and wins.
const bool kCheckSolutionPlayed = AddBoardPlay({
    "CheckSolution",
    [](BoardPlayTest& t) {
        BuildAdderBoard(t, {{"A", {1, 0, 0, 5}, 100.0f}, {"B", {2, 0, 0, 0}, 220.0f}, {"C", {3, 3, 0, 0}, 340.0f}},
                        {{"Left", 7, {"A", "B"}}, {"Right", 5, {"B", "C"}, true}});
    },
    {"Scene.Check", "Scene.Check.Board"},
    [](BoardPlayTest& t) {
        auto sums = [&t](const char* what, Log log) {
            return Kelvo::Test::SPlayStep{what, [&t, log] {
                                              EXPECT_EQ(MinigameLogOf("OnCorrectCombination"), log);
                                              EXPECT_FALSE(t.At<CCheckSolutionMinigame>("Scene.Check")->IsFinished());
                                          }};
        };
        const Kelvo::Test::SPlayStep twice{"click C, and again during its turn", [&t] {
                                               t.ClickOn("Scene.Check.Board.C");
                                               t.ClickOn("Scene.Check.Board.C");
                                           }};
        return Joined({{Kelvo::Test::Wait(2, "the first frames"), sums("B + C met", {"OnCorrectCombinationSet"})},
                       {twice, Kelvo::Test::Wait(40, "the tile turns")},
                       {sums("B + C lost", {"OnCorrectCombinationSet", "OnCorrectCombinationFailed"})},
                       TurnSteps(t, "C"),
                       {sums("B + C met again", {"OnCorrectCombinationSet", "OnCorrectCombinationFailed",
                                                 "OnCorrectCombinationSet"})},
                       TurnSteps(t, "A")});
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CAdderElement>("Scene.Check.Board.A")->GetRotationState(), 1);
        EXPECT_EQ(t.At<CAdderElement>("Scene.Check.Board.B")->GetRotationState(), 0);
        EXPECT_EQ(t.At<CAdderElement>("Scene.Check.Board.C")->GetRotationState(), 2);
        EXPECT_TRUE(t.At<CCheckSolutionMinigame>("Scene.Check")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnCorrectCombination").size(), 3u) << "nothing raised after the win";
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
