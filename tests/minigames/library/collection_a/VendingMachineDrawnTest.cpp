// Vending machine boards drawn at random: one shelf to four of one slot to
// nine, the shelves before and after a moved one following by -3 to 3 times
// its step, a left and a right button for each shelf. The sequence is the
// code a drawn play of presses leaves (the start's code included, for no
// presses); the winning play is that play, the random play drawn presses.
// The oracle plays the rule: every shelf starts on its middle slot; a press
// moves its shelf one slot and the neighbours by their multiples, wrapping
// round; the board finishes at the first press after which the selected
// slots, written one after another, are the sequence. Not drawn: shelves of
// ten slots or more (a slot index of two digits), the "reset" and "launch"
// commands.
#include "minigames/library/collection_a/VendingMachineMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kShelfPitch = 24.0f;
constexpr float kShelfHeight = 40.0f;
constexpr float kShelfButton = 30.0f;
// The looks cross-fade for three quarters of a second.
constexpr int kShelfFadeFrames = 50;

// A press: a shelf and a side (left when true).
using SShelfPress = std::pair<int, bool>;

struct SVendingBoard
{
    std::vector<int> slots;
    int upShift = -1;
    int lowShift = 2;
    std::vector<SShelfPress> plan;
    std::vector<SShelfPress> random;
};

void showValue(const SVendingBoard& board, std::ostream& out)
{
    out << "shelves of";
    for (int count : board.slots)
        out << " " << count;
    out << " slots, up shift " << board.upShift << ", low shift " << board.lowShift << "; planned";
    for (const auto& [shelf, left] : board.plan)
        out << " " << shelf << (left ? "L" : "R");
    out << "; random";
    for (const auto& [shelf, left] : board.random)
        out << " " << shelf << (left ? "L" : "R");
}

rc::Gen<SVendingBoard> GenVendingBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 5), [](int shelves) {
        const auto press = rc::gen::pair(rc::gen::inRange(0, shelves), rc::gen::arbitrary<bool>());
        return rc::gen::apply(
            [](std::vector<int> slots, int up, int low, std::vector<SShelfPress> plan, std::vector<SShelfPress> random) {
                return SVendingBoard{std::move(slots), up, low, std::move(plan), std::move(random)};
            },
            rc::gen::container<std::vector<int>>(static_cast<size_t>(shelves), rc::gen::inRange(1, 10)),
            rc::gen::inRange(-3, 4), rc::gen::inRange(-3, 4),
            rc::gen::resize(5, rc::gen::container<std::vector<SShelfPress>>(press)),
            rc::gen::resize(4, rc::gen::container<std::vector<SShelfPress>>(press)));
    });
}

struct SVendingOracle
{
    std::vector<int> at;
    std::string sequence;
    bool finished = false;

    std::string Code() const
    {
        std::string code;
        for (int slot : at)
            code += std::to_string(slot);
        return code;
    }
    void Shift(const SVendingBoard& board, size_t shelf, int step)
    {
        const int count = board.slots[shelf];
        at[shelf] = (at[shelf] + 8 * count + step) % count;
    }
    void Press(const SVendingBoard& board, const SShelfPress& press)
    {
        if (finished)
            return;
        const auto shelf = static_cast<size_t>(press.first);
        const int dir = press.second ? -1 : 1;
        Shift(board, shelf, dir);
        if (shelf > 0 && board.upShift != 0)
            Shift(board, shelf - 1, board.upShift * dir);
        if (shelf + 1 < at.size() && board.lowShift != 0)
            Shift(board, shelf + 1, board.lowShift * dir);
        finished = Code() == sequence;
    }
};

SVendingOracle StartVending(const SVendingBoard& board)
{
    SVendingOracle oracle;
    for (int count : board.slots)
        oracle.at.push_back(count / 2);
    return oracle;
}

std::string VendingSequence(const SVendingBoard& board)
{
    SVendingOracle oracle = StartVending(board);
    oracle.sequence = "never";
    for (const SShelfPress& press : board.plan)
        oracle.Press(board, press);
    return oracle.Code();
}

std::string ShelfButton(const SShelfPress& press)
{
    return std::string(press.second ? "Left" : "Right") + std::to_string(press.first);
}

SDrawnSteps ShelfPresses(DrawnBoardTest& t, const SVendingBoard& board, const std::vector<SShelfPress>& presses)
{
    SVendingOracle oracle = StartVending(board);
    oracle.sequence = VendingSequence(board);
    SDrawnSteps play;
    for (const SShelfPress& press : presses) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(ShelfButton(press));
        step.waitFrames = kShelfFadeFrames;
        play.steps.push_back(step);
        oracle.Press(board, press);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildVendingBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SVendingBoard& board)
{
    const float shelves = static_cast<float>(board.slots.size());
    auto cabinet = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, {kShelfPitch * 9.0f + 2.0f * kShelfButton + 20.0f, kShelfHeight * shelves});
    RC_ASSERT(cabinet != nullptr);
    auto machine = t.Placed<CVendingMachineMinigame>("Game", cabinet, {0.0f, 0.0f}, {kShelfPitch * 9.0f, kShelfHeight * shelves});
    RC_ASSERT(machine != nullptr);
    t.ListActions(machine, {"OnFinished"});
    SetLibraryField(machine, "Sequence", VendingSequence(board));
    SetLibraryField(machine, "Up Shift", std::to_string(board.upShift));
    SetLibraryField(machine, "Low Shift", std::to_string(board.lowShift));
    for (size_t s = 0; s < board.slots.size(); ++s) {
        auto shelf = t.Make<CVendingMachineShelf>("Shelf" + std::to_string(s), machine);
        RC_ASSERT(shelf != nullptr);
        shelf->SetPosition({0.0f, kShelfHeight * static_cast<float>(s)});
        for (int i = 0; i < board.slots[s]; ++i) {
            auto slot = t.Make<CPanel>("Slot" + std::to_string(i), shelf);
            auto normal = t.Make<CPanel>("Normal", slot);
            auto lit = t.Make<CPanel>("Lit", slot);
            normal->SetPosition(vec2(kShelfPitch * static_cast<float>(i), 0.0f));
            lit->SetPosition(vec2(kShelfPitch * static_cast<float>(i), 0.0f));
            lit->SetVisible(false);
            for (const auto& look : {slot, normal, lit})
                look->SetNoInput(true);
        }
        t.Make<CPanel>("Pointer", shelf)->SetNoInput(true);
        for (bool left : {true, false})
            t.SendButton(ShelfButton({static_cast<int>(s), left}), cabinet,
                         {kShelfPitch * 9.0f + 10.0f + (left ? 0.0f : kShelfButton + 4.0f),
                          kShelfHeight * static_cast<float>(s) + 4.0f},
                         {kShelfButton, kShelfButton}, shelf, left ? "left" : "right");
    }
    t.WireRoom(machine);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, VendingMachine, ())
{
    const SVendingBoard board = *GenVendingBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.minigame = "Game";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildVendingBoard(t, parent, board);
    };
    for (size_t s = 0; s < board.slots.size(); ++s)
        for (bool left : {true, false})
            drawn.pieces.push_back(ShelfButton({static_cast<int>(s), left}));
    drawn.winning = [board](DrawnBoardTest& t) { return ShelfPresses(t, board, board.plan); };
    drawn.random = [board](DrawnBoardTest& t) { return ShelfPresses(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
