// Fish rings drawn at random: any of the four rings present (one to four,
// the others left unreferenced), each of two to twelve positions turning
// either way, at one of a few speeds, with a knob per ring (a missing
// ring's knob included) whose click calls the ring's turn. The seeded start
// sets every ring away from home; the winning play presses each ring's knob
// until it has come round, every turn waited out. The oracle plays the rule:
// a press moves its ring one position on, a missing ring's press does
// nothing, and the board finishes in the frame after the turn that leaves
// every ring on a whole number of full turns; after that it stays finished.
// Not drawn: a press while a turn still runs, rings standing between two
// positions, rings of fewer than two positions and no speed (turned down at
// the start).
#include "minigames/library/fish_rings/FishMinigame.h"

#include "core/reflection/Property.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kFishTurn = 2.0f * std::numbers::pi_v<float>;
const std::array<const char*, 4> kFishRings = {"Outmost Ring", "Outer Ring", "Inner Ring", "Inmost Ring"};
const std::array<const char*, 4> kFishTurns = {"RotateOutmost", "RotateOuter", "RotateInner", "RotateInmost"};
constexpr float kFishKnob = 40.0f;
constexpr float kFishArea = 200.0f;

struct SFishRing
{
    bool present = true;
    bool clockwise = true;
    int steps = 2;
};

struct SFishBoard
{
    std::array<SFishRing, 4> rings;
    // Rotations a second.
    int speed = 2;
    uint32_t seed = 1;
    std::vector<int> random;
};

void showValue(const SFishBoard& board, std::ostream& out)
{
    out << "rings";
    for (const SFishRing& ring : board.rings) {
        if (ring.present)
            out << " [" << ring.steps << (ring.clockwise ? " clockwise]" : " counter-clockwise]");
        else
            out << " [none]";
    }
    out << ", " << board.speed << " rotations a second, seed " << board.seed << "; random presses";
    for (int press : board.random)
        out << " " << press;
}

rc::Gen<SFishBoard> GenFishBoard()
{
    const auto ring = rc::gen::apply(
        [](bool present, bool clockwise, int steps) { return SFishRing{present, clockwise, steps}; },
        rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(),
        rc::gen::weightedOneOf<int>({{3, rc::gen::just(2)}, {3, rc::gen::inRange(3, 7)}, {1, rc::gen::just(12)}}));
    return rc::gen::suchThat(
        rc::gen::apply(
            [](SFishRing a, SFishRing b, SFishRing c, SFishRing d, int speed, uint32_t seed,
               std::vector<int> random) {
                return SFishBoard{{a, b, c, d}, speed, seed, std::move(random)};
            },
            ring, ring, ring, ring, rc::gen::element(2, 3, 6), rc::gen::inRange<uint32_t>(1, 100000),
            rc::gen::resize(10, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 4)))),
        [](const SFishBoard& board) {
            for (const SFishRing& ring : board.rings)
                if (ring.present)
                    return true;
            return false;
        });
}

std::string FishKnob(int ring)
{
    return "Knob" + std::to_string(ring);
}

// Positions away from home in each ring's own direction; finished once all
// stand at home after a turn.
struct SFishOracle
{
    std::array<int, 4> away{};
    bool finished = false;

    void Press(const SFishBoard& board, int ring)
    {
        const SFishRing& at = board.rings[static_cast<size_t>(ring)];
        if (finished || !at.present)
            return;
        away[static_cast<size_t>(ring)] = (away[static_cast<size_t>(ring)] + 1) % at.steps;
        finished = true;
        for (size_t index = 0; index < 4; ++index)
            finished = finished && (!board.rings[index].present || away[index] == 0);
    }
};

// The rings as the seeded start left them on the entered board.
SFishOracle FishStart(DrawnBoardTest& t, const SFishBoard& board)
{
    SFishOracle oracle;
    for (size_t index = 0; index < 4; ++index) {
        const SFishRing& ring = board.rings[index];
        if (!ring.present)
            continue;
        auto widget = t.At<CPanel>(t.PiecePath(kFishRings[index]));
        RC_ASSERT(widget != nullptr);
        const float quotient = widget->GetRotation() / (kFishTurn / static_cast<float>(ring.steps));
        const long away = std::lround(std::fabs(quotient));
        RC_ASSERT(std::fabs(std::fabs(quotient) - static_cast<float>(away)) < 1e-3f);
        RC_ASSERT((quotient > 0.0f) == ring.clockwise);
        RC_ASSERT(away >= 1 && away < ring.steps);
        oracle.away[index] = static_cast<int>(away);
    }
    return oracle;
}

// Frames a turn of the slowest ring takes, its test and a margin.
int FishWaitFrames(const SFishBoard& board)
{
    int fewest = 12;
    for (const SFishRing& ring : board.rings)
        if (ring.present)
            fewest = std::min(fewest, ring.steps);
    const float seconds = 1.0f / (static_cast<float>(fewest) * static_cast<float>(board.speed));
    return static_cast<int>(std::ceil(seconds * 60.0f)) + 4;
}

SDrawnSteps FishPresses(DrawnBoardTest& t, const SFishBoard& board, const std::vector<int>& presses)
{
    return PressSteps(t, FishStart(t, board), board, presses, FishKnob, FishWaitFrames(board));
}

// Each ring's knob pressed until the ring has come round.
std::vector<int> WinningFishPresses(DrawnBoardTest& t, const SFishBoard& board)
{
    const SFishOracle start = FishStart(t, board);
    std::vector<int> presses;
    for (int index = 0; index < 4; ++index) {
        const SFishRing& ring = board.rings[static_cast<size_t>(index)];
        if (ring.present)
            presses.insert(presses.end(), static_cast<size_t>(ring.steps - start.away[static_cast<size_t>(index)]),
                           index);
    }
    return presses;
}

void BuildFishBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SFishBoard& board)
{
    auto fish = t.Placed<CFishMinigame>("Board", parent, {0.0f, 0.0f}, {kFishArea + 2.0f * kFishKnob, kFishArea});
    RC_ASSERT(fish != nullptr);
    SetLibraryField(fish, "Rotation speed", std::to_string(board.speed));
    for (size_t index = 0; index < 4; ++index) {
        const SFishRing& ring = board.rings[index];
        const std::string group = kFishRings[index];
        SetLibraryField(fish, "Possible steps", std::to_string(ring.steps), &group);
        SetLibraryField(fish, "Rotates clockwise", ring.clockwise ? "1" : "0", &group);
        if (ring.present) {
            const float size = kFishArea - 40.0f * static_cast<float>(index);
            const float corner = (kFishArea - size) * 0.5f;
            auto widget = t.Placed<CPanel>(kFishRings[index], fish, {corner, corner}, {size, size});
            RC_ASSERT(widget != nullptr);
            widget->SetPivot({size / 2.0f, size / 2.0f});
            widget->SetPosition({corner + size / 2.0f, corner + size / 2.0f});
            widget->SetNoInput(true);
            std::shared_ptr<IProperty> property = fish->FindProperty(kFishRings[index], group);
            RC_ASSERT(property != nullptr);
            property->SetId(widget->GetGUID());
        }
        auto knob = t.Placed<CPanel>(FishKnob(static_cast<int>(index)), fish,
                                     {kFishArea + kFishKnob * 0.5f, 10.0f + 50.0f * static_cast<float>(index)},
                                     {kFishKnob, kFishKnob});
        RC_ASSERT(knob != nullptr);
        RC_ASSERT(knob->ConnectTrigger("OnClick", fish, kFishTurns[index]));
    }
    t.ListActions(fish, {"OnFinished"});
    t.WireRoom(fish);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, FishRings, ())
{
    const SFishBoard board = *GenFishBoard();
    int present = 0;
    for (const SFishRing& ring : board.rings)
        present += ring.present ? 1 : 0;
    RC_TAG(present);
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.seed = board.seed;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildFishBoard(t, parent, board);
    };
    for (int index = 0; index < 4; ++index)
        drawn.pieces.push_back(FishKnob(index));
    drawn.winning = [board](DrawnBoardTest& t) { return FishPresses(t, board, WinningFishPresses(t, board)); };
    drawn.random = [board](DrawnBoardTest& t) { return FishPresses(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
