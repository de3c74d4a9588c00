// Map walks drawn at random: one cell to six columns by five rows, a start
// cell anywhere and one to four destinations anywhere (on the start, on the
// one before and on each other included), at a drawn speed. The winning play
// walks the shortest way to each destination in turn, columns first; a
// destination on the cell the marker stands on is reached by a step off it,
// which spends the budget and lets the marker walk back onto it. The oracle
// plays the rule: a click on a cell next to the marker steps there and spends
// a step; on the current destination it is reached (the last one wins), and
// with no step left elsewhere the marker walks back along its steps since the
// last destination, each cell it arrives on tested again; other clicks and
// clicks on a finished board do nothing. The skip finishes. Not drawn: the
// destinations under a "Destinations" child, start cells off the whole
// numbers, and clicks during a step (every step waits for the walk to end).
#include "minigames/library/collection_b/MapMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_map {
namespace {

struct SCell
{
    int column = 0;
    int row = 0;
    bool operator==(const SCell&) const = default;
};

// A click on a neighbour of the marker (direction 0 to 3: left, up, right,
// down) or on a cell of the board anywhere (direction 4).
struct SMapClick
{
    int direction = 4;
    SCell cell;
};

struct SMapBoard
{
    int columns = 1;
    int rows = 1;
    float cell = 40.0f;
    float speed = 1200.0f;
    SCell start;
    std::vector<SCell> destinations;
    std::vector<SMapClick> random;
};

void showValue(const SMapBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " cells of " << board.cell << " at " << board.speed
        << " a second, from " << board.start.column << ":" << board.start.row << " to";
    for (const SCell& cell : board.destinations)
        out << " " << cell.column << ":" << cell.row;
    out << "; random clicks";
    for (const SMapClick& click : board.random) {
        if (click.direction < 4)
            out << " step" << click.direction;
        else
            out << " " << click.cell.column << ":" << click.cell.row;
    }
}

rc::Gen<SMapBoard> GenMapBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::inRange(1, 6)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const auto cell = rc::gen::apply([](int column, int row) { return SCell{column, row}; },
                                         rc::gen::inRange(0, columns), rc::gen::inRange(0, rows));
        const auto click = rc::gen::apply([](int direction, SCell at) { return SMapClick{direction, at}; },
                                          rc::gen::inRange(0, 5), cell);
        return rc::gen::apply(
            [columns, rows](float size, float speed, SCell start, std::vector<SCell> destinations,
                            std::vector<SMapClick> random) {
                return SMapBoard{columns, rows, size, speed, start, std::move(destinations), std::move(random)};
            },
            rc::gen::element(40.0f, 48.0f, 60.0f), rc::gen::element(600.0f, 1200.0f, 2400.0f), cell,
            rc::gen::resize(4, rc::gen::nonEmpty(rc::gen::container<std::vector<SCell>>(cell))),
            rc::gen::resize(10, rc::gen::container<std::vector<SMapClick>>(click)));
    });
}

bool OnBoard(const SMapBoard& board, const SCell& cell)
{
    return cell.column >= 0 && cell.column < board.columns && cell.row >= 0 && cell.row < board.rows;
}

SCell Neighbour(const SCell& cell, int direction)
{
    static const int kColumns[] = {-1, 0, 1, 0};
    static const int kRows[] = {0, -1, 0, 1};
    return {cell.column + kColumns[direction], cell.row + kRows[direction]};
}

int Distance(const SCell& a, const SCell& b)
{
    return std::abs(a.column - b.column) + std::abs(a.row - b.row);
}

struct SMapOracle
{
    SCell at;
    size_t reached = 0;
    int stepsLeft = 0;
    std::vector<SCell> lastSteps;
    bool returning = false;
    bool finished = false;

    SMapOracle(const SMapBoard& board)
        : at(board.start)
        , stepsLeft(Distance(board.start, board.destinations.front()))
    {
    }

    // The marker has arrived on its cell.
    void Arrive(const SMapBoard& board)
    {
        for (;;) {
            if (at == board.destinations[reached]) {
                ++reached;
                finished = reached == board.destinations.size();
                returning = false;
                if (!finished)
                    stepsLeft = Distance(at, board.destinations[reached]);
                lastSteps.clear();
                return;
            }
            if ((stepsLeft >= 1 && !returning) || lastSteps.empty()) {
                returning = false;
                return;
            }
            returning = true;
            at = lastSteps.back();
            lastSteps.pop_back();
            stepsLeft = Distance(at, board.destinations[reached]);
        }
    }
    void Click(const SMapBoard& board, const SCell& cell)
    {
        if (finished || Distance(at, cell) != 1)
            return;
        --stepsLeft;
        lastSteps.push_back(at);
        at = cell;
        Arrive(board);
    }
};

std::string CornerName(int index)
{
    return "Corner" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SMapBoard& board, const std::vector<SMapClick>& clicks)
{
    SMapOracle oracle(board);
    // Long enough for a step and a walk back over every cell of the board.
    const int framesPerCell = static_cast<int>(std::ceil(board.cell / board.speed * 60.0f)) + 1;
    const int wait = framesPerCell * (board.columns + board.rows + 1) + 2;
    const std::string walk = t.PiecePath("Walk");
    SDrawnSteps play;
    for (const SMapClick& click : clicks) {
        const SCell cell = click.direction < 4 ? Neighbour(oracle.at, click.direction) : click.cell;
        if (!OnBoard(board, cell))
            continue;
        const vec2 fraction{(static_cast<float>(cell.column) + 0.5f) / static_cast<float>(board.columns),
                            (static_cast<float>(cell.row) + 0.5f) / static_cast<float>(board.rows)};
        play.steps.push_back({"click " + std::to_string(cell.column) + ":" + std::to_string(cell.row),
                              [&t, walk, fraction] { t.Click(t.Point(walk, fraction)); }, wait});
        oracle.Click(board, cell);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The shortest way to each destination in turn; a step off and the walk back
// for a destination under the marker. Stops where no step can be made.
std::vector<SMapClick> WinningClicks(const SMapBoard& board)
{
    std::vector<SMapClick> clicks;
    SCell at = board.start;
    for (const SCell& destination : board.destinations) {
        if (at == destination) {
            int direction = 0;
            while (direction < 4 && !OnBoard(board, Neighbour(at, direction)))
                ++direction;
            if (direction == 4)
                return clicks;
            clicks.push_back({4, Neighbour(at, direction)});
            continue;
        }
        while (at.column != destination.column) {
            at.column += at.column < destination.column ? 1 : -1;
            clicks.push_back({4, at});
        }
        while (at.row != destination.row) {
            at.row += at.row < destination.row ? 1 : -1;
            clicks.push_back({4, at});
        }
    }
    return clicks;
}

void BuildMapBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SMapBoard& board)
{
    const vec2 size{board.cell * static_cast<float>(board.columns), board.cell * static_cast<float>(board.rows)};
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, size);
    auto walk = t.Placed<CMapMinigame>("Walk", holder, {0.0f, 0.0f}, size);
    auto marker = t.Placed<CPanel>("Marker", holder, {0.0f, 0.0f}, {board.cell * 0.5f, board.cell * 0.5f});
    RC_ASSERT(holder && walk && marker);
    marker->SetNoInput(true);
    SetLibraryField(walk, "Fields Count X", std::to_string(board.columns));
    SetLibraryField(walk, "Fields Count Y", std::to_string(board.rows));
    SetLibraryField(walk, "Start Position",
                    std::to_string(board.start.column) + ":" + std::to_string(board.start.row));
    SetLibraryField(walk, "Move Speed", std::to_string(board.speed));
    t.Refer(walk, "Player Panel", marker);
    for (size_t index = 0; index < board.destinations.size(); ++index) {
        auto destination = t.Make<CMapMGDestination>("Destinations_" + std::to_string(index), walk);
        RC_ASSERT(destination != nullptr);
        SetLibraryField(destination, "X", std::to_string(board.destinations[index].column));
        SetLibraryField(destination, "Y", std::to_string(board.destinations[index].row));
    }
    // The corner cells' middles, so a board whose cells leave the screen is
    // not counted; they take no input.
    const float last[2] = {board.cell * (static_cast<float>(board.columns) - 0.5f),
                           board.cell * (static_cast<float>(board.rows) - 0.5f)};
    for (int index = 0; index < 4; ++index) {
        auto corner = t.Placed<CWidget>(
            CornerName(index), holder,
            {index % 2 == 0 ? board.cell * 0.5f - 1.0f : last[0] - 1.0f, index < 2 ? board.cell * 0.5f - 1.0f : last[1] - 1.0f},
            {2.0f, 2.0f});
        RC_ASSERT(corner != nullptr);
        corner->SetNoInput(true);
    }
    t.ListActions(walk, {"OnFinished"});
    t.WireRoom(walk);
}

SDrawnBoard DrawnMap(const SMapBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildMapBoard(t, parent, board);
    };
    for (int index = 0; index < 4; ++index)
        drawn.pieces.push_back(CornerName(index));
    drawn.minigame = "Walk";
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, WinningClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Map, ())
{
    const SMapBoard board = *GenMapBoard();
    CheckBoard(DrawnMap(board, *Kelvo::Test::GenDrawnParents()));
}

// Found by the property: the walk's holder hidden and shown before the
// first click showed all four move tiles, where only the one the walk can
// take shows.
TEST_F(DrawnBoardTest, MapHiddenAndShownShowsOnlyTheTilesTheWalkCanTake)
{
    SMapBoard board;
    board.columns = 1;
    board.rows = 2;
    board.cell = 48.0f;
    board.speed = 2400.0f;
    board.destinations = {{0, 0}, {0, 0}};
    CheckFound(DrawnMap(board, {}),
               {.property = "Map", .onlyStarts = false, .saveAfter = 0, .reenterAfter = 0,
                .kind = Kelvo::Test::EFrameBreak::HideAndShow, .inAMove = false, .frame = 3});
}

} // namespace
} // namespace Kelvo::test::drawn_map
