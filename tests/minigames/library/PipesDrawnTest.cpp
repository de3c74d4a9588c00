// Pipe boards drawn at random: two cells to five by four (one row and one
// column included), a path of pieces from the origin to the outflow, straight
// or bent, of two cells to the whole walk, its pieces open only towards their
// neighbours on it; the other cells empty or holding pieces open on any sides
// (none to all four), any piece fixed or not. Every row and column holds a
// piece, so the grid the board reads from the pieces' places is the drawn
// one. The board scrambles itself at its first entry; the winning play reads
// the quarter-turns the scramble left and clicks each piece that is not fixed
// until it stands as designed, waiting out each turn, and the solved wait
// after the turn that solves. The oracle plays the rule: a click turns a
// piece that is not fixed a quarter clockwise; after each turn the water runs
// from the origin through sides open on both faces, stopping at a piece with
// an open side leading nowhere; the board is solved when the outflow is
// reached and no flooded piece leaks, and finishes two seconds later, taking
// no more clicks from the solve on.
// Not drawn: a one-cell board, empty rows or columns between pieces (which
// the grid closes up), a board without an origin or an outflow, pieces off
// the grid's places and the flood animations.
#include "minigames/library/minigames_x/PipesMinigame.h"

#include "core/base/Random.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnWalks.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPipeCell = 40.0f;
// Seconds of a quarter-turn, and the frames a click's step waits.
constexpr float kPipeTurn = 0.1f;
constexpr int kPipeTurnFrames = 10;
// Frames past the two seconds from the solve to the finish.
constexpr int kPipeSolvedFrames = 130;

// Sides as bits, in the order the board tests them.
enum EPipeSide
{
    PIPE_LEFT = 1,
    PIPE_RIGHT = 2,
    PIPE_UP = 4,
    PIPE_DOWN = 8,
};
const int kPipeSides[4] = {PIPE_LEFT, PIPE_RIGHT, PIPE_UP, PIPE_DOWN};
const int kPipeDx[4] = {-1, 1, 0, 0};
const int kPipeDy[4] = {0, 0, -1, 1};

struct SPipeBoard
{
    int columns = 1;
    int rows = 1;
    // Per cell: its open sides as designed, -1 for an empty cell.
    std::vector<int> sides;
    std::vector<bool> fixed;
    // The path's cells, the origin first and the outflow last.
    std::vector<int> path;
    // Cells clicked by the random play.
    std::vector<int> random;
    uint32_t seed = 1;
};

void showValue(const SPipeBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " cells (sides as left 1, right 2, up 4, down 8; f fixed):";
    for (int row = 0; row < board.rows; ++row) {
        out << " |";
        for (int column = 0; column < board.columns; ++column) {
            const auto cell = static_cast<size_t>(row * board.columns + column);
            out << " " << (board.sides[cell] < 0 ? std::string(".") : std::to_string(board.sides[cell]))
                << (board.fixed[cell] ? "f" : "");
        }
    }
    out << "; path";
    for (int cell : board.path)
        out << " (" << cell % board.columns << "," << cell / board.columns << ")";
    out << "; random clicks";
    for (int cell : board.random)
        out << " (" << cell % board.columns << "," << cell / board.columns << ")";
    out << "; seed " << board.seed;
}

// The sides of a piece turned the quarters clockwise: up goes right, right
// down, down left and left up.
int TurnedSides(int sides, int quarters)
{
    for (int turn = 0; turn < quarters % 4; ++turn)
        sides = (sides & PIPE_UP ? PIPE_RIGHT : 0) | (sides & PIPE_RIGHT ? PIPE_DOWN : 0) |
                (sides & PIPE_DOWN ? PIPE_LEFT : 0) | (sides & PIPE_LEFT ? PIPE_UP : 0);
    return sides;
}

int FacingSide(int side)
{
    return side == PIPE_LEFT ? PIPE_RIGHT : side == PIPE_RIGHT ? PIPE_LEFT : side == PIPE_UP ? PIPE_DOWN : PIPE_UP;
}

class CPipeOracle
{
public:
    CPipeOracle(const SPipeBoard& board, std::vector<int> states) : m_Board(board), m_States(std::move(states))
    {
        m_Solved = Flooded();
    }

    bool Solved() const { return m_Solved; }
    bool Finished() const { return m_Finished; }
    int State(int cell) const { return m_States[static_cast<size_t>(cell)]; }

    // A click on the cell's piece; whether it turned.
    bool Click(int cell)
    {
        if (m_Solved || m_Board.sides[static_cast<size_t>(cell)] < 0 || m_Board.fixed[static_cast<size_t>(cell)])
            return false;
        m_States[static_cast<size_t>(cell)] = (m_States[static_cast<size_t>(cell)] + 1) % 4;
        m_Solved = Flooded();
        return true;
    }
    // The wait after the solve.
    void Settle() { m_Finished = m_Solved; }

private:
    int Neighbour(int cell, int side) const
    {
        const int column = cell % m_Board.columns + kPipeDx[side];
        const int row = cell / m_Board.columns + kPipeDy[side];
        if (column < 0 || row < 0 || column >= m_Board.columns || row >= m_Board.rows)
            return -1;
        const int next = row * m_Board.columns + column;
        return m_Board.sides[static_cast<size_t>(next)] < 0 ? -1 : next;
    }
    int Open(int cell) const
    {
        return TurnedSides(m_Board.sides[static_cast<size_t>(cell)], m_States[static_cast<size_t>(cell)]);
    }
    bool Flooded() const
    {
        std::vector<bool> visited(m_Board.sides.size(), false);
        bool leaks = false;
        Flood(m_Board.path.front(), visited, leaks);
        return !leaks && visited[static_cast<size_t>(m_Board.path.back())];
    }
    void Flood(int cell, std::vector<bool>& visited, bool& leaks) const
    {
        if (visited[static_cast<size_t>(cell)])
            return;
        visited[static_cast<size_t>(cell)] = true;
        const int open = Open(cell);
        for (int side = 0; side < 4; ++side) {
            if (!(open & kPipeSides[side]))
                continue;
            const int next = Neighbour(cell, side);
            if (next < 0 || !(Open(next) & FacingSide(kPipeSides[side]))) {
                leaks = true;
                return;
            }
        }
        for (int side = 0; side < 4; ++side)
            if (open & kPipeSides[side])
                Flood(Neighbour(cell, side), visited, leaks);
    }

    const SPipeBoard& m_Board;
    std::vector<int> m_States;
    bool m_Solved = false;
    bool m_Finished = false;
};

rc::Gen<SPipeBoard> GenPipeBoard()
{
    const auto drawnShape = rc::gen::suchThat(rc::gen::pair(rc::gen::inRange(1, 6), rc::gen::inRange(1, 5)),
                                              [](auto shape) { return shape.first * shape.second >= 2; });
    return rc::gen::mapcat(rc::gen::resize(100, drawnShape), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const int count = columns * rows;
        return rc::gen::apply(
            [columns, rows, count](int first, std::vector<int> turns, std::vector<int> others, std::vector<bool> fixed,
                                   std::vector<int> random, uint32_t seed) {
                SPipeBoard board;
                board.columns = columns;
                board.rows = rows;
                board.fixed = std::move(fixed);
                board.seed = seed;
                // At least one step: the origin and the outflow are two pieces.
                turns.push_back(0);
                board.path = DrawnGridWalk(columns, rows, first, turns);
                board.sides = std::move(others);
                for (size_t index = 0; index < board.path.size(); ++index) {
                    const int cell = board.path[index];
                    int sides = 0;
                    for (int side = 0; side < 4; ++side) {
                        const int next = (cell / columns + kPipeDy[side]) * columns + cell % columns + kPipeDx[side];
                        const bool beside = (index > 0 && board.path[index - 1] == next) ||
                                            (index + 1 < board.path.size() && board.path[index + 1] == next);
                        const int column = cell % columns + kPipeDx[side];
                        if (beside && column >= 0 && column < columns)
                            sides |= kPipeSides[side];
                    }
                    board.sides[static_cast<size_t>(cell)] = sides;
                }
                // A row or a column left without a piece gets one.
                for (int cell = 0; cell < count; ++cell) {
                    if (board.sides[static_cast<size_t>(cell)] >= 0)
                        continue;
                    bool rowHeld = false;
                    bool columnHeld = false;
                    for (int other = 0; other < count; ++other) {
                        const bool held = board.sides[static_cast<size_t>(other)] >= 0;
                        rowHeld = rowHeld || (held && other / columns == cell / columns);
                        columnHeld = columnHeld || (held && other % columns == cell % columns);
                    }
                    if (!rowHeld || !columnHeld)
                        board.sides[static_cast<size_t>(cell)] = 0;
                }
                for (int cell : random)
                    if (board.sides[static_cast<size_t>(cell)] >= 0)
                        board.random.push_back(cell);
                return board;
            },
            rc::gen::resize(100, rc::gen::inRange(0, count)),
            rc::gen::container<std::vector<int>>(rc::gen::resize(100, rc::gen::inRange(0, 4))),
            // Empty mostly as often as holding a piece.
            rc::gen::container<std::vector<int>>(static_cast<size_t>(count),
                                                 rc::gen::oneOf(rc::gen::just(-1), rc::gen::resize(100, rc::gen::inRange(0, 16)))),
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(count),
                                                  rc::gen::weightedElement<bool>({{1, true}, {4, false}})),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::resize(100, rc::gen::inRange(0, count)))),
            rc::gen::inRange<uint32_t>(1, 1000));
    });
}

std::string PipeName(int cell)
{
    return "P" + std::to_string(cell);
}

std::vector<int> PipeCells(const SPipeBoard& board)
{
    std::vector<int> cells;
    for (int cell = 0; cell < static_cast<int>(board.sides.size()); ++cell)
        if (board.sides[static_cast<size_t>(cell)] >= 0)
            cells.push_back(cell);
    return cells;
}

// The quarter-turns the board's scramble left, as it stands entered.
std::vector<int> ScrambledStates(DrawnBoardTest& t, const SPipeBoard& board)
{
    std::vector<int> states(board.sides.size(), 0);
    for (int cell : PipeCells(board)) {
        auto piece = t.At<CPipesElement>(t.PiecePath(PipeName(cell)));
        RC_ASSERT(piece != nullptr);
        states[static_cast<size_t>(cell)] = piece->GetRotationState();
    }
    return states;
}

SDrawnSteps PipeClicks(DrawnBoardTest& t, CPipeOracle& oracle, const std::vector<int>& cells)
{
    SDrawnSteps play;
    // A board the scramble solved finishes after the solved wait.
    if (oracle.Solved()) {
        play.steps.push_back(Kelvo::Test::Wait(kPipeSolvedFrames, "the solved wait"));
        oracle.Settle();
        play.finished.push_back(oracle.Finished());
    }
    for (int cell : cells) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(PipeName(cell));
        const bool wasSolved = oracle.Solved();
        step.waitFrames = oracle.Click(cell) ? kPipeTurnFrames : 2;
        if (oracle.Solved() && !wasSolved) {
            step.waitFrames += kPipeSolvedFrames;
            oracle.Settle();
        }
        play.steps.push_back(step);
        play.finished.push_back(oracle.Finished());
    }
    return play;
}

// Each piece that is not fixed clicked until it stands as designed.
SDrawnSteps WinningPipeClicks(DrawnBoardTest& t, const SPipeBoard& board)
{
    const std::vector<int> states = ScrambledStates(t, board);
    CPipeOracle oracle(board, states);
    std::vector<int> clicks;
    for (int cell : PipeCells(board))
        if (!board.fixed[static_cast<size_t>(cell)])
            clicks.insert(clicks.end(), static_cast<size_t>((4 - states[static_cast<size_t>(cell)]) % 4), cell);
    return PipeClicks(t, oracle, clicks);
}

void BuildPipeBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SPipeBoard& board)
{
    // The pieces scramble themselves as they load, before the entry seeds
    // the random numbers: seeded here, every build scrambles alike.
    SeedRandom(board.seed);
    auto minigame = t.Placed<CPipesMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kPipeCell * static_cast<float>(board.columns), kPipeCell * static_cast<float>(board.rows)});
    RC_ASSERT(minigame != nullptr);
    SetLibraryField(minigame, "Rotation time", std::to_string(kPipeTurn));
    static const char* const kFlows[4] = {"Flow left", "Flow right", "Flow up", "Flow down"};
    for (int cell : PipeCells(board)) {
        auto piece = t.Placed<CPipesElement>(PipeName(cell), minigame,
                                             {kPipeCell * static_cast<float>(cell % board.columns),
                                              kPipeCell * static_cast<float>(cell / board.columns)},
                                             {kPipeCell, kPipeCell});
        RC_ASSERT(piece != nullptr);
        piece->SetPivotInCenter(true);
        for (int side = 0; side < 4; ++side)
            if (board.sides[static_cast<size_t>(cell)] & kPipeSides[side])
                SetLibraryField(piece, kFlows[side], "1");
        const auto onPath = std::find(board.path.begin(), board.path.end(), cell);
        if (onPath != board.path.end())
            SetLibraryField(piece, "Part of solution", "1");
        if (cell == board.path.front())
            SetLibraryField(piece, "Origin", "1");
        if (cell == board.path.back())
            SetLibraryField(piece, "Outflow", "1");
        if (board.fixed[static_cast<size_t>(cell)])
            SetLibraryField(piece, "Is fixed", "1");
    }
    t.ListActions(minigame, {"OnFinished", "OnSolved"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Pipes, ())
{
    const SPipeBoard board = *GenPipeBoard();
    RC_TAG(board.path.size() == 2 ? "two on the path" : "longer path");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.seed = board.seed;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPipeBoard(t, parent, board);
    };
    for (int cell : PipeCells(board))
        drawn.pieces.push_back(PipeName(cell));
    drawn.winning = [board](DrawnBoardTest& t) { return WinningPipeClicks(t, board); };
    drawn.random = [board](DrawnBoardTest& t) {
        CPipeOracle oracle(board, ScrambledStates(t, board));
        return PipeClicks(t, oracle, board.random);
    };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
