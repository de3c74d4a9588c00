// Claw machines drawn at random: one to three rows and columns of lines
// (claw places from one line crossing apart to four by four), spaced 30 to 60
// points, the edges leaning by none or a drawn skew each, the claw's start on
// its first crossing, the prize and the drop anywhere (on one crossing
// together included). Steps are the move commands and the release sent by
// buttons, and pushes of the joystick's knob, aimed in the joystick's own
// space. The winning play moves the claw to the prize columns first, releases
// it, moves it to the drop and releases it again. The oracle plays the rule: a
// move changes the claw's crossing by one, held inside the grid; a release
// with the prize over the drop finishes the board, elsewhere with the prize
// drops it, and without it picks it when over the prize's crossing; a
// finished board takes nothing more. After every step the claw is drawn over
// its crossing as the machine draws it, scaled and turned with its parents;
// the claw travels on the screen, so the waits and whether a push steps once
// are measured there. The skip finishes. Not drawn: grids of no lines (only
// data written outside the editor holds them), pushes where one claw step is
// drawn shorter than 30 points (a push could then step twice, so those boards
// move by commands), moves during a step or a scenario (every step waits for
// them), and far scales.
#include "minigames/library/collection_b/AutomatJoystick.h"
#include "minigames/library/collection_b/AutomatMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_automat {
namespace {

constexpr float kStick = 100.0f;
constexpr float kButton = 40.0f;
// The claw's speed, in points a second.
constexpr float kClawSpeed = 100.0f;
// A push steps once when one claw step outlasts the push and the knob's return.
constexpr float kLongestPushed = 30.0f;
constexpr float kScenarioSeconds = 0.1f;
constexpr int kRelease = 4;
const char* const kCommands[] = {"moveleft", "moveup", "moveright", "movedown", "release"};
const char* const kButtons[] = {"Left", "Up", "Right", "Down", "Release"};

struct SClawCell
{
    int column = 0;
    int row = 0;
    bool operator==(const SClawCell&) const = default;
};

// A move (0 to 3: left, up, right, down) or the release (4), by a button or
// by the knob.
struct SClawMove
{
    int what = kRelease;
    bool pushed = false;
};

struct SClawBoard
{
    int columns = 1;
    int rows = 1;
    float columnWidth = 40.0f;
    float rowHeight = 40.0f;
    float skew1 = 0.0f;
    float skew2 = 0.0f;
    SClawCell prize;
    SClawCell drop;
    std::vector<bool> winningPushes;
    std::vector<SClawMove> random;
};

void showValue(const SClawBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " lines of " << board.columnWidth << " x " << board.rowHeight
        << ", skews " << board.skew1 << " and " << board.skew2 << ", prize " << board.prize.column << ":"
        << board.prize.row << ", drop " << board.drop.column << ":" << board.drop.row << "; random";
    for (const SClawMove& move : board.random)
        out << " " << kButtons[move.what] << (move.pushed ? "(knob)" : "");
}

rc::Gen<SClawBoard> GenClawBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 4), rc::gen::inRange(1, 4)), [](auto shape) {
        const int columns = shape.first;
        const int rows = shape.second;
        const auto cell = rc::gen::apply([](int column, int row) { return SClawCell{column, row}; },
                                         rc::gen::inRange(0, columns + 1), rc::gen::inRange(0, rows + 1));
        const auto move = rc::gen::apply([](int what, bool pushed) { return SClawMove{what, pushed}; },
                                         rc::gen::inRange(0, 5), rc::gen::arbitrary<bool>());
        const auto skew = rc::gen::element(0.0f, 0.2f, 0.5235988f);
        return rc::gen::apply(
            [columns, rows](float width, float height, float skew1, float skew2, SClawCell prize, SClawCell drop,
                            std::vector<bool> pushes, std::vector<SClawMove> random) {
                return SClawBoard{columns, rows,  width,           height,           skew1,
                                  skew2,   prize, drop,            std::move(pushes), std::move(random)};
            },
            rc::gen::element(30.0f, 45.0f, 60.0f), rc::gen::element(30.0f, 45.0f, 60.0f), skew, skew, cell, cell,
            rc::gen::container<std::vector<bool>>(16, rc::gen::arbitrary<bool>()),
            rc::gen::resize(8, rc::gen::container<std::vector<SClawMove>>(move)));
    });
}

// Where the claw stands on a crossing, from the machine's corner.
vec2 Offset(const SClawBoard& board, const SClawCell& cell)
{
    const float width = board.columnWidth * static_cast<float>(board.columns);
    const float height = board.rowHeight * static_cast<float>(board.rows);
    const float y = static_cast<float>(cell.row) * board.rowHeight;
    const float left = (height - y) / std::tan(1.5707964f - board.skew1);
    const float right = (height - y) / std::tan(1.5707964f - board.skew2);
    const float column = static_cast<float>(cell.column);
    return {column * (width / static_cast<float>(board.columns)) + left +
                (right - left) * column / static_cast<float>(board.rows + 1),
            y};
}

SClawCell Moved(const SClawBoard& board, SClawCell cell, int direction)
{
    static const int kColumns[] = {-1, 0, 1, 0};
    static const int kRows[] = {0, -1, 0, 1};
    cell.column = std::clamp(cell.column + kColumns[direction], 0, board.columns);
    cell.row = std::clamp(cell.row + kRows[direction], 0, board.rows);
    return cell;
}

float Length(const vec2& way)
{
    return std::sqrt(way.x * way.x + way.y * way.y);
}

// Where the crossing is drawn on the screen: its offset through the
// machine's transform, from its pivot.
vec2 Drawn(DrawnBoardTest& t, const SClawBoard& board, const SClawCell& cell)
{
    return t.PointOfLocal(t.PiecePath("Machine"), Offset(board, cell));
}

// Whether a push steps the claw once: every step long enough on the screen,
// where the claw travels.
bool PushesStepOnce(DrawnBoardTest& t, const SClawBoard& board)
{
    for (int column = 0; column <= board.columns; ++column)
        for (int row = 0; row <= board.rows; ++row)
            for (int direction = 2; direction < 4; ++direction) {
                const SClawCell from{column, row};
                const SClawCell to = Moved(board, from, direction);
                if (!(to == from) && Length(Drawn(t, board, to) - Drawn(t, board, from)) < kLongestPushed)
                    return false;
            }
    return true;
}

// The claw drawn over the crossing it stands on.
void ExpectClawOver(DrawnBoardTest& t, const SClawBoard& board, const SClawCell& cell)
{
    const vec2 claw = t.PointOfLocal(t.PiecePath("Claw"), {0.0f, 0.0f});
    const vec2 over = Drawn(t, board, cell);
    if (Length(claw - over) > 0.05f)
        RC_FAIL("the claw is drawn at " + std::to_string(claw.x) + ", " + std::to_string(claw.y) + ", its crossing " +
                std::to_string(cell.column) + ":" + std::to_string(cell.row) + " at " + std::to_string(over.x) +
                ", " + std::to_string(over.y));
}

struct SClawOracle
{
    SClawCell at;
    bool picked = false;
    bool finished = false;

    void Move(const SClawBoard& board, int what)
    {
        if (finished)
            return;
        if (what < kRelease) {
            at = Moved(board, at, what);
        } else if (picked) {
            finished = at == board.drop;
            picked = finished;
        } else {
            picked = at == board.prize;
        }
    }
};

Kelvo::Test::SPlayStep PushStep(DrawnBoardTest& t, int direction)
{
    static const vec2 kWays[] = {{-50.0f, 0.0f}, {0.0f, -50.0f}, {50.0f, 0.0f}, {0.0f, 50.0f}};
    const std::string stick = t.PiecePath("Stick");
    const vec2 way = kWays[direction];
    return {std::string("push ") + kButtons[direction], [&t, stick, way] {
                auto joystick = t.At<CAutomatJoystick>(stick);
                RC_ASSERT(joystick != nullptr);
                const vec2 knob = joystick->GetKnobPosition();
                const vec2 size{joystick->GetWidth(), joystick->GetHeight()};
                const vec2 from = t.Point(stick, {knob.x / size.x, knob.y / size.y});
                const vec2 to = t.Point(stick, {(knob.x + way.x) / size.x, (knob.y + way.y) / size.y});
                t.MouseDrag(BoardPlayTest::Line(from, to, 5));
            }};
}

SDrawnSteps Moves(DrawnBoardTest& t, const SClawBoard& board, const std::vector<SClawMove>& moves)
{
    const bool pushes = PushesStepOnce(t, board);
    SClawOracle oracle;
    SDrawnSteps play;
    // A board finished before the oracle's win was skipped: its claw stands
    // where the skip left it, which the oracle does not follow. Told afresh
    // in every play, at its first step.
    auto skipped = std::make_shared<bool>(false);
    for (const SClawMove& move : moves) {
        const SClawCell from = oracle.at;
        Kelvo::Test::SPlayStep step =
            move.pushed && pushes && move.what < kRelease ? PushStep(t, move.what) : t.ClickPiece(kButtons[move.what]);
        // Where the last step left the claw, then this step.
        step.act = [&t, &board, from, skipped, first = play.steps.empty(), finished = oracle.finished,
                    act = step.act] {
            if (first)
                *skipped = false;
            auto machine = t.At<CAutomatMinigame>(t.PiecePath("Machine"));
            *skipped = *skipped || (machine && machine->IsFinished() && !finished);
            if (!*skipped)
                ExpectClawOver(t, board, from);
            act();
        };
        oracle.Move(board, move.what);
        // The claw's travel on the screen, the knob's return, or the scenarios.
        const float travel = Length(Drawn(t, board, oracle.at) - Drawn(t, board, from)) / kClawSpeed;
        step.waitFrames = move.what < kRelease ? static_cast<int>(std::ceil(travel * 60.0f)) + 14
                                               : static_cast<int>(std::ceil(kScenarioSeconds * 2.0f * 60.0f)) + 8;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    play.steps.push_back({"the claw at rest", [&t, &board, skipped, at = oracle.at, finished = oracle.finished] {
                              auto machine = t.At<CAutomatMinigame>(t.PiecePath("Machine"));
                              if (!*skipped && !(machine && machine->IsFinished() && !finished))
                                  ExpectClawOver(t, board, at);
                          }});
    play.finished.push_back(oracle.finished);
    return play;
}

std::vector<SClawMove> WinningMoves(const SClawBoard& board)
{
    std::vector<SClawMove> moves;
    SClawCell at;
    auto walk = [&](const SClawCell& to) {
        while (at.column != to.column) {
            const int direction = at.column < to.column ? 2 : 0;
            moves.push_back({direction, board.winningPushes[moves.size() % board.winningPushes.size()]});
            at = Moved(board, at, direction);
        }
        while (at.row != to.row) {
            const int direction = at.row < to.row ? 3 : 1;
            moves.push_back({direction, board.winningPushes[moves.size() % board.winningPushes.size()]});
            at = Moved(board, at, direction);
        }
        moves.push_back({kRelease, false});
    };
    walk(board.prize);
    walk(board.drop);
    return moves;
}

void BuildClawBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SClawBoard& board)
{
    const vec2 machineSize{board.columnWidth * static_cast<float>(board.columns),
                           board.rowHeight * static_cast<float>(board.rows)};
    // The machine leans right by its skews: room for its far corner.
    const float lean = machineSize.y * std::tan(std::max(board.skew1, board.skew2));
    const float top = std::max(machineSize.y, kStick) + 10.0f;
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {std::max(machineSize.x + lean, 5.0f * (kButton + 10.0f)) + kStick + 20.0f,
                                     top + kButton + 10.0f});
    auto machine = t.Placed<CAutomatMinigame>("Machine", holder, {0.0f, 0.0f}, machineSize);
    auto claw = t.Placed<CWidget>("Claw", holder, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto stick = t.Placed<CAutomatJoystick>("Stick", holder, {std::max(machineSize.x + lean, 5.0f * (kButton + 10.0f)) + 10.0f, 0.0f},
                                            {kStick, kStick});
    RC_ASSERT(holder && machine && claw && stick);
    claw->SetNoInput(true);
    SetLibraryField(machine, "Vertical Lines", std::to_string(board.columns));
    SetLibraryField(machine, "Horizontal Lines", std::to_string(board.rows));
    SetLibraryField(machine, "Skew Angle 1", std::to_string(board.skew1));
    SetLibraryField(machine, "Skew Angle 2", std::to_string(board.skew2));
    SetLibraryField(machine, "Target Pos", std::to_string(board.prize.column) + ":" + std::to_string(board.prize.row));
    SetLibraryField(machine, "Drop Pos", std::to_string(board.drop.column) + ":" + std::to_string(board.drop.row));
    t.Refer(machine, "Claw Reference", claw);
    t.Refer(machine, "Joystick Reference", stick);
    for (const char* name : {"Release", "Grab", "Drop"})
        t.Refer(machine, std::string("Claw ") + name + " Scenario", t.MakeTimedScenario(name, kScenarioSeconds, machine));
    for (int index = 0; index <= kRelease; ++index)
        RC_ASSERT(t.SendButton(kButtons[index], holder, {(kButton + 10.0f) * static_cast<float>(index), top},
                               {kButton, kButton}, machine, kCommands[index]) != nullptr);
    t.ListActions(machine, {"OnFinished"});
    t.WireRoom(machine);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Automat, ())
{
    const SClawBoard board = *GenClawBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildClawBoard(t, parent, board);
    };
    drawn.pieces = {"Stick", "Left", "Up", "Right", "Down", "Release"};
    drawn.minigame = "Machine";
    // The plays' steps hold the board by reference: it outlives them.
    drawn.winning = [&board](DrawnBoardTest& t) { return Moves(t, board, WinningMoves(board)); };
    drawn.random = [&board](DrawnBoardTest& t) { return Moves(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_automat
