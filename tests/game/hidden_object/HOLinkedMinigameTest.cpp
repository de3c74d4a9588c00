// A hidden-object scene whose board is a hidden-object minigame: the scene
// switches to the board, its items are found, the minigame plays its win
// scenario and then finishes the scene, once.
#include "tests/support/HOTestSupport.h"

#include "minigames/framework/HOMinigame.h"
#include "scenario/Key.h"
#include "scenario/Track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class HOLinkedBoard : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_List = MakeList();
        m_Scene = MakeScene("Scene", 2);
        SetField(m_Scene, "Built in location", "1");
        m_Items = {MakeItem("Cup", "Cup", m_Scene, {0.0f, 0.0f}), MakeItem("Key", "Key", m_Scene, {200.0f, 0.0f})};
        auto target = Make<CWidget>("BoardTarget", "CWidget");
        m_Board = Make<CHOMinigame>("Board", "CHOMinigame", target);
        m_Win = MakeShortScenario("Win", 0.1f);
        ASSERT_TRUE(target && m_Board && m_Win);
        Refer(m_Board, "Win game scenario", m_Win);
        Refer(m_Scene, "Minigame hierarchy", target);
        Refer(m_Scene, "Minigame target node", target);
        m_Scene->OnLoad();
        Hear(m_Scene, "On HO Instance Finished");
        m_Map->Activate();
        Frame();
        HOJournal().clear();
    }
    std::shared_ptr<CScenario> MakeShortScenario(const std::string& name, float seconds)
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
    size_t Finishes() const
    {
        return static_cast<size_t>(std::count(HOJournal().begin(), HOJournal().end(), "On HO Instance Finished"));
    }

    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_Scene;
    std::vector<std::shared_ptr<CHOItem>> m_Items;
    std::shared_ptr<CHOMinigame> m_Board;
    std::shared_ptr<CScenario> m_Win;
};

TEST_F(HOLinkedBoard, TheSceneFinishesOnceWhenTheWinScenarioEnds)
{
    m_Scene->StartHoGame();
    ASSERT_EQ(CHOInventory::GetActive(), m_List);
    m_Scene->ShowLinkedMinigame(true);
    ASSERT_TRUE(m_Board->IsActive());
    ASSERT_FALSE(m_Board->QueryHoState()) << "the board plays";

    for (const auto& item : m_Items)
        m_List->HandleItemFound(item);
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
    EXPECT_TRUE(m_Win->IsPlaying()) << "the scene told its board of the win";
    EXPECT_EQ(Finishes(), 0u) << "the scene waits for its board";

    m_Map->Update(0.05f);
    EXPECT_EQ(Finishes(), 0u);
    for (int frame = 0; frame < 4; ++frame)
        m_Map->Update(0.05f);
    EXPECT_FALSE(m_Win->IsPlaying());
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_TRUE(m_Board->IsWinHandled());
    EXPECT_EQ(CHOInventory::GetActive(), nullptr);
}

TEST_F(HOLinkedBoard, AWinReachedInTheSceneViewIsTheScenesOwn)
{
    m_Scene->StartHoGame();
    m_Scene->ShowLinkedMinigame(true);
    m_Scene->ShowLinkedMinigame(false);
    ASSERT_TRUE(m_Board->IsPausedForScene());
    for (const auto& item : m_Items)
        m_List->HandleItemFound(item);
    EXPECT_FALSE(m_Win->IsPlaying()) << "a paused board is not told";
    EXPECT_EQ(Finishes(), 1u) << "the scene finishes by itself";
}

} // namespace
} // namespace Kelvo::test
