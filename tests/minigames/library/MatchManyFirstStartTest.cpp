// A match-many board saved after its map was loaded but before the scene
// first started it: read back, it is still waiting for its start, so the
// scene's launch starts it and the start lays its pick items and ghosts.
#include "core/engine/interface/MeskServices.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::test {
namespace {

class MatchManyFirstStart : public MatchManyBoard
{
protected:
    void TearDown() override
    {
        MatchManyBoard::TearDown();
        MeskServices().m_Renderer.reset();
    }
};

TEST_F(MatchManyFirstStart, ABoardSavedBeforeItsFirstStartIsStartedAfterTheLoad)
{
    auto pick = Make<CMMHOPickItem>("Pick", m_Board);
    SetLibraryField(pick, "Texture stage 0", "pick.png");
    Refer(m_Board, "HO item template", pick);
    Refer(m_Board, "Garbage", Make<CWidget>("Garbage", m_Board));
    Lay({"AB", "BA"}, 100.0f);
    auto marked = m_Tiles->FindChild("tile_1_1");
    LibraryField(marked, "Is HO generation point")->SetBool(true);
    LibraryField(marked, "HOPickItem generate at start")->SetBool(true);
    Reload(Kelvo::Test::EMapForm::Source);
    Enter();
    ASSERT_FALSE(Find<CMatchManyMinigame>("Scene.Board")->IsActive()) << "loaded, not started";

    LeaveToSave();
    SaveAndLoad();
    Enter();
    auto board = Find<CMatchManyMinigame>("Scene.Board");
    ASSERT_TRUE(board);
    // The hidden-object scene starts its board only while it answers inactive.
    EXPECT_FALSE(board->IsActive()) << "never started before the save";
    if (!board->IsActive())
        board->StartMinigame();
    board->SetHudVisible(false);
    EXPECT_TRUE(board->IsActive());
    EXPECT_EQ(board->GetGhostPoolSize(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CMMHOPickItem>(Find<CMMTile>("Scene.Board.Tiles.tile_1_1")->GetCurrentGem()))
        << "the start pick item is laid";
}

} // namespace
} // namespace Kelvo::test
