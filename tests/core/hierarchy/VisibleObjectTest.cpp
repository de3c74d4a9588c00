#include "tests/core/hierarchy/HierarchyTestSupport.h"

namespace Kelvo::Test {
namespace {

using Log = std::vector<std::string>;

class VisibleObjectTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Map = NewMap("Castle");
        m_Parent = Make<CTestVisible>(m_Map, "Parent");
        m_Child = Make<CTestVisible>(m_Map, "Child", m_Parent);
        EventLog().clear();
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CTestVisible> m_Parent;
    std::shared_ptr<CTestVisible> m_Child;
};

TEST_F(VisibleObjectTest, ShowOnAVisibleObjectAndHideOnAHiddenOneDoNothing)
{
    m_Parent->ShowDirect();
    m_Parent->Show(SEventCallInfo());
    EXPECT_TRUE(EventLog().empty());
    m_Parent->Hide();
    EventLog().clear();
    m_Parent->Hide();
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(VisibleObjectTest, EventsFollowTheStateAndTheSubtreeRefresh)
{
    m_Parent->Hide();
    EXPECT_EQ(EventLog(), (Log{"Parent:VisibilityChanged", "Parent:VisibilityChanged", "Child:VisibilityChanged",
                               "Parent:OnHide"}));
    EventLog().clear();
    m_Parent->ShowDirect();
    EXPECT_EQ(EventLog(), (Log{"Parent:VisibilityChanged", "Parent:VisibilityChanged", "Child:VisibilityChanged",
                               "Parent:OnShow"}));
}

TEST_F(VisibleObjectTest, VisibilityIsInheritedWhileTheOwnBitStays)
{
    m_Parent->Hide();
    EXPECT_FALSE(m_Child->IsVisibleInTree());
    EXPECT_TRUE(m_Child->IsVisibleFlagSet());
    m_Parent->ShowDirect();
    EXPECT_TRUE(m_Child->IsVisibleInTree());
    m_Child->Hide();
    EXPECT_FALSE(m_Child->IsVisibleInTree());
    EXPECT_TRUE(m_Parent->IsVisibleInTree());
}

TEST_F(VisibleObjectTest, PlainObjectsBetweenAreSkipped)
{
    auto plain = Make<CTestNode>(m_Map, "Plain", m_Parent);
    auto grandChild = Make<CTestVisible>(m_Map, "Grand", plain);
    EXPECT_EQ(grandChild->GetVisibleParent(), m_Parent);
    m_Parent->Hide();
    EXPECT_FALSE(grandChild->IsVisibleInTree());

    std::vector<std::shared_ptr<CVisibleObject>> visible;
    m_Parent->CollectVisibleObjects(visible);
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0], m_Parent);
    EXPECT_EQ(visible[1], m_Child);
    EXPECT_EQ(visible[2], grandChild);
}

class RootTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Map = NewMap("Castle");
        m_Root = Make<CTestRoot>(m_Map, "root");
        EventLog().clear();
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CTestRoot> m_Root;
};

TEST_F(RootTest, AnswersWithTheMapsName)
{
    EXPECT_EQ(m_Map->GetRoot(), m_Root);
    EXPECT_EQ(m_Root->GetName(), "Castle");
    m_Map->SetName("");
    EXPECT_EQ(m_Root->GetName(), "root");
}

TEST_F(RootTest, LocationEventsAndTheFirstVisit)
{
    auto door = Make<CTestNode>(m_Map, "Door");
    EXPECT_TRUE(door->IsFirstEnter());
    m_Map->Activate();
    EXPECT_EQ(EventLog(), (Log{"Castle:OnEnterLocation", "Castle:OnFirstEnterLocation", "Door:Activated"}));
    EXPECT_TRUE(door->IsFirstEnter());

    EventLog().clear();
    m_Map->Deactivate();
    EXPECT_EQ(EventLog(), (Log{"Castle:OnLeaveLocation", "Door:Deactivated"}));

    EventLog().clear();
    m_Map->Activate();
    EXPECT_EQ(EventLog(), (Log{"Castle:OnEnterLocation", "Door:Activated"}));
    EXPECT_FALSE(door->IsFirstEnter());
    EXPECT_TRUE(m_Root->IsFirstEnterPassed());
}

} // namespace
} // namespace Kelvo::Test
