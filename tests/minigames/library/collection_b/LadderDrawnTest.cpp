// Ladder walls drawn at random: no nail panel to twelve in rows of one to
// four, clicked in any order, the same nail again included. The ladder has no
// win of its own: the oracle holds every board unfinished whatever is
// clicked, and the skip finishes it. Not drawn: the skip bar's delay on the
// screen (the skip is asked of the minigame directly).
#include "minigames/library/collection_b/LadderMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_ladder {
namespace {

constexpr float kCell = 60.0f;

struct SLadderBoard
{
    int nails = 0;
    int columns = 1;
    std::vector<int> clicks;
};

void showValue(const SLadderBoard& board, std::ostream& out)
{
    out << board.nails << " nails in rows of " << board.columns << "; clicks";
    for (int click : board.clicks)
        out << " " << click;
}

rc::Gen<SLadderBoard> GenLadderBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(0, 13), rc::gen::inRange(1, 5)), [](auto shape) {
        const int nails = shape.first;
        const auto clicks = nails == 0 ? rc::gen::just(std::vector<int>{})
                                       : rc::gen::resize(8, rc::gen::container<std::vector<int>>(
                                                                rc::gen::inRange(0, nails)));
        return rc::gen::map(clicks, [shape](std::vector<int> drawn) {
            return SLadderBoard{shape.first, shape.second, std::move(drawn)};
        });
    });
}

std::string NailName(int index)
{
    return "Wall.N" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const std::vector<int>& clicks)
{
    SDrawnSteps play;
    for (int click : clicks) {
        play.steps.push_back(t.ClickPiece(NailName(click)));
        play.finished.push_back(false);
    }
    return play;
}

void BuildLadderBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SLadderBoard& board)
{
    const int rows = (board.nails + board.columns - 1) / board.columns;
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {kCell * static_cast<float>(board.columns),
                                     kCell * static_cast<float>(std::max(rows, 1))});
    auto ladder = t.Make<CLadderMinigame>("Ladder", holder);
    auto wall = t.Placed<CPanel>("Wall", holder, {0.0f, 0.0f},
                                 {kCell * static_cast<float>(board.columns),
                                  kCell * static_cast<float>(std::max(rows, 1))});
    RC_ASSERT(holder && ladder && wall);
    for (int index = 0; index < board.nails; ++index)
        RC_ASSERT(t.Placed<CPanel>("N" + std::to_string(index), wall,
                                   {kCell * static_cast<float>(index % board.columns) + 10.0f,
                                    kCell * static_cast<float>(index / board.columns) + 10.0f},
                                   {40.0f, 40.0f}) != nullptr);
    t.ListActions(ladder, {"OnFinished"});
    t.WireRoom(ladder);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Ladder, ())
{
    const SLadderBoard board = *GenLadderBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLadderBoard(t, parent, board);
    };
    for (int index = 0; index < board.nails; ++index)
        drawn.pieces.push_back(NailName(index));
    drawn.minigame = "Ladder";
    // No play wins the ladder: the winning play is empty; only the skip ends it.
    drawn.winning = [](DrawnBoardTest& t) { return Clicks(t, {}); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board.clicks); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_ladder
