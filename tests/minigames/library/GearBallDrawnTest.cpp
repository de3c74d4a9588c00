// Gear-and-ball boards drawn at random: path points on a grid of one to four
// columns and rows (two points at least), its gaps 50 to 100 points, each
// linked both ways to grid neighbours along a drawn spanning tree of the
// grid and along any further neighbour links drawn (loops), in a drawn
// order; the start and the end two drawn points. The plays steer the ball
// as a player does: for each path point on its way the pointer stands
// beyond the point, leaning a quarter along the edge the ball comes by and
// wholly along the edge it is to go on by (at a dead end, the end and the
// way's last point, along the edge it comes by), until the ball has passed
// the point (the point's passed action ran) or, at the end point, until the
// board is finished. They start from the edge the entered board has the
// ball on (the start point's first edge, or another one the entry's frame
// sent it along: the pointer stands at the screen's corner then); a way
// that leaves by another edge first passes the start. The oracle is a
// search and the junction rule: the winning way is a shortest one from the
// start to the end; at a junction the pointer so placed makes the edge the
// way goes on by score its whole length and every other edge at most a
// quarter of its own, which the gaps keep shorter, and it lies beyond the
// point on the edge the ball comes by, so the ball runs on to it. The board
// is finished exactly when the way reaches the end. The random play walks
// drawn turns, going back only from a dead end (where the ball stops and
// waits for the pointer to lead it back), and ends where it reaches the end.
// The game begins anew at every start, so no leave and entry breaks the
// play; a save mid-roll does. Not drawn: gears and blocked points (a map
// wires a gear's turn to the ball's way through its events), links one way
// only, slanted edges, two start or end points, a start that is the end,
// an unequal scale (which slants the grid's right angles on the screen).
#include "minigames/library/gear_ball/GearsMinigame.h"

#include "minigames/framework/Pathpoint.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_gear_ball {

constexpr float kMargin = 40.0f;
constexpr float kBall = 16.0f;
// How far beyond a point the pointer stands, in screen points, and how much
// of its lean is along the edge the ball comes by.
constexpr float kReach = 40.0f;
constexpr float kLean = 0.25f;
// The longest edge drawn takes the ball under a hundred frames.
constexpr int kMostFrames = 400;

struct SGearBallBoard
{
    int columns = 2;
    int rows = 1;
    // Between neighbouring columns and rows.
    std::vector<int> columnGaps;
    std::vector<int> rowGaps;
    // Pairs of points by index (row by row), in the order they are linked.
    std::vector<std::pair<int, int>> links;
    int start = 0;
    int end = 1;
    // The random walk's turns, each taken among the ways on.
    std::vector<int> walk;

    int Count() const { return columns * rows; }
};

void showValue(const SGearBallBoard& board, std::ostream& out)
{
    out << board.columns << "x" << board.rows << " points; column gaps";
    for (int gap : board.columnGaps)
        out << " " << gap;
    out << ", row gaps";
    for (int gap : board.rowGaps)
        out << " " << gap;
    out << "; links";
    for (const auto& [a, b] : board.links)
        out << " " << a << "-" << b;
    out << "; start " << board.start << ", end " << board.end << "; walk";
    for (int turn : board.walk)
        out << " " << turn;
}

// The grid's neighbour pairs.
std::vector<std::pair<int, int>> GridPairs(int columns, int rows)
{
    std::vector<std::pair<int, int>> pairs;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int at = row * columns + column;
            if (column + 1 < columns)
                pairs.emplace_back(at, at + 1);
            if (row + 1 < rows)
                pairs.emplace_back(at, at + columns);
        }
    return pairs;
}

// The pairs by their drawn weights, a pair kept when it joins two parts not
// yet joined (a spanning tree), then the drawn further pairs.
std::vector<std::pair<int, int>> Links(int count, const std::vector<std::pair<int, int>>& pairs,
                                       const std::vector<int>& weights, const std::vector<bool>& further)
{
    std::vector<size_t> order(pairs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&weights](size_t a, size_t b) { return weights[a] < weights[b]; });
    std::vector<int> part(static_cast<size_t>(count));
    std::iota(part.begin(), part.end(), 0);
    auto root = [&part](int at) {
        while (part[static_cast<size_t>(at)] != at)
            at = part[static_cast<size_t>(at)];
        return at;
    };
    std::vector<std::pair<int, int>> links;
    std::vector<bool> kept(pairs.size(), false);
    for (size_t index : order) {
        const int a = root(pairs[index].first);
        const int b = root(pairs[index].second);
        if (a == b)
            continue;
        part[static_cast<size_t>(a)] = b;
        links.push_back(pairs[index]);
        kept[index] = true;
    }
    for (size_t index = 0; index < pairs.size(); ++index)
        if (!kept[index] && further[index])
            links.push_back(pairs[index]);
    return links;
}

rc::Gen<SGearBallBoard> GenGearBallBoard()
{
    return rc::gen::mapcat(rc::gen::pair(UniformIn(1, 5), UniformIn(1, 5)), [](std::pair<int, int> size) {
        // One point is no board: the smallest is two in a row.
        const int columns = size.first * size.second < 2 ? 2 : size.first;
        const int rows = size.second;
        const int count = columns * rows;
        const std::vector<std::pair<int, int>> pairs = GridPairs(columns, rows);
        return rc::gen::apply(
            [columns, rows, count, pairs](std::vector<int> columnGaps, std::vector<int> rowGaps,
                                           std::vector<int> weights, std::vector<bool> further, int start, int end,
                                           std::vector<int> walk) {
                SGearBallBoard board;
                board.columns = columns;
                board.rows = rows;
                board.columnGaps = std::move(columnGaps);
                board.rowGaps = std::move(rowGaps);
                board.links = Links(count, pairs, weights, further);
                board.start = start;
                // Drawn among the other points.
                board.end = end >= start ? end + 1 : end;
                board.walk = std::move(walk);
                return board;
            },
            rc::gen::container<std::vector<int>>(static_cast<size_t>(columns - 1), rc::gen::inRange(50, 101)),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(rows - 1), rc::gen::inRange(50, 101)),
            rc::gen::container<std::vector<int>>(pairs.size(), UniformIn(0, 100)),
            rc::gen::container<std::vector<bool>>(pairs.size(), rc::gen::element(false, false, true)),
            UniformIn(0, count), UniformIn(0, count - 1), DrawnList(10, UniformIn(0, 3)));
    });
}

std::string PointName(int index)
{
    return "P" + std::to_string(index);
}

// Each point's linked points, in the order of its next pathpoints.
std::vector<std::vector<int>> Neighbours(const SGearBallBoard& board)
{
    std::vector<std::vector<int>> neighbours(static_cast<size_t>(board.Count()));
    for (const auto& [a, b] : board.links) {
        neighbours[static_cast<size_t>(a)].push_back(b);
        neighbours[static_cast<size_t>(b)].push_back(a);
    }
    return neighbours;
}

// A shortest way from the start to the end, both included.
std::vector<int> ShortestWay(const SGearBallBoard& board)
{
    const std::vector<std::vector<int>> neighbours = Neighbours(board);
    std::vector<int> from(static_cast<size_t>(board.Count()), -1);
    std::deque<int> open{board.start};
    from[static_cast<size_t>(board.start)] = board.start;
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        for (int next : neighbours[static_cast<size_t>(at)])
            if (from[static_cast<size_t>(next)] < 0) {
                from[static_cast<size_t>(next)] = at;
                open.push_back(next);
            }
    }
    std::vector<int> way{board.end};
    while (way.back() != board.start)
        way.push_back(from[static_cast<size_t>(way.back())]);
    std::reverse(way.begin(), way.end());
    return way;
}

// From the start, a drawn turn at each point among the ways on (back only
// from a dead end), until the end.
std::vector<int> RandomWay(const SGearBallBoard& board)
{
    const std::vector<std::vector<int>> neighbours = Neighbours(board);
    std::vector<int> way{board.start};
    int came = -1;
    for (int turn : board.walk) {
        const int at = way.back();
        std::vector<int> on = neighbours[static_cast<size_t>(at)];
        if (on.size() > 1)
            std::erase(on, came);
        way.push_back(on[static_cast<size_t>(turn) % on.size()]);
        came = at;
        if (way.back() == board.end)
            break;
    }
    return way;
}

// The steps that lead the ball along the way, from the edge the entered
// board has it on.
SDrawnSteps Steer(DrawnBoardTest& t, const SGearBallBoard& board, std::vector<int> way)
{
    std::vector<vec2> places;
    for (int index = 0; index < board.Count(); ++index) {
        auto point = t.At<CPathpoint>(t.PiecePath(PointName(index)));
        RC_ASSERT(point != nullptr);
        places.push_back(point->GetGlobalPosition());
    }
    auto minigame = std::dynamic_pointer_cast<CGearsMinigame>(t.Board());
    RC_ASSERT(minigame != nullptr);
    std::shared_ptr<CGearsMinigame::SEdge> edge = minigame->GetCurrentEdge();
    RC_ASSERT(edge != nullptr);
    std::shared_ptr<CPathpoint> other = edge->first.lock();
    if (other && other->GetName() == PointName(board.start))
        other = edge->second.lock();
    RC_ASSERT(other != nullptr);
    const int otherIndex = std::stoi(other->GetName().substr(1));
    // Along another edge first: back over the start.
    if (way.size() > 1 && way[1] != otherIndex)
        way.insert(way.begin(), otherIndex);

    const std::vector<std::vector<int>> neighbours = Neighbours(board);
    SDrawnSteps play;
    std::vector<vec2> pointers;
    for (size_t index = 1; index < way.size(); ++index) {
        const int through = way[index];
        const vec2 at = places[static_cast<size_t>(through)];
        const vec2 coming = (at - places[static_cast<size_t>(way[index - 1])]).Normalize();
        vec2 lean = coming;
        if (index + 1 < way.size() && neighbours[static_cast<size_t>(through)].size() > 1)
            lean = (coming * kLean + (places[static_cast<size_t>(way[index + 1])] - at).Normalize()).Normalize();
        const vec2 pointer = at + lean * kReach;
        pointers.push_back(pointer);
        const bool end = through == board.end;
        const std::string passed = PointName(through) + " passed";
        play.steps.push_back({(end ? "onto the end " : "through ") + PointName(through), [&t, pointer, end, passed] {
                                  const auto passes = [&passed] {
                                      return std::count(MinigameLog().begin(), MinigameLog().end(), passed);
                                  };
                                  const auto before = passes();
                                  t.MouseMove(pointer);
                                  for (int frame = 0; frame < kMostFrames; ++frame) {
                                      if (end ? t.Board()->IsFinished() : passes() > before)
                                          break;
                                      t.Frame();
                                  }
                              }});
        play.finished.push_back(end);
    }
    // Boards whose pointer would leave the screen are not counted.
    RC_PRE(Kelvo::Test::AllOnScreen(pointers, {1024.0f, 768.0f}, 4.0f));
    return play;
}

void BuildGearBallBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                        const SGearBallBoard& board)
{
    std::vector<float> xs{kMargin};
    for (int gap : board.columnGaps)
        xs.push_back(xs.back() + static_cast<float>(gap));
    std::vector<float> ys{kMargin};
    for (int gap : board.rowGaps)
        ys.push_back(ys.back() + static_cast<float>(gap));
    auto minigame = t.Placed<CGearsMinigame>("Board", parent, {0.0f, 0.0f},
                                             {xs.back() + kMargin, ys.back() + kMargin});
    auto ball = t.Placed<CPanel>("Ball", minigame, {0.0f, 0.0f}, {kBall, kBall});
    RC_ASSERT(minigame && ball);
    ball->SetNoInput(true);
    t.Refer(minigame, "Ball", ball);
    std::vector<std::shared_ptr<CPathpoint>> points;
    for (int index = 0; index < board.Count(); ++index) {
        auto point = t.Make<CPathpoint>(PointName(index), minigame);
        RC_ASSERT(point != nullptr);
        point->SetPosition(
            {xs[static_cast<size_t>(index % board.columns)], ys[static_cast<size_t>(index / board.columns)]});
        auto passed = t.Make<CHierarchyObject>("OnPathpointPassed", point);
        RC_ASSERT(passed != nullptr);
        RC_ASSERT(t.Make<CLoggingAction>(PointName(index) + " passed", passed) != nullptr);
        points.push_back(point);
    }
    SetLibraryField(points[static_cast<size_t>(board.start)], "Start pathpoint", "true");
    SetLibraryField(points[static_cast<size_t>(board.end)], "End pathpoint", "true");
    for (const auto& [a, b] : board.links) {
        AppendLibraryReference(points[static_cast<size_t>(a)], "Next pathpoints", points[static_cast<size_t>(b)]);
        AppendLibraryReference(points[static_cast<size_t>(b)], "Next pathpoints", points[static_cast<size_t>(a)]);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, GearBall, ())
{
    const SGearBallBoard board = *GenGearBallBoard();
    SDrawnBoard drawn;
    // Scaled equally: an unequal scale slants the grid's right angles.
    drawn.parents = *Kelvo::Test::GenEquallyScaledParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildGearBallBoard(t, parent, board);
    };
    for (int index = 0; index < board.Count(); ++index)
        drawn.pieces.push_back(PointName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return Steer(t, board, ShortestWay(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Steer(t, board, RandomWay(board)); };
    drawn.startsAnew = "every start puts the ball back on its start point";
    CheckBoard(drawn);
}

} // namespace drawn_gear_ball
} // namespace
} // namespace Kelvo::test
