// The match-many board on n x n boards (n = 8, 16, 32) of one gem kind, so
// that every group is the whole board:
//   GroupScan / GroupMarked: the group of a corner gem, each find checked
//     against the list so far (the reference) or against a bitmap of the
//     grid's cells (the board's way); both lists are first checked equal.
//   RestScan / RestIndex: a click on the corner gem and 120 frames of the
//     board refilling, each empty tile's cell found by a search of the
//     grid (the reference) or by the index kept with the grid (the board's
//     way); both boards are first checked equal after the frames, one seed.
// Prints, at each size, the time of each, the time per gem (how the cost
// grows with the board), the ratio of the board's way to the reference
// (below 1: the board's way is faster) and the page faults per iteration.
#include "core/base/Random.h"
#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

constexpr int kSides[] = {8, 16, 32};
constexpr float kTile = 40.0f;
constexpr int kRestFrames = 120;
constexpr float kFrame = 1.0f / 30.0f;

struct SBoard
{
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CMatchManyMinigame> m_Board;
};

template <class T>
std::shared_ptr<T> MakeObject(CHierarchy& map, const std::string& name, const std::shared_ptr<CHierarchyObject>& parent)
{
    return std::dynamic_pointer_cast<T>(map.CreateObject(name, T::GetStaticTypeInfo(), parent));
}

void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
           const std::shared_ptr<CHierarchyObject>& target)
{
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->SetId(target->GetGUID());
}

// A started, resumed board whose every tile holds a gem of the one kind.
SBoard MakeBoard(bool byScan, int side)
{
    // Copies of templates are made through the engine core.
    static CMesk s_Core;
    SetMeskInstance(&s_Core);
    CollectTypes();
    SeedRandom(5);
    SBoard made;
    made.m_Map = CHierarchy::Create(false);
    CHierarchy& map = *made.m_Map;
    made.m_Board = MakeObject<CMatchManyMinigame>(map, "Board", nullptr);
    auto templates = MakeObject<CWidget>(map, "Templates", made.m_Board);
    auto tiles = MakeObject<CWidget>(map, "Tiles", made.m_Board);
    auto gem = MakeObject<CMMGem>(map, "Gem", templates);
    if (std::shared_ptr<IProperty> property = gem->FindProperty("Texture stage 0", ""))
        property->SetText("gem.png");
    Refer(made.m_Board, "Gem templates", templates);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            auto tile = MakeObject<CMMTile>(map, "tile_" + std::to_string(row) + "_" + std::to_string(column), tiles);
            tile->SetPosition(vec2(static_cast<float>(column) * kTile, static_cast<float>(row) * kTile));
            tile->SetWidth(kTile);
            tile->SetHeight(kTile);
            Refer(tile, "Gem", gem);
            tile->OnLoad();
        }
    made.m_Board->OnLoad();
    made.m_Board->SetHudVisible(false);
    made.m_Board->StartGame();
    made.m_Board->SetCellLookupByScan(byScan);
    return made;
}

std::shared_ptr<CMMGem> CornerGem(CMatchManyMinigame& board)
{
    return std::dynamic_pointer_cast<CMMGem>(board.GetGrid()[0][0]->GetCurrentGem());
}

void ClickToRest(SBoard& board)
{
    board.m_Board->OnGemClicked(CornerGem(*board.m_Board));
    for (int frame = 0; frame < kRestFrames; ++frame)
        board.m_Map->Update(kFrame);
}

// Each cell's piece by its state and place, row by row.
std::string Describe(CMatchManyMinigame& board)
{
    std::string text;
    for (const auto& row : board.GetGrid())
        for (const auto& tile : row) {
            std::shared_ptr<CMMObject> piece = tile->GetCurrentGem();
            if (!piece) {
                text += "-;";
                continue;
            }
            const vec2 place = piece->GetPosition();
            text += std::to_string(piece->GetState()) + "@" + std::to_string(place.x) + "," + std::to_string(place.y) +
                    "i" + std::to_string(piece->GetIdleTimer()) + ";";
        }
    return text;
}

bool FormsAgree(int side)
{
    SBoard board = MakeBoard(false, side);
    std::vector<std::shared_ptr<CMMObject>> scan;
    std::vector<std::shared_ptr<CMMObject>> marked;
    board.m_Board->CollectMatchGroupByScan(CornerGem(*board.m_Board), scan);
    board.m_Board->CollectMatchGroup(CornerGem(*board.m_Board), marked);
    if (scan != marked || scan.size() != static_cast<size_t>(side * side)) {
        std::fprintf(stderr, "the group lists differ: %zu by scan, %zu by bitmap\n", scan.size(), marked.size());
        return false;
    }
    SBoard byScan = MakeBoard(true, side);
    ClickToRest(byScan);
    const std::string scanned = Describe(*byScan.m_Board);
    SBoard byIndex = MakeBoard(false, side);
    ClickToRest(byIndex);
    if (scanned != Describe(*byIndex.m_Board)) {
        std::fprintf(stderr, "%d x %d: the boards differ after %d frames\n", side, side, kRestFrames);
        return false;
    }
    return true;
}

void MeasureGroup(benchmark::State& state, bool byScan)
{
    const int side = static_cast<int>(state.range(0));
    static std::map<int, SBoard> s_Boards;
    SBoard& board = s_Boards[side];
    if (!board.m_Board)
        board = MakeBoard(false, side);
    std::shared_ptr<CMMGem> corner = CornerGem(*board.m_Board);
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        std::vector<std::shared_ptr<CMMObject>> group;
        if (byScan)
            board.m_Board->CollectMatchGroupByScan(corner, group);
        else
            board.m_Board->CollectMatchGroup(corner, group);
        benchmark::DoNotOptimize(group.data());
    }
}

void MeasureRest(benchmark::State& state, bool byScan)
{
    const int side = static_cast<int>(state.range(0));
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        SBoard board = MakeBoard(byScan, side);
        state.ResumeTiming();
        ClickToRest(board);
        state.PauseTiming();
        board.m_Map->Clear();
        board = SBoard();
        state.ResumeTiming();
    }
}

void RegisterAll()
{
    for (const auto& [name, byScan] : {std::pair{"GroupScan", true}, std::pair{"GroupMarked", false}}) {
        auto* registered = benchmark::RegisterBenchmark(name, MeasureGroup, byScan)->Unit(benchmark::kMicrosecond);
        for (int side : kSides)
            registered->Arg(side);
    }
    for (const auto& [name, byScan] : {std::pair{"RestScan", true}, std::pair{"RestIndex", false}}) {
        auto* registered =
            benchmark::RegisterBenchmark(name, MeasureRest, byScan)->Unit(benchmark::kMillisecond)->Iterations(5);
        for (int side : kSides)
            registered->Arg(side);
    }
}

void PrintRatio(const Bench::CRatioReporter& reporter)
{
    std::printf("\nboards of one kind: time, time per gem, the board's way / the reference (below 1: the board's\n"
                "way is faster), page faults per iteration of the board's way and of the reference\n");
    std::printf("  %-22s %6s %10s %10s %10s %10s %7s %9s %9s\n", "", "gems", "reference", "board's", "ref/gem",
                "board/gem", "ratio", "flt", "ref flt");
    const struct
    {
        const char* what;
        const char* reference;
        const char* fast;
        const char* suffix;
    } rows[] = {{"group, us", "GroupScan", "GroupMarked", ""},
                {"click and 120 frames, ms", "RestScan", "RestIndex", "/iterations:5"}};
    for (const auto& row : rows) {
        for (int side : kSides) {
            const std::string number = "/" + std::to_string(side);
            const std::string referenceRun = row.reference + number + row.suffix;
            const std::string fastRun = row.fast + number + row.suffix;
            const double reference = reporter.Time(referenceRun);
            const double fast = reporter.Time(fastRun);
            const int gems = side * side;
            if (reference > 0.0 && fast > 0.0)
                std::printf("  %-22s %6d %10.2f %10.2f %10.4f %10.4f %7.3f %9.1f %9.1f\n", row.what, gems, reference,
                            fast, reference / gems, fast / gems, fast / reference, reporter.Counter(fastRun, "faults"),
                            reporter.Counter(referenceRun, "faults"));
        }
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    for (int side : Kelvo::kSides)
        if (!Kelvo::FormsAgree(side))
            return 1;
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatio);
}
