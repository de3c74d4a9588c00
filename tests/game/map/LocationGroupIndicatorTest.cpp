#include "game/map/HierarchyPointer.h"
#include "game/map/LocationGroupResolvedIndicator.h"
#include "tests/game/map/TravelMapTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Notes = std::vector<std::string>;

class LocationGroupIndicatorTest : public TravelMapFixture
{
protected:
    void SetUp() override
    {
        TravelMapFixture::SetUp();
        for (const char* name : {"Here", "Garden", "Attic", "Cellar"})
            AddLocation(name);
        // "Here" stands for the indicator's own map; "Cellar" has none loaded.
        m_Project->m_Maps["Here"] = m_Map;
        m_Project->m_Maps.erase("Cellar");
        m_Map->SetProject(m_Project);
        m_Indicator = Make<CLocationGroupResolvedIndicator>("Indicator", "CLocationGroupResolvedIndicator");
        AddJournalAction(m_Indicator, "OnActionsFound", "ActionsFound");
        AddJournalAction(m_Indicator, "OnNoActionsFound", "NoActionsFound");
    }
    void TearDown() override
    {
        m_Map->SetProject(nullptr);
        TravelMapFixture::TearDown();
    }
    // A group of the named locations; a name not in the project adds a pointer naming nothing.
    void AddGroup(const std::string& name, const std::vector<std::string>& members)
    {
        auto group = Make<CHierarchyObject>(name, "CHierarchyObject", m_Indicator);
        for (const std::string& member : members) {
            auto pointer = Make<CHierarchyPointer>("To" + member, "CHierarchyPointer", group);
            auto entry = m_Entries.find(member);
            if (entry != m_Entries.end())
                SetRef(pointer, "Target", entry->second);
        }
    }

    std::shared_ptr<CLocationGroupResolvedIndicator> m_Indicator;
};

TEST_F(LocationGroupIndicatorTest, AFirstTestFindingActionsReportsThemInTheFirstFrame)
{
    AddGroup("Upstairs", {"Attic"});
    AddGroup("Outside", {"Cellar", "Nothing", "Here", "Garden"});
    m_Hints->m_Holding.insert(m_LocationMaps["Garden"].get());
    m_Hints->m_Holding.insert(m_LocationMaps["Attic"].get());
    m_Indicator->OnLoad();
    // Every child is a group, the action lists' containers too (empty ones).
    ASSERT_EQ(m_Indicator->GetGroups().size(), 4u);
    EXPECT_TRUE(m_Indicator->GetGroups()[0].empty());
    EXPECT_EQ(m_Indicator->GetGroups()[3].size(), 3u);
    m_Indicator->Update(0.016f);
    EXPECT_EQ(TakeMapJournal(), Notes{"ActionsFound"});
    EXPECT_FALSE(m_Indicator->IsIndicating());
    m_Indicator->Update(0.016f);
    EXPECT_EQ(TakeMapJournal(), Notes{});

    // The answer changes, but the next test is a second after the last.
    m_Hints->m_Holding.clear();
    m_Indicator->Update(0.5f);
    EXPECT_EQ(TakeMapJournal(), Notes{});
    m_Indicator->Update(0.5f);
    EXPECT_EQ(TakeMapJournal(), Notes{"NoActionsFound"});
    EXPECT_TRUE(m_Indicator->IsIndicating());
}

TEST_F(LocationGroupIndicatorTest, AFirstTestFindingNothingRunsNothing)
{
    AddGroup("Outside", {"Here", "Garden"});
    m_Hints->m_Holding.insert(m_LocationMaps["Attic"].get());
    m_Indicator->OnLoad();
    m_Indicator->Update(0.016f);
    EXPECT_EQ(TakeMapJournal(), Notes{});
    EXPECT_TRUE(m_Indicator->IsIndicating());
}

TEST_F(LocationGroupIndicatorTest, AMapInNoGroupCountsAsResolved)
{
    AddGroup("Outside", {"Garden"});
    m_Hints->m_Holding.insert(m_LocationMaps["Garden"].get());
    Set(m_Indicator, "indicate", "0");
    m_Indicator->OnLoad();
    m_Indicator->Update(0.016f);
    EXPECT_EQ(TakeMapJournal(), Notes{"NoActionsFound"});
    m_Indicator->Update(2.0f);
    EXPECT_EQ(TakeMapJournal(), Notes{});
    EXPECT_TRUE(m_Indicator->IsIndicating());
}

TEST_F(LocationGroupIndicatorTest, WithoutAProjectOrAHintSystemNothingIsFound)
{
    AddGroup("Outside", {"Here", "Garden"});
    m_Hints->m_Holding.insert(m_LocationMaps["Garden"].get());
    m_Indicator->OnLoad();
    m_Map->SetProject(nullptr);
    m_Indicator->Update(0.016f);
    EXPECT_EQ(TakeMapJournal(), Notes{});
    m_Map->SetProject(m_Project);
    SetMapHintSource({});
    m_Indicator->Update(0.016f);
    EXPECT_EQ(TakeMapJournal(), Notes{});
    SetMapHintSource(m_Hints);
    m_Indicator->Update(1.5f);
    EXPECT_EQ(TakeMapJournal(), Notes{"ActionsFound"});
}

} // namespace
} // namespace Kelvo::test
