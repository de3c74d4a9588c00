// The graph character: placing, walking with scale and speed, turning back,
// transition animations, the events of a walk, clicks on nodes and the
// drawing depth.
#include "tests/game/chat/graph/GraphTestSupport.h"

#include "graphics/interface/IGfxObject.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo::test {
namespace {

class GraphCharacterTest : public GraphFixture
{
protected:
    // A at x 0, B at x 120: a segment of distance 120.
    void MakeLine(float scaleA = 1.0f, float scaleB = 1.0f)
    {
        m_A = Node("A", 0.0f, 200.0f, scaleA);
        m_B = Node("B", 120.0f, 200.0f, scaleB);
        Connect(m_A, m_B, 120);
        m_Graph->OnLoad();
        m_Hero = Character();
        Set(m_Hero, "Idle Animation", "idle.png");
        Set(m_Hero, "Left Animation", "walk_left.png");
        Set(m_Hero, "Right Animation", "walk_right.png");
        ASSERT_TRUE(m_Hero->MoveTo(m_A));
    }
    float X() const { return m_Hero->GetPosition().x; }

    std::shared_ptr<CGraphNode> m_A;
    std::shared_ptr<CGraphNode> m_B;
    std::shared_ptr<CGraphCharacter> m_Hero;
};

TEST_F(GraphCharacterTest, TheFirstMovePlacesTheCharacterAtOnceWithoutEvents)
{
    auto a = Node("A", 40.0f, 60.0f, 0.75f);
    auto hero = Character();
    HearMoveEnded(hero);
    Set(hero, "Idle Animation", "idle.png");
    EXPECT_FALSE(hero->IsInNode(a));

    bool started = true;
    ASSERT_TRUE(hero->MoveToNode(a, started));
    EXPECT_FALSE(started);
    EXPECT_EQ(hero->GetPosition(), (vec2{40.0f, 60.0f}));
    EXPECT_EQ(hero->GetScale(), (vec2{0.75f, 0.75f}));
    EXPECT_EQ(hero->GetTextureName(), "idle.png");
    EXPECT_TRUE(hero->IsInNode(a));
    // Sent where it stands: true, not started, still no event.
    ASSERT_TRUE(hero->MoveToNode(a, started));
    EXPECT_FALSE(started);
    EXPECT_TRUE(TakeMapJournal().empty());
    EXPECT_FALSE(hero->MoveToNode(nullptr, started));
}

TEST_F(GraphCharacterTest, AWalkOfTheSpeedsDistanceTakesOneSecondOnALine)
{
    MakeLine();
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    EXPECT_EQ(m_Hero->GetTextureName(), "idle.png");
    m_Hero->Update(0.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(m_Hero->GetProgress(), 0.0f);

    m_Hero->Update(0.25f);
    EXPECT_EQ(m_Hero->GetTextureName(), "walk_right.png");
    EXPECT_NEAR(X(), 30.0f, 1e-3f);
    m_Hero->Update(0.5f);
    EXPECT_NEAR(X(), 90.0f, 1e-3f);
    EXPECT_FALSE(m_Hero->IsInNode(m_B));
    m_Hero->Update(0.25f);
    EXPECT_FLOAT_EQ(X(), 120.0f);
    EXPECT_TRUE(m_Hero->IsInNode(m_B));
    EXPECT_EQ(m_Hero->GetTextureName(), "idle.png");
}

TEST_F(GraphCharacterTest, ScaleAndSpeedFollowTheNodesScalesAlongTheWay)
{
    MakeLine(0.5f, 1.5f);
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.5f);
    EXPECT_NEAR(X() / 120.0f, 0.375f, 1e-4f);
    EXPECT_NEAR(m_Hero->GetScale().x, 0.875f, 1e-4f);
    // Midpoint at e where 0.5e + 0.5e^2 = 0.5: e = (sqrt(5) - 1) / 2.
    m_Hero->Update((std::sqrt(5.0f) - 1.0f) / 2.0f - 0.5f);
    EXPECT_NEAR(X(), 60.0f, 1e-2f);
    m_Hero->Update(1.0f);
    EXPECT_FLOAT_EQ(X(), 120.0f);
    EXPECT_EQ(m_Hero->GetScale(), (vec2{1.5f, 1.5f}));
}

TEST_F(GraphCharacterTest, SentBackToTheNodeItWalksFromItTurnsAtOnce)
{
    MakeLine();
    HearMoveEnded(m_Hero);
    AddJournalAction(m_A, "OnEnter", "A enter");
    AddJournalAction(m_A, "OnLeave", "A leave");
    AddJournalAction(m_B, "OnLeave", "B leave");
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.3f);
    EXPECT_NEAR(m_Hero->GetProgress(), 0.3f, 1e-5f);

    ASSERT_TRUE(m_Hero->MoveTo(m_A));
    EXPECT_NEAR(m_Hero->GetProgress(), 0.7f, 1e-5f);
    EXPECT_EQ(m_Hero->GetCurrentNode(), m_B);
    m_Hero->Update(0.1f);
    EXPECT_EQ(m_Hero->GetTextureName(), "walk_left.png");
    EXPECT_NEAR(X(), 24.0f, 1e-3f);
    m_Hero->Update(0.2f);
    EXPECT_TRUE(m_Hero->IsInNode(m_A));
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnMoveEnded true", "A leave", "OnMoveEnded true",
                                                          "B leave", "A enter", "OnMoveEnded false"}));
}

TEST_F(GraphCharacterTest, SentToTheNodeItWalksTowardItGoesOn)
{
    MakeLine();
    HearMoveEnded(m_Hero);
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.5f);
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    EXPECT_NEAR(m_Hero->GetProgress(), 0.5f, 1e-5f);
    m_Hero->Update(0.5f);
    EXPECT_TRUE(m_Hero->IsInNode(m_B));
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnMoveEnded true", "OnMoveEnded true",
                                                          "OnMoveEnded false"}));
}

TEST_F(GraphCharacterTest, AnExistingTransitionPlaysOnceBeforeTheWalk)
{
    MakeLine();
    m_Files->File("idle_to_walk_right.png");
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.5f);
    EXPECT_EQ(m_Hero->GetTextureName(), "idle_to_walk_right.png");
    EXPECT_FALSE(m_Hero->IsLooped());
    EXPECT_FLOAT_EQ(X(), 0.0f);
    m_Hero->Update(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f);

    m_Hero->HandleAnimationEnd();
    m_Hero->Update(0.5f);
    EXPECT_EQ(m_Hero->GetTextureName(), "walk_right.png");
    EXPECT_NEAR(X(), 60.0f, 1e-3f);
}

TEST_F(GraphCharacterTest, TransitionNamesKeepTheFirstNamesExtension)
{
    MakeLine();
    m_Files->File("stand_to_walk_right");
    Set(m_Hero, "Idle Animation", "stand");
    m_Hero->SetTextureName("stand");
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.1f);
    EXPECT_EQ(m_Hero->GetTextureName(), "stand_to_walk_right");
}

TEST_F(GraphCharacterTest, AZeroLengthSegmentEndsInTheFirstUpdate)
{
    m_A = Node("A", 0.0f, 0.0f);
    m_B = Node("B", 0.0f, 0.0f);
    Connect(m_A, m_B);
    m_Graph->Rebuild();
    m_Hero = Character();
    m_Hero->MoveTo(m_A);
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.001f);
    EXPECT_TRUE(m_Hero->IsInNode(m_B));
}

TEST_F(GraphCharacterTest, MovesFailWithoutGraphOrPath)
{
    MakeLine();
    auto lone = Node("Lone", 300.0f, 0.0f);
    EXPECT_FALSE(m_Hero->MoveTo(lone));
    Set(m_B, "Active", "0");
    EXPECT_FALSE(m_Hero->MoveTo(m_B));
    Set(m_B, "Active", "1");
    SetRef(m_Hero, "Graph", m_A);
    EXPECT_FALSE(m_Hero->MoveTo(m_B));
}

// Five nodes, one connection one way: A - B - C, C -> D one way, D - E.
class GraphWalkTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < 5; ++i) {
            m_Nodes.push_back(Node(names[i], 100.0f * static_cast<float>(i), 300.0f));
            AddJournalAction(m_Nodes[i], "OnEnter", std::string("OnEnter ") + names[i]);
            AddJournalAction(m_Nodes[i], "OnLeave", std::string("OnLeave ") + names[i]);
        }
        Connect(m_Nodes[0], m_Nodes[1]);
        Connect(m_Nodes[1], m_Nodes[2]);
        Connect(m_Nodes[2], m_Nodes[3], 0, false);
        Connect(m_Nodes[3], m_Nodes[4]);
        m_Graph->OnLoad();
        m_Hero = Character("Hero");
        m_Other = Character("Other");
        HearMoveEnded(m_Hero);
        m_Hero->MoveTo(m_Nodes[0]);
        m_Other->MoveTo(m_Nodes[4]);
    }
    void Walk(float seconds)
    {
        for (int i = 0; i < 40 && seconds > 0.0f; ++i, seconds -= 0.1f)
            m_Hero->Update(0.1f);
    }

    std::vector<std::shared_ptr<CGraphNode>> m_Nodes;
    std::shared_ptr<CGraphCharacter> m_Hero;
    std::shared_ptr<CGraphCharacter> m_Other;
};

TEST_F(GraphWalkTest, AClickOnANodeSendsTheFirstLoadedCharacterAndTheWalkRaisesItsEvents)
{
    EXPECT_EQ(CGraphCharacter::GetDefaultCharacter(), m_Hero);
    m_Nodes[2]->OnClick(CLICK_LEFT, m_Nodes[2]->GetGlobalPosition());
    EXPECT_FALSE(m_Hero->IsInNode(m_Nodes[2]));
    Walk(0.9f);
    EXPECT_FALSE(m_Hero->IsInNode(m_Nodes[2]));
    Walk(1.0f);
    EXPECT_TRUE(m_Hero->IsInNode(m_Nodes[2]));
    EXPECT_TRUE(m_Other->IsInNode(m_Nodes[4]));
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnMoveEnded true", "OnLeave A", "OnEnter B", "OnLeave B",
                                                          "OnEnter C", "OnMoveEnded false"}));
}

TEST_F(GraphWalkTest, OneWayConnectionsAreWalkedOnlyForward)
{
    ASSERT_TRUE(m_Hero->MoveTo(m_Nodes[4]));
    Walk(5.0f);
    EXPECT_TRUE(m_Hero->IsInNode(m_Nodes[4]));
    EXPECT_FALSE(m_Hero->MoveTo(m_Nodes[0]));
}

TEST_F(GraphWalkTest, AWalkWhosePathClosesStopsOnTheNodeReached)
{
    ASSERT_TRUE(m_Hero->MoveTo(m_Nodes[2]));
    Walk(0.5f);
    Set(m_Nodes[2], "Active", "0");
    Walk(2.0f);
    EXPECT_EQ(m_Hero->GetCurrentNode(), m_Nodes[1]);
    EXPECT_FALSE(m_Hero->IsWalking());
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnMoveEnded true", "OnLeave A", "OnEnter B"}));
}

TEST_F(GraphWalkTest, ASecondCharacterLoadedWhileTheFirstLivesIsNotTheDefault)
{
    EXPECT_EQ(CGraphCharacter::GetDefaultCharacter(), m_Hero);
    m_Map->RemoveObject(m_Hero);
    m_Hero.reset();
    EXPECT_EQ(CGraphCharacter::GetDefaultCharacter(), nullptr);
    auto third = Character("Third");
    EXPECT_EQ(CGraphCharacter::GetDefaultCharacter(), third);
}

TEST_F(GraphWalkTest, TheCharacterIsDrawnAtTheDepthOfItsNode)
{
    auto image = m_Hero->CreateGraphicObject(0);
    if (!image)
        GTEST_SKIP() << "the panel makes no drawable here";
    m_Nodes[0]->SetRenderIndex(77);
    m_Hero->RenumberGfxObjects(true);
    for (const auto& drawable : m_Hero->GetGfxObjects())
        EXPECT_EQ(drawable->GetRenderOrder(), 77);
}

} // namespace
} // namespace Kelvo::test
