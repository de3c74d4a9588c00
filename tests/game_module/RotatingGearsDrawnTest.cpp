// Gear trains drawn at random: a driving gear and one loose gear to four in a
// row, each loose gear driven by the one before it, the loose gears put in a
// tray strip below by the first set-up, and any of the gears (the driver
// included, or none) listed as the solution. A gear is carried as a player
// does: a click picks it up, the pointer carries it, a click puts it down.
// The winning play puts each loose gear on its own place. The oracle plays the
// rule: a gear put down on a place another gear stands on goes back; put
// down on a free place it stands there, and a gear turns when every place
// from the driver's to its own is taken; the board finishes at the first
// accepted drop after which every solution gear turns (a gear put down on
// the driver's place, no place for it, goes back as an accepted drop). Not
// drawn: locked and fake gears, gears of other sizes, fake nodes.
// A child at local point p of a board with a centred pivot is drawn at p from
// the board's middle, not from its corner: under such a board the frame and
// the strip stand half the board up and left, as an author lays them out, or
// the tray's far places (set only at entry, after the screen check) fall off
// the screen and a press there never reaches the gear.
#include "game_module/RotatingGearsMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_rotating_gears {
namespace {

const std::string kGameGroup = "Rotating Gears Minigame";
const std::string kGearGroup = "Gear";
constexpr float kGear = 60.0f;
constexpr float kPlaceStep = 80.0f;
// The tray strip below the places: its gears stand at half its height.
constexpr float kStripWidth = 320.0f;
constexpr float kStripHeight = 300.0f;
const vec2 kFrame{560.0f, 220.0f};

struct SGearsBoard
{
    int loose = 1;
    // Per gear, the driver first: listed as a solution.
    std::vector<bool> solutions;
    // Random carries: a loose gear and a place (0 is the driver's).
    std::vector<std::pair<int, int>> random;
};

void showValue(const SGearsBoard& board, std::ostream& out)
{
    out << board.loose << " loose gears; solutions:";
    for (size_t gear = 0; gear < board.solutions.size(); ++gear)
        if (board.solutions[gear])
            out << " " << gear;
    out << "; random carries";
    for (const auto& [gear, place] : board.random)
        out << " " << gear << "->" << place;
}

rc::Gen<SGearsBoard> GenGearsBoard()
{
    return rc::gen::mapcat(UniformIn(1, 5), [](int loose) {
        return rc::gen::apply(
            [loose](std::vector<bool> solutions, std::vector<std::pair<int, int>> random) {
                return SGearsBoard{loose, std::move(solutions), std::move(random)};
            },
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(loose) + 1, rc::gen::arbitrary<bool>()),
            rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(UniformIn(1, loose + 1), UniformIn(0, loose + 1)))));
    });
}

// Where each loose gear stands (-1 in the tray), by gear number 1 and up.
struct SGearsOracle
{
    std::vector<int> places;
    bool finished = false;

    explicit SGearsOracle(const SGearsBoard& board) : places(static_cast<size_t>(board.loose) + 1, -1) {}

    bool Taken(int place) const { return std::find(places.begin() + 1, places.end(), place) != places.end(); }
    bool Turns(int gear) const
    {
        if (gear == 0)
            return true;
        const int place = places[static_cast<size_t>(gear)];
        if (place < 1)
            return false;
        for (int before = 1; before <= place; ++before)
            if (!Taken(before))
                return false;
        return true;
    }
    void Carry(const SGearsBoard& board, int gear, int place)
    {
        if (finished)
            return;
        const int at = places[static_cast<size_t>(gear)];
        // Another gear's place refuses the drop; the driver's is no place to
        // drop on, so the gear goes back, an accepted drop.
        if (place != 0 && place != at && Taken(place))
            return;
        if (place != 0)
            places[static_cast<size_t>(gear)] = place;
        bool all = true;
        for (size_t solution = 0; solution < board.solutions.size(); ++solution)
            all = all && (!board.solutions[solution] || Turns(static_cast<int>(solution)));
        finished = all;
    }
};

std::string GearName(int gear)
{
    return "G" + std::to_string(gear);
}

vec2 PlaceCorner(int place)
{
    return {kPlaceStep * static_cast<float>(place), 0.0f};
}

SDrawnSteps Carries(DrawnBoardTest& t, const SGearsBoard& board, const std::vector<std::pair<int, int>>& carries)
{
    SGearsOracle oracle(board);
    SDrawnSteps play;
    const std::string frame = t.PiecePath("Frame");
    for (const auto& [gear, place] : carries) {
        const std::string path = t.PiecePath("Frame." + GearName(gear));
        const vec2 middle = PlaceCorner(place) + vec2(kGear, kGear) * 0.5f;
        const vec2 fraction{middle.x / kFrame.x, middle.y / kFrame.y};
        Kelvo::Test::SPlayStep step{"carry " + GearName(gear) + " to place " + std::to_string(place),
                                    [&t, path, frame, fraction] {
                                        const vec2 from = t.Centre(path);
                                        const vec2 to = t.Point(frame, fraction);
                                        t.Click(from);
                                        for (const vec2& at : BoardPlayTest::Line(from, to, 8))
                                            t.MouseMove(at);
                                        t.Click(to);
                                    }};
        step.waitFrames = 1;
        play.steps.push_back(step);
        oracle.Carry(board, gear, place);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<std::pair<int, int>> Winning(const SGearsBoard& board)
{
    std::vector<std::pair<int, int>> carries;
    for (int gear = 1; gear <= board.loose; ++gear)
        carries.push_back({gear, gear});
    return carries;
}

void BuildGearsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SGearsBoard& board,
                     bool pivotCentred)
{
    const vec2 corner = pivotCentred ? kFrame * -0.5f : vec2();
    auto gears = t.Placed<CRotatingGearsMinigame>("Board", parent, {0.0f, 0.0f}, kFrame);
    // Before the gears' frame, so the gears lie over the strip; only the
    // strip's size places the tray's gears, in the frame.
    auto home = t.Make<CHierarchyObject2D>("Home", gears);
    auto strip = t.Placed<CWidget>("Strip", home, corner + vec2(0.0f, kFrame.y), {kStripWidth, kStripHeight});
    auto frame = t.Placed<CWidget>("Frame", gears, corner, kFrame);
    RC_ASSERT(gears && frame && home && strip);
    std::shared_ptr<IProperty> homeField = LibraryField(gears, "Home", &kGameGroup);
    RC_ASSERT(homeField != nullptr);
    homeField->SetId(home->GetGUID());
    AppendLibraryReference(gears, "Gears", frame, &kGameGroup);
    std::vector<std::shared_ptr<CRotatingGears_Gear>> made;
    for (int gear = 0; gear <= board.loose; ++gear) {
        auto placed = t.Placed<CRotatingGears_Gear>(GearName(gear), frame, PlaceCorner(gear), {kGear, kGear});
        RC_ASSERT(placed != nullptr);
        t.MakeTimedScenario("Turn" + GearName(gear), 0.1f, placed);
        if (gear > 0) {
            std::shared_ptr<IProperty> previous = LibraryField(placed, "Previous Gear", &kGearGroup);
            RC_ASSERT(previous != nullptr);
            previous->SetId(made.back()->GetGUID());
        }
        made.push_back(placed);
    }
    for (size_t gear = 0; gear < board.solutions.size(); ++gear)
        if (board.solutions[gear])
            AppendLibraryReference(gears, "Solutions", made[gear], &kGameGroup);
    t.ListActions(gears, {"OnFinished"});
    t.WireRoom(gears);
}

SDrawnBoard DrawnGears(const SGearsBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board, centred = parents.boardPivotCentred](DrawnBoardTest& t,
                                                               const std::shared_ptr<CHierarchyObject>& parent) {
        BuildGearsBoard(t, parent, board, centred);
    };
    for (int gear = 0; gear <= board.loose; ++gear)
        drawn.pieces.push_back("Frame." + GearName(gear));
    drawn.winning = [board](DrawnBoardTest& t) { return Carries(t, board, Winning(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Carries(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, RotatingGears, ())
{
    const SGearsBoard board = *GenGearsBoard();
    CheckBoard(DrawnGears(board, *Kelvo::Test::GenDrawnParents()));
}

// The layout whose far tray place once fell above the screen: two loose
// gears, the last one the solution, one parent turned 4 rad, the board's
// pivot centred. Only the breaks are drawn.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, RotatingGearsTurnedWithTheBoardPivotCentred, ())
{
    const SGearsBoard board{2, {false, false, true}, {{2, 2}, {1, 1}}};
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, 4.0f, {1.0f, 1.0f}});
    parents.boardPivotCentred = true;
    CheckBoard(DrawnGears(board, parents));
}

} // namespace
} // namespace Kelvo::test::drawn_rotating_gears
