// The circuit puzzle, headless: connectors turned by clicks, power spreading
// from the sources through connectors whose open sides face both fragments,
// the power events, the three targets, the one-second wait and the skip.
#include "minigames/library/minigames_x/CircuitMinigame.h"

#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/minigames/library/LibraryPlayTest.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kCircuitQuarter = 1.5707964f;

class CHiddenCircuitCursor : public CCursorStub
{
public:
    SCursorRequest GetCurrentRequestCopy() override
    {
        SCursorRequest request;
        request.m_Visible = false;
        return request;
    }
};

class Circuit : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Circuit = Make<CCircuitMinigame>("Circuit", m_Scene);
        ASSERT_TRUE(m_Circuit);
        ListActions(m_Circuit, {"OnFinished"});
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    std::shared_ptr<CCircuitFragment> AddFragment(const std::string& name, bool source = false)
    {
        auto fragment = Make<CCircuitFragment>(name, m_Circuit);
        if (source)
            SetLibraryField(fragment, "Is Power Source", "1");
        ListActions(fragment, {"OnPowerTurnedOn", "OnPowerTurnedOff"});
        return fragment;
    }
    // Sides as field name and fragment; flows as "Flow left" ...; stored state.
    std::shared_ptr<CCircuitConnector> AddConnector(
        const std::string& name, const std::vector<std::pair<std::string, std::shared_ptr<CCircuitFragment>>>& sides,
        const std::vector<std::string>& flows, int32_t state)
    {
        auto connector = Make<CCircuitConnector>(name, m_Circuit);
        for (const auto& [field, fragment] : sides)
            Refer(connector, field, fragment);
        for (const std::string& flow : flows)
            SetLibraryField(connector, flow, "1");
        SetLibraryField(connector, "rotation_state", std::to_string(state));
        connector->SetRotation(static_cast<float>(state) * kCircuitQuarter);
        return connector;
    }
    void Targets(const std::shared_ptr<CCircuitFragment>& a, const std::shared_ptr<CCircuitFragment>& b,
                 const std::shared_ptr<CCircuitFragment>& c)
    {
        Refer(m_Circuit, "Target 1", a);
        Refer(m_Circuit, "Target 2", b);
        Refer(m_Circuit, "Target 3", c);
    }
    // Loads fragments, then connectors, then starts.
    void LoadAndStart()
    {
        std::vector<std::shared_ptr<CCircuitFragment>> fragments;
        std::vector<std::shared_ptr<CCircuitConnector>> connectors;
        m_Circuit->CollectDescendants(fragments);
        m_Circuit->CollectDescendants(connectors);
        for (const auto& fragment : fragments)
            fragment->OnLoad();
        for (const auto& connector : connectors)
            connector->OnLoad();
        m_Circuit->OnLoad();
        m_Circuit->StartMinigame();
        ASSERT_TRUE(m_Circuit->IsActive());
    }
    // A source and a target joined by one connector three quarters round,
    // solved two quarters on (one turn back the short way); loaded and
    // started. The connector and the target.
    std::pair<std::shared_ptr<CCircuitConnector>, std::shared_ptr<CCircuitFragment>> StartOneTurnFromSolved()
    {
        auto source = AddFragment("S", true);
        auto target = AddFragment("T");
        auto connector =
            AddConnector("C", {{"Left Side", source}, {"Right Side", target}}, {"Flow left", "Flow right"}, 3);
        SetLibraryField(connector, "Rotations to solve", "2");
        Targets(target, target, target);
        LoadAndStart();
        return {connector, target};
    }
    void TurnOnce(const std::shared_ptr<CCircuitConnector>& connector)
    {
        connector->OnClick(CLICK_LEFT, vec2());
        m_Circuit->Update(0.3f);
        m_Circuit->Update(0.3f);
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CCircuitMinigame> m_Circuit;
};

TEST_F(Circuit, OneTurnPowersTheTargetAndTheMinigameFinishesASecondLater)
{
    auto source = AddFragment("S", true);
    auto target = AddFragment("T");
    auto connector =
        AddConnector("C", {{"Left Side", source}, {"Right Side", target}}, {"Flow left", "Flow right"}, 3);
    Targets(target, source, source);
    LoadAndStart();
    EXPECT_FALSE(target->IsPowered());
    EXPECT_TRUE(source->IsPowered());
    EXPECT_TRUE(MinigameLogOf("OnPower").empty());

    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(connector->IsTurning());
    m_Circuit->Update(0.25f);
    EXPECT_NEAR(connector->GetRotation(), 3.5f * kCircuitQuarter, 0.01f);
    m_Circuit->Update(0.25f);
    EXPECT_FALSE(connector->IsTurning());
    EXPECT_EQ(connector->GetRotationState(), 0);
    EXPECT_NEAR(connector->GetRotation(), 0.0f, 1e-5f);
    EXPECT_EQ(MinigameLogOf("OnPower"), Log{"OnPowerTurnedOn"});
    EXPECT_TRUE(target->IsPowered());
    EXPECT_TRUE(connector->IsNoInput());
    EXPECT_TRUE(m_Circuit->IsSolvedWait());

    m_Circuit->Update(0.6f);
    EXPECT_FALSE(m_Circuit->IsFinished()) << "the solving frame counts: 0.25 + 0.6";
    m_Circuit->Update(0.2f);
    EXPECT_TRUE(m_Circuit->IsFinished());
    m_Circuit->Update(2.0f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(MinigameLogOf("OnPower"), Log{"OnPowerTurnedOn"});
}

TEST_F(Circuit, PowerPassesAChainOnlyWhereEachConnectorFacesBothEnds)
{
    auto source = AddFragment("S", true);
    auto middle = AddFragment("M");
    auto end = AddFragment("E");
    auto single = AddFragment("X");
    AddConnector("C1", {{"Left Side", source}, {"Right Side", middle}}, {"Flow left", "Flow right"}, 0);
    auto second = AddConnector("C2", {{"Up Side", middle}, {"Down Side", end}}, {"Flow up", "Flow down"}, 1);
    // One open side only: it faces the source but leads nowhere.
    AddConnector("C3", {{"Left Side", source}, {"Right Side", single}}, {"Flow left"}, 0);
    Targets(end, end, end);
    LoadAndStart();
    EXPECT_TRUE(middle->IsPowered());
    EXPECT_FALSE(end->IsPowered()) << "the second connector lies across";
    EXPECT_FALSE(single->IsPowered());
    TakeMinigameLog();
    TurnOnce(second);
    EXPECT_TRUE(end->IsPowered());
    EXPECT_EQ(MinigameLogOf("OnPower"), Log{"OnPowerTurnedOn"}) << "only the end's: the middle stays powered";
    EXPECT_TRUE(m_Circuit->IsSolvedWait());
}

TEST_F(Circuit, LoopsEndAtReachedFragmentsAndLostPowerIsReported)
{
    auto source = AddFragment("S", true);
    auto a = AddFragment("A");
    auto b = AddFragment("B");
    // A ring: S-A, A-B, B-S, each straight along its sides.
    AddConnector("C1", {{"Left Side", source}, {"Right Side", a}}, {"Flow left", "Flow right"}, 0);
    auto c2 = AddConnector("C2", {{"Left Side", a}, {"Right Side", b}}, {"Flow left", "Flow right"}, 0);
    auto c3 = AddConnector("C3", {{"Left Side", b}, {"Right Side", source}}, {"Flow left", "Flow right"}, 0);
    Targets(a, b, a);
    LoadAndStart();
    EXPECT_TRUE(a->IsPowered() && b->IsPowered());
    EXPECT_EQ(MinigameLogOf("OnPower"), (Log{"OnPowerTurnedOn", "OnPowerTurnedOn"})) << "once each, the source none";
    TakeMinigameLog();
    // Break both roads to B; the source keeps its power.
    c2->OnClick(CLICK_LEFT, vec2());
    c3->OnClick(CLICK_LEFT, vec2());
    c2->FinishAnimations();
    c3->FinishAnimations();
    EXPECT_FALSE(b->IsPowered());
    EXPECT_TRUE(a->IsPowered());
    EXPECT_EQ(MinigameLogOf("OnPower"), Log{"OnPowerTurnedOff"});
    EXPECT_TRUE(source->IsPowered());
}

TEST_F(Circuit, AnEmptyTargetNeverCompletesAndASourceCountsAsPowered)
{
    auto source = AddFragment("S", true);
    Refer(m_Circuit, "Target 1", source);
    Refer(m_Circuit, "Target 2", source);
    LoadAndStart();
    EXPECT_FALSE(m_Circuit->IsSolvedWait());
    Refer(m_Circuit, "Target 3", source);
    m_Circuit->CheckIfFinished();
    EXPECT_TRUE(m_Circuit->IsSolvedWait());
}

TEST_F(Circuit, RefusedClicks)
{
    auto source = AddFragment("S", true);
    auto connector = AddConnector("C", {{"Left Side", source}}, {"Flow left"}, 0);
    Targets(source, source, source);
    auto stray = Make<CCircuitConnector>("Stray", m_Scene);
    LoadAndStart();
    for (int32_t kind : {CLICK_RIGHT, CLICK_MIDDLE}) {
        connector->OnClick(kind, vec2());
        EXPECT_FALSE(connector->IsTurning()) << kind;
    }
    stray->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(stray->IsTurning()) << "no minigame above";
    MeskServices().m_Cursor = std::make_shared<CHiddenCircuitCursor>();
    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(connector->IsTurning()) << "the cursor is hidden";
    MeskServices().m_Cursor = m_Cursor;
    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(connector->IsTurning());
}

TEST_F(Circuit, TheSkipTurnsEveryConnectorToItsSolutionAndFinishes)
{
    auto [connector, target] = StartOneTurnFromSolved();
    m_Circuit->SkipMinigame();
    EXPECT_TRUE(connector->IsTurning());
    m_Circuit->Update(0.25f);
    EXPECT_NEAR(connector->GetRotation(), 2.5f * kCircuitQuarter, 0.01f) << "back the short way";
    m_Circuit->Update(0.3f);
    EXPECT_EQ(connector->GetRotationState(), 2);
    EXPECT_TRUE(target->IsPowered());
    m_Circuit->FinishAnimations();
    EXPECT_TRUE(m_Circuit->IsFinished());
}

// A skip while the solved circuit waits out its second ends the wait as the
// win it is: the connectors stay as the player turned them.
TEST_F(Circuit, ASkipDuringTheSolvedWaitWinsAsPlayedAndTurnsNothing)
{
    auto [connector, target] = StartOneTurnFromSolved();
    TurnOnce(connector);
    ASSERT_TRUE(m_Circuit->IsSolvedWait());
    ASSERT_EQ(connector->GetRotationState(), 0);

    m_Circuit->RequestSkip();
    EXPECT_TRUE(m_Circuit->IsFinished());
    EXPECT_FALSE(connector->IsTurning());
    EXPECT_EQ(connector->GetRotationState(), 0);
    EXPECT_NEAR(connector->GetRotation(), 0.0f, 1e-5f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Circuit, ConnectorsOfAnEditorMapDrawTheirSideLines)
{
    auto renderer = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = renderer;
    auto editorMap = CHierarchy::Create(true);
    m_OtherMaps.push_back(editorMap);
    auto fragment = std::dynamic_pointer_cast<CCircuitFragment>(
        editorMap->CreateObject("F", CCircuitFragment::GetStaticTypeInfo(), nullptr));
    auto connector = std::dynamic_pointer_cast<CCircuitConnector>(
        editorMap->CreateObject("C", CCircuitConnector::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(fragment && connector);
    fragment->SetPosition(vec2(30.0f, 40.0f));
    Refer(connector, "Up Side", fragment);
    Refer(connector, "Left Side", fragment);
    connector->Update(0.1f);
    ASSERT_EQ(renderer->m_Lines.size(), 2u);
    EXPECT_EQ(renderer->m_Lines[0].to, vec2(30.0f, 40.0f));
    EXPECT_EQ(renderer->m_Lines[0].colour, color(1.0f, 1.0f, 1.0f, 1.0f));
    MeskServices().m_Renderer.reset();
}

// Played as a player meets it: a stored map read back, entered through its
// room, connectors clicked through the input queue, a save made the way the
// project makes it while a connector turns.
class CircuitPlay : public LibraryPlayTest
{
protected:
    // A 40 x 40 connector turning about its centre at (x, 100), open up and
    // down, joining the fragments on its left and right after one turn.
    void AddConnector(const std::shared_ptr<CCircuitMinigame>& circuit, const std::string& name, float x,
                      const std::shared_ptr<CCircuitFragment>& left, const std::shared_ptr<CCircuitFragment>& right)
    {
        auto connector = Make<CCircuitConnector>(name, circuit);
        ASSERT_TRUE(connector);
        connector->SetWidth(40.0f);
        connector->SetHeight(40.0f);
        connector->SetPivot({20.0f, 20.0f});
        connector->SetPosition({x, 100.0f});
        connector->SetTextureName("connector.png");
        Refer(connector, "Left Side", left);
        Refer(connector, "Right Side", right);
        SetLibraryField(connector, "Flow up", "1");
        SetLibraryField(connector, "Flow down", "1");
        SetLibraryField(connector, "Rotations to solve", "1");
    }
};

TEST_F(CircuitPlay, ATurnSavedHalfWayPowersItsFragmentAndTheNextTurnFinishes)
{
    auto circuit = Make<CCircuitMinigame>("Circuit", m_Scene);
    ASSERT_TRUE(circuit);
    ListActions(circuit, {"OnFinished"});
    auto source = Make<CCircuitFragment>("Source", circuit);
    auto middle = Make<CCircuitFragment>("Middle", circuit);
    auto lamp = Make<CCircuitFragment>("Lamp", circuit);
    SetLibraryField(source, "Is Power Source", "1");
    ListActions(middle, {"OnPowerTurnedOn"});
    AddConnector(circuit, "First", 100.0f, source, middle);
    AddConnector(circuit, "Second", 200.0f, middle, lamp);
    Refer(circuit, "Target 1", lamp);
    Refer(circuit, "Target 2", source);
    Refer(circuit, "Target 3", middle);
    WireRoom(circuit);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CCircuitMinigame>("Scene.Circuit")->IsActive());
    TakeMinigameLog();

    Click({100.0f, 100.0f});
    Frames(10);
    ASSERT_TRUE(Find<CCircuitConnector>("Scene.Circuit.First")->IsTurning());
    LeaveToSave();
    EXPECT_EQ(MinigameLogOf("OnPowerTurnedOn"), Log{"OnPowerTurnedOn"}) << "the settle ended the turn";
    SaveAndReadBack();
    Enter();
    auto first = Find<CCircuitConnector>("Scene.Circuit.First");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsTurning());
    EXPECT_EQ(first->GetRotationState(), 1);
    EXPECT_NEAR(first->GetRotation(), kCircuitQuarter, 1e-5f);
    EXPECT_TRUE(Find<CCircuitFragment>("Scene.Circuit.Middle")->IsPowered());

    Click({200.0f, 100.0f});
    Frames(40);
    EXPECT_TRUE(Find<CCircuitFragment>("Scene.Circuit.Lamp")->IsPowered());
    EXPECT_FALSE(Find<CCircuitMinigame>("Scene.Circuit")->IsFinished()) << "a second's wait";
    Frames(60);
    EXPECT_TRUE(Find<CCircuitMinigame>("Scene.Circuit")->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A board whose targets are all powered as it starts waits its second to
// finish with its connectors blocked. The save the project makes as it
// enters a map after a cut-scene catches that second; the loaded board still
// finishes.
TEST_F(CircuitPlay, ABoardSavedAsItsMapIsEnteredWhileItsFinishIsDueFinishesAfterTheLoad)
{
    auto circuit = Make<CCircuitMinigame>("Circuit", m_Scene);
    ASSERT_TRUE(circuit);
    ListActions(circuit, {"OnFinished"});
    auto source = Make<CCircuitFragment>("Source", circuit);
    SetLibraryField(source, "Is Power Source", "1");
    AddConnector(circuit, "First", 100.0f, source, source);
    for (const char* target : {"Target 1", "Target 2", "Target 3"})
        Refer(circuit, target, source);
    WireRoom(circuit);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CCircuitMinigame>("Scene.Circuit")->IsSolvedWait());
    ASSERT_TRUE(Find<CCircuitConnector>("Scene.Circuit.First")->IsNoInput());

    SaveAndReadBack();
    Enter();
    auto loaded = Find<CCircuitMinigame>("Scene.Circuit");
    ASSERT_TRUE(loaded && loaded->IsActive());
    Frames(90);
    EXPECT_TRUE(loaded->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

// A source, a middle fragment and a lamp on a board, joined by two
// connectors that join their sides after an odd number of quarter turns:
// the second turned twice (open again), the first turned to power the
// middle, then the second once more lights the lamp and wins after its
// second's wait.
const bool kCircuitPlayed = AddBoardPlay({
    "Circuit",
    [](BoardPlayTest& t) {
        auto circuit = t.Make<CCircuitMinigame>("Circuit", t.Scene());
        circuit->SetPosition({50.0f, 50.0f});
        circuit->SetWidth(600.0f);
        circuit->SetHeight(400.0f);
        auto board = t.Make<CWidget>("Board", circuit);
        board->SetPosition({100.0f, 100.0f});
        board->SetWidth(300.0f);
        board->SetHeight(200.0f);
        auto source = t.Make<CCircuitFragment>("Source", board);
        auto middle = t.Make<CCircuitFragment>("Middle", board);
        auto lamp = t.Make<CCircuitFragment>("Lamp", board);
        SetLibraryField(source, "Is Power Source", "1");
        const std::vector<std::tuple<const char*, float, std::shared_ptr<CCircuitFragment>, std::shared_ptr<CCircuitFragment>>>
            connectors = {{"First", 100.0f, source, middle}, {"Second", 200.0f, middle, lamp}};
        for (const auto& [name, x, left, right] : connectors) {
            auto connector = t.Make<CCircuitConnector>(name, board);
            connector->SetWidth(40.0f);
            connector->SetHeight(40.0f);
            connector->SetPivot({20.0f, 20.0f});
            connector->SetPosition({x, 100.0f});
            connector->SetTextureName("connector.png");
            t.Refer(connector, "Left Side", left);
            t.Refer(connector, "Right Side", right);
            SetLibraryField(connector, "Flow up", "1");
            SetLibraryField(connector, "Flow down", "1");
            SetLibraryField(connector, "Rotations to solve", "1");
        }
        t.Refer(circuit, "Target 1", lamp);
        t.Refer(circuit, "Target 2", source);
        t.Refer(circuit, "Target 3", middle);
        t.ListActions(circuit, {"OnFinished"});
        t.WireRoom(circuit);
    },
    {"Scene.Circuit", "Scene.Circuit.Board"},
    [](BoardPlayTest& t) {
        auto turn = [&t](const char* name) {
            return std::vector<Kelvo::Test::SPlayStep>{
                BoardPlayTest::ClickStep(t, std::string("Scene.Circuit.Board.") + name),
                Kelvo::Test::Wait(40, "the connector turns")};
        };
        auto powered = [&t](const char* what, bool middle) {
            return std::vector<Kelvo::Test::SPlayStep>{
                {what, [&t, middle] {
                     EXPECT_EQ(t.At<CCircuitFragment>("Scene.Circuit.Board.Middle")->IsPowered(), middle);
                     EXPECT_FALSE(t.At<CCircuitFragment>("Scene.Circuit.Board.Lamp")->IsPowered());
                     EXPECT_FALSE(t.At<CCircuitMinigame>("Scene.Circuit")->IsFinished());
                 }}};
        };
        std::vector<Kelvo::Test::SPlayStep> steps;
        for (const auto& part : {turn("Second"), turn("Second"), powered("nothing powered", false), turn("First"),
                                 powered("the middle powered", true), turn("Second"),
                                 std::vector<Kelvo::Test::SPlayStep>{Kelvo::Test::Wait(70, "the second's wait")}})
            steps.insert(steps.end(), part.begin(), part.end());
        return steps;
    },
    [](BoardPlayTest& t) {
        EXPECT_EQ(t.At<CCircuitConnector>("Scene.Circuit.Board.Second")->GetRotationState(), 3);
        EXPECT_TRUE(t.At<CCircuitFragment>("Scene.Circuit.Board.Lamp")->IsPowered());
        EXPECT_TRUE(t.At<CCircuitMinigame>("Scene.Circuit")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    1,
    2,
});

} // namespace
} // namespace Kelvo::test
