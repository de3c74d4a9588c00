// Bookcases drawn at random: two or three rows of two to four columns, every
// cell a book but one or two empty cells, fewer than the rows and than the
// columns: whatever the moves, some row stays full (it gives the grid its
// width) and none empty (the rows are found from the books). A board is the books at their homes
// scrambled by presses; the winning play presses them back in the reverse
// order, and the random presses are followed by their own undoing and the
// scramble's. A press lands near the edge of the book toward the side it
// aims at. The oracle plays the rule: a press moves the book one cell toward
// the pressed side when that cell is empty, else the first free way of right,
// up, left and down, else nothing; the board finishes once every book stands
// at its home and has stopped sliding; a finished board takes no presses.
// Not drawn: one row or column (no cell could be empty), the key object and
// its slide, fixed books, touch drags, rows of
// a ragged width, and the shuffle of a first start.
#include "minigames/library/collection_b/BookCaseMinigame.h"

#include "core/reflection/ClassField.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_book_case {
namespace {

constexpr float kBookWidth = 80.0f;
constexpr float kBookHeight = 100.0f;
constexpr float kPitchX = 90.0f;
constexpr float kPitchY = 110.0f;
// A slide's 0.3 seconds, with a margin.
constexpr int kPressFrames = 24;
// The order a free way is searched in: right, up, left, down.
constexpr int kWays[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

struct SPress
{
    int book = 0;
    // An index of kWays.
    int way = 0;
};

struct SBookCase
{
    int columns = 1;
    int rows = 2;
    // The empty cells at home, as y * columns + x.
    std::vector<int> empty;
    std::vector<SPress> scramble;
    std::vector<SPress> random;
};

void showValue(const SBookCase& board, std::ostream& out)
{
    const char* ways = "ruld";
    out << board.columns << " x " << board.rows << " cells, empty at home";
    for (int cell : board.empty)
        out << " " << cell;
    out << "; scrambled by";
    for (const SPress& press : board.scramble)
        out << " " << press.book << ways[press.way];
    out << "; random presses";
    for (const SPress& press : board.random)
        out << " " << press.book << ways[press.way];
}

rc::Gen<SBookCase> GenBookCase()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 5), rc::gen::inRange(2, 4)), [](auto shape) {
        const int cells = shape.first * shape.second;
        return rc::gen::mapcat(rc::gen::inRange(1, std::min(shape.second, shape.first)), [shape, cells](int empty) {
            const auto press = rc::gen::apply([](int book, int way) { return SPress{book, way}; },
                                              rc::gen::inRange(0, cells - empty), rc::gen::inRange(0, 4));
            return rc::gen::apply(
                [shape](std::vector<int> empties, std::vector<SPress> scramble, std::vector<SPress> random) {
                    std::sort(empties.begin(), empties.end());
                    return SBookCase{shape.first, shape.second, std::move(empties), std::move(scramble),
                                     std::move(random)};
                },
                rc::gen::unique<std::vector<int>>(static_cast<size_t>(empty), rc::gen::inRange(0, cells)),
                DrawnList<SPress>(12, press),
                DrawnList<SPress>(8, press));
        });
    });
}

struct SBookOracle
{
    // Each book's cell.
    std::vector<int> at;
    std::vector<int> home;
    bool finished = false;

    bool Free(const SBookCase& board, int cell, int way, int& to) const
    {
        const int x = cell % board.columns + kWays[way][0];
        const int y = cell / board.columns + kWays[way][1];
        to = y * board.columns + x;
        return x >= 0 && x < board.columns && y >= 0 && y < board.rows &&
               std::find(at.begin(), at.end(), to) == at.end();
    }
    // The way the book went, -1 when it stayed.
    int Move(const SBookCase& board, const SPress& press)
    {
        int& cell = at[static_cast<size_t>(press.book)];
        int to = 0;
        if (Free(board, cell, press.way, to)) {
            cell = to;
            return press.way;
        }
        for (int way = 0; way < 4; ++way)
            if (Free(board, cell, way, to)) {
                cell = to;
                return way;
            }
        return -1;
    }
    void Press(const SBookCase& board, const SPress& press)
    {
        if (finished)
            return;
        Move(board, press);
        finished = at == home;
    }
};

SBookOracle HomeBoard(const SBookCase& board)
{
    SBookOracle oracle;
    for (int cell = 0; cell < board.columns * board.rows; ++cell)
        if (!std::binary_search(board.empty.begin(), board.empty.end(), cell))
            oracle.home.push_back(cell);
    oracle.at = oracle.home;
    return oracle;
}

// The presses that moved a book, each as the way it went.
std::vector<SPress> Moves(const SBookCase& board, SBookOracle& oracle, const std::vector<SPress>& presses)
{
    std::vector<SPress> moved;
    for (const SPress& press : presses) {
        if (oracle.finished)
            break;
        const int way = oracle.Move(board, press);
        if (way >= 0)
            moved.push_back({press.book, way});
        oracle.finished = oracle.at == oracle.home;
    }
    return moved;
}

SBookOracle StartBoard(const SBookCase& board)
{
    SBookOracle oracle = HomeBoard(board);
    for (const SPress& press : board.scramble)
        oracle.Move(board, press);
    return oracle;
}

// Each move pressed back the other way, the last first.
std::vector<SPress> Undone(const std::vector<SPress>& moves)
{
    std::vector<SPress> back;
    for (auto move = moves.rbegin(); move != moves.rend(); ++move)
        back.push_back({move->book, (move->way + 2) % 4});
    return back;
}

std::vector<SPress> WinningPresses(const SBookCase& board)
{
    SBookOracle oracle = HomeBoard(board);
    std::vector<SPress> moved;
    for (const SPress& press : board.scramble)
        if (const int way = oracle.Move(board, press); way >= 0)
            moved.push_back({press.book, way});
    return Undone(moved);
}

std::vector<SPress> RandomThenBack(const SBookCase& board)
{
    SBookOracle oracle = StartBoard(board);
    oracle.finished = oracle.at == oracle.home;
    const std::vector<SPress> moved = Moves(board, oracle, board.random);
    std::vector<SPress> presses = board.random;
    if (oracle.finished)
        return presses;
    for (const std::vector<SPress>& back : {Undone(moved), WinningPresses(board)})
        presses.insert(presses.end(), back.begin(), back.end());
    return presses;
}

std::string BookName(int index)
{
    return "K" + std::to_string(index);
}

SDrawnSteps Presses(DrawnBoardTest& t, const SBookCase& board, const std::vector<SPress>& presses)
{
    SBookOracle oracle = StartBoard(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.at == oracle.home;
    oracle.finished = play.finishedBefore;
    for (const SPress& press : presses) {
        const std::string book = t.PiecePath(BookName(press.book));
        const vec2 fraction{0.5f + 0.4f * static_cast<float>(kWays[press.way][0]),
                            0.5f + 0.4f * static_cast<float>(kWays[press.way][1])};
        play.steps.push_back({"press book " + std::to_string(press.book) + " toward " + "ruld"[press.way],
                              [&t, book, fraction] { t.Click(t.Point(book, fraction)); }, kPressFrames});
        oracle.Press(board, press);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildBookCase(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SBookCase& board)
{
    auto bookcase = t.Placed<CBookCaseMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kPitchX * static_cast<float>(board.columns), kPitchY * static_cast<float>(board.rows)});
    RC_ASSERT(bookcase != nullptr);
    // Homes are read from the books and the books are not shuffled.
    RC_ASSERT(CBookCaseMinigame::GetStaticTypeInfo()->FindField("FirstTimeInitialized")->LoadFromText(bookcase.get(),
                                                                                                    "0", 0));
    const SBookOracle start = StartBoard(board);
    for (size_t index = 0; index < start.at.size(); ++index) {
        const int cell = start.at[index];
        const int home = start.home[index];
        auto book = t.Placed<CMinigameObject>(BookName(static_cast<int>(index)), bookcase,
                                              {5.0f + kPitchX * static_cast<float>(cell % board.columns),
                                               5.0f + kPitchY * static_cast<float>(cell / board.columns)},
                                              {kBookWidth, kBookHeight});
        RC_ASSERT(book != nullptr);
        book->SetTextureName("book_" + std::to_string(index) + ".png");
        book->SetSavedIndices(home / board.columns, home % board.columns);
    }
    t.ListActions(bookcase, {"OnFinished"});
    t.WireRoom(bookcase);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, BookCase, ())
{
    const SBookCase board = *GenBookCase();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildBookCase(t, parent, board);
    };
    for (size_t index = 0; index < HomeBoard(board).home.size(); ++index)
        drawn.pieces.push_back(BookName(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) { return Presses(t, board, WinningPresses(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Presses(t, board, RandomThenBack(board)); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_book_case
