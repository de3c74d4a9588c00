// Door locks drawn at random: one sickle to six in rows of one to three, each
// a plate round its image with a final angle from -170 to 170 degrees (zero,
// both directions and the bounds included), a share to turn before docking
// from a quarter to all of it, and a docking time of a tenth or three tenths of a
// second. A sweep presses a plate on a circle round its image, moves the
// pointer along the circle by up to 175 degrees either way from any start
// angle (across the zero mark from both sides) and lets go. The parents are
// turned, scaled and pivoted; the oracle plays the rule on the images' own
// rotations, read against their parents, so a turned parent opens nothing by
// itself: a press sets the rotation to the turn so far (nothing
// against the final angle's sign); once the turn reaches the share the sickle
// docks at its final angle and takes no more input; a release before that
// springs it back to zero; the board finishes when every image's rotation is
// at least its final angle in size. Not drawn: a seventh sickle, sweeps that
// turn back, and sweep points within a degree of the share.
#include "minigames/library/collection_b/DoorLockMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnRoom.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_door_lock {
namespace {

constexpr float kPlate = 100.0f;
// The fixture's screen.
const vec2 kScreen{1024.0f, 768.0f};
constexpr double kPi = 3.14159265358979;
// Sweep points lie no further apart than this, in degrees.
constexpr double kSweepStep = 10.0;
// Points this close to the share, in degrees, are left out of a sweep.
constexpr double kShareGap = 1.0;

struct SSweep
{
    int sickle = 0;
    // Degrees counter-clockwise on the screen from the right.
    int start = 0;
    int turn = 0;
};

struct SLockBoard
{
    int columns = 1;
    std::vector<int> finalAngles;
    double share = 0.8;
    double dockTime = 0.1;
    std::vector<SSweep> random;
};

void showValue(const SLockBoard& board, std::ostream& out)
{
    out << board.finalAngles.size() << " sickles in rows of " << board.columns << ", final angles";
    for (int angle : board.finalAngles)
        out << " " << angle;
    out << ", share " << board.share << ", docking in " << board.dockTime << " s; random sweeps";
    for (const SSweep& sweep : board.random)
        out << " " << sweep.sickle << "@" << sweep.start << (sweep.turn < 0 ? "" : "+") << sweep.turn;
}

rc::Gen<SLockBoard> GenLockBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::inRange(1, 4)), [](auto shape) {
        const int count = shape.first;
        const int columns = shape.second;
        const auto angle = rc::gen::oneOf(rc::gen::element(0, 1, -1, 170, -170, 169, -169, 90, -90),
                                          rc::gen::inRange(-170, 171));
        const auto sweep = rc::gen::apply([](int sickle, int start, int turn) { return SSweep{sickle, start, turn}; },
                                          rc::gen::inRange(0, count), rc::gen::inRange(0, 360),
                                          rc::gen::inRange(-175, 176));
        return rc::gen::apply(
            [columns](std::vector<int> angles, double share, double dockTime, std::vector<SSweep> random) {
                return SLockBoard{columns, std::move(angles), share, dockTime, std::move(random)};
            },
            rc::gen::container<std::vector<int>>(static_cast<size_t>(count), angle),
            rc::gen::element(0.25, 0.5, 0.8, 1.0), rc::gen::element(0.1, 0.3),
            rc::gen::resize(6, rc::gen::container<std::vector<SSweep>>(sweep)));
    });
}

int Sign(double value)
{
    return (value > 0.0) - (value < 0.0);
}

// The turns of a sweep's points from its start, in degrees, without those
// too close to the share for the oracle to call.
std::vector<double> SweepTurns(const SLockBoard& board, const SSweep& sweep)
{
    const double target = board.finalAngles[static_cast<size_t>(sweep.sickle)];
    const double share = std::abs(board.share * target);
    const int count = static_cast<int>(std::ceil(std::abs(sweep.turn) / kSweepStep));
    std::vector<double> turns{0.0};
    for (int point = 1; point <= count; ++point) {
        const double turn = sweep.turn * static_cast<double>(point) / count;
        // The sickle turns against the pointer: clockwise on the screen is positive.
        if (Sign(-turn) == Sign(target) && std::abs(std::abs(turn) - share) < kShareGap)
            continue;
        turns.push_back(turn);
    }
    return turns;
}

struct SLockOracle
{
    // Radians, as the images' own rotations.
    std::vector<double> rotation;
    std::vector<bool> docked;
    bool finished = false;

    bool InPlace(const SLockBoard& board) const
    {
        for (size_t index = 0; index < rotation.size(); ++index)
            if (std::abs(rotation[index]) < std::abs(board.finalAngles[index] * kPi / 180.0) - 1e-4)
                return false;
        return true;
    }
    void Sweep(const SLockBoard& board, const SSweep& sweep)
    {
        const auto index = static_cast<size_t>(sweep.sickle);
        if (finished || docked[index])
            return;
        const double target = board.finalAngles[index];
        for (double turn : SweepTurns(board, sweep)) {
            const double held = Sign(-turn) == Sign(target) ? -turn : 0.0;
            if (std::abs(held) >= std::abs(board.share * target)) {
                docked[index] = true;
                break;
            }
        }
        rotation[index] = docked[index] ? target * kPi / 180.0 : 0.0;
        finished = InPlace(board);
    }
};

std::string PlateName(size_t index)
{
    return "Sickles.S" + std::to_string(index);
}

std::string ImageName(size_t index)
{
    return "Images.I" + std::to_string(index);
}

SLockOracle ReadLock(DrawnBoardTest& t, const SLockBoard& board)
{
    SLockOracle oracle;
    for (size_t index = 0; index < board.finalAngles.size(); ++index) {
        auto image = t.At<CMinigameObject>(t.PiecePath(ImageName(index)));
        RC_ASSERT(image != nullptr);
        oracle.rotation.push_back(image->GetRotation());
        oracle.docked.push_back(false);
    }
    oracle.finished = oracle.InPlace(board);
    return oracle;
}

Kelvo::Test::SPlayStep SweepStep(DrawnBoardTest& t, const SLockBoard& board, const SSweep& sweep)
{
    const std::vector<double> turns = SweepTurns(board, sweep);
    const std::string plate = t.PiecePath(PlateName(static_cast<size_t>(sweep.sickle)));
    const std::string image = t.PiecePath(ImageName(static_cast<size_t>(sweep.sickle)));
    Kelvo::Test::SPlayStep step{
        "sweep " + std::to_string(sweep.sickle) + " from " + std::to_string(sweep.start) + " by " +
            std::to_string(sweep.turn),
        [&t, turns, plate, image, start = sweep.start] {
            const vec2 centre = t.At<CMinigameObject>(image)->GetGlobalPosition();
            // Well inside the plate as drawn, however the parents scale it,
            // on the screen and clear of the room.
            const float radius = std::min(
                {0.35f * (t.Point(plate, {1.0f, 0.5f}) - t.Point(plate, {0.0f, 0.5f})).Length(),
                 0.35f * (t.Point(plate, {0.5f, 1.0f}) - t.Point(plate, {0.5f, 0.0f})).Length(), centre.x - 1.0f,
                 centre.y - 1.0f, kScreen.x - 1.0f - centre.x, kScreen.y - 1.0f - centre.y, ClearOfRoom(t, centre)});
            std::vector<vec2> points;
            for (double turn : turns) {
                const double a = (start + turn) * kPi / 180.0;
                points.push_back(centre + vec2(static_cast<float>(std::cos(a)), -static_cast<float>(std::sin(a))) * radius);
            }
            t.MouseDrag(points);
        }};
    step.waitFrames = static_cast<int>(std::ceil(board.dockTime * 60.0)) + 12;
    return step;
}

SDrawnSteps Sweeps(DrawnBoardTest& t, const SLockBoard& board, const std::vector<SSweep>& sweeps)
{
    SLockOracle oracle = ReadLock(t, board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (const SSweep& sweep : sweeps) {
        play.steps.push_back(SweepStep(t, board, sweep));
        oracle.Sweep(board, sweep);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// Every sickle swept the allowed way a little past its final angle.
std::vector<SSweep> WinningSweeps(const SLockBoard& board)
{
    std::vector<SSweep> sweeps;
    for (size_t index = 0; index < board.finalAngles.size(); ++index) {
        const int target = board.finalAngles[index];
        const int turn = std::min(std::abs(target) + 5, 175);
        sweeps.push_back({static_cast<int>(index), static_cast<int>(index * 97 % 360), target > 0 ? -turn : turn});
    }
    return sweeps;
}

void BuildLockBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SLockBoard& board)
{
    const size_t count = board.finalAngles.size();
    const auto columns = static_cast<size_t>(board.columns);
    const size_t rows = (count + columns - 1) / columns;
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {kPlate * static_cast<float>(columns), kPlate * static_cast<float>(rows)});
    RC_ASSERT(holder != nullptr);
    auto lock = t.Make<CDoorLockMinigame>("Lock", holder);
    auto sickles = t.Make<CWidget>("Sickles", holder);
    auto images = t.Make<CWidget>("Images", holder);
    RC_ASSERT(lock && sickles && images);
    // The images' holder lies over the plates and lets the pointer through.
    images->SetNoInput(true);
    t.Refer(lock, "Sickle MG objects", sickles);
    t.Refer(lock, "Sickle images", images);
    SetLibraryField(lock, "Minimum Angle factor", std::to_string(board.share));
    SetLibraryField(lock, "Dock sickle time", std::to_string(board.dockTime));
    for (size_t index = 0; index < 6; ++index)
        SetLibraryField(lock, "Sickle Final Angle " + std::to_string(index + 1),
                        std::to_string(index < count ? board.finalAngles[index] : 120));
    for (size_t index = 0; index < count; ++index) {
        const vec2 corner{kPlate * static_cast<float>(index % columns), kPlate * static_cast<float>(index / columns)};
        auto plate = t.Placed<CMinigameObject>("S" + std::to_string(index), sickles, corner, {kPlate, kPlate});
        // The image lies over the plate and lets the pointer through to it.
        auto image = t.Make<CMinigameObject>("I" + std::to_string(index), images);
        RC_ASSERT(plate && image);
        image->SetPosition(corner + vec2(kPlate * 0.5f, kPlate * 0.5f));
        image->SetNoInput(true);
    }
    t.ListActions(lock, {"OnFinished"});
    t.WireRoom(lock);
}

SDrawnBoard DrawnLock(const SLockBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLockBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.finalAngles.size(); ++index)
        drawn.pieces.push_back(PlateName(index));
    drawn.minigame = "Lock";
    drawn.winning = [board](DrawnBoardTest& t) { return Sweeps(t, board, WinningSweeps(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Sweeps(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, DoorLock, ())
{
    const SLockBoard board = *GenLockBoard();
    CheckBoard(DrawnLock(board, *Kelvo::Test::GenDrawnParents()));
}

// The board whose last sweep once ran under the room in the screen's upper
// left corner: six sickles in rows of three, both parents turned a quarter
// clockwise at their corners, the outer scaled 1.59, the board's pivot
// centred. Only the breaks are drawn.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, DoorLockSweptNextToTheRoom, ())
{
    SLockBoard board;
    board.columns = 3;
    board.finalAngles = {-170, -169, -170, -169, -170, -170};
    board.share = 0.5;
    board.dockTime = 0.3;
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, -1.5708f, {1.59f, 1.59f}});
    parents.levels.push_back({false, -1.5708f, {1.0f, 1.0f}});
    parents.boardPivotCentred = true;
    CheckBoard(DrawnLock(board, parents));
}

} // namespace
} // namespace Kelvo::test::drawn_door_lock
