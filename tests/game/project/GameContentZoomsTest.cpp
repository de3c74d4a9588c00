// A game content's close-up groups: which close-ups a node lists, one group
// per file within the content, where the groups are made, the saved copy
// that only records them, and the group that follows the location entered.
#include "tests/game/project/ZoomGroupTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class ContentCloseUps : public ZoomGroupFlowTest
{
protected:
    void SetUp() override
    {
        ZoomGroupFlowTest::SetUp();
        WriteObjects("drawer.meskmap", {{"Drawer", "CZoomContent"}, {"Key", "CHierarchyObject", "Drawer"},
                                        {"Lock", "CPopUpContent", "Drawer"}});
        WriteObjects("safe.meskmap", {{"Safe", "CZoomContent"}});
        WriteObjects("zkitchen.meskmap", {{"Floor"}, {"Shelf"}});
        WriteObjects("zhall.meskmap", {{"Stairs"}, {"Cupboard"}});
        WriteObjects("zpuzzle.meskmap", {{"Board"}});
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "zkitchen.meskmap");
        Aim(m_Kitchen, "Zoom Root", m_Ids["Shelf"]);
    }
    std::shared_ptr<CHierarchyObject> Group(const std::string& fileName) const
    {
        return m_Main->FindZoomGroup(fileName);
    }
    std::shared_ptr<CHierarchyObject> InMap(const std::shared_ptr<CProject_Hierarchy>& node,
                                            const std::string& path) const
    {
        std::shared_ptr<IHierarchy> map = m_Main->GetMapFor(node);
        return map ? map->FindObjectByPath(path) : nullptr;
    }

    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
};

TEST_F(ContentCloseUps, ALocationListsEveryCloseUpFileAndLoadsEachFileOnceUnderItsZoomRoot)
{
    CloseUp("Drawer1", m_Kitchen, "drawer.meskmap");
    CloseUp("NoFile", m_Kitchen, "");
    CloseUp("Drawer2", m_Kitchen, "drawer.meskmap");
    CloseUp("Safe", m_Kitchen, "safe.meskmap");
    // Only close-up nodes count.
    Node<CProject_Hierarchy>("Other", "CProject_Hierarchy", m_Kitchen, "safe.meskmap");
    m_Main->BuildMapTable();
    m_Main->Load(false);

    const SMapTableRecord* record = m_Main->GetMapTable().Find(m_Kitchen);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_CloseUpFiles,
              (std::vector<std::string>{"drawer.meskmap", "drawer.meskmap", "safe.meskmap"}));
    std::shared_ptr<CHierarchyObject> shelf = InMap(m_Kitchen, "Shelf");
    ASSERT_TRUE(shelf);
    EXPECT_EQ(ChildNames(shelf), (std::vector<std::string>{"Drawer1", "Safe"}));
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)), (std::vector<std::string>{"Floor", "Shelf"}));

    std::shared_ptr<CHierarchyObject> group = Group("drawer.meskmap");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetClassName(), "CZoomGroup");
    EXPECT_EQ(group->GetParent(), shelf);
    EXPECT_EQ(group->FindProperty("Filename", "")->GetText(), "drawer.meskmap");
    EXPECT_EQ(ChildNames(group), std::vector<std::string>{"Drawer"});
    // Fresh close-up contents start hidden, down to the pop-up inside one;
    // other objects keep their visibility.
    std::shared_ptr<IHierarchy> map = m_Main->GetMapFor(m_Kitchen);
    EXPECT_FALSE(IsShownFlag(map->FindObjectByPath("Shelf.Drawer1.Drawer")));
    EXPECT_FALSE(IsShownFlag(map->FindObjectByPath("Shelf.Drawer1.Drawer.Lock")));
    EXPECT_FALSE(IsShownFlag(map->FindObjectByPath("Shelf.Safe.Safe")));
}

TEST_F(ContentCloseUps, EnteringALocationAgainMakesNoNewGroups)
{
    CloseUp("Drawer", m_Kitchen, "drawer.meskmap");
    m_Main->BuildMapTable();
    m_Main->Load(false);
    std::shared_ptr<CHierarchyObject> group = Group("drawer.meskmap");
    for (int visit = 0; visit < 2; ++visit) {
        m_Main->RestoreZoomGroups(m_Kitchen);
        EXPECT_EQ(ChildNames(InMap(m_Kitchen, "Shelf")), std::vector<std::string>{"Drawer"}) << visit;
        EXPECT_EQ(Group("drawer.meskmap"), group) << visit;
    }
}

TEST_F(ContentCloseUps, AMinigamesGroupsHaveNoParentObjectAndOtherNodesLoadNone)
{
    auto puzzle = Node<CProject_Hierarchy>("Puzzle", "CProject_MiniGame", m_Main, "zpuzzle.meskmap");
    CloseUp("Safe", puzzle, "safe.meskmap");
    auto scene = Node<CProject_Hierarchy>("Scene", "CProject_HOGame", m_Main, "zhall.meskmap");
    CloseUp("Drawer", scene, "drawer.meskmap");
    m_Main->BuildMapTable();
    m_Main->Load(false);

    EXPECT_EQ(RootChildren(m_Main->GetMapFor(puzzle)), (std::vector<std::string>{"Board", "Safe"}));
    ASSERT_TRUE(Group("safe.meskmap"));
    EXPECT_EQ(Group("safe.meskmap")->GetHierarchy(), m_Main->GetMapFor(puzzle));
    EXPECT_EQ(Group("drawer.meskmap"), nullptr);
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(scene)), (std::vector<std::string>{"Stairs", "Cupboard"}));
    EXPECT_TRUE(m_Main->GetMapTable().Find(scene)->m_CloseUpFiles.empty());
}

TEST_F(ContentCloseUps, ALocationRestoredFromTheSaveRecordsTheGroupsItHoldsAndLoadsNothing)
{
    CloseUp("Drawer", m_Kitchen, "drawer.meskmap");
    m_Main->BuildMapTable();
    Player();
    m_Main->Load(false);
    ASSERT_TRUE(m_Main->Save(false));
    m_Main->Unload();
    EXPECT_EQ(Group("drawer.meskmap"), nullptr) << "released with the content";

    m_Main->Load(true);
    EXPECT_EQ(ChildNames(InMap(m_Kitchen, "Shelf")), std::vector<std::string>{"Drawer"});
    std::shared_ptr<CHierarchyObject> group = Group("drawer.meskmap");
    ASSERT_TRUE(group);
    EXPECT_EQ(group, InMap(m_Kitchen, "Shelf.Drawer"));
    EXPECT_EQ(ChildNames(group), std::vector<std::string>{"Drawer"});
    // A reload lists the files afresh instead of adding to the old list.
    EXPECT_EQ(m_Main->GetMapTable().Find(m_Kitchen)->m_CloseUpFiles, std::vector<std::string>{"drawer.meskmap"});
}

TEST_F(ContentCloseUps, AGroupTwoLocationsListMovesIntoTheRootOfTheLocationEntered)
{
    auto hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "zhall.meskmap");
    Aim(hall, "Zoom Root", m_Ids["Cupboard"]);
    CloseUp("Drawer", m_Kitchen, "drawer.meskmap");
    CloseUp("Drawer", hall, "drawer.meskmap");
    m_Main->BuildMapTable();
    m_Main->Load(false);

    // The map loaded first made the group under its zoom root.
    std::shared_ptr<CHierarchyObject> group = Group("drawer.meskmap");
    ASSERT_TRUE(group);
    const bool kitchenFirst = group->GetHierarchy() == m_Main->GetMapFor(m_Kitchen);
    const std::shared_ptr<CProject_Hierarchy> first = kitchenFirst ? m_Kitchen : hall;
    const std::shared_ptr<CProject_Hierarchy> second = kitchenFirst ? hall : m_Kitchen;
    const std::shared_ptr<CHierarchyObject> firstRoot = InMap(first, kitchenFirst ? "Shelf" : "Cupboard");
    EXPECT_EQ(group->GetParent(), firstRoot);
    EXPECT_TRUE(ChildNames(InMap(second, kitchenFirst ? "Cupboard" : "Shelf")).empty());

    m_Main->RestoreZoomGroups(first);
    EXPECT_EQ(group->GetParent(), firstRoot) << "a group in the map entered stays";

    m_Main->RestoreZoomGroups(second);
    EXPECT_EQ(group->GetHierarchy(), m_Main->GetMapFor(second));
    EXPECT_EQ(group->GetParent(), m_Main->GetMapFor(second)->GetRoot());
    EXPECT_EQ(ChildNames(group), std::vector<std::string>{"Drawer"});

    m_Main->RestoreZoomGroups(first);
    EXPECT_EQ(group->GetHierarchy(), m_Main->GetMapFor(first));
    EXPECT_EQ(group->GetParent(), m_Main->GetMapFor(first)->GetRoot()) << "not back under the zoom root";
    EXPECT_EQ(Group("drawer.meskmap"), group);
}

TEST_F(ContentCloseUps, AGroupThatNoLongerLivesIsPassedOver)
{
    auto hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "zhall.meskmap");
    CloseUp("Drawer", m_Kitchen, "drawer.meskmap");
    CloseUp("Drawer", hall, "drawer.meskmap");
    m_Main->BuildMapTable();
    m_Main->Load(false);
    std::shared_ptr<CHierarchyObject> group = Group("drawer.meskmap");
    ASSERT_TRUE(group);
    std::shared_ptr<IHierarchy> holder = group->GetHierarchy();
    holder->RemoveObject(group);
    group.reset();
    const std::vector<std::string> kitchen = RootChildren(m_Main->GetMapFor(m_Kitchen));
    const std::vector<std::string> hallTop = RootChildren(m_Main->GetMapFor(hall));
    m_Main->RestoreZoomGroups(m_Kitchen);
    m_Main->RestoreZoomGroups(hall);
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(m_Kitchen)), kitchen);
    EXPECT_EQ(RootChildren(m_Main->GetMapFor(hall)), hallTop);
}

} // namespace
} // namespace Kelvo::Test
