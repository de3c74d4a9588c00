// The graph: distances and animation kinds of connections, edge lists, the
// cheapest-path search and the debug overlay.
#include "tests/game/chat/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace Kelvo::test {
namespace {

using Steps = std::vector<SGraphPathStep>;

class GraphTest : public GraphFixture
{
protected:
    // The plain search over the sorted list and FindPath must give the same
    // steps; FindPath's are returned.
    bool Find(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to, Steps& steps)
    {
        Steps reference;
        const bool referenceFound = m_Graph->FindPathSortedList(from, to, reference);
        const bool found = m_Graph->FindPath(from, to, steps);
        EXPECT_EQ(found, referenceFound);
        EXPECT_EQ(Described(steps), Described(reference));
        return found;
    }
    static std::vector<std::string> Described(const Steps& steps)
    {
        std::vector<std::string> lines;
        for (const SGraphPathStep& step : steps)
            lines.push_back(step.m_From->GetName() + ">" + step.m_To->GetName() + " " +
                            std::to_string(step.m_Distance) + " " + std::to_string(step.m_ForwardKind) + "/" +
                            std::to_string(step.m_BackwardKind) + " " + step.m_CustomAnimation + "/" +
                            step.m_ReverseCustomAnimation);
        return lines;
    }
    static std::vector<std::string> NodesOf(const Steps& steps)
    {
        std::vector<std::string> names;
        for (const SGraphPathStep& step : steps)
            names.push_back(step.m_From->GetName() + ">" + step.m_To->GetName());
        return names;
    }
};

struct SDistanceCase
{
    float startScale;
    float endScale;
    uint32_t custom;
    uint32_t distance;
};

TEST_F(GraphTest, DistanceIsMeasuredInUnscaledCharacterUnitsUnlessFixed)
{
    const SDistanceCase cases[] = {
        {1.0f, 1.0f, 0, 100}, {0.5f, 1.5f, 0, 100}, {0.5f, 0.5f, 0, 201}, {1.0f, 1.0f, 7, 7}, {0.5f, 0.5f, 7, 7},
    };
    for (const SDistanceCase& test : cases) {
        auto a = Node("A", 100.0f, 50.0f, test.startScale);
        auto b = Node("B", 200.0f, 50.0f, test.endScale);
        auto connection = Connect(a, b, test.custom);
        EXPECT_EQ(connection->GetDistance(), test.distance) << test.startScale << " " << test.endScale;
        m_Map->Clear();
        m_Graph = Make<CGraph>("Graph", "CGraph");
    }
}

TEST_F(GraphTest, AConnectionWithoutBothNodesIsAsFarAsItGetsAndHasNoAnimation)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto connection = Make<CGraphConnection>("Loose", "CGraphConnection", m_Graph);
    SetRef(connection, "Start Node", a);
    EXPECT_EQ(connection->GetDistance(), 0xFFFFFFFFu);
    EXPECT_EQ(connection->GetForwardAnimation(), GRAPH_ANIMATION_NONE);
    EXPECT_EQ(connection->GetBackwardAnimation(), GRAPH_ANIMATION_NONE);
}

TEST_F(GraphTest, ANodeScaleOfZeroGivesTheLargestDistanceInsteadOfAnUndefinedOne)
{
    auto a = Node("A", 0.0f, 0.0f, 0.0f);
    auto b = Node("B", 100.0f, 0.0f, 0.0f);
    EXPECT_EQ(Connect(a, b)->GetDistance(), 0xFFFFFFFFu);
}

struct SAutoCase
{
    float dx;
    float dy;
    EGraphAnimationKind forward;
    EGraphAnimationKind backward;
};

TEST_F(GraphTest, AutoKindFollowsTheDirectionOnTheScreenAndMirrorsBackward)
{
    const SAutoCase cases[] = {
        {-50.0f, -50.0f, GRAPH_ANIMATION_FORWARD, GRAPH_ANIMATION_BACKWARD},  // diagonal up: a tie is vertical
        {50.0f, 50.0f, GRAPH_ANIMATION_BACKWARD, GRAPH_ANIMATION_FORWARD},
        {-50.0f, 10.0f, GRAPH_ANIMATION_LEFT, GRAPH_ANIMATION_RIGHT},
        {50.0f, -10.0f, GRAPH_ANIMATION_RIGHT, GRAPH_ANIMATION_LEFT},
    };
    for (const SAutoCase& test : cases) {
        auto a = Node("A", 100.0f, 100.0f);
        auto b = Node("B", 100.0f + test.dx, 100.0f + test.dy);
        auto connection = Connect(a, b);
        EXPECT_EQ(connection->GetForwardAnimation(), test.forward) << test.dx << "," << test.dy;
        EXPECT_EQ(connection->GetBackwardAnimation(), test.backward) << test.dx << "," << test.dy;
        m_Map->Clear();
        m_Graph = Make<CGraph>("Graph", "CGraph");
    }
}

TEST_F(GraphTest, ChosenKindsMirrorExceptThoseWithoutDirection)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 100.0f, 0.0f);
    auto connection = Connect(a, b);
    const std::pair<const char*, EGraphAnimationKind> cases[] = {
        {"4", GRAPH_ANIMATION_BACKWARD_RIGHT}, {"5", GRAPH_ANIMATION_BACKWARD_LEFT}, {"0", GRAPH_ANIMATION_BACKWARD},
        {"11", GRAPH_ANIMATION_CUSTOM},        {"9", GRAPH_ANIMATION_IDLE},          {"8", GRAPH_ANIMATION_NONE},
    };
    for (const auto& [text, backward] : cases) {
        Set(connection, "Animation", text);
        EXPECT_EQ(connection->GetBackwardAnimation(), backward) << text;
        EXPECT_EQ(MirrorGraphAnimation(backward), connection->GetForwardAnimation()) << text;
    }
    EXPECT_EQ(MirrorGraphAnimation(static_cast<EGraphAnimationKind>(12)), static_cast<EGraphAnimationKind>(12));
}

TEST_F(GraphTest, RebuildMakesOneEdgeForAOneWayConnectionAndTwoOtherwise)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 30.0f, 40.0f);
    auto c = Node("C", 0.0f, 40.0f);
    Connect(a, b, 0, true);
    Connect(b, c, 0, false);
    m_Graph->Rebuild();

    const CGraph::EdgeMap& edges = m_Graph->GetEdges();
    ASSERT_EQ(edges.count(a), 1u);
    ASSERT_EQ(edges.at(a).size(), 1u);
    EXPECT_EQ(edges.at(a)[0].m_Node.lock(), b);
    EXPECT_EQ(edges.at(a)[0].m_Distance, 50u);
    EXPECT_EQ(edges.at(a)[0].m_Connection, 0u);
    ASSERT_EQ(edges.at(b).size(), 2u);
    EXPECT_EQ(edges.at(b)[0].m_Node.lock(), a);
    EXPECT_EQ(edges.at(b)[0].m_Distance, 50u);
    EXPECT_EQ(edges.at(b)[0].m_Connection, 0u);
    EXPECT_EQ(edges.at(b)[1].m_Node.lock(), c);
    EXPECT_EQ(edges.at(b)[1].m_Connection, 1u);
    EXPECT_TRUE(edges.at(c).empty());
}

TEST_F(GraphTest, ConnectionsDeepBelowTheGraphCountAndThoseOutsideItDoNot)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 10.0f, 0.0f);
    auto c = Node("C", 20.0f, 0.0f);
    auto outer = Make<CHierarchyObject>("Outer", "CHierarchyObject", m_Graph);
    auto inner = Make<CHierarchyObject>("Inner", "CHierarchyObject", outer);
    Connect(a, b, 0, true, inner);
    Connect(b, c, 0, true, m_Map->CreateObject("Elsewhere", CHierarchyObject::GetStaticTypeInfo(), nullptr));
    m_Graph->OnLoad();

    Steps steps;
    EXPECT_TRUE(Find(a, b, steps));
    Steps none;
    EXPECT_FALSE(Find(a, c, none));
    EXPECT_TRUE(none.empty());
}

TEST_F(GraphTest, SearchGivesTheStepsWithDistancesAndKindsEachWay)
{
    auto a = Node("A", 0.0f, 100.0f);
    auto b = Node("B", 0.0f, 50.0f);
    auto c = Node("C", 80.0f, 50.0f);
    Connect(a, b, 10);
    auto bc = Connect(b, c, 20);
    Set(bc, "Animation", "11");
    Set(bc, "Custom Animation", "hop.png");
    m_Graph->Rebuild();

    Steps there;
    ASSERT_TRUE(Find(a, c, there));
    ASSERT_EQ(NodesOf(there), (std::vector<std::string>{"A>B", "B>C"}));
    EXPECT_EQ(there[0].m_Distance, 10u);
    EXPECT_EQ(there[1].m_Distance, 20u);
    EXPECT_EQ(there[0].m_ForwardKind, GRAPH_ANIMATION_FORWARD);
    EXPECT_EQ(there[0].m_BackwardKind, GRAPH_ANIMATION_BACKWARD);
    EXPECT_EQ(there[1].m_ForwardKind, GRAPH_ANIMATION_CUSTOM);
    EXPECT_EQ(there[1].m_CustomAnimation, "hop.png");
    EXPECT_EQ(there[1].m_ReverseCustomAnimation, "");

    Steps back;
    ASSERT_TRUE(Find(c, a, back));
    ASSERT_EQ(NodesOf(back), (std::vector<std::string>{"C>B", "B>A"}));
    EXPECT_EQ(back[0].m_Distance, 20u);
    EXPECT_EQ(back[1].m_ForwardKind, there[0].m_BackwardKind);
    EXPECT_EQ(back[1].m_BackwardKind, there[0].m_ForwardKind);
    // Walked end to start, the custom kind asks for the (empty) second name.
    EXPECT_EQ(back[0].m_CustomAnimation, "");
    EXPECT_EQ(back[0].m_ReverseCustomAnimation, "hop.png");
}

TEST_F(GraphTest, SearchHonoursActiveFlagsAndDirectionAtTheTimeItRuns)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 10.0f, 0.0f);
    auto c = Node("C", 20.0f, 0.0f);
    auto d = Node("D", 10.0f, 10.0f);
    auto lone = Node("Lone", 50.0f, 50.0f);
    Connect(a, b, 1);
    auto bc = Connect(b, c, 1);
    Connect(a, d, 5);
    Connect(d, c, 5, false);
    m_Graph->Rebuild();

    Steps steps;
    ASSERT_TRUE(Find(a, c, steps));
    EXPECT_EQ(NodesOf(steps), (std::vector<std::string>{"A>B", "B>C"}));

    Set(bc, "Active", "0");
    steps.clear();
    ASSERT_TRUE(Find(a, c, steps));
    EXPECT_EQ(NodesOf(steps), (std::vector<std::string>{"A>D", "D>C"}));
    // One way only: D is not reached from C over the one-way connection.
    steps.clear();
    EXPECT_FALSE(Find(c, d, steps));

    Set(d, "Active", "0");
    EXPECT_FALSE(Find(a, c, steps));
    Set(d, "Active", "1");
    Set(c, "Active", "0");
    EXPECT_FALSE(Find(a, c, steps));
    EXPECT_FALSE(Find(a, a, steps));
    EXPECT_FALSE(Find(a, lone, steps));
    EXPECT_FALSE(Find(a, nullptr, steps));
}

TEST_F(GraphTest, OfEqualRoutesTheOneReachedFirstWins)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 10.0f, 0.0f);
    auto c = Node("C", 0.0f, 10.0f);
    auto d = Node("D", 10.0f, 10.0f);
    Connect(a, b, 3);
    Connect(a, c, 3);
    Connect(c, d, 4);
    Connect(b, d, 4);
    Connect(a, d, 20);
    m_Graph->Rebuild();

    Steps steps;
    ASSERT_TRUE(Find(a, d, steps));
    EXPECT_EQ(NodesOf(steps), (std::vector<std::string>{"A>B", "B>D"}));
}

TEST_F(GraphTest, OfParallelConnectionsTheEarlierInTheGraphIsWalked)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 10.0f, 0.0f);
    auto first = Connect(a, b, 5);
    Set(first, "Animation", "2");
    auto second = Make<CGraphConnection>("Second", "CGraphConnection", m_Graph);
    SetRef(second, "Start Node", a);
    SetRef(second, "End Node", b);
    Set(second, "Custom Distance", "5");
    Set(second, "Animation", "3");
    m_Graph->Rebuild();

    Steps steps;
    ASSERT_TRUE(Find(a, b, steps));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].m_ForwardKind, GRAPH_ANIMATION_LEFT);
}

TEST_F(GraphTest, HugeDistancesAreSummedWithoutWrapping)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 10.0f, 0.0f);
    auto c = Node("C", 20.0f, 0.0f);
    auto d = Node("D", 10.0f, 10.0f);
    // Over B the sum is 2^31, negative in signed 32 bits; over D it is 0x60000000.
    Connect(a, b, 0x40000000u);
    Connect(b, c, 0x40000000u);
    Connect(a, d, 0x30000000u);
    Connect(d, c, 0x30000000u);
    m_Graph->Rebuild();

    Steps steps;
    ASSERT_TRUE(Find(a, c, steps));
    EXPECT_EQ(NodesOf(steps), (std::vector<std::string>{"A>D", "D>C"}));
}

TEST_F(GraphTest, AnEdgeWhoseConnectionIsGoneIsNotWalked)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 10.0f, 0.0f);
    auto ab = Connect(a, b, 5);
    m_Graph->Rebuild();
    m_Map->RemoveObject(ab);
    ab.reset();

    Steps steps;
    EXPECT_FALSE(Find(a, b, steps));
}

TEST_F(GraphTest, PreloadingAConnectionRefreshesItsEdges)
{
    auto a = Node("A", 0.0f, 0.0f);
    auto b = Node("B", 100.0f, 0.0f);
    auto ab = Connect(a, b);
    m_Graph->Rebuild();
    Set(ab, "Custom Distance", "9");
    Set(ab, "Bidirectional", "0");
    ab->PreloadResources(false);
    EXPECT_EQ(m_Graph->GetEdges().at(a)[0].m_Distance, 9u);
    EXPECT_TRUE(m_Graph->GetEdges().at(b).empty());

    Set(ab, "Bidirectional", "1");
    ab->PreloadResources(false);
    ASSERT_EQ(m_Graph->GetEdges().at(b).size(), 1u);
    EXPECT_EQ(m_Graph->GetEdges().at(b)[0].m_Node.lock(), a);
    EXPECT_EQ(m_Graph->GetEdges().at(b)[0].m_Distance, 9u);
}

// Random graphs with many equal costs, one-way and parallel connections and
// inactive parts; between searches flags flip, connections change and are
// refreshed, objects go and connections are added, as a map and its scripts do.
TEST_F(GraphTest, RandomGraphsGiveTheSameStepsAsThePlainSearchWhateverChanges)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        std::vector<std::shared_ptr<CGraphNode>> nodes;
        for (int i = 0; i < 24; ++i)
            nodes.push_back(Node("N" + std::to_string(i), 10.0f * static_cast<float>(below(6)),
                                 10.0f * static_cast<float>(below(6)), below(4) == 0 ? 0.5f : 1.0f));
        std::vector<std::shared_ptr<CGraphConnection>> connections;
        auto connect = [&] {
            auto connection = Connect(nodes[static_cast<size_t>(below(24))], nodes[static_cast<size_t>(below(24))],
                                      static_cast<uint32_t>(below(4)), below(4) != 0);
            Set(connection, "Animation", std::to_string(below(12)));
            if (below(3) == 0)
                Set(connection, "Custom Animation", "walk" + std::to_string(below(3)) + ".png");
            connections.push_back(connection);
        };
        for (int i = 0; i < 60; ++i)
            connect();
        m_Graph->Rebuild();
        auto searchAll = [&] {
            for (int i = 0; i < 40; ++i) {
                Steps steps;
                Find(nodes[static_cast<size_t>(below(24))], nodes[static_cast<size_t>(below(24))], steps);
            }
        };
        for (int round = 0; round < 6; ++round) {
            for (int i = 0; i < 4; ++i) {
                Set(nodes[static_cast<size_t>(below(24))], "Active", below(3) == 0 ? "0" : "1");
                Set(connections[static_cast<size_t>(below(static_cast<int>(connections.size())))], "Active",
                    below(3) == 0 ? "0" : "1");
            }
            searchAll();
            auto& changed = connections[static_cast<size_t>(below(static_cast<int>(connections.size())))];
            Set(changed, "Custom Distance", std::to_string(below(4)));
            Set(changed, "Bidirectional", below(2) == 0 ? "0" : "1");
            changed->PreloadResources(false);
            searchAll();
            connect();
            m_Graph->Rebuild();
            searchAll();
        }
        // A node and a connection go; their edges stay until the next rebuild.
        auto& gone = nodes[static_cast<size_t>(below(24))];
        m_Map->RemoveObject(gone);
        gone = Node("Newcomer", 0.0f, 0.0f);
        m_Map->RemoveObject(connections.front());
        connections.front().reset();
        searchAll();
        m_Map->Clear();
        m_Graph = Make<CGraph>("Graph", "CGraph");
    }
}

TEST_F(GraphTest, OverlayDrawsNodesAndConnectionsOnlyWhileTheDebugSwitchIsOn)
{
    auto a = Node("A", 10.2f, 20.7f);
    auto b = Node("B", 110.0f, 20.0f);
    Set(b, "Active", "0");
    Set(b, "No Input", "1");
    auto ab = Connect(a, b, 0, false);
    Set(ab, "Active", "0");

    a->Update(0.1f);
    ab->Update(0.1f);
    EXPECT_TRUE(m_Lines->m_Lines.empty());

    SetInputDebugOn(true);
    a->Update(0.1f);
    ASSERT_EQ(m_Lines->m_Lines.size(), 4u);
    EXPECT_EQ(m_Lines->m_Lines[0].m_From, (vec2{20.0f, 21.0f}));
    EXPECT_EQ(m_Lines->m_Lines[0].m_To, (vec2{10.0f, 31.0f}));
    EXPECT_EQ(m_Lines->m_Lines[3].m_To, (vec2{10.0f, 11.0f}));
    EXPECT_EQ(m_Lines->m_Lines[0].m_Colour, (color{251 / 255.0f, 185 / 255.0f, 23 / 255.0f, 1.0f}));
    m_Lines->m_Lines.clear();
    b->Update(0.1f);
    ASSERT_EQ(m_Lines->m_Lines.size(), 4u);
    EXPECT_EQ(m_Lines->m_Lines[0].m_Colour, (color{246 / 255.0f, 101 / 255.0f, 171 / 255.0f, 0.3f}));

    m_Lines->m_Lines.clear();
    ab->Update(0.1f);
    ASSERT_EQ(m_Lines->m_Lines.size(), 3u);
    EXPECT_EQ(m_Lines->m_Lines[0].m_Colour, (color{76 / 255.0f, 196 / 255.0f, 23 / 255.0f, 1.0f}));
    EXPECT_EQ(m_Lines->m_Lines[1].m_Colour, (color{21 / 255.0f, 137 / 255.0f, 1.0f, 0.3f}));
    EXPECT_EQ(m_Lines->m_Lines[2].m_Colour, (color{246 / 255.0f, 34 / 255.0f, 23 / 255.0f, 0.3f}));
    EXPECT_EQ(m_Lines->m_Lines[2].m_To, b->GetGlobalPosition());
}

} // namespace
} // namespace Kelvo::test
