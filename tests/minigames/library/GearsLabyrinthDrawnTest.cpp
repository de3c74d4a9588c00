// Gears labyrinths drawn at random: one handle on a chain of two path points
// to six, each step 70 to 110 points long and heading within thirty degrees
// of the chain's first direction (straight runs, bends either way, any mix);
// passing the last point finishes the board through the map's action. A pull
// presses the handle, moves the pointer to a path point and holds it there
// until the handle has come, and lets go; for the last point the pointer
// stands a little beyond it along the last step, so the handle passes it.
// The oracle plays the rule: the handle slides along its step toward the
// pointer, slowing near it, and at a path point takes the linked step
// nearest the pointer, which with the chain's headings is the next step
// toward the pointed point; a handle led to a point short of the end slows
// without passing it, so the board finishes exactly when a pull has led it
// to the last point. A save or a return puts the handle back on the last
// point it passed: each pull holds long enough from there too. Not drawn:
// gears (a passed gear blocks its points and would make the way back
// one-way), the second handle, special, blocked and forked path points,
// closed loops, bends sharper than sixty degrees, an unequal scale (which
// sharpens the bends on the screen).
#include "minigames/library/minigames2/GearsLabyrinthMinigame.h"

#include "core/reflection/Property.h"
#include "logic/actions/MinigameActions.h"
#include "minigames/library/minigames2/GearsLabyrinthPathAndHandle.h"
#include "tests/minigames/framework/DrawnBoards.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_gears_labyrinth {

constexpr float kHandle = 40.0f;
constexpr float kMargin = 20.0f;
// Screen points past the last point the pointer stands, so the handle passes it.
constexpr float kBeyond = 20.0f;
// The handle's top speed is about three screen points a frame; the frames
// beyond the distance cover the start and the slow end.
constexpr float kPointsPerFrame = 2.8f;
constexpr int kHoldMargin = 40;
constexpr int kPointerMoves = 8;

struct SLabyrinthBoard
{
    // Degrees, of each step against the first direction, and its length.
    std::vector<int> headings;
    std::vector<int> lengths;
    // Random pulls: the index of the point led to.
    std::vector<int> random;
};

void showValue(const SLabyrinthBoard& board, std::ostream& out)
{
    out << board.headings.size() + 1 << " path points; steps";
    for (size_t step = 0; step < board.headings.size(); ++step)
        out << " " << board.lengths[step] << "@" << board.headings[step];
    out << "; random pulls to";
    for (int pull : board.random)
        out << " " << pull;
}

rc::Gen<SLabyrinthBoard> GenLabyrinthBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 6), [](int steps) {
        const auto count = static_cast<size_t>(steps);
        return rc::gen::apply(
            [](std::vector<int> headings, std::vector<int> lengths, std::vector<int> random) {
                return SLabyrinthBoard{std::move(headings), std::move(lengths), std::move(random)};
            },
            rc::gen::container<std::vector<int>>(count, rc::gen::element(0, 0, 15, -15, 30, -30)),
            rc::gen::container<std::vector<int>>(count, rc::gen::inRange(70, 111)),
            rc::gen::resize(6, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, steps + 1))));
    });
}

std::string PointName(size_t index)
{
    return "P" + std::to_string(index);
}

std::vector<vec2> PointPlaces(const SLabyrinthBoard& board)
{
    const float toRadians = std::numbers::pi_v<float> / 180.0f;
    std::vector<vec2> places{{0.0f, 0.0f}};
    float top = 0.0f;
    for (size_t step = 0; step < board.headings.size(); ++step) {
        const float angle = static_cast<float>(board.headings[step]) * toRadians;
        places.push_back(places.back() +
                         vec2(std::cos(angle), std::sin(angle)) * static_cast<float>(board.lengths[step]));
        top = std::min(top, places.back().y);
    }
    // A margin inside the board.
    for (vec2& place : places)
        place = place + vec2(kMargin, kMargin - top);
    return places;
}

// Where a path point is drawn.
vec2 Drawn(DrawnBoardTest& t, size_t index)
{
    return t.Point(t.PiecePath("Track." + PointName(index)), {0.0f, 0.0f});
}

float Distance(const vec2& a, const vec2& b)
{
    return (b - a).Length();
}

SDrawnSteps Pulls(DrawnBoardTest& t, const SLabyrinthBoard& board, const std::vector<int>& pulls)
{
    const size_t last = board.headings.size();
    std::vector<vec2> drawn;
    for (size_t index = 0; index <= last; ++index)
        drawn.push_back(Drawn(t, index));
    // Along the chain between two points.
    auto along = [&drawn](size_t from, size_t to) {
        float distance = 0.0f;
        for (size_t index = std::min(from, to); index < std::max(from, to); ++index)
            distance += Distance(drawn[index], drawn[index + 1]);
        return distance;
    };
    SDrawnSteps play;
    // The point the handle was led to; it lies next to it, and a save or a
    // return puts it on the last point it passed, a neighbour of that one.
    size_t at = 0;
    bool finished = false;
    for (int pull : pulls) {
        const auto to = static_cast<size_t>(pull);
        float distance = std::max(along(at, to), along(std::min(at + 1, last), to));
        if (at > 0)
            distance = std::max(distance, along(at - 1, to));
        vec2 pointer = drawn[to];
        if (to == last) {
            const vec2 along = drawn[last] - drawn[last - 1];
            pointer = pointer + along * (kBeyond / along.Length());
            distance += kBeyond;
        }
        const int hold = static_cast<int>(std::ceil(distance / kPointsPerFrame)) + kHoldMargin;
        const std::string handle = t.PiecePath("Track.Handle");
        play.steps.push_back({"pull the handle to " + PointName(to), [&t, handle, pointer, hold] {
                                  const vec2 from = t.Centre(handle);
                                  t.MouseDown(from);
                                  for (const vec2& point : BoardPlayTest::Line(from, pointer, kPointerMoves))
                                      t.MouseMove(point);
                                  t.Frames(hold);
                                  t.MouseUp(pointer);
                              }});
        at = to;
        finished = finished || to == last;
        play.finished.push_back(finished);
    }
    return play;
}

void BuildLabyrinthBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                         const SLabyrinthBoard& board)
{
    const std::vector<vec2> places = PointPlaces(board);
    vec2 high = places.front();
    for (const vec2& place : places)
        high = vec2(std::max(high.x, place.x), std::max(high.y, place.y));
    const vec2 size{high.x + kMargin + kHandle, high.y + kMargin + kHandle};
    auto labyrinth = t.Placed<CGearsLabyrinthMinigame>("Board", parent, {0.0f, 0.0f}, size);
    auto track = t.Placed<CWidget>("Track", labyrinth, {0.0f, 0.0f}, size);
    RC_ASSERT(labyrinth && track);
    track->SetNoInput(true);
    std::vector<std::shared_ptr<CGLPathpoint>> points;
    for (size_t index = 0; index < places.size(); ++index) {
        auto point = t.Make<CGLPathpoint>(PointName(index), track);
        RC_ASSERT(point != nullptr);
        point->SetPosition(places[index]);
        points.push_back(point);
    }
    for (size_t index = 0; index + 1 < points.size(); ++index) {
        std::shared_ptr<IProperty> links = points[index]->FindProperty("Next pathpoints", "");
        RC_ASSERT(links != nullptr);
        RC_ASSERT(links->InsertElementId(links->GetElementCount(), points[index + 1]->GetGUID()));
    }
    auto handle = t.Placed<CGearsLabyrinthHandle>("Handle", track, {0.0f, 0.0f}, {kHandle, kHandle});
    RC_ASSERT(handle != nullptr);
    t.Refer(labyrinth, "Handle 1", handle);
    t.Refer(labyrinth, "Start Pathpoint 1", points.front());
    t.Refer(t.Make<CFinishMinigameAction>("OnPathpointPassed_Finish", points.back()), "Target", labyrinth);
    t.ListActions(labyrinth, {"OnFinished"});
    t.WireRoom(labyrinth);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, GearsLabyrinth, ())
{
    const SLabyrinthBoard board = *GenLabyrinthBoard();
    SDrawnBoard drawn;
    // Scaled equally: an unequal scale bends the chain's steps on the screen
    // past the sixty degrees the nearest step is chosen by.
    drawn.parents = *Kelvo::Test::GenEquallyScaledParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLabyrinthBoard(t, parent, board);
    };
    for (size_t index = 0; index <= board.headings.size(); ++index)
        drawn.pieces.push_back("Track." + PointName(index));
    drawn.pieces.push_back("Track.Handle");
    // Point by point to the last.
    drawn.winning = [board](DrawnBoardTest& t) {
        std::vector<int> pulls;
        for (size_t index = 1; index <= board.headings.size(); ++index)
            pulls.push_back(static_cast<int>(index));
        return Pulls(t, board, pulls);
    };
    drawn.random = [board](DrawnBoardTest& t) { return Pulls(t, board, board.random); };
    for (const char* item : {"\"Transformation.Position\"", "drawn at"})
        drawn.mayDiffer.push_back({"Track.Handle", item, "where a handle stands along its step is not saved: a load puts it on the last path point it passed"});
    CheckBoard(drawn);
}

} // namespace drawn_gears_labyrinth
} // namespace
} // namespace Kelvo::test
