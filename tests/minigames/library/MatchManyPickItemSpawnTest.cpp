// Hidden-object pick items of the match-many board across a save made as the
// project saves: one that waits on the create scenario when the map is left
// is placed by the settle, and a board saved before the scene first started
// it still lays its start pick items and ghosts when the scene starts it.
#include "core/engine/interface/MeskServices.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "scenario/Track.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class MatchManyPickItemSpawn : public MatchManyBoard
{
protected:
    void TearDown() override
    {
        MatchManyBoard::TearDown();
        MeskServices().m_Renderer.reset();
    }
    // Two kinds of gem in a square; tile_1_1 is a generation point.
    void LayWithPickItems(bool atStart)
    {
        auto pick = Make<CMMHOPickItem>("Pick", m_Board);
        SetLibraryField(pick, "Texture stage 0", "pick.png");
        Refer(m_Board, "HO item template", pick);
        Refer(m_Board, "Garbage", Make<CWidget>("Garbage", m_Board));
        Lay({"AB", "BA"}, 100.0f);
        auto marked = m_Tiles->FindChild("tile_1_1");
        LibraryField(marked, "Is HO generation point")->SetBool(true);
        LibraryField(marked, "HOPickItem generate at start")->SetBool(atStart);
    }
    std::shared_ptr<CMMHOPickItem> ReadBackPickItem()
    {
        auto tile = Find<CMMTile>("Scene.Board.Tiles.tile_1_1");
        return tile ? std::dynamic_pointer_cast<CMMHOPickItem>(tile->GetCurrentGem()) : nullptr;
    }
};

TEST_F(MatchManyPickItemSpawn, AnItemWaitingOnItsCreateScenarioWhenTheMapIsLeftIsOnItsTileAfterTheLoad)
{
    auto flash = Make<CWidget>("Flash", m_Board);
    std::shared_ptr<CScenario> create = MakeTimedScenario("Create", 0.5f, m_Board);
    std::dynamic_pointer_cast<CTrack>(create->GetChild(0))->SetTargetObject(flash->GetGUID());
    Refer(m_Board, "HOitem create scenario", create);
    LayWithPickItems(false);
    Begin();
    PlayThroughInput();
    m_Map->Activate();
    MinigamePlayTest::Frame();
    m_Board->SpawnHOItem();
    MinigamePlayTest::Frames(3);
    ASSERT_TRUE(create->IsPlaying());
    ASSERT_FALSE(std::dynamic_pointer_cast<CMMHOPickItem>(Tile(1, 1)->GetCurrentGem())) << "still waiting";

    LeaveToSave();
    EXPECT_TRUE(std::dynamic_pointer_cast<CMMHOPickItem>(Tile(1, 1)->GetCurrentGem())) << "placed by the settle";
    SaveAndLoad();
    Enter();
    MinigamePlayTest::Frames(40);
    std::shared_ptr<CMMHOPickItem> item = ReadBackPickItem();
    ASSERT_TRUE(item) << "the item the generator paid for is not lost";
    EXPECT_EQ(item->GetTextureName(), "pick.png");
}

TEST_F(MatchManyPickItemSpawn, ABoardSavedBeforeItsFirstStartIsStartedAfterTheLoad)
{
    LayWithPickItems(true);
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
    EXPECT_TRUE(ReadBackPickItem()) << "the start pick item is laid";
}

} // namespace
} // namespace Kelvo::test
