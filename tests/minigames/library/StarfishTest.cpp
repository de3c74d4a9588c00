// The starfish puzzle, headless: turns by click, the notifiers' cross-fade
// with the gem swapped at the midpoint, the three pairs, random and stored
// starting states, the skip and turns without duration.
#include "minigames/library/minigames_xi/StarfishMinigame.h"

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/minigames/library/LibraryPlayTest.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kStarfishStep = 6.2831855f / 5.0f;

class Starfish : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Game2 = Make<CStarfishMinigame>("Starfish", m_Scene);
        ASSERT_TRUE(m_Game2);
        ListActions(m_Game2, {"OnFinished"});
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
    }
    std::shared_ptr<CStarfishObject> AddStarfish(const std::string& name, int initialState, float rotationTime = 1.0f)
    {
        auto starfish = Make<CStarfishObject>(name, m_Game2);
        const char* gems[] = {"First gem", "Second gem", "Third gem", "Fourth gem", "Fifth gem"};
        for (int i = 0; i < 5; ++i)
            SetLibraryField(starfish, gems[i], "g" + std::to_string(i) + ".png");
        SetLibraryField(starfish, "Initial state", std::to_string(initialState));
        SetLibraryField(starfish, "Rotation time", std::to_string(rotationTime));
        return starfish;
    }
    std::shared_ptr<CStarfishNotifier> AddNotifier(const std::string& name,
                                                   const std::shared_ptr<CStarfishObject>& starfish, int connection)
    {
        auto notifier = Make<CStarfishNotifier>(name, m_Scene);
        Refer(notifier, "Starfish object", starfish);
        SetLibraryField(notifier, "Starfish connection", std::to_string(connection));
        ListActions(notifier, {"OnMatchGained", "OnMatchLost"});
        // The picture the map stored, told apart from every gem.
        notifier->SetTextureName("stored-" + name);
        m_Notifiers.push_back(notifier);
        return notifier;
    }
    // A and B with their pairs 1a/1b (first connections), 2a/2b (second),
    // 3a/3b (first again).
    void MakePair(int stateA, int stateB, float rotationTime = 1.0f)
    {
        m_A = AddStarfish("A", stateA, rotationTime);
        m_B = AddStarfish("B", stateB, rotationTime);
        const char* names[] = {"StarfishNotifier1a", "StarfishNotifier1b", "StarfishNotifier2a",
                               "StarfishNotifier2b", "StarfishNotifier3a", "StarfishNotifier3b"};
        const int connections[] = {0, 0, 1, 1, 0, 0};
        for (int i = 0; i < 6; ++i)
            Refer(m_Game2, names[i], AddNotifier(names[i], i % 2 == 0 ? m_A : m_B, connections[i]));
    }
    void LoadAndStart()
    {
        m_Game2->OnLoad();
        for (int i = 0; i < m_Game2->GetChildCount(); ++i)
            if (auto starfish = std::dynamic_pointer_cast<CStarfishObject>(m_Game2->GetChild(i)))
                starfish->OnLoad();
        for (const auto& notifier : m_Notifiers)
            notifier->OnLoad();
        m_Game2->StartMinigame();
        ASSERT_TRUE(m_Game2->IsActive());
    }
    // The starfish and then the notifiers, as the map's frame does.
    void Frame(float seconds)
    {
        m_Game2->Update(seconds);
        for (const auto& notifier : m_Notifiers)
            notifier->Update(seconds);
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CStarfishMinigame> m_Game2;
    std::shared_ptr<CStarfishObject> m_A;
    std::shared_ptr<CStarfishObject> m_B;
    std::vector<std::shared_ptr<CStarfishNotifier>> m_Notifiers;
};

TEST_F(Starfish, OneClickTurnsBBackAFifthSwapsItsNotifiersHalfWayAndWins)
{
    MakePair(0, 1);
    m_B->SetRotation(0.0f);
    LoadAndStart();
    EXPECT_FLOAT_EQ(m_B->GetRotation(), kStarfishStep) << "state 1 from load";
    EXPECT_EQ(m_Notifiers[0]->GetTextureName(), "g0.png");
    EXPECT_EQ(m_Notifiers[1]->GetTextureName(), "g4.png");
    EXPECT_EQ(m_Notifiers[3]->GetTextureName(), "g0.png");
    TakeMinigameLog();

    m_B->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_B->GetTargetGem(), 0);
    EXPECT_TRUE(m_Notifiers[1]->IsFading());
    EXPECT_FALSE(m_Notifiers[0]->IsFading()) << "A's notifiers stay";
    Frame(0.25f);
    EXPECT_NEAR(m_B->GetRotation(), 0.75f * kStarfishStep, 1e-5f);
    EXPECT_FLOAT_EQ(m_Notifiers[1]->GetColor().a, 0.5f);
    EXPECT_EQ(m_Notifiers[1]->GetTextureName(), "g4.png");
    Frame(0.25f);
    EXPECT_EQ(m_Notifiers[1]->GetTextureName(), "g0.png") << "swapped at the midpoint";
    EXPECT_FLOAT_EQ(m_Notifiers[1]->GetColor().a, 0.0f);
    Frame(0.25f);
    EXPECT_FALSE(m_Game2->IsFinished());
    Frame(0.3f);
    EXPECT_FLOAT_EQ(m_Notifiers[1]->GetColor().a, 1.0f);
    EXPECT_FALSE(m_Notifiers[1]->IsFading());
    EXPECT_TRUE(m_Game2->IsFinished());
    EXPECT_NEAR(m_B->GetRotation(), 0.0f, 1e-5f);
    Frame(1.0f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    EXPECT_EQ(MinigameLogOf("OnMatch"), Log(6, "OnMatchGained"));
}

TEST_F(Starfish, AClickWhileTurningDoesNothingAndOnlyLeftClicksTurn)
{
    MakePair(0, 2);
    LoadAndStart();
    for (int32_t kind : {CLICK_RIGHT, CLICK_MIDDLE}) {
        m_B->OnClick(kind, vec2());
        EXPECT_FALSE(m_B->IsTurning()) << kind;
    }
    ListActions(m_B, {"OnRotationStarted"});
    m_B->OnClick(CLICK_TOUCH, vec2());
    Frame(0.3f);
    m_B->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_B->GetTargetGem(), 1);
    EXPECT_EQ(MinigameLogOf("OnRotationStarted"), Log{"OnRotationStarted"});
    Frame(0.8f);
    EXPECT_FALSE(m_B->IsTurning());
    EXPECT_EQ(m_B->GetCurrentGem(), 1);
}

TEST_F(Starfish, AStarfishAtZeroTurnsToFourAndItsNotifiersShowStateFour)
{
    MakePair(1, 0);
    LoadAndStart();
    m_B->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_B->GetTargetGem(), 4);
    Frame(0.6f);
    // Connection 0 in state 4 shows gem 1; connection 1 shows gem 2.
    EXPECT_EQ(m_Notifiers[1]->GetTextureName(), "g1.png");
    EXPECT_EQ(m_Notifiers[3]->GetTextureName(), "g2.png");
    Frame(0.6f);
    EXPECT_EQ(m_B->GetCurrentGem(), 4);
    EXPECT_NEAR(m_B->GetRotation(), -kStarfishStep, 1e-5f);
}

TEST_F(Starfish, PairsRaiseMatchEventsOnlyOnChanges)
{
    MakePair(1, 3);
    LoadAndStart();
    m_B->OnClick(CLICK_LEFT, vec2());
    Frame(0.6f);
    Frame(0.6f);
    EXPECT_EQ(m_B->GetCurrentGem(), 2);
    EXPECT_TRUE(MinigameLogOf("OnMatch").empty()) << "still unmatched: no change";
    EXPECT_FALSE(m_Game2->IsFinished());
    m_B->OnClick(CLICK_LEFT, vec2());
    Frame(0.6f);
    Frame(0.6f);
    EXPECT_EQ(MinigameLogOf("OnMatch"), Log(6, "OnMatchGained"));
    EXPECT_TRUE(m_Game2->IsFinished());
}

TEST_F(Starfish, TwoTurningStarfishAreJudgedWhenTheSecondStops)
{
    MakePair(1, 1);
    SetLibraryField(m_B, "Rotation time", "2");
    LoadAndStart();
    m_A->OnClick(CLICK_LEFT, vec2());
    m_B->OnClick(CLICK_LEFT, vec2());
    m_B->OnClick(CLICK_LEFT, vec2());
    Frame(1.1f);
    EXPECT_FALSE(m_A->IsTurning());
    EXPECT_TRUE(MinigameLogOf("OnMatch").empty()) << "B still turns";
    Frame(1.0f);
    EXPECT_EQ(MinigameLogOf("OnMatch"), Log(6, "OnMatchGained")) << "both at 0: judged once B stopped";
    EXPECT_TRUE(m_Game2->IsFinished());
}

TEST_F(Starfish, ARandomStartIsOneTwoOrThreeAndAReloadKeepsTheStoredState)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        StartOver();
        m_Notifiers.clear();
        SeedRandom(seed);
        auto starfish = AddStarfish("S", -1);
        LoadAndStart();
        EXPECT_GE(starfish->GetCurrentGem(), 1) << seed;
        EXPECT_LE(starfish->GetCurrentGem(), 3) << seed;
    }
    auto starfish = std::dynamic_pointer_cast<CStarfishObject>(m_Game2->FindChild("S"));
    ASSERT_TRUE(starfish);
    const int32_t state = starfish->GetCurrentGem();
    // Saved in mid-turn: the load ends the turn.
    SetLibraryField(starfish, "target_gem", std::to_string(state - 1));
    SeedRandom(1234);
    starfish->OnLoad();
    EXPECT_EQ(starfish->GetCurrentGem(), state - 1);
    EXPECT_FALSE(starfish->IsTurning());
}

TEST_F(Starfish, TheSkipResetsEveryStarfishAndFinishes)
{
    MakePair(2, 3);
    LoadAndStart();
    m_A->OnClick(CLICK_LEFT, vec2());
    Frame(0.2f);
    m_Game2->SkipMinigame();
    EXPECT_EQ(m_A->GetCurrentGem(), 0);
    EXPECT_EQ(m_B->GetCurrentGem(), 0);
    EXPECT_FALSE(m_A->IsTurning());
    EXPECT_EQ(m_Notifiers[0]->GetTextureName(), "g0.png");
    EXPECT_EQ(m_Notifiers[2]->GetTextureName(), "g1.png");
    EXPECT_TRUE(m_Game2->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Starfish, WithoutRotationTimeAClickSwapsTheNotifiersAtOnceAtFullAlpha)
{
    MakePair(0, 1, 0.0f);
    LoadAndStart();
    m_B->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_Notifiers[1]->GetTextureName(), "g0.png");
    EXPECT_FLOAT_EQ(m_Notifiers[1]->GetColor().a, 1.0f);
    EXPECT_FALSE(m_Notifiers[1]->IsFading());
    Frame(0.0f);
    EXPECT_FALSE(m_B->IsTurning());
    EXPECT_NEAR(m_B->GetRotation(), 0.0f, 1e-5f);
    EXPECT_TRUE(m_Game2->IsFinished());
}

TEST_F(Starfish, AMissingNotifierLeavesOnlyTheSkip)
{
    m_A = AddStarfish("A", 0);
    LoadAndStart();
    m_A->OnClick(CLICK_LEFT, vec2());
    Frame(1.1f);
    EXPECT_FALSE(m_Game2->IsFinished());
    auto stray = Make<CStarfishObject>("Stray", m_Scene);
    stray->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(stray->IsTurning());
    m_Game2->SkipMinigame();
    EXPECT_TRUE(m_Game2->IsFinished());
}

// Two starfish A and B on the board, A resting on its first gem and B at
// the given state, with their three pairs of notifiers under the scene.
template <class Fixture>
void AddStarfishPair(Fixture& t, const std::shared_ptr<CStarfishMinigame>& game,
                     const std::shared_ptr<CHierarchyObject>& scene, const char* stateB)
{
    std::shared_ptr<CStarfishObject> fish[2];
    for (int f = 0; f < 2; ++f) {
        fish[f] = t.template Make<CStarfishObject>(f == 0 ? "A" : "B", game);
        const char* gems[] = {"First gem", "Second gem", "Third gem", "Fourth gem", "Fifth gem"};
        for (int i = 0; i < 5; ++i)
            SetLibraryField(fish[f], gems[i], "g" + std::to_string(i) + ".png");
        SetLibraryField(fish[f], "Initial state", f == 0 ? "0" : stateB);
        fish[f]->SetPosition(vec2(100.0f + 200.0f * static_cast<float>(f), 100.0f));
        fish[f]->SetWidth(80.0f);
        fish[f]->SetHeight(80.0f);
        fish[f]->SetPivot({40.0f, 40.0f});
        fish[f]->SetTextureName("fish.png");
    }
    const char* names[] = {"StarfishNotifier1a", "StarfishNotifier1b", "StarfishNotifier2a",
                           "StarfishNotifier2b", "StarfishNotifier3a", "StarfishNotifier3b"};
    const int connections[] = {0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        auto notifier = t.template Make<CStarfishNotifier>(names[i], scene);
        t.Refer(notifier, "Starfish object", fish[i % 2]);
        SetLibraryField(notifier, "Starfish connection", std::to_string(connections[i]));
        t.Refer(game, names[i], notifier);
    }
}

// Played through the input queue, left and saved as the project saves in
// the middle of a turn that solves the board, read back.
class StarfishPlay : public LibraryPlayTest
{
public:
    using MinigameTest::Make;
    using MinigameTest::Refer;
};

TEST_F(StarfishPlay, ATurnSavedBeforeItsMidpointThatSolvesTheBoardWinsAfterTheLoad)
{
    auto game = Make<CStarfishMinigame>("Starfish", m_Scene);
    game->SetWidth(600.0f);
    game->SetHeight(400.0f);
    ListActions(game, {"OnFinished"});
    // A rests solved; B is one click from it.
    AddStarfishPair(*this, game, m_Scene, "1");
    WireRoom(game);
    ReadBack(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_TRUE(Find<CStarfishMinigame>("Scene.Starfish")->IsActive());
    ASSERT_FALSE(Find<CStarfishMinigame>("Scene.Starfish")->IsFinished());
    TakeMinigameLog();

    Click({340.0f, 140.0f});
    Frames(3);
    ASSERT_EQ(Find<CStarfishObject>("Scene.Starfish.B")->GetTargetGem(), 0);
    // The settle ends the turn and judges the board while it still runs.
    LeaveToSave();
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
    SaveAndReadBack();
    Enter();
    Frames(120);
    EXPECT_EQ(Find<CStarfishNotifier>("Scene.StarfishNotifier1b")->GetTextureName(), "g0.png");
    EXPECT_TRUE(Find<CStarfishMinigame>("Scene.Starfish")->IsFinished());
    EXPECT_TRUE(MinigameLogOf("OnFinished").empty()) << "won once, before the save";
}

// Two starfish in a holder with their three pairs of notifiers, A at rest on
// its first gem and B two fifths away: B clicked back a fifth does not
// solve the board, a second click does, each turn waited out.
const bool kStarfishPlayed = AddBoardPlay({
    "Starfish",
    [](BoardPlayTest& t) {
        auto holder = t.Make<CWidget>("Holder", t.Scene());
        holder->SetPosition({50.0f, 50.0f});
        holder->SetWidth(700.0f);
        holder->SetHeight(500.0f);
        auto game = t.Make<CStarfishMinigame>("Starfish", holder);
        game->SetPosition({50.0f, 50.0f});
        game->SetWidth(600.0f);
        game->SetHeight(400.0f);
        AddStarfishPair(t, game, t.Scene(), "2");
        t.ListActions(game, {"OnFinished"});
        t.WireRoom(game);
    },
    {"Scene.Holder", "Scene.Holder.Starfish"},
    [](BoardPlayTest& t) {
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Holder.Starfish.B"),
            Kelvo::Test::Wait(70, "B turns back a fifth"),
            {"one fifth still to go",
             [&t] {
                 EXPECT_EQ(t.At<CStarfishNotifier>("Scene.StarfishNotifier1b")->GetTextureName(), "g4.png");
                 EXPECT_FALSE(t.At<CStarfishMinigame>("Scene.Holder.Starfish")->IsFinished());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Holder.Starfish.B"),
            Kelvo::Test::Wait(70, "B turns home"),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_NEAR(t.At<CStarfishObject>("Scene.Holder.Starfish.B")->GetRotation(), 0.0f, 1e-4f);
        EXPECT_EQ(t.At<CStarfishNotifier>("Scene.StarfishNotifier1b")->GetTextureName(), "g0.png");
        EXPECT_TRUE(t.At<CStarfishMinigame>("Scene.Holder.Starfish")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
