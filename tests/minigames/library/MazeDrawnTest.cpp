// Maze boards drawn at random: one column to six and one row to four of
// typed cells (the board pads them with open rows above and below and an
// open column to an even width), a start, and a self-avoiding walk from it
// to an exit, straight or bent, with none to three keys on it; the other
// typed cells open, walls or exits. The winning play clicks an arrow onto
// every cell where the walk turns (the start too when it does not set off
// to the right), each clicked round until it points the walk's way, then
// presses GO. The oracle plays the rule: a click puts an arrow on an open
// cell (not a wall or an exit) or turns it on, clockwise to the next
// direction whose neighbour is on the board and not a wall; GO walks the
// character right from the start, taking each arrow's direction and picking
// up arrows and keys, until an exit with every key wins, or a wall, the
// edge or an exit too early sends it back to the start, where the arrows go
// and the keys come back.
// Not drawn: a board without a start, pattern objects that are missing,
// particles and sounds.
#include "minigames/library/maze/MazeMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnWalks.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kMazeCell = 30.0f;
// A forward step of three frames; the frames a step of the walk may take.
constexpr float kMazeMoveTime = 0.05f;
constexpr int kMazeFramesPerStep = 5;

// Right, down, left, up, as the maze counts them.
const int kMazeDx[4] = {1, 0, -1, 0};
const int kMazeDy[4] = {0, 1, 0, -1};

enum EMazeCell
{
    MAZE_OPEN,
    MAZE_WALL,
    MAZE_KEY,
    MAZE_EXIT,
};

// A move: a click on a typed cell, or GO for -1.
struct SMazeBoard
{
    int columns = 1;
    int rows = 1;
    // The typed cells.
    std::vector<int> kind;
    int start = 0;
    // The winning walk's cells, from the start to its exit.
    std::vector<int> walk;
    std::vector<int> random;
};

void showValue(const SMazeBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " typed cells:";
    for (int row = 0; row < board.rows; ++row) {
        out << " |";
        for (int column = 0; column < board.columns; ++column) {
            const int cell = row * board.columns + column;
            out << (cell == board.start ? 'c' : "0xkf"[board.kind[static_cast<size_t>(cell)]]);
        }
    }
    out << "; walk";
    for (int cell : board.walk)
        out << " (" << cell % board.columns << "," << cell / board.columns << ")";
    out << "; random moves";
    for (int move : board.random)
        out << " " << (move < 0 ? std::string("GO") : std::to_string(move));
}

std::string MazeText(const SMazeBoard& board)
{
    std::string text;
    for (int row = 0; row < board.rows; ++row) {
        if (row > 0)
            text += "\\n";
        for (int column = 0; column < board.columns; ++column) {
            const int cell = row * board.columns + column;
            text += cell == board.start ? 'c' : "0xkf"[board.kind[static_cast<size_t>(cell)]];
        }
    }
    return text;
}

// The board as the maze reads it: the typed cells one row down, open rows
// above and below to an even count, open cells on the right to an even width.
class CMazeOracle
{
public:
    explicit CMazeOracle(const SMazeBoard& board)
        : m_Board(board), m_Columns(board.columns + board.columns % 2), m_Rows(board.rows + 2 + board.rows % 2),
          m_Arrows(static_cast<size_t>(m_Columns * m_Rows), -1)
    {
    }

    bool Finished() const { return m_Finished; }
    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    // The read cell of a typed one.
    int Read(int typed) const { return (typed / m_Board.columns + 1) * m_Columns + typed % m_Board.columns; }
    int Arrow(int typed) const { return m_Arrows[static_cast<size_t>(Read(typed))]; }

    // The cell beside, -1 off the board.
    int Beside(int cell, int direction) const
    {
        const int column = cell % m_Columns + kMazeDx[direction];
        const int row = cell / m_Columns + kMazeDy[direction];
        if (column < 0 || row < 0 || column >= m_Columns || row >= m_Rows)
            return -1;
        return row * m_Columns + column;
    }
    int Kind(int cell) const
    {
        const int column = cell % m_Columns;
        const int row = cell / m_Columns - 1;
        if (column >= m_Board.columns || row < 0 || row >= m_Board.rows)
            return MAZE_OPEN;
        const int typed = row * m_Board.columns + column;
        return typed == m_Board.start ? MAZE_OPEN : m_Board.kind[static_cast<size_t>(typed)];
    }

    void Click(int typed)
    {
        const int cell = Read(typed);
        if (m_Finished || Kind(cell) == MAZE_WALL || Kind(cell) == MAZE_EXIT)
            return;
        int& arrow = m_Arrows[static_cast<size_t>(cell)];
        if (arrow < 0)
            arrow = 0;
        for (int turn = 0; turn < 4; ++turn) {
            arrow = (arrow + 1) % 4;
            const int next = Beside(cell, arrow);
            if (next >= 0 && Kind(next) != MAZE_WALL)
                break;
        }
    }
    // The walk GO sends; the cells walked there and back.
    int Go()
    {
        if (m_Finished)
            return 0;
        int keys = 0;
        int keyCells = 0;
        for (int cell = 0; cell < m_Columns * m_Rows; ++cell)
            keyCells += Kind(cell) == MAZE_KEY ? 1 : 0;
        std::vector<bool> taken(m_Arrows.size(), false);
        int at = Read(m_Board.start);
        int direction = 0;
        int walked = 0;
        for (;;) {
            if (Kind(at) == MAZE_EXIT) {
                if (keys == keyCells) {
                    m_Finished = true;
                    return walked;
                }
                break;
            }
            if (m_Arrows[static_cast<size_t>(at)] >= 0) {
                direction = m_Arrows[static_cast<size_t>(at)];
                m_Arrows[static_cast<size_t>(at)] = -1;
            }
            if (Kind(at) == MAZE_KEY && !taken[static_cast<size_t>(at)]) {
                taken[static_cast<size_t>(at)] = true;
                ++keys;
            }
            const int next = Beside(at, direction);
            if (next < 0 || Kind(next) == MAZE_WALL)
                break;
            at = next;
            ++walked;
        }
        // Back to the start: the arrows go, the keys come back.
        std::fill(m_Arrows.begin(), m_Arrows.end(), -1);
        return 2 * walked;
    }

private:
    const SMazeBoard& m_Board;
    int m_Columns;
    int m_Rows;
    std::vector<int> m_Arrows;
    bool m_Finished = false;
};

// The typed cells beside, in the typed grid; -1 off it.
int TypedBeside(const SMazeBoard& board, int cell, int direction)
{
    const int column = cell % board.columns + kMazeDx[direction];
    const int row = cell / board.columns + kMazeDy[direction];
    if (column < 0 || row < 0 || column >= board.columns || row >= board.rows)
        return -1;
    return row * board.columns + column;
}

rc::Gen<SMazeBoard> GenMazeBoard()
{
    const auto drawnShape = rc::gen::suchThat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::inRange(1, 5)),
                                              [](auto shape) { return shape.first * shape.second >= 2; });
    return rc::gen::mapcat(rc::gen::resize(100, drawnShape), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const int count = columns * rows;
        const auto cell = rc::gen::resize(100, rc::gen::inRange(0, count));
        return rc::gen::apply(
            [columns, rows, count](int start, std::vector<int> turns, std::vector<int> others, std::vector<int> keys,
                                   std::vector<int> random) {
                SMazeBoard board;
                board.columns = columns;
                board.rows = rows;
                board.start = start;
                board.kind = std::move(others);
                // At least one step: the start and the exit are two cells.
                turns.push_back(0);
                board.walk = DrawnGridWalk(columns, rows, start, turns);
                // No key off the walk, no exit on it before its end.
                for (int& kind : board.kind)
                    if (kind == MAZE_KEY)
                        kind = MAZE_OPEN;
                for (size_t index = 0; index < board.walk.size(); ++index)
                    board.kind[static_cast<size_t>(board.walk[index])] =
                        index + 1 == board.walk.size() ? MAZE_EXIT : MAZE_OPEN;
                for (int key : keys) {
                    const auto index = static_cast<size_t>(key) % board.walk.size();
                    if (index > 0 && index + 1 < board.walk.size())
                        board.kind[static_cast<size_t>(board.walk[index])] = MAZE_KEY;
                }
                board.random = std::move(random);
                (void)count;
                return board;
            },
            cell, rc::gen::container<std::vector<int>>(rc::gen::resize(100, rc::gen::inRange(0, 4))),
            rc::gen::container<std::vector<int>>(
                static_cast<size_t>(count),
                rc::gen::weightedElement<int>({{3, MAZE_OPEN}, {2, MAZE_WALL}, {1, MAZE_EXIT}})),
            rc::gen::resize(3, rc::gen::container<std::vector<int>>(rc::gen::resize(100, rc::gen::inRange(0, 20)))),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::resize(
                                   100, rc::gen::oneOf(rc::gen::just(-1), rc::gen::inRange(0, count))))));
    });
}

// Arrows clicked round to the walk's turns, then GO.
std::vector<int> WinningMazeMoves(const SMazeBoard& board)
{
    CMazeOracle oracle(board);
    std::vector<int> moves;
    int direction = 0;
    for (size_t index = 0; index + 1 < board.walk.size(); ++index) {
        const int cell = board.walk[index];
        int wanted = 0;
        while (TypedBeside(board, cell, wanted) != board.walk[index + 1])
            ++wanted;
        if (wanted == direction)
            continue;
        for (int click = 0; click < 4 && oracle.Arrow(cell) != wanted; ++click) {
            oracle.Click(cell);
            moves.push_back(cell);
        }
        direction = wanted;
    }
    moves.push_back(-1);
    return moves;
}

SDrawnSteps MazeMoves(DrawnBoardTest& t, const SMazeBoard& board, const std::vector<int>& moves)
{
    CMazeOracle oracle(board);
    const std::string path = t.BoardPath();
    const int columns = oracle.Columns();
    const int readColumns = board.columns;
    SDrawnSteps play;
    for (int move : moves) {
        Kelvo::Test::SPlayStep step;
        if (move < 0) {
            step = t.ClickPiece("Go");
            step.what = "GO";
            step.waitFrames = (oracle.Go() + 2) * kMazeFramesPerStep;
        } else {
            const int read = oracle.Read(move);
            step.what = "click (" + std::to_string(move % readColumns) + "," + std::to_string(move / readColumns) + ")";
            step.act = [&t, path, read, columns] {
                auto maze = t.At<CMazeMinigame>(path);
                RC_ASSERT(maze != nullptr);
                t.Click(maze->LocalToGlobal({(static_cast<float>(read % columns) + 0.5f) * kMazeCell,
                                             (static_cast<float>(read / columns) + 0.5f) * kMazeCell},
                                            true));
            };
            step.waitFrames = 2;
            oracle.Click(move);
        }
        play.steps.push_back(step);
        play.finished.push_back(oracle.Finished());
    }
    return play;
}

void BuildMazeBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SMazeBoard& board)
{
    const CMazeOracle oracle(board);
    auto key = t.Make<CPanel>("KeyPattern", parent);
    auto arrow = t.Make<CPanel>("ArrowPattern", parent);
    RC_ASSERT(key && arrow);
    auto minigame = t.Placed<CMazeMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kMazeCell * static_cast<float>(oracle.Columns()), kMazeCell * static_cast<float>(oracle.Rows())});
    RC_ASSERT(minigame != nullptr);
    auto character = t.Make<CPanel>("Character", minigame);
    RC_ASSERT(character != nullptr);
    // GO stands on the last row, always one the maze adds, which the walks
    // may cross but the plays never click.
    auto go = t.Placed<CPanel>("Go", minigame, {0.0f, kMazeCell * static_cast<float>(oracle.Rows() - 1)},
                               {kMazeCell, kMazeCell});
    RC_ASSERT(go != nullptr);
    for (const auto& piece : {key, arrow, character})
        piece->SetNoInput(true);
    SetLibraryField(minigame, "Board", MazeText(board));
    SetLibraryField(minigame, "Character move time", std::to_string(kMazeMoveTime));
    t.Refer(minigame, "Key Pattern Object", key);
    t.Refer(minigame, "Arrow Pattern Object", arrow);
    t.Refer(minigame, "Character", character);
    t.Refer(minigame, "GO button", go);
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Maze, ())
{
    const SMazeBoard board = *GenMazeBoard();
    RC_TAG(board.walk.size() == 2 ? "one step" : "longer walk");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildMazeBoard(t, parent, board);
    };
    drawn.pieces.push_back("Go");
    drawn.winning = [board](DrawnBoardTest& t) { return MazeMoves(t, board, WinningMazeMoves(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return MazeMoves(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
