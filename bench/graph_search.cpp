// Path searches over n x n grid graphs (n = 32, 64, 128, 256): nodes joined to
// their right and lower neighbours by two-way connections of random integer
// distance 1 to 100, about one node in eight inactive. Each search runs from
// one random active node to another; the same pairs are searched by
//   SortedList: the reference, the open list kept in cost order by insertion;
//   Heap:       the engine's search, a binary heap ordered by (cost, entry order).
// Both are first checked to find identical paths for every pair on every graph.
// Also measured: a whole walk of a graph character from corner to corner,
// which searches again at every node it reaches.
// Prints the µs per search of each and the ratio of the heap's time to the
// sorted list's (below 1: the heap is faster).
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/chat/graph/Graph.h"
#include "game/chat/graph/GraphCharacter.h"
#include "game/chat/graph/GraphConnection.h"
#include "game/chat/graph/GraphNode.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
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

struct SGrid
{
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CGraph> m_Graph;
    std::vector<std::shared_ptr<CGraphNode>> m_Nodes;
    std::vector<std::pair<int, int>> m_Pairs;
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
        auto connection = grid->m_Map->CreateObject("C" + std::to_string(count++), CGraphConnection::GetStaticTypeInfo(), grid->m_Graph);
        SetRef(connection, "Start Node", grid->m_Nodes[static_cast<size_t>(from)]);
        SetRef(connection, "End Node", grid->m_Nodes[static_cast<size_t>(to)]);
        SetText(connection, "Custom Distance", std::to_string(distance(random)));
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

using Search = bool (CGraph::*)(const std::shared_ptr<CGraphNode>&, const std::shared_ptr<CGraphNode>&,
                                std::vector<SGraphPathStep>&);

std::vector<CGraphNode*> PathOf(SGrid& grid, const std::pair<int, int>& pair, Search search, bool& found)
{
    std::vector<SGraphPathStep> steps;
    found = ((*grid.m_Graph).*search)(grid.m_Nodes[static_cast<size_t>(pair.first)],
                                      grid.m_Nodes[static_cast<size_t>(pair.second)], steps);
    std::vector<CGraphNode*> nodes;
    for (const SGraphPathStep& step : steps)
        nodes.push_back(step.m_To.get());
    return nodes;
}

bool SearchesAgree()
{
    for (int n : kSizes) {
        SGrid& grid = Grid(n);
        for (const auto& pair : grid.m_Pairs) {
            bool sortedFound = false;
            bool heapFound = false;
            const auto sorted = PathOf(grid, pair, &CGraph::FindPathSortedList, sortedFound);
            const auto heap = PathOf(grid, pair, &CGraph::FindPath, heapFound);
            if (sortedFound != heapFound || sorted != heap) {
                std::fprintf(stderr, "%dx%d, %d to %d: the searches disagree\n", n, n, pair.first, pair.second);
                return false;
            }
        }
    }
    return true;
}

void MeasureSearch(benchmark::State& state, int n, Search search)
{
    SGrid& grid = Grid(n);
    int64_t searches = 0;
    for (auto _ : state) {
        for (const auto& pair : grid.m_Pairs) {
            bool found = false;
            benchmark::DoNotOptimize(PathOf(grid, pair, search, found));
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
        benchmark::RegisterBenchmark(Name("SortedList", n).c_str(), MeasureSearch, n, &CGraph::FindPathSortedList)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(Name("Heap", n).c_str(), MeasureSearch, n, &CGraph::FindPath)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(Name("Walk", n).c_str(), MeasureWalk, n)->Unit(benchmark::kMillisecond);
    }
}

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    std::printf("\nus per search, and heap time / sorted-list time (below 1: the heap is faster)\n");
    std::printf("  %-5s %12s %12s %8s %12s\n", "n", "sorted list", "heap", "ratio", "walk ms");
    for (int n : kSizes) {
        const double sorted = reporter.Time(Name("SortedList", n));
        const double heap = reporter.Time(Name("Heap", n));
        if (sorted <= 0.0 || heap <= 0.0)
            continue;
        std::printf("  %-5d %12.2f %12.2f %8.3f %12.2f\n", n,
                    reporter.Counter(Name("SortedList", n), "s_per_search") * 1e6,
                    reporter.Counter(Name("Heap", n), "s_per_search") * 1e6, heap / sorted,
                    reporter.Time(Name("Walk", n)));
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
