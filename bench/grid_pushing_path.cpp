// Route searches of the grid-pushing board on 64 x 64 boards: about one cell
// in eight a wall and sixteen traps watching the five-cell cross around
// them, so that some routes pay for attacked cells. Each search runs from
// one random free cell to another; the same pairs are searched by
//   Scan: the reference, the nearest unvisited cell found by a scan of them all;
//   Heap: the board's search, a binary heap ordered by (distance, cell order).
// Both are first checked to find identical routes for every pair.
// Prints the µs per search of each and the ratio of the heap's time to the
// scan's (below 1: the heap is faster).
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanCell.h"
#include "minigames/library/grid_pushing/SokobanTrap.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

constexpr int kSide = 64;
constexpr int kTraps = 16;
constexpr int kPairs = 16;

void SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, const std::string& text)
{
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->SetText(text);
}

struct SBoard
{
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CSokobanBoard> m_Board;
    std::vector<std::pair<std::shared_ptr<CSokobanCell>, std::shared_ptr<CSokobanCell>>> m_Pairs;
};

std::shared_ptr<SBoard> MakeBoard()
{
    CollectTypes();
    auto board = std::make_shared<SBoard>();
    board->m_Map = CHierarchy::Create(false);
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> eighth(0, 7);
    // A framed grid typed as the editor keeps it, with "\n" between lines.
    std::string layout = std::string(kSide + 2, '#');
    for (int y = 0; y < kSide; ++y) {
        layout += "\\n#";
        for (int x = 0; x < kSide; ++x)
            layout += eighth(random) == 0 ? '#' : ' ';
        layout += '#';
    }
    layout += "\\n" + std::string(kSide + 2, '#');
    board->m_Board = std::dynamic_pointer_cast<CSokobanBoard>(
        board->m_Map->CreateObject("Board", CSokobanBoard::GetStaticTypeInfo(), nullptr));
    board->m_Board->SetLayout(layout);
    board->m_Board->SetWidth(32.0f * kSide);
    board->m_Board->SetHeight(32.0f * kSide);
    board->m_Board->Update(0.0f);

    std::uniform_int_distribution<int> any(0, kSide - 1);
    for (int i = 0; i < kTraps; ++i) {
        auto trap = board->m_Map->CreateObject("Trap" + std::to_string(i), CSokobanTrap::GetStaticTypeInfo(),
                                               board->m_Board);
        SetText(trap, "Initial coordinate (X)", std::to_string(any(random)));
        SetText(trap, "Initial coordinate (Y)", std::to_string(any(random)));
    }
    while (static_cast<int>(board->m_Pairs.size()) < kPairs) {
        auto from = board->m_Board->GetCell(any(random), any(random));
        auto to = board->m_Board->GetCell(any(random), any(random));
        if (from && to && from != to && from->IsFreeFloor() && to->IsFreeFloor())
            board->m_Pairs.emplace_back(from, to);
    }
    return board;
}

SBoard& Board()
{
    static std::shared_ptr<SBoard> s_Board = MakeBoard();
    return *s_Board;
}

using Search = bool (CSokobanBoard::*)(const std::shared_ptr<CSokobanCell>&, const std::shared_ptr<CSokobanCell>&,
                                       CSokobanBoard::CellList&, bool) const;

bool SearchesAgree()
{
    SBoard& board = Board();
    int found = 0;
    for (const auto& [from, to] : board.m_Pairs) {
        CSokobanBoard::CellList scan;
        CSokobanBoard::CellList heap;
        const bool scanFound = board.m_Board->FindPathByScan(from, to, scan, true);
        const bool heapFound = board.m_Board->FindPath(from, to, heap, true);
        if (scanFound != heapFound || scan != heap) {
            std::fprintf(stderr, "the searches disagree\n");
            return false;
        }
        found += heapFound ? 1 : 0;
    }
    std::printf("%d of %d pairs joined by a route\n", found, kPairs);
    return true;
}

void MeasureSearch(benchmark::State& state, Search search)
{
    SBoard& board = Board();
    int64_t searches = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : board.m_Pairs) {
            CSokobanBoard::CellList route;
            benchmark::DoNotOptimize(((*board.m_Board).*search)(from, to, route, true));
            ++searches;
        }
    }
    state.counters["s_per_search"] =
        benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RegisterAll()
{
    benchmark::RegisterBenchmark("Scan", MeasureSearch, &CSokobanBoard::FindPathByScan)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Heap", MeasureSearch, &CSokobanBoard::FindPath)->Unit(benchmark::kMicrosecond);
}

void PrintRatio(const Bench::CRatioReporter& reporter)
{
    const double scan = reporter.Time("Scan");
    const double heap = reporter.Time("Heap");
    if (scan <= 0.0 || heap <= 0.0)
        return;
    std::printf("\n64 x 64 board: us per search, and heap time / scan time (below 1: the heap is faster)\n");
    std::printf("  %12s %12s %8s\n", "scan", "heap", "ratio");
    std::printf("  %12.2f %12.2f %8.3f\n", reporter.Counter("Scan", "s_per_search") * 1e6,
                reporter.Counter("Heap", "s_per_search") * 1e6, heap / scan);
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    if (!Kelvo::SearchesAgree())
        return 1;
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatio);
}
