// Picross boards drawn at random: two columns to five and two rows to four
// (the tile lookup needs two of each), any solution (empty lines, full lines
// and an empty board included), the same in all three stages. The winning
// play clicks every tile to fill in a drawn order. The oracle plays the rule:
// a click flips a tile unless it is locked; a row or column whose tiles all
// match the solution locks, lines with an empty solution at once; the board
// finishes once every tile matches and its animation has run.
#include "minigames/library/collection_a/PicrossMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_picross {

constexpr float kPitch = 40.0f;
constexpr float kClues = 40.0f;
// The tile scenarios' length and a frame or two more.
constexpr int kTileFrames = 9;

struct SPicrossBoard
{
    int columns = 2;
    int rows = 2;
    std::vector<bool> solution;
    // Keys of the winning play's order of tiles.
    std::vector<int> order;
    // Random clicks, by tile.
    std::vector<int> random;
};

void showValue(const SPicrossBoard& board, std::ostream& out)
{
    for (int row = 0; row < board.rows; ++row) {
        out << (row == 0 ? "" : "#");
        for (int column = 0; column < board.columns; ++column)
            out << (board.solution[static_cast<size_t>(row * board.columns + column)] ? "X" : ".");
    }
    out << "; random clicks";
    for (int tile : board.random)
        out << " " << tile;
}

rc::Gen<SPicrossBoard> GenPicrossBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 6), rc::gen::inRange(2, 5)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const auto tiles = static_cast<size_t>(columns * rows);
        return rc::gen::apply(
            [columns, rows](std::vector<bool> solution, std::vector<int> order, std::vector<int> random) {
                for (int& tile : random)
                    tile %= columns * rows;
                return SPicrossBoard{columns, rows, std::move(solution), std::move(order), std::move(random)};
            },
            rc::gen::container<std::vector<bool>>(tiles, rc::gen::arbitrary<bool>()),
            rc::gen::container<std::vector<int>>(tiles, rc::gen::inRange(0, 100)),
            rc::gen::resize(10, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 100))));
    });
}

struct SPicrossOracle
{
    const SPicrossBoard& board;
    std::vector<bool> filled;
    std::vector<bool> locked;

    explicit SPicrossOracle(const SPicrossBoard& drawn)
        : board(drawn), filled(drawn.solution.size(), false), locked(drawn.solution.size(), false)
    {
        for (int row = 0; row < board.rows; ++row)
            CheckRow(row);
        for (int column = 0; column < board.columns; ++column)
            CheckColumn(column);
    }
    size_t At(int row, int column) const { return static_cast<size_t>(row * board.columns + column); }
    // Locks the tiles when every one of them matches the solution.
    void CheckLine(const std::vector<size_t>& tiles)
    {
        if (std::ranges::all_of(tiles, [this](size_t tile) { return filled[tile] == board.solution[tile]; }))
            for (size_t tile : tiles)
                locked[tile] = true;
    }
    void CheckRow(int row)
    {
        std::vector<size_t> tiles;
        for (int column = 0; column < board.columns; ++column)
            tiles.push_back(At(row, column));
        CheckLine(tiles);
    }
    void CheckColumn(int column)
    {
        std::vector<size_t> tiles;
        for (int row = 0; row < board.rows; ++row)
            tiles.push_back(At(row, column));
        CheckLine(tiles);
    }
    bool Solved() const { return filled == board.solution; }
    void Click(int tile)
    {
        if (Solved() || locked[static_cast<size_t>(tile)])
            return;
        filled[static_cast<size_t>(tile)] = !filled[static_cast<size_t>(tile)];
        const int row = tile / board.columns;
        const int column = tile % board.columns;
        CheckRow(row);
        CheckColumn(column);
    }
};

std::string TileName(int tile, int columns)
{
    return "Picross.Grid.T" + std::to_string(tile / columns) + "_" + std::to_string(tile % columns);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SPicrossBoard& board, const std::vector<int>& clicks)
{
    SPicrossOracle oracle(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.Solved();
    for (int tile : clicks) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(TileName(tile, board.columns));
        step.waitFrames = kTileFrames;
        play.steps.push_back(step);
        oracle.Click(tile);
        play.finished.push_back(oracle.Solved());
    }
    return play;
}

std::vector<int> WinningClicks(const SPicrossBoard& board)
{
    std::vector<int> tiles;
    for (size_t tile = 0; tile < board.solution.size(); ++tile)
        if (board.solution[tile])
            tiles.push_back(static_cast<int>(tile));
    std::ranges::stable_sort(tiles, [&board](int a, int b) {
        return board.order[static_cast<size_t>(a)] < board.order[static_cast<size_t>(b)];
    });
    return tiles;
}

std::string Definition(const SPicrossBoard& board)
{
    std::string text;
    for (int row = 0; row < board.rows; ++row) {
        if (row > 0)
            text += "#";
        for (int column = 0; column < board.columns; ++column)
            text += board.solution[static_cast<size_t>(row * board.columns + column)] ? "X" : ".";
    }
    return text;
}

void BuildPicrossBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                       const SPicrossBoard& board)
{
    const float width = kClues + kPitch * static_cast<float>(board.columns);
    const float height = kClues + kPitch * static_cast<float>(board.rows);
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, {width, height});
    auto picross = t.Placed<CPicrossMinigame>("Picross", holder, {0.0f, 0.0f}, {width, height});
    auto grid = t.Placed<CWidget>("Grid", picross, {kClues, kClues},
                                  {kPitch * static_cast<float>(board.columns), kPitch * static_cast<float>(board.rows)});
    RC_ASSERT(holder && picross && grid);
    SetLibraryField(picross, "Board Width", std::to_string(board.columns));
    SetLibraryField(picross, "Board Height", std::to_string(board.rows));
    for (const char* field : {"Stage definition", "Stage definition 1", "Stage definition 2"})
        SetLibraryField(picross, field, Definition(board));
    t.Refer(picross, "Board", grid);
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column < board.columns; ++column)
            t.Placed<CMinigameObject>("T" + std::to_string(row) + "_" + std::to_string(column), grid,
                                      {kPitch * static_cast<float>(column), kPitch * static_cast<float>(row)},
                                      {kPitch, kPitch});
        t.Make<CLabel>("R" + std::to_string(row), grid)->SetPosition({-kClues, kPitch * static_cast<float>(row)});
    }
    for (int column = 0; column < board.columns; ++column)
        t.Make<CLabel>("C" + std::to_string(column), grid)->SetPosition({kPitch * static_cast<float>(column), -kClues});
    auto cover = t.Placed<CPanel>("Cover", grid, {0.0f, 0.0f},
                                  {kPitch * static_cast<float>(board.columns), kPitch * static_cast<float>(board.rows)});
    t.Refer(picross, "Cover button", cover);
    auto cross = t.Make<CPanel>("Cross", holder);
    cross->SetNoInput(true);
    cross->SetVisible(false);
    t.Refer(picross, "Cross object", cross);
    t.Refer(picross, "Show tile scenario", t.MakeTimedScenario("Show", 0.1f));
    t.Refer(picross, "Hide tile scenario", t.MakeTimedScenario("Hide", 0.1f));
    t.ListActions(picross, {"OnFinished"});
    t.WireRoom(picross);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Picross, ())
{
    const SPicrossBoard board = *GenPicrossBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.minigame = "Picross";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPicrossBoard(t, parent, board);
    };
    for (size_t tile = 0; tile < board.solution.size(); ++tile)
        drawn.pieces.push_back(TileName(static_cast<int>(tile), board.columns));
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, WinningClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace drawn_picross
} // namespace
} // namespace Kelvo::test
