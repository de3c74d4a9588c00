// Door puzzles drawn at random: a handle of any size from a quarter of the
// door to all of it, turned about its middle, and the four corner panels at
// drawn places beside it; the handle clicked none to six times, each turn and
// its swap of panels waited out. The door puzzle has no win of its own: the
// oracle holds every board unfinished whatever is clicked, the plays with a
// save and a re-entry must end with the panels' fades as the straight play
// ends, and the skip finishes the board. Not drawn: clicks while the handle
// still turns.
#include "minigames/library/collection_b/DoorPuzzleMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_door_puzzle {
namespace {

constexpr std::array<const char*, 4> kPanelFields{"Top Left panel", "Top Right panel", "Bottom Left panel",
                                                  "Bottom Right panel"};
// The start's spin and a turn with its fades, with a margin.
constexpr int kStartFrames = 100;
constexpr int kTurnFrames = 130;

struct SDoorBoard
{
    float handle = 100.0f;
    // Each panel's corner, as a slot of a row of four beside the handle.
    std::array<int, 4> slots{0, 1, 2, 3};
    int clicks = 0;
};

void showValue(const SDoorBoard& board, std::ostream& out)
{
    out << "a handle of " << board.handle << ", panels in slots";
    for (int slot : board.slots)
        out << " " << slot;
    out << "; " << board.clicks << " clicks";
}

rc::Gen<SDoorBoard> GenDoorBoard()
{
    return rc::gen::apply(
        [](int handle, std::vector<int> order, int clicks) {
            SDoorBoard board;
            board.handle = static_cast<float>(handle);
            for (size_t index = 0; index < 4; ++index)
                board.slots[index] = order[index];
            board.clicks = clicks;
            return board;
        },
        rc::gen::inRange(40, 161), rc::gen::container<std::vector<int>>(4, rc::gen::inRange(0, 4)),
        rc::gen::inRange(0, 7));
}

// The start's spin waited out, then the clicks; none at all for a negative count.
SDrawnSteps Clicks(DrawnBoardTest& t, int clicks)
{
    SDrawnSteps play;
    if (clicks < 0)
        return play;
    play.steps.push_back(Kelvo::Test::Wait(kStartFrames, "the start's spin"));
    play.finished.push_back(false);
    for (int click = 0; click < clicks; ++click) {
        Kelvo::Test::SPlayStep step = t.ClickPiece("Handle");
        step.waitFrames = kTurnFrames;
        play.steps.push_back(step);
        play.finished.push_back(false);
    }
    return play;
}

void BuildDoorBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SDoorBoard& board)
{
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, {board.handle + 260.0f, 160.0f});
    auto door = t.Placed<CDoorPuzzleMinigame>("Door", holder, {0.0f, 0.0f}, {board.handle + 260.0f, 160.0f});
    RC_ASSERT(holder && door);
    // The door itself takes no clicks: they go to the handle.
    door->SetNoInput(true);
    auto handle = t.Placed<CPanel>("Handle", holder, {0.0f, 0.0f}, {board.handle, board.handle});
    RC_ASSERT(handle != nullptr);
    handle->SetPivotInCenter(true);
    t.Refer(door, "Handle image", handle);
    RC_ASSERT(handle->ConnectTrigger("OnClick", door, "HandleClicked"));
    for (size_t index = 0; index < kPanelFields.size(); ++index) {
        auto panel = t.Placed<CPanel>("P" + std::to_string(index), holder,
                                      {board.handle + 10.0f + 60.0f * static_cast<float>(board.slots[index]), 10.0f},
                                      {50.0f, 50.0f});
        RC_ASSERT(panel != nullptr);
        panel->SetNoInput(true);
        t.Refer(door, kPanelFields[index], panel);
    }
    t.ListActions(door, {"OnFinished"});
    t.WireRoom(door);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, DoorPuzzle, ())
{
    const SDoorBoard board = *GenDoorBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildDoorBoard(t, parent, board);
    };
    drawn.pieces.push_back("Handle");
    drawn.minigame = "Door";
    // No play wins the door puzzle: the winning play is empty; only the skip ends it.
    drawn.winning = [](DrawnBoardTest& t) { return Clicks(t, -1); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board.clicks); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_door_puzzle
