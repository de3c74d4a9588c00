// Adder boards drawn at random: one tile to five in a row, each with four
// numbers from -3 to 9 and any start and solution state; one sum to three,
// each over any tiles (none, one, shared with another sum, or all), its
// target what the tiles show in their solution states. The winning play
// clicks each tile on until it shows its solution, waiting out each quarter
// turn. The oracle plays the rule: a click turns a tile one state on,
// wrapping; the board finishes at the first check after a turn that leaves
// every sum on its target. A start that already meets every sum is not
// drawn (the board would finish before any step).
// Not drawn: list entries that do not resolve, states outside nought to
// three, and clicks during a turn.
#include "minigames/library/adder/AdderElements.h"
#include "minigames/library/collection_b/CheckSolutionMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kAdderCell = 60.0f;
constexpr float kAdderTile = 50.0f;
// A quarter turn of half a second, and two frames more.
constexpr int kAdderTurnFrames = 32;

struct SAdderDrawnTile
{
    // Counted in states 0 (up), 1 (right), 2 (down) and 3 (left).
    std::array<int, 4> numbers{};
    int start = 0;
    int solution = 0;
};

struct SAdderBoard
{
    std::vector<SAdderDrawnTile> tiles;
    // Per sum, the tiles it adds.
    std::vector<std::vector<int>> sums;
    std::vector<int> random;
};

void showValue(const SAdderBoard& board, std::ostream& out)
{
    out << "tiles (up right down left, start, solution):";
    for (const SAdderDrawnTile& tile : board.tiles)
        out << " [" << tile.numbers[0] << " " << tile.numbers[1] << " " << tile.numbers[2] << " " << tile.numbers[3]
            << ", " << tile.start << ", " << tile.solution << "]";
    out << "; sums over";
    for (const std::vector<int>& sum : board.sums) {
        out << " {";
        for (int tile : sum)
            out << " " << tile;
        out << " }";
    }
    out << "; random clicks";
    for (int tile : board.random)
        out << " " << tile;
}

int AdderSum(const SAdderBoard& board, const std::vector<int>& tiles, const std::vector<int>& states)
{
    int sum = 0;
    for (int tile : tiles)
        sum += board.tiles[static_cast<size_t>(tile)].numbers[static_cast<size_t>(states[static_cast<size_t>(tile)])];
    return sum;
}

std::vector<int> AdderStates(const SAdderBoard& board, bool solution)
{
    std::vector<int> states;
    for (const SAdderDrawnTile& tile : board.tiles)
        states.push_back(solution ? tile.solution : tile.start);
    return states;
}

bool AdderMet(const SAdderBoard& board, const std::vector<int>& states)
{
    const std::vector<int> solved = AdderStates(board, true);
    for (const std::vector<int>& sum : board.sums)
        if (AdderSum(board, sum, states) != AdderSum(board, sum, solved))
            return false;
    return true;
}

rc::Gen<SAdderBoard> GenAdderBoard()
{
    return rc::gen::mapcat(rc::gen::resize(100, rc::gen::pair(rc::gen::inRange(1, 6), rc::gen::inRange(1, 4))),
                           [](auto shape) {
        const int count = shape.first;
        const auto state = rc::gen::resize(100, rc::gen::inRange(0, 4));
        const auto tile = rc::gen::construct<SAdderDrawnTile>(
            rc::gen::resize(100, rc::gen::construct<std::array<int, 4>>(
                                     rc::gen::inRange(-3, 10), rc::gen::inRange(-3, 10), rc::gen::inRange(-3, 10),
                                     rc::gen::inRange(-3, 10))),
            state, state);
        // Each sum takes each tile or not.
        const auto sum = rc::gen::map(
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(count), rc::gen::arbitrary<bool>()),
            [](const std::vector<bool>& taken) {
                std::vector<int> tiles;
                for (size_t index = 0; index < taken.size(); ++index)
                    if (taken[index])
                        tiles.push_back(static_cast<int>(index));
                return tiles;
            });
        return rc::gen::apply(
            [](std::vector<SAdderDrawnTile> tiles, std::vector<std::vector<int>> sums, std::vector<int> random) {
                return SAdderBoard{std::move(tiles), std::move(sums), std::move(random)};
            },
            rc::gen::container<std::vector<SAdderDrawnTile>>(static_cast<size_t>(count), tile),
            rc::gen::container<std::vector<std::vector<int>>>(static_cast<size_t>(shape.second), sum),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::resize(100, rc::gen::inRange(0, count)))));
    });
}

std::string AdderTileName(size_t index)
{
    return "Tile" + std::to_string(index);
}

SDrawnSteps AdderClicks(DrawnBoardTest& t, const SAdderBoard& board, const std::vector<int>& clicks)
{
    std::vector<int> states = AdderStates(board, false);
    bool finished = false;
    SDrawnSteps play;
    for (int tile : clicks) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(AdderTileName(static_cast<size_t>(tile)));
        step.waitFrames = kAdderTurnFrames;
        play.steps.push_back(step);
        if (!finished)
            states[static_cast<size_t>(tile)] = (states[static_cast<size_t>(tile)] + 1) % 4;
        finished = finished || AdderMet(board, states);
        play.finished.push_back(finished);
    }
    return play;
}

std::vector<int> WinningAdderClicks(const SAdderBoard& board)
{
    std::vector<int> clicks;
    for (size_t index = 0; index < board.tiles.size(); ++index)
        clicks.insert(clicks.end(), static_cast<size_t>((board.tiles[index].solution - board.tiles[index].start + 4) % 4),
                      static_cast<int>(index));
    return clicks;
}

void BuildDrawnAdderBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SAdderBoard& board)
{
    auto minigame = t.Placed<CCheckSolutionMinigame>(
        "Board", parent, {0.0f, 0.0f}, {kAdderCell * static_cast<float>(board.tiles.size()), kAdderCell});
    RC_ASSERT(minigame != nullptr);
    static const char* const kSides[4] = {"Number up", "Number right", "Number down", "Number left"};
    std::vector<std::shared_ptr<CAdderElement>> tiles;
    for (size_t index = 0; index < board.tiles.size(); ++index) {
        const SAdderDrawnTile& drawn = board.tiles[index];
        auto tile = t.Placed<CAdderElement>(AdderTileName(index), minigame,
                                            {kAdderCell * static_cast<float>(index) + 5.0f, 5.0f},
                                            {kAdderTile, kAdderTile});
        RC_ASSERT(tile != nullptr);
        tile->SetPivotInCenter(true);
        for (size_t side = 0; side < 4; ++side)
            SetLibraryField(tile, kSides[side], std::to_string(drawn.numbers[side]));
        SetLibraryField(tile, "rotation_state", std::to_string(drawn.start));
        SetLibraryField(tile, "Solution", std::to_string(drawn.solution));
        tile->SetRotation(static_cast<float>(drawn.start) * CAdderElement::kQuarterTurn);
        tiles.push_back(tile);
    }
    const std::vector<int> solved = AdderStates(board, true);
    for (size_t index = 0; index < board.sums.size(); ++index) {
        auto connector = t.Make<CAdderConnector>("Sum" + std::to_string(index), minigame);
        RC_ASSERT(connector != nullptr);
        // The sums are not drawn: the pointer passes them to the tiles.
        connector->SetNoInput(true);
        SetLibraryField(connector, "Solution number", std::to_string(AdderSum(board, board.sums[index], solved)));
        for (int tile : board.sums[index])
            AppendLibraryReference(connector, "Elements list", tiles[static_cast<size_t>(tile)]);
        AppendLibraryReference(minigame, "Connectors", connector);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Adder, ())
{
    const SAdderBoard board = *GenAdderBoard();
    RC_PRE(!AdderMet(board, AdderStates(board, false)));
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildDrawnAdderBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.tiles.size(); ++index)
        drawn.pieces.push_back(AdderTileName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return AdderClicks(t, board, WinningAdderClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return AdderClicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
