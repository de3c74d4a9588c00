// Invitation boards drawn at random: one to three left pins and none to two
// right ones on a grid of 70 points (neighbours in a row, a column and on a
// diagonal), each requiring its own gear, with none to two decoys; the gears
// wait in the slots of the two containers, either of them possibly empty,
// with up to two slots to spare. Required gears are as wide as the closest
// pins allow with the drawn tolerance (touching included); decoys are of any
// width. The winning play moves each required gear from its slot onto its pin
// by two clicks; a random play moves drawn gears into drawn boxes (a number
// past the last box taken round them). The oracle plays the rule: a gear goes
// into an empty slot, or onto an empty pin when half its width reaches no
// empty pin's centre and overlaps no other pin's gear by more than the
// tolerance; the placement on a pin while every other pin holds its required
// gear solves the board, whatever gear it is, and the pins' closing turn ends
// it. Not drawn: moves the board refuses (a gear too wide for the pin, a full
// box: the held gear's way back is the inventory's), drags, pins without a
// required gear.
#include "minigames/library/invitation/InvitationMinigame.h"
#include "minigames/library/invitation/InvitationPinsAndGears.h"

#include "game/items/Inventory.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/InputReach.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kInviteGrid = 70.0f;
constexpr float kInvitePin = 56.0f;
// The closing turn's seconds.
constexpr float kInviteTurn = 0.1f;

struct SInviteBoard
{
    // Pins as cells of a 2 x 2 grid per side: left pins, then right ones.
    std::vector<int> leftPins;
    std::vector<int> rightPins;
    int tolerance = 0;
    // Per gear (the required ones in pin order, then the decoys): its width
    // and its slot's side (0 left, 1 right).
    std::vector<int> widths;
    std::vector<int> sides;
    int decoys = 0;
    std::vector<int> spareSlots{0, 0};
    // Drawn moves: a gear and a box (pins first, then the slots).
    std::vector<std::pair<int, int>> random;

    int Pins() const { return static_cast<int>(leftPins.size() + rightPins.size()); }
};

vec2 InvitePinAt(const SInviteBoard& board, int pin)
{
    const bool left = pin < static_cast<int>(board.leftPins.size());
    const int cell = left ? board.leftPins[static_cast<size_t>(pin)]
                          : board.rightPins[static_cast<size_t>(pin) - board.leftPins.size()];
    return {kInviteGrid * static_cast<float>((left ? 0 : 2) + cell % 2), kInviteGrid * static_cast<float>(cell / 2)};
}

void showValue(const SInviteBoard& board, std::ostream& out)
{
    out << "pins";
    for (int pin = 0; pin < board.Pins(); ++pin) {
        const vec2 at = InvitePinAt(board, pin);
        out << " (" << at.x << "," << at.y << ")";
    }
    out << " (" << board.leftPins.size() << " left), tolerance " << board.tolerance << "; gears";
    for (size_t gear = 0; gear < board.widths.size(); ++gear)
        out << " " << board.widths[gear] << (board.sides[gear] == 0 ? "L" : "R")
            << (static_cast<int>(gear) >= board.Pins() ? "(decoy)" : "");
    out << "; spare slots " << board.spareSlots[0] << "/" << board.spareSlots[1] << "; random moves";
    for (const auto& [gear, box] : board.random)
        out << " " << gear << "->" << box;
}

rc::Gen<SInviteBoard> GenInviteBoard()
{
    const auto cells = [](int least, int most) {
        return rc::gen::mapcat(rc::gen::inRange(least, most + 1), [](int count) {
            return rc::gen::unique<std::vector<int>>(static_cast<size_t>(count), rc::gen::inRange(0, 4));
        });
    };
    return rc::gen::mapcat(
        rc::gen::tuple(cells(1, 3), cells(0, 2), rc::gen::element(0, 6, 20), rc::gen::inRange(0, 3)),
        [](auto drawn) {
            auto [left, right, tolerance, decoys] = drawn;
            SInviteBoard shape;
            shape.leftPins = left;
            shape.rightPins = right;
            shape.tolerance = tolerance;
            shape.decoys = decoys;
            const int pins = shape.Pins();
            // The widest gear every pin can hold with every other pin full:
            // two neighbours' halves meet within the tolerance.
            float closest = 1e9f;
            for (int a = 0; a < pins; ++a)
                for (int b = a + 1; b < pins; ++b) {
                    const vec2 d = InvitePinAt(shape, a) - InvitePinAt(shape, b);
                    closest = std::min(closest, std::sqrt(d.x * d.x + d.y * d.y));
                }
            const int widest = std::min(160, static_cast<int>(std::floor(closest)) + tolerance);
            const int gears = pins + decoys;
            return rc::gen::apply(
                [shape](std::vector<int> widths, std::vector<int> sides, std::vector<int> spare,
                        std::vector<std::pair<int, int>> random) {
                    SInviteBoard board = shape;
                    board.widths = std::move(widths);
                    board.sides = std::move(sides);
                    board.spareSlots = std::move(spare);
                    board.random = std::move(random);
                    return board;
                },
                rc::gen::apply(
                    [pins](std::vector<int> required, std::vector<int> decoys) {
                        required.resize(static_cast<size_t>(pins));
                        required.insert(required.end(), decoys.begin(), decoys.end());
                        return required;
                    },
                    rc::gen::container<std::vector<int>>(
                        static_cast<size_t>(pins),
                        rc::gen::weightedOneOf<int>({{1, rc::gen::just(widest)}, {2, rc::gen::inRange(16, widest + 1)}})),
                    rc::gen::container<std::vector<int>>(static_cast<size_t>(decoys), rc::gen::inRange(16, 161))),
                rc::gen::container<std::vector<int>>(static_cast<size_t>(gears), rc::gen::inRange(0, 2)),
                rc::gen::container<std::vector<int>>(2, rc::gen::inRange(0, 3)),
                rc::gen::resize(10, rc::gen::container<std::vector<std::pair<int, int>>>(rc::gen::pair(
                                        rc::gen::inRange(0, gears), rc::gen::inRange(0, pins + gears + 4)))));
        });
}

// The boxes: the pins, then each side's slots (its gears', then the spare ones).
struct SInviteLayout
{
    std::vector<std::string> paths;
    std::vector<vec2> at;
    int pins = 0;
    // Per gear, its first box.
    std::vector<int> start;
};

SInviteLayout InviteLayout(const SInviteBoard& board)
{
    SInviteLayout layout;
    layout.pins = board.Pins();
    for (int pin = 0; pin < layout.pins; ++pin) {
        const bool left = pin < static_cast<int>(board.leftPins.size());
        layout.paths.push_back(std::string(left ? "LeftPins" : "RightPins") + ".P" + std::to_string(pin));
        layout.at.push_back(InvitePinAt(board, pin));
    }
    layout.start.assign(board.widths.size(), -1);
    for (int side = 0; side < 2; ++side) {
        int slot = 0;
        auto add = [&](int gear) {
            layout.paths.push_back(std::string(side == 0 ? "LeftSlots" : "RightSlots") + ".S" + std::to_string(slot));
            layout.at.push_back({kInviteGrid * static_cast<float>(2 * side + slot % 2),
                                 kInviteGrid * static_cast<float>(2 + slot / 2) + 20.0f});
            if (gear >= 0)
                layout.start[static_cast<size_t>(gear)] = static_cast<int>(layout.paths.size()) - 1;
            ++slot;
        };
        for (size_t gear = 0; gear < board.sides.size(); ++gear)
            if (board.sides[gear] == side)
                add(static_cast<int>(gear));
        for (int spare = 0; spare < board.spareSlots[static_cast<size_t>(side)]; ++spare)
            add(-1);
    }
    return layout;
}

// Which gear each box holds; the rule's answer to a placement.
struct SInviteOracle
{
    const SInviteBoard* board = nullptr;
    const SInviteLayout* layout = nullptr;
    std::vector<int> holds;
    bool finished = false;

    int BoxOf(int gear) const
    {
        const auto found = std::find(holds.begin(), holds.end(), gear);
        return found == holds.end() ? -1 : static_cast<int>(found - holds.begin());
    }
    bool Fits(int pin, int gear) const
    {
        const float half = static_cast<float>(board->widths[static_cast<size_t>(gear)]) * 0.5f;
        for (int other = 0; other < layout->pins; ++other) {
            if (other == pin)
                continue;
            const vec2 d = layout->at[static_cast<size_t>(pin)] - layout->at[static_cast<size_t>(other)];
            float room = std::sqrt(d.x * d.x + d.y * d.y);
            const int held = holds[static_cast<size_t>(other)];
            if (held >= 0)
                room -= static_cast<float>(board->widths[static_cast<size_t>(held)]) * 0.5f -
                        static_cast<float>(board->tolerance);
            if (half > room)
                return false;
        }
        return true;
    }
    // Whether the board takes the gear into the box: the gear is in the
    // hand by then, its box empty.
    bool Accepts(int gear, int box) const
    {
        if (finished || holds[static_cast<size_t>(box)] >= 0 || BoxOf(gear) < 0)
            return false;
        SInviteOracle held = *this;
        held.holds[static_cast<size_t>(BoxOf(gear))] = -1;
        return box >= layout->pins || held.Fits(box, gear);
    }
    void Move(int gear, int box)
    {
        holds[static_cast<size_t>(BoxOf(gear))] = -1;
        if (box < layout->pins) {
            bool solved = true;
            for (int pin = 0; pin < layout->pins; ++pin)
                solved = solved && (pin == box || holds[static_cast<size_t>(pin)] == pin);
            finished = solved;
        }
        holds[static_cast<size_t>(box)] = gear;
    }
};

SDrawnSteps InviteMoves(DrawnBoardTest& t, const SInviteBoard& board, const std::vector<std::pair<int, int>>& moves)
{
    const SInviteLayout layout = InviteLayout(board);
    SInviteOracle oracle{&board, &layout, std::vector<int>(layout.paths.size(), -1)};
    for (size_t gear = 0; gear < layout.start.size(); ++gear)
        oracle.holds[static_cast<size_t>(layout.start[gear])] = static_cast<int>(gear);
    SDrawnSteps play;
    for (const auto& [gear, drawn] : moves) {
        // A drawn box past the board's last is taken round its boxes.
        const int box = drawn % static_cast<int>(layout.paths.size());
        if (!oracle.Accepts(gear, box))
            continue;
        const std::string from = t.PiecePath("Card." + layout.paths[static_cast<size_t>(oracle.BoxOf(gear))]);
        const std::string to = t.PiecePath("Card." + layout.paths[static_cast<size_t>(box)]);
        oracle.Move(gear, box);
        play.steps.push_back({"gear " + std::to_string(gear) + " to " + layout.paths[static_cast<size_t>(box)],
                              [&t, from, to] {
                                  t.ClickOn(from);
                                  t.ClickOn(to);
                                  // The held gear's entry in the input filter is
                                  // emptied, not gone, until a pick prunes it; the
                                  // board turning after the last gear takes no
                                  // pick, a re-entry clears the filter. A probe
                                  // picks as the pointer would.
                                  Kelvo::Test::TakeInputReach(t.PlayMap());
                              },
                              oracle.finished ? static_cast<int>(kInviteTurn * 60.0f) + 4 : 3});
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildInviteBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SInviteBoard& board)
{
    t.Make<CInventory>("Bag");
    const SInviteLayout layout = InviteLayout(board);
    const vec2 size{4.0f * kInviteGrid, 4.0f * kInviteGrid + 20.0f};
    auto invitation = t.Placed<CInvitationMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(invitation != nullptr);
    SetLibraryField(invitation, "Tolerance", std::to_string(board.tolerance));
    SetLibraryField(invitation, "Rotation time", std::to_string(kInviteTurn));
    SetLibraryField(invitation, "Skip flight time", "0.2");
    auto card = t.Placed<CWidget>("Card", invitation, {0.0f, 0.0f}, size);
    RC_ASSERT(card != nullptr);
    card->SetNoInput(true);
    const char* groups[] = {"LeftPins", "RightPins", "LeftSlots", "RightSlots"};
    const char* fields[] = {"Left pin Group", "Right pin Group", "Left container", "Right container"};
    for (int group = 0; group < 4; ++group)
        t.Refer(invitation, fields[group], t.Make<CHierarchyObject2D>(groups[group], card));
    std::vector<std::shared_ptr<CInvitationPin>> boxes;
    for (size_t box = 0; box < layout.paths.size(); ++box) {
        const std::string& path = layout.paths[box];
        const size_t dot = path.find('.');
        auto pin = t.Placed<CInvitationPin>(path.substr(dot + 1), card->FindChild(path.substr(0, dot)),
                                            layout.at[box], {kInvitePin, kInvitePin});
        RC_ASSERT(pin != nullptr);
        SetLibraryField(pin, "Item Pattern Name", "Gear");
        boxes.push_back(pin);
    }
    for (size_t gear = 0; gear < board.widths.size(); ++gear) {
        auto made = t.Make<CInvitationGear>("Gear" + std::to_string(gear), boxes[static_cast<size_t>(layout.start[gear])]);
        RC_ASSERT(made != nullptr);
        made->SetWidth(static_cast<float>(board.widths[gear]));
        made->SetHeight(static_cast<float>(board.widths[gear]));
        made->SetCollectable(false);
        made->SetNoInput(true);
        if (static_cast<int>(gear) < layout.pins)
            boxes[gear]->SetValidGear(made);
    }
    t.ListActions(invitation, {"OnFinished"});
    t.WireRoom(invitation);
}

SDrawnBoard DrawnInvitation(const SInviteBoard& board)
{
    SDrawnBoard drawn;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildInviteBoard(t, parent, board);
    };
    for (const std::string& path : InviteLayout(board).paths)
        drawn.pieces.push_back("Card." + path);
    std::vector<std::pair<int, int>> winning;
    for (int pin = 0; pin < board.Pins(); ++pin)
        winning.emplace_back(pin, pin);
    drawn.winning = [board, winning](DrawnBoardTest& t) { return InviteMoves(t, board, winning); };
    drawn.random = [board](DrawnBoardTest& t) { return InviteMoves(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Invitation, ())
{
    const SInviteBoard board = *GenInviteBoard();
    RC_TAG(board.leftPins.size(), board.rightPins.size());
    SDrawnBoard drawn = DrawnInvitation(board);
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    CheckBoard(drawn);
}

// Found by the property: a card saved while it plays, its room only
// starting the minigame, turned its pins the full length after the load.
TEST_F(DrawnBoardTest, InvitationSavedWhilePlayingTurnsItsPinsByTheGearsWidths)
{
    SInviteBoard board;
    board.leftPins = {0, 1};
    board.widths = {16, 17};
    board.sides = {0, 0};
    CheckFound(DrawnInvitation(board),
               {.property = "Invitation", .onlyStarts = true, .saveAfter = 0, .reenterAfter = 0});
}

// One pin and its gear's slot, the gear moved to the fifth box: taken round
// the two boxes, onto the pin, which wins.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, InvitationMovedToABoxPastTheLast, ())
{
    SInviteBoard board;
    board.leftPins = {0};
    board.widths = {16};
    board.sides = {0};
    board.random = {{0, 4}};
    CheckBoard(DrawnInvitation(board));
}

} // namespace
} // namespace Kelvo::test
