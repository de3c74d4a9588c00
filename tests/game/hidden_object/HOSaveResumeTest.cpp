// A hidden-object scene saved in the middle and loaded again: the project
// settles the map before it writes it (the running effects end, the scene is
// left), the map is written compiled and read into a new map of the same
// project, and entering that map resumes the scene with the selection it had.
#include "tests/game/hidden_object/HOEffectsTestSupport.h"

#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ChunkReader.h"
#include "tests/support/MapForms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo::test {
namespace {

class HOSaveResumeTest : public HOEffectsTest
{
protected:
    void TearDown() override
    {
        if (m_Loaded) {
            m_Loaded->Deactivate();
            m_Loaded->Clear();
        }
        HOEffectsTest::TearDown();
    }
    // A scene of a key, a cup and a vase whose found items fly to the list.
    void StartWithFlights()
    {
        PrepareScene({"Key", "Cup", "Vase"});
        Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
        SetField(m_List, "Item fly to inventory", "1");
        for (const char* list : {"OnHOStart", "OnHOResume", "OnStarted", "OnHOStop", "OnFinished"})
            AddAction(m_Scene, list, list);
        AddAction(m_List, "OnHoFinished", "OnHoFinished");
        StartScene();
    }
    // What the project does before a save: the map's animations end and the
    // map is left.
    static void Settle(IHierarchy& map)
    {
        map.FinishAnimations(2);
        map.Deactivate();
        map.FinishAnimations(4);
    }
    // The map written compiled, then read into a new map of the same project;
    // the old map is gone as a loaded save replaces it.
    void SaveAndLoad()
    {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Lists.clear();
        m_List.reset();
        m_Scene.reset();
        m_Items.clear();
        m_Loaded = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        m_List = std::dynamic_pointer_cast<CHOInventory>(m_Loaded->FindObjectByPath("List"));
        m_Scene = std::dynamic_pointer_cast<CHOInstance>(m_Loaded->FindObjectByPath("Scene2D.SceneRoot.Scene"));
        ASSERT_TRUE(m_List && m_Scene);
        m_Lists.push_back(m_List);
        for (const char* name : {"Key0", "Cup1", "Vase2"}) {
            m_Items.push_back(std::dynamic_pointer_cast<CHOItemBase>(m_Scene->FindChild(name)));
            ASSERT_TRUE(m_Items.back()) << name;
        }
    }
    void Play(float seconds)
    {
        for (long frame = std::lround(seconds * 10.0f); frame > 0; --frame)
            (m_Loaded ? m_Loaded : m_Map)->Update(0.1f);
    }

    std::shared_ptr<CHierarchy> m_Loaded;
};

TEST_F(HOSaveResumeTest, ASceneSavedWhileAnItemFliesResumesWithItsSelectionAndIsWon)
{
    StartWithFlights();
    ASSERT_EQ(m_Scene->GetRealItemsToFind(), 3);
    m_Items[0]->PickItem();
    Play(0.3f);
    ASSERT_FALSE(m_Items[0]->IsInInventory()) << "the key still flies";

    Settle(*m_Map);
    EXPECT_TRUE(m_Items[0]->IsInInventory()) << "settling ends the flight";
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);
    EXPECT_EQ(m_Scene->GetPendingItems(), 0);
    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_TRUE(m_Scene->IsLaunchOnEnter());
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    HOJournal().clear();

    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_TRUE(m_Scene->IsLaunchOnEnter());
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);
    EXPECT_TRUE(m_Items[0]->IsItemFound() && m_Items[0]->IsInInventory());
    m_Loaded->Activate();
    EXPECT_TRUE(m_Scene->IsActive()) << "entering the loaded map resumes the scene";
    EXPECT_FALSE(m_Scene->IsLaunchOnEnter());
    EXPECT_EQ(TakeEvents(), "msg 1 5 msg 3 5 OnHOResume OnStarted") << "a resume, not a first start";
    EXPECT_EQ(m_List->GetItems().size(), 3u) << "the stored selection comes back";
    EXPECT_EQ(m_Scene->GetRealItemsToFind(), 3);
    EXPECT_FALSE(m_Items[0]->IsVisibleFlagSet());

    m_Items[1]->PickItem();
    Play(1.5f);
    m_Items[2]->PickItem();
    Play(1.5f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 3);
    EXPECT_FALSE(m_Scene->IsActive());
    EXPECT_THAT(TakeEvents(), ::testing::HasSubstr("OnHoFinished"));
}

} // namespace
} // namespace Kelvo::test
