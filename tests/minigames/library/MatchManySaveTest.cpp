// The match-many board saved in the middle of play as the project saves it:
// what is flying or leaving when the map is left ends first, and nothing a
// later move needs is lost.
#include "minigames/library/minigames_xi/match_many/MMObstacle.h"
#include "minigames/library/minigames_xi/match_many/MMPowerExplosion.h"
#include "core/engine/interface/MeskServices.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo::test {
namespace {

class MatchManySave : public MatchManyBoard
{
protected:
    void TearDown() override
    {
        MatchManyBoard::TearDown();
        MeskServices().m_Renderer.reset();
    }
    // A column of three "A" gems, a garbage and a ghost target (in the
    // board, or in the scene and drawn before the board); played through the
    // queued input.
    void LayColumn(bool targetFirst = false)
    {
        m_Garbage = Make<CWidget>("Garbage", m_Board);
        m_Target = targetFirst ? Make<CWidget>("Target", m_Scene) : Make<CWidget>("Target", m_Board);
        while (targetFirst && m_Scene->MoveChildEarlier(m_Target)) {
        }
        m_Target->SetPosition(vec2(300.0f, 100.0f));
        Refer(m_Board, "Garbage", m_Garbage);
        Refer(m_A, "Ghost target", m_Target);
        Lay({"A", "A", "A"}, 100.0f);
        Begin();
        Play();
    }
    void Play()
    {
        PlayThroughInput();
        m_Map->Activate();
        MinigamePlayTest::Frame();
    }
    void ClickTopGem() { GemAt(0, 0)->OnClick(CLICK_LEFT, vec2()); }

    std::shared_ptr<CWidget> m_Garbage;
    std::shared_ptr<CWidget> m_Target;
};

// A ghost waits in its pool clear, as a load leaves it: launched into a
// target drawn before the board, it is shown in the frame of the match before
// its flight has placed it, and a fresh board's ghost was then drawn whole
// where it had waited.
TEST_F(MatchManySave, ALaunchedGhostIsShownFirstClearAndFadesIn)
{
    LayColumn(true);
    ClickTopGem();
    std::vector<float> seen;
    for (int frame = 0; frame < 60 && seen.size() < 3; ++frame) {
        Frame(0.02f);
        for (int index = 0; index < m_Target->GetChildCount(); ++index)
            if (auto ghost = std::dynamic_pointer_cast<CMMGhost>(m_Target->GetChild(index));
                ghost && ghost->IsVisibleInTree())
                seen.push_back(ghost->GetColor().a);
    }
    ASSERT_FALSE(seen.empty()) << "a ghost flies";
    EXPECT_LE(seen.front(), 0.2f + 1e-4f) << "at most one frame of its fade-in";
}

TEST_F(MatchManySave, GhostsInFlightWhenTheMapIsLeftAreBackInThePoolAfterALoad)
{
    LayColumn();
    ASSERT_EQ(m_Board->GetGhostPoolSize(), 3u);
    ClickTopGem();
    for (int i = 0; i < 40 && m_Target->GetChildCount() == 0; ++i)
        MinigamePlayTest::Frame(0.02f);
    ASSERT_GT(m_Target->GetChildCount(), 0) << "a ghost flies";
    LeaveToSave();
    EXPECT_EQ(m_Target->GetChildCount(), 0) << "landed when the map was left";
    SaveAndLoad();
    auto board = Find<CMatchManyMinigame>("Scene.Board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetGhostPoolSize(), 3u) << "no ghost is lost to the save";
    EXPECT_EQ(Find<CWidget>("Scene.Board.Target")->GetChildCount(), 0);
}

TEST_F(MatchManySave, APieceLeavingItsTileWhenTheMapIsLeftStillCountsOnItsMeter)
{
    auto power = Make<CMMPowerExplosion>("Power", m_Board);
    SetLibraryField(power, "Activation object count", "10");
    Refer(power, "Object template", m_A);
    LayColumn();
    std::vector<std::weak_ptr<CMMObject>> column;
    for (int r = 0; r < 3; ++r)
        column.push_back(Tile(r, 0)->GetCurrentGem());
    ClickTopGem();
    // Until some destroyed piece has ended its wait but not yet left its tile.
    auto leaving = [this] {
        for (int r = 0; r < 3; ++r)
            if (std::shared_ptr<CMMObject> piece = Tile(r, 0)->GetCurrentGem();
                piece && piece->GetState() == CMMObject::STATE_LEAVING)
                return true;
        return false;
    };
    for (int i = 0; i < 200 && !leaving(); ++i)
        MinigamePlayTest::Frame(0.005f);
    ASSERT_TRUE(leaving());
    LeaveToSave();
    // Pieces still waiting on their delay are no animation: they leave after the load.
    int waiting = 0;
    for (const std::weak_ptr<CMMObject>& entry : column)
        if (std::shared_ptr<CMMObject> piece = entry.lock(); piece && piece->GetState() == CMMObject::STATE_WAITING)
            ++waiting;
    EXPECT_LT(waiting, 3);
    EXPECT_EQ(power->GetCount(), 3 - waiting) << "every piece that left counted";
}

TEST_F(MatchManySave, AnExplosionWaitingWhenTheMapIsLeftGoesOffBeforeTheSave)
{
    auto power = Make<CMMPowerExplosion>("Power", m_Board);
    power->SetPosition(vec2(500.0f, 500.0f));
    power->SetWidth(60.0f);
    power->SetHeight(20.0f);
    SetLibraryField(power, "Activation object count", "1");
    SetLibraryField(power, "Explosion type", "3");
    SetLibraryField(power, "Delay to explosion", "0.5");
    Refer(power, "Object template", m_A);
    LayColumn();
    m_Board->OnPieceDestroyed(GemAt(0, 0));
    ASSERT_TRUE(power->IsFull());
    const vec2 grip = power->LocalToGlobal(vec2(30.0f, 10.0f), false);
    const vec2 offset = power->GetGlobalPosition() - grip;
    Click(grip);
    ASSERT_TRUE(power->IsDragging());
    const vec2 piece = GemAt(1, 0)->GetGlobalPosition();
    MouseMove(piece - offset);
    Click(piece - offset);
    ASSERT_TRUE(power->IsExplosionWaiting());
    EXPECT_EQ(power->GetCount(), 0) << "the meter is spent at the drop";
    LeaveToSave();
    EXPECT_FALSE(power->IsExplosionWaiting());
    EXPECT_NE(GemAt(1, 0)->GetState(), CMMObject::STATE_IDLE) << "the spent meter's explosion is not lost";
}

TEST_F(MatchManySave, AHitObstacleShowsItsStageAgainAfterALoad)
{
    auto obstacle = MakeTemplate<CMMObstacle>("O");
    SetLibraryField(obstacle, "Texture stage 1", "O1.png");
    SetLibraryField(obstacle, "Texture stage 2", "O2.png");
    m_Others.push_back(obstacle);
    Lay({"AAA0"}, 100.0f);
    Begin();
    Play();
    GemAt(0, 0)->OnClick(CLICK_LEFT, vec2());
    auto hit = std::dynamic_pointer_cast<CMMObstacle>(Tile(0, 3)->GetCurrentGem());
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->GetHitCount(), 1) << "the match next to it hit it";
    EXPECT_EQ(hit->GetTextureName(), "O1.png");
    MinigamePlayTest::Frames(10);
    LeaveToSave();
    SaveAndLoad();
    auto loaded = std::dynamic_pointer_cast<CMMObstacle>(Find<CMMTile>("Scene.Board.Tiles.tile_0_3")->GetCurrentGem());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetHitCount(), 1);
    EXPECT_EQ(loaded->GetTextureName(), "O1.png") << "the damage it took still shows";
}

} // namespace
} // namespace Kelvo::test
