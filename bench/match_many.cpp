// The match-many board on a 16 x 16 board of one gem kind, so that every
// group is the whole board:
//   GroupScan / GroupMarked: the group of a corner gem, each find checked
//     against the list so far (the reference) or against a bitmap of the
//     grid's cells (the board's way); both lists are first checked equal.
//   RestScan / RestIndex: a click on the corner gem and the frames until the
//     board has refilled, each empty tile's cell found by a search of the
//     grid (the reference) or by the index kept with the grid (the board's
//     way); both boards are first checked equal after the frames, one seed.
// Prints the time of each and the ratio of the board's way to the reference
// (below 1: the board's way is faster).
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
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

constexpr int kSide = 16;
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
SBoard MakeBoard(bool byScan)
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
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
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

bool FormsAgree()
{
    SBoard board = MakeBoard(false);
    std::vector<std::shared_ptr<CMMObject>> scan;
    std::vector<std::shared_ptr<CMMObject>> marked;
    board.m_Board->CollectMatchGroupByScan(CornerGem(*board.m_Board), scan);
    board.m_Board->CollectMatchGroup(CornerGem(*board.m_Board), marked);
    if (scan != marked || scan.size() != static_cast<size_t>(kSide * kSide)) {
        std::fprintf(stderr, "the group lists differ: %zu by scan, %zu by bitmap\n", scan.size(), marked.size());
        return false;
    }
    SBoard byScan = MakeBoard(true);
    ClickToRest(byScan);
    const std::string scanned = Describe(*byScan.m_Board);
    SBoard byIndex = MakeBoard(false);
    ClickToRest(byIndex);
    if (scanned != Describe(*byIndex.m_Board)) {
        std::fprintf(stderr, "the boards differ after %d frames\n", kRestFrames);
        return false;
    }
    return true;
}

void MeasureGroup(benchmark::State& state, bool byScan)
{
    static SBoard s_Board = MakeBoard(false);
    std::shared_ptr<CMMGem> corner = CornerGem(*s_Board.m_Board);
    for (auto _ : state) {
        std::vector<std::shared_ptr<CMMObject>> group;
        if (byScan)
            s_Board.m_Board->CollectMatchGroupByScan(corner, group);
        else
            s_Board.m_Board->CollectMatchGroup(corner, group);
        benchmark::DoNotOptimize(group.data());
    }
}

void MeasureRest(benchmark::State& state, bool byScan)
{
    for (auto _ : state) {
        state.PauseTiming();
        SBoard board = MakeBoard(byScan);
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
    benchmark::RegisterBenchmark("GroupScan", MeasureGroup, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GroupMarked", MeasureGroup, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RestScan", MeasureRest, true)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("RestIndex", MeasureRest, false)->Unit(benchmark::kMillisecond)->Iterations(5);
}

void PrintRatio(const Bench::CRatioReporter& reporter)
{
    const double groupScan = reporter.Time("GroupScan");
    const double groupMarked = reporter.Time("GroupMarked");
    const double restScan = reporter.Time("RestScan/iterations:5");
    const double restIndex = reporter.Time("RestIndex/iterations:5");
    std::printf("\n16 x 16 board of one kind: the board's way / the reference (below 1: the board's way is faster)\n");
    if (groupScan > 0.0 && groupMarked > 0.0)
        std::printf("  group of 256: %10.2f us scan %10.2f us bitmap, ratio %6.3f\n", groupScan, groupMarked,
                    groupMarked / groupScan);
    if (restScan > 0.0 && restIndex > 0.0)
        std::printf("  click to rest, %d frames: %10.2f ms scan %10.2f ms index, ratio %6.3f\n", kRestFrames, restScan,
                    restIndex, restIndex / restScan);
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    if (!Kelvo::FormsAgree())
        return 1;
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatio);
}
