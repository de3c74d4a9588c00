// Sliding-block boards drawn at random: one column to five and one row to
// four (a single cell, one row and one column included), each cell open both
// ways, horizontal only, vertical only or fixed, none to three blocks of one
// cell or of two cells side by side or one over the other, each moving both
// ways or along one axis, with its target cell or none; some cells must be
// covered or empty as the solved arrangement leaves them. A board is that
// solved arrangement scrambled by one-cell slides; the winning play drags
// the slides back last first, each from the block's pivot cell one cell on.
// The oracle plays the rule: a drag from a block's pivot cell along a row or
// a column moves the block as far as the drag goes and every piece of it can
// step (a step needs the cell left and the cell entered to allow the axis,
// the block to move along it and the cell entered to be free or its own);
// the win test runs at the end of every drag of a block, and a board that
// meets it finishes and takes no more drags.
// Not drawn: blocks of three pieces or more, blocks whose pieces leave the
// grid, blocks stacked on one cell and drags that start off a block's pivot
// cell or leave the grid.
#include "minigames/library/sliding_blocks/SliderBlock.h"
#include "minigames/library/sliding_blocks/SliderBoard.h"
#include "minigames/library/sliding_blocks/SliderMinigame.h"

#include "logic/actions/MinigameActions.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kSlideCellWidth = 40.0f;
constexpr float kSlideCellHeight = 34.0f;

// Left, right, up, down, as the board's direction bits go.
const int kSlideDx[4] = {-1, 1, 0, 0};
const int kSlideDy[4] = {0, 0, -1, 1};

// Cell kinds: movement bits, 1 horizontal and 2 vertical.
constexpr int kSlideFixed = 0;

struct SSlideBlock
{
    // 0 one cell, 1 two side by side, 2 two one over the other.
    int shape = 0;
    // "Block Type": 1 horizontal, 2 vertical, 3 both.
    int type = 3;
    // The pivot's cell in the solved arrangement.
    int cell = 0;
    bool target = false;
};

struct SSlideBoard
{
    int columns = 1;
    int rows = 1;
    std::vector<int> movement;
    // Per cell: whether its goal is what the solved arrangement leaves there.
    std::vector<bool> goal;
    std::vector<SSlideBlock> blocks;
    // Drawn slides: a block and a direction; those that cannot be made are passed over.
    std::vector<std::pair<int, int>> scramble;
    // Random drags: a block, a direction and a length in cells.
    std::vector<std::tuple<int, int, int>> random;
};

std::vector<std::pair<int, int>> SlidePieces(int shape)
{
    if (shape == 1)
        return {{0, 0}, {1, 0}};
    if (shape == 2)
        return {{0, 0}, {0, 1}};
    return {{0, 0}};
}

const char* SlideDirectionText(int direction)
{
    static const char* const kTexts[4] = {"left", "right", "up", "down"};
    return kTexts[direction];
}

void showValue(const SSlideBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " cells:";
    for (int row = 0; row < board.rows; ++row) {
        out << " |";
        for (int column = 0; column < board.columns; ++column) {
            const auto cell = static_cast<size_t>(row * board.columns + column);
            out << "X-|+"[board.movement[cell]] << (board.goal[cell] ? "!" : "");
        }
    }
    out << "; blocks";
    for (const SSlideBlock& block : board.blocks)
        out << " [" << (block.shape == 0 ? "one" : block.shape == 1 ? "wide" : "tall") << " type " << block.type
            << " solved on (" << block.cell % board.columns << "," << block.cell / board.columns << ")"
            << (block.target ? " its target" : "") << "]";
    out << "; slides";
    for (const auto& [block, direction] : board.scramble)
        out << " " << block << SlideDirectionText(direction);
    out << "; random drags";
    for (const auto& [block, direction, length] : board.random)
        out << " " << block << SlideDirectionText(direction) << length;
}

// The blocks' pivot cells and the rule's answers.
class CSlideOracle
{
public:
    CSlideOracle(const SSlideBoard& board, std::vector<int> pivots) : m_Board(board), m_Pivots(std::move(pivots)) {}

    const std::vector<int>& Pivots() const { return m_Pivots; }
    bool Finished() const { return m_Finished; }

    // The cell at the column and row, -1 off the grid.
    int CellAt(int column, int row) const
    {
        if (column < 0 || row < 0 || column >= m_Board.columns || row >= m_Board.rows)
            return -1;
        return row * m_Board.columns + column;
    }
    // The block covering the cell, -1 for none.
    int Occupant(int cell) const
    {
        for (size_t index = 0; index < m_Pivots.size(); ++index)
            for (const auto& [dx, dy] : SlidePieces(m_Board.blocks[index].shape))
                if (CellAt(m_Pivots[index] % m_Board.columns + dx, m_Pivots[index] / m_Board.columns + dy) == cell)
                    return static_cast<int>(index);
        return -1;
    }
    // Cells the block can go in the direction.
    int Reach(int block, int direction) const
    {
        const SSlideBlock& drawn = m_Board.blocks[static_cast<size_t>(block)];
        const int axis = direction < 2 ? 1 : 2;
        if (!(drawn.type & axis))
            return 0;
        int reach = m_Board.columns + m_Board.rows;
        for (const auto& [dx, dy] : SlidePieces(drawn.shape)) {
            int column = m_Pivots[static_cast<size_t>(block)] % m_Board.columns + dx;
            int row = m_Pivots[static_cast<size_t>(block)] / m_Board.columns + dy;
            int steps = 0;
            for (;;) {
                const int from = CellAt(column, row);
                const int to = CellAt(column + kSlideDx[direction], row + kSlideDy[direction]);
                if (from < 0 || to < 0 || !(m_Board.movement[static_cast<size_t>(from)] & axis) ||
                    !(m_Board.movement[static_cast<size_t>(to)] & axis))
                    break;
                const int occupant = Occupant(to);
                if (occupant >= 0 && occupant != block)
                    break;
                ++steps;
                column += kSlideDx[direction];
                row += kSlideDy[direction];
            }
            reach = std::min(reach, steps);
        }
        return reach;
    }
    void Slide(int block, int direction, int cells)
    {
        m_Pivots[static_cast<size_t>(block)] += cells * (kSlideDx[direction] + kSlideDy[direction] * m_Board.columns);
    }
    // A drag from the block's pivot cell; the win test follows.
    void Drag(int block, int direction, int length)
    {
        if (m_Finished)
            return;
        Slide(block, direction, std::min(length, Reach(block, direction)));
        m_Finished = Solved();
    }
    bool Solved() const
    {
        for (size_t cell = 0; cell < m_Board.movement.size(); ++cell)
            if (m_Board.goal[cell] && (Occupant(static_cast<int>(cell)) >= 0) != (SolvedOccupant(cell) >= 0))
                return false;
        for (size_t index = 0; index < m_Pivots.size(); ++index)
            if (m_Board.blocks[index].target && m_Pivots[index] != m_Board.blocks[index].cell)
                return false;
        return true;
    }

private:
    int SolvedOccupant(size_t cell) const
    {
        std::vector<int> solved;
        for (const SSlideBlock& block : m_Board.blocks)
            solved.push_back(block.cell);
        return CSlideOracle(m_Board, solved).Occupant(static_cast<int>(cell));
    }

    const SSlideBoard& m_Board;
    std::vector<int> m_Pivots;
    bool m_Finished = false;
};

// A block whose pieces would leave the grid, land on a fixed cell or on
// another block goes to the next cell where it fits, or is dropped.
SSlideBoard FitSlideBlocks(SSlideBoard board)
{
    std::vector<SSlideBlock> kept;
    std::vector<bool> covered(board.movement.size(), false);
    const int count = board.columns * board.rows;
    for (SSlideBlock block : board.blocks) {
        // The drawn cell, or the next where the block fits.
        for (int tried = 0; tried < count; ++tried) {
            const int pivot = (block.cell + tried) % count;
            std::vector<int> cells;
            for (const auto& [dx, dy] : SlidePieces(block.shape)) {
                const int column = pivot % board.columns + dx;
                const int row = pivot / board.columns + dy;
                const int cell = row * board.columns + column;
                if (column >= board.columns || row >= board.rows ||
                    board.movement[static_cast<size_t>(cell)] == kSlideFixed || covered[static_cast<size_t>(cell)])
                    break;
                cells.push_back(cell);
            }
            if (cells.size() != SlidePieces(block.shape).size())
                continue;
            for (int cell : cells)
                covered[static_cast<size_t>(cell)] = true;
            block.cell = pivot;
            kept.push_back(block);
            break;
        }
    }
    board.blocks = std::move(kept);
    return board;
}

rc::Gen<SSlideBoard> GenSlideBoard()
{
    // Any size from the first board on; a failure shrinks to the smallest.
    const auto drawnShape = rc::gen::pair(rc::gen::inRange(1, 6), rc::gen::inRange(1, 5));
    return rc::gen::mapcat(rc::gen::resize(100, drawnShape), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const int count = columns * rows;
        const auto cell = rc::gen::resize(100, rc::gen::inRange(0, count));
        // Mostly open both ways.
        const auto movement = rc::gen::weightedElement<int>({{6, 3}, {1, 1}, {1, 2}, {1, kSlideFixed}});
        const auto block = rc::gen::construct<SSlideBlock>(rc::gen::inRange(0, 3), rc::gen::element(3, 3, 1, 2), cell,
                                                           rc::gen::arbitrary<bool>());
        return rc::gen::map(
            rc::gen::tuple(rc::gen::container<std::vector<int>>(static_cast<size_t>(count), movement),
                           rc::gen::container<std::vector<bool>>(static_cast<size_t>(count),
                                                                 rc::gen::arbitrary<bool>()),
                           rc::gen::resize(100, rc::gen::mapcat(rc::gen::element(0, 1, 2, 2, 3, 3),
                                                                [block](int blocks) {
                                                                    return rc::gen::container<std::vector<SSlideBlock>>(
                                                                        static_cast<size_t>(blocks), block);
                                                                })),
                           rc::gen::resize(12, rc::gen::container<std::vector<std::pair<int, int>>>(rc::gen::resize(
                                                   100, rc::gen::pair(rc::gen::inRange(0, 3), rc::gen::inRange(0, 4))))),
                           rc::gen::resize(6, rc::gen::container<std::vector<std::tuple<int, int, int>>>(rc::gen::resize(
                                                  100, rc::gen::tuple(rc::gen::inRange(0, 3), rc::gen::inRange(0, 4),
                                                                      rc::gen::inRange(1, 4)))))),
            [columns, rows](auto drawn) {
                auto& [cells, goals, blocks, scramble, random] = drawn;
                SSlideBoard board;
                board.columns = columns;
                board.rows = rows;
                board.movement = std::move(cells);
                board.goal = std::move(goals);
                board.blocks = std::move(blocks);
                board.scramble = std::move(scramble);
                board.random = std::move(random);
                // A fixed cell has no goal.
                for (size_t index = 0; index < board.movement.size(); ++index)
                    board.goal[index] = board.goal[index] && board.movement[index] != kSlideFixed;
                return FitSlideBlocks(std::move(board));
            });
    });
}

// The pivots the scramble leaves, and the slides made.
std::vector<int> ScrambleSlideBoard(const SSlideBoard& board, std::vector<std::pair<int, int>>& made)
{
    std::vector<int> pivots;
    for (const SSlideBlock& block : board.blocks)
        pivots.push_back(block.cell);
    const int blocks = static_cast<int>(board.blocks.size());
    if (blocks == 0)
        return pivots;
    for (const auto& [drawnBlock, drawnDirection] : board.scramble) {
        // A slide that cannot be made gives way to the next direction, then the next block.
        for (int tried = 0; tried < 4 * blocks; ++tried) {
            const int block = (drawnBlock + tried / 4) % blocks;
            const int direction = (drawnDirection + tried) % 4;
            CSlideOracle at(board, pivots);
            if (at.Reach(block, direction) > 0) {
                at.Slide(block, direction, 1);
                pivots = at.Pivots();
                made.emplace_back(block, direction);
                break;
            }
        }
    }
    return pivots;
}

// A drag of the pointer from the block's pivot cell, the length in cells
// along the direction, kept inside the grid; none when the grid has no room.
struct SSlideDrag
{
    int block = 0;
    int direction = 0;
    int length = 0;
};

std::vector<SSlideDrag> FitSlideDrags(const SSlideBoard& board, const std::vector<int>& start,
                                      const std::vector<std::tuple<int, int, int>>& drawn)
{
    std::vector<SSlideDrag> drags;
    if (board.blocks.empty())
        return drags;
    CSlideOracle oracle(board, start);
    for (const auto& [drawnBlock, drawnDirection, drawnLength] : drawn) {
        const int block = drawnBlock % static_cast<int>(board.blocks.size());
        const int pivot = oracle.Pivots()[static_cast<size_t>(block)];
        for (int tried = 0; tried < 4; ++tried) {
            const int direction = (drawnDirection + tried) % 4;
            int length = drawnLength;
            while (length > 0 && oracle.CellAt(pivot % board.columns + kSlideDx[direction] * length,
                                               pivot / board.columns + kSlideDy[direction] * length) < 0)
                --length;
            if (length > 0) {
                drags.push_back({block, direction, length});
                oracle.Drag(block, direction, length);
                break;
            }
        }
    }
    return drags;
}

std::string SlideBlockName(size_t index)
{
    return "Block" + std::to_string(index);
}

SDrawnSteps SlideDrags(DrawnBoardTest& t, const SSlideBoard& board, const std::vector<int>& start,
                       const std::vector<SSlideDrag>& drags)
{
    const std::string grid = t.PiecePath("Grid");
    auto drawn = [&t, grid](int column, int row) {
        auto at = t.At<CSliderBoard>(grid);
        RC_ASSERT(at != nullptr);
        const vec2 local{(static_cast<float>(column) + 0.5f) * at->GetCellWidth(),
                         (static_cast<float>(row) + 0.5f) * at->GetCellHeight()};
        return at->LocalToGlobal(local, true);
    };
    CSlideOracle oracle(board, start);
    SDrawnSteps play;
    for (const SSlideDrag& drag : drags) {
        const int pivot = oracle.Pivots()[static_cast<size_t>(drag.block)];
        const int column = pivot % board.columns;
        const int row = pivot / board.columns;
        Kelvo::Test::SPlayStep step;
        step.what = "drag " + SlideBlockName(static_cast<size_t>(drag.block)) + " " +
                    SlideDirectionText(drag.direction) + " " + std::to_string(drag.length);
        step.act = [&t, drawn, column, row, drag] {
            t.MouseDrag(t.Line(drawn(column, row),
                               drawn(column + kSlideDx[drag.direction] * drag.length,
                                     row + kSlideDy[drag.direction] * drag.length),
                               8));
        };
        play.steps.push_back(step);
        oracle.Drag(drag.block, drag.direction, drag.length);
        play.finished.push_back(oracle.Finished());
    }
    return play;
}

// The layout text: the frame of fixed cells round the grid, each cell's
// movement and, where it has one, its goal.
std::string SlideLayoutText(const SSlideBoard& board)
{
    CSlideOracle solved(board, [&] {
        std::vector<int> pivots;
        for (const SSlideBlock& block : board.blocks)
            pivots.push_back(block.cell);
        return pivots;
    }());
    const std::string frame(static_cast<size_t>(board.columns + 2), 'X');
    std::string text = frame;
    for (int row = 0; row < board.rows; ++row) {
        text += "\\nX";
        for (int column = 0; column < board.columns; ++column) {
            const int cell = row * board.columns + column;
            const int movement = board.movement[static_cast<size_t>(cell)];
            const bool covered = solved.Occupant(cell) >= 0;
            if (movement == kSlideFixed)
                text += 'X';
            else if (!board.goal[static_cast<size_t>(cell)])
                text += " -|"[movement == 3 ? 0 : movement];
            else
                text += (covered ? "chv" : "CHV")[movement == 3 ? 0 : movement];
        }
        text += "X";
    }
    return text + "\\n" + frame;
}

void BuildSlideBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SSlideBoard& board,
                     const std::vector<int>& start)
{
    const vec2 size{kSlideCellWidth * static_cast<float>(board.columns),
                    kSlideCellHeight * static_cast<float>(board.rows)};
    auto minigame = t.Placed<CSliderMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(minigame != nullptr);
    auto grid = t.Placed<CSliderBoard>("Grid", minigame, {0.0f, 0.0f}, size);
    RC_ASSERT(grid != nullptr);
    SetLibraryField(grid, "Board Layout", SlideLayoutText(board));
    for (size_t index = 0; index < board.blocks.size(); ++index) {
        const SSlideBlock& drawn = board.blocks[index];
        auto block = t.Make<CSliderBlock>(SlideBlockName(index), grid);
        RC_ASSERT(block != nullptr);
        SetLibraryField(block, "Block Layout", drawn.shape == 0 ? "O" : drawn.shape == 1 ? "OX" : "O\\nX");
        SetLibraryField(block, "Block Type", std::to_string(drawn.type));
        SetLibraryField(block, "Initial grid position (X)", std::to_string(start[index] % board.columns));
        SetLibraryField(block, "Initial grid position (Y)", std::to_string(start[index] / board.columns));
        if (drawn.target) {
            SetLibraryField(block, "Target grid position (X)", std::to_string(drawn.cell % board.columns));
            SetLibraryField(block, "Target grid position (Y)", std::to_string(drawn.cell / board.columns));
        }
    }
    t.Refer(t.Make<CFinishMinigameAction>("OnSolved_Finish", grid), "Target", minigame);
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, SlidingBlocks, ())
{
    const SSlideBoard board = *GenSlideBoard();
    std::vector<std::pair<int, int>> slides;
    const std::vector<int> start = ScrambleSlideBoard(board, slides);
    // The slides undone last first, one cell each.
    std::vector<std::tuple<int, int, int>> back;
    for (size_t index = slides.size(); index-- > 0;)
        back.emplace_back(slides[index].first, slides[index].second ^ 1, 1);
    std::vector<SSlideDrag> winning = FitSlideDrags(board, start, back);
    // Unscrambled: a drag of the first block there and back, whose end tests the solved board.
    for (int direction = 0; direction < 4 && winning.empty() && !board.blocks.empty(); ++direction) {
        std::vector<SSlideDrag> there = FitSlideDrags(board, start, {{0, direction, 1}, {0, direction ^ 1, 1}});
        CSlideOracle replay(board, start);
        for (const SSlideDrag& drag : there)
            replay.Drag(drag.block, drag.direction, drag.length);
        if (replay.Finished())
            winning = there;
    }
    const std::vector<SSlideDrag> random = FitSlideDrags(board, start, board.random);
    {
        CSlideOracle replay(board, start);
        for (const SSlideDrag& drag : winning)
            replay.Drag(drag.block, drag.direction, drag.length);
        RC_ASSERT(winning.empty() || replay.Finished());
    }
    RC_TAG(slides.empty() ? "unscrambled" : "scrambled", board.blocks.size());
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board, start](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSlideBoard(t, parent, board, start);
    };
    for (size_t index = 0; index < board.blocks.size(); ++index)
        drawn.pieces.push_back("Grid." + SlideBlockName(index));
    drawn.winning = [board, start, winning](DrawnBoardTest& t) { return SlideDrags(t, board, start, winning); };
    drawn.random = [board, start, random](DrawnBoardTest& t) { return SlideDrags(t, board, start, random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
