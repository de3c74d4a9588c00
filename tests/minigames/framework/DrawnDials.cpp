#include "tests/minigames/framework/DrawnDials.h"

#include "logic/actions/MinigameActions.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Label.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Kelvo::test {

namespace {

constexpr float kDialSize = 200.0f;
constexpr float kDigitAngle = 0.62831855f;
// Where the pointer goes round, as a fraction of the dial's size from its middle.
constexpr float kRim = 0.4f;
const vec2 kBoardSize{360.0f, 280.0f};
// Radians between two moves of the pointer.
constexpr float kMoveAngle = 0.2f;
constexpr float kDialFullTurnOfSpots = 6.2831855f;

float Distance(const vec2& a, const vec2& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

} // namespace

void BuildDialBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                    const std::function<std::shared_ptr<CPanel>(const std::shared_ptr<CHierarchyObject>&)>& makeDial)
{
    auto minigame = t.Placed<CTestMinigame>("Board", parent, {0.0f, 0.0f}, kBoardSize);
    RC_ASSERT(minigame != nullptr);
    auto dial = makeDial(minigame);
    RC_ASSERT(dial != nullptr);
    dial->SetWidth(kDialSize);
    dial->SetHeight(kDialSize);
    dial->SetPivot({kDialSize * 0.5f, kDialSize * 0.5f});
    dial->SetPosition({20.0f + kDialSize * 0.5f, 20.0f + kDialSize * 0.5f});
    // A piece without a texture takes no input.
    dial->SetTextureName("dial.png");
    for (int place = 1; place <= 5; ++place) {
        auto label = t.Placed<CLabel>("Label" + std::to_string(place), minigame,
                                      {60.0f * static_cast<float>(place) - 40.0f, 235.0f}, {50.0f, 30.0f});
        RC_ASSERT(label != nullptr);
        t.Refer(dial, "Label" + std::to_string(place), label);
    }
    auto reset = t.Placed<CPanel>("Reset", minigame, {260.0f, 40.0f}, {70.0f, 50.0f});
    auto call = t.MakeNamed("CCallFunctionAction", "OnClick_Reset", reset);
    RC_ASSERT(reset && call);
    t.Refer(call, "Object", dial);
    SetLibraryField(call, "Function", "Reset");
    t.ListActions(reset, {"OnClick"});
    t.Refer(t.Make<CFinishMinigameAction>("OnSequenceCompleted_Finish", dial), "Target", minigame);
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

std::vector<std::pair<std::string, vec2>> DialRimSpots()
{
    // Close enough that the circle between two of them stays inside the
    // screen's margin.
    constexpr int kSpots = 16;
    std::vector<std::pair<std::string, vec2>> spots;
    for (int index = 0; index < kSpots; ++index) {
        const float at = kDialFullTurnOfSpots * static_cast<float>(index) / static_cast<float>(kSpots);
        spots.emplace_back("Dial", vec2{0.5f, 0.5f} + vec2{std::cos(at), std::sin(at)} * kRim);
    }
    return spots;
}

Kelvo::Test::SPlayStep DialStep(DrawnBoardTest& t, const SDialMove& move, int waitFrames)
{
    Kelvo::Test::SPlayStep step;
    step.waitFrames = waitFrames;
    if (move.reset) {
        step = t.ClickPiece("Reset");
        step.waitFrames = waitFrames;
        return step;
    }
    step.what = "a turn by " + std::to_string(move.digits) + " digits";
    step.act = [&t, digits = move.digits] {
        const std::string dial = t.PiecePath("Dial");
        const vec2 centre = t.Centre(dial);
        // The pointer goes round on the screen, inside the dial however its
        // parents scale it: the board is not turned within them.
        const std::string board = t.BoardPath();
        const vec2 corner = t.Point(board, {0.0f, 0.0f});
        const float scale = std::min(Distance(t.Point(board, {1.0f, 0.0f}), corner) / kBoardSize.x,
                                     Distance(t.Point(board, {0.0f, 1.0f}), corner) / kBoardSize.y);
        const float radius = kRim * kDialSize * scale;
        const float angle = static_cast<float>(digits) * kDigitAngle;
        const int moves = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kMoveAngle)));
        std::vector<vec2> points;
        for (int index = 0; index <= moves; ++index) {
            const float at = -1.0f + angle * static_cast<float>(index) / static_cast<float>(moves);
            points.push_back(centre + vec2{std::cos(at), std::sin(at)} * radius);
        }
        t.MouseMove(points.front());
        if (digits == 0)
            t.Click(points.front());
        else
            t.MouseDrag(points);
    };
    return step;
}

} // namespace Kelvo::test
