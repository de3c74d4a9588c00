// Grid-pushing boards drawn at random: one column to six and one row to five
// (a single cell, one row and one column included), inner walls anywhere
// (a floor walled in all round too), none to three blocks, each on a block
// target or on none, the player's target under the player or absent, a
// final cell or none. A board is a solved arrangement scrambled by pulls:
// the player stands beside a block, steps back and draws the block after it.
// The winning play undoes the pulls last first, each by a tap on the cell
// behind the block and a tap on the block, or by a drag from the block one
// cell on, then walks the player home. The oracle plays the rule: a tap on a
// neighbouring block pushes it when the cell behind is free floor, else the
// player walks the shortest way over free floor to a free cell; a drag from
// a block along its row or column walks behind it and pushes it as far as
// the floor is free; a drag between two walls puts the board back. The
// board finishes at the end of the first move that leaves every block
// target holding a block and the player on a player target (when there is
// one), after the walk to the final cell; it then takes no more moves.
// Not drawn: traps, protected cells, objects larger than one cell and
// blocks inactive at the start.
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanMinigame.h"
#include "minigames/library/grid_pushing/SokobanObject.h"

#include "logic/actions/MinigameActions.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPushCell = 36.0f;
// Cells and turns a second: four frames a cell and four a turn.
constexpr int kPushSpeed = 15;
constexpr int kPushFramesPerCell = 4;

const int kPushDx[4] = {1, 0, -1, 0};
const int kPushDy[4] = {0, 1, 0, -1};

// A move of the player's: a tap on a cell, or a drag from one to another.
struct SPushMove
{
    bool drag = false;
    int from = 0;
    int to = 0;
};

struct SPushBoard
{
    int columns = 1;
    int rows = 1;
    std::vector<bool> wall;
    // The solved arrangement.
    int player = 0;
    std::vector<int> blocks;
    std::vector<bool> onTarget;
    bool playerTarget = false;
    // -1 for none.
    int final = -1;
    // Drawn pulls: a block and a side; those that cannot be made are passed over.
    std::vector<std::pair<int, int>> pulls;
    // Per undone pull, whether a drag undoes it.
    std::vector<bool> dragBack;
    std::vector<SPushMove> random;
};

std::string PushCellText(const SPushBoard& board, int cell)
{
    return "(" + std::to_string(cell % board.columns) + "," + std::to_string(cell / board.columns) + ")";
}

void showValue(const SPushBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " cells, walls";
    for (size_t cell = 0; cell < board.wall.size(); ++cell)
        if (board.wall[cell])
            out << " " << PushCellText(board, static_cast<int>(cell));
    out << "; solved with the player on " << PushCellText(board, board.player)
        << (board.playerTarget ? " (its target)" : "") << ", blocks";
    for (size_t index = 0; index < board.blocks.size(); ++index)
        out << " " << PushCellText(board, board.blocks[index]) << (board.onTarget[index] ? "*" : "");
    if (board.final >= 0)
        out << ", final cell " << PushCellText(board, board.final);
    out << "; pulls";
    for (const auto& [block, side] : board.pulls)
        out << " " << block << "/" << side;
    out << "; random moves";
    for (const SPushMove& move : board.random)
        out << (move.drag ? " drag " + PushCellText(board, move.from) + "->" : " tap ") << PushCellText(board, move.to);
}

// The layout text as the editor stores it: a frame of walls round the cells.
std::string PushLayoutText(const SPushBoard& board)
{
    const std::string frame(static_cast<size_t>(board.columns + 2), '#');
    std::string text = frame;
    for (int row = 0; row < board.rows; ++row) {
        text += "\\n#";
        for (int column = 0; column < board.columns; ++column) {
            const int cell = row * board.columns + column;
            char character = board.wall[static_cast<size_t>(cell)] ? '#' : ' ';
            for (size_t index = 0; index < board.blocks.size(); ++index)
                if (board.blocks[index] == cell && board.onTarget[index])
                    character = '.';
            if (board.playerTarget && cell == board.player)
                character = '@';
            if (cell == board.final && character == ' ')
                character = '$';
            text += character;
        }
        text += "#";
    }
    return text + "\\n" + frame;
}

// The pieces where they stand, and the rule's answers.
struct SPushState
{
    int player = 0;
    std::vector<int> blocks;
};

class CPushOracle
{
public:
    CPushOracle(const SPushBoard& board, SPushState start) : m_Board(board), m_Start(start), m_State(std::move(start))
    {
    }

    const SPushState& State() const { return m_State; }
    bool Finished() const { return m_Finished; }

    int Neighbour(int cell, int side) const
    {
        const int column = cell % m_Board.columns + kPushDx[side];
        const int row = cell / m_Board.columns + kPushDy[side];
        if (column < 0 || row < 0 || column >= m_Board.columns || row >= m_Board.rows)
            return -1;
        return row * m_Board.columns + column;
    }
    bool IsFloor(int cell) const { return cell >= 0 && !m_Board.wall[static_cast<size_t>(cell)]; }
    int BlockAt(int cell) const
    {
        for (size_t index = 0; index < m_State.blocks.size(); ++index)
            if (m_State.blocks[index] == cell)
                return static_cast<int>(index);
        return -1;
    }
    bool IsFreeFloor(int cell) const { return IsFloor(cell) && BlockAt(cell) < 0 && cell != m_State.player; }
    // Steps over free floor from the source to the target, or none.
    std::optional<int> Distance(int source, int target) const
    {
        std::vector<int> distance(m_Board.wall.size(), -1);
        std::deque<int> queue{source};
        distance[static_cast<size_t>(source)] = 0;
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            if (at == target)
                return distance[static_cast<size_t>(at)];
            for (int side = 0; side < 4; ++side) {
                const int next = Neighbour(at, side);
                if (IsFreeFloor(next) && distance[static_cast<size_t>(next)] < 0) {
                    distance[static_cast<size_t>(next)] = distance[static_cast<size_t>(at)] + 1;
                    queue.push_back(next);
                }
            }
        }
        return std::nullopt;
    }
    int SideBetween(int from, int to) const
    {
        for (int side = 0; side < 4; ++side)
            if (Neighbour(from, side) == to)
                return side;
        return -1;
    }

    // The move as the board plans and plays it; the frames it takes, 0
    // when nothing moves.
    int Move(const SPushMove& move)
    {
        if (m_Finished)
            return 0;
        if (move.drag && move.from != move.to && !IsFloor(move.from) && !IsFloor(move.to)) {
            m_State = m_Start;
            return 1;
        }
        const int walked = Plan(move.drag ? move.from : m_State.player, move.to);
        if (walked <= 0)
            return 0;
        int frames = (walked + 2) * kPushFramesPerCell;
        if (Solved()) {
            m_Finished = true;
            if (m_Board.final >= 0 && IsFreeFloor(m_Board.final))
                frames += Distance(m_State.player, m_Board.final).value_or(0) * kPushFramesPerCell;
        }
        return frames + 2;
    }

    bool Solved() const
    {
        for (size_t index = 0; index < m_Board.blocks.size(); ++index)
            if (m_Board.onTarget[index] && BlockAt(m_Board.blocks[index]) < 0)
                return false;
        return !m_Board.playerTarget || m_State.player == m_Board.player;
    }

private:
    // Cells walked by the plan from a to b, 0 when it fails.
    int Plan(int from, int to)
    {
        const int player = m_State.player;
        if (from == to) {
            if (!IsFreeFloor(from))
                return 0;
            from = player;
        }
        if (from == player) {
            const int side = SideBetween(from, to);
            const int block = BlockAt(to);
            if (side >= 0 && block >= 0) {
                const int beyond = Neighbour(to, side);
                if (IsFreeFloor(beyond)) {
                    m_State.blocks[static_cast<size_t>(block)] = beyond;
                    m_State.player = to;
                    return 1;
                }
            }
            if (!IsFreeFloor(to))
                return 0;
            const std::optional<int> walk = Distance(player, to);
            if (!walk)
                return 0;
            m_State.player = to;
            return *walk;
        }
        const int block = BlockAt(from);
        if (block < 0)
            return 0;
        const int dx = to % m_Board.columns - from % m_Board.columns;
        const int dy = to / m_Board.columns - from / m_Board.columns;
        if ((dx == 0) == (dy == 0))
            return 0;
        const int length = std::abs(dx) + std::abs(dy);
        const int side = dx > 0 ? 0 : dy > 0 ? 1 : dx < 0 ? 2 : 3;
        const int stand = Neighbour(from, (side + 2) % 4);
        const int ahead = Neighbour(from, side);
        if (stand < 0 || ahead < 0 || !(IsFreeFloor(ahead) || ahead == player))
            return 0;
        int approach = 0;
        if (stand != player) {
            if (!IsFreeFloor(stand))
                return 0;
            const std::optional<int> walk = Distance(player, stand);
            if (!walk)
                return 0;
            approach = *walk;
        }
        int end = from;
        for (int step = 1; step <= length; ++step) {
            end = Neighbour(end, side);
            if (end < 0 || !(IsFreeFloor(end) || end == player))
                return 0;
        }
        m_State.blocks[static_cast<size_t>(block)] = end;
        m_State.player = Neighbour(end, (side + 2) % 4);
        return approach + length;
    }

    const SPushBoard& m_Board;
    SPushState m_Start;
    SPushState m_State;
    bool m_Finished = false;
};

// A pull undone: where the player stands to push and where the block is.
struct SPull
{
    int stand = 0;
    int block = 0;
};

// The arrangement the pulls leave, and the pulls made.
SPushState ScramblePushBoard(const SPushBoard& board, std::vector<SPull>& made)
{
    SPushState state{board.player, board.blocks};
    const int blocks = static_cast<int>(board.blocks.size());
    // A drawn pull that cannot be made gives way to the next side, then the next block.
    auto pull = [&](int index, int side) {
        CPushOracle at(board, state);
        const int from = state.blocks[static_cast<size_t>(index)];
        const int to = at.Neighbour(from, (side + 2) % 4);
        const int back = to < 0 ? -1 : at.Neighbour(to, (side + 2) % 4);
        if (!(at.IsFreeFloor(to) || to == state.player) || !(at.IsFreeFloor(back) || back == state.player))
            return false;
        if (state.player != to && !at.Distance(state.player, to))
            return false;
        state.player = back;
        state.blocks[static_cast<size_t>(index)] = to;
        made.push_back({back, to});
        return true;
    };
    for (const auto& [block, side] : board.pulls) {
        bool pulled = false;
        for (int tried = 0; tried < 4 * blocks && !pulled; ++tried)
            pulled = pull((block + tried / 4) % blocks, (side + tried) % 4);
    }
    return state;
}

rc::Gen<SPushBoard> GenPushBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::inRange(1, 6)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const int count = columns * rows;
        // Cells anywhere on the board, whatever the size.
        const auto cell = rc::gen::resize(100, rc::gen::inRange(0, count));
        return rc::gen::apply(
            [columns, rows, count](std::vector<int> walls, int player, std::vector<std::pair<int, bool>> blocks,
                                   bool playerTarget, int final, std::vector<std::pair<int, int>> pulls,
                                   std::vector<bool> dragBack, std::vector<std::tuple<bool, int, int>> random) {
                SPushBoard board;
                board.columns = columns;
                board.rows = rows;
                board.wall.assign(static_cast<size_t>(count), false);
                for (int wall : walls)
                    board.wall[static_cast<size_t>(wall)] = true;
                board.player = player;
                board.wall[static_cast<size_t>(player)] = false;
                for (const auto& [at, target] : blocks) {
                    if (at == player || std::find(board.blocks.begin(), board.blocks.end(), at) != board.blocks.end())
                        continue;
                    board.wall[static_cast<size_t>(at)] = false;
                    board.blocks.push_back(at);
                    board.onTarget.push_back(target);
                }
                board.playerTarget = playerTarget;
                board.final = final < count ? final : -1;
                board.pulls = std::move(pulls);
                board.dragBack = std::move(dragBack);
                // A drag that does not leave its cell is a tap.
                for (const auto& [drag, from, to] : random)
                    board.random.push_back({drag && from != to, from, to});
                return board;
            },
            rc::gen::resize(count / 3, rc::gen::container<std::vector<int>>(cell)), cell,
            rc::gen::mapcat(rc::gen::resize(100, rc::gen::inRange(0, 4)),
                            [cell](int blocks) {
                                return rc::gen::container<std::vector<std::pair<int, bool>>>(
                                    static_cast<size_t>(blocks), rc::gen::pair(cell, rc::gen::arbitrary<bool>()));
                            }),
            rc::gen::arbitrary<bool>(), rc::gen::resize(100, rc::gen::inRange(0, count + 2)),
            rc::gen::mapcat(rc::gen::resize(100, rc::gen::inRange(0, 11)),
                            [](int pulls) {
                                return rc::gen::container<std::vector<std::pair<int, int>>>(
                                    static_cast<size_t>(pulls),
                                    rc::gen::pair(rc::gen::inRange(0, 3), rc::gen::inRange(0, 4)));
                            }),
            rc::gen::container<std::vector<bool>>(10, rc::gen::arbitrary<bool>()),
            rc::gen::resize(6, rc::gen::container<std::vector<std::tuple<bool, int, int>>>(
                                   rc::gen::tuple(rc::gen::arbitrary<bool>(), cell, cell))));
    });
}

std::string PushBlockName(size_t index)
{
    return "Block" + std::to_string(index);
}

// A tap or a drag aimed where the cells are drawn.
Kelvo::Test::SPlayStep PushStep(DrawnBoardTest& t, const SPushBoard& board, const SPushMove& move, int frames)
{
    const std::string grid = t.PiecePath("Grid");
    auto drawn = [&t, grid, columns = board.columns](int cell) {
        auto at = t.At<CSokobanBoard>(grid);
        RC_ASSERT(at != nullptr);
        return at->LocalToGlobal(at->CellCentre(cell % columns, cell / columns), true);
    };
    Kelvo::Test::SPlayStep step;
    step.what = (move.drag ? "drag " + PushCellText(board, move.from) + " to " : "tap ") + PushCellText(board, move.to);
    step.act = [&t, drawn, move] {
        if (move.drag)
            t.MouseDrag(t.Line(drawn(move.from), drawn(move.to), 6));
        else
            t.Click(drawn(move.to));
    };
    step.waitFrames = std::max(frames, 2);
    return step;
}

SDrawnSteps PushMoves(DrawnBoardTest& t, const SPushBoard& board, const SPushState& start,
                  const std::vector<SPushMove>& moves)
{
    CPushOracle oracle(board, start);
    SDrawnSteps play;
    for (const SPushMove& move : moves) {
        const int frames = oracle.Move(move);
        play.steps.push_back(PushStep(t, board, move, frames));
        play.finished.push_back(oracle.Finished());
    }
    return play;
}

// The pulls undone last first, then the walk home.
std::vector<SPushMove> WinningPushes(const SPushBoard& board, const SPushState& start, const std::vector<SPull>& pulls)
{
    std::vector<SPushMove> moves;
    int player = start.player;
    for (size_t index = pulls.size(); index-- > 0;) {
        const SPull& pull = pulls[index];
        const bool drag = index < board.dragBack.size() && board.dragBack[index];
        CPushOracle at(board, start);
        const int side = at.SideBetween(pull.stand, pull.block);
        if (drag) {
            moves.push_back({true, pull.block, at.Neighbour(pull.block, side)});
        } else {
            if (player != pull.stand)
                moves.push_back({false, player, pull.stand});
            moves.push_back({false, pull.stand, pull.block});
        }
        player = pull.block;
    }
    if (player != board.player)
        moves.push_back({false, player, board.player});
    return moves;
}

void BuildPushBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SPushBoard& board,
                    const SPushState& start)
{
    const vec2 size{kPushCell * static_cast<float>(board.columns), kPushCell * static_cast<float>(board.rows)};
    auto minigame = t.Placed<CSokobanMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(minigame != nullptr);
    auto grid = t.Placed<CSokobanBoard>("Grid", minigame, {0.0f, 0.0f}, size);
    RC_ASSERT(grid != nullptr);
    SetLibraryField(grid, "Board Layout", PushLayoutText(board));
    SetLibraryField(grid, "Walk Speed", std::to_string(kPushSpeed));
    SetLibraryField(grid, "Rotation Speed", std::to_string(kPushSpeed));
    auto place = [&](const std::shared_ptr<CSokobanObject>& piece, int cell) {
        RC_ASSERT(piece != nullptr);
        SetLibraryField(piece, "Initial coordinate (X)", std::to_string(cell % board.columns));
        SetLibraryField(piece, "Initial coordinate (Y)", std::to_string(cell / board.columns));
        SetLibraryField(piece, "Is Movable", "1");
        // Taps go through the pieces to the board.
        piece->SetNoInput(true);
    };
    place(t.Make<CSokobanPlayer>("Player", grid), start.player);
    for (size_t index = 0; index < start.blocks.size(); ++index)
        place(t.Make<CSokobanBlock>(PushBlockName(index), grid), start.blocks[index]);
    t.Refer(t.Make<CFinishMinigameAction>("OnSolved_Finish", grid), "Target", minigame);
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, GridPushing, ())
{
    const SPushBoard board = *GenPushBoard();
    std::vector<SPull> pulls;
    const SPushState start = ScramblePushBoard(board, pulls);
    std::vector<SPushMove> winning = WinningPushes(board, start, pulls);
    {
        CPushOracle check(board, start);
        for (const SPushMove& move : winning)
            check.Move(move);
        if (winning.empty()) {
            // Already home: a step aside and back, when there is room.
            for (int side = 0; side < 4 && winning.empty(); ++side) {
                const int next = check.Neighbour(start.player, side);
                if (check.IsFreeFloor(next))
                    winning = {{false, start.player, next}, {false, next, start.player}};
            }
        }
        CPushOracle replay(board, start);
        for (const SPushMove& move : winning)
            replay.Move(move);
        RC_ASSERT(winning.empty() || replay.Finished());
    }
    RC_TAG(pulls.empty() ? "unscrambled" : "scrambled", board.blocks.size());
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board, start](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPushBoard(t, parent, board, start);
    };
    drawn.pieces.push_back("Grid.Player");
    for (size_t index = 0; index < start.blocks.size(); ++index)
        drawn.pieces.push_back("Grid." + PushBlockName(index));
    drawn.winning = [board, start, winning](DrawnBoardTest& t) { return PushMoves(t, board, start, winning); };
    drawn.random = [board, start](DrawnBoardTest& t) { return PushMoves(t, board, start, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
