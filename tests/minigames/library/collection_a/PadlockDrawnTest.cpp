// Padlocks drawn at random: a dial of one position to eight with a piece at
// each, every piece starting in either state (all of them on included), and
// one button to four, each turning the dial left or right by one step to one
// more than a full turn. The oracle plays the rule: a press at rest moves the
// dial's position by the button's steps, wrapping, and flips the piece it
// lands on; presses once every piece is on are ignored, and the board
// finishes in the frame after every piece is on. The winning play is the
// shortest run of presses a search of positions and states finds; a drawn
// padlock no run of its buttons can open has no winning play, only its
// random presses and its skip are checked.
#include "minigames/library/collection_a/PadlockMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_padlock {

constexpr float kStepSeconds = 0.05f;
constexpr float kButton = 50.0f;

struct SPadlockButton
{
    bool left = false;
    int steps = 1;
};

struct SPadlockBoard
{
    std::vector<bool> on;
    std::vector<SPadlockButton> buttons;
    std::vector<int> random;
};

void showValue(const SPadlockBoard& board, std::ostream& out)
{
    out << "pieces";
    for (bool on : board.on)
        out << (on ? " 1" : " 0");
    out << "; buttons";
    for (const SPadlockButton& button : board.buttons)
        out << " " << (button.left ? "left " : "right ") << button.steps;
    out << "; random presses";
    for (int press : board.random)
        out << " " << press;
}

rc::Gen<SPadlockBoard> GenPadlockBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 9), rc::gen::inRange(1, 5)), [](auto shape) {
        const int pieces = shape.first;
        const int buttons = shape.second;
        const auto button = rc::gen::apply([](bool left, int steps) { return SPadlockButton{left, steps}; },
                                           rc::gen::arbitrary<bool>(), rc::gen::inRange(1, pieces + 2));
        return rc::gen::apply(
            [](std::vector<bool> on, std::vector<SPadlockButton> made, std::vector<int> random) {
                return SPadlockBoard{std::move(on), std::move(made), std::move(random)};
            },
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(pieces), rc::gen::arbitrary<bool>()),
            rc::gen::container<std::vector<SPadlockButton>>(static_cast<size_t>(buttons), button),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, buttons))));
    });
}

struct SPadlockState
{
    int at = 0;
    std::vector<bool> on;
    auto operator<=>(const SPadlockState&) const = default;

    bool Open() const { return std::ranges::all_of(on, [](bool piece) { return piece; }); }
    SPadlockState Pressed(const SPadlockButton& button) const
    {
        if (Open())
            return *this;
        SPadlockState next = *this;
        const int count = static_cast<int>(on.size());
        next.at = ((at + (button.left ? button.steps : -button.steps)) % count + count) % count;
        next.on[static_cast<size_t>(next.at)] = !next.on[static_cast<size_t>(next.at)];
        return next;
    }
};

std::vector<int> OpeningPresses(const SPadlockBoard& board)
{
    const SPadlockState start{0, board.on};
    if (start.Open())
        return {};
    std::map<SPadlockState, std::pair<SPadlockState, int>> cameFrom;
    std::deque<SPadlockState> open{start};
    while (!open.empty()) {
        const SPadlockState at = open.front();
        open.pop_front();
        for (size_t index = 0; index < board.buttons.size(); ++index) {
            const SPadlockState next = at.Pressed(board.buttons[index]);
            if (next == start || cameFrom.count(next) > 0)
                continue;
            cameFrom[next] = {at, static_cast<int>(index)};
            if (next.Open()) {
                std::vector<int> presses;
                for (SPadlockState back = next; back != start; back = cameFrom.at(back).first)
                    presses.insert(presses.begin(), cameFrom.at(back).second);
                return presses;
            }
            open.push_back(next);
        }
    }
    return {};
}

std::string ButtonName(size_t index)
{
    return "B" + std::to_string(index);
}

SDrawnSteps Presses(DrawnBoardTest& t, const SPadlockBoard& board, const std::vector<int>& presses)
{
    SPadlockState state{0, board.on};
    SDrawnSteps play;
    play.finishedBefore = state.Open();
    for (int press : presses) {
        const SPadlockButton& button = board.buttons[static_cast<size_t>(press)];
        Kelvo::Test::SPlayStep step = t.ClickPiece(ButtonName(static_cast<size_t>(press)));
        // The turn, and a frame for the win test.
        step.waitFrames = static_cast<int>(std::ceil(kStepSeconds * 60.0f * static_cast<float>(button.steps))) + 3;
        play.steps.push_back(step);
        state = state.Pressed(button);
        play.finished.push_back(state.Open());
    }
    return play;
}

void BuildPadlockBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                       const SPadlockBoard& board)
{
    const float width = std::max(140.0f, (kButton + 10.0f) * static_cast<float>(board.buttons.size()) + 10.0f);
    auto padlock = t.Placed<CPadlockMinigame>("Board", parent, {0.0f, 0.0f}, {width, 200.0f});
    RC_ASSERT(padlock != nullptr);
    auto dial = t.Placed<CPadlockObject>("Dial", padlock, {20.0f, 20.0f}, {100.0f, 100.0f});
    RC_ASSERT(dial != nullptr);
    SetLibraryField(dial, "Pieces count", std::to_string(board.on.size()));
    SetLibraryField(dial, "Piece rotation time", std::to_string(kStepSeconds));
    for (size_t index = 0; index < board.on.size(); ++index) {
        auto piece = t.Placed<CPadlockPiece>("P" + std::to_string(index), dial,
                                             {10.0f * static_cast<float>(index), 0.0f}, {8.0f, 8.0f});
        RC_ASSERT(piece != nullptr);
        SetLibraryField(piece, "Piece number", std::to_string(index));
        SetLibraryField(piece, "Initial state", board.on[index] ? "1" : "0");
        SetLibraryField(piece, "Texture - state 0", "off.png");
        SetLibraryField(piece, "Texture - state 1", "on.png");
        piece->OnLoad();
    }
    dial->OnLoad();
    for (size_t index = 0; index < board.buttons.size(); ++index) {
        auto button = t.Placed<CPadlockButton>(ButtonName(index), padlock,
                                               {10.0f + (kButton + 10.0f) * static_cast<float>(index), 140.0f},
                                               {kButton, kButton});
        RC_ASSERT(button != nullptr);
        SetLibraryField(button, "Left rotation", board.buttons[index].left ? "1" : "0");
        SetLibraryField(button, "Element count", std::to_string(board.buttons[index].steps));
    }
    t.ListActions(padlock, {"OnFinished"});
    t.WireRoom(padlock);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Padlock, ())
{
    const SPadlockBoard board = *GenPadlockBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPadlockBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.buttons.size(); ++index)
        drawn.pieces.push_back(ButtonName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return Presses(t, board, OpeningPresses(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Presses(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace drawn_padlock
} // namespace
} // namespace Kelvo::test
