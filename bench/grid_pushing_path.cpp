// Route searches of the grid-pushing board on n x n boards (n = 32, 64, 128):
// about one cell in eight a wall and a trap for every 256 cells watching the
// five-cell cross around it, so that some routes pay for attacked cells. Each
// search runs from one random free cell to another; the same pairs are
// searched by
//   Scan: the reference, the nearest unvisited cell found by a scan of them all;
//   Heap: the board's search, a binary heap ordered by (distance, cell order).
// Both are first checked to find identical routes for every pair.
// Prints, at each size, the µs per search of each, the µs per thousand cells
// (how the cost grows with the board), the ratio of the heap's time to the
// scan's (below 1: the heap is faster) and the page faults per iteration.
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanCell.h"
#include "minigames/library/grid_pushing/SokobanTrap.h"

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

constexpr int kSides[] = {32, 64, 128};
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

std::shared_ptr<SBoard> MakeBoard(int side)
{
    CollectTypes();
    auto board = std::make_shared<SBoard>();
    board->m_Map = CHierarchy::Create(false);
    std::mt19937 random(static_cast<uint32_t>(2024 + side));
    std::uniform_int_distribution<int> eighth(0, 7);
    // A framed grid typed as the editor keeps it, with "\n" between lines.
    std::string layout = std::string(static_cast<size_t>(side) + 2, '#');
    for (int y = 0; y < side; ++y) {
        layout += "\\n#";
        for (int x = 0; x < side; ++x)
            layout += eighth(random) == 0 ? '#' : ' ';
        layout += '#';
    }
    layout += "\\n" + std::string(static_cast<size_t>(side) + 2, '#');
    board->m_Board = std::dynamic_pointer_cast<CSokobanBoard>(
        board->m_Map->CreateObject("Board", CSokobanBoard::GetStaticTypeInfo(), nullptr));
    board->m_Board->SetLayout(layout);
    board->m_Board->SetWidth(32.0f * static_cast<float>(side));
    board->m_Board->SetHeight(32.0f * static_cast<float>(side));
    board->m_Board->Update(0.0f);

    std::uniform_int_distribution<int> any(0, side - 1);
    for (int i = 0; i < side * side / 256; ++i) {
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

SBoard& Board(int side)
{
    static std::map<int, std::shared_ptr<SBoard>> s_Boards;
    std::shared_ptr<SBoard>& board = s_Boards[side];
    if (!board)
        board = MakeBoard(side);
    return *board;
}

using Search = bool (CSokobanBoard::*)(const std::shared_ptr<CSokobanCell>&, const std::shared_ptr<CSokobanCell>&,
                                       CSokobanBoard::CellList&, bool) const;

bool SearchesAgree()
{
    for (int side : kSides) {
        SBoard& board = Board(side);
        int found = 0;
        for (const auto& [from, to] : board.m_Pairs) {
            CSokobanBoard::CellList scan;
            CSokobanBoard::CellList heap;
            const bool scanFound = board.m_Board->FindPathByScan(from, to, scan, true);
            const bool heapFound = board.m_Board->FindPath(from, to, heap, true);
            if (scanFound != heapFound || scan != heap) {
                std::fprintf(stderr, "%d x %d: the searches disagree\n", side, side);
                return false;
            }
            found += heapFound ? 1 : 0;
        }
        std::printf("%d x %d: %d of %d pairs joined by a route\n", side, side, found, kPairs);
    }
    return true;
}

void MeasureSearch(benchmark::State& state, Search search)
{
    SBoard& board = Board(static_cast<int>(state.range(0)));
    int64_t searches = 0;
    Bench::CPageFaults faults(state);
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
    for (const auto& [name, search] : {std::pair{"Scan", &CSokobanBoard::FindPathByScan},
                                       std::pair{"Heap", &CSokobanBoard::FindPath}}) {
        auto* registered = benchmark::RegisterBenchmark(name, MeasureSearch, search)->Unit(benchmark::kMicrosecond);
        for (int side : kSides)
            registered->Arg(side);
    }
}

void PrintRatio(const Bench::CRatioReporter& reporter)
{
    std::printf("\nus per search and per thousand cells, heap time / scan time (below 1: the heap is faster),\n"
                "page faults per iteration\n");
    std::printf("  %-5s %12s %12s %12s %12s %8s %8s %8s\n", "n", "scan", "heap", "scan/1000", "heap/1000", "ratio",
                "heap flt", "scan flt");
    for (int side : kSides) {
        const std::string scanRun = "Scan/" + std::to_string(side);
        const std::string heapRun = "Heap/" + std::to_string(side);
        const double scan = reporter.Time(scanRun);
        const double heap = reporter.Time(heapRun);
        if (scan <= 0.0 || heap <= 0.0)
            continue;
        const double scanSearch = reporter.Counter(scanRun, "s_per_search") * 1e6;
        const double heapSearch = reporter.Counter(heapRun, "s_per_search") * 1e6;
        const double thousands = side * side / 1000.0;
        std::printf("  %-5d %12.2f %12.2f %12.3f %12.3f %8.3f %8.1f %8.1f\n", side, scanSearch, heapSearch,
                    scanSearch / thousands, heapSearch / thousands, heap / scan, reporter.Counter(heapRun, "faults"),
                    reporter.Counter(scanRun, "faults"));
    }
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
