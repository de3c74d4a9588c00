// Swap-neighbours boards drawn at random: one column to five and one row to
// four (a single tile included), shuffled at the first start by none to
// thirty attempts. The oracle is a solver of the win rule, run on the tiles'
// homes after the shuffle: each cell in row order gets its tile, which moves
// along its row and then up its column by exchanges with side neighbours,
// never through a cell already placed. A drag of a tile onto a side neighbour
// exchanges them; the board finishes when an exchange ends with every tile
// home on its correct cell.
#include "minigames/library/collection_a/SwapNeighboursMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kElement = 50.0f;
// Fifty points at 600 a second: five frames; the rest is margin.
constexpr int kSlideFrames = 10;

struct SNeighboursBoard
{
    int columns = 1;
    int rows = 1;
    int shuffles = 0;
    // Random exchanges: a cell, and a side (right, down, left, up).
    std::vector<std::pair<int, int>> random;
};

void showValue(const SNeighboursBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " tiles, " << board.shuffles << " shuffle steps; random exchanges";
    for (const auto& [cell, side] : board.random)
        out << " " << cell << "/" << side;
}

rc::Gen<SNeighboursBoard> GenNeighboursBoard()
{
    return rc::gen::apply(
        [](int columns, int rows, int shuffles, std::vector<std::pair<int, int>> random) {
            return SNeighboursBoard{columns, rows, shuffles, std::move(random)};
        },
        rc::gen::inRange(1, 6), rc::gen::inRange(1, 5), rc::gen::inRange(0, 31),
        rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, int>>>(
                               rc::gen::pair(rc::gen::inRange(0, 20), rc::gen::inRange(0, 4)))));
}

// The tiles by cell, and each tile's correct cell, read from the board; a
// tile's position is its cell's middle.
struct SNeighboursOracle
{
    int columns = 1;
    int rows = 1;
    // Cell index (row by row) to tile name, and tile name to correct cell.
    std::vector<std::string> at;
    std::map<std::string, int> correct;
    bool finished = false;

    bool Solved() const
    {
        for (size_t cell = 0; cell < at.size(); ++cell)
            if (correct.at(at[cell]) != static_cast<int>(cell))
                return false;
        return true;
    }
    void Exchange(int a, int b)
    {
        if (finished)
            return;
        std::swap(at[static_cast<size_t>(a)], at[static_cast<size_t>(b)]);
        finished = Solved();
    }
};

SNeighboursOracle ReadBoard(DrawnBoardTest& t, const SNeighboursBoard& board)
{
    SNeighboursOracle oracle;
    oracle.columns = board.columns;
    oracle.rows = board.rows;
    oracle.at.resize(static_cast<size_t>(board.columns * board.rows));
    auto game = std::dynamic_pointer_cast<CSwapNeighboursMinigame>(t.Board());
    RC_ASSERT(game != nullptr);
    RC_ASSERT(game->GetElements().size() == oracle.at.size());
    auto cell = [&board](const vec2& point) {
        return static_cast<int>(std::floor(point.y / kElement)) * board.columns +
               static_cast<int>(std::floor(point.x / kElement));
    };
    for (const auto& tile : game->GetElements()) {
        RC_ASSERT(tile != nullptr);
        const int home = cell(tile->Motion().home);
        RC_ASSERT(home >= 0 && home < static_cast<int>(oracle.at.size()));
        oracle.at[static_cast<size_t>(home)] = tile->GetName();
        oracle.correct[tile->GetName()] = cell(tile->GetCorrectLocation());
    }
    return oracle;
}

// The exchanges that solve the board, cell by cell in row order.
std::vector<std::pair<int, int>> SolvingExchanges(SNeighboursOracle oracle)
{
    std::vector<std::pair<int, int>> exchanges;
    auto move = [&](int from, int to) {
        exchanges.emplace_back(from, to);
        std::swap(oracle.at[static_cast<size_t>(from)], oracle.at[static_cast<size_t>(to)]);
    };
    for (int target = 0; target < static_cast<int>(oracle.at.size()); ++target) {
        int from = target;
        while (oracle.correct.at(oracle.at[static_cast<size_t>(from)]) != target)
            ++from;
        const int targetColumn = target % oracle.columns;
        while (from % oracle.columns > targetColumn) {
            move(from, from - 1);
            --from;
        }
        while (from % oracle.columns < targetColumn) {
            move(from, from + 1);
            ++from;
        }
        while (from > target) {
            move(from, from - oracle.columns);
            from -= oracle.columns;
        }
    }
    return exchanges;
}

SDrawnSteps Exchanges(DrawnBoardTest& t, const SNeighboursBoard& board,
                      const std::vector<std::pair<int, int>>& exchanges)
{
    SNeighboursOracle oracle = ReadBoard(t, board);
    SDrawnSteps play;
    for (const auto& [from, to] : exchanges) {
        const std::string dragged = oracle.at[static_cast<size_t>(from)];
        const std::string onto = oracle.at[static_cast<size_t>(to)];
        Kelvo::Test::SPlayStep step{"drag " + dragged + " onto " + onto, [&t, dragged, onto] {
                                        t.DragFromTo(t.PiecePath(dragged), t.PiecePath(onto));
                                    }};
        step.waitFrames = kSlideFrames;
        play.steps.push_back(step);
        oracle.Exchange(from, to);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The drawn random exchanges that have a neighbour on their side.
std::vector<std::pair<int, int>> RandomExchanges(const SNeighboursBoard& board)
{
    const int count = board.columns * board.rows;
    std::vector<std::pair<int, int>> exchanges;
    for (const auto& [drawn, side] : board.random) {
        const int cell = drawn % count;
        const int column = cell % board.columns;
        const int row = cell / board.columns;
        const int columns[] = {column + 1, column, column - 1, column};
        const int rows[] = {row, row + 1, row, row - 1};
        const int toColumn = columns[side];
        const int toRow = rows[side];
        if (toColumn >= 0 && toColumn < board.columns && toRow >= 0 && toRow < board.rows)
            exchanges.emplace_back(cell, toRow * board.columns + toColumn);
    }
    return exchanges;
}

void BuildNeighboursBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                          const SNeighboursBoard& board)
{
    auto game = t.Placed<CSwapNeighboursMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kElement * static_cast<float>(board.columns), kElement * static_cast<float>(board.rows)});
    RC_ASSERT(game != nullptr);
    SetLibraryField(game, "Board Columns", std::to_string(board.columns));
    SetLibraryField(game, "Board Rows", std::to_string(board.rows));
    SetLibraryField(game, "Number of shuffle steps", std::to_string(board.shuffles));
    SetLibraryField(game, "Move Speed", "600");
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
}

std::string TileName(int column, int row)
{
    return "SwapNeighboursElement_" + std::to_string(column) + " " + std::to_string(row);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, SwapNeighbours, ())
{
    const SNeighboursBoard board = *GenNeighboursBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.seed = *rc::gen::inRange<uint32_t>(1, 1000).as("seed");
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildNeighboursBoard(t, parent, board);
    };
    for (int row = 0; row < board.rows; ++row)
        for (int column = 0; column < board.columns; ++column)
            drawn.pieces.push_back(TileName(column, row));
    drawn.winning = [board](DrawnBoardTest& t) {
        return Exchanges(t, board, SolvingExchanges(ReadBoard(t, board)));
    };
    drawn.random = [board](DrawnBoardTest& t) { return Exchanges(t, board, RandomExchanges(board)); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
