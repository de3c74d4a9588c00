// Relief boards drawn at random: one column to five and one row to four (a
// single piece included), cells 30 to 60 points wide and high, a space of
// none to four points between pieces, laid out from a drawn save string (any
// permutation of the cells, the solved one included). The oracle is a
// solver of the win rule: each cell in row order gets its piece by one swap
// with the cell holding it; a swap is a drag of one piece onto another or a
// click on each (cells less than 20 points apart on the screen are clicked). The board finishes when the last glide of a swap leaves
// every piece in its own cell; a click on a piece twice only takes and puts
// it down; a finished board takes no swaps. Not drawn: the animated shuffle
// at the start (its layout is the random numbers'), a selection left over a
// save or a leave of the location (a swap is one step here).
#include "minigames/library/collection_a/ReliefMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

// Moves take at most a tenth of a second.
constexpr int kReliefGlideFrames = 9;
constexpr float kReliefShortestDrag = 20.0f;

struct SReliefSwap
{
    int from = 0;
    int to = 0;
    bool drag = false;
};

struct SReliefBoard
{
    int columns = 1;
    int rows = 1;
    int cellWidth = 40;
    int cellHeight = 40;
    int space = 0;
    // The cell of each piece, pieces in row order.
    std::vector<int> cellOf;
    std::vector<SReliefSwap> random;
};

void showValue(const SReliefBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " pieces of " << board.cellWidth << " x " << board.cellHeight
        << ", space " << board.space << ", cells of the pieces";
    for (int cell : board.cellOf)
        out << " " << cell;
    out << "; random swaps";
    for (const SReliefSwap& swap : board.random)
        out << " " << swap.from << (swap.drag ? ">" : "/") << swap.to;
}

rc::Gen<SReliefBoard> GenReliefBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 6), rc::gen::inRange(1, 5)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const int count = columns * rows;
        const auto cell = rc::gen::inRange(0, count);
        return rc::gen::apply(
            [columns, rows](int width, int height, int space, std::vector<int> keys,
                            std::vector<SReliefSwap> random) {
                // The pieces in the order of their drawn keys; equal keys keep row order.
                std::vector<int> cellOf(keys.size());
                std::iota(cellOf.begin(), cellOf.end(), 0);
                std::stable_sort(cellOf.begin(), cellOf.end(), [&keys](int a, int b) {
                    return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
                });
                return SReliefBoard{columns, rows, width, height, space, std::move(cellOf), std::move(random)};
            },
            rc::gen::inRange(30, 61), rc::gen::inRange(30, 61), rc::gen::inRange(0, 5),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(count), rc::gen::inRange(0, 100)),
            rc::gen::resize(8, rc::gen::container<std::vector<SReliefSwap>>(rc::gen::apply(
                                   [](int from, int to, bool drag) { return SReliefSwap{from, to, drag}; }, cell, cell,
                                   rc::gen::arbitrary<bool>()))));
    });
}

std::string ReliefSaveString(const SReliefBoard& board)
{
    std::string text;
    for (int cell : board.cellOf) {
        if (!text.empty())
            text += ":";
        text += std::to_string((cell / board.columns) * 256 + cell % board.columns);
    }
    return text;
}

struct SReliefOracle
{
    // The piece in each cell.
    std::vector<int> pieceIn;
    bool finished = false;

    explicit SReliefOracle(const SReliefBoard& board) : pieceIn(board.cellOf.size())
    {
        for (size_t piece = 0; piece < board.cellOf.size(); ++piece)
            pieceIn[static_cast<size_t>(board.cellOf[piece])] = static_cast<int>(piece);
        finished = Solved();
    }
    bool Solved() const
    {
        for (size_t cell = 0; cell < pieceIn.size(); ++cell)
            if (pieceIn[cell] != static_cast<int>(cell))
                return false;
        return true;
    }
    void Swap(int a, int b)
    {
        if (finished)
            return;
        std::swap(pieceIn[static_cast<size_t>(a)], pieceIn[static_cast<size_t>(b)]);
        finished = Solved();
    }
};

std::vector<SReliefSwap> SolvingSwaps(const SReliefBoard& board)
{
    SReliefOracle oracle(board);
    std::vector<SReliefSwap> swaps;
    for (int cell = 0; cell < static_cast<int>(oracle.pieceIn.size()); ++cell) {
        if (oracle.pieceIn[static_cast<size_t>(cell)] == cell)
            continue;
        const auto holder = std::find(oracle.pieceIn.begin(), oracle.pieceIn.end(), cell) - oracle.pieceIn.begin();
        swaps.push_back({static_cast<int>(holder), cell, (cell % 2) == 0});
        std::swap(oracle.pieceIn[static_cast<size_t>(holder)], oracle.pieceIn[static_cast<size_t>(cell)]);
    }
    return swaps;
}

vec2 CellMiddle(DrawnBoardTest& t, const SReliefBoard& board, int cell)
{
    auto relief = t.Board();
    if (!relief)
        return {};
    const vec2 local{(static_cast<float>(cell % board.columns) + 0.5f) * static_cast<float>(board.cellWidth),
                     (static_cast<float>(cell / board.columns) + 0.5f) * static_cast<float>(board.cellHeight)};
    return relief->LocalToGlobal(local, true);
}

SDrawnSteps ReliefSwaps(DrawnBoardTest& t, const SReliefBoard& board, const std::vector<SReliefSwap>& swaps)
{
    std::vector<vec2> middles;
    for (int cell = 0; cell < static_cast<int>(board.cellOf.size()); ++cell)
        middles.push_back(CellMiddle(t, board, cell));
    RC_PRE(Kelvo::Test::AllOnScreen(middles, {1024.0f, 768.0f}, 4.0f));
    SReliefOracle oracle(board);
    SDrawnSteps play;
    for (const SReliefSwap& swap : swaps) {
        if (swap.drag && swap.from == swap.to)
            continue;
        SReliefSwap played = swap;
        // A pointer moved a short way on the screen is no drag: the cells are clicked.
        if ((CellMiddle(t, board, swap.to) - CellMiddle(t, board, swap.from)).Length() < kReliefShortestDrag)
            played.drag = false;
        const std::string what = (played.drag ? "drag cell " : "click cells ") + std::to_string(swap.from) + " and " +
                                 std::to_string(swap.to);
        Kelvo::Test::SPlayStep step{what, [&t, board, swap = played] {
                                        const vec2 from = CellMiddle(t, board, swap.from);
                                        const vec2 to = CellMiddle(t, board, swap.to);
                                        if (swap.drag) {
                                            t.MouseDrag(t.Line(from, to, 8));
                                        } else {
                                            t.Click(from);
                                            t.Click(to);
                                        }
                                    }};
        step.waitFrames = kReliefGlideFrames;
        play.steps.push_back(step);
        if (swap.from != swap.to)
            oracle.Swap(swap.from, swap.to);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildReliefBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SReliefBoard& board)
{
    auto relief = t.Placed<CReliefMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {static_cast<float>(board.cellWidth * board.columns), static_cast<float>(board.cellHeight * board.rows)});
    RC_ASSERT(relief != nullptr);
    SetLibraryField(relief, "Horizontal Pieces", std::to_string(board.columns));
    SetLibraryField(relief, "Vertical Pieces", std::to_string(board.rows));
    SetLibraryField(relief, "Space", std::to_string(board.space));
    SetLibraryField(relief, "Randomize On Create", "1");
    SetLibraryField(relief, "Piece Move Speed", "4000");
    SetLibraryField(relief, "Max Move Time", "0.1");
    SetLibraryField(relief, "Save String", ReliefSaveString(board));
    t.ListActions(relief, {"OnFinished"});
    t.WireRoom(relief);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Relief, ())
{
    const SReliefBoard board = *GenReliefBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildReliefBoard(t, parent, board);
    };
    drawn.winning = [board](DrawnBoardTest& t) {
        SDrawnSteps play = ReliefSwaps(t, board, SolvingSwaps(board));
        play.finishedBefore = SReliefOracle(board).Solved();
        return play;
    };
    drawn.random = [board](DrawnBoardTest& t) {
        SDrawnSteps play = ReliefSwaps(t, board, board.random);
        play.finishedBefore = SReliefOracle(board).Solved();
        return play;
    };
    drawn.mayDiffer = {{"", "drawn order", "a won relief board makes no pieces when it loads"},
                       {"", "drawables shown", "a won relief board makes no pieces when it loads"}};
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
