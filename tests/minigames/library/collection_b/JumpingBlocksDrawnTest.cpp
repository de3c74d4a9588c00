// Jumping-block boards drawn at random: one row or column to three rows of
// four cells, two groups of equal size and one gap on the cells in a drawn
// order, one or three cells left empty when the count asks it or none or two, with or without a listed field of either group that
// lies off the board; blocks of a size from 30 to 50 with no padding or some.
// The oracle plays the rule: a clicked block one or two cells from the gap in
// its row or column swaps with it (over an empty cell too), and the board
// finishes when every listed field of the first group holds a block of the
// second and every field of the second one of the first; a finished board
// takes no clicks. The winning play is a shortest one found by a search of
// the rule; the random play's clicks are followed by one found from where
// they leave the board. Not drawn: boards the search finds unsolvable, more than one gap, a gap off the board, groups of unequal size,
// fields listed twice, and several boards under one minigame.
#include "minigames/library/collection_b/JumpingBlocksMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_jumping_blocks {
namespace {

// A block's time to move: it jumps at once, a frame to settle.
constexpr int kClickFrames = 1;

struct SJumpingBoard
{
    int columns = 3;
    int rows = 1;
    // Cells as y * columns + x.
    std::vector<int> first;
    std::vector<int> second;
    int gap = 0;
    bool firstOffBoard = false;
    bool secondOffBoard = false;
    int blockSize = 40;
    int padding = 0;
    // Blocks by their number: the first group's, the second's, then the gap.
    std::vector<int> random;
};

void showValue(const SJumpingBoard& board, std::ostream& out)
{
    auto cells = [&board, &out](const std::vector<int>& list) {
        for (int cell : list)
            out << " " << cell % board.columns << ":" << cell / board.columns;
    };
    out << board.columns << " x " << board.rows << " cells; first group";
    cells(board.first);
    out << (board.firstOffBoard ? " and one off the board" : "") << "; second group";
    cells(board.second);
    out << (board.secondOffBoard ? " and one off the board" : "") << "; gap";
    cells({board.gap});
    out << "; blocks of " << board.blockSize << " padded by " << board.padding << "; random clicks";
    for (int block : board.random)
        out << " " << block;
}

rc::Gen<SJumpingBoard> GenJumpingBoard()
{
    const auto shape = rc::gen::suchThat(rc::gen::pair(rc::gen::inRange(1, 5), rc::gen::inRange(1, 4)),
                                         [](const auto& size) { return size.first * size.second >= 3; });
    return rc::gen::mapcat(shape, [](auto size) {
        const int cells = size.first * size.second;
        // Every cell filled but one when the count asks it, or two more left
        // empty.
        const int fewest = (cells - 1) % 2;
        const auto holes = cells - 1 - fewest >= 4 ? rc::gen::element(fewest, fewest + 2) : rc::gen::just(fewest);
        return rc::gen::mapcat(
            rc::gen::map(holes, [cells](int empty) { return (cells - 1 - empty) / 2; }),
            [size, cells](int group) {
                return rc::gen::apply(
                    [size, group](std::vector<int> order, bool firstOff, bool secondOff, int blockSize, int padding,
                                  std::vector<int> random) {
                        SJumpingBoard board;
                        board.columns = size.first;
                        board.rows = size.second;
                        board.first.assign(order.begin(), order.begin() + group);
                        board.second.assign(order.begin() + group, order.begin() + 2 * group);
                        board.gap = order[static_cast<size_t>(2 * group)];
                        board.firstOffBoard = firstOff;
                        board.secondOffBoard = secondOff;
                        board.blockSize = blockSize;
                        board.padding = padding;
                        board.random = std::move(random);
                        return board;
                    },
                    rc::gen::unique<std::vector<int>>(static_cast<size_t>(2 * group + 1), rc::gen::inRange(0, cells)),
                    rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(), rc::gen::element(30, 40, 50),
                    rc::gen::element(0, 1, 10),
                    DrawnList<int>(10, rc::gen::inRange(0, 2 * group + 1)));
            });
    });
}

// Which block stands on each cell: its number, or -1.
using SCells = std::vector<int>;

struct SJumpingOracle
{
    SCells cells;
    bool finished = false;

    static int GapNumber(const SJumpingBoard& board) { return static_cast<int>(2 * board.first.size()); }
    static int TypeOf(const SJumpingBoard& board, int number)
    {
        const int group = static_cast<int>(board.first.size());
        return number < 0 ? -1 : number < group ? 1 : number < 2 * group ? 2 : 0;
    }
    static bool Solved(const SJumpingBoard& board, const SCells& cells)
    {
        for (int cell : board.first)
            if (TypeOf(board, cells[static_cast<size_t>(cell)]) != 2)
                return false;
        for (int cell : board.second)
            if (TypeOf(board, cells[static_cast<size_t>(cell)]) != 1)
                return false;
        return true;
    }
    // The cells after a click on the block; unchanged when it may not move.
    static SCells Moved(const SJumpingBoard& board, SCells cells, int number)
    {
        const auto at = [&cells](int wanted) {
            return static_cast<int>(std::find(cells.begin(), cells.end(), wanted) - cells.begin());
        };
        const int block = at(number);
        const int gap = at(GapNumber(board));
        const int dx = gap % board.columns - block % board.columns;
        const int dy = gap / board.columns - block / board.columns;
        if ((dy == 0 && std::abs(dx) <= 2) || (dx == 0 && std::abs(dy) <= 2))
            std::swap(cells[static_cast<size_t>(block)], cells[static_cast<size_t>(gap)]);
        return cells;
    }
    void Press(const SJumpingBoard& board, int number)
    {
        if (finished)
            return;
        cells = Moved(board, cells, number);
        finished = Solved(board, cells);
    }
};

SCells StartCells(const SJumpingBoard& board)
{
    SCells cells(static_cast<size_t>(board.columns * board.rows), -1);
    int number = 0;
    for (int cell : board.first)
        cells[static_cast<size_t>(cell)] = number++;
    for (int cell : board.second)
        cells[static_cast<size_t>(cell)] = number++;
    cells[static_cast<size_t>(board.gap)] = number;
    return cells;
}

// A shortest winning play, searched over the boards the rule reaches: blocks
// of one group stand for each other, and a board's click names a block of the
// board it was first reached from, so the clicks replay from the start.
// Empty when none wins.
std::vector<int> SolvingClicks(const SJumpingBoard& board, const SCells& start)
{
    auto key = [&board](const SCells& cells) {
        std::string text;
        for (int number : cells)
            text += static_cast<char>('0' + SJumpingOracle::TypeOf(board, number) + 1);
        return text;
    };
    std::map<std::string, std::pair<std::string, int>> cameFrom;
    std::deque<SCells> queue{start};
    cameFrom[key(queue.front())] = {"", -1};
    while (!queue.empty()) {
        const SCells cells = queue.front();
        queue.pop_front();
        if (SJumpingOracle::Solved(board, cells)) {
            std::vector<int> clicks;
            for (std::string at = key(cells); !cameFrom[at].first.empty(); at = cameFrom[at].first)
                clicks.push_back(cameFrom[at].second);
            std::reverse(clicks.begin(), clicks.end());
            return clicks;
        }
        for (int number = 0; number < SJumpingOracle::GapNumber(board); ++number) {
            const SCells next = SJumpingOracle::Moved(board, cells, number);
            if (cameFrom.emplace(key(next), std::make_pair(key(cells), number)).second)
                queue.push_back(next);
        }
    }
    return {};
}

std::string BlockName(int number)
{
    return "Jumping.Grid.JumpingBlock" + std::to_string(number);
}

std::vector<std::string> Fields(const SJumpingBoard& board, const std::vector<int>& cells, bool offBoard)
{
    std::vector<std::string> fields;
    for (int cell : cells)
        fields.push_back(std::to_string(cell % board.columns) + ":" + std::to_string(cell / board.columns));
    if (offBoard)
        fields.insert(fields.begin() + static_cast<long>(fields.size() / 2), std::to_string(board.columns) + ":0");
    return fields;
}

void BuildJumpingBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SJumpingBoard& board)
{
    const float pitch = static_cast<float>(board.blockSize + board.padding);
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {pitch * static_cast<float>(board.columns), pitch * static_cast<float>(board.rows)});
    auto jumping = t.Make<CJumpingBlocksMinigame>("Jumping", holder);
    RC_ASSERT(holder && jumping);
    auto grid = t.Make<CJumpingBlocksBoard>("Grid", jumping);
    RC_ASSERT(grid != nullptr);
    SetLibraryField(grid, "Block Size", std::to_string(board.blockSize));
    SetLibraryField(grid, "Padding", std::to_string(board.padding));
    SetLibraryField(grid, "Board Size", std::to_string(board.columns) + ":" + std::to_string(board.rows));
    SetLibraryTexts(grid, "First Group Fields", Fields(board, board.first, board.firstOffBoard));
    SetLibraryTexts(grid, "Second Group Fields", Fields(board, board.second, board.secondOffBoard));
    SetLibraryField(grid, "Empty Field",
                    std::to_string(board.gap % board.columns) + ":" + std::to_string(board.gap / board.columns));
    SetLibraryField(grid, "Generate Board", "1");
    t.ListActions(jumping, {"OnFinished"});
    t.WireRoom(jumping);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SJumpingBoard& board, const std::vector<int>& clicks)
{
    SJumpingOracle oracle;
    oracle.cells = StartCells(board);
    return PressSteps(t, oracle, board, clicks, BlockName, kClickFrames);
}

// The random clicks, then a winning play from where they leave the board: a
// board that went elsewhere than the oracle's fails to finish.
std::vector<int> RandomThenWinning(const SJumpingBoard& board)
{
    SJumpingOracle oracle;
    oracle.cells = StartCells(board);
    for (int click : board.random)
        oracle.Press(board, click);
    std::vector<int> clicks = board.random;
    if (!oracle.finished)
        for (int click : SolvingClicks(board, oracle.cells))
            clicks.push_back(click);
    return clicks;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, JumpingBlocks, ())
{
    // A board the rule cannot win (a two by two's three blocks round an
    // empty cell, say) has no winning play: drawn again.
    const SJumpingBoard board =
        *rc::gen::suchThat(GenJumpingBoard(), [](const SJumpingBoard& drawn) { return !SolvingClicks(drawn, StartCells(drawn)).empty(); });
    const std::vector<int> winning = SolvingClicks(board, StartCells(board));
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildJumpingBoard(t, parent, board);
    };
    for (int number = 0; number < SJumpingOracle::GapNumber(board); ++number)
        drawn.pieces.push_back(BlockName(number));
    drawn.minigame = "Jumping";
    drawn.winning = [board, winning](DrawnBoardTest& t) { return Clicks(t, board, winning); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, RandomThenWinning(board)); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_jumping_blocks
