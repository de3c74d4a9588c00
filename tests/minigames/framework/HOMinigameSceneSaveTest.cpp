// A hidden-object minigame and the win of its scene: saved while its win
// scenario plays, the settle before the save ends the scenario and hands the
// win to the scene while the map is still entered, so the loaded scene stays
// finished; the last item counted while a scenario of the minigame plays
// wins once that scenario is over.
#include "minigames/framework/HOMinigame.h"

#include "tests/minigames/framework/HOSceneSaveSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kelvo::test {
namespace {

class HOMinigameSceneSave : public HOSceneSaveTest
{
protected:
    void SetUp() override
    {
        HOSceneSaveTest::SetUp();
        m_List = MakeList();
        m_Scene = MakeScene("Scene", 1);
        SetField(m_Scene, "Built in location", "1");
        m_Item = MakeItem("Cup", "Cup", m_Scene);
        auto target = Make<CWidget>("BoardTarget", "CWidget");
        m_Board = Make<CHOMinigame>("Board", "CHOMinigame", target);
        m_Win = MakeEffectScenario("Win");
        ASSERT_TRUE(m_Board && m_Win);
        Refer(m_Board, "Win game scenario", m_Win);
        m_Board->OnLoad();
        LinkScene(m_Scene, target);
        m_Map->Activate();
        Frame();
        HOJournal().clear();
    }

    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_Scene;
    std::shared_ptr<CHOItem> m_Item;
    std::shared_ptr<CHOMinigame> m_Board;
    std::shared_ptr<CScenario> m_Win;
};

TEST_F(HOMinigameSceneSave, ASaveWhileTheWinScenarioPlaysKeepsTheScenesCompletion)
{
    m_Scene->StartHoGame();
    m_Scene->ShowLinkedMinigame(true);
    ASSERT_FALSE(m_Board->QueryHoState());
    m_List->HandleItemFound(m_Item);
    ASSERT_TRUE(m_Win->IsPlaying());
    ASSERT_TRUE(m_Board->IsWinPending());
    EXPECT_EQ(Heard("On HO Instance Finished"), 0u) << "the scene waits for the win scenario";

    LeaveToSave();
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "the settle ends the scenario and the win is handed over";
    m_List.reset();
    m_Scene.reset();
    m_Item.reset();
    m_Board.reset();
    m_Win.reset();
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    m_Scene = Find<CHOInstance>("Scene");
    ASSERT_TRUE(m_Scene);
    EXPECT_FALSE(Find<CHOMinigame>("BoardTarget.Board")) << "the won scene removed its board";
    ExpectWonSceneAfterLoad(m_Scene);
}

TEST_F(HOMinigameSceneSave, TheLastItemCountedWhileTheActivateScenarioPlaysWinsWhenItEnds)
{
    Refer(m_Board, "Activate scenario", MakeEffectScenario("Activate"));
    Refer(m_Board, "Deactivate scenario", MakeEffectScenario("Deactivate"));
    m_Scene->StartHoGame();
    m_Scene->ShowLinkedMinigame(true);
    ASSERT_TRUE(m_Board->QueryHoState()) << "the activate scenario plays";
    ASSERT_FALSE(m_Board->IsPausedForScene());
    m_List->HandleItemFound(m_Item);
    ASSERT_EQ(m_Scene->GetFoundItems(), 1);
    EXPECT_EQ(Heard("On HO Instance Finished"), 0u);

    for (int frame = 0; frame < 100 && Heard("On HO Instance Finished") == 0; ++frame)
        Play(1);
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "the scene finishes";
    EXPECT_TRUE(m_Board->IsWinHandled());
    EXPECT_FALSE(m_Scene->IsActive());
    Play(5);
    EXPECT_EQ(Heard("On HO Instance Finished"), 1u) << "once";
}

} // namespace
} // namespace Kelvo::test
