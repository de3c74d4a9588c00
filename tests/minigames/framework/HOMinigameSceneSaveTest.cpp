// A hidden-object minigame saved while its win scenario plays: the settle
// before the save ends the scenario and hands the win to the scene while the
// map is still entered, so the loaded scene stays finished.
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

} // namespace
} // namespace Kelvo::test
