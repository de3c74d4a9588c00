// Untangle boards drawn at random: two knots to eight at whole points of a
// board 200 points square, some sharing a row or a column, as close as 16
// points apart; threads between drawn pairs of knots (the same pair twice
// and threads sharing a knot included), keeping only threads that do not
// cross at the solution, so the solution is untangled. The winning play
// drags each knot from its start onto its solution; the random play drags
// knots to drawn points of the board. The oracle is the crossing rule: two
// threads sharing a knot never cross; others cross when their segments meet,
// ends included, and threads on one line always cross; the board finishes at
// the end of the first drag that leaves no crossing, and a finished board
// takes no drags. A knot less than 60 points off its solution goes there by
// a detour, and random drags shorter than 20 points on the screen are left
// out, as a short move of the pointer is no drag. Not drawn: boards where a drag ends with a knot within a
// thousandth of a thread's end or line, or on one slanted line with another
// thread (single precision answers either way there); knots on one row or
// column with another thread under turned parents (likewise); knots closer
// than 16 points when one is taken (the pointer takes the upper one).
#include "minigames/library/collection_a/UntangleMinigame.h"

#include "core/reflection/Property.h"
#include "tests/minigames/framework/DrawnBoards.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kBoard = 200.0f;
constexpr float kKnot = 12.0f;
constexpr double kMinimumApart = 16.0;
// A pointer moved less on the screen is no drag.
constexpr float kShortestDrag = 20.0f;
// Far enough for a drag under parents that shrink the board to 0.4.
constexpr int kDetour = 60;
// Positions are drawn this far inside the board.
constexpr int kInside = 10;

struct SPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const SPoint&) const = default;
};

struct SUntangleBoard
{
    std::vector<SPoint> solution;
    std::vector<SPoint> start;
    std::vector<std::pair<int, int>> threads;
    // Random drags: a knot and where it is let go.
    std::vector<std::pair<int, SPoint>> random;
};

void showValue(const SUntangleBoard& board, std::ostream& out)
{
    out << board.solution.size() << " knots, start -> solution:";
    for (size_t knot = 0; knot < board.solution.size(); ++knot)
        out << " " << knot << "(" << board.start[knot].x << "," << board.start[knot].y << ")->(" << board.solution[knot].x
            << "," << board.solution[knot].y << ")";
    out << "; threads";
    for (const auto& [a, b] : board.threads)
        out << " " << a << "-" << b;
    out << "; random drags";
    for (const auto& [knot, to] : board.random)
        out << " " << knot << "->(" << to.x << "," << to.y << ")";
}

// Whole points of the board; a row or a column of earlier draws is shared
// when the draw says so.
rc::Gen<SPoint> GenPoint()
{
    return rc::gen::apply([](int x, int y) { return SPoint{x, y}; },
                          rc::gen::inRange(kInside, static_cast<int>(kBoard) - kInside),
                          rc::gen::inRange(kInside, static_cast<int>(kBoard) - kInside));
}

std::vector<SPoint> ShareLines(std::vector<SPoint> points, const std::vector<int>& shares)
{
    for (size_t index = 1; index < points.size(); ++index) {
        const int share = shares[index];
        if (share == 1)
            points[index].y = points[index - 1].y;
        else if (share == 2)
            points[index].x = points[index - 1].x;
    }
    return points;
}

enum class ECross
{
    No,
    Yes,
    // Single precision may answer either way.
    Fragile,
    // On one row or column: exact unless the parents turn.
    AxisLine,
};

ECross Crossing(const SPoint& p1, const SPoint& p2, const SPoint& p3, const SPoint& p4)
{
    const double d = double(p2.x - p1.x) * (p4.y - p3.y) - double(p2.y - p1.y) * (p4.x - p3.x);
    const double a = double(p4.x - p3.x) * (p1.y - p3.y) - double(p4.y - p3.y) * (p1.x - p3.x);
    const double b = double(p2.x - p1.x) * (p1.y - p3.y) - double(p2.y - p1.y) * (p1.x - p3.x);
    if (d == 0.0) {
        if (a != 0.0 || b != 0.0)
            return ECross::No;
        const bool row = p1.y == p2.y && p2.y == p3.y && p3.y == p4.y;
        const bool column = p1.x == p2.x && p2.x == p3.x && p3.x == p4.x;
        return row || column ? ECross::AxisLine : ECross::Fragile;
    }
    const double s = a / d;
    const double t = b / d;
    constexpr double kNear = 1e-3;
    const auto near = [](double value) { return std::fabs(value) < kNear || std::fabs(value - 1.0) < kNear; };
    if (near(s) || near(t))
        return ECross::Fragile;
    return s > 0.0 && s < 1.0 && t > 0.0 && t < 1.0 ? ECross::Yes : ECross::No;
}

// Whether any two threads cross with the knots at the points; empty when the
// answer is not sure under the parents.
std::optional<bool> AnyCrossing(const std::vector<SPoint>& at, const std::vector<std::pair<int, int>>& threads,
                                bool turned)
{
    bool any = false;
    for (size_t i = 0; i < threads.size(); ++i)
        for (size_t k = i + 1; k < threads.size(); ++k) {
            const auto [a1, b1] = threads[i];
            const auto [a2, b2] = threads[k];
            if (a1 == a2 || a1 == b2 || b1 == a2 || b1 == b2)
                continue;
            const ECross cross = Crossing(at[static_cast<size_t>(a1)], at[static_cast<size_t>(b1)],
                                          at[static_cast<size_t>(a2)], at[static_cast<size_t>(b2)]);
            if (cross == ECross::Fragile || (cross == ECross::AxisLine && turned))
                return std::nullopt;
            any = any || cross != ECross::No;
        }
    return any;
}

bool ApartFrom(const std::vector<SPoint>& at, size_t knot)
{
    for (size_t other = 0; other < at.size(); ++other)
        if (other != knot && std::hypot(at[other].x - at[knot].x, at[other].y - at[knot].y) < kMinimumApart)
            return false;
    return true;
}

rc::Gen<SUntangleBoard> GenUntangleBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(2, 9), [](int knots) {
        const auto count = static_cast<size_t>(knots);
        const auto knot = rc::gen::inRange(0, knots);
        return rc::gen::apply(
            [](std::vector<SPoint> solution, std::vector<int> solutionShares, std::vector<SPoint> start,
               std::vector<int> startShares, std::vector<std::pair<int, int>> pairs,
               std::vector<std::pair<int, SPoint>> random) {
                SUntangleBoard board;
                board.solution = ShareLines(std::move(solution), solutionShares);
                board.start = ShareLines(std::move(start), startShares);
                for (const auto& [a, b] : pairs) {
                    if (a == b)
                        continue;
                    board.threads.emplace_back(a, b);
                    const std::optional<bool> crossing = AnyCrossing(board.solution, board.threads, false);
                    if (!crossing || *crossing)
                        board.threads.pop_back();
                }
                board.random = std::move(random);
                return board;
            },
            rc::gen::container<std::vector<SPoint>>(count, GenPoint()),
            rc::gen::container<std::vector<int>>(count, rc::gen::inRange(0, 4)),
            rc::gen::container<std::vector<SPoint>>(count, GenPoint()),
            rc::gen::container<std::vector<int>>(count, rc::gen::inRange(0, 4)),
            rc::gen::resize(12, rc::gen::container<std::vector<std::pair<int, int>>>(rc::gen::pair(knot, knot))),
            rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, SPoint>>>(rc::gen::pair(knot, GenPoint()))));
    });
}

std::string KnotName(size_t index)
{
    return "K" + std::to_string(index);
}

bool Turned(const SDrawnBoard& drawn)
{
    for (const auto& level : drawn.parents.levels)
        if (level.angle != 0.0f)
            return true;
    return false;
}

vec2 Local(const SPoint& point)
{
    return vec2(static_cast<float>(point.x), static_cast<float>(point.y));
}

// The drags from the start, each knot taken where it is drawn and moved by
// the distance to its point on the screen.
SDrawnSteps Drags(DrawnBoardTest& t, const SUntangleBoard& board, bool turned,
                  const std::vector<std::pair<int, SPoint>>& drags)
{
    std::vector<SPoint> at = board.start;
    bool finished = false;
    SDrawnSteps play;
    for (const auto& [index, to] : drags) {
        const auto knot = static_cast<size_t>(index);
        auto piece = t.At<CUntangledKnot>(t.PiecePath(KnotName(knot)));
        RC_ASSERT(piece != nullptr);
        if ((piece->ParentToGlobal(Local(to), false) - piece->ParentToGlobal(Local(at[knot]), false)).Length() <
            kShortestDrag)
            continue;
        RC_PRE(ApartFrom(at, knot));
        const std::string path = t.PiecePath(KnotName(knot));
        const SPoint from = at[knot];
        play.steps.push_back({"drag " + KnotName(knot) + " to " + std::to_string(to.x) + "," + std::to_string(to.y),
                              [&t, path, from, to] {
                                  auto piece = t.At<CUntangledKnot>(path);
                                  ASSERT_TRUE(piece != nullptr);
                                  const vec2 by = piece->ParentToGlobal(Local(to), false) -
                                                  piece->ParentToGlobal(Local(from), false);
                                  const vec2 grip = t.Centre(path);
                                  t.MouseDrag(t.Line(grip, grip + by, 8));
                              }});
        if (!finished) {
            at[knot] = to;
            const std::optional<bool> crossing = AnyCrossing(at, board.threads, turned);
            RC_PRE(crossing.has_value());
            finished = !*crossing;
        }
        play.finished.push_back(finished);
    }
    return play;
}

void BuildUntangleBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                        const SUntangleBoard& board)
{
    auto game = t.Placed<CUntangleMinigame>("Board", parent, {0.0f, 0.0f}, {kBoard, kBoard});
    RC_ASSERT(game != nullptr);
    // Threads first, so the knots lie over them where the pointer meets them.
    std::vector<std::shared_ptr<CUntangledThread>> threads;
    for (size_t index = 0; index < board.threads.size(); ++index) {
        threads.push_back(t.Make<CUntangledThread>("T" + std::to_string(index), game));
        RC_ASSERT(threads.back() != nullptr);
    }
    std::vector<std::shared_ptr<CUntangledKnot>> knots;
    for (size_t index = 0; index < board.start.size(); ++index) {
        auto knot = t.Placed<CUntangledKnot>(KnotName(index), game, Local(board.start[index]), {kKnot, kKnot});
        RC_ASSERT(knot != nullptr);
        knot->FindProperty("Solution", "")->SetVec2(Local(board.solution[index]));
        knots.push_back(knot);
    }
    for (size_t index = 0; index < board.threads.size(); ++index) {
        t.Refer(threads[index], "Knot A", knots[static_cast<size_t>(board.threads[index].first)]);
        t.Refer(threads[index], "Knot B", knots[static_cast<size_t>(board.threads[index].second)]);
    }
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Untangle, ())
{
    const SUntangleBoard board = *GenUntangleBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    const bool turned = Turned(drawn);
    RC_PRE(board.start != board.solution);
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildUntangleBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.start.size(); ++index)
        drawn.pieces.push_back(KnotName(index));
    drawn.winning = [board, turned](DrawnBoardTest& t) {
        std::vector<std::pair<int, SPoint>> drags;
        for (size_t knot = 0; knot < board.solution.size(); ++knot) {
            const SPoint to = board.solution[knot];
            // A knot a short way off its solution goes there by a detour.
            if (std::hypot(board.start[knot].x - to.x, board.start[knot].y - to.y) < kDetour)
                drags.emplace_back(static_cast<int>(knot), SPoint{to.x < kBoard / 2 ? to.x + kDetour : to.x - kDetour, to.y});
            drags.emplace_back(static_cast<int>(knot), to);
        }
        return Drags(t, board, turned, drags);
    };
    drawn.random = [board, turned](DrawnBoardTest& t) { return Drags(t, board, turned, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
