#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "game/diary/DiaryMapObjective.h"
#include "game/hidden_object/HintSystem.h"
#include "game/objects/GameObject.h"
#include "game/project/interface/HierarchyInstanceSource.h"
#include "tests/game/diary/DiaryTestSupport.h"
#include "tests/support/ProfileDoubles.h"

#include <map>

namespace Kelvo::test {
namespace {

// Something the hint system can point at while the test lets it be picked up.
class CMarkerPickUp : public CGameObject
{
    KELVO_DECLARE_CLASS(CMarkerPickUp, CGameObject)

public:
    bool CanPickUp() override { return m_PickUp; }

    bool m_PickUp = false;
};

// The project: its children are the location nodes, each with its map.
class CMarkerProject : public CHierarchyObject, public IHierarchyInstanceSource
{
    KELVO_DECLARE_CLASS(CMarkerProject, CHierarchyObject)

public:
    std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) override
    {
        auto found = m_Maps.find(node.get());
        return found == m_Maps.end() ? nullptr : found->second;
    }

    std::map<CHierarchyObject*, std::shared_ptr<CHierarchy>> m_Maps;
};

KELVO_REGISTER_CLASS(CMarkerPickUp, 0)
KELVO_REGISTER_CLASS(CMarkerProject, 0)

bool CMarkerPickUp::DeclareClass(CClassDeclaration<CMarkerPickUp>&)
{
    return true;
}

bool CMarkerProject::DeclareClass(CClassDeclaration<CMarkerProject>&)
{
    return true;
}

// A diary page holding a marker for two locations: "Cellar" and "Attic".
class DiaryMapObjectiveTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        MeskServices().m_ProfileManager = m_Profiles;
        m_Profiles->m_Active = m_Profile;
        m_Project = Make<CMarkerProject>("Project");
        for (const char* name : {"Cellar", "Attic"}) {
            auto node = Make<CHierarchyObject>(name, m_Project);
            auto map = CHierarchy::Create(false);
            m_PickUps.push_back(Make<CMarkerPickUp>(std::string(name) + "Thing", nullptr, map));
            m_Project->m_Maps[node.get()] = map;
            m_Locations.push_back(map);
            m_Nodes.push_back(node);
        }
        m_Page = Make<CWidget>("Page");
        m_Marker = Make<CDiaryMapObjective>("Marker", m_Page);
        m_Hints = Make<CHintSystem>("Hints");
        m_Hints->OnLoad();
    }

    void TearDown() override
    {
        for (const auto& map : m_Locations)
            map->Clear();
        MeskServices().m_ProfileManager.reset();
        DiaryTest::TearDown();
    }

    void Name(const std::shared_ptr<CHierarchyObject>& location)
    {
        std::shared_ptr<IProperty> property = m_Marker->FindProperty("Hierarchies", "");
        ASSERT_TRUE(property);
        property->InsertElementId(property->GetElementCount(), location->GetGUID());
    }

    std::shared_ptr<CFakeProfiles> m_Profiles = std::make_shared<CFakeProfiles>();
    std::shared_ptr<CDifficultyProfile> m_Profile = std::make_shared<CDifficultyProfile>();
    std::shared_ptr<CMarkerProject> m_Project;
    std::vector<std::shared_ptr<CHierarchyObject>> m_Nodes;
    std::vector<std::shared_ptr<CHierarchy>> m_Locations;
    std::vector<std::shared_ptr<CMarkerPickUp>> m_PickUps;
    std::shared_ptr<CWidget> m_Page;
    std::shared_ptr<CDiaryMapObjective> m_Marker;
    std::shared_ptr<CHintSystem> m_Hints;
};

TEST_F(DiaryMapObjectiveTest, TheLastLocationThatGivesAMapDecidesWhenTheParentTurnsVisible)
{
    Name(m_Nodes[0]);
    Name(m_Nodes[1]);
    m_PickUps[0]->m_PickUp = true;
    ASSERT_TRUE(m_Hints->TestObjectForHint(m_Locations[0]));
    ASSERT_FALSE(m_Hints->TestObjectForHint(m_Locations[1]));
    m_Marker->Update(0.0f);
    EXPECT_FALSE(m_Marker->IsVisibleFlagSet()) << "the second location has nothing to do";

    // Not again while the parent stays visible.
    m_PickUps[1]->m_PickUp = true;
    m_Marker->Update(0.0f);
    EXPECT_FALSE(m_Marker->IsVisibleFlagSet());
    m_Page->SetVisible(false);
    m_Marker->Update(0.0f);
    EXPECT_FALSE(m_Marker->IsVisibleFlagSet()) << "waits for the parent";
    m_Page->SetVisible(true);
    m_Marker->Update(0.0f);
    EXPECT_TRUE(m_Marker->IsVisibleFlagSet());

    // A location without a map changes nothing.
    m_Project->m_Maps.erase(m_Nodes[1].get());
    m_PickUps[0]->m_PickUp = false;
    m_Page->SetVisible(false);
    m_Marker->Update(0.0f);
    m_Page->SetVisible(true);
    m_Marker->Update(0.0f);
    EXPECT_FALSE(m_Marker->IsVisibleFlagSet()) << "the first location decides now";
}

TEST_F(DiaryMapObjectiveTest, OnTheHardDifficultiesTheMarkerHidesAndStopsWatching)
{
    Name(m_Nodes[0]);
    m_PickUps[0]->m_PickUp = true;
    for (int32_t difficulty : {2, 3}) {
        m_Marker->SetVisible(true);
        m_Profile->m_Difficulty = difficulty;
        m_Marker->Update(0.0f);
        EXPECT_FALSE(m_Marker->IsVisibleFlagSet()) << difficulty;
        m_Marker->Update(0.0f);
        EXPECT_FALSE(m_Marker->IsVisibleFlagSet()) << difficulty;
    }
    // The remembered parent visibility was never taken: the next easy frame refreshes.
    m_Profile->m_Difficulty = 1;
    m_Marker->Update(0.0f);
    EXPECT_TRUE(m_Marker->IsVisibleFlagSet());
}

TEST_F(DiaryMapObjectiveTest, WithoutLocationsOrHintSystemTheMarkerKeepsItsVisibility)
{
    m_Marker->Update(0.0f);
    EXPECT_TRUE(m_Marker->IsVisibleFlagSet()) << "no locations";

    Name(m_Nodes[1]);
    m_Map->RemoveObject(m_Hints);
    m_Hints.reset();
    ASSERT_FALSE(CHintSystem::GetInstance());
    m_Page->SetVisible(false);
    m_Marker->Update(0.0f);
    m_Page->SetVisible(true);
    m_Marker->Update(0.0f);
    EXPECT_TRUE(m_Marker->IsVisibleFlagSet()) << "no hint system";
}

TEST_F(DiaryMapObjectiveTest, AnOldSingleHierarchyPropertyLoadsIntoTheList)
{
    bool wholeValue = true;
    std::shared_ptr<CClassField> field = m_Marker->GetLegacyField("Hierarchy", "", wholeValue);
    ASSERT_TRUE(field);
    EXPECT_EQ(field, m_Marker->GetTypeInfo()->FindField("Hierarchies", ""));
    EXPECT_FALSE(wholeValue) << "the old value is one element of the list";
    EXPECT_FALSE(m_Marker->GetLegacyField("Hierarchy", "Group", wholeValue));
    EXPECT_FALSE(m_Marker->GetLegacyField("Hierarchy2", "", wholeValue));
}

} // namespace
} // namespace Kelvo::test
