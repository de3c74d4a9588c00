// A hidden-object pick item that waits on the board's create scenario when
// the map is left for a save: the settle ends the scenario and places the
// item, so the saved board holds it although the wait itself is not saved.
#include "core/engine/interface/MeskServices.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "scenario/Track.h"
#include "tests/minigames/library/MatchManyBoardFixture.h"

#include <gtest/gtest.h>

#include <memory>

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
};

TEST_F(MatchManyPickItemSpawn, AnItemWaitingOnItsCreateScenarioWhenTheMapIsLeftIsOnItsTileAfterTheLoad)
{
    auto pick = Make<CMMHOPickItem>("Pick", m_Board);
    SetLibraryField(pick, "Texture stage 0", "pick.png");
    Refer(m_Board, "HO item template", pick);
    Refer(m_Board, "Garbage", Make<CWidget>("Garbage", m_Board));
    auto flash = Make<CWidget>("Flash", m_Board);
    std::shared_ptr<CScenario> create = MakeTimedScenario("Create", 0.5f, m_Board);
    std::dynamic_pointer_cast<CTrack>(create->GetChild(0))->SetTargetObject(flash->GetGUID());
    Refer(m_Board, "HOitem create scenario", create);
    Lay({"AB", "BA"}, 100.0f);
    LibraryField(m_Tiles->FindChild("tile_1_1"), "Is HO generation point")->SetBool(true);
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
    auto tile = Find<CMMTile>("Scene.Board.Tiles.tile_1_1");
    ASSERT_TRUE(tile);
    auto item = std::dynamic_pointer_cast<CMMHOPickItem>(tile->GetCurrentGem());
    ASSERT_TRUE(item) << "the item the generator paid for is not lost";
    EXPECT_EQ(item->GetTextureName(), "pick.png");
}

} // namespace
} // namespace Kelvo::test
