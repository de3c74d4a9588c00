// A hidden-object scene whose board is saved and loaded as the project does
// it: the map is settled and left, written compiled and read into a new map
// of the same project, and entering it resumes the scene.
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Random.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMLaunchButton.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "tests/minigames/framework/HOSceneSaveSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class MatchManySceneSave : public HOSceneSaveTest
{
protected:
    void SetUp() override
    {
        HOSceneSaveTest::SetUp();
        SeedRandom(11);
        m_List = MakeList();
        m_Scene = MakeScene("Scene", 1);
        SetField(m_Scene, "Built in location", "1");
        MakeItem("Cup", "Cup", m_Scene);
        auto target = Make<CWidget>("BoardTarget", "CWidget");
        m_Board = Make<CMatchManyMinigame>("Board", "CMatchManyMinigame", target);
        auto templates = Make<CWidget>("Templates", "CWidget", m_Board);
        auto garbage = Make<CWidget>("Garbage", "CWidget", m_Board);
        auto tiles = Make<CWidget>("Tiles", "CWidget", m_Board);
        auto a = Make<CMMGem>("A", "CMMGem", templates);
        auto b = Make<CMMGem>("B", "CMMGem", templates);
        auto pick = Make<CMMHOPickItem>("Pick", "CMMHOPickItem", m_Board);
        ASSERT_TRUE(m_Board && a && b && tiles && garbage && pick);
        SetField(a, "Texture stage 0", "a.png");
        SetField(b, "Texture stage 0", "b.png");
        SetField(pick, "Texture stage 0", "pick.png");
        Refer(m_Board, "Gem templates", templates);
        Refer(m_Board, "Garbage", garbage);
        Refer(m_Board, "HO item template", pick);
        m_Win = MakeEffectScenario("Win");
        ASSERT_TRUE(m_Win);
        Refer(m_Board, "Win scenario", m_Win);
        // A column of A among B, 40 px apart; the top left tile gets a pick
        // item when the board starts.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                auto tile = Make<CMMTile>("tile_" + std::to_string(r) + "_" + std::to_string(c), "CMMTile", tiles);
                tile->SetPosition(vec2(static_cast<float>(c) * 40.0f, static_cast<float>(r) * 40.0f));
                tile->SetWidth(40.0f);
                tile->SetHeight(40.0f);
                Refer(tile, "Gem", c == 1 ? a : b);
                if (r == 0 && c == 0) {
                    SetField(tile, "Is HO generation point", "1");
                    SetField(tile, "HOPickItem generate at start", "1");
                }
                tile->OnLoad();
            }
        m_Board->OnLoad();
        LinkScene(m_Scene, target);
        auto launch = Make<CMMLaunchButton>("Launch", "CMMLaunchButton");
        ASSERT_TRUE(launch);
        launch->SetPosition(vec2(300.0f, 0.0f));
        launch->SetWidth(50.0f);
        launch->SetHeight(50.0f);
        m_Map->Activate();
        Frame();
        HOJournal().clear();
    }
    // The map saved and loaded; the scene and the board, while it stands,
    // found again.
    void SaveAndReload()
    {
        m_List.reset();
        m_Scene.reset();
        m_Board.reset();
        m_Win.reset();
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
        m_List = Find<CHOInventory>("List");
        m_Scene = Find<CHOInstance>("Scene");
        m_Board = Find<CMatchManyMinigame>("BoardTarget.Board");
        ASSERT_TRUE(m_Scene);
    }
    std::shared_ptr<CMMTile> Tile(int row, int column) const
    {
        return m_Board->GetGrid().at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }

    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CMatchManyMinigame> m_Board;
    std::shared_ptr<CScenario> m_Win;
};

TEST_F(MatchManySceneSave, ASaveWhileTheWinScenarioPlaysKeepsTheScenesCompletion)
{
    // The found item flies to the list, so the win comes after the pick.
    Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
    SetField(m_List, "Item fly to inventory", "1");
    m_Scene->StartHoGame();
    m_Scene->ShowLinkedMinigame(true);
    ASSERT_TRUE(std::dynamic_pointer_cast<CMMHOPickItem>(Tile(0, 0)->GetCurrentGem()));
    std::shared_ptr<CMMObject> gem = Tile(1, 1)->GetCurrentGem();
    gem->OnClick(CLICK_LEFT, gem->GetGlobalPosition());
    for (int frame = 0; frame < 100 && !m_Board->IsWinPendingForScene(); ++frame)
        Play(1);
    ASSERT_TRUE(m_Board->IsWinPendingForScene());
    ASSERT_TRUE(m_Win->IsPlaying());
    EXPECT_EQ(Heard("On HO Instance Finished"), 0u) << "the scene waits for the win scenario";

    LeaveToSave();
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "the settle ends the scenario and the win is handed over";
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    EXPECT_FALSE(m_Board) << "the won scene removed its board";
    ExpectWonSceneAfterLoad(m_Scene);
}

TEST_F(MatchManySceneSave, ABoardSavedBeforeItsFirstStartStartsWhenLaunched)
{
    m_Scene->StartHoGame();
    Play(2);
    LeaveToSave();
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    ASSERT_TRUE(m_Board);
    m_Loaded->Activate();
    Play(2);
    ASSERT_TRUE(m_Scene->IsActive());
    Click(vec2(325.0f, 25.0f), 0);
    Play(1);
    EXPECT_TRUE(m_Board->IsGameActive()) << "the launch button opened it";
    EXPECT_FALSE(m_Board->QueryHoState());
    EXPECT_TRUE(std::dynamic_pointer_cast<CMMHOPickItem>(Tile(0, 0)->GetCurrentGem()))
        << "the start pick item is placed";
    EXPECT_EQ(m_Board->GetGhostPoolSize(), 9u) << "one ghost per piece";

    // Saved again once started: the board comes back in play and is not
    // started a second time.
    Play(2);
    LeaveToSave();
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    ASSERT_TRUE(m_Board);
    EXPECT_TRUE(m_Board->IsGameActive());
    m_Loaded->Activate();
    Play(2);
    EXPECT_FALSE(m_Board->QueryHoState()) << "it was open when saved";
    EXPECT_EQ(m_Board->GetGhostPoolSize(), 9u);
    EXPECT_EQ(m_Board->GetGarbage()->GetChildCount(), 9);
    EXPECT_TRUE(std::dynamic_pointer_cast<CMMHOPickItem>(Tile(0, 0)->GetCurrentGem()));
}

} // namespace
} // namespace Kelvo::test
