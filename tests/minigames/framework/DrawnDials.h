// Safe dials on drawn boards: a minigame of the tests' own holding a dial of
// ten digits, five labels beside it and a button whose click calls the
// dial's "Reset"; the dial's "OnSequenceCompleted" finishes the minigame.
// A turn presses the dial on its rim where it is drawn, drags it round by
// whole digits (clockwise positive) in small moves and releases it.
#pragma once

#include "tests/minigames/framework/DrawnBoards.h"

#include <functional>
#include <memory>
#include <string>

namespace Kelvo::test {

// A dial's turns and the reset button's clicks on a drawn board.
struct SDialMove
{
    // Digits turned, clockwise positive; 0 presses and releases in place.
    int digits = 0;
    bool reset = false;
};

// The board under the parent: the dial made by the maker under the
// minigame and named "Dial", then its labels, button and finish.
void BuildDialBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                    const std::function<std::shared_ptr<CPanel>(const std::shared_ptr<CHierarchyObject>&)>& makeDial);

// The move as the player makes it, with the frames to wait after it.
Kelvo::Test::SPlayStep DialStep(DrawnBoardTest& t, const SDialMove& move, int waitFrames);

// The dial's pieces drawn on the screen.
inline std::vector<std::string> DialPieces()
{
    return {"Dial", "Reset"};
}

// Points round the dial's rim where a turn goes, as fractions of the dial:
// drawn on the screen as well, or the pointer would press off it.
std::vector<std::pair<std::string, vec2>> DialRimSpots();

} // namespace Kelvo::test
