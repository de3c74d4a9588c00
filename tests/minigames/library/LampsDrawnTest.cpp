// Lamps boards drawn at random: one row to four and one column to four
// (a single tile, one row and one column included), disabled tiles anywhere,
// lanterns standing on the board at the start on tiles of the solution or
// beside it, compartment lanterns for the rest and up to two to spare, moved
// by drags or, with "Use grab", by a click to take and one to set. The
// solution is drawn by lighting the board greedily: a lantern on every tile
// still dark. The winning play sets the compartment lanterns, then the
// misplaced ones, on the solution tiles still free. The oracle plays the
// rule: a lantern set on a free enabled tile lights its row and column up to
// the nearest disabled tiles; set anywhere else it goes back where it came
// from, lit again when it came from the board; the board finishes when a
// lantern lights or relights the last dark enabled tile, during the start
// when the first lanterns light them all; a finished board takes no moves.
// Not drawn: rows of unequal length, tiles whose rows overlap, cancelled
// gestures, a gesture started while a lantern is held.
#include "minigames/library/minigames_xi/LampsLantern.h"
#include "minigames/library/minigames_xi/LampsMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/library/LampsBoardKinds.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kLampTile = 48.0f;

struct SLampBoard
{
    int columns = 1;
    int rows = 1;
    // Per tile, row by row: '#' disabled, 'S' solution, 'L' a lantern at the
    // start, 'l' a lantern at the start on a solution tile, '.' plain.
    std::string tiles;
    int compartment = 0;
    bool grab = false;
    // Drawn moves: a lantern (slot) and a tile, or -1 for off the board.
    std::vector<std::pair<int, int>> random;
};

void showValue(const SLampBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " tiles";
    for (int row = 0; row < board.rows; ++row)
        out << " " << board.tiles.substr(static_cast<size_t>(row * board.columns), static_cast<size_t>(board.columns));
    out << ", " << board.compartment << " in the compartment" << (board.grab ? ", by grabs" : ", by drags")
        << "; random moves";
    for (const auto& [lantern, tile] : board.random)
        out << " " << lantern << "->" << tile;
}

// Every tile the lantern on the cell lights.
std::vector<int> LampRays(const SLampBoard& board, int cell)
{
    std::vector<int> lit{cell};
    const int dx[4] = {0, 0, -1, 1};
    const int dy[4] = {-1, 1, 0, 0};
    for (int side = 0; side < 4; ++side) {
        int column = cell % board.columns + dx[side];
        int row = cell / board.columns + dy[side];
        while (column >= 0 && row >= 0 && column < board.columns && row < board.rows &&
               board.tiles[static_cast<size_t>(row * board.columns + column)] != '#') {
            lit.push_back(row * board.columns + column);
            column += dx[side];
            row += dy[side];
        }
    }
    return lit;
}

rc::Gen<SLampBoard> GenLampBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 5), rc::gen::inRange(1, 5)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const int count = columns * rows;
        const auto cell = rc::gen::inRange(0, count);
        return rc::gen::apply(
            [columns, rows, count](std::vector<int> disabled, std::vector<int> order, std::vector<bool> standing,
                                   std::vector<int> misplaced, int spare, bool grab,
                                   std::vector<std::pair<int, int>> random) {
                SLampBoard board;
                board.columns = columns;
                board.rows = rows;
                board.tiles.assign(static_cast<size_t>(count), '.');
                for (int at : disabled)
                    board.tiles[static_cast<size_t>(at)] = '#';
                // Lanterns on the dark tiles in the drawn order, then in order.
                std::vector<int> lit(static_cast<size_t>(count), 0);
                for (int at = 0; at < count; ++at)
                    order.push_back(at);
                int solution = 0;
                for (int at : order) {
                    if (board.tiles[static_cast<size_t>(at)] == '#' || lit[static_cast<size_t>(at)] > 0)
                        continue;
                    for (int ray : LampRays(board, at))
                        ++lit[static_cast<size_t>(ray)];
                    const bool stands = solution < static_cast<int>(standing.size()) &&
                                        standing[static_cast<size_t>(solution)];
                    board.tiles[static_cast<size_t>(at)] = stands ? 'l' : 'S';
                    ++solution;
                }
                int lanterns = 0;
                for (char tile : board.tiles)
                    lanterns += tile == 'l' ? 1 : 0;
                for (int at : misplaced)
                    if (board.tiles[static_cast<size_t>(at)] == '.') {
                        board.tiles[static_cast<size_t>(at)] = 'L';
                        ++lanterns;
                    }
                board.compartment = std::max(0, solution - lanterns) + spare;
                board.grab = grab;
                board.random = std::move(random);
                return board;
            },
            rc::gen::resize(count / 3, rc::gen::container<std::vector<int>>(cell)),
            rc::gen::container<std::vector<int>>(cell), rc::gen::container<std::vector<bool>>(rc::gen::arbitrary<bool>()),
            rc::gen::resize(2, rc::gen::container<std::vector<int>>(cell)), rc::gen::inRange(0, 3),
            rc::gen::arbitrary<bool>(),
            rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(rc::gen::inRange(0, 8), rc::gen::inRange(-1, count)))));
    });
}

// Lantern slots: the compartment's first, then the starting ones row by row.
std::vector<int> LampStarts(const SLampBoard& board)
{
    std::vector<int> cells(static_cast<size_t>(board.compartment), -1);
    for (size_t at = 0; at < board.tiles.size(); ++at)
        if (board.tiles[at] == 'l' || board.tiles[at] == 'L')
            cells.push_back(static_cast<int>(at));
    return cells;
}

// A starting lantern is named by its place among the starting ones.
std::string LampLantern(const SLampBoard& board, int slot)
{
    return slot < board.compartment ? "Lanterns.LanternA" + std::to_string(slot)
                                    : "Lanterns.LanternI" + std::to_string(slot - board.compartment);
}

std::string LampTile(const SLampBoard& board, int cell)
{
    return "Tiles.T" + std::to_string(cell / board.columns) + "_" + std::to_string(cell % board.columns);
}

struct SLampOracle
{
    const SLampBoard* board = nullptr;
    // Per slot, its cell or -1 in the compartment.
    std::vector<int> at;
    bool finished = false;

    bool Solved() const
    {
        std::vector<bool> lit(board->tiles.size(), false);
        for (int cell : at)
            if (cell >= 0)
                for (int ray : LampRays(*board, cell))
                    lit[static_cast<size_t>(ray)] = true;
        for (size_t cell = 0; cell < lit.size(); ++cell)
            if (!lit[cell] && board->tiles[cell] != '#')
                return false;
        return true;
    }
    bool Free(int cell) const
    {
        return cell >= 0 && board->tiles[static_cast<size_t>(cell)] != '#' &&
               std::find(at.begin(), at.end(), cell) == at.end();
    }
    void Move(int slot, int cell)
    {
        if (finished)
            return;
        const int from = at[static_cast<size_t>(slot)];
        at[static_cast<size_t>(slot)] = -1;
        if (Free(cell))
            at[static_cast<size_t>(slot)] = cell;
        else
            at[static_cast<size_t>(slot)] = from;
        if (at[static_cast<size_t>(slot)] >= 0)
            finished = Solved();
    }
};

SLampOracle LampStart(const SLampBoard& board)
{
    SLampOracle oracle{&board, LampStarts(board)};
    bool any = false;
    for (int cell : oracle.at)
        any = any || cell >= 0;
    oracle.finished = any && oracle.Solved();
    return oracle;
}

SDrawnSteps LampMoves(DrawnBoardTest& t, const SLampBoard& board, const std::vector<std::pair<int, int>>& moves)
{
    SLampOracle oracle = LampStart(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    const int slots = static_cast<int>(oracle.at.size());
    for (const auto& [drawn, cell] : moves) {
        if (slots == 0)
            break;
        const int slot = drawn % slots;
        const std::string lantern = t.PiecePath(LampLantern(board, slot));
        const std::string target = t.PiecePath(cell >= 0 ? LampTile(board, cell) : "Aside");
        Kelvo::Test::SPlayStep step;
        step.what = (board.grab ? "grab " : "drag ") + LampLantern(board, slot) + " to " +
                    (cell >= 0 ? LampTile(board, cell) : "aside");
        if (board.grab)
            step.act = [&t, lantern, target] {
                const vec2 from = t.Centre(lantern);
                const vec2 to = t.Centre(target);
                t.Click(from);
                for (const vec2& point : t.Line(from, to, 6))
                    t.MouseMove(point);
                t.Click(to);
            };
        else
            step.act = [&t, lantern, target] { t.DragFromTo(lantern, target, 6); };
        step.waitFrames = 2;
        play.steps.push_back(step);
        oracle.Move(slot, cell);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The compartment's lanterns, then the misplaced ones, onto the free solution tiles.
std::vector<std::pair<int, int>> WinningLampMoves(const SLampBoard& board)
{
    const std::vector<int> starts = LampStarts(board);
    std::vector<int> free;
    for (size_t cell = 0; cell < board.tiles.size(); ++cell)
        if (board.tiles[cell] == 'S')
            free.push_back(static_cast<int>(cell));
    std::vector<std::pair<int, int>> moves;
    for (size_t slot = 0; slot < starts.size() && !free.empty(); ++slot) {
        const int cell = starts[slot];
        if (cell >= 0 && board.tiles[static_cast<size_t>(cell)] == 'l')
            continue;
        moves.emplace_back(static_cast<int>(slot), free.back());
        free.pop_back();
    }
    return moves;
}

void BuildLampBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SLampBoard& board)
{
    const float height = kLampTile * static_cast<float>(std::max(board.rows, board.compartment + 1));
    auto lamps = t.Placed<CLampsMinigame>("Board", parent, {0.0f, 0.0f},
                                          {kLampTile * static_cast<float>(board.columns + 2), height});
    RC_ASSERT(lamps != nullptr);
    SetLibraryField(lamps, "Tile Width", std::to_string(static_cast<int>(kLampTile)));
    SetLibraryField(lamps, "Tile Height", std::to_string(static_cast<int>(kLampTile)));
    SetLibraryField(lamps, "Solve animation duration", "0.3");
    if (board.grab)
        SetLibraryField(lamps, "Use grab", "1");
    auto tiles = t.Placed<CPanel>("Tiles", lamps, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto compartment = t.Make<CHierarchyObject2D>("Compartment", lamps);
    auto lanterns = t.Placed<CPanel>("Lanterns", lamps, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto lantern = t.Placed<CLampsLantern>("Lantern", lamps, {0.0f, 0.0f}, {kLampTile, kLampTile});
    RC_ASSERT(tiles && compartment && lanterns && lantern);
    lantern->SetVisible(false);
    t.Refer(lamps, "Tiles Parent", tiles);
    t.Refer(lamps, "Lanterns Parent", lanterns);
    t.Refer(lamps, "Lantern Compartment", compartment);
    t.Refer(lamps, "Lanterns Template", lantern);
    for (int cell = 0; cell < board.columns * board.rows; ++cell) {
        const int column = cell % board.columns;
        const int row = cell / board.columns;
        auto tile = t.Placed<CLampsTile>(LampTile(board, cell).substr(6), tiles,
                                         {kLampTile * static_cast<float>(column), kLampTile * static_cast<float>(row)},
                                         {kLampTile, kLampTile});
        RC_ASSERT(tile != nullptr);
        const char kind = board.tiles[static_cast<size_t>(cell)];
        MarkLampsTile(tile, kind == 'l' || kind == 'L' ? 'L' : kind);
        if (kind == 'l')
            SetLibraryField(tile, "Is solution", "1");
    }
    const float aside = kLampTile * static_cast<float>(board.columns + 1);
    for (int slot = 0; slot < board.compartment; ++slot)
        RC_ASSERT(t.Placed<CPanel>("Slot" + std::to_string(slot), compartment,
                                   {aside, kLampTile * static_cast<float>(slot)}, {kLampTile, kLampTile}) != nullptr);
    auto off = t.Placed<CPanel>("Aside", lamps, {aside, kLampTile * static_cast<float>(board.compartment)},
                                {kLampTile, kLampTile});
    RC_ASSERT(off != nullptr);
    off->SetNoInput(true);
    t.ListActions(lamps, {"OnFinished"});
    t.WireRoom(lamps);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Lamps, ())
{
    const SLampBoard board = *GenLampBoard();
    RC_TAG(board.grab ? "grab" : "drag");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLampBoard(t, parent, board);
    };
    for (int cell = 0; cell < board.columns * board.rows; ++cell)
        drawn.pieces.push_back(LampTile(board, cell));
    drawn.pieces.push_back("Aside");
    drawn.winning = [board](DrawnBoardTest& t) { return LampMoves(t, board, WinningLampMoves(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return LampMoves(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
