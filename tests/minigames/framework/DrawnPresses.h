// A drawn board played by clicks on numbered buttons: a step a click, and
// after each the oracle's word on whether the board is finished.
#pragma once

#include "tests/minigames/framework/DrawnBoards.h"

#include <string>
#include <vector>

namespace Kelvo::test {

// The oracle is a copy set to the board's start; it answers Press(board,
// button) and holds `finished`. Name gives a button's piece name.
template <class Oracle, class Board, class Name>
SDrawnSteps PressSteps(DrawnBoardTest& t, Oracle oracle, const Board& board, const std::vector<int>& presses,
                       Name name, int waitFrames = 0)
{
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (int press : presses) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(name(press));
        step.waitFrames = waitFrames;
        play.steps.push_back(step);
        oracle.Press(board, press);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

} // namespace Kelvo::test
