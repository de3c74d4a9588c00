// How a hidden-object scene's last item reaches the win of its match-many
// board: a pick item found by a clicked group, the board closed and opened
// again with the launch button while the item flies; and what a save keeps
// of a won board and of a board a map action deactivated.
#include "tests/minigames/library/MatchManySceneFixture.h"
#include "tests/support/ReflectedCalls.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::test {
namespace {

class MatchManyWin : public MatchManySceneFixture
{
protected:
    // The left click on the launch button, as the player gives it.
    void ClickLaunch()
    {
        Click(vec2(325.0f, 25.0f), 0);
        Play(1);
    }
    // The middle gem of the column is clicked (the gem's click as the input
    // manager hands it on): the column goes and the pick item beside it is hit.
    void ClickTheColumn()
    {
        std::shared_ptr<CMMObject> gem = Tile(1, 1)->GetCurrentGem();
        ASSERT_TRUE(gem);
        gem->OnClick(CLICK_LEFT, gem->GetGlobalPosition());
    }
    // The column is clicked; while the found item flies to the list the
    // board is closed and opened again, and the item is counted while the
    // board's activate scenario plays.
    void CountTheLastItemWhileTheBoardOpensAgain()
    {
        Refer(m_Board, "Activate scenario", MakeEffectScenario("Activate"));
        Refer(m_Board, "Deactivate scenario", MakeEffectScenario("Deactivate"));
        Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
        SetField(m_List, "Item fly to inventory", "1");
        m_Scene->StartHoGame();
        Play(2);
        ClickLaunch();
        Play(30);
        ASSERT_TRUE(m_Board->IsGameActive());
        ASSERT_FALSE(m_Board->QueryHoState()) << "open and at rest";

        ASSERT_NO_FATAL_FAILURE(ClickTheColumn());
        ASSERT_EQ(m_Scene->GetFoundItems(), 0) << "the found item flies to the list";
        // Closed and opened again while it flies.
        ClickLaunch();
        ASSERT_TRUE(m_Board->IsBoardPaused());
        Play(3);
        ClickLaunch();
        ASSERT_FALSE(m_Board->IsBoardPaused());
        for (int frame = 0; frame < 200 && m_Scene->GetFoundItems() == 0; ++frame)
            Play(1);
        ASSERT_EQ(m_Scene->GetFoundItems(), 1);
        ASSERT_TRUE(m_Board->QueryHoState()) << "counted while the activate scenario plays";
        ASSERT_FALSE(m_Board->IsBoardPaused());
    }
};

TEST_F(MatchManyWin, TheLastItemCountedWhileTheBoardOpensAgainWinsWhenItsActivateScenarioEnds)
{
    ASSERT_NO_FATAL_FAILURE(CountTheLastItemWhileTheBoardOpensAgain());
    Play(100);
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "the scene finishes";
    EXPECT_FALSE(m_Scene->IsActive());

    // The won scene took its board away: a save holds no won board.
    LeaveToSave();
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    EXPECT_FALSE(m_Board);
    ExpectWonSceneAfterLoad(m_Scene);
}

TEST_F(MatchManyWin, TheLastItemCountedWhileTheBoardOpensAgainWinsAfterASaveThen)
{
    ASSERT_NO_FATAL_FAILURE(CountTheLastItemWhileTheBoardOpensAgain());
    LeaveToSave();
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    m_Loaded->Activate();
    for (int frame = 0; frame < 100 && Heard("On HO Instance Finished") == 0; ++frame)
        Play(1);
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "the scene finishes";
    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_FALSE(Find<CMatchManyMinigame>("BoardTarget.Board")) << "the won scene took its board away";
    Play(5);
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "once";
}

TEST_F(MatchManyWin, TheLastItemCountedWhileTheBoardOpensAgainAndClosedAtOnceFinishesTheScene)
{
    ASSERT_NO_FATAL_FAILURE(CountTheLastItemWhileTheBoardOpensAgain());
    // The activate scenario ends after the board's update of a frame; the
    // player's click of the next frame comes before the board's update and
    // closes it: back in the scene view, where a count finishes the scene
    // by itself.
    for (int frame = 0; frame < 100 && m_Board->QueryHoState(); ++frame)
        Play(1);
    ASSERT_FALSE(m_Board->QueryHoState());
    ASSERT_TRUE(m_Board->IsGameActive()) << "not told yet";
    ClickLaunch();
    ASSERT_TRUE(m_Board->IsBoardPaused());
    for (int frame = 0; frame < 100 && Heard("On HO Instance Finished") == 0; ++frame)
        Play(1);
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "the scene finishes";
    EXPECT_FALSE(m_Scene->IsActive());

    LeaveToSave();
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    EXPECT_FALSE(m_Board) << "the won scene took its board away";
    ExpectWonSceneAfterLoad(m_Scene);
}

TEST_F(MatchManyWin, AWinningPickItemPlaysTheWinScenarioWhenTheItemIsCountedAtOnce)
{
    // Without a found-item flight the pick counts the item in the same call.
    m_Scene->StartHoGame();
    Play(2);
    ClickLaunch();
    Play(30);
    ASSERT_FALSE(m_Board->QueryHoState());

    ASSERT_NO_FATAL_FAILURE(ClickTheColumn());
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);
    EXPECT_TRUE(m_Win->IsPlaying()) << "the picked item is known before it is counted";
    EXPECT_EQ(Heard("On HO Instance Finished"), 0u) << "the scene waits for the win scenario";
    for (int frame = 0; frame < 60 && Heard("On HO Instance Finished") == 0; ++frame)
        Play(1);
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u);
}

TEST_F(MatchManyWin, ABoardAMapActionDeactivatedIsNotLaidAgainAfterASave)
{
    m_Scene->StartHoGame();
    Play(2);
    ClickLaunch();
    Play(10);
    ASSERT_TRUE(m_Board->IsGameActive());
    ASSERT_TRUE(Kelvo::Test::CallByName(m_Board, "Deactivate"));
    Play(2);
    ASSERT_TRUE(m_Board->IsGameActive()) << "the board plays on";
    ASSERT_EQ(m_Board->GetGhostPoolSize(), 9u);

    LeaveToSave();
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    ASSERT_TRUE(m_Board);
    m_Loaded->Activate();
    Play(2);
    EXPECT_TRUE(m_Board->IsGameActive()) << "in play as it was saved";
    // Closed and opened again by the player.
    ClickLaunch();
    ClickLaunch();
    Play(30);
    EXPECT_TRUE(m_Board->IsGameActive());
    EXPECT_EQ(m_Board->GetGhostPoolSize(), 9u) << "no second ghost pool";
    EXPECT_EQ(m_Board->GetGarbage()->GetChildCount(), 9);
}

} // namespace
} // namespace Kelvo::test
