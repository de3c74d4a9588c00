// Telescope pans drawn at random: a control point anywhere on a grid of up to
// four hundred points either way of the telescope's centre (on one axis or
// both), found when it enters the control area round the centre, which
// finishes the board through the map's action. The winning play starts the
// pan with a click and holds the pointer at full deflection towards the
// point, a hundred points of pan at a time, first along x and then along y. A
// random play holds the pointer for drawn spans in drawn directions and
// clicks in the centre to stop and start again; every play lets the pointer
// go in the centre at its end. The oracle plays the rule: while panning the
// point moves against the pointer at the full speed, ten points a frame, and
// the board finishes in the frame the point lies in the area; as a steer may
// take its step's frame or one more, the oracle keeps where the point may be
// as a range and ends the random play where the range cannot tell. The
// telescope reads its rectangles globally and pans in its own space, so it is
// drawn without parents (its own pivot still drawn); a leave and an entry
// mid-pan must keep only the stop panel taking input.
#include "minigames/library/collection_a/TelescopeMinigame.h"

#include "core/reflection/Property.h"
#include "logic/actions/MinigameActions.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_telescope {

const vec2 kCentre{512.0f, 384.0f};
constexpr float kPanorama = 4000.0f;
constexpr float kSpeed = 600.0f;
// Per frame at full deflection.
constexpr float kPerFrame = kSpeed / 60.0f;
constexpr float kDeflection = 300.0f;
constexpr float kAreaHalf = 50.0f;
// A steer of the winning play: a hundred points.
constexpr int kSteerFrames = 10;
constexpr float kGrid = kPerFrame * kSteerFrames;

struct STelescopeBoard
{
    int x = 1;
    int y = 0;
    // Random moves: a direction (right, down, left, up, the centre) held for
    // frames, or a click for direction -1.
    std::vector<std::pair<int, int>> random;
};

void showValue(const STelescopeBoard& board, std::ostream& out)
{
    out << "control point at " << board.x << ", " << board.y << " grid steps; random moves";
    for (const auto& [direction, frames] : board.random)
        out << " " << (direction < 0 ? std::string("click") : std::to_string(direction) + "x" + std::to_string(frames));
}

rc::Gen<STelescopeBoard> GenTelescopeBoard()
{
    return rc::gen::apply(
        [](int x, int y, std::vector<std::pair<int, int>> random) {
            if (x == 0 && y == 0)
                x = 1;
            return STelescopeBoard{x, y, std::move(random)};
        },
        rc::gen::inRange(-4, 5), rc::gen::inRange(-4, 5),
        rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                               rc::gen::pair(rc::gen::inRange(-1, 5), rc::gen::inRange(2, 13)))));
}

const vec2 kDirections[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};

// Where the point may be against the centre, per axis a range.
struct SPointRange
{
    float lo[2];
    float hi[2];
    bool panning = false;
    bool finished = false;
    bool unclear = false;

    static bool Inside(float value) { return value >= -kAreaHalf && value <= kAreaHalf; }
    // Whether a path from the start by the amount against the axis passes the area.
    static bool Crosses(float start, float amount)
    {
        const float end = start - amount;
        return std::min(start, end) <= kAreaHalf && std::max(start, end) >= -kAreaHalf;
    }
    void Steer(int direction, int frames)
    {
        if (finished || !panning)
            return;
        const int axis = direction % 2;
        const int other = 1 - axis;
        const float sign = direction < 2 ? 1.0f : -1.0f;
        // The hold's frames, or one more.
        const float fewest = kPerFrame * static_cast<float>(frames) * sign;
        const float most = kPerFrame * static_cast<float>(frames + 1) * sign;
        int crossings = 0;
        int cases = 0;
        for (float across : {lo[other], hi[other]})
            for (float start : {lo[axis], hi[axis]})
                for (float amount : {fewest, most}) {
                    ++cases;
                    crossings += Inside(across) && Crosses(start, amount) ? 1 : 0;
                }
        finished = crossings == cases;
        unclear = crossings != 0 && crossings != cases;
        lo[axis] -= std::max(fewest, most);
        hi[axis] -= std::min(fewest, most);
    }
};

std::string Describe(int direction, int frames)
{
    return direction < 0 ? std::string("click") : "steer " + std::to_string(direction) + " for " + std::to_string(frames);
}

SDrawnSteps Moves(DrawnBoardTest& t, const STelescopeBoard& board, const std::vector<std::pair<int, int>>& moves)
{
    SPointRange range{{kGrid * static_cast<float>(board.x), kGrid * static_cast<float>(board.y)},
                      {kGrid * static_cast<float>(board.x), kGrid * static_cast<float>(board.y)}};
    vec2 pointer = kCentre;
    SDrawnSteps play;
    for (const auto& [direction, frames] : moves) {
        Kelvo::Test::SPlayStep step;
        if (direction < 0) {
            step = {Describe(direction, frames), [&t, pointer] { t.Click(pointer); }};
            step.waitFrames = 1;
            if (!range.finished)
                range.panning = !range.panning;
            // A click's own frames pan too, unless it is made at the centre.
            if (pointer != kCentre)
                range.unclear = true;
        } else if (direction == 4) {
            pointer = kCentre;
            step = {"the pointer back in the centre", [&t] { t.MouseMove(kCentre); }};
            step.waitFrames = frames;
        } else {
            pointer = kCentre + kDirections[direction] * kDeflection;
            step = {Describe(direction, frames), [&t, pointer] { t.MouseMove(pointer); }};
            step.waitFrames = frames;
            range.Steer(direction, frames);
        }
        if (range.unclear)
            break;
        play.steps.push_back(step);
        play.finished.push_back(range.finished);
    }
    // The pointer let go in the centre: held off it, the telescope would go
    // on panning through the frames after the play, the skip's included.
    if (pointer != kCentre && !play.steps.empty()) {
        play.steps.push_back({"the pointer back in the centre", [&t] { t.MouseMove(kCentre); }, 1});
        play.finished.push_back(range.finished);
    }
    return play;
}

std::vector<std::pair<int, int>> WinningMoves(const STelescopeBoard& board)
{
    std::vector<std::pair<int, int>> moves{{-1, 0}};
    for (int step = 0; step < std::abs(board.x); ++step)
        moves.emplace_back(board.x > 0 ? 0 : 2, kSteerFrames);
    for (int step = 0; step < std::abs(board.y); ++step)
        moves.emplace_back(board.y > 0 ? 1 : 3, kSteerFrames);
    return moves;
}

void BuildTelescopeBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                         const STelescopeBoard& board)
{
    auto telescope = t.Placed<CTelescopeMinigame>("Board", parent, {0.0f, 0.0f}, {100.0f, 100.0f});
    RC_ASSERT(telescope != nullptr);
    auto scene = t.Scene();
    auto panorama = t.Placed<CPanel>("Panorama", scene, {}, {kPanorama, kPanorama});
    auto clip = t.Placed<CPanel>("Clip", scene, kCentre - vec2(500.0f, 500.0f), {1000.0f, 1000.0f});
    auto area = t.Placed<CPanel>("Area", scene, kCentre - vec2(kAreaHalf, kAreaHalf), {2 * kAreaHalf, 2 * kAreaHalf});
    const vec2 offset{kGrid * static_cast<float>(board.x), kGrid * static_cast<float>(board.y)};
    auto point = t.Placed<CPanel>("Point1", panorama, vec2(kPanorama, kPanorama) * 0.5f + offset, {10.0f, 10.0f});
    auto panel = t.Placed<CMinigameObject>("MovingPanel", scene, {}, {1024.0f, 768.0f});
    auto stop = t.Placed<CPanel>("StopPanel", scene, {}, {1024.0f, 768.0f});
    RC_ASSERT(panorama && clip && area && point && panel && stop);
    t.Refer(telescope, "Panorama group", panorama);
    t.Refer(telescope, "Close clip window", clip);
    t.Refer(telescope, "Control Area", area);
    t.Refer(telescope, "Control point 1", point);
    t.Refer(telescope, "Telescope moving panel", panel);
    t.Refer(telescope, "Telescope stop moving panel", stop);
    telescope->FindProperty("Panorama size", "")->SetVec2({kPanorama, kPanorama});
    telescope->FindProperty("Max speed telescope", "")->SetFloat(kSpeed);
    telescope->FindProperty("Active cursor area radius", "")->SetFloat(2 * kDeflection);
    t.Refer(t.Make<CFinishMinigameAction>("OnFoundCtrlPoint_1_Finish", telescope), "Target", telescope);
    t.ListActions(telescope, {"OnFoundCtrlPoint_1", "OnFinished"});
    t.WireRoom(telescope);
}

SDrawnBoard DrawnTelescope(const STelescopeBoard& board, bool pivotCentred)
{
    SDrawnBoard drawn;
    drawn.parents.boardPivotCentred = pivotCentred;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildTelescopeBoard(t, parent, board);
    };
    drawn.winning = [board](DrawnBoardTest& t) { return Moves(t, board, WinningMoves(board)); };
    drawn.random = [board](DrawnBoardTest& t) {
        std::vector<std::pair<int, int>> moves{{-1, 0}};
        moves.insert(moves.end(), board.random.begin(), board.random.end());
        return Moves(t, board, moves);
    };
    // The skip leaves the telescope to the map.
    drawn.skipFinishes = false;
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Telescope, ())
{
    const STelescopeBoard board = *GenTelescopeBoard();
    CheckBoard(DrawnTelescope(board, *rc::gen::arbitrary<bool>().as("board pivot centred")));
}

// The point four steps up, the random play panning up for two frames: the
// play ends with the pointer in the centre, and the frames after it find
// nothing.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, TelescopeLeftPanningTowardsThePoint, ())
{
    CheckBoard(DrawnTelescope({0, -4, {{3, 2}}}, false));
}

} // namespace drawn_telescope
} // namespace
} // namespace Kelvo::test
