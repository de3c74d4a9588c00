#include "core/reflection/ObjectRegistry.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/Trigger.h"
#include "core/engine/XMLNodeEx.h"
#include "core/reflection/Property.h"
#include "tests/core/hierarchy/HierarchyTestSupport.h"
#include "tests/core/hierarchy/MaintenanceTestClasses.h"
#include "tests/core/hierarchy/MapTestClasses.h"
#include "widgets/Panel.h"

#include <cstdio>

namespace Kelvo::Test {
namespace {

class MaintenanceTest : public EditorHierarchyTest
{
protected:
    void SetUp() override
    {
        EditorHierarchyTest::SetUp();
        m_Map = std::make_shared<CMaintenanceMap>(false);
        m_Map->SetSelfReference(m_Map);
        m_Map->SetName("Level");
        m_Maps.push_back(m_Map);
    }

    // Runs the clean-up; the report and the numbers of its summary line.
    struct SReport
    {
        std::string Text;
        int Removed = -1;
        int Left = -1;
        int RemovedTotal = -1;
        int ObjectsTotal = -1;
        int Percent = -1;
    };
    SReport CleanUp() { return CleanUp(m_Map); }
    SReport CleanUp(const std::shared_ptr<CHierarchy>& map)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        map->ReportRemovedObjects(writer);
        SReport report;
        report.Text.assign(writer->GetData().begin(), writer->GetData().end());
        const size_t summary = report.Text.find(" Removed objects:");
        if (summary != std::string::npos)
            std::sscanf(report.Text.c_str() + summary, " Removed objects: %d form %d, [TOTAL: %d from %d, %d%%]",
                        &report.Removed, &report.Left, &report.RemovedTotal, &report.ObjectsTotal, &report.Percent);
        return report;
    }

    std::shared_ptr<CHierarchy> m_Map;
};

TEST_F(MaintenanceTest, ChangingToTheSameClassChangesNothing)
{
    auto thing = Make<CMapThing>(m_Map, "Thing");
    EXPECT_EQ(m_Map->ChangeObjectClass(thing, "CMapThing"), thing);
    EXPECT_TRUE(m_Editor->Lines("Removed").empty());
}

TEST_F(MaintenanceTest, TheNewObjectTakesThePlaceIdAndNameOfTheOld)
{
    std::vector<std::shared_ptr<CMapThing>> children;
    for (const char* name : {"A", "B", "C", "D", "E"})
        children.push_back(Make<CMapThing>(m_Map, name));
    std::shared_ptr<CMapThing> old = children[2];
    old->m_Count = 7;
    old->m_Label = "kept";
    old->SetDynamic(true);
    auto target = Make<CMapThing>(m_Map, "Target");
    old->ConnectTrigger("OnShow", target, "Show");
    old->ConnectTrigger("OnShow", target, "Hide");
    old->ConnectTrigger("OnHide", target, "Show");
    const MESK_GUID id = old->GetGUID();

    auto other = std::dynamic_pointer_cast<CMapOther>(m_Map->ChangeObjectClass(old, "CMapOther"));
    ASSERT_TRUE(other);
    EXPECT_EQ(ChildNames(m_Map->GetRoot()), (std::vector<std::string>{"A", "B", "C", "D", "E", "Target"}));
    EXPECT_EQ(m_Map->GetRoot()->GetChild(2), other);
    EXPECT_EQ(other->GetGUID(), id);
    EXPECT_EQ(m_Map->FindObjectById(id), other);
    EXPECT_EQ(FindRegisteredObject(id), other);
    // Same name, group and edit type: the value; same name, other edit type: the default.
    EXPECT_EQ(other->m_Label, "kept");
    EXPECT_EQ(other->m_Count, 0.0f);
    EXPECT_FALSE(other->IsDynamic());
    std::shared_ptr<CTrigger> shown = other->FindTrigger("OnShow");
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->GetConnectionCount(), 2);
    EXPECT_EQ(shown->GetConnection(0)->GetFunctionDef()->GetName(), "Show");
    EXPECT_EQ(shown->GetConnection(1)->GetFunctionDef()->GetName(), "Hide");
    EXPECT_FALSE(other->FindTrigger("OnHide"));
    EXPECT_EQ(old->GetHierarchy(), nullptr);
}

TEST_F(MaintenanceTest, ChildrenMoveUnlessTheyAreEventGroupsTheNewClassLacks)
{
    auto thing = Make<CMapThing>(m_Map, "Thing");
    auto group = Make<CTestGroup>(m_Map, "OnShow", thing);
    group->SetDynamic(true);
    auto member = Make<CTestGroup>(m_Map, "Member", group);
    auto stray = Make<CTestGroup>(m_Map, "Stray", thing);
    stray->SetDynamic(true);
    Make<CTestGroup>(m_Map, "Plain", thing);
    const MESK_GUID memberId = member->GetGUID();

    // CMapOther has no "OnShow" event field: the group goes with its member.
    std::shared_ptr<CHierarchyObject> other = m_Map->ChangeObjectClass(thing, "CMapOther");
    EXPECT_EQ(ChildNames(other), std::vector<std::string>{"Plain"});
    EXPECT_FALSE(FindRegisteredObject(memberId));
    EXPECT_EQ(m_Editor->Lines("Removed Member").size(), 1u);

    auto again = Make<CTestGroup>(m_Map, "OnShow", other);
    again->SetDynamic(true);
    std::shared_ptr<CHierarchyObject> back = m_Map->ChangeObjectClass(other, "CMapThing");
    EXPECT_EQ(ChildNames(back), (std::vector<std::string>{"Plain", "OnShow"}));
}

TEST_F(MaintenanceTest, AnUnknownClassChangesNothing)
{
    auto thing = Make<CMapThing>(m_Map, "Thing");
    EXPECT_EQ(m_Map->ChangeObjectClass(thing, "CNoSuchClass"), thing);
    EXPECT_EQ(ChildNames(m_Map->GetRoot()), std::vector<std::string>{"Thing"});
    EXPECT_EQ(m_Editor->Lines("1|Missing class").size(), 1u);
    // Only a root stands without a parent.
    EXPECT_EQ(m_Map->ChangeObjectClass(m_Map->GetRoot(), "CMapThing"), m_Map->GetRoot());
}

TEST_F(MaintenanceTest, AnEmptyMapGetsARootAndReportsIt)
{
    const SReport report = CleanUp();
    EXPECT_TRUE(m_Map->HasRoot());
    EXPECT_EQ(report.Removed, 0);
    EXPECT_EQ(report.Left, 1);
    EXPECT_EQ(report.Text.rfind("<font size=\"4\">Objects: 1 Removed objects: 0 form 1, [TOTAL: ", 0), 0u);
    EXPECT_NE(report.Text.find("</font><ul><li>Panels: 0( empty: 0)</li><li>Derived from panel: 0</li>"
                               "<li>Actions: 0</li><li>Conditions: 0</li><li>Keys: 0</li></ul></br>"),
              std::string::npos);
}

TEST_F(MaintenanceTest, EventGroupsFoldIntoTheirOwners)
{
    auto owner = Make<CTestOwner>(m_Map, "Owner");
    auto group = Make<CTestGroup>(m_Map, "OnUse", owner);
    group->SetDynamic(true);
    Make<CTestLogic>(m_Map, "Open", group);
    Make<CTestLogic>(m_Map, "Close", group);
    Make<CTestLogic>(m_Map, "OnUse_Close", owner); // takes the name Close would get
    auto stranger = Make<CTestOwner>(m_Map, "Stranger");
    auto orphan = Make<CTestGroup>(m_Map, "OnMissing", stranger);
    orphan->SetDynamic(true);
    Make<CTestLogic>(m_Map, "Lost", orphan);

    const SReport report = CleanUp();
    const std::vector<std::string> children = ChildNames(owner);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], "OnUse_Close");
    EXPECT_EQ(children[1], "OnUse_Open");
    EXPECT_NE(children[2], "OnUse_Close"); // renamed apart instead of looping
    EXPECT_TRUE(ChildNames(stranger).empty());
    // Removed: OnUse, OnMissing and Lost.
    EXPECT_EQ(report.Removed, 3);
    EXPECT_EQ(report.Left, 1 + 2 + 3);
}

TEST_F(MaintenanceTest, EmptyGroupsActionsAndTracksGo)
{
    auto empty = Make<CTestGroup>(m_Map, "Empty");
    empty->SetDynamic(true);
    auto action = Make<CTestGroupAction>(m_Map, "Action");
    auto inner = Make<CTestGroup>(m_Map, "Inner", action);
    inner->SetDynamic(true);
    Make<CTestDelayAction>(m_Map, "Delay");
    auto busyDelay = Make<CTestDelayAction>(m_Map, "BusyDelay");
    Make<CTestLogic>(m_Map, "Step", busyDelay);
    auto emptyTrack = Make<CTestTrack>(m_Map, "EmptyTrack");
    emptyTrack->m_Empty = true;
    Make<CTestTrack>(m_Map, "FullTrack");
    auto comment = Make<CTestComment>(m_Map, "Comment");
    auto plainGroup = Make<CTestGroup>(m_Map, "Kept"); // not dynamic

    const SReport report = CleanUp();
    EXPECT_EQ(ChildNames(m_Map->GetRoot()), (std::vector<std::string>{"BusyDelay", "FullTrack", "Comment", "Kept"}));
    EXPECT_EQ(comment->m_Prepared, 1);
    EXPECT_EQ(report.Removed, 5);
    EXPECT_TRUE(plainGroup->GetHierarchy());
}

TEST_F(MaintenanceTest, ReportCountsPanelsActionsConditionsAndKeys)
{
    Make<CTestPanel>(m_Map, "Textured")->m_Texture = "wall.png";
    Make<CTestPanel>(m_Map, "Bare");
    for (const char* name : {"K1", "K2", "K3"})
        Make<CTestPanelKind>(m_Map, name);
    Make<CTestLogic>(m_Map, "Act");
    Make<CTestRule>(m_Map, "Rule");
    Make<CTestKey>(m_Map, "Key");
    const SReport report = CleanUp();
    EXPECT_NE(report.Text.find("<ul><li>Panels: 2( empty: 1)</li><li>Derived from panel: 3</li>"
                               "<li>Actions: 1</li><li>Conditions: 1</li><li>Keys: 1</li></ul></br>"),
              std::string::npos);

    // No report writer: the passes and the totals still run.
    m_Map->ReportRemovedObjects(nullptr);
    const SReport next = CleanUp();
    EXPECT_EQ(next.ObjectsTotal, report.ObjectsTotal + 2 * 9);
}

TEST_F(MaintenanceTest, TheReportReadsTheTexturesOfAGameMapsOwnPanels)
{
    // A plain map: the clean-up finds the game's own classes.
    auto source = NewMap("Gallery");
    auto framed = Make<CPanel>(source, "Framed");
    ASSERT_TRUE(Make<CPanel>(source, "Bare"));
    ASSERT_TRUE(framed);
    framed->FindProperty("Texture Name", "Graphics")->SetString("wall.png");
    auto saved = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(source->SaveXmlDocument(saved));
    source->Clear();

    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(std::make_shared<CMemoryStreamReader>(saved->GetData().data(),
                                                         static_cast<uint32_t>(saved->GetData().size())),
                   0);
    auto loaded = NewMap("Gallery");
    loaded->LoadSourceDocument(document, nullptr);
    const SReport report = CleanUp(loaded);
    EXPECT_NE(report.Text.find("<ul><li>Panels: 2( empty: 1)</li><li>Derived from panel: 0</li>"), std::string::npos)
        << report.Text;
}

TEST_F(MaintenanceTest, TotalsAddUpOverCalls)
{
    auto fill = [this](int objects, int removable) {
        for (int i = 0; i < removable; ++i)
            Make<CTestDelayAction>(m_Map, "Empty" + std::to_string(i));
        for (int i = removable; i < objects - 1; ++i)
            Make<CTestLogic>(m_Map, "Kept" + std::to_string(i));
    };
    fill(100, 5);
    const SReport first = CleanUp();
    EXPECT_EQ(first.Removed, 5);
    EXPECT_EQ(first.Left, 95);
    m_Map->DestroyObjects();
    fill(100, 15);
    const SReport second = CleanUp();
    EXPECT_EQ(second.Removed, 15);
    EXPECT_EQ(second.RemovedTotal, first.RemovedTotal + 15);
    EXPECT_EQ(second.ObjectsTotal, first.ObjectsTotal + 100);
    EXPECT_EQ(second.Percent, second.RemovedTotal * 100 / second.ObjectsTotal);
}

} // namespace
} // namespace Kelvo::Test
