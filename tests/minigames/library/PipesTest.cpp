// The pipes puzzle, headless and seeded: the scramble at the first load,
// quarter turns by click, the flood with its tints, the solve with its
// 2-second wait, the skip and the reset.
#include "minigames/library/minigames_x/PipesMinigame.h"

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPipeQuarter = 1.5707964f;
constexpr float kPipeFull = 6.2831855f;

class Pipes : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Board = Make<CPipesMinigame>("Pipes", m_Scene);
        ASSERT_TRUE(m_Board);
        ListActions(m_Board, {"OnFinished", "OnSolved", "OnPipeChanged"});
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigamePlayTest::TearDown();
    }
    // A piece at the place with the flags set ("Flow left", "Origin" ...).
    std::shared_ptr<CPipesElement> AddPipe(const std::string& name, vec2 at, const std::vector<std::string>& flags)
    {
        auto piece = Make<CPipesElement>(name, m_Board);
        piece->SetPosition(at);
        for (const std::string& flag : flags)
            SetLibraryField(piece, flag, "1");
        return piece;
    }
    // The row of the example board: origin, fixed straight, outflow.
    void MakeRow()
    {
        m_Origin = AddPipe("Origin", vec2(0.0f, 0.0f), {"Origin", "Flow right", "Part of solution"});
        m_Straight = AddPipe("Straight", vec2(100.0f, 0.0f),
                             {"Flow left", "Flow right", "Is fixed", "Part of solution"});
        m_Outflow = AddPipe("Outflow", vec2(200.0f, 0.0f), {"Outflow", "Flow left", "Part of solution"});
    }
    // Loads every piece (the scramble) and the board, then starts it.
    void LoadAndStart(uint32_t seed)
    {
        SeedRandom(seed);
        for (const auto& piece : Pieces())
            piece->OnLoad();
        m_Board->OnLoad();
        SetLibraryField(m_Board, "FirstTimeInitialized", "0");
        m_Board->StartMinigame();
        ASSERT_TRUE(m_Board->IsActive());
    }
    std::vector<std::shared_ptr<CPipesElement>> Pieces() const
    {
        std::vector<std::shared_ptr<CPipesElement>> pieces;
        for (int i = 0; i < m_Board->GetChildCount(); ++i)
            if (auto piece = std::dynamic_pointer_cast<CPipesElement>(m_Board->GetChild(i)))
                pieces.push_back(piece);
        return pieces;
    }
    // One click and the frames of a whole turn.
    void TurnOnce(const std::shared_ptr<CPipesElement>& piece)
    {
        piece->OnClick(CLICK_LEFT, vec2());
        m_Board->Update(0.3f);
        m_Board->Update(0.3f);
    }
    void TurnHome(const std::shared_ptr<CPipesElement>& piece)
    {
        for (int32_t turns = (4 - piece->GetRotationState()) % 4; turns > 0; --turns)
            TurnOnce(piece);
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CPipesMinigame> m_Board;
    std::shared_ptr<CPipesElement> m_Origin;
    std::shared_ptr<CPipesElement> m_Straight;
    std::shared_ptr<CPipesElement> m_Outflow;
};

TEST_F(Pipes, TurningTheScrambledEndsHomeSolvesOnceAndFinishesTwoSecondsLater)
{
    MakeRow();
    LoadAndStart(7);
    ASSERT_NE(m_Origin->GetRotationState() + m_Outflow->GetRotationState(), 0) << "the seed must scramble";
    EXPECT_EQ(m_Straight->GetRotationState(), 0);
    for (const auto& piece : {m_Origin, m_Outflow})
        EXPECT_FLOAT_EQ(piece->GetRotation(), static_cast<float>(piece->GetRotationState()) * kPipeQuarter);
    EXPECT_TRUE(MinigameLogOf("OnSolved").empty());

    TurnHome(m_Origin);
    EXPECT_TRUE(MinigameLogOf("OnSolved").empty());
    TurnHome(m_Outflow);
    EXPECT_EQ(MinigameLogOf("OnSolved"), Log{"OnSolved"});
    EXPECT_TRUE(m_Board->IsSolvedWait());
    float key = 0.0f;
    EXPECT_TRUE(m_Board->IsBusy(key));
    EXPECT_FALSE(m_Board->IsFinished());

    m_Outflow->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Outflow->IsTurning()) << "clicks wait while the solve is pending";
    // The wait counts the solving frame's 0.3 s too.
    m_Board->Update(1.6f);
    EXPECT_FALSE(m_Board->IsFinished());
    m_Board->Update(0.2f);
    EXPECT_TRUE(m_Board->IsFinished());
    m_Board->Update(3.0f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(MinigameLogOf("OnSolved"), Log{"OnSolved"});
}

TEST_F(Pipes, AFixedPieceKeepsItsPlaceAndIgnoresClicksButTheWaterRunsThroughIt)
{
    MakeRow();
    m_Straight->SetRotation(0.25f);
    LoadAndStart(7);
    EXPECT_FLOAT_EQ(m_Straight->GetRotation(), 0.25f);
    EXPECT_FLOAT_EQ(m_Straight->GetInitialRotation(), 0.25f);
    EXPECT_TRUE(LibraryField(m_Straight, "loaded_from_save")->GetText() == "1");
    m_Straight->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Straight->IsTurning());
    TurnHome(m_Origin);
    EXPECT_TRUE(m_Straight->m_Filled) << "the origin faces the fixed piece now";
}

TEST_F(Pipes, OnlyLeftClicksAndTouchesOfAnIdlePieceTurnIt)
{
    MakeRow();
    LoadAndStart(7);
    for (int32_t kind : {CLICK_RIGHT, CLICK_MIDDLE}) {
        m_Origin->OnClick(kind, vec2());
        EXPECT_FALSE(m_Origin->IsTurning()) << kind;
    }
    const int32_t state = m_Origin->GetRotationState();
    m_Origin->OnClick(CLICK_TOUCH, vec2());
    EXPECT_TRUE(m_Origin->IsTurning());
    m_Board->Update(0.2f);
    m_Origin->OnClick(CLICK_LEFT, vec2());
    m_Board->Update(0.4f);
    EXPECT_FALSE(m_Origin->IsTurning());
    EXPECT_EQ(m_Origin->GetRotationState(), (state + 1) % 4) << "the click while turning was ignored";
}

TEST_F(Pipes, TheFourthTurnRunsOnToAFullTurnAndStoresTheAngleLessAFullTurn)
{
    auto piece = AddPipe("Piece", vec2(), {"Flow up"});
    SetLibraryField(piece, "loaded_from_save", "1");
    SetLibraryField(piece, "initial_rotation", "0.3");
    SetLibraryField(piece, "rotation_state", "3");
    piece->SetRotation(3.0f * kPipeQuarter + 0.3f);
    LoadAndStart(1);
    piece->OnClick(CLICK_LEFT, vec2());
    m_Board->Update(0.25f);
    EXPECT_NEAR(piece->GetRotation(), 3.0f * kPipeQuarter + 0.3f + kPipeQuarter / 2.0f, 0.01f) << "eased midway";
    EXPECT_EQ(piece->GetRotationState(), 0);
    m_Board->Update(0.25f);
    EXPECT_NEAR(piece->GetRotation(), 0.3f, 1e-5f);

    // Ended early, the turn stays at its unreduced target.
    piece->OnClick(CLICK_LEFT, vec2());
    m_Board->Update(0.1f);
    piece->FinishAnimations();
    EXPECT_FALSE(piece->IsTurning());
    EXPECT_NEAR(piece->GetRotation(), kPipeQuarter + 0.3f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        piece->OnClick(CLICK_LEFT, vec2());
        piece->FinishAnimations();
    }
    EXPECT_NEAR(piece->GetRotation(), kPipeFull + 0.3f, 1e-4f);
}

TEST_F(Pipes, TheOpenSidesFollowTheStateTable)
{
    // Only "Flow up" is set: it faces up, right, down, left in states 0..3.
    auto piece = AddPipe("Piece", vec2(), {"Flow up"});
    SetLibraryField(piece, "loaded_from_save", "1");
    const bool expected[5][4] = {
        {true, false, false, false}, {false, false, false, true}, {false, true, false, false},
        {false, false, true, false}, {false, false, false, false}};
    for (int32_t state = 0; state < 5; ++state) {
        SetLibraryField(piece, "rotation_state", std::to_string(state));
        EXPECT_EQ(piece->HasFlowUp(), expected[state][0]) << state;
        EXPECT_EQ(piece->HasFlowDown(), expected[state][1]) << state;
        EXPECT_EQ(piece->HasFlowLeft(), expected[state][2]) << state;
        EXPECT_EQ(piece->HasFlowRight(), expected[state][3]) << state;
    }
}

TEST_F(Pipes, LeakingPiecesAreTintedBadAndStopTheFlood)
{
    // Origin open right and up: up faces the edge.
    auto origin = AddPipe("Origin", vec2(0.0f, 0.0f), {"Origin", "Flow right", "Flow up", "Is fixed"});
    auto next = AddPipe("Next", vec2(100.0f, 0.0f), {"Flow left", "Flow right", "Is fixed"});
    auto last = AddPipe("Outflow", vec2(200.0f, 0.0f), {"Outflow", "Flow left", "Is fixed"});
    LoadAndStart(1);
    EXPECT_TRUE(origin->m_Filled && origin->m_Leaking);
    EXPECT_FALSE(next->m_Filled);
    EXPECT_EQ(origin->GetColor(), m_Board->GetBadColor());
    EXPECT_EQ(next->GetColor(), color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(m_Board->IsSolvedWait());
    EXPECT_FALSE(last->m_Visited);
}

TEST_F(Pipes, ABoardSolvedByTheScrambleSolvesAtTheStartAndColoursAsAsked)
{
    struct SCase
    {
        const char* keep;
        bool tinted;
    };
    for (const SCase& c : {SCase{"0", false}, SCase{"1", true}}) {
        StartOver();
        SetLibraryField(m_Board, "Keep colors on finish", c.keep);
        auto origin = AddPipe("Origin", vec2(0.0f, 0.0f), {"Origin", "Flow right", "Is fixed"});
        auto last = AddPipe("Outflow", vec2(100.0f, 0.0f), {"Outflow", "Flow left", "Is fixed"});
        LoadAndStart(1);
        EXPECT_EQ(MinigameLogOf("OnSolved"), Log{"OnSolved"}) << c.keep;
        const color expected = c.tinted ? m_Board->GetGoodColor() : color(1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ(origin->GetColor(), expected) << c.keep;
        EXPECT_EQ(last->GetColor(), expected) << c.keep;
        m_Board->Update(2.1f);
        EXPECT_TRUE(m_Board->IsFinished()) << c.keep;
    }
}

TEST_F(Pipes, ASolvedBoardPlaysTheFloodAnimationOfSolutionPiecesOnly)
{
    auto origin = AddPipe("Origin", vec2(0.0f, 0.0f), {"Origin", "Flow right", "Is fixed", "Part of solution"});
    auto last = AddPipe("Outflow", vec2(100.0f, 0.0f), {"Outflow", "Flow left", "Is fixed"});
    SetLibraryField(origin, "Flood animation (from up)", "flood.meskimage");
    SetLibraryField(last, "Flood animation (from up)", "other.meskimage");
    LoadAndStart(1);
    EXPECT_EQ(origin->GetTextureName(), "flood.meskimage");
    EXPECT_EQ(last->GetTextureName(), "");
}

TEST_F(Pipes, TheSkipTurnsSolutionPiecesHomeAndFinishesAfterTheWait)
{
    MakeRow();
    auto loose = AddPipe("Loose", vec2(0.0f, 100.0f), {"Flow up", "Flow down"});
    LoadAndStart(7);
    const int32_t looseState = loose->GetRotationState();
    m_Board->SkipMinigame();
    EXPECT_TRUE(m_Origin->IsTurning() || m_Origin->GetRotationState() == 0);
    m_Board->Update(0.6f);
    EXPECT_EQ(m_Origin->GetRotationState(), 0);
    EXPECT_EQ(m_Outflow->GetRotationState(), 0);
    EXPECT_NEAR(m_Origin->GetRotation(), 0.0f, 1e-5f);
    EXPECT_EQ(loose->GetRotationState(), looseState);
    EXPECT_FALSE(m_Board->IsFinished());
    m_Board->Update(2.1f);
    EXPECT_TRUE(m_Board->IsFinished());
}

TEST_F(Pipes, ASkipWithNoSolutionPieceFinishesAtOnce)
{
    AddPipe("Origin", vec2(0.0f, 0.0f), {"Origin", "Flow right"});
    LoadAndStart(7);
    m_Board->SkipMinigame();
    EXPECT_TRUE(m_Board->IsFinished());
}

TEST_F(Pipes, AReloadKeepsTheSavedStateAndAnEditorMapScramblesNothing)
{
    MakeRow();
    LoadAndStart(7);
    const int32_t state = m_Origin->GetRotationState();
    SeedRandom(99);
    m_Origin->OnLoad();
    EXPECT_EQ(m_Origin->GetRotationState(), state);

    auto editorMap = CHierarchy::Create(true);
    m_OtherMaps.push_back(editorMap);
    auto piece = std::dynamic_pointer_cast<CPipesElement>(
        editorMap->CreateObject("Piece", CPipesElement::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(piece);
    piece->SetRotation(0.5f);
    piece->OnLoad();
    EXPECT_EQ(piece->GetRotationState(), 0);
    EXPECT_FLOAT_EQ(piece->GetRotation(), 0.5f);
    EXPECT_EQ(LibraryField(piece, "loaded_from_save")->GetText(), "0");
}

TEST_F(Pipes, TheResetRescramblesLoosePiecesAndReportsTheChange)
{
    MakeRow();
    LoadAndStart(7);
    m_Board->ResetMinigame();
    EXPECT_EQ(MinigameLogOf("OnPipeChanged"), Log{"OnPipeChanged"});
    EXPECT_EQ(m_Straight->GetRotationState(), 0);
    for (const auto& piece : {m_Origin, m_Outflow})
        EXPECT_FLOAT_EQ(piece->GetRotation(), static_cast<float>(piece->GetRotationState()) * kPipeQuarter);
}

TEST_F(Pipes, PiecesWithoutABoardIgnoreClicks)
{
    auto stray = Make<CPipesElement>("Stray", m_Scene);
    SetLibraryField(stray, "loaded_from_save", "1");
    stray->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(stray->IsTurning());
}

// A won board read back from a save is only coloured: the map's solve
// actions ran once, before the save.
TEST_F(Pipes, ABoardWonBeforeASaveIsNotSolvedAgainByTheLoad)
{
    MakeRow();
    LoadAndStart(7);
    TurnHome(m_Origin);
    TurnHome(m_Outflow);
    m_Board->Update(2.5f);
    ASSERT_TRUE(m_Board->IsFinished());
    TakeMinigameLog();

    LeaveToSave();
    SaveAndLoad();
    Enter();
    m_Board = Find<CPipesMinigame>("Scene.Pipes");
    ASSERT_TRUE(m_Board && m_Board->IsFinished());
    EXPECT_TRUE(MinigameLogOf("OnSolved").empty());
    EXPECT_FALSE(m_Board->IsSolvedWait());
}

// Played as a player meets it: the board read back from its map (the
// pieces scramble at that first load), the room starting it, the scrambled
// ends clicked through the input queue until the water flows; the won game
// saved and loaded is not solved again.
TEST_F(Pipes, ScrambledEndsClickedThroughTheQueueSolveOnceAcrossASave)
{
    MakeRow();
    for (const auto& piece : Pieces()) {
        piece->SetWidth(100.0f);
        piece->SetHeight(100.0f);
        piece->SetPivotInCenter(true);
    }
    m_Board->SetPosition(vec2(200.0f, 200.0f));
    WireRoom(m_Board);
    SeedRandom(7);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    m_Board = Find<CPipesMinigame>("Scene.Pipes");
    ASSERT_TRUE(m_Board && m_Board->IsActive());
    TakeMinigameLog();
    for (const char* name : {"Origin", "Outflow"}) {
        auto piece = Find<CPipesElement>(std::string("Scene.Pipes.") + name);
        ASSERT_TRUE(piece);
        for (int click = 0; click < 4 && piece->GetRotationState() != 0; ++click) {
            Click(piece->LocalToGlobal(vec2(50.0f, 50.0f), true));
            Frames(40);
        }
        EXPECT_EQ(piece->GetRotationState(), 0) << name;
    }
    EXPECT_EQ(MinigameLogOf("OnSolved"), Log{"OnSolved"});
    Frames(150);
    ASSERT_TRUE(m_Board->IsFinished());
    TakeMinigameLog();

    LeaveToSave();
    SaveAndLoad();
    Enter();
    m_Board = Find<CPipesMinigame>("Scene.Pipes");
    ASSERT_TRUE(m_Board && m_Board->IsFinished());
    Frames(10);
    EXPECT_TRUE(MinigameLogOf("OnSolved").empty());
}

// A row of origin, fixed straight and outflow in a holder, the ends
// scrambled at the map's first load: each end clicked round to home, the
// flood and the solved wait played out.
const bool kPipesPlayed = AddBoardPlay({
    "Pipes",
    [](BoardPlayTest& t) {
        auto holder = t.Make<CWidget>("Holder", t.Scene());
        holder->SetPosition({100.0f, 100.0f});
        holder->SetWidth(500.0f);
        holder->SetHeight(300.0f);
        auto pipes = t.Make<CPipesMinigame>("Pipes", holder);
        pipes->SetPosition({50.0f, 50.0f});
        pipes->SetWidth(300.0f);
        pipes->SetHeight(100.0f);
        const std::vector<std::pair<const char*, std::vector<std::string>>> pieces = {
            {"Origin", {"Origin", "Flow right", "Part of solution"}},
            {"Straight", {"Flow left", "Flow right", "Is fixed", "Part of solution"}},
            {"Outflow", {"Outflow", "Flow left", "Part of solution"}},
        };
        for (size_t i = 0; i < pieces.size(); ++i) {
            auto piece = t.Make<CPipesElement>(pieces[i].first, pipes);
            piece->SetPosition({100.0f * static_cast<float>(i), 0.0f});
            piece->SetWidth(100.0f);
            piece->SetHeight(100.0f);
            piece->SetPivotInCenter(true);
            for (const std::string& flag : pieces[i].second)
                SetLibraryField(piece, flag, "1");
        }
        t.ListActions(pipes, {"OnFinished", "OnSolved"});
        t.WireRoom(pipes);
    },
    {"Scene.Holder", "Scene.Holder.Pipes"},
    [](BoardPlayTest& t) {
        std::vector<Kelvo::Test::SPlayStep> steps;
        for (const char* name : {"Origin", "Outflow"}) {
            const std::string path = std::string("Scene.Holder.Pipes.") + name;
            for (int32_t turns = (4 - t.At<CPipesElement>(path)->GetRotationState()) % 4; turns > 0; --turns) {
                steps.push_back(BoardPlayTest::ClickStep(t, path));
                steps.push_back(Kelvo::Test::Wait(40, "the piece turns"));
            }
        }
        steps.push_back({"solved once", [] { EXPECT_EQ(MinigameLogOf("OnSolved"), Log{"OnSolved"}); }});
        steps.push_back(Kelvo::Test::Wait(150, "the solved wait"));
        return steps;
    },
    [](BoardPlayTest& t) {
        for (const char* name : {"Origin", "Straight", "Outflow"})
            EXPECT_EQ(t.At<CPipesElement>(std::string("Scene.Holder.Pipes.") + name)->GetRotationState(), 0) << name;
        EXPECT_TRUE(t.At<CPipesMinigame>("Scene.Holder.Pipes")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnSolved"), Log{"OnSolved"}) << "solved once";
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
    1,
    3,
});

} // namespace
} // namespace Kelvo::test
