// What the player changed on the scene objects of a map comes back from a
// save: an active element's state and look, and a spent first visit.
#include "tests/game/project/GameContentTestSupport.h"

#include "game/objects/ActiveElement.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class SavedSceneState : public GameContentTest
{
protected:
    void SetUp() override
    {
        GameContentTest::SetUp();
        WriteChestMap();
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "kitchen.meskmap");
        m_Main->BuildMapTable();
    }

    // A chest with the states "Open" and "Broken", and a logic object.
    void WriteChestMap()
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> root = map->GetRoot();
        std::shared_ptr<CHierarchyObject> chest = map->CreateObjectEx("Chest", "CActiveElement", root);
        ASSERT_TRUE(chest);
        chest->FindProperty("Default Texture", "")->SetString("chest_closed.png");
        std::shared_ptr<CHierarchyObject> states = map->CreateObjectEx("States", "CHierarchyObject", chest);
        for (const char* name : {"Open", "Broken"}) {
            std::shared_ptr<CHierarchyObject> state = map->CreateObjectEx(name, "CActiveElementState", states);
            ASSERT_TRUE(state);
            state->FindProperty("State Name", "")->SetString(name);
            state->FindProperty("State Image", "")->SetString(std::string("chest_") + name + ".png");
        }
        ASSERT_TRUE(map->CreateObjectEx("Clock", "CLogicObject", root));
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data("kitchen.meskmap", std::string(bytes.begin(), bytes.end()));
    }

    std::shared_ptr<CHierarchyObject> Find(const std::string& name)
    {
        std::shared_ptr<IHierarchy> map = m_Main->GetMapFor(m_Kitchen);
        std::shared_ptr<CHierarchyObject> root = map ? map->GetRoot() : nullptr;
        for (int i = 0; root && i < root->GetChildCount(); ++i)
            if (root->GetChild(i)->GetName() == name)
                return root->GetChild(i);
        return {};
    }
    std::shared_ptr<CActiveElement> Chest() { return std::dynamic_pointer_cast<CActiveElement>(Find("Chest")); }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
};

TEST_F(SavedSceneState, AnElementsStateAndLookComeBackFromTheSave)
{
    Player();
    m_Main->Load(false);
    ASSERT_TRUE(Chest());
    EXPECT_EQ(Chest()->GetCurrentState(), "Default");
    ASSERT_TRUE(Chest()->SetState("Broken", false));
    ASSERT_TRUE(m_Main->Save(false));

    m_Main->Unload();
    m_Main->Load(true);
    ASSERT_TRUE(Chest());
    EXPECT_EQ(Chest()->GetCurrentState(), "Broken");
    EXPECT_EQ(Chest()->GetTextureName(), "chest_Broken.png");

    // And back to the default look, saved again.
    ASSERT_TRUE(Chest()->SetState("Default", false));
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();
    m_Main->Load(true);
    EXPECT_EQ(Chest()->GetCurrentState(), "Default");
    EXPECT_EQ(Chest()->GetTextureName(), "chest_closed.png");
}

TEST_F(SavedSceneState, ALeftMapIsStillVisitedAndItsFirstVisitSpentAfterTheSave)
{
    Player();
    m_Main->Load(false);
    std::shared_ptr<IHierarchy> map = m_Main->GetMapFor(m_Kitchen);
    ASSERT_TRUE(map);
    map->Activate();
    map->Deactivate();
    ASSERT_TRUE(m_Main->Save(false));

    m_Main->Unload();
    m_Main->Load(true);
    map = m_Main->GetMapFor(m_Kitchen);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->IsVisited());
    EXPECT_FALSE(Find("Clock")->FindProperty("FirstEnterLeave", "")->GetBoolValue());
}

} // namespace
} // namespace Kelvo::Test
