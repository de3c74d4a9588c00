// A hidden-object scene whose board is saved and loaded as the project does
// it: the map is settled and left, written compiled and read into a new map
// of the same project, and entering it resumes the scene.
#include "tests/minigames/library/MatchManySceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::test {
namespace {

using MatchManySceneSave = MatchManySceneFixture;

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
