// Swap-similar boards drawn at random: one column to four and one row to
// three (a single tile included), one to three features a tile with values
// from 0 to 2 (so neighbours share a feature at an index, or do not), a
// neighbour distance of one cell (sides only) or one and a half (diagonals
// too), square or flat cells, exchanges slid or placed at once, and no
// shuffle: the board starts solved. The oracle plays the rule on the cells:
// two tiles exchange when their cells lie within the neighbour distance and
// their features agree at some index; the board finishes at the first
// exchange that ends with every tile on its own cell. The winning play is a
// drawn scramble of allowed exchanges, each a drag or two clicks, undone in
// reverse; a random play drags drawn tiles onto drawn neighbours, allowed or
// not. What cannot be drawn: the start's random shuffle (its exchanges
// ignore the similarity rule, so a board may have no way back), the
// similarity effect, a reset.
#include "minigames/library/collection_a/SwapSimilarMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_swap_similar {

// A hundred points at 600 a second: ten frames; the rest is margin.
constexpr int kSlideFrames = 14;

struct SSimilarBoard
{
    int columns = 1;
    int rows = 1;
    vec2 tile{50.0f, 50.0f};
    bool diagonals = false;
    bool animate = true;
    // Per cell, row by row: its tile's features.
    std::vector<std::vector<int>> features;
    // Drawn exchanges: a cell, a direction of the eight, and clicks (true) or a drag.
    std::vector<std::tuple<int, int, bool>> scramble;
    std::vector<std::pair<int, int>> random;
};

void showValue(const SSimilarBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " tiles of " << board.tile.x << " x " << board.tile.y
        << (board.diagonals ? ", diagonals too" : "") << (board.animate ? ", slid" : ", placed") << "; features";
    for (const auto& features : board.features) {
        out << " [";
        for (int value : features)
            out << value;
        out << "]";
    }
    out << "; scramble";
    for (const auto& [cell, direction, clicks] : board.scramble)
        out << " " << cell << "/" << direction << (clicks ? "c" : "d");
    out << "; random";
    for (const auto& [cell, direction] : board.random)
        out << " " << cell << "/" << direction;
}

rc::Gen<SSimilarBoard> GenSimilarBoard()
{
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::inRange(1, 5), rc::gen::inRange(1, 4), rc::gen::inRange(1, 4)), [](auto size) {
            const auto [columns, rows, count] = size;
            return rc::gen::apply(
                [columns, rows](bool flat, bool diagonals, bool animate, std::vector<std::vector<int>> features,
                                std::vector<std::tuple<int, int, bool>> scramble,
                                std::vector<std::pair<int, int>> random) {
                    return SSimilarBoard{columns,   rows,     flat ? vec2(60.0f, 40.0f) : vec2(50.0f, 50.0f),
                                         diagonals, animate,  std::move(features),
                                         std::move(scramble), std::move(random)};
                },
                rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(),
                rc::gen::container<std::vector<std::vector<int>>>(
                    static_cast<size_t>(columns * rows),
                    rc::gen::container<std::vector<int>>(static_cast<size_t>(count), rc::gen::inRange(0, 3))),
                rc::gen::resize(6, rc::gen::container<std::vector<std::tuple<int, int, bool>>>(rc::gen::tuple(
                                       rc::gen::inRange(0, 12), rc::gen::inRange(0, 8), rc::gen::arbitrary<bool>()))),
                rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, int>>>(
                                       rc::gen::pair(rc::gen::inRange(0, 12), rc::gen::inRange(0, 8)))));
        });
}

std::string TileName(int cell, int columns)
{
    return "SwapSimilarElement_" + std::to_string(cell % columns) + " " + std::to_string(cell / columns);
}

const int kColumnStep[] = {1, 1, 0, -1, -1, -1, 0, 1};
const int kRowStep[] = {0, 1, 1, 1, 0, -1, -1, -1};

// Which tile (by its own cell) stands on each cell.
struct SSimilarOracle
{
    const SSimilarBoard* board = nullptr;
    std::vector<int> at;
    bool finished = false;

    explicit SSimilarOracle(const SSimilarBoard& drawn) : board(&drawn)
    {
        for (int cell = 0; cell < drawn.columns * drawn.rows; ++cell)
            at.push_back(cell);
    }
    // The cell in the direction, or -1 off the board.
    int Beside(int cell, int direction) const
    {
        const int column = cell % board->columns + kColumnStep[direction];
        const int row = cell / board->columns + kRowStep[direction];
        if (column < 0 || column >= board->columns || row < 0 || row >= board->rows)
            return -1;
        return row * board->columns + column;
    }
    bool Allowed(int a, int b) const
    {
        const int dc = a % board->columns - b % board->columns;
        const int dr = a / board->columns - b / board->columns;
        if (a == b || std::sqrt(static_cast<float>(dc * dc + dr * dr)) > (board->diagonals ? 1.5f : 1.0f))
            return false;
        const auto& fa = board->features[static_cast<size_t>(at[static_cast<size_t>(a)])];
        const auto& fb = board->features[static_cast<size_t>(at[static_cast<size_t>(b)])];
        for (size_t index = 0; index < fa.size(); ++index)
            if (fa[index] == fb[index])
                return true;
        return false;
    }
    void Exchange(int a, int b)
    {
        if (finished || !Allowed(a, b))
            return;
        std::swap(at[static_cast<size_t>(a)], at[static_cast<size_t>(b)]);
        finished = true;
        for (size_t cell = 0; cell < at.size(); ++cell)
            finished = finished && at[cell] == static_cast<int>(cell);
    }
};

SDrawnSteps Exchanges(DrawnBoardTest& t, const SSimilarBoard& board,
                      const std::vector<std::tuple<int, int, bool>>& exchanges)
{
    SSimilarOracle oracle(board);
    SDrawnSteps play;
    for (const auto& [from, to, clicks] : exchanges) {
        const std::string a = t.PiecePath(TileName(oracle.at[static_cast<size_t>(from)], board.columns));
        const std::string b = t.PiecePath(TileName(oracle.at[static_cast<size_t>(to)], board.columns));
        Kelvo::Test::SPlayStep step;
        if (clicks)
            step = {"click " + a + " and " + b, [&t, a, b] {
                        t.ClickOn(a);
                        t.ClickOn(b);
                    }};
        else
            step = {"drag " + a + " onto " + b, [&t, a, b] { t.DragFromTo(a, b); }};
        step.waitFrames = kSlideFrames;
        play.steps.push_back(step);
        oracle.Exchange(from, to);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The drawn scramble's allowed exchanges, then the same undone.
std::vector<std::tuple<int, int, bool>> Scramble(const SSimilarBoard& board)
{
    SSimilarOracle oracle(board);
    const int cells = board.columns * board.rows;
    std::vector<std::tuple<int, int, bool>> there;
    for (const auto& [drawn, direction, clicks] : board.scramble) {
        const int cell = drawn % cells;
        const int beside = oracle.Beside(cell, direction);
        if (beside < 0 || !oracle.Allowed(cell, beside))
            continue;
        there.emplace_back(cell, beside, clicks);
        std::swap(oracle.at[static_cast<size_t>(cell)], oracle.at[static_cast<size_t>(beside)]);
    }
    std::vector<std::tuple<int, int, bool>> play = there;
    for (auto back = there.rbegin(); back != there.rend(); ++back)
        play.emplace_back(std::get<1>(*back), std::get<0>(*back), !std::get<2>(*back));
    return play;
}

std::vector<std::tuple<int, int, bool>> RandomDrags(const SSimilarBoard& board)
{
    const SSimilarOracle oracle(board);
    const int cells = board.columns * board.rows;
    std::vector<std::tuple<int, int, bool>> drags;
    for (const auto& [drawn, direction] : board.random) {
        const int beside = oracle.Beside(drawn % cells, direction);
        if (beside >= 0)
            drags.emplace_back(drawn % cells, beside, false);
    }
    return drags;
}

void BuildSimilarBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SSimilarBoard& board)
{
    auto game = t.Placed<CSwapSimilarMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {board.tile.x * static_cast<float>(board.columns), board.tile.y * static_cast<float>(board.rows)});
    RC_ASSERT(game != nullptr);
    SetLibraryField(game, "Element features", std::to_string(board.features.front().size()));
    SetLibraryField(game, "Element Tile Size", board.tile.x == board.tile.y ? "50:50" : "60:40");
    SetLibraryField(game, "Max Dist to Neighbour", board.diagonals ? "1.5" : "1");
    SetLibraryField(game, "Board Columns", std::to_string(board.columns));
    SetLibraryField(game, "Board Rows", std::to_string(board.rows));
    SetLibraryField(game, "Shuffle steps", "0");
    SetLibraryField(game, "Animate Move", board.animate ? "true" : "false");
    SetLibraryField(game, "Move Speed", "600");
    for (int cell = 0; cell < board.columns * board.rows; ++cell) {
        auto tile = std::dynamic_pointer_cast<CSwapSimilarMGElement>(game->FindChild(TileName(cell, board.columns)));
        RC_ASSERT(tile != nullptr);
        std::vector<std::string> values;
        for (int value : board.features[static_cast<size_t>(cell)])
            values.push_back(std::to_string(value));
        SetLibraryTexts(tile, "Features", values);
    }
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, SwapSimilar, ())
{
    const SSimilarBoard board = *GenSimilarBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSimilarBoard(t, parent, board);
    };
    for (int cell = 0; cell < board.columns * board.rows; ++cell)
        drawn.pieces.push_back(TileName(cell, board.columns));
    drawn.winning = [board](DrawnBoardTest& t) { return Exchanges(t, board, Scramble(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Exchanges(t, board, RandomDrags(board)); };
    CheckBoard(drawn);
}

} // namespace drawn_swap_similar
} // namespace
} // namespace Kelvo::test
