// The graph character: placing, walking with scale and speed, turning back,
// transition animations, the events of a walk, clicks on nodes and the
// drawing depth.
#include "tests/game/chat/graph/GraphTestSupport.h"

#include "game/chat/graph/GraphActions.h"
#include "graphics/interface/IGfxObject.h"
#include "tests/game/chat/MapPlay.h"
#include "widgets/Widget.h"
#include "widgets/input/WidgetInputFactories.h"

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
    (*m_Lines->m_FrameCounts)["idle_to_walk_right.png"] = 1;
    (*m_Lines->m_FrameCounts)["walk_right.png"] = 2;
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.5f);
    EXPECT_EQ(m_Hero->GetTextureName(), "idle_to_walk_right.png");
    EXPECT_FALSE(m_Hero->IsLooped());
    EXPECT_FLOAT_EQ(X(), 0.0f);
    m_Hero->Update(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "its one frame lasts a second";

    // The frame runs out: the panel ends the transition and the walk starts.
    m_Hero->Update(0.5f);
    EXPECT_EQ(m_Hero->GetTextureName(), "walk_right.png");
    EXPECT_TRUE(m_Hero->IsLooped());
    EXPECT_NEAR(X(), 60.0f, 1e-3f);
}

TEST_F(GraphCharacterTest, ATransitionThatIsAStillPictureIsShownForOneFrame)
{
    MakeLine();
    m_Files->File("idle_to_walk_right.png");
    m_Files->File("walk_right_to_idle.png");
    ASSERT_TRUE(m_Hero->MoveTo(m_B));
    m_Hero->Update(0.25f);
    EXPECT_EQ(m_Hero->GetTextureName(), "idle_to_walk_right.png");
    EXPECT_FLOAT_EQ(X(), 0.0f);
    m_Hero->Update(0.25f);
    EXPECT_EQ(m_Hero->GetTextureName(), "walk_right.png") << "a still picture has no end to wait for";
    EXPECT_NEAR(X(), 30.0f, 1e-3f);

    m_Hero->Update(0.75f);
    EXPECT_FALSE(m_Hero->IsInNode(m_B)) << "arrived, the transition to idle to come";
    m_Hero->Update(0.25f);
    EXPECT_EQ(m_Hero->GetTextureName(), "walk_right_to_idle.png");
    EXPECT_FALSE(m_Hero->IsInNode(m_B));
    m_Hero->Update(0.25f);
    EXPECT_EQ(m_Hero->GetTextureName(), "idle.png");
    EXPECT_TRUE(m_Hero->IsInNode(m_B));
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

// The walk as the player starts it: clicks on 40 x 40 nodes go through the
// input service's queue, and the map's frames move the character.
class GraphWalkPlayTest : public GraphWalkTest
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        GraphWalkTest::SetUp();
        m_Play.m_Map = m_Map;
        ASSERT_TRUE(m_Play.Install());
        for (const auto& node : m_Nodes) {
            Set(node, "Width", "40");
            Set(node, "Height", "40");
        }
        TakeMapJournal();
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        if (m_Loaded)
            m_Loaded->Clear();
        GraphWalkTest::TearDown();
    }
    void Frame() { m_Play.Frame(); }
    void Play(float seconds) { m_Play.Play(seconds); }
    void ClickNode(size_t index)
    {
        const std::shared_ptr<CGraphNode>& node = m_Nodes.at(index);
        m_Play.Pointer().Click(node->LocalToGlobal({20.0f, 20.0f}, true));
    }
    // The fixture's objects are those of the loaded map from then on.
    void SaveAndLoad()
    {
        m_Graph.reset();
        m_Hero.reset();
        m_Other.reset();
        for (auto& node : m_Nodes)
            node.reset();
        m_Loaded = m_Play.SaveAndLoad();
        ASSERT_TRUE(m_Loaded);
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (size_t i = 0; i < m_Nodes.size(); ++i) {
            m_Nodes[i] = std::dynamic_pointer_cast<CGraphNode>(m_Loaded->FindObjectByPath(names[i]));
            ASSERT_TRUE(m_Nodes[i]) << names[i];
        }
        m_Hero = std::dynamic_pointer_cast<CGraphCharacter>(m_Loaded->FindObjectByPath("Hero"));
        ASSERT_TRUE(m_Hero);
    }

    CMapPlay m_Play;
    std::shared_ptr<CHierarchy> m_Loaded;
};

TEST_F(GraphWalkPlayTest, AClickedNodeIsWalkedToOverFramesAndASecondClickTurnsTheCharacter)
{
    ClickNode(2);
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnMoveEnded true", "OnLeave A"}));
    EXPECT_TRUE(m_Hero->IsWalking());
    Play(1.0f);
    EXPECT_EQ(m_Hero->GetCurrentNode(), m_Nodes[1]) << "on its way to C, past B";
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnEnter B", "OnLeave B"}));
    EXPECT_GT(m_Hero->GetPosition().x, 100.0f);

    // Sent back to B while walking from it: it turns where it is.
    ClickNode(1);
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnMoveEnded true", "OnLeave C"}));
    const float turned = m_Hero->GetPosition().x;
    Frame();
    EXPECT_LT(m_Hero->GetPosition().x, turned) << "walking back";
    Play(1.0f);
    EXPECT_TRUE(m_Hero->IsInNode(m_Nodes[1]));
    EXPECT_FLOAT_EQ(m_Hero->GetPosition().x, 100.0f);
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnEnter B", "OnMoveEnded false"}));
    EXPECT_TRUE(m_Other->IsInNode(m_Nodes[4])) << "only the default character answers clicks";
}

TEST_F(GraphWalkPlayTest, AConnectionClosedBeforeASaveStaysClosedInTheLoadedGraph)
{
    auto close = Make<CDeactivateGraphConnectionAction>("Close", "CDeactivateGraphConnectionAction");
    SetRef(close, "Target Connection", m_Map->FindObjectByPath("Graph.B-C"));
    ASSERT_TRUE(close->Fire());
    close.reset();
    // What the location's script does on entering: the character is placed.
    auto place = Make<CMoveCharacterToNodeAction>("Place", "CMoveCharacterToNodeAction");
    SetRef(place, "Target Node", m_Nodes[0]);
    place.reset();
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    EXPECT_EQ(CGraphCharacter::GetDefaultCharacter(), m_Hero) << "the first character loaded";
    EXPECT_FALSE(m_Hero->GetCurrentNode()) << "where it stood is not kept";
    TakeMapJournal();

    place = std::dynamic_pointer_cast<CMoveCharacterToNodeAction>(m_Loaded->FindObjectByPath("Place"));
    ASSERT_TRUE(place);
    ASSERT_TRUE(place->Fire());
    ClickNode(2);
    Play(2.0f);
    EXPECT_TRUE(m_Hero->IsInNode(m_Nodes[0])) << "C lies behind the closed connection";
    ClickNode(1);
    Play(1.0f);
    EXPECT_TRUE(m_Hero->IsInNode(m_Nodes[1]));
    EXPECT_EQ(TakeMapJournal(), (std::vector<std::string>{"OnMoveEnded true", "OnMoveEnded true", "OnLeave A",
                                                          "OnEnter B", "OnMoveEnded false"}));
}

} // namespace
} // namespace Kelvo::test
