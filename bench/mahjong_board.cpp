// Mahjong boards of eight rows and 12, 24 and 48 columns in three layers (the
// whole grid, then centred blocks four rows high: 144, 336 and 720 tiles),
// four regular kinds and a special final pair:
//   GenerateScan / GenerateFreeSet: a whole generation under one seed, the
//     tiles free in the simulation found by testing every tile left after each
//     pair (the plain scan) or kept in a set that only the taken tiles'
//     neighbours change (the board's way);
//   CountScan / CountIndex: the free pairs of the generated board, tiles
//     matched by searching the kinds' texture lists (the plain scan) or by
//     numbers from a texture-to-kind index (the board's way).
// Before measuring, both ways must give the same tiles, pictures and clearing
// order under one seed, and the same counts as the pairs are taken off.
// Prints, at each size, the time of each, the time per tile (how the cost
// grows with the board), the ratio of the board's way to the plain scan
// (below 1: the board's way is faster) and the page faults per iteration.
#include "core/base/Random.h"
#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "minigames/library/minigames_x/MahjongMinigame.h"
#include "minigames/library/minigames_x/MahjongTile.h"
#include "minigames/library/minigames_x/MahjongTileKind.h"
#include "widgets/Widget.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

constexpr uint32_t kSeed = 11;
constexpr int kRows = 8;
constexpr int kColumns[] = {12, 24, 48};

int TilesOf(int columns)
{
    return kRows * columns + 4 * (columns - 4) + 4 * (columns - 8);
}

struct SMahjongBoard
{
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CMahjongMinigame> m_Board;
    std::shared_ptr<CWidget> m_Tiles;
};

template <class T>
std::shared_ptr<T> MakeObject(CHierarchy& map, const std::string& name, const std::shared_ptr<CHierarchyObject>& parent)
{
    return std::dynamic_pointer_cast<T>(map.CreateObject(name, T::GetStaticTypeInfo(), parent));
}

void AddKind(CHierarchy& map, const std::shared_ptr<CMahjongMinigame>& board, const std::string& name,
             const std::vector<std::string>& textures, bool special)
{
    auto kind = MakeObject<CMahjongPieceType>(map, name, board);
    if (std::shared_ptr<IProperty> property = kind->FindProperty("Textures", "")) {
        property->ResizeElements(static_cast<int>(textures.size()));
        for (size_t i = 0; i < textures.size(); ++i)
            property->SetElementText(static_cast<int>(i), textures[i]);
    }
    if (std::shared_ptr<IProperty> property = kind->FindProperty("Special final item", ""))
        property->SetText(special ? "1" : "0");
}

// Eight rows of the given columns; the upper layers are centred blocks.
std::string LayerText(int columns, int columnFrom, int columnTo, int rowFrom, int rowTo)
{
    std::string text;
    for (int row = 0; row < kRows; ++row) {
        if (row > 0)
            text += "\\n";
        for (int column = 0; column < columns; ++column)
            text += column >= columnFrom && column < columnTo && row >= rowFrom && row < rowTo ? 'X' : '.';
    }
    return text;
}

SMahjongBoard MakeMahjongBoard(bool plain, int columns)
{
    static CMesk s_Core;
    SetMeskInstance(&s_Core);
    CollectTypes();
    SMahjongBoard made;
    made.m_Map = CHierarchy::Create(false);
    CHierarchy& map = *made.m_Map;
    made.m_Board = MakeObject<CMahjongMinigame>(map, "Board", nullptr);
    made.m_Tiles = MakeObject<CWidget>(map, "Tiles", made.m_Board);
    if (std::shared_ptr<IProperty> property = made.m_Board->FindProperty("Piece parent", ""))
        property->SetId(made.m_Tiles->GetGUID());
    AddKind(map, made.m_Board, "Winds", {"w1", "w2", "w3", "w4"}, false);
    AddKind(map, made.m_Board, "Dragons", {"g1", "g2", "g3"}, false);
    AddKind(map, made.m_Board, "Dots", {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"}, false);
    AddKind(map, made.m_Board, "Flowers", {"f1", "f2", "f3", "f4"}, false);
    AddKind(map, made.m_Board, "Final", {"final.png", "lock.png"}, true);
    if (std::shared_ptr<IProperty> property = made.m_Board->FindProperty("Level description", "")) {
        const std::vector<std::string> layers = {LayerText(columns, 0, columns, 0, kRows),
                                                 LayerText(columns, 2, columns - 2, 2, 6),
                                                 LayerText(columns, 4, columns - 4, 2, 6)};
        property->ResizeElements(static_cast<int>(layers.size()));
        for (size_t i = 0; i < layers.size(); ++i)
            property->SetElementText(static_cast<int>(i), layers[i]);
    }
    made.m_Board->SetPlainScans(plain);
    made.m_Board->CollectPieceTypes();
    made.m_Board->ParseLevelDescription();
    return made;
}

bool Generate(SMahjongBoard& board)
{
    SeedRandom(kSeed);
    return board.m_Board->GenerateBoard();
}

std::string DescribeTiles(CMahjongMinigame& board)
{
    std::string text;
    for (const auto& [first, second] : board.GetClearingOrder())
        for (const auto& piece : {first, second})
            text += piece->GetName() + "@" + std::to_string(piece->GetCellLayer()) + "," +
                    std::to_string(piece->GetCellRow()) + "," + std::to_string(piece->GetCellColumn()) + "=" +
                    piece->GetTextureName() + (piece->IsLocked() ? "L" : "") + ";";
    return text;
}

bool WaysAgree(int columns)
{
    SMahjongBoard byScan = MakeMahjongBoard(true, columns);
    SMahjongBoard bySet = MakeMahjongBoard(false, columns);
    if (!Generate(byScan) || !Generate(bySet) || byScan.m_Board->CountRemainingPieces() != TilesOf(columns)) {
        std::fprintf(stderr, "the board of %d tiles is not generated\n", TilesOf(columns));
        return false;
    }
    if (DescribeTiles(*byScan.m_Board) != DescribeTiles(*bySet.m_Board)) {
        std::fprintf(stderr, "the generated boards differ\n");
        return false;
    }
    CMahjongMinigame& board = *bySet.m_Board;
    for (const auto& [first, second] : board.GetClearingOrder()) {
        board.SetPlainScans(true);
        const int32_t scanned = board.CountAvailablePairs();
        board.SetPlainScans(false);
        if (board.CountAvailablePairs() != scanned) {
            std::fprintf(stderr, "the pair counts differ with %d tiles left\n", board.CountRemainingPieces());
            return false;
        }
        first->StartCollect(nullptr, nullptr);
        second->StartCollect(nullptr, nullptr);
    }
    byScan.m_Map->Clear();
    bySet.m_Map->Clear();
    return true;
}

void MeasureGenerate(benchmark::State& state, bool plain)
{
    const int columns = static_cast<int>(state.range(0));
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        state.PauseTiming();
        SMahjongBoard board = MakeMahjongBoard(plain, columns);
        SeedRandom(kSeed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.m_Board->GenerateBoard());
        state.PauseTiming();
        board.m_Map->Clear();
        board = SMahjongBoard();
        state.ResumeTiming();
    }
}

void MeasureCount(benchmark::State& state, bool plain)
{
    const int columns = static_cast<int>(state.range(0));
    static std::map<int, SMahjongBoard> s_Boards;
    SMahjongBoard& board = s_Boards[columns];
    if (!board.m_Board) {
        board = MakeMahjongBoard(false, columns);
        Generate(board);
    }
    board.m_Board->SetPlainScans(plain);
    Bench::CPageFaults faults(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.m_Board->CountAvailablePairs());
}

void RegisterAll()
{
    using Measure = void (*)(benchmark::State&, bool);
    const struct
    {
        const char* name;
        Measure measure;
        bool plain;
    } forms[] = {{"GenerateScan", MeasureGenerate, true},
                 {"GenerateFreeSet", MeasureGenerate, false},
                 {"CountScan", MeasureCount, true},
                 {"CountIndex", MeasureCount, false}};
    for (const auto& form : forms) {
        auto* registered =
            benchmark::RegisterBenchmark(form.name, form.measure, form.plain)->Unit(benchmark::kMicrosecond);
        for (int columns : kColumns)
            registered->Arg(columns);
    }
}

void PrintRatio(const Bench::CRatioReporter& reporter)
{
    std::printf("\nmahjong boards: us, us per tile, the board's way / the plain scan (below 1: the board's way is\n"
                "faster), page faults per iteration of the board's way and of the scan\n");
    std::printf("  %-10s %6s %10s %10s %9s %9s %7s %9s %9s\n", "", "tiles", "scan", "board's", "scan/t", "board/t",
                "ratio", "flt", "scan flt");
    const struct
    {
        const char* what;
        const char* scan;
        const char* fast;
    } rows[] = {{"generation", "GenerateScan", "GenerateFreeSet"}, {"pair count", "CountScan", "CountIndex"}};
    for (const auto& row : rows) {
        for (int columns : kColumns) {
            const std::string scanRun = row.scan + ("/" + std::to_string(columns));
            const std::string fastRun = row.fast + ("/" + std::to_string(columns));
            const double scan = reporter.Time(scanRun);
            const double fast = reporter.Time(fastRun);
            const int tiles = TilesOf(columns);
            if (scan > 0.0 && fast > 0.0)
                std::printf("  %-10s %6d %10.2f %10.2f %9.4f %9.4f %7.3f %9.1f %9.1f\n", row.what, tiles, scan, fast,
                            scan / tiles, fast / tiles, fast / scan, reporter.Counter(fastRun, "faults"),
                            reporter.Counter(scanRun, "faults"));
        }
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    for (int columns : Kelvo::kColumns)
        if (!Kelvo::WaysAgree(columns))
            return 1;
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatio);
}
