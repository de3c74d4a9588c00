// A hidden-object scene whose board is saved and loaded as the project does
// it: the map is settled and left, written compiled and read into a new map
// of the same project, and entering it resumes the scene.
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMHOPickItem.h"
#include "minigames/library/minigames_xi/match_many/MMLaunchButton.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "scenario/Key.h"
#include "scenario/Track.h"
#include "tests/support/HOTestSupport.h"
#include "tests/support/MapForms.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Kelvo::test {
namespace {

class MatchManySceneSave : public HOTest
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
        m_Win = MakeScenario("Win", 1.0f);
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
        Refer(m_Scene, "Minigame hierarchy", target);
        Refer(m_Scene, "Minigame target node", target);
        m_Scene->OnLoad();
        Hear(m_Scene, "On HO Instance Finished");
        auto launch = Make<CMMLaunchButton>("Launch", "CMMLaunchButton");
        ASSERT_TRUE(launch);
        launch->SetPosition(vec2(300.0f, 0.0f));
        launch->SetWidth(50.0f);
        launch->SetHeight(50.0f);
        m_Map->Activate();
        Frame();
        HOJournal().clear();
    }
    void TearDown() override
    {
        if (m_Loaded) {
            m_Loaded->Deactivate();
            m_Loaded->Clear();
        }
        HOTest::TearDown();
        m_Library.reset();
    }
    std::shared_ptr<CScenario> MakeScenario(const std::string& name, float seconds)
    {
        auto scenario = Make<CScenario>(name, "CScenario");
        auto standIn = Make<CWidget>(name + "StandIn", "CWidget");
        auto track = Make<CTrack>("Track", "CTrack", scenario);
        if (!scenario || !standIn || !track)
            return nullptr;
        track->SetTargetObject(standIn->GetGUID());
        SetField(track, "Property", "Position");
        for (float time : {0.0f, seconds})
            if (auto key = Make<CKey>("Key", "CKeyVec2", track))
                key->SetTimeOffset(time);
        return scenario;
    }
    // The map in play: the loaded one after a load.
    std::shared_ptr<CHierarchy> Map() const { return m_Loaded ? m_Loaded : m_Map; }
    void Play(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            m_Input->ProcessInput(Map());
            Map()->Update(0.05f);
        }
    }
    // What the project does to the map before every save.
    void LeaveToSave()
    {
        Map()->FinishAnimations(2);
        Map()->Deactivate();
        Map()->FinishAnimations(4);
        Map()->StopObjects();
    }
    // The map written compiled and read into a new map of the same project,
    // which replaces the old one as a loaded save does.
    void SaveAndLoad()
    {
        CHierarchy& saved = *Map();
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(saved, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        saved.Clear();
        m_Lists.clear();
        m_List.reset();
        m_Scene.reset();
        m_Board.reset();
        m_Win.reset();
        m_Loaded = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        m_List = std::dynamic_pointer_cast<CHOInventory>(m_Loaded->FindObjectByPath("List"));
        m_Scene = std::dynamic_pointer_cast<CHOInstance>(m_Loaded->FindObjectByPath("Scene"));
        m_Board = std::dynamic_pointer_cast<CMatchManyMinigame>(m_Loaded->FindObjectByPath("BoardTarget.Board"));
        ASSERT_TRUE(m_List && m_Scene);
        m_Lists.push_back(m_List);
    }
    std::shared_ptr<CMMTile> Tile(int row, int column) const
    {
        return m_Board->GetGrid().at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }
    size_t Finishes() const
    {
        return static_cast<size_t>(std::count(HOJournal().begin(), HOJournal().end(), "On HO Instance Finished"));
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CHierarchy> m_Loaded;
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
    EXPECT_EQ(Finishes(), 0u);

    LeaveToSave();
    EXPECT_EQ(Finishes(), 1u) << "settle";
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    EXPECT_FALSE(m_Board) << "board gone";
    m_Loaded->Activate();
    Play(40);
    EXPECT_EQ(Finishes(), 1u) << "after";
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);
    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_FALSE(m_Scene->IsLaunchOnEnter());
}

TEST_F(MatchManySceneSave, ABoardSavedBeforeItsFirstStartStartsWhenLaunched)
{
    m_Scene->StartHoGame();
    Play(2);
    LeaveToSave();
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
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
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_TRUE(m_Board);
    EXPECT_TRUE(m_Board->IsGameActive());
    m_Loaded->Activate();
    Play(2);
    m_Scene->ShowLinkedMinigame(true);
    EXPECT_FALSE(m_Board->QueryHoState());
    EXPECT_EQ(m_Board->GetGhostPoolSize(), 9u);
    EXPECT_EQ(m_Board->GetGarbage()->GetChildCount(), 9);
    EXPECT_TRUE(std::dynamic_pointer_cast<CMMHOPickItem>(Tile(0, 0)->GetCurrentGem()));
}

} // namespace
} // namespace Kelvo::test
