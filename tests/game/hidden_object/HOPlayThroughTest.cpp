#include "tests/support/HOTestSupport.h"

#include "platform/input/InputEvent.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"

#include <gmock/gmock.h>

namespace Kelvo::test {
namespace {

using ::testing::HasSubstr;

// The journal without the cursor requests, which every start and end makes.
std::string HOPlayJournal()
{
    std::string text;
    for (const std::string& entry : HOJournal())
        if (entry.rfind("cursor", 0) != 0)
            text += (text.empty() ? "" : " ") + entry;
    HOJournal().clear();
    return text;
}

class HOPlayThroughTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_List = MakeList();
        m_Scene = MakeScene("Scene", 3);
        SetField(m_Scene, "Built in location", "1");
        m_Items = {MakeItem("CupA", "Cup", m_Scene, {0.0f, 0.0f}), MakeItem("CupB", "Cup", m_Scene, {200.0f, 0.0f}),
                   MakeItem("Key", "Key", m_Scene, {400.0f, 0.0f})};
        m_Scene->OnLoad();
        for (const auto& item : m_Items)
            Hear(item, "On HO Item Found");
        for (const char* trigger : {"On HO Instance Started", "On HO Instance Finished", "OnWin"})
            Hear(m_Scene, trigger);
        AddAction(m_Scene, "OnFinished", "OnFinished");
        AddAction(m_Scene, "OnHOStart", "OnHOStart");
        AddAction(m_List, "OnHoFinished", "OnHoFinished");
        AddAction(m_List, "OnHoEnter", "OnHoEnter");
        m_Map->Activate();
        Frame();
        HOJournal().clear();
    }

    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_Scene;
    std::vector<std::shared_ptr<CHOItem>> m_Items;
};

TEST_F(HOPlayThroughTest, ClickedThroughTheInputQueueTheSceneIsWonWithItsEventsInOrder)
{
    m_Scene->StartHoGame();
    EXPECT_EQ(HOPlayJournal(), "On HO Game Start OnHoEnter msg 1 5 msg 3 5 On HO Instance Started OnHOStart");
    EXPECT_EQ(m_Scene->GetRealItemsToFind(), 3) << "every object of the two names counts";
    ASSERT_EQ(CHOInventory::GetActive(), m_List);

    Click({50.0f, 50.0f}, MOUSE_LEFT);
    Frame();
    EXPECT_EQ(HOPlayJournal(), "On HO Item Found msg 8 1024 2");
    EXPECT_TRUE(m_Items[0]->IsItemFound());
    EXPECT_TRUE(m_Items[0]->IsInInventory()) << "without effects the item reaches the list at once";
    EXPECT_FALSE(m_Items[0]->IsVisibleFlagSet());
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);

    Click({250.0f, 50.0f}, MOUSE_LEFT);
    Frame();
    HOPlayJournal();
    Click({450.0f, 50.0f}, MOUSE_LEFT);
    Frame();
    EXPECT_EQ(HOPlayJournal(), "On HO Item Found msg 4 5 msg 2 5 OnWin On HO Instance Finished OnFinished "
                               "On HO Game Finished OnHoFinished msg 8 1024 2");
    EXPECT_EQ(m_Scene->GetFoundItems(), 3);
    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_FALSE(m_List->IsVisibleFlagSet());
    EXPECT_EQ(CHOInventory::GetActive(), nullptr);

    // A won scene does not start again.
    m_Scene->StartHoGame();
    EXPECT_EQ(HOPlayJournal(), "");
}

TEST_F(HOPlayThroughTest, OnlyLeftClicksAndTouchesFindItems)
{
    m_Scene->StartHoGame();
    HOJournal().clear();
    Click({50.0f, 50.0f}, MOUSE_RIGHT);
    Frame();
    Click({50.0f, 50.0f}, MOUSE_MIDDLE);
    Frame();
    EXPECT_FALSE(m_Items[0]->IsItemFound());
    EXPECT_THAT(HOPlayJournal(), ::testing::Not(HasSubstr("On HO Item Found")));

    Touch({250.0f, 50.0f});
    Frame();
    EXPECT_TRUE(m_Items[1]->IsItemFound()) << "a touch finds the item";
}

TEST_F(HOPlayThroughTest, ItemsAreFoundOnlyWhileTheirSceneRuns)
{
    m_Items[0]->PickItem();
    EXPECT_FALSE(m_Items[0]->IsItemFound()) << "the scene has not started";

    m_Scene->StartHoGame();
    m_Scene->PauseHoGame();
    HOJournal().clear();
    m_Items[0]->PickItem();
    EXPECT_FALSE(m_Items[0]->IsItemFound()) << "the scene is paused";
    EXPECT_EQ(HOPlayJournal(), "");

    m_Scene->StartHoGame();
    m_Items[0]->PickItem();
    m_Items[0]->PickItem();
    EXPECT_TRUE(m_Items[0]->IsItemFound());
    EXPECT_EQ(m_Scene->GetFoundItems(), 1) << "a second pick does nothing";
}

TEST_F(HOPlayThroughTest, AnInactiveItemTakesOnlyTheClickEvents)
{
    m_Scene->StartHoGame();
    m_Items[2]->DeactivateItem();
    Click({450.0f, 50.0f}, MOUSE_LEFT);
    Frame();
    EXPECT_FALSE(m_Items[2]->IsItemFound());
    m_Items[2]->ActivateItem();
    Click({450.0f, 50.0f}, MOUSE_LEFT);
    Frame();
    EXPECT_TRUE(m_Items[2]->IsItemFound());
    // Found items keep their state whatever asks.
    m_Items[2]->DeactivateItem();
    EXPECT_TRUE(m_Items[2]->IsItemActive());
}

TEST_F(HOPlayThroughTest, ReleasingBothCheatKeysInOneFrameSolvesOnce)
{
    m_Profiles->m_CheatMode = true;
    m_Scene->StartHoGame();
    HOJournal().clear();
    CLowLevelInput& queue = *static_cast<CNewInput&>(*m_Input).GetQueue();
    for (uint32_t key : {KEY_F1, KEY_SPACE}) {
        queue.OnKeyDown(key, 0);
        queue.OnKeyUp(key, 0);
    }
    Frame();
    const std::string journal = HOPlayJournal();
    EXPECT_EQ(m_Scene->GetFoundItems(), 3);
    const auto first = journal.find("OnWin");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(journal.find("OnWin", first + 1), std::string::npos) << journal;
}

TEST_F(HOPlayThroughTest, WithoutCheatModeTheKeysDoNothing)
{
    m_Scene->StartHoGame();
    CLowLevelInput& queue = *static_cast<CNewInput&>(*m_Input).GetQueue();
    queue.OnKeyDown(KEY_F1, 0);
    queue.OnKeyUp(KEY_F1, 0);
    Frame();
    EXPECT_EQ(m_Scene->GetFoundItems(), 0);
}

} // namespace
} // namespace Kelvo::test
