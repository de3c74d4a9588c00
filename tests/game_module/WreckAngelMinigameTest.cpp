// Wreck-angel matching: pieces turn a third of a turn back per left click,
// notifiers fade and swap their gem halfway, and six matched connections win.
#include "game_module/WreckAngelMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/Trigger.h"
#include "tests/game_module/GameMinigameSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Kelvo::test {
namespace {

using AngelEvents = std::vector<std::string>;

// Pieces P (state 0) and Q ("Initial state" 1) with gems "x", "y", "z" and
// "Rotation time" 0.1; the six connections' notifiers "a" watch P and "b"
// watch Q, all on connection 0.
class WreckAngel : public GameMinigameTest
{
protected:
    void SetUp() override
    {
        GameMinigameTest::SetUp();
        m_Game = Make<CWreckAngelMinigame>("Angel", m_Scene);
        Record(m_Game, {"OnFinished"});
        m_P = MakePiece("P", 0);
        m_Q = MakePiece("Q", 1);
        for (int k = 1; k <= 6; ++k) {
            for (const char* side : {"a", "b"}) {
                const std::string name = "N" + std::to_string(k) + side;
                auto notifier = Make<CWreckAngelNotifier>(name, m_Scene);
                Refer(notifier, "WreckAngel object", side[0] == 'a' ? m_P : m_Q);
                Refer(m_Game, "WreckAngelNotifier" + std::to_string(k) + side, notifier);
                Record(notifier, {"OnMatchGained", "OnMatchLost"});
                (side[0] == 'a' ? m_NotifiersOfP : m_NotifiersOfQ).push_back(notifier);
            }
        }
    }

    std::shared_ptr<CWreckAngelObject> MakePiece(const std::string& name, int initialState,
                                                 const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto piece = Make<CWreckAngelObject>(name, parent ? parent : m_Game);
        SetField(piece, "First gem", "x");
        SetField(piece, "Second gem", "y");
        SetField(piece, "Third gem", "z");
        SetField(piece, "Rotation time", "0.1");
        SetField(piece, "Initial state", std::to_string(initialState));
        return piece;
    }
    // The map's load, then the start.
    void LoadAndStart()
    {
        for (const auto& piece : {m_P, m_Q})
            piece->OnLoad();
        for (const auto& notifier : m_NotifiersOfP)
            notifier->OnLoad();
        for (const auto& notifier : m_NotifiersOfQ)
            notifier->OnLoad();
        m_Game->StartMinigame();
        TakeGameEventRecord();
    }
    static float Alpha(const std::shared_ptr<CWreckAngelNotifier>& notifier) { return notifier->GetColor().a; }

    std::shared_ptr<CWreckAngelMinigame> m_Game;
    std::shared_ptr<CWreckAngelObject> m_P;
    std::shared_ptr<CWreckAngelObject> m_Q;
    std::vector<std::shared_ptr<CWreckAngelNotifier>> m_NotifiersOfP;
    std::vector<std::shared_ptr<CWreckAngelNotifier>> m_NotifiersOfQ;
};

constexpr float kThird = CWreckAngelObject::kStepAngle;

// Played from a map read back, the click through the input queue: Q turns
// to match and the angel is won. A save in the middle of the turn keeps it.
TEST_F(WreckAngel, AClickThroughTheQueueTurnsThePieceAndWinsAcrossASave)
{
    for (const auto& [piece, x] : {std::pair{m_P, 100.0f}, std::pair{m_Q, 300.0f}}) {
        piece->SetPosition({x, 100.0f});
        piece->SetWidth(50.0f);
        piece->SetHeight(50.0f);
    }
    PlayThroughInput();
    auto game = Find<CWreckAngelMinigame>("Scene.Angel");
    ASSERT_TRUE(game);
    game->StartMinigame();
    TakeGameEventRecord();

    // Q stands turned a third: its middle is where the turn put it.
    auto q = Find<CWreckAngelObject>("Scene.Angel.Q");
    ASSERT_TRUE(q);
    m_Pointer->Click(q->LocalToGlobal({25.0f, 25.0f}, true));
    EXPECT_FALSE(game->IsFinished());
    EXPECT_EQ(Find<CWreckAngelObject>("Scene.Angel.Q")->GetTargetGem(), 0) << "turning";
    SaveAndLoad();
    game = Find<CWreckAngelMinigame>("Scene.Angel");
    ASSERT_TRUE(game);
    game->StartMinigame();
    PlayFrames(30);
    EXPECT_EQ(Find<CWreckAngelObject>("Scene.Angel.Q")->GetCurrentGem(), 0);
    EXPECT_TRUE(game->IsFinished());
}

TEST_F(WreckAngel, OneClickOnQMatchesEveryConnectionAfterTheFade)
{
    LoadAndStart();
    EXPECT_EQ(m_NotifiersOfP[0]->GetTextureName(), "x");
    EXPECT_EQ(m_NotifiersOfQ[0]->GetTextureName(), "z");
    ASSERT_EQ(m_Game->GetAngelObjects().size(), 2u);

    m_Q->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_Q->GetTargetGem(), 0);
    EXPECT_EQ(m_Q->GetCurrentGem(), 1);
    for (const auto& notifier : m_NotifiersOfQ)
        EXPECT_TRUE(notifier->IsFading());
    EXPECT_FALSE(m_NotifiersOfP[0]->IsFading());

    Frame(0.025f);
    EXPECT_EQ(m_NotifiersOfQ[0]->GetTextureName(), "z");
    EXPECT_NEAR(Alpha(m_NotifiersOfQ[0]), 0.5f, 1e-4f);
    Frame(0.025f);
    for (const auto& notifier : m_NotifiersOfQ) {
        EXPECT_EQ(notifier->GetTextureName(), "x");
        EXPECT_NEAR(Alpha(notifier), 0.0f, 1e-4f);
    }
    EXPECT_TRUE(TakeGameEventRecord().empty());
    EXPECT_FALSE(m_Game->IsFinished());

    Frame(0.06f);
    EXPECT_EQ(m_Q->GetCurrentGem(), 0);
    AngelEvents expected;
    for (int k = 1; k <= 6; ++k)
        for (const char* side : {"a", "b"})
            expected.push_back("N" + std::to_string(k) + side + " OnMatchGained");
    expected.push_back("Angel OnFinished");
    EXPECT_EQ(TakeGameEventRecord(), expected);
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_FALSE(m_NotifiersOfQ[0]->IsFading());
    EXPECT_NEAR(Alpha(m_NotifiersOfQ[0]), 1.0f, 1e-4f);
}

// The settle a save or a leave makes first ends a running turn as its last
// frame would: the win it brings is not lost with a minigame stopped on leave.
TEST_F(WreckAngel, TheSettleBeforeASaveEndsTheLastTurnWithItsWin)
{
    LoadAndStart();
    m_Q->OnClick(CLICK_LEFT, vec2());
    Frame(0.025f);
    float key = 0.0f;
    EXPECT_TRUE(m_Q->IsBusy(key)) << "turning";
    EXPECT_FALSE(m_P->IsBusy(key));
    m_Map->FinishAnimations(2);
    EXPECT_EQ(m_Q->GetCurrentGem(), 0);
    EXPECT_NEAR(m_Q->GetGlobalRotation(), 0.0f, 1e-4f);
    EXPECT_FALSE(m_Q->IsBusy(key));
    EXPECT_TRUE(m_Game->IsFinished());
    const AngelEvents events = TakeGameEventRecord();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Angel OnFinished"), 1);
}

// A skip during the turn that matches the board ends the turn first and
// wins the board as the turn leaves it: the pieces are not put back to state
// 0, as a turn ended before the skip would have won it where it stands.
TEST_F(WreckAngel, ASkipDuringTheMatchingTurnWinsTheBoardWhereTheTurnLeavesIt)
{
    SetField(m_P, "Initial state", "2");
    SetField(m_Q, "Initial state", "0");
    LoadAndStart();
    m_Q->OnClick(CLICK_LEFT, vec2());
    Frame(0.025f);
    ASSERT_TRUE(m_Q->IsTurning());
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(m_Q->GetCurrentGem(), 2);
    EXPECT_EQ(m_P->GetCurrentGem(), 2);
    EXPECT_NEAR(m_P->GetGlobalRotation(), 2.0f * kThird, 1e-4f);
    Frame(0.2f);
    EXPECT_EQ(m_Q->GetCurrentGem(), 2) << "nothing turns after the win";
}

TEST_F(WreckAngel, OnlyLeftClicksOnIdlePiecesOfAnActiveMinigameTurn)
{
    for (const auto& piece : {m_P, m_Q})
        piece->OnLoad();
    m_P->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_P->GetTargetGem(), 0) << "not active yet";
    m_Game->StartMinigame();
    for (int32_t kind : {CLICK_RIGHT, CLICK_MIDDLE, CLICK_TOUCH}) {
        m_P->OnClick(kind, vec2());
        EXPECT_EQ(m_P->GetTargetGem(), 0) << kind;
    }
    m_P->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_P->GetTargetGem(), 2);
    m_P->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(m_P->GetTargetGem(), 2) << "turning";
}

TEST_F(WreckAngel, ATurnRunsLinearlyDownAThirdOfATurn)
{
    m_P->SetRotation(0.5f);
    m_P->OnLoad();
    m_Game->StartMinigame();
    m_P->OnClick(CLICK_LEFT, vec2());
    m_P->Update(0.05f);
    EXPECT_NEAR(m_P->GetGlobalRotation(), 0.5f - kThird / 2.0f, 1e-5f);
    EXPECT_EQ(m_P->GetCurrentGem(), 0);
    m_P->Update(0.05f);
    EXPECT_EQ(m_P->GetCurrentGem(), 0) << "ends only when the time is exceeded";
    m_P->Update(0.001f);
    EXPECT_EQ(m_P->GetCurrentGem(), 2);
    EXPECT_NEAR(m_P->GetGlobalRotation(), 0.5f - kThird, 1e-5f);
}

TEST_F(WreckAngel, TheStartStateComesFromTheMapOrTheEngineGenerator)
{
    auto two = MakePiece("Two", 2);
    two->SetRotation(0.25f);
    two->OnLoad();
    EXPECT_EQ(two->GetCurrentGem(), 2);
    EXPECT_NEAR(two->GetGlobalRotation(), 0.25f + 2.0f * kThird, 1e-5f);
    // Loaded again (a restored game): the layout is not taken a second time.
    two->OnLoad();
    EXPECT_NEAR(two->GetGlobalRotation(), 0.25f + 2.0f * kThird, 1e-5f);

    for (uint32_t seed : {1u, 2u, 3u, 77u}) {
        SeedRandom(seed);
        const int32_t expected = 1 + static_cast<int32_t>(3.0f * RandomUnit());
        SeedRandom(seed);
        auto random = MakePiece("Random" + std::to_string(seed), -1);
        random->OnLoad();
        EXPECT_EQ(random->GetCurrentGem(), expected) << seed;
        EXPECT_GE(random->GetCurrentGem(), 1);
        EXPECT_LE(random->GetCurrentGem(), 3);
    }
}

TEST_F(WreckAngel, TheGemFacingAConnection)
{
    struct SCase
    {
        int32_t connection;
        int32_t state;
        const char* gem;
    };
    const SCase cases[] = {
        {0, 0, "x"}, {0, 1, "z"}, {0, 2, "y"}, {1, 0, "y"}, {2, 0, "z"},
        {4, 0, "x"}, {0, 3, "x"}, {-1, 0, "z"}, {-2147483647 - 1, 2147483647, "x"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(m_P->GetGemTexture(c.connection, c.state), c.gem) << c.connection << " in " << c.state;
}

TEST_F(WreckAngel, ASkipTurnsEveryPieceToStateZeroAndFinishes)
{
    LoadAndStart();
    m_Q->OnClick(CLICK_LEFT, vec2());
    Frame(0.02f);
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_EQ(m_Q->GetCurrentGem(), 0);
    EXPECT_EQ(m_Q->GetTargetGem(), 0);
    EXPECT_EQ(m_NotifiersOfQ[0]->GetTextureName(), "x");
    const AngelEvents record = TakeGameEventRecord();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.back(), "Angel OnFinished");
}

TEST_F(WreckAngel, AMissingNotifierStopsTheEvaluationButNotTheSkip)
{
    m_Map->RemoveObject(m_NotifiersOfQ.back());
    m_NotifiersOfQ.pop_back();
    LoadAndStart();
    m_Q->OnClick(CLICK_LEFT, vec2());
    Frame(0.2f);
    EXPECT_EQ(m_Q->GetCurrentGem(), 0);
    EXPECT_FALSE(m_Game->IsFinished());
    EXPECT_TRUE(TakeGameEventRecord().empty());
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
}

TEST_F(WreckAngel, APieceOutsideAMinigameNeitherSetsUpNorTurns)
{
    auto stray = MakePiece("Stray", 2, m_Scene);
    stray->OnLoad();
    EXPECT_EQ(stray->GetCurrentGem(), 0);
    EXPECT_FALSE(stray->GetMinigame());
    m_Game->StartMinigame();
    stray->OnClick(CLICK_LEFT, vec2());
    EXPECT_EQ(stray->GetTargetGem(), 0);
    stray->UpdateLinkedState();
    EXPECT_EQ(stray->GetCurrentGem(), 0);
}

TEST_F(WreckAngel, ATurnAndFadeOfNoLengthEndAtOnce)
{
    SetField(m_Q, "Rotation time", "0");
    LoadAndStart();
    m_Q->OnClick(CLICK_LEFT, vec2());
    Frame(0.0f);
    EXPECT_EQ(m_Q->GetCurrentGem(), 0);
    EXPECT_TRUE(m_Game->IsFinished());
    for (const auto& notifier : m_NotifiersOfQ) {
        EXPECT_FALSE(notifier->IsFading());
        EXPECT_EQ(notifier->GetTextureName(), "x");
        EXPECT_FLOAT_EQ(Alpha(notifier), 1.0f);
        EXPECT_TRUE(std::isfinite(notifier->GetColor().a));
    }
    EXPECT_TRUE(std::isfinite(m_Q->GetGlobalRotation()));
}

TEST_F(WreckAngel, LoadingANotifierTwiceConnectsItsFadeOnce)
{
    auto notifier = m_NotifiersOfP[0];
    notifier->OnLoad();
    notifier->OnLoad();
    std::shared_ptr<CTrigger> started = m_P->FindTrigger("OnRotationStarted");
    ASSERT_TRUE(started);
    EXPECT_EQ(started->GetConnectionCount(), 1);
}

TEST_F(WreckAngel, MatchEventsFireOnlyOnAChange)
{
    SetField(m_Q, "Initial state", "0");
    LoadAndStart();
    // Matched since the load, before the start: now the unchanged matches
    // raise nothing and the active minigame finishes.
    m_Game->EvaluateMatches();
    EXPECT_EQ(TakeGameEventRecord(), (AngelEvents{"Angel OnFinished"}));
    EXPECT_TRUE(m_NotifiersOfP[0]->IsMatched());
    m_NotifiersOfQ[0]->SetTextureName("X");
    m_Game->EvaluateMatches();
    EXPECT_EQ(TakeGameEventRecord(), (AngelEvents{"N1a OnMatchLost", "N1b OnMatchLost"}));
}

} // namespace
} // namespace Kelvo::test
