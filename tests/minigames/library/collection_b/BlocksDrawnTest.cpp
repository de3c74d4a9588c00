// Block tracks drawn at random: two path points to seven on a straight line,
// a track that turns up or down on the way, or a closed ring round a
// rectangle (four, six or eight points), every link open both ways, with one
// block to four standing on distinct points. A board is the blocks on their
// correct points scrambled by drags to a free neighbour; the winning play
// drags them back in the reverse order; the random drags are followed by
// the same undoing of what they moved and of the scramble. The oracle plays the rule: a drag
// towards a neighbouring point moves the block there when no block holds it
// (blocks never pass one another), every drag of a block judges the board at
// its release, and the board finishes when every block stands on its correct
// point at its correct rotation; a finished board takes no drags. Not drawn:
// rotators (the blocks keep rotation 0), branching tracks, links open one
// way only, and drags that end between two points.
#include "minigames/library/collection_b/BlocksMinigame.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/GuidUtils.h"
#include "minigames/framework/Pathpoint.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_blocks {
namespace {

// Points lie this far apart, blocks are this wide: a block on a point never
// overlaps one on the next, however the parents turn them.
constexpr float kSpacing = 70.0f;
constexpr float kBlock = 40.0f;
constexpr float kMargin = 40.0f;
// The drag's pointer steps.
constexpr int kDragSteps = 12;

enum class ETrack
{
    Straight,
    Bent,
    Closed,
};

struct SMove
{
    int block = 0;
    // +1 along the track, -1 back.
    int direction = 1;
};

struct SBlocksBoard
{
    ETrack track = ETrack::Straight;
    // Where each point lies, in cells of kSpacing.
    std::vector<std::pair<int, int>> cells;
    // The blocks' correct points, in the track's order.
    std::vector<int> correct;
    std::vector<SMove> scramble;
    std::vector<SMove> random;
};

void showValue(const SBlocksBoard& board, std::ostream& out)
{
    out << (board.track == ETrack::Straight ? "a straight" : board.track == ETrack::Bent ? "a bent" : "a closed")
        << " track of";
    for (const auto& cell : board.cells)
        out << " (" << cell.first << "," << cell.second << ")";
    out << "; blocks correct at";
    for (int point : board.correct)
        out << " " << point;
    out << "; scrambled by";
    for (const SMove& move : board.scramble)
        out << " " << move.block << (move.direction > 0 ? "+" : "-");
    out << "; random drags";
    for (const SMove& move : board.random)
        out << " " << move.block << (move.direction > 0 ? "+" : "-");
}

// The points' cells of a track: a line, a line that steps up or down at
// chosen points (never back on itself), or a rectangle's rim.
std::vector<std::pair<int, int>> TrackCells(ETrack track, int count, const std::vector<int>& turns, int width)
{
    std::vector<std::pair<int, int>> cells;
    if (track == ETrack::Closed) {
        const int height = count / 2 - width;
        for (int x = 0; x < width; ++x)
            cells.emplace_back(x, 0);
        for (int y = 0; y < height; ++y)
            cells.emplace_back(width, y);
        for (int x = width; x > 0; --x)
            cells.emplace_back(x, height);
        for (int y = height; y > 0; --y)
            cells.emplace_back(0, y);
        return cells;
    }
    std::pair<int, int> at{0, 2};
    cells.push_back(at);
    for (int index = 1; index < count; ++index) {
        const int turn = track == ETrack::Bent ? turns[static_cast<size_t>(index - 1)] : 0;
        if (turn == 0)
            ++at.first;
        else
            at.second += turn;
        cells.push_back(at);
    }
    return cells;
}

rc::Gen<SBlocksBoard> GenBlocksBoard()
{
    const auto shape = rc::gen::oneOf(
        rc::gen::apply([](int count) { return std::make_tuple(ETrack::Straight, count, 1); }, rc::gen::inRange(2, 8)),
        rc::gen::apply([](int count) { return std::make_tuple(ETrack::Bent, count, 1); }, rc::gen::inRange(3, 8)),
        rc::gen::apply([](int half, int width) { return std::make_tuple(ETrack::Closed, 2 * half, std::min(width, half - 1)); },
                       rc::gen::inRange(2, 5), rc::gen::inRange(1, 3)));
    return rc::gen::mapcat(shape, [](auto drawn) {
        const auto [track, count, width] = drawn;
        // Up or down for the whole track, so it never comes back on itself.
        return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, std::min(count, 5)), rc::gen::element(-1, 1)),
                               [track, count, width](auto blocks) {
            const int up = blocks.second;
            const auto move = rc::gen::apply([](int block, bool forward) { return SMove{block, forward ? 1 : -1}; },
                                             rc::gen::inRange(0, blocks.first), rc::gen::arbitrary<bool>());
            return rc::gen::apply(
                [track, count, width, up](std::vector<int> turns, std::vector<int> correct, std::vector<SMove> scramble,
                                          std::vector<SMove> random) {
                    for (int& turn : turns)
                        turn *= up;
                    std::sort(correct.begin(), correct.end());
                    return SBlocksBoard{track, TrackCells(track, count, turns, width), std::move(correct),
                                        std::move(scramble), std::move(random)};
                },
                rc::gen::container<std::vector<int>>(static_cast<size_t>(count - 1), rc::gen::inRange(0, 2)),
                rc::gen::unique<std::vector<int>>(static_cast<size_t>(blocks.first), rc::gen::inRange(0, count)),
                DrawnList<SMove>(12, move),
                DrawnList<SMove>(8, move));
        });
    });
}

struct SBlocksOracle
{
    std::vector<int> at;
    bool finished = false;

    // The point a move aims at, -1 off the track's ends.
    static int Target(const SBlocksBoard& board, int from, int direction)
    {
        const int count = static_cast<int>(board.cells.size());
        const int to = from + direction;
        if (board.track == ETrack::Closed)
            return (to + count) % count;
        return to < 0 || to >= count ? -1 : to;
    }
    bool Held(int point) const { return std::find(at.begin(), at.end(), point) != at.end(); }
    // Moves the block when it can; answers whether it did.
    bool Move(const SBlocksBoard& board, const SMove& move)
    {
        const int to = Target(board, at[static_cast<size_t>(move.block)], move.direction);
        if (to < 0 || Held(to))
            return false;
        at[static_cast<size_t>(move.block)] = to;
        return true;
    }
    void Drag(const SBlocksBoard& board, const SMove& move)
    {
        if (finished)
            return;
        Move(board, move);
        finished = at == board.correct;
    }
};

// The moves of the scramble that moved a block, applied.
std::vector<SMove> ScrambleMoves(const SBlocksBoard& board, SBlocksOracle& oracle)
{
    oracle.at = board.correct;
    std::vector<SMove> moved;
    for (const SMove& move : board.scramble)
        if (oracle.Move(board, move))
            moved.push_back(move);
    return moved;
}

std::vector<int> StartPoints(const SBlocksBoard& board)
{
    SBlocksOracle oracle;
    ScrambleMoves(board, oracle);
    return oracle.at;
}

std::string PointName(int index)
{
    return "P" + std::to_string(index);
}

std::string BlockName(int index)
{
    return "B" + std::to_string(index);
}

// A move aimed off the track's ends goes the other way.
SMove OnTrack(const SBlocksBoard& board, const SBlocksOracle& oracle, SMove move)
{
    if (SBlocksOracle::Target(board, oracle.at[static_cast<size_t>(move.block)], move.direction) < 0)
        move.direction = -move.direction;
    return move;
}

SDrawnSteps Drags(DrawnBoardTest& t, const SBlocksBoard& board, const std::vector<SMove>& moves)
{
    SBlocksOracle oracle;
    oracle.at = StartPoints(board);
    SDrawnSteps play;
    for (SMove move : moves) {
        move = OnTrack(board, oracle, move);
        const int to = SBlocksOracle::Target(board, oracle.at[static_cast<size_t>(move.block)], move.direction);
        const std::string block = t.PiecePath(BlockName(move.block));
        const std::string point = t.PiecePath(PointName(to));
        play.steps.push_back({"drag block " + std::to_string(move.block) + " to point " + std::to_string(to),
                              [&t, block, point] { t.DragFromTo(block, point, kDragSteps); }});
        oracle.Drag(board, move);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The scramble undone: its moves backwards, each the other way.
std::vector<SMove> WinningMoves(const SBlocksBoard& board)
{
    SBlocksOracle oracle;
    std::vector<SMove> moves = ScrambleMoves(board, oracle);
    std::reverse(moves.begin(), moves.end());
    for (SMove& move : moves)
        move.direction = -move.direction;
    return moves;
}

// The random drags, then those that moved a block undone and the scramble
// undone: a board that went elsewhere than the oracle's fails to finish.
std::vector<SMove> RandomThenBack(const SBlocksBoard& board)
{
    SBlocksOracle oracle;
    oracle.at = StartPoints(board);
    std::vector<SMove> moves;
    std::vector<SMove> moved;
    for (const SMove& drawn : board.random) {
        const SMove move = OnTrack(board, oracle, drawn);
        moves.push_back(move);
        if (!oracle.finished && oracle.Move(board, move))
            moved.push_back(move);
        oracle.finished = oracle.finished || oracle.at == board.correct;
    }
    if (oracle.finished)
        return moves;
    for (auto move = moved.rbegin(); move != moved.rend(); ++move)
        moves.push_back({move->block, -move->direction});
    for (const SMove& move : WinningMoves(board))
        moves.push_back(move);
    return moves;
}

void BuildBlocksBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SBlocksBoard& board)
{
    int columns = 0;
    int rows = 0;
    for (const auto& cell : board.cells) {
        columns = std::max(columns, cell.first);
        rows = std::max(rows, cell.second);
    }
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {kSpacing * static_cast<float>(columns) + 2.0f * kMargin,
                                     kSpacing * static_cast<float>(rows) + 2.0f * kMargin});
    auto blocks = t.Make<CBlocksMinigame>("Blocks", holder);
    RC_ASSERT(holder && blocks);
    std::vector<std::shared_ptr<CPathpoint>> points;
    for (size_t index = 0; index < board.cells.size(); ++index) {
        auto point = t.Make<CPathpoint>(PointName(static_cast<int>(index)), holder);
        RC_ASSERT(point != nullptr);
        point->SetPosition({kMargin + kSpacing * static_cast<float>(board.cells[index].first),
                            kMargin + kSpacing * static_cast<float>(board.cells[index].second)});
        points.push_back(point);
    }
    std::shared_ptr<CClassField> next = CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", "");
    RC_ASSERT(next != nullptr);
    auto link = [&next](const std::shared_ptr<CPathpoint>& from, const std::shared_ptr<CPathpoint>& to) {
        RC_ASSERT(next->AppendElementFromText(from.get(), GuidToString(to->GetGUID()), 0));
    };
    for (size_t index = 0; index + 1 < points.size(); ++index) {
        link(points[index], points[index + 1]);
        link(points[index + 1], points[index]);
    }
    if (board.track == ETrack::Closed) {
        link(points.back(), points.front());
        link(points.front(), points.back());
    }
    const std::vector<int> start = StartPoints(board);
    for (size_t index = 0; index < board.correct.size(); ++index) {
        auto block = t.Make<CBlock>(BlockName(static_cast<int>(index)), holder);
        RC_ASSERT(block != nullptr);
        block->SetWidth(kBlock);
        block->SetHeight(kBlock);
        block->SetPivotInCenter(true);
        block->SetPosition(points[static_cast<size_t>(start[index])]->GetPosition());
        t.Refer(block, "Start pathpoint", points[static_cast<size_t>(start[index])]);
        t.Refer(block, "Correct pathpoint", points[static_cast<size_t>(board.correct[index])]);
    }
    t.ListActions(blocks, {"OnFinished"});
    t.WireRoom(blocks);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Blocks, ())
{
    const SBlocksBoard board = *GenBlocksBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildBlocksBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.cells.size(); ++index)
        drawn.pieces.push_back(PointName(static_cast<int>(index)));
    drawn.minigame = "Blocks";
    drawn.winning = [board](DrawnBoardTest& t) { return Drags(t, board, WinningMoves(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Drags(t, board, RandomThenBack(board)); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_blocks
