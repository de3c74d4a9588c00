// The lock: a click switches the piece and the pieces it lists, each with its
// scenario; the lock opens when every piece is true.
#include "game_module/LockMinigame.h"

#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Trigger.h"
#include "tests/game_module/GameMinigameSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

using LockEvents = std::vector<std::string>;

class LockMinigame : public GameMinigameTest
{
protected:
    void SetUp() override
    {
        GameMinigameTest::SetUp();
        m_Game = Make<CLockMinigame>("Lock", m_Scene);
        m_Parent = Make<CWidget>("Pieces", m_Game);
        Refer(m_Game, "Pieces Parent", m_Parent);
        Record(m_Game, {"OnFinished"});
    }

    // A false piece with a 0.1 s "Off Scenario" and its two events recorded.
    std::shared_ptr<CLockPiece> MakePiece(const std::string& name, bool state = false)
    {
        auto piece = Make<CLockPiece>(name, m_Parent);
        Refer(piece, "Off Scenario", MakeTimedScenario<CScenario>("Off" + name, 0.1f, m_Scene));
        SetField(piece, "Start State", state ? "true" : "false");
        Record(piece, {"OnOpen", "OnClose"});
        return piece;
    }
    static void Click(const std::shared_ptr<CLockPiece>& piece) { piece->OnClick(CLICK_LEFT, vec2()); }

    std::shared_ptr<CLockMinigame> m_Game;
    std::shared_ptr<CWidget> m_Parent;
};

TEST_F(LockMinigame, TwoPiecesListingEachOtherOpenWithOneClickAndTheNextFrameFinishes)
{
    auto a = MakePiece("A");
    auto b = MakePiece("B");
    ReferAll(a, "References", {b});
    ReferAll(b, "References", {a});
    m_Game->StartMinigame();
    EXPECT_EQ(a->GetOverCursor(), CMinigameObject::kCursorHand);

    Click(a);
    EXPECT_TRUE(a->GetState());
    EXPECT_TRUE(b->GetState());
    EXPECT_TRUE(a->IsAnimating());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"A OnClose", "B OnClose"}));
    EXPECT_FALSE(m_Game->IsFinished());

    // The scenarios still play: pieces turning towards true count as true.
    Frame(0.01f);
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_TRUE(a->IsAnimating());
    EXPECT_EQ(a->GetOverCursor(), CMinigameObject::kCursorNone);
    Frame(0.2f);
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"Lock OnFinished"}));

    // Once finished, clicks are ignored.
    Click(a);
    EXPECT_TRUE(a->GetState());
    EXPECT_TRUE(TakeGameEventRecord().empty());
}

// Played through the input queue from a map read back, saved after the first
// click: the piece's state comes back with the save and the second click opens.
TEST_F(LockMinigame, ClicksThroughTheQueueOpenTheLockAcrossASave)
{
    for (const auto& [name, x] : {std::pair{"A", 100.0f}, std::pair{"B", 300.0f}}) {
        auto piece = MakePiece(name);
        piece->SetPosition({x, 100.0f});
        piece->SetWidth(50.0f);
        piece->SetHeight(50.0f);
    }
    PlayThroughInput();
    const auto piece = [this](const char* name) { return Find<CLockPiece>(std::string("Scene.Lock.Pieces.") + name); };
    auto game = Find<CLockMinigame>("Scene.Lock");
    ASSERT_TRUE(game && piece("A") && piece("B"));
    game->StartMinigame();
    TakeGameEventRecord();

    m_Pointer->Click({125.0f, 125.0f});
    PlayFrames(12);
    EXPECT_TRUE(piece("A")->GetState());
    EXPECT_FALSE(piece("B")->GetState());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"A OnClose"}));

    SaveAndLoad();
    game = Find<CLockMinigame>("Scene.Lock");
    ASSERT_TRUE(game && piece("A") && piece("B"));
    EXPECT_TRUE(piece("A")->GetState()) << "the switched piece is saved";
    game->StartMinigame();
    m_Pointer->Click({325.0f, 125.0f});
    PlayFrames(12);
    EXPECT_TRUE(piece("B")->GetState());
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"B OnClose", "Lock OnFinished"}));
}

TEST_F(LockMinigame, AClickWhileAnyScenarioPlaysChangesNothing)
{
    auto a = MakePiece("A");
    auto b = MakePiece("B");
    auto c = MakePiece("C");
    ReferAll(a, "References", {b});
    m_Game->StartMinigame();
    Click(a);
    TakeGameEventRecord();

    Click(c);
    Click(a);
    EXPECT_FALSE(c->GetState());
    EXPECT_TRUE(a->GetState());
    EXPECT_TRUE(TakeGameEventRecord().empty());

    Frame(0.06f);
    Frame(0.06f);
    ASSERT_FALSE(a->IsAnimating());
    Click(c);
    EXPECT_TRUE(c->GetState());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"C OnClose"}));
}

TEST_F(LockMinigame, TheScenarioPlaysForwardToFalseAndBackwardToTrue)
{
    auto a = MakePiece("A", true);
    auto scenario = MakeTimedScenario<CScenario>("Own", 0.1f, m_Scene);
    Refer(a, "Off Scenario", scenario);
    m_Game->StartMinigame();
    Click(a);
    EXPECT_FALSE(a->GetState());
    EXPECT_TRUE(scenario->IsForwardDirection());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"A OnOpen"}));
    Frame(0.2f);
    Click(a);
    EXPECT_TRUE(a->GetState());
    EXPECT_FALSE(scenario->IsForwardDirection());
    EXPECT_TRUE(scenario->IsPlaying());
}

TEST_F(LockMinigame, StartingTwiceLeavesOneConnectionPerPiece)
{
    auto a = MakePiece("A");
    MakePiece("B");
    m_Game->StartMinigame();
    m_Game->StopMinigame();
    m_Game->StartMinigame();
    std::shared_ptr<CTrigger> clicks = a->FindTrigger("OnClick");
    ASSERT_TRUE(clicks);
    EXPECT_EQ(clicks->GetConnectionCount(), 1);
    Click(a);
    EXPECT_TRUE(a->GetState());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"A OnClose"}));
}

TEST_F(LockMinigame, ASkipSwitchesExactlyTheFalsePiecesWithoutTheirReferences)
{
    auto a = MakePiece("A", true);
    auto b = MakePiece("B");
    auto c = MakePiece("C");
    ReferAll(b, "References", {a});
    m_Game->StartMinigame();
    m_Game->SkipMinigame();
    EXPECT_TRUE(m_Game->IsFinished());
    EXPECT_TRUE(a->GetState());
    EXPECT_TRUE(b->GetState());
    EXPECT_TRUE(c->GetState());
    EXPECT_TRUE(b->IsAnimating());
    EXPECT_FALSE(a->IsAnimating());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"Lock OnFinished", "B OnClose", "C OnClose"}));
}

TEST_F(LockMinigame, ALockOfTruePiecesOpensInItsFirstActiveFrame)
{
    MakePiece("A", true);
    MakePiece("B", true);
    Frame(0.01f);
    EXPECT_FALSE(m_Game->IsFinished());
    m_Game->StartMinigame();
    Frame(0.01f);
    EXPECT_TRUE(m_Game->IsFinished());
}

TEST_F(LockMinigame, BrokenMapDataSkipsOnlyTheStepThatNeedsIt)
{
    auto a = MakePiece("A");
    // No scenario: the piece switches with its event and never animates.
    auto bare = Make<CLockPiece>("Bare", m_Parent);
    Record(bare, {"OnClose"});
    auto gone = Make<CLockPiece>("Gone", m_Scene);
    ReferAll(a, "References", {gone, bare});
    m_Map->RemoveObject(gone);
    gone.reset();
    m_Game->StartMinigame();

    // A sender that is no piece changes nothing.
    m_Game->LockClicked(SEventCallInfo{m_Parent, nullptr});
    m_Game->LockClicked(SEventCallInfo{});
    EXPECT_FALSE(a->GetState());

    Click(bare);
    EXPECT_TRUE(bare->GetState());
    EXPECT_FALSE(bare->IsAnimating());
    Click(a);
    EXPECT_TRUE(a->GetState());
    EXPECT_FALSE(bare->GetState());
    EXPECT_EQ(TakeGameEventRecord(), (LockEvents{"Bare OnClose", "A OnClose"}));
}

TEST_F(LockMinigame, WithoutPiecesTheLockOpensWhenActive)
{
    auto other = Make<CLockMinigame>("Empty", m_Scene);
    other->StartMinigame();
    Frame(0.01f);
    EXPECT_TRUE(other->IsFinished());
}

} // namespace
} // namespace Kelvo::test
