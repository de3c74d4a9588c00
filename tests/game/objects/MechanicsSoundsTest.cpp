#include "game/objects/MechanicsSounds.h"
#include "tests/game/objects/SoundObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Names = std::vector<std::string>;

class MechanicsSoundsTest : public SoundObjectsFixture
{
protected:
    void SetUp() override
    {
        SoundObjectsFixture::SetUp();
        SetMechanicsSounds({});
        m_Node = Make<CProject_MechanicsSounds>("MechanicsSounds", "CProject_MechanicsSounds");
    }
    void TearDown() override
    {
        SetMechanicsSounds({});
        SoundObjectsFixture::TearDown();
    }
    std::shared_ptr<CMechanicsSound> Entry(const std::string& key, const std::string& file)
    {
        m_Node->EnsureSound(key);
        auto entry = std::dynamic_pointer_cast<CMechanicsSound>(m_Node->FindChild("Mechanics Sounds")->FindChild(key));
        if (entry)
            entry->FindProperty("Sound File", "")->SetString(file);
        return entry;
    }

    std::shared_ptr<CProject_MechanicsSounds> m_Node;
};

TEST_F(MechanicsSoundsTest, AddingAKeyToAnEmptyNodeMakesARunTimeGroupWithTheEntry)
{
    m_Node->EnsureSound("Close_up");
    std::shared_ptr<CHierarchyObject> group = m_Node->FindChild("Mechanics Sounds");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetClassName(), "CGroup");
    EXPECT_TRUE(group->IsDynamic());
    ASSERT_EQ(group->GetChildCount(), 1);
    std::shared_ptr<CHierarchyObject> entry = group->GetChild(0);
    EXPECT_EQ(entry->GetName(), "Close_up");
    EXPECT_EQ(entry->GetClassName(), "CMechanicsSound");
    EXPECT_EQ(entry->FindProperty("Sound File", "")->GetText(), "");

    m_Node->EnsureSound("Close_up");
    m_Node->EnsureSound("Item_Wrong_Use");
    EXPECT_EQ(group->GetChildCount(), 2);
}

TEST_F(MechanicsSoundsTest, AKeyPlaysItsEntryAndEachPlayIsANewCopy)
{
    Entry("Close_up", "zoom.snd");
    EXPECT_TRUE(m_Node->PlaySound("Close_up"));
    EXPECT_TRUE(m_Node->PlaySound("Close_up"));
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play(zoom.snd)", "copy(zoom.snd)"}));
    EXPECT_EQ(m_Sounds->Held(), "zoom.snd zoom.snd");
}

TEST_F(MechanicsSoundsTest, AnUnknownKeyOrAnEntryWithoutAFilePlaysNothing)
{
    Entry("Close_up", "zoom.snd");
    Entry("Silent", "");
    EXPECT_FALSE(m_Node->PlaySound("Unknown"));
    EXPECT_FALSE(m_Node->PlaySound("close_up")) << "keys compare exactly";
    EXPECT_FALSE(m_Node->PlaySound("Silent"));
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play()"}));
    MeskServices().m_SoundManager.reset();
    EXPECT_FALSE(m_Node->PlaySound("Close_up"));
}

TEST_F(MechanicsSoundsTest, EntriesBesideTheGroupCountToo)
{
    auto entry = Make<CMechanicsSound>("Mechanics Sounds_Click", "CMechanicsSound", m_Node);
    entry->FindProperty("Sound File", "")->SetString("click.snd");
    EXPECT_FALSE(m_Node->PlaySound("Click")) << "the name is the key";
    EXPECT_TRUE(m_Node->PlaySound("Mechanics Sounds_Click"));
}

TEST_F(MechanicsSoundsTest, TheFirstAttachedNodeServesUntilItGoes)
{
    EXPECT_EQ(GetMechanicsSounds(), m_Node);
    auto second = Make<CProject_MechanicsSounds>("Second", "CProject_MechanicsSounds");
    EXPECT_EQ(GetMechanicsSounds(), m_Node) << "a live node is not replaced";

    Entry("Close_up", "zoom.snd");
    auto door = Make<CHierarchyObject>("Door", "CHierarchyObject");
    EXPECT_TRUE(door->PlayMechanicsSound("Close_up"));
    door->RequestMechanicsSound("Item_Finding");
    EXPECT_TRUE(m_Node->FindChild("Mechanics Sounds")->FindChild("Item_Finding"));

    m_Map->RemoveObject(m_Node);
    EXPECT_FALSE(GetMechanicsSounds());
    EXPECT_FALSE(door->PlayMechanicsSound("Close_up"));
    auto third = Make<CProject_MechanicsSounds>("Third", "CProject_MechanicsSounds");
    EXPECT_EQ(GetMechanicsSounds(), third);
}

TEST_F(MechanicsSoundsTest, APausedGameAnswersTrueWithoutPlaying)
{
    Entry("Close_up", "zoom.snd");
    auto project = Make<CPausingProject>("Project", "CPausingProject");
    m_Map->SetProject(project);
    project->m_Paused = true;
    auto door = Make<CHierarchyObject>("Door", "CHierarchyObject");
    EXPECT_TRUE(door->PlayMechanicsSound("Close_up"));
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
    m_Map->SetProject(nullptr);
}

} // namespace
} // namespace Kelvo::test
