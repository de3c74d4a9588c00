// The graph's script actions and condition: sending characters, actions run
// on arrival, switching nodes and connections, and where a character stands.
#include "game/chat/graph/GraphActions.h"
#include "tests/game/chat/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::test {
namespace {

class GraphActionsTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_A = Node("A", 0.0f, 0.0f, 1.0f, "CNotedGraphNode");
        m_B = Node("B", 100.0f, 0.0f);
        m_C = Node("C", 200.0f, 0.0f);
        m_AB = Connect(m_A, m_B);
        Connect(m_B, m_C);
        m_Graph->OnLoad();
        m_Hero = Character();
        m_Hero->MoveTo(m_A);
    }
    template <class T>
    std::shared_ptr<T> Action(const std::string& name, const std::string& className,
                              const std::shared_ptr<CHierarchyObject>& node)
    {
        auto action = Make<T>(name, className);
        if (node)
            SetRef(action, className == "CActivateGraphConnectionAction" ||
                                   className == "CDeactivateGraphConnectionAction"
                               ? "Target Connection"
                               : "Target Node",
                   node);
        return action;
    }
    void Walk(float seconds)
    {
        for (; seconds > 0.0f; seconds -= 0.25f)
            m_Hero->Update(0.25f);
    }

    std::shared_ptr<CGraphNode> m_A;
    std::shared_ptr<CGraphNode> m_B;
    std::shared_ptr<CGraphNode> m_C;
    std::shared_ptr<CGraphConnection> m_AB;
    std::shared_ptr<CGraphCharacter> m_Hero;
};

TEST_F(GraphActionsTest, MoveSendsTheDefaultCharacterWhenNoneIsNamed)
{
    auto move = Action<CMoveCharacterToNodeAction>("Move", "CMoveCharacterToNodeAction", m_C);
    auto there = Action<CIsCharacterInNodeCondition>("There", "CIsCharacterInNodeCondition", m_C);
    EXPECT_TRUE(move->Fire());
    EXPECT_FALSE(there->Check());
    Walk(1.0f);
    EXPECT_FALSE(there->Check());
    Walk(1.0f);
    EXPECT_TRUE(there->Check());

    auto nowhere = Action<CMoveCharacterToNodeAction>("Nowhere", "CMoveCharacterToNodeAction", nullptr);
    EXPECT_FALSE(nowhere->Fire());
    auto unnamed = Action<CIsCharacterInNodeCondition>("Unnamed", "CIsCharacterInNodeCondition", nullptr);
    EXPECT_FALSE(unnamed->Check());
}

TEST_F(GraphActionsTest, TheNamedCharacterGoesRatherThanTheDefault)
{
    auto other = Character("Other");
    other->MoveTo(m_C);
    auto move = Action<CMoveCharacterToNodeAction>("Move", "CMoveCharacterToNodeAction", m_B);
    SetRef(move, "Target Character", other);
    EXPECT_TRUE(move->Fire());
    Walk(1.0f);
    for (int i = 0; i < 5; ++i)
        other->Update(0.25f);
    EXPECT_TRUE(other->IsInNode(m_B));
    EXPECT_TRUE(m_Hero->IsInNode(m_A));
}

TEST_F(GraphActionsTest, InvokeRunsItsActionsAtOnceWhereTheCharacterStands)
{
    auto invoke = Action<CInvokeActionInNode>("Invoke", "CInvokeActionInNode", m_A);
    AddJournalAction(invoke, "Actions", "Ran");
    EXPECT_TRUE(invoke->Fire());
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"Ran"}));
}

TEST_F(GraphActionsTest, InvokeRunsItsActionsOnArrivalOnce)
{
    auto invoke = Action<CInvokeActionInNode>("Invoke", "CInvokeActionInNode", m_C);
    AddJournalAction(invoke, "Actions", "Ran");
    EXPECT_TRUE(invoke->Fire());
    EXPECT_TRUE(invoke->Fire());
    EXPECT_TRUE(TakeMapJournal().empty());
    Walk(2.0f);
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"Ran"}));
    // The wait ended with the arrival: the next walk runs nothing.
    m_Hero->MoveTo(m_A);
    Walk(2.0f);
    EXPECT_TRUE(TakeMapJournal().empty());
}

TEST_F(GraphActionsTest, AListenerBehindAWaitingInvokeHearsTheArrivalToo)
{
    auto invoke = Action<CInvokeActionInNode>("Invoke", "CInvokeActionInNode", m_C);
    AddJournalAction(invoke, "Actions", "Ran");
    EXPECT_TRUE(invoke->Fire());
    auto listener = Make<CObjectsJournalAction>("Listener", "CObjectsJournalAction");
    ASSERT_TRUE(m_Hero->ConnectTrigger("OnMoveEnded", listener, "Note"));
    Walk(2.0f);
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"Ran", "note:Listener"}));
}

TEST_F(GraphActionsTest, AnyNewMoveBeforeArrivalCancelsAnEarlierInvoke)
{
    auto first = Action<CInvokeActionInNode>("First", "CInvokeActionInNode", m_C);
    AddJournalAction(first, "Actions", "First ran");
    auto second = Action<CInvokeActionInNode>("Second", "CInvokeActionInNode", m_C);
    AddJournalAction(second, "Actions", "Second ran");
    EXPECT_TRUE(first->Fire());
    Walk(0.5f);
    EXPECT_TRUE(second->Fire());
    Walk(2.0f);
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"Second ran"}));

    // A click toward the same node supersedes the wait too.
    auto back = Action<CInvokeActionInNode>("Back", "CInvokeActionInNode", m_A);
    AddJournalAction(back, "Actions", "Back ran");
    EXPECT_TRUE(back->Fire());
    m_A->OnClick(CLICK_LEFT, m_A->GetGlobalPosition());
    Walk(3.0f);
    EXPECT_TRUE(m_Hero->IsInNode(m_A));
    EXPECT_TRUE(TakeMapJournal().empty());
}

TEST_F(GraphActionsTest, AFailedMoveRunsNothing)
{
    Set(m_C, "Active", "0");
    auto invoke = Action<CInvokeActionInNode>("Invoke", "CInvokeActionInNode", m_C);
    AddJournalAction(invoke, "Actions", "Ran");
    EXPECT_FALSE(invoke->Fire());
    Walk(3.0f);
    EXPECT_TRUE(TakeMapJournal().empty());
}

TEST_F(GraphActionsTest, SwitchingNodesAnnouncesOnlyChangesAndAnswersTrue)
{
    auto noted = std::dynamic_pointer_cast<CNotedGraphNode>(m_A);
    ASSERT_TRUE(noted);
    auto activate = Action<CActivateGraphNodeAction>("On", "CActivateGraphNodeAction", m_A);
    auto deactivate = Action<CDeactivateGraphNodeAction>("Off", "CDeactivateGraphNodeAction", m_A);
    noted->m_Announced.clear();
    EXPECT_TRUE(activate->Fire());
    EXPECT_TRUE(noted->m_Announced.empty());
    EXPECT_TRUE(deactivate->Fire());
    EXPECT_FALSE(m_A->IsActive());
    EXPECT_EQ(noted->m_Announced, (std::vector<std::string>{"Active"}));
    EXPECT_TRUE(deactivate->Fire());
    EXPECT_EQ(noted->m_Announced.size(), 1u);
    EXPECT_TRUE(activate->Fire());
    EXPECT_TRUE(m_A->IsActive());

    auto unnamed = Action<CActivateGraphNodeAction>("Unnamed", "CActivateGraphNodeAction", nullptr);
    EXPECT_FALSE(unnamed->Fire());
}

TEST_F(GraphActionsTest, SwitchingConnectionsChangesThePathsCharactersMayTake)
{
    auto off = Action<CDeactivateGraphConnectionAction>("Off", "CDeactivateGraphConnectionAction", m_AB);
    auto on = Action<CActivateGraphConnectionAction>("On", "CActivateGraphConnectionAction", m_AB);
    EXPECT_TRUE(off->Fire());
    EXPECT_FALSE(m_AB->IsActive());
    EXPECT_FALSE(m_Hero->MoveTo(m_B));
    EXPECT_TRUE(on->Fire());
    EXPECT_TRUE(m_Hero->MoveTo(m_B));
    auto unnamed = Action<CActivateGraphConnectionAction>("Unnamed", "CActivateGraphConnectionAction", nullptr);
    EXPECT_FALSE(unnamed->Fire());
}

TEST_F(GraphActionsTest, TheAnimationActionDoesNothingAndAnswersFalse)
{
    auto play = Action<CPlayCharacterAnimationAction>("Play", "CPlayCharacterAnimationAction", m_B);
    Set(play, "Animation", "wave.png");
    const std::string shown = m_Hero->GetTextureName();
    EXPECT_FALSE(play->Fire());
    EXPECT_EQ(m_Hero->GetTextureName(), shown);
    EXPECT_TRUE(m_Hero->IsInNode(m_A));
}

} // namespace
} // namespace Kelvo::test
