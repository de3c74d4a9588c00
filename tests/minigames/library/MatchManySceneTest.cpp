// The match-many board played by a hidden-object scene, headless and seeded:
// the scene resumes it, a clicked group goes and the board refills and comes
// to rest; the scene's last found item wins, the board clears and the scene
// finishes once, without the board's own finish.
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMLaunchButton.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "scenario/ValueKeys.h"
#include "scenario/Track.h"
#include "tests/support/HOTestSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class MatchManyInScene : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        SeedRandom(11);
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_List = MakeList();
        m_Scene = MakeScene("Scene", 1);
        SetField(m_Scene, "Built in location", "1");
        m_Item = MakeItem("Cup", "Cup", m_Scene);
        auto target = Make<CWidget>("BoardTarget", "CWidget");
        m_Board = Make<CMatchManyMinigame>("Board", "CMatchManyMinigame", target);
        auto templates = Make<CWidget>("Templates", "CWidget", m_Board);
        m_Garbage = Make<CWidget>("Garbage", "CWidget", m_Board);
        m_Tiles = Make<CWidget>("Tiles", "CWidget", m_Board);
        m_A = Make<CMMGem>("A", "CMMGem", templates);
        m_B = Make<CMMGem>("B", "CMMGem", templates);
        ASSERT_TRUE(m_Board && m_A && m_B && m_Tiles && m_Garbage);
        SetField(m_A, "Texture stage 0", "a.png");
        SetField(m_B, "Texture stage 0", "b.png");
        Refer(m_Board, "Gem templates", templates);
        Refer(m_Board, "Garbage", m_Garbage);
        AddAction(m_Board, "OnFinished", "BoardFinished");
        // A column of A among B, 40 px apart.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                auto tile = Make<CMMTile>("tile_" + std::to_string(r) + "_" + std::to_string(c), "CMMTile", m_Tiles);
                tile->SetPosition(vec2(static_cast<float>(c) * 40.0f, static_cast<float>(r) * 40.0f));
                tile->SetWidth(40.0f);
                tile->SetHeight(40.0f);
                Refer(tile, "Gem", c == 1 ? m_A : m_B);
                tile->OnLoad();
            }
        m_Board->OnLoad();
        Refer(m_Scene, "Minigame hierarchy", target);
        Refer(m_Scene, "Minigame target node", target);
        m_Scene->OnLoad();
        Hear(m_Scene, "On HO Instance Finished");
        m_Map->Activate();
        Frame();
        HOJournal().clear();
    }
    void TearDown() override
    {
        HOTest::TearDown();
        m_Library.reset();
    }
    std::shared_ptr<CMMTile> Tile(int row, int column) const
    {
        return m_Board->GetGrid().at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }
    size_t Count(const std::string& entry) const
    {
        return static_cast<size_t>(std::count(HOJournal().begin(), HOJournal().end(), entry));
    }
    bool AtRest() const
    {
        for (const auto& row : m_Board->GetGrid())
            for (const auto& tile : row) {
                std::shared_ptr<CMMObject> piece = tile ? tile->GetCurrentGem() : nullptr;
                if (!piece || piece->GetState() != 0 || piece->GetPosition() != vec2(0.0f, 0.0f))
                    return false;
            }
        return true;
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CHOItem> m_Item;
    std::shared_ptr<CMatchManyMinigame> m_Board;
    std::shared_ptr<CWidget> m_Tiles;
    std::shared_ptr<CWidget> m_Garbage;
    std::shared_ptr<CMMGem> m_A;
    std::shared_ptr<CMMGem> m_B;
};

TEST_F(MatchManyInScene, AClickedGroupRefillsAndTheLastFoundItemWinsOnce)
{
    EXPECT_TRUE(m_Board->QueryHoState()) << "a fresh board starts paused";
    m_Scene->StartHoGame();
    m_Scene->ShowLinkedMinigame(true);
    ASSERT_TRUE(m_Board->IsGameActive());
    ASSERT_FALSE(m_Board->QueryHoState()) << "the scene resumed it";
    ASSERT_EQ(m_Board->GetGrid().size(), 3u);

    std::vector<std::shared_ptr<CMMObject>> column;
    for (int r = 0; r < 3; ++r)
        column.push_back(Tile(r, 1)->GetCurrentGem());
    column[1]->OnClick(CLICK_LEFT, column[1]->GetGlobalPosition());
    for (const auto& gem : column)
        EXPECT_EQ(gem->GetState(), 1);
    for (int frame = 0; frame < 80; ++frame)
        m_Map->Update(0.05f);
    for (const auto& gem : column)
        EXPECT_FALSE(m_Map->FindObjectById(gem->GetGUID())) << "destroyed and removed";
    EXPECT_TRUE(AtRest()) << "every tile holds a resting gem again";

    m_List->HandleItemFound(m_Item);
    EXPECT_FALSE(m_Board->IsGameActive());
    for (const auto& row : m_Board->GetGrid())
        for (const auto& tile : row)
            EXPECT_EQ(tile->GetChildCount(), 0);
    EXPECT_EQ(m_Garbage->GetChildCount(), 0);
    EXPECT_TRUE(m_Board->IsWinReported()) << "no pick item was ever picked";
    for (int frame = 0; frame < 5; ++frame)
        m_Map->Update(0.05f);
    EXPECT_EQ(Count("On HO Instance Finished"), 1u) << "the scene finishes itself, once";
    EXPECT_EQ(Count("BoardFinished"), 0u) << "the board's own finish never runs";
}

TEST_F(MatchManyInScene, APickItemInAClickedGroupFindsTheLastItemAndTheSceneFinishesAfterTheWin)
{
    auto pick = Make<CMMHOPickItem>("Pick", "CMMHOPickItem", m_Board);
    SetField(pick, "Texture stage 0", "pick.png");
    Refer(m_Board, "HO item template", pick);
    auto win = Make<CScenario>("Win", "CScenario", m_Board);
    auto track = Make<CTrack>("WinTrack", "CTrack", win);
    for (float time : {0.0f, 0.1f})
        if (auto key = Make<CKeyFloat>("WinKey" + std::to_string(static_cast<int>(time * 10.0f)), "CKeyFloat", track))
            key->SetTimeOffset(time);
    win->UpdateDuration();
    Refer(m_Board, "Win scenario", win);
    SetField(m_Tiles->FindChild("tile_0_0"), "Is HO generation point", "1");
    SetField(m_Tiles->FindChild("tile_0_0"), "HOPickItem generate at start", "1");
    m_Scene->StartHoGame();
    m_Scene->ShowLinkedMinigame(true);
    ASSERT_TRUE(m_Board->IsGameActive());
    std::shared_ptr<CMMObject> item = Tile(0, 0)->GetCurrentGem();
    ASSERT_TRUE(std::dynamic_pointer_cast<CMMHOPickItem>(item));

    std::shared_ptr<CMMObject> gem = Tile(1, 1)->GetCurrentGem();
    gem->OnClick(CLICK_LEFT, gem->GetGlobalPosition());
    EXPECT_EQ(item->GetState(), 1) << "the touching pick item is hit";
    for (int frame = 0; frame < 60 && Count("On HO Instance Finished") == 0; ++frame)
        m_Map->Update(0.05f);
    EXPECT_FALSE(m_Board->IsGameActive()) << "won and cleared";
    EXPECT_EQ(Count("On HO Instance Finished"), 1u);
    for (int frame = 0; frame < 5; ++frame)
        m_Map->Update(0.05f);
    EXPECT_EQ(Count("On HO Instance Finished"), 1u) << "once";
    EXPECT_EQ(Count("BoardFinished"), 0u);
}

TEST_F(MatchManyInScene, TheLaunchButtonStartsResumesAndPausesTheBoard)
{
    m_Scene->StartHoGame();
    auto button = Make<CMMLaunchButton>("Launch", "CMMLaunchButton", m_Scene);
    ASSERT_TRUE(button);
    AddAction(button, "OnMinigameActivated", "Activated");
    AddAction(button, "OnMinigameDeactivated", "Deactivated");
    button->SetVisible(false);
    button->Update(0.05f);
    EXPECT_TRUE(button->IsVisibleFlagSet()) << "the scene is ready";

    HOJournal().clear();
    button->OnClick(CLICK_TOUCH, vec2());
    EXPECT_FALSE(m_Board->IsGameActive()) << "only a left click acts";
    button->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(m_Board->IsGameActive());
    EXPECT_FALSE(m_Board->QueryHoState()) << "started and resumed";
    EXPECT_EQ(Count("Activated"), 1u);
    EXPECT_EQ(Count("Deactivated"), 0u);
    button->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(m_Board->IsBoardPaused());
    EXPECT_EQ(Count("Deactivated"), 1u);
    button->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Board->QueryHoState());
    EXPECT_EQ(Count("Activated"), 2u);
}

} // namespace
} // namespace Kelvo::test
