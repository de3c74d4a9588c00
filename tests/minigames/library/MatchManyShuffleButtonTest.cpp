// The shuffle button in a hidden-object game's map: it shows only while the
// scene's board is open and not busy, and outside such a game it keeps the
// visibility the map gives it.
#include "minigames/library/minigames_xi/match_many/MMShuffleButton.h"

#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"
#include "tests/minigames/framework/HOSceneSaveSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::test {
namespace {

class MatchManyShuffleButton : public HOSceneSaveTest
{
protected:
    void Build(bool hoGame)
    {
        m_Project->m_HOGame = hoGame;
        MakeList();
        m_Scene = MakeScene("Scene", 1);
        MakeItem("Cup", "Cup", m_Scene);
        auto target = Make<CWidget>("BoardTarget", "CWidget");
        m_Board = Make<CMatchManyMinigame>("Board", "CMatchManyMinigame", target);
        m_Button = Make<CMMShuffleButton>("Shuffle", "CMMShuffleButton");
        ASSERT_TRUE(target && m_Board && m_Button);
        m_Board->OnLoad();
        LinkScene(m_Scene, target);
        m_Map->Activate();
        m_Scene->StartHoGame();
    }

    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CMatchManyMinigame> m_Board;
    std::shared_ptr<CMMShuffleButton> m_Button;
};

TEST_F(MatchManyShuffleButton, InAHiddenObjectGameItShowsOnlyWhileTheBoardIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(Build(true));
    EXPECT_TRUE(m_Button->IsInHOGame());
    Play(1);
    EXPECT_FALSE(m_Button->IsVisibleFlagSet()) << "a fresh board is paused";
    m_Scene->ShowLinkedMinigame(true);
    Play(1);
    EXPECT_TRUE(m_Button->IsVisibleFlagSet()) << "open";
    m_Scene->ShowLinkedMinigame(false);
    Play(1);
    EXPECT_FALSE(m_Button->IsVisibleFlagSet()) << "paused again";
}

// The won scene removes its board from the map: the button, which kept the
// removed board, used to stay shown over a scene with nothing to shuffle.
TEST_F(MatchManyShuffleButton, ItGoesWhenTheWonSceneRemovesItsBoard)
{
    ASSERT_NO_FATAL_FAILURE(Build(true));
    m_Scene->ShowLinkedMinigame(true);
    Play(1);
    ASSERT_TRUE(m_Button->IsVisibleFlagSet()) << "open";
    ASSERT_TRUE(CHOInventory::FindRandomRemainingItem()) << "the scene's last item found";
    Play(40);
    ASSERT_TRUE(m_Scene->IsSceneFinished());
    ASSERT_FALSE(Find<CMatchManyMinigame>("BoardTarget.Board")) << "the won scene removed its board";
    EXPECT_FALSE(m_Button->IsVisibleFlagSet());
}

TEST_F(MatchManyShuffleButton, OutsideAHiddenObjectGameItKeepsItsVisibility)
{
    ASSERT_NO_FATAL_FAILURE(Build(false));
    EXPECT_FALSE(m_Button->IsInHOGame());
    Play(1);
    EXPECT_TRUE(m_Button->IsVisibleFlagSet()) << "the board is paused, yet the button stays";
}

} // namespace
} // namespace Kelvo::test
