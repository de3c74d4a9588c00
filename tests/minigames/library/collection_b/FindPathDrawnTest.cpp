// Find-path maps drawn at random: pathpoints on every crossing of a grid of
// one to four columns by one to three rows, 60 points apart, a route of one
// link to six from the start to the end walked over neighbouring crossings,
// each link of it linked back or not, further links between any neighbours
// (dead ends, loops and links into the route included), any points marked as
// checkpoints (the start and the end included), a tolerance between half a
// link and a link, with and without the templates that draw the trail. Drags
// run from crossing to crossing over neighbours, a few points a link. The
// winning play traces the shortest linked way from the start to the end in
// one drag or in one drag from each checkpoint on it. The oracle plays the
// rule on the links: a drag traces only when it begins on the last
// checkpoint reached (at first the start); along a link of the point reached
// last it reaches the link's far point, which, as a checkpoint not reached
// before, becomes the last checkpoint; the end wins; a drag along no link of
// that point, or on from a point without links, stops tracing; a finished
// board takes no drag. The skip finishes. Not drawn: links between points
// that are not neighbours on the grid, points off the crossings, several
// start or end points, and drags that leave a link half-way.
#include "minigames/library/collection_b/FindPathMinigame.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/GuidUtils.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/Pathpoint.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_find_path {
namespace {

constexpr float kLink = 60.0f;
constexpr float kMargin = 30.0f;
// Drag points a link.
constexpr int kSamples = 6;

// A walk over neighbouring crossings: its first crossing, then directions
// (0 to 3: left, up, right, down); moves off the grid are left out.
struct SWalk
{
    int from = 0;
    std::vector<int> directions;
};

struct SPathBoard
{
    int columns = 2;
    int rows = 1;
    int tolerance = 40;
    bool templates = false;
    // The route's start and its directions; moves off the grid or back onto
    // the route are left out.
    SWalk route;
    std::vector<bool> backLinks;
    // Further links: a crossing and a direction.
    std::vector<std::pair<int, int>> extra;
    std::vector<bool> checkpoints;
    bool splitAtCheckpoints = false;
    std::vector<SWalk> random;
};

int Cells(const SPathBoard& board)
{
    return board.columns * board.rows;
}

// The neighbour in the direction, or -1 off the grid.
int Neighbour(const SPathBoard& board, int cell, int direction)
{
    const int columns[] = {-1, 0, 1, 0};
    const int rows[] = {0, -1, 0, 1};
    const int column = cell % board.columns + columns[direction];
    const int row = cell / board.columns + rows[direction];
    if (column < 0 || column >= board.columns || row < 0 || row >= board.rows)
        return -1;
    return column + row * board.columns;
}

std::vector<int> WalkCells(const SPathBoard& board, const SWalk& walk)
{
    std::vector<int> cells{walk.from};
    for (int direction : walk.directions) {
        const int next = Neighbour(board, cells.back(), direction);
        if (next >= 0)
            cells.push_back(next);
    }
    return cells;
}

// The route's crossings: no crossing twice, at least one link.
std::vector<int> RouteCells(const SPathBoard& board)
{
    std::vector<int> cells{board.route.from};
    for (int direction : board.route.directions) {
        const int next = Neighbour(board, cells.back(), direction);
        if (next >= 0 && std::find(cells.begin(), cells.end(), next) == cells.end())
            cells.push_back(next);
    }
    for (int direction = 0; cells.size() < 2 && direction < 4; ++direction)
        if (Neighbour(board, cells.back(), direction) >= 0)
            cells.push_back(Neighbour(board, cells.back(), direction));
    return cells;
}

// Per crossing its links, in list order.
std::vector<std::vector<int>> Links(const SPathBoard& board)
{
    std::vector<std::vector<int>> links(static_cast<size_t>(Cells(board)));
    auto link = [&links](int from, int to) {
        auto& list = links[static_cast<size_t>(from)];
        if (to >= 0 && std::find(list.begin(), list.end(), to) == list.end())
            list.push_back(to);
    };
    const std::vector<int> route = RouteCells(board);
    for (size_t index = 0; index + 1 < route.size(); ++index) {
        link(route[index], route[index + 1]);
        if (board.backLinks[index % board.backLinks.size()])
            link(route[index + 1], route[index]);
    }
    for (const auto& [cell, direction] : board.extra)
        link(cell, Neighbour(board, cell, direction));
    return links;
}

void showValue(const SPathBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " crossings, tolerance " << board.tolerance
        << (board.templates ? ", drawn" : "") << ", route";
    for (int cell : RouteCells(board))
        out << " " << cell;
    out << "; links";
    const auto links = Links(board);
    for (size_t cell = 0; cell < links.size(); ++cell)
        for (int to : links[cell])
            out << " " << cell << ">" << to;
    out << "; checkpoints";
    for (int cell = 0; cell < Cells(board); ++cell)
        if (board.checkpoints[static_cast<size_t>(cell)])
            out << " " << cell;
    out << (board.splitAtCheckpoints ? "; split" : "") << "; random drags";
    for (const SWalk& walk : board.random) {
        out << " [";
        for (int cell : WalkCells(board, walk))
            out << " " << cell;
        out << " ]";
    }
}

rc::Gen<SPathBoard> GenPathBoard()
{
    const auto shape = rc::gen::suchThat(rc::gen::pair(rc::gen::inRange(1, 5), rc::gen::inRange(1, 4)),
                                         [](const auto& size) { return size.first * size.second >= 2; });
    return rc::gen::mapcat(shape, [](auto size) {
        const int columns = size.first;
        const int rows = size.second;
        const int cells = columns * rows;
        const auto directions = rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 4));
        const auto walk = rc::gen::apply([](int from, std::vector<int> way) { return SWalk{from, std::move(way)}; },
                                         rc::gen::inRange(0, cells), rc::gen::resize(4, rc::gen::nonEmpty(directions)));
        const auto route = rc::gen::apply([](int from, std::vector<int> way) { return SWalk{from, std::move(way)}; },
                                          rc::gen::inRange(0, cells), rc::gen::resize(6, directions));
        return rc::gen::apply(
            [columns, rows](int tolerance, bool templates, SWalk route, std::vector<bool> back,
                            std::vector<std::pair<int, int>> extra, std::vector<bool> checkpoints, bool split,
                            std::vector<SWalk> random) {
                return SPathBoard{columns, rows, tolerance, templates, std::move(route), std::move(back),
                                  std::move(extra), std::move(checkpoints), split, std::move(random)};
            },
            rc::gen::element(36, 45, 54), rc::gen::arbitrary<bool>(), route,
            rc::gen::container<std::vector<bool>>(6, rc::gen::arbitrary<bool>()),
            rc::gen::resize(5, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(rc::gen::inRange(0, cells), rc::gen::inRange(0, 4)))),
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(cells),
                                                  rc::gen::weightedElement<bool>({{3, false}, {1, true}})),
            rc::gen::arbitrary<bool>(), rc::gen::resize(5, rc::gen::container<std::vector<SWalk>>(walk)));
    });
}

struct SPathOracle
{
    std::vector<std::vector<int>> links;
    std::vector<bool> checkpoints;
    int end = 0;
    int checkpoint = 0;
    std::set<int> reached;
    bool finished = false;

    void Drag(const std::vector<int>& cells)
    {
        if (finished || cells.front() != checkpoint)
            return;
        int at = cells.front();
        for (size_t index = 1; index < cells.size(); ++index) {
            const auto& out = links[static_cast<size_t>(at)];
            const int next = cells[index];
            if (std::find(out.begin(), out.end(), next) == out.end())
                return;
            at = next;
            if (checkpoints[static_cast<size_t>(at)] && reached.insert(at).second)
                checkpoint = at;
            if (at == end) {
                finished = true;
                return;
            }
            if (links[static_cast<size_t>(at)].empty())
                return;
        }
    }
};

SPathOracle StartOracle(const SPathBoard& board)
{
    const std::vector<int> route = RouteCells(board);
    SPathOracle oracle;
    oracle.links = Links(board);
    oracle.checkpoints = board.checkpoints;
    oracle.checkpoint = route.front();
    oracle.end = route.back();
    return oracle;
}

std::string PointName(int cell)
{
    return "Find.P" + std::to_string(cell);
}

SDrawnSteps Drags(DrawnBoardTest& t, const SPathBoard& board, const std::vector<std::vector<int>>& drags)
{
    SPathOracle oracle = StartOracle(board);
    SDrawnSteps play;
    for (const std::vector<int>& cells : drags) {
        std::vector<std::string> points;
        std::string what = "drag";
        for (int cell : cells) {
            points.push_back(t.PiecePath(PointName(cell)));
            what += " " + std::to_string(cell);
        }
        play.steps.push_back({what, [&t, points] {
                                  std::vector<vec2> line;
                                  vec2 from = t.Centre(points.front());
                                  line.push_back(from);
                                  for (size_t index = 1; index < points.size(); ++index) {
                                      const vec2 to = t.Centre(points[index]);
                                      for (int sample = 1; sample <= kSamples; ++sample)
                                          line.push_back(from + (to - from) * (static_cast<float>(sample) / kSamples));
                                      from = to;
                                  }
                                  t.MouseDrag(line);
                              }});
        oracle.Drag(cells);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The shortest linked way from the start to the end, whole or cut at its
// checkpoints.
std::vector<std::vector<int>> WinningDrags(const SPathBoard& board)
{
    const SPathOracle oracle = StartOracle(board);
    std::vector<int> parent(oracle.links.size(), -1);
    std::deque<int> open{oracle.checkpoint};
    parent[static_cast<size_t>(oracle.checkpoint)] = oracle.checkpoint;
    while (!open.empty() && parent[static_cast<size_t>(oracle.end)] < 0) {
        const int at = open.front();
        open.pop_front();
        for (int next : oracle.links[static_cast<size_t>(at)])
            if (parent[static_cast<size_t>(next)] < 0) {
                parent[static_cast<size_t>(next)] = at;
                open.push_back(next);
            }
    }
    std::vector<int> way{oracle.end};
    while (way.back() != oracle.checkpoint)
        way.push_back(parent[static_cast<size_t>(way.back())]);
    std::reverse(way.begin(), way.end());
    std::vector<std::vector<int>> drags{{way.front()}};
    for (size_t index = 1; index < way.size(); ++index) {
        drags.back().push_back(way[index]);
        if (board.splitAtCheckpoints && index + 1 < way.size() && board.checkpoints[static_cast<size_t>(way[index])])
            drags.push_back({way[index]});
    }
    return drags;
}

void Link(const std::shared_ptr<CPathpoint>& from, const std::shared_ptr<CPathpoint>& to)
{
    std::shared_ptr<CClassField> field = CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", "");
    RC_ASSERT(field != nullptr);
    RC_ASSERT(field->AppendElementFromText(from.get(), GuidToString(to->GetGUID()), 0));
}

void BuildPathBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SPathBoard& board)
{
    const vec2 size{kLink * static_cast<float>(board.columns - 1) + 2.0f * kMargin,
                    kLink * static_cast<float>(board.rows - 1) + 2.0f * kMargin};
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, size);
    auto find = t.Placed<CFindPathMinigame>("Find", holder, {0.0f, 0.0f}, size);
    auto map = t.Placed<CMinigameObject>("MapPiece", holder, {0.0f, 0.0f}, size);
    RC_ASSERT(holder && find && map);
    t.Refer(find, "Map panel", map);
    SetLibraryField(find, "Maximum distance from path", std::to_string(board.tolerance));
    if (board.templates) {
        auto path = t.Placed<CPanel>("PathTemplate", holder, {0.0f, 0.0f}, {10.0f, 10.0f});
        auto marker = t.Placed<CPanel>("MarkerTemplate", holder, {0.0f, 0.0f}, {20.0f, 30.0f});
        RC_ASSERT(path && marker);
        for (const auto& panel : {path, marker}) {
            panel->SetNoInput(true);
            panel->SetVisible(false);
        }
        path->SetTextureName("dot.png");
        marker->SetTextureName("flag.png");
        t.Refer(find, "Path texture", path);
        t.Refer(find, "Checkpoint texture", marker);
    }
    const std::vector<int> route = RouteCells(board);
    const auto links = Links(board);
    std::vector<std::shared_ptr<CPathpoint>> points;
    for (int cell = 0; cell < Cells(board); ++cell) {
        auto point = t.Make<CPathpoint>("P" + std::to_string(cell), find);
        RC_ASSERT(point != nullptr);
        point->SetPosition({kMargin + kLink * static_cast<float>(cell % board.columns),
                            kMargin + kLink * static_cast<float>(cell / board.columns)});
        if (cell == route.front())
            SetLibraryField(point, "Start pathpoint", "1");
        if (cell == route.back())
            SetLibraryField(point, "End pathpoint", "1");
        if (std::find(route.begin(), route.end(), cell) != route.end())
            SetLibraryField(point, "Special pathpoint", "1");
        if (board.checkpoints[static_cast<size_t>(cell)])
            SetLibraryField(point, "Checkpoint pathpoint", "1");
        points.push_back(point);
    }
    for (size_t cell = 0; cell < links.size(); ++cell)
        for (int to : links[cell])
            Link(points[cell], points[static_cast<size_t>(to)]);
    t.ListActions(find, {"OnFinished"});
    t.WireRoom(find);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, FindPath, ())
{
    const SPathBoard board = *GenPathBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPathBoard(t, parent, board);
    };
    for (int cell = 0; cell < Cells(board); ++cell)
        drawn.pieces.push_back(PointName(cell));
    drawn.minigame = "Find";
    drawn.winning = [board](DrawnBoardTest& t) { return Drags(t, board, WinningDrags(board)); };
    drawn.random = [board](DrawnBoardTest& t) {
        std::vector<std::vector<int>> drags;
        for (const SWalk& walk : board.random)
            drags.push_back(WalkCells(board, walk));
        return Drags(t, board, drags);
    };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_find_path
