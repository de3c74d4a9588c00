// Trap doors drawn at random: no sickle to six in rows of three, each a
// square grip round its image's pivot, with a final angle of either sign
// from ten degrees to a half turn, or none; a docking share of a half to
// nine tenths and a docking time of a tenth to half a second. The winning
// play turns each sickle about its image by its whole final angle, clockwise
// on the screen for a positive one. The oracle plays the rule: a drag turns
// the image with the pointer, only towards its final angle; at the docking
// share the sickle docks, glides to its final angle and takes no more drags;
// a drag that ends short springs it back; a sickle of no final angle stands
// at it from the start and docks at a press. The board finishes when every
// image stands at least at its final angle. Each drag presses inside the
// grip, moves outwards along one line and goes round, so the turn is the
// drag's whole angle; drags ending within three degrees of the docking
// share end the random play, and boards whose drags would leave the screen
// are not counted. The parents are turned, scaled and pivoted: an image's
// angle is read against its parent, so a turned parent opens nothing by
// itself. Not drawn: an unequal scale under a turn (a skew the hierarchy
// does not model), grips that overlap (a drag over a later sickle), drags
// that slide off their grip, sounds.
#include "minigames/library/collection_a/TrapDoorMinigame.h"

#include "core/reflection/Property.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_trap_door {

constexpr float kGrip = 200.0f;
constexpr float kCell = 220.0f;
constexpr int kColumns = 3;
constexpr float kToRadians = std::numbers::pi_v<float> / 180.0f;
// The drag's steps round the pivot.
constexpr int kDragStep = 10;
constexpr float kUnclearDegrees = 3.0f;

struct STrapDoorBoard
{
    std::vector<int> finals;
    float share = 0.8f;
    float dockTime = 0.5f;
    // Random drags: a sickle and degrees.
    std::vector<std::pair<int, int>> random;
};

void showValue(const STrapDoorBoard& board, std::ostream& out)
{
    out << board.finals.size() << " sickles, final degrees";
    for (int final : board.finals)
        out << " " << final;
    out << ", docking at " << board.share << " in " << board.dockTime << " s; random drags";
    for (const auto& [sickle, degrees] : board.random)
        out << " " << sickle << ":" << degrees;
}

rc::Gen<STrapDoorBoard> GenTrapDoorBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(0, 7), [](int count) {
        return rc::gen::apply(
            [](std::vector<int> finals, float share, float dockTime, std::vector<std::pair<int, int>> random) {
                return STrapDoorBoard{std::move(finals), share, dockTime, std::move(random)};
            },
            rc::gen::container<std::vector<int>>(static_cast<size_t>(count),
                                                 rc::gen::element(120, -120, 45, -45, 180, -180, 90, 10, 0)),
            rc::gen::element(0.5f, 0.8f, 0.9f), rc::gen::element(0.1f, 0.5f),
            rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(rc::gen::inRange(0, std::max(count, 1)),
                                                 rc::gen::element(-180, -120, -60, -30, 30, 60, 90, 120, 180)))));
    });
}

std::string GripName(size_t index)
{
    return "Grips.Grip" + std::to_string(index);
}

std::string ImageName(size_t index)
{
    return "Images.Image" + std::to_string(index);
}

struct STrapDoorOracle
{
    std::vector<bool> docked;
    bool finished = false;
    bool unclear = false;

    void Check(const STrapDoorBoard& board)
    {
        bool all = true;
        for (size_t index = 0; index < docked.size(); ++index)
            all = all && (docked[index] || board.finals[index] == 0);
        finished = all;
    }
    void Drag(const STrapDoorBoard& board, size_t sickle, int degrees)
    {
        if (finished || sickle >= docked.size() || docked[sickle])
            return;
        const int final = board.finals[sickle];
        const float dock = std::fabs(board.share * static_cast<float>(final));
        const bool toward = final == 0 || (degrees > 0) == (final > 0);
        unclear = unclear || (toward && std::fabs(std::fabs(static_cast<float>(degrees)) - dock) < kUnclearDegrees);
        if (toward && std::fabs(static_cast<float>(degrees)) >= dock)
            docked[sickle] = true;
        Check(board);
    }
};

// Where a sickle's drags go round: its image's pivot on the screen, and the
// reach, well inside the grip.
std::pair<vec2, float> DragCircle(DrawnBoardTest& t, size_t sickle)
{
    const std::string grip = t.PiecePath(GripName(sickle));
    const float across = std::min((t.Point(grip, {1.0f, 0.5f}) - t.Point(grip, {0.0f, 0.5f})).Length(),
                                  (t.Point(grip, {0.5f, 1.0f}) - t.Point(grip, {0.5f, 0.0f})).Length());
    return {t.Point(t.PiecePath(ImageName(sickle)), {0.0f, 0.0f}), across * 0.35f};
}

// Pressed inside the grip, out along one line, and round the image's pivot.
Kelvo::Test::SPlayStep DragStep(DrawnBoardTest& t, size_t sickle, int degrees)
{
    return {"turn sickle " + std::to_string(sickle) + " by " + std::to_string(degrees), [&t, sickle, degrees] {
                const auto [pivot, reach] = DragCircle(t, sickle);
                // Starting above the pivot on the screen.
                const float from = -std::numbers::pi_v<float> / 2.0f;
                const vec2 up{std::cos(from), std::sin(from)};
                std::vector<vec2> points{pivot + up * (reach * 0.5f), pivot + up * (reach * 0.75f), pivot + up * reach};
                const int steps = std::max(1, std::abs(degrees) / kDragStep);
                for (int step = 1; step <= steps; ++step) {
                    const float at = from + static_cast<float>(degrees) * kToRadians * static_cast<float>(step) /
                                               static_cast<float>(steps);
                    points.push_back(pivot + vec2(std::cos(at), std::sin(at)) * reach);
                }
                t.MouseDrag(points);
            }};
}

// A random play ends before a drag the oracle cannot tell; the winning
// play's drags pass the docking share by a tenth of the final angle.
SDrawnSteps Drags(DrawnBoardTest& t, const STrapDoorBoard& board, const std::vector<std::pair<int, int>>& drags,
                  bool endWhenUnclear)
{
    // Boards whose drags would leave the screen are not counted.
    for (size_t sickle = 0; sickle < board.finals.size(); ++sickle) {
        const auto [pivot, reach] = DragCircle(t, sickle);
        RC_PRE(Kelvo::Test::AllOnScreen({pivot - vec2(reach, reach), pivot + vec2(reach, reach)}, {1024.0f, 768.0f},
                                        4.0f));
    }
    STrapDoorOracle oracle;
    oracle.docked.assign(board.finals.size(), false);
    oracle.Check(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    const int glideFrames = static_cast<int>(std::ceil(board.dockTime * 60.0f)) + 4;
    for (const auto& [sickle, degrees] : drags) {
        if (board.finals.empty())
            break;
        oracle.Drag(board, static_cast<size_t>(sickle), degrees);
        if (oracle.unclear && endWhenUnclear)
            break;
        Kelvo::Test::SPlayStep step = DragStep(t, static_cast<size_t>(sickle), degrees);
        step.waitFrames = glideFrames;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<std::pair<int, int>> WinningDrags(const STrapDoorBoard& board)
{
    std::vector<std::pair<int, int>> drags;
    for (size_t index = 0; index < board.finals.size(); ++index)
        drags.emplace_back(static_cast<int>(index), board.finals[index] == 0 ? kDragStep : board.finals[index]);
    return drags;
}

void BuildTrapDoorBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                        const STrapDoorBoard& board)
{
    const size_t count = board.finals.size();
    const size_t rows = std::max<size_t>(1, (count + kColumns - 1) / kColumns);
    const vec2 size{kCell * static_cast<float>(std::min<size_t>(std::max<size_t>(count, 1), kColumns)),
                    kCell * static_cast<float>(rows)};
    auto frame = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(frame != nullptr);
    auto door = t.Make<CTrapDoorMinigame>("Door", frame);
    auto grips = t.Placed<CPanel>("Grips", frame, {0.0f, 0.0f}, size);
    auto images = t.Placed<CPanel>("Images", frame, {0.0f, 0.0f}, size);
    RC_ASSERT(door && grips && images);
    // The panels only hold the pieces: the pointer goes through them.
    grips->SetNoInput(true);
    images->SetNoInput(true);
    t.Refer(door, "Sickle MG objects", grips);
    t.Refer(door, "Sickle images", images);
    for (size_t index = 0; index < count; ++index) {
        const vec2 centre{kCell * (static_cast<float>(index % kColumns) + 0.5f),
                          kCell * (static_cast<float>(index / kColumns) + 0.5f)};
        auto grip = t.Placed<CMinigameObject>("Grip" + std::to_string(index), grips,
                                              centre - vec2(kGrip, kGrip) * 0.5f, {kGrip, kGrip});
        auto image = t.Placed<CMinigameObject>("Image" + std::to_string(index), images, centre, {1.0f, 1.0f});
        RC_ASSERT(grip && image);
        door->FindProperty("Sickle Final Angle " + std::to_string(index + 1), "")
            ->SetFloat(static_cast<float>(board.finals[index]));
    }
    door->FindProperty("Minimum Angle factor", "")->SetFloat(board.share);
    door->FindProperty("Dock sickle time", "")->SetFloat(board.dockTime);
    t.ListActions(door, {"OnFinished"});
    t.WireRoom(door);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, TrapDoor, ())
{
    const STrapDoorBoard board = *GenTrapDoorBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.minigame = "Door";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildTrapDoorBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.finals.size(); ++index)
        drawn.pieces.push_back(GripName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return Drags(t, board, WinningDrags(board), false); };
    drawn.random = [board](DrawnBoardTest& t) { return Drags(t, board, board.random, true); };
    CheckBoard(drawn);
}

} // namespace drawn_trap_door
} // namespace
} // namespace Kelvo::test
