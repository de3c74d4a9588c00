// The circuit: connectors turn a quarter on a click with an eased turn;
// power spreads from the sources through open sides; the targets' power
// state solves the board and the finish follows a second later.
#include "game_module/VXCircuitMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "tests/game_module/GameMinigameSupport.h"
#include "tests/support/CursorStub.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <limits>

namespace Kelvo::test {
namespace {

using CircuitEvents = std::vector<std::string>;
constexpr float kThreeQuarters = 4.712389f;

// A current request that can be hidden.
class CCircuitCursor : public CCursorStub
{
public:
    bool IsRequestVisible(int32_t priority) override { return priority == m_Request.m_Priority && m_Visible; }
    SCursorRequest GetCurrentRequestCopy() override { return m_Request; }
    SCursorRequest m_Request;
    bool m_Visible = true;
};

// Notes the debug lines, as "(x,y)-(x,y)".
class CCircuitLineRenderer : public CRecordingRenderer
{
public:
    void DrawDebugLine(const vec2& from, const vec2& to, const color& colour) override
    {
        EXPECT_EQ(colour, color(1.0f, 1.0f, 1.0f, 1.0f));
        m_Lines.push_back("(" + std::to_string(static_cast<int>(from.x)) + "," + std::to_string(static_cast<int>(from.y)) +
                          ")-(" + std::to_string(static_cast<int>(to.x)) + "," + std::to_string(static_cast<int>(to.y)) +
                          ")");
    }
    std::vector<std::string> m_Lines;
};

class VXCircuit : public GameMinigameTest
{
protected:
    void SetUp() override
    {
        GameMinigameTest::SetUp();
        MeskServices().m_Cursor = m_Cursor;
        m_Game = Make<CVXCircuitMinigame>("Circuit", m_Scene);
        Record(m_Game, {"OnFinished"});
    }
    void TearDown() override
    {
        MeskServices().m_Cursor.reset();
        GameMinigameTest::TearDown();
    }

    std::shared_ptr<CVXCircuitFragment> MakeFragment(const std::string& name, bool source = false)
    {
        auto fragment = Make<CVXCircuitFragment>(name, m_Game);
        if (source)
            SetField(fragment, "Is Power Source", "true");
        Record(fragment, {"OnPowerTurnedOn", "OnPowerTurnedOff"});
        return fragment;
    }
    // Sides in the order up, right, down, left; empty ones stay unset.
    std::shared_ptr<CVXCircuitConnector> MakeConnector(const std::string& name,
                                                       const std::vector<std::shared_ptr<CVXCircuitFragment>>& sides,
                                                       const std::vector<std::string>& flows, int32_t state = 0)
    {
        auto connector = Make<CVXCircuitConnector>(name, m_Game);
        const char* names[] = {"Up Side", "Right Side", "Down Side", "Left Side"};
        for (size_t i = 0; i < sides.size() && i < 4; ++i)
            if (sides[i])
                Refer(connector, names[i], sides[i]);
        for (const std::string& flow : flows)
            SetField(connector, flow, "true");
        SetField(connector, "rotation_state", std::to_string(state));
        connector->SetRotation(static_cast<float>(state) * 1.5707964f);
        return connector;
    }
    // What the map's load does once everything is wired.
    void Load()
    {
        for (int i = 0; i < m_Game->GetChildCount(); ++i)
            if (auto piece = std::dynamic_pointer_cast<CMinigameObject>(m_Game->GetChild(i)))
                piece->OnLoad();
    }

    // Source S above connector C, target T right of it; C opens up and right
    // but stands in state 3, so T waits for one turn.
    struct SOneTurnBoard
    {
        std::shared_ptr<CVXCircuitFragment> source;
        std::shared_ptr<CVXCircuitFragment> target;
        std::shared_ptr<CVXCircuitConnector> connector;
    };
    SOneTurnBoard MakeOneTurnBoard()
    {
        SOneTurnBoard board;
        board.source = MakeFragment("S", true);
        board.target = MakeFragment("T");
        board.connector = MakeConnector("C", {board.source, board.target}, {"Flow up", "Flow right"}, 3);
        ReferAll(m_Game, "Targets", {board.target});
        SetField(m_Game, "Solution on powered", "true");
        Load();
        return board;
    }

    std::shared_ptr<CCircuitCursor> m_Cursor = std::make_shared<CCircuitCursor>();
    std::shared_ptr<CVXCircuitMinigame> m_Game;
};

TEST_F(VXCircuit, OneClickPowersTheTargetAndTheFinishFollowsASecondLater)
{
    auto [source, target, connector] = MakeOneTurnBoard();
    EXPECT_TRUE(source->IsPowered());
    m_Game->StartMinigame();
    EXPECT_FALSE(target->IsPowered());
    EXPECT_FALSE(m_Game->IsFinishPending());
    EXPECT_TRUE(TakeGameEventRecord().empty());

    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(connector->GetRotationState(), 0);
    float key = 0.0f;
    EXPECT_TRUE(connector->IsBusy(key));
    Frame(0.25f);
    // Half way through the eased turn: half the angle.
    EXPECT_NEAR(connector->GetRotation(), kThreeQuarters + 0.7853982f, 1e-4f);
    EXPECT_FALSE(target->IsPowered());
    Frame(0.3f);
    EXPECT_FALSE(connector->IsTurning());
    EXPECT_NEAR(connector->GetRotation(), 0.0f, 1e-5f);
    EXPECT_TRUE(target->IsPowered());
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"T OnPowerTurnedOn"}));
    EXPECT_TRUE(m_Game->IsFinishPending());
    EXPECT_TRUE(m_Game->IsBusy(key));
    EXPECT_TRUE(connector->IsNoInput());
    EXPECT_FALSE(m_Game->IsFinished());

    Frame(0.5f);
    EXPECT_FALSE(m_Game->IsFinished());
    Frame(0.6f);
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_FALSE(m_Game->IsFinishPending());
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"Circuit OnFinished"}));
}

// Played from a map read back, the click through the input queue; the
// game saved while the finish is due is saved finished.
TEST_F(VXCircuit, AClickThroughTheQueuePowersTheTargetAndASaveWhileTheFinishIsDueKeepsIt)
{
    auto board = MakeOneTurnBoard();
    board.connector->SetPosition({200.0f, 200.0f});
    board.connector->SetWidth(50.0f);
    board.connector->SetHeight(50.0f);
    PlayThroughInput();
    auto game = Find<CVXCircuitMinigame>("Scene.Circuit");
    auto connector = Find<CVXCircuitConnector>("Scene.Circuit.C");
    ASSERT_TRUE(game && connector);
    game->StartMinigame();
    TakeGameEventRecord();

    m_Pointer->Click(connector->LocalToGlobal({25.0f, 25.0f}, true));
    PlayFrames(40);
    EXPECT_TRUE(Find<CVXCircuitFragment>("Scene.Circuit.T")->IsPowered());
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"T OnPowerTurnedOn"}));
    ASSERT_TRUE(game->IsFinishPending());

    SaveAndLoad();
    game = Find<CVXCircuitMinigame>("Scene.Circuit");
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->IsFinished());
}

// A board solved as it starts waits its second to finish, its connectors
// blocked; the save the project makes as it enters such a map catches that
// second. The loaded board still finishes.
TEST_F(VXCircuit, ABoardSavedAsItsMapIsEnteredWhileItsFinishIsDueFinishesAfterTheLoad)
{
    auto source = MakeFragment("S", true);
    auto target = MakeFragment("T");
    MakeConnector("C", {source, target}, {"Flow up", "Flow right"}, 0);
    ReferAll(m_Game, "Targets", {target});
    SetField(m_Game, "Solution on powered", "true");
    PlayThroughInput();
    auto game = Find<CVXCircuitMinigame>("Scene.Circuit");
    ASSERT_TRUE(game);
    // As the room's start action.
    game->StartMinigame();
    ASSERT_TRUE(game->IsFinishPending());
    ASSERT_TRUE(Find<CVXCircuitConnector>("Scene.Circuit.C")->IsNoInput());

    SaveOnEnteringAndLoad();
    game = Find<CVXCircuitMinigame>("Scene.Circuit");
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->IsActive()) << "saved running";
    game->StartMinigame();
    PlayFrames(90);
    EXPECT_TRUE(game->IsFinished());
}

TEST_F(VXCircuit, FinishAnimationsEndsTheTurnAndFinishesAtOnce)
{
    auto [source, target, connector] = MakeOneTurnBoard();
    m_Game->StartMinigame();
    connector->OnClick(CLICK_TOUCH, vec2());
    connector->FinishAnimations();
    // Without the reduction: the full turn stays.
    EXPECT_NEAR(connector->GetRotation(), 6.2831855f, 1e-5f);
    EXPECT_TRUE(target->IsPowered());
    m_Game->FinishAnimations();
    EXPECT_TRUE(m_Game->IsFinished());
}

TEST_F(VXCircuit, ClicksThatDoNotTurn)
{
    auto source = MakeFragment("S", true);
    auto target = MakeFragment("T");
    auto connector = MakeConnector("C", {source, target}, {"Flow up"}, 0);
    ReferAll(m_Game, "Targets", {target});
    SetField(m_Game, "Solution on powered", "true");
    Load();

    // The minigame is not active yet.
    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(connector->IsTurning());

    m_Game->StartMinigame();
    connector->OnClick(CLICK_RIGHT, vec2());
    connector->OnClick(CLICK_MIDDLE, vec2());
    EXPECT_FALSE(connector->IsTurning());
    m_Cursor->m_Visible = false;
    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(connector->IsTurning());
    m_Cursor->m_Visible = true;

    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(connector->IsTurning());
    // A click while turning changes nothing.
    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(connector->GetRotationState(), 1);
}

TEST_F(VXCircuit, FourTurnsComeBackToTheFirstState)
{
    auto source = MakeFragment("S", true);
    auto connector = MakeConnector("C", {source}, {"Flow up"}, 0);
    SetField(connector, "initial_rotation", "0.25");
    connector->SetRotation(0.25f);
    auto other = MakeFragment("T");
    ReferAll(m_Game, "Targets", {other});
    SetField(m_Game, "Solution on powered", "true");
    Load();
    m_Game->StartMinigame();
    for (int turn = 1; turn <= 4; ++turn) {
        connector->OnClick(CLICK_LEFT, vec2());
        Frame(0.6f);
        EXPECT_EQ(connector->GetRotationState(), turn % 4);
    }
    EXPECT_NEAR(connector->GetRotation(), 0.25f, 1e-5f);
}

// A state stored past the four turns closes every side; a click brings the
// largest one round to the first state as it does any other.
TEST_F(VXCircuit, AClickTurnsAConnectorStoredInTheLargestStateToTheFirst)
{
    auto source = MakeFragment("S", true);
    auto target = MakeFragment("T");
    auto connector =
        MakeConnector("C", {source, target}, {"Flow up", "Flow right"}, std::numeric_limits<int32_t>::max());
    connector->SetRotation(0.0f);
    ReferAll(m_Game, "Targets", {target});
    SetField(m_Game, "Solution on powered", "true");
    Load();
    m_Game->StartMinigame();
    EXPECT_FALSE(target->IsPowered());

    connector->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(connector->GetRotationState(), 0);
    Frame(0.6f);
    EXPECT_NEAR(connector->GetRotation(), 0.0f, 1e-5f);
    EXPECT_TRUE(target->IsPowered());
    EXPECT_TRUE(m_Game->IsFinishPending());
}

TEST_F(VXCircuit, UnpoweredTargetsAndAnEmptyListAreSolvedAtTheStart)
{
    auto target = MakeFragment("T");
    ReferAll(m_Game, "Targets", {target});
    Load();
    m_Game->StartMinigame();
    EXPECT_TRUE(m_Game->IsFinishPending());

    auto empty = Make<CVXCircuitMinigame>("Empty", m_Scene);
    SetField(empty, "Solution on powered", "true");
    empty->StartMinigame();
    EXPECT_TRUE(empty->IsFinishPending());
}

TEST_F(VXCircuit, ASourceTargetCountsAsPowered)
{
    auto source = MakeFragment("S", true);
    ReferAll(m_Game, "Targets", {source});
    SetField(m_Game, "Solution on powered", "true");
    Load();
    m_Game->StartMinigame();
    EXPECT_TRUE(m_Game->IsFinishPending());
}

TEST_F(VXCircuit, PowerEntersOnlyThroughASideFacingWhereItComesFrom)
{
    auto source = MakeFragment("S", true);
    auto far = MakeFragment("Far");
    auto near = MakeFragment("Near");
    // Open toward the source and Near: passes. Open only toward Far: nothing enters.
    MakeConnector("A", {source, near}, {"Flow up", "Flow right"});
    MakeConnector("B", {source, far, nullptr, near}, {"Flow right"});
    ReferAll(m_Game, "Targets", {near});
    SetField(m_Game, "Solution on powered", "true");
    Load();
    m_Game->StartMinigame();
    EXPECT_TRUE(near->IsPowered());
    EXPECT_FALSE(far->IsPowered());
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"Near OnPowerTurnedOn"}));
}

TEST_F(VXCircuit, PowerEventsFireOncePerChangeInFragmentOrderAfterTheSpread)
{
    auto first = MakeFragment("First");
    auto source = MakeFragment("S", true);
    auto second = MakeFragment("Second");
    // The spread reaches Second before First; both listed twice on one connector.
    auto connector = MakeConnector("C", {source, second, first, second}, {"Flow up", "Flow right", "Flow down"});
    auto target = MakeFragment("T");
    ReferAll(m_Game, "Targets", {target});
    SetField(m_Game, "Solution on powered", "true");
    Load();
    m_Game->StartMinigame();
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"First OnPowerTurnedOn", "Second OnPowerTurnedOn"}));
    // Turning once: up faces right, so nothing enters from the source.
    connector->OnClick(CLICK_LEFT, vec2());
    Frame(0.6f);
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"First OnPowerTurnedOff", "Second OnPowerTurnedOff"}));
    EXPECT_TRUE(source->IsPowered());
}

TEST_F(VXCircuit, TheSkipTurnsEveryConnectorToItsSolutionAndFinishesOnTheSolvedBoard)
{
    auto [source, target, connector] = MakeOneTurnBoard();
    // Solved in state 0 ("Rotations to solve" keeps its default).
    m_Game->StartMinigame();
    m_Game->PerformSkip();
    EXPECT_FALSE(m_Game->IsFinished()) << "the board shows its solution first";
    EXPECT_EQ(connector->GetRotationState(), 0);
    EXPECT_TRUE(connector->IsTurning());
    EXPECT_TRUE(connector->IsNoInput()) << "the shown solution is not turned away";
    // Straight back to 0, not on round the full turn.
    Frame(0.25f);
    EXPECT_LT(connector->GetRotation(), kThreeQuarters);
    EXPECT_FALSE(m_Game->IsFinished());
    Frame(0.3f);
    Frame(0.0f);
    EXPECT_NEAR(connector->GetRotation(), 0.0f, 1e-5f);
    EXPECT_TRUE(target->IsPowered());
    EXPECT_TRUE(m_Game->IsFinished()) << "the finish follows the last turn without the win's delay";
    EXPECT_FALSE(m_Game->IsFinishPending());
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"T OnPowerTurnedOn", "Circuit OnFinished"}))
        << "the target is powered when the minigame finishes";
}

TEST_F(VXCircuit, TheSkipFinishesWhenTheTurnsAreCutShortAndOnABoardWithoutConnectors)
{
    auto [source, target, connector] = MakeOneTurnBoard();
    m_Game->StartMinigame();
    m_Game->PerformSkip();
    connector->FinishAnimations();
    m_Game->FinishAnimations();
    EXPECT_TRUE(target->IsPowered());
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(), (CircuitEvents{"T OnPowerTurnedOn", "Circuit OnFinished"}));

    auto bare = Make<CVXCircuitMinigame>("Bare", m_Scene);
    Record(bare, {"OnFinished"});
    bare->StartMinigame();
    bare->PerformSkip();
    EXPECT_TRUE(bare->IsFinished()) << "nothing to turn: the skip finishes at once";
}

TEST_F(VXCircuit, TheEditorMapDrawsALineToEachWiredSide)
{
    auto renderer = std::make_shared<CCircuitLineRenderer>();
    MeskServices().m_Renderer = renderer;
    std::shared_ptr<CHierarchy> editorMap = CHierarchy::Create(true);
    auto make = [&](auto* kind, const std::string& name, const std::shared_ptr<CHierarchyObject>& parent) {
        using T = std::remove_pointer_t<decltype(kind)>;
        return std::dynamic_pointer_cast<T>(editorMap->CreateObject(name, T::GetStaticTypeInfo(), parent));
    };
    auto scene = make(static_cast<CNonWideScene2D*>(nullptr), "EditorScene", nullptr);
    auto game = make(static_cast<CVXCircuitMinigame*>(nullptr), "EditorCircuit", scene);
    auto up = make(static_cast<CVXCircuitFragment*>(nullptr), "Up", game);
    auto left = make(static_cast<CVXCircuitFragment*>(nullptr), "Left", game);
    auto connector = make(static_cast<CVXCircuitConnector*>(nullptr), "Connector", game);
    ASSERT_TRUE(up && left && connector);
    up->SetPosition(vec2(100.0f, 0.0f));
    left->SetPosition(vec2(0.0f, 100.0f));
    connector->SetPosition(vec2(100.0f, 100.0f));
    Refer(connector, "Up Side", up);
    Refer(connector, "Left Side", left);
    connector->Update(0.0f);
    EXPECT_EQ(renderer->m_Lines, (std::vector<std::string>{"(100,100)-(100,0)", "(100,100)-(0,100)"}));

    // A game map draws nothing.
    renderer->m_Lines.clear();
    auto source = MakeFragment("S", true);
    auto played = MakeConnector("C", {source}, {"Flow up"});
    played->Update(0.0f);
    EXPECT_TRUE(renderer->m_Lines.empty());
    editorMap->Clear();
    MeskServices().m_Renderer.reset();
}

} // namespace
} // namespace Kelvo::test
