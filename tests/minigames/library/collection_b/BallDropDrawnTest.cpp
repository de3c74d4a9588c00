// Ball-drop boards drawn at random from their text: one row to four, each of
// no cell to five (rows of unequal length and an empty last row included),
// each cell a wall, open or a ball; balls proper or not, shifts limited to -1
// (taken as 1), 0, 1 or 2 cells. The winning play is the shortest run of row
// drags by one or two cells and button presses a search of the rule finds,
// drags first (none when the board cannot be won, or not within the search's
// reach). A drag grabs its drawn cell or the next one on the board (a cell
// shifted off it lies under the row's control button); a row with none there
// is pressed. The oracle plays the rule: a press shifts its row and the balls
// in it by a cell unless the limit forbids it or the row has no cells; when
// the board rests it is tested (every proper ball in the bottom row and no
// other ball there finishes it) and then the balls fall through open cells
// onto walls, row ends and each other, the test and the fall repeating while
// anything falls; at the entry the balls fall first, untested. A drag takes a
// row by whole cells as they are drawn: the row follows within its limit and
// snaps to a cell, and the board is tested and the balls fall as after a
// press, whether the row moved or not. A finished board takes no press. The
// skip finishes. Not drawn: drags by parts of a cell, drags of a finished
// board, and presses or drags while the board moves (every step waits for it
// to rest).
#include "minigames/library/collection_b/BallDropMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <queue>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_ball_drop {
namespace {

// A flight lasts half a second.
constexpr int kFlightFrames = 32;

struct SDropBoard
{
    // Per row its cells: '#', '_' or '@'.
    std::vector<std::string> rows;
    // Per ball, in reading order, whether it is proper.
    std::vector<bool> proper;
    int maxShift = 2;
    float block = 40.0f;
    // A press of row r: 2r for its left button, 2r + 1 for its right one.
    std::vector<int> random;
    // Per random press, a drag instead: of the row's cell by a number of
    // cells (none for a press).
    std::vector<std::pair<int, int>> drags;
};

void showValue(const SDropBoard& board, std::ostream& out)
{
    out << "rows";
    for (const std::string& row : board.rows)
        out << " \"" << row << "\"";
    out << ", proper";
    for (bool proper : board.proper)
        out << " " << proper;
    out << ", shifts to " << board.maxShift << ", blocks of " << board.block << "; random presses";
    for (size_t index = 0; index < board.random.size(); ++index) {
        const int press = board.random[index];
        const auto [cell, by] = board.drags[index];
        if (by != 0)
            out << " drag " << press / 2 << ":" << cell << (by > 0 ? "+" : "") << by;
        else
            out << " " << press / 2 << (press % 2 == 0 ? "L" : "R");
    }
}

rc::Gen<std::string> GenRow()
{
    return rc::gen::resize(5, rc::gen::container<std::string>(
                                  rc::gen::weightedElement<char>({{7, '#'}, {9, '_'}, {4, '@'}})));
}

rc::Gen<SDropBoard> GenDropBoard()
{
    return rc::gen::mapcat(
        rc::gen::pair(rc::gen::resize(4, rc::gen::nonEmpty(rc::gen::container<std::vector<std::string>>(GenRow()))),
                      rc::gen::weightedElement<bool>({{5, false}, {1, true}})),
        [](auto drawn) {
            std::vector<std::string> rows = drawn.first;
            // A text ending in a line break: an empty last row.
            if (drawn.second)
                rows.emplace_back();
            size_t balls = 0;
            for (const std::string& row : rows)
                balls += static_cast<size_t>(std::count(row.begin(), row.end(), '@'));
            const int presses = static_cast<int>(rows.size()) * 2;
            return rc::gen::apply(
                [rows](std::vector<bool> proper, int maxShift, float block, std::vector<int> random,
                       std::vector<std::pair<int, int>> drags) {
                    drags.resize(random.size());
                    return SDropBoard{rows, std::move(proper), maxShift, block, std::move(random), std::move(drags)};
                },
                rc::gen::container<std::vector<bool>>(balls, rc::gen::weightedElement<bool>({{4, true}, {1, false}})),
                rc::gen::element(-1, 0, 1, 2), rc::gen::element(30.0f, 40.0f),
                rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, presses))),
                rc::gen::container<std::vector<std::pair<int, int>>>(
                    8, rc::gen::pair(rc::gen::inRange(0, 5),
                                     rc::gen::weightedElement<int>({{4, 0}, {1, -3}, {1, -1}, {1, 1}, {1, 2}}))));
        });
}

struct SBall
{
    int row = 0;
    int position = 0;
    bool proper = true;
    auto operator<=>(const SBall&) const = default;
};

struct SDropState
{
    std::vector<int> shifts;
    std::vector<SBall> balls;
    bool finished = false;
    // Rounds of flights the last move started.
    int rounds = 0;

    bool Free(const SDropBoard& board, int row, int column, bool& ballThere) const
    {
        ballThere = false;
        if (row < 0 || row >= static_cast<int>(board.rows.size()))
            return false;
        const std::string& cells = board.rows[static_cast<size_t>(row)];
        const int index = column - shifts[static_cast<size_t>(row)];
        if (index < 0 || index >= static_cast<int>(cells.size()) || cells[static_cast<size_t>(index)] == '#')
            return false;
        for (const SBall& ball : balls)
            if (ball.row == row && ball.position + shifts[static_cast<size_t>(row)] == column) {
                ballThere = true;
                return false;
            }
        return true;
    }
    // Every ball's fall from the resting board at once; whether any fell.
    bool Drop(const SDropBoard& board)
    {
        std::vector<SBall> landed = balls;
        bool fell = false;
        const int rowCount = static_cast<int>(board.rows.size());
        for (size_t index = 0; index < balls.size(); ++index) {
            const SBall& ball = balls[index];
            const int column = shifts[static_cast<size_t>(ball.row)] + ball.position;
            int last = ball.row;
            int passed = 0;
            for (int row = ball.row + 1; row < rowCount; ++row) {
                bool ballThere = false;
                if (!Free(board, row, column, ballThere) && !ballThere)
                    break;
                passed += ballThere ? 1 : 0;
                last = row;
            }
            const int target = last - passed;
            if (ball.row < target) {
                landed[index].row = target;
                landed[index].position = column - shifts[static_cast<size_t>(target)];
                fell = true;
            }
        }
        balls = landed;
        return fell;
    }
    void Test(const SDropBoard& board)
    {
        const int bottom = static_cast<int>(board.rows.size()) - 1;
        bool wrong = false;
        bool missing = false;
        for (const SBall& ball : balls) {
            wrong = wrong || (ball.row == bottom && !ball.proper);
            missing = missing || (ball.row != bottom && ball.proper);
        }
        finished = finished || (!wrong && !missing);
    }
    void Settle(const SDropBoard& board)
    {
        while (Drop(board)) {
            ++rounds;
            Test(board);
        }
    }
    void Enter(const SDropBoard& board)
    {
        rounds = 0;
        Settle(board);
    }
    // A drag of the row by whole cells: it follows within the limit, snaps,
    // and the board is tested whether it moved or not.
    void Drag(const SDropBoard& board, int row, int by)
    {
        rounds = 0;
        if (finished)
            return;
        const int limit = std::abs(board.maxShift);
        shifts[static_cast<size_t>(row)] = std::clamp(shifts[static_cast<size_t>(row)] + by, -limit, limit);
        Test(board);
        Settle(board);
    }
    void Press(const SDropBoard& board, int press)
    {
        rounds = 0;
        const size_t row = static_cast<size_t>(press / 2);
        const int shift = shifts[row] + (press % 2 == 0 ? -1 : 1);
        if (finished || std::abs(shift) > std::abs(board.maxShift) || board.rows[row].empty())
            return;
        shifts[row] = shift;
        rounds = 1;
        Test(board);
        Settle(board);
    }
};

SDropState StartState(const SDropBoard& board)
{
    SDropState state;
    state.shifts.assign(board.rows.size(), 0);
    for (size_t row = 0; row < board.rows.size(); ++row)
        for (size_t cell = 0; cell < board.rows[row].size(); ++cell)
            if (board.rows[row][cell] == '@')
                state.balls.push_back(
                    {static_cast<int>(row), static_cast<int>(cell), board.proper[state.balls.size()]});
    state.Enter(board);
    return state;
}

// A move of the search: a press (from 0) or a drag (below 0) of a row by
// one of these numbers of cells.
constexpr int kDragBy[] = {-2, -1, 1, 2};

int DragRow(int move)
{
    return (-1 - move) / 4;
}

int DragBy(int move)
{
    return kDragBy[(-1 - move) % 4];
}

void Play(SDropState& state, const SDropBoard& board, int move)
{
    if (move < 0)
        state.Drag(board, DragRow(move), DragBy(move));
    else
        state.Press(board, move);
}

// Boards the search passes over more than this many of are left unwon (of
// 150 drawn boards none it wins needs half as many): a tall board with a few
// balls and shifts of two reaches hundreds of thousands, for many minutes.
constexpr size_t kMostSearched = 2000;

// The shortest run of drags and presses that finishes the board, drags
// tried first; empty when none does within the search's reach.
std::vector<int> Solve(const SDropBoard& board)
{
    const SDropState start = StartState(board);
    if (start.finished)
        return {};
    using Key = std::pair<std::vector<int>, std::vector<SBall>>;
    std::map<Key, std::pair<Key, int>> came;
    std::queue<SDropState> open;
    const Key startKey{start.shifts, start.balls};
    came.emplace(startKey, std::pair{startKey, 0});
    open.push(start);
    const int rows = static_cast<int>(board.rows.size());
    for (size_t searched = 0; !open.empty() && searched < kMostSearched; ++searched) {
        const SDropState at = open.front();
        open.pop();
        for (int move = -4 * rows; move < 2 * rows; ++move) {
            // A row without cells cannot be grabbed.
            if (move < 0 && board.rows[static_cast<size_t>(DragRow(move))].empty())
                continue;
            SDropState next = at;
            Play(next, board, move);
            // A drag that moves nothing still tests the board, so a win is
            // looked for before a board seen before is passed over.
            if (next.finished) {
                std::vector<int> moves{move};
                for (Key back{at.shifts, at.balls}; back != startKey; back = came.at(back).first)
                    moves.push_back(came.at(back).second);
                std::reverse(moves.begin(), moves.end());
                return moves;
            }
            if (came.emplace(Key{next.shifts, next.balls}, std::pair{Key{at.shifts, at.balls}, move}).second)
                open.push(next);
        }
    }
    return {};
}

std::string ButtonName(int press)
{
    return std::string("Buttons.ControllButton") + (press % 2 == 0 ? "L" : "R") + std::to_string(press / 2);
}

std::string RowName(int row)
{
    return "Rows.Row" + std::to_string(row);
}

// The row's cell dragged by whole cells as they are drawn.
Kelvo::Test::SPlayStep DragStep(DrawnBoardTest& t, const SDropBoard& board, int row, int cell, int by)
{
    const std::string path = t.PiecePath(RowName(row));
    const float cells = static_cast<float>(board.rows[static_cast<size_t>(row)].size());
    const vec2 from{(static_cast<float>(cell) + 0.5f) / cells, 0.5f};
    const vec2 to{(static_cast<float>(cell + by) + 0.5f) / cells, 0.5f};
    return {"drag row " + std::to_string(row) + " by " + std::to_string(by),
            [&t, path, from, to, by] {
                t.MouseDrag(BoardPlayTest::Line(t.Point(path, from), t.Point(path, to), 4 * std::abs(by) + 4));
            }};
}

int Widest(const SDropBoard& board)
{
    size_t widest = 1;
    for (const std::string& row : board.rows)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

// The cell a drag grabs: the drawn one, or the next one on the board. A cell
// shifted off the board lies under the row's control button or beyond it;
// -1 when every cell is.
int GrabbedCell(const SDropBoard& board, const SDropState& state, int row, int drawn)
{
    const int cells = static_cast<int>(board.rows[static_cast<size_t>(row)].size());
    for (int tried = 0; tried < cells; ++tried) {
        const int cell = (drawn + tried) % cells;
        const int column = cell + state.shifts[static_cast<size_t>(row)];
        if (column >= 0 && column < Widest(board))
            return cell;
    }
    return -1;
}

SDrawnSteps Presses(DrawnBoardTest& t, const SDropBoard& board, const std::vector<int>& presses,
                    const std::vector<std::pair<int, int>>& drags = {})
{
    SDropState oracle = StartState(board);
    SDrawnSteps play;
    // The balls that fall at the entry land before the first press.
    if (oracle.rounds > 0 && !presses.empty()) {
        play.steps.push_back(Kelvo::Test::Wait(oracle.rounds * kFlightFrames + 2, "the balls fall"));
        play.finished.push_back(oracle.finished);
    }
    for (size_t index = 0; index < presses.size(); ++index) {
        const int press = presses[index];
        const int row = press / 2;
        const auto [cell, by] = index < drags.size() ? drags[index] : std::pair{0, 0};
        // A drag grabs one of the row's cells on the board; a row without
        // one there is pressed.
        const int grabbed = by != 0 && !oracle.finished ? GrabbedCell(board, oracle, row, cell) : -1;
        const bool drag = grabbed >= 0;
        Kelvo::Test::SPlayStep step =
            drag ? DragStep(t, board, row, grabbed, by) : t.ClickPiece(ButtonName(press));
        if (drag)
            oracle.Drag(board, row, by);
        else
            oracle.Press(board, press);
        step.waitFrames = oracle.rounds * kFlightFrames + 2;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::string Description(const SDropBoard& board)
{
    std::string text;
    for (size_t row = 0; row < board.rows.size(); ++row)
        text += (row == 0 ? "" : "\\n") + board.rows[row];
    return text;
}

void BuildDropBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SDropBoard& board)
{
    auto minigame = t.Placed<CBallDropMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {board.block * static_cast<float>(Widest(board)), board.block * static_cast<float>(board.rows.size())});
    RC_ASSERT(minigame != nullptr);
    SetLibraryField(minigame, "Block Size", std::to_string(board.block));
    SetLibraryField(minigame, "Max Row Shift", std::to_string(board.maxShift));
    SetLibraryField(minigame, "Block Texture", "block.png");
    SetLibraryField(minigame, "Ball Texture", "ball.png");
    SetLibraryField(minigame, "Board description", Description(board));
    for (size_t index = 0; index < board.proper.size(); ++index)
        if (!board.proper[index]) {
            auto balls = minigame->FindChild("Balls");
            RC_ASSERT(balls != nullptr);
            auto found = std::dynamic_pointer_cast<CBDBall>(balls->FindChild("Ball" + std::to_string(index)));
            RC_ASSERT(found != nullptr);
            SetLibraryField(found, "Proper Ball", "false");
        }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

// A tall board with four balls and shifts of two, which no short run wins:
// its search stops at its reach instead of running for many minutes.
TEST(BallDropSearch, LeavesATallBoardWithFewBallsUnwonWithinItsReach)
{
    SDropBoard board;
    board.rows = {"____#", "@#@@", "#_", "@", "__", "##_"};
    board.proper = {true, true, true, true};
    EXPECT_TRUE(Solve(board).empty());
}

SDrawnBoard DrawnDrop(const SDropBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildDropBoard(t, parent, board);
    };
    for (int press = 0; press < static_cast<int>(board.rows.size()) * 2; ++press)
        drawn.pieces.push_back(ButtonName(press));
    drawn.winning = [board](DrawnBoardTest& t) {
        std::vector<int> presses;
        std::vector<std::pair<int, int>> drags;
        for (int move : Solve(board)) {
            presses.push_back(move < 0 ? DragRow(move) * 2 : move);
            const int cells = move < 0 ? static_cast<int>(board.rows[static_cast<size_t>(DragRow(move))].size()) : 0;
            drags.emplace_back(cells / 2, move < 0 ? DragBy(move) : 0);
        }
        return Presses(t, board, presses, drags);
    };
    drawn.random = [board](DrawnBoardTest& t) { return Presses(t, board, board.random, board.drags); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, BallDrop, ())
{
    const SDropBoard board = *GenDropBoard();
    const Kelvo::Test::SDrawnParents parents = *Kelvo::Test::GenDrawnParents();
    // How many drawn boards the search can win.
    RC_TAG(StartState(board).finished ? "won at the entry"
           : Solve(board).empty()       ? "no win found"
                                        : "won by the search");
    CheckBoard(DrawnDrop(board, parents));
}

// A row shifted a cell left by its button and then dragged two cells right
// by its first cell, which lies under the button: the drag grabs the next
// cell on the board, and the ball above falls into the row and wins.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, BallDropDraggedAfterAPress, ())
{
    SDropBoard board;
    board.rows = {"_#_@", "___"};
    board.proper = {true};
    board.random = {2, 2};
    board.drags = {{0, 0}, {0, 2}};
    CheckBoard(DrawnDrop(board, {}));
}

} // namespace
} // namespace Kelvo::test::drawn_ball_drop
