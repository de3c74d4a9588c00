// Path searches over n x n grid graphs (n = 32, 64, 128, 256): nodes joined to
// their right and lower neighbours by two-way connections of random integer
// distance 1 to 100, about one node in eight inactive. Each search runs from
// one random active node to another; the same pairs are searched by
//   Dijkstra:   the reference, a plain Dijkstra over adjacency vectors built
//               here, reading the nodes' and connections' "Active" flags as
//               it goes and taking equal costs in the order they went in, and
//               building the same steps;
//   SortedList: the graph's search over the cost-sorted open list;
//   Heap:       the graph's search (FindPath), the one characters use.
// All three are first checked to give identical steps for every pair on every graph.
// Also measured: a whole walk of a graph character from corner to corner,
// which searches again at every node it reaches.
// Prints the µs per search of each and the ratio of the graph's search time
// to the plain Dijkstra's at each size.
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/chat/graph/Graph.h"
#include "game/chat/graph/GraphCharacter.h"
#include "game/chat/graph/GraphConnection.h"
#include "game/chat/graph/GraphNode.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

constexpr int kSizes[] = {32, 64, 128, 256};
constexpr int kPairs = 16;

void SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, const std::string& text)
{
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->SetText(text);
}

void SetRef(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
            const std::shared_ptr<CHierarchyObject>& target)
{
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->SetId(target->GetGUID());
}

// The reference: a textbook Dijkstra with a binary heap over plain vectors.
class CPlainDijkstra
{
public:
    void Build(const std::vector<std::shared_ptr<CGraphNode>>& nodes,
               const std::vector<std::shared_ptr<CGraphConnection>>& connections)
    {
        m_Nodes = nodes;
        m_Connections = connections;
        std::map<const CGraphNode*, uint32_t> index;
        for (uint32_t i = 0; i < nodes.size(); ++i)
            index[nodes[i].get()] = i;
        m_Edges.assign(nodes.size(), {});
        for (uint32_t i = 0; i < connections.size(); ++i) {
            const uint32_t start = index.at(connections[i]->GetStartNode().get());
            const uint32_t end = index.at(connections[i]->GetEndNode().get());
            const uint32_t distance = connections[i]->GetDistance();
            m_Edges[start].push_back(SEdge{end, distance, i});
            if (connections[i]->IsBidirectional())
                m_Edges[end].push_back(SEdge{start, distance, i});
        }
    }

    bool Search(uint32_t from, uint32_t to, std::vector<SGraphPathStep>& steps)
    {
        if (from == to || !m_Nodes[from]->IsActive() || !m_Nodes[to]->IsActive())
            return false;
        m_Cost.assign(m_Nodes.size(), std::numeric_limits<int64_t>::max());
        m_Predecessor.assign(m_Nodes.size(), 0);
        m_Via.assign(m_Nodes.size(), 0);
        std::priority_queue<SEntry, std::vector<SEntry>, std::greater<SEntry>> open;
        uint64_t order = 0;
        m_Cost[from] = 0;
        open.push(SEntry{0, order++, from});
        while (!open.empty()) {
            const SEntry entry = open.top();
            open.pop();
            if (entry.m_Node == to)
                break;
            if (entry.m_Cost > m_Cost[entry.m_Node])
                continue;
            for (const SEdge& edge : m_Edges[entry.m_Node]) {
                if (!m_Nodes[edge.m_Node]->IsActive() || !m_Connections[edge.m_Connection]->IsActive())
                    continue;
                const int64_t cost = entry.m_Cost + edge.m_Distance;
                if (m_Cost[edge.m_Node] <= cost)
                    continue;
                m_Cost[edge.m_Node] = cost;
                m_Predecessor[edge.m_Node] = entry.m_Node;
                m_Via[edge.m_Node] = edge.m_Connection;
                open.push(SEntry{cost, order++, edge.m_Node});
            }
        }
        if (m_Cost[to] == std::numeric_limits<int64_t>::max())
            return false;
        for (uint32_t current = to; current != from; current = m_Predecessor[current]) {
            const CGraphConnection& connection = *m_Connections[m_Via[current]];
            SGraphPathStep step;
            step.m_From = m_Nodes[m_Predecessor[current]];
            step.m_To = m_Nodes[current];
            step.m_Distance = connection.GetDistance();
            const bool forward = connection.GetEndNode() == step.m_To;
            step.m_ForwardKind = forward ? connection.GetForwardAnimation() : connection.GetBackwardAnimation();
            step.m_BackwardKind = forward ? connection.GetBackwardAnimation() : connection.GetForwardAnimation();
            step.m_CustomAnimation = forward ? connection.GetCustomAnimation() : connection.GetReverseCustomAnimation();
            step.m_ReverseCustomAnimation =
                forward ? connection.GetReverseCustomAnimation() : connection.GetCustomAnimation();
            steps.push_back(std::move(step));
        }
        std::reverse(steps.begin(), steps.end());
        return true;
    }

private:
    struct SEdge
    {
        uint32_t m_Node;
        uint32_t m_Distance;
        uint32_t m_Connection;
    };
    struct SEntry
    {
        int64_t m_Cost;
        uint64_t m_Order;
        uint32_t m_Node;
        bool operator>(const SEntry& other) const
        {
            return m_Cost != other.m_Cost ? m_Cost > other.m_Cost : m_Order > other.m_Order;
        }
    };

    std::vector<std::shared_ptr<CGraphNode>> m_Nodes;
    std::vector<std::shared_ptr<CGraphConnection>> m_Connections;
    std::vector<std::vector<SEdge>> m_Edges;
    std::vector<int64_t> m_Cost;
    std::vector<uint32_t> m_Predecessor;
    std::vector<uint32_t> m_Via;
};

struct SGrid
{
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CGraph> m_Graph;
    std::vector<std::shared_ptr<CGraphNode>> m_Nodes;
    std::vector<std::shared_ptr<CGraphConnection>> m_Connections;
    std::vector<std::pair<int, int>> m_Pairs;
    CPlainDijkstra m_Dijkstra;
};

std::shared_ptr<SGrid> MakeGrid(int n)
{
    CollectTypes();
    auto grid = std::make_shared<SGrid>();
    grid->m_Map = CHierarchy::Create(false);
    grid->m_Graph = std::dynamic_pointer_cast<CGraph>(grid->m_Map->CreateObject("Graph", CGraph::GetStaticTypeInfo(), nullptr));
    std::mt19937 random(static_cast<uint32_t>(n));
    std::uniform_int_distribution<int> distance(1, 100);
    std::uniform_int_distribution<int> eighth(0, 7);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            auto node = std::dynamic_pointer_cast<CGraphNode>(
                grid->m_Map->CreateObject("N" + std::to_string(y * n + x), CGraphNode::GetStaticTypeInfo(), nullptr));
            node->SetPosition({10.0f * static_cast<float>(x), 10.0f * static_cast<float>(y)});
            if (eighth(random) == 0)
                SetText(node, "Active", "0");
            grid->m_Nodes.push_back(node);
        }
    }
    int count = 0;
    auto connect = [&](int from, int to) {
        auto connection = std::dynamic_pointer_cast<CGraphConnection>(grid->m_Map->CreateObject(
            "C" + std::to_string(count++), CGraphConnection::GetStaticTypeInfo(), grid->m_Graph));
        SetRef(connection, "Start Node", grid->m_Nodes[static_cast<size_t>(from)]);
        SetRef(connection, "End Node", grid->m_Nodes[static_cast<size_t>(to)]);
        SetText(connection, "Custom Distance", std::to_string(distance(random)));
        grid->m_Connections.push_back(connection);
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (x + 1 < n)
                connect(y * n + x, y * n + x + 1);
            if (y + 1 < n)
                connect(y * n + x, (y + 1) * n + x);
        }
    }
    grid->m_Graph->Rebuild();
    grid->m_Dijkstra.Build(grid->m_Nodes, grid->m_Connections);
    std::uniform_int_distribution<int> any(0, n * n - 1);
    while (static_cast<int>(grid->m_Pairs.size()) < kPairs) {
        const int from = any(random);
        const int to = any(random);
        if (from != to && grid->m_Nodes[static_cast<size_t>(from)]->IsActive() &&
            grid->m_Nodes[static_cast<size_t>(to)]->IsActive())
            grid->m_Pairs.emplace_back(from, to);
    }
    return grid;
}

SGrid& Grid(int n)
{
    static std::map<int, std::shared_ptr<SGrid>> s_Grids;
    std::shared_ptr<SGrid>& grid = s_Grids[n];
    if (!grid)
        grid = MakeGrid(n);
    return *grid;
}

using Search = std::function<bool(SGrid&, const std::pair<int, int>&, std::vector<SGraphPathStep>&)>;

bool ByDijkstra(SGrid& grid, const std::pair<int, int>& pair, std::vector<SGraphPathStep>& steps)
{
    return grid.m_Dijkstra.Search(static_cast<uint32_t>(pair.first), static_cast<uint32_t>(pair.second), steps);
}

bool BySortedList(SGrid& grid, const std::pair<int, int>& pair, std::vector<SGraphPathStep>& steps)
{
    return grid.m_Graph->FindPathSortedList(grid.m_Nodes[static_cast<size_t>(pair.first)],
                                            grid.m_Nodes[static_cast<size_t>(pair.second)], steps);
}

bool ByGraph(SGrid& grid, const std::pair<int, int>& pair, std::vector<SGraphPathStep>& steps)
{
    return grid.m_Graph->FindPath(grid.m_Nodes[static_cast<size_t>(pair.first)],
                                  grid.m_Nodes[static_cast<size_t>(pair.second)], steps);
}

bool SameSteps(const std::vector<SGraphPathStep>& a, const std::vector<SGraphPathStep>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SGraphPathStep& x, const SGraphPathStep& y) {
        return x.m_From == y.m_From && x.m_To == y.m_To && x.m_Distance == y.m_Distance &&
               x.m_ForwardKind == y.m_ForwardKind && x.m_BackwardKind == y.m_BackwardKind &&
               x.m_CustomAnimation == y.m_CustomAnimation && x.m_ReverseCustomAnimation == y.m_ReverseCustomAnimation;
    });
}

bool SearchesAgree()
{
    for (int n : kSizes) {
        SGrid& grid = Grid(n);
        for (const auto& pair : grid.m_Pairs) {
            std::vector<SGraphPathStep> reference;
            const bool referenceFound = ByDijkstra(grid, pair, reference);
            for (const Search& search : {Search(BySortedList), Search(ByGraph)}) {
                std::vector<SGraphPathStep> steps;
                if (search(grid, pair, steps) != referenceFound || !SameSteps(steps, reference)) {
                    std::fprintf(stderr, "%dx%d, %d to %d: the searches disagree\n", n, n, pair.first, pair.second);
                    return false;
                }
            }
        }
    }
    return true;
}

void MeasureSearch(benchmark::State& state, int n, const Search& search)
{
    SGrid& grid = Grid(n);
    int64_t searches = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        for (const auto& pair : grid.m_Pairs) {
            std::vector<SGraphPathStep> steps;
            benchmark::DoNotOptimize(search(grid, pair, steps));
            benchmark::DoNotOptimize(steps.data());
            ++searches;
        }
    }
    state.counters["s_per_search"] =
        benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// From the first active node to the last one it can reach, one update per segment.
void MeasureWalk(benchmark::State& state, int n)
{
    SGrid& grid = Grid(n);
    auto character = std::dynamic_pointer_cast<CGraphCharacter>(
        grid.m_Map->CreateObject("Walker" + std::to_string(n), CGraphCharacter::GetStaticTypeInfo(), nullptr));
    SetRef(character, "Graph", grid.m_Graph);
    std::shared_ptr<CGraphNode> start;
    std::shared_ptr<CGraphNode> end;
    for (const auto& node : grid.m_Nodes)
        if (node->IsActive() && !start)
            start = node;
    std::vector<SGraphPathStep> probe;
    for (auto it = grid.m_Nodes.rbegin(); it != grid.m_Nodes.rend() && !end; ++it)
        if (grid.m_Graph->FindPath(start, *it, probe))
            end = *it;
    int64_t segments = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        character->MoveTo(start);
        character->MoveTo(end);
        while (character->IsWalking()) {
            character->Update(1000.0f);
            ++segments;
        }
        state.PauseTiming();
        character->MoveTo(start);
        while (character->IsWalking())
            character->Update(1000.0f);
        state.ResumeTiming();
    }
    state.counters["segments"] = benchmark::Counter(static_cast<double>(segments), benchmark::Counter::kAvgIterations);
}

std::string Name(const char* form, int n)
{
    return std::string(form) + "/" + std::to_string(n);
}

void RegisterAll()
{
    for (int n : kSizes) {
        benchmark::RegisterBenchmark(Name("Dijkstra", n).c_str(), MeasureSearch, n, Search(ByDijkstra))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(Name("SortedList", n).c_str(), MeasureSearch, n, Search(BySortedList))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(Name("Heap", n).c_str(), MeasureSearch, n, Search(ByGraph))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(Name("Walk", n).c_str(), MeasureWalk, n)->Unit(benchmark::kMillisecond);
    }
}

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    std::printf("\nus per search; the graph's search (heap) and its sorted-list form against the plain Dijkstra\n"
                "(the goal: heap / Dijkstra at most 1.5 at every size), faults per iteration, the walk\n");
    std::printf("  %-5s %10s %10s %10s %10s %10s %8s %10s %10s\n", "n", "Dijkstra", "sorted", "heap", "heap/Dij",
                "sorted/Dij", "faults", "walk ms", "walk flt");
    for (int n : kSizes) {
        const double dijkstra = reporter.Time(Name("Dijkstra", n));
        const double sorted = reporter.Time(Name("SortedList", n));
        const double heap = reporter.Time(Name("Heap", n));
        if (dijkstra <= 0.0 || heap <= 0.0)
            continue;
        std::printf("  %-5d %10.2f %10.2f %10.2f %10.3f %10.3f %8.1f %10.2f %10.1f\n", n,
                    reporter.Counter(Name("Dijkstra", n), "s_per_search") * 1e6,
                    reporter.Counter(Name("SortedList", n), "s_per_search") * 1e6,
                    reporter.Counter(Name("Heap", n), "s_per_search") * 1e6, heap / dijkstra,
                    sorted > 0.0 ? sorted / dijkstra : 0.0, reporter.Counter(Name("Heap", n), "faults"),
                    reporter.Time(Name("Walk", n)), reporter.Counter(Name("Walk", n), "faults"));
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    if (!Kelvo::SearchesAgree())
        return 1;
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
