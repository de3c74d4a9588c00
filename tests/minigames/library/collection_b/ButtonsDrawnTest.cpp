// Lights-out grids drawn at random: one button to four rows of four, full
// rows only. A board is a lit grid scrambled by presses (none, one, the same
// button twice included); pressing them again wins it. The oracle plays the
// rule: a press flips the button and its left, right, upper and lower
// neighbours, the board finishes at the first press that leaves every button
// on (a scrambled board that happens to be all on is not finished before a
// press), and a finished board takes no presses. Not drawn: grids with empty
// places or rows of unequal length, and the reset's "Reset state".
#include "minigames/library/collection_b/ButtonsMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "widgets/ToggleButton.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_buttons {
namespace {

constexpr float kCell = 60.0f;
constexpr float kButton = 44.0f;

struct SLightsBoard
{
    int columns = 1;
    int rows = 1;
    std::vector<int> scramble;
    std::vector<int> random;
};

void showValue(const SLightsBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " buttons; scrambled by";
    for (int press : board.scramble)
        out << " " << press;
    out << "; random presses";
    for (int press : board.random)
        out << " " << press;
}

rc::Gen<SLightsBoard> GenLightsBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 5), rc::gen::inRange(1, 5)), [](auto shape) {
        const auto button = rc::gen::inRange(0, shape.first * shape.second);
        return rc::gen::apply(
            [shape](std::vector<int> scramble, std::vector<int> random) {
                return SLightsBoard{shape.first, shape.second, std::move(scramble), std::move(random)};
            },
            DrawnList(10, button),
            DrawnList(8, button));
    });
}

struct SLightsOracle
{
    std::vector<bool> lit;
    bool finished = false;

    void Flip(const SLightsBoard& board, int button)
    {
        const int column = button % board.columns;
        const int row = button / board.columns;
        auto flip = [this, &board](int c, int r) {
            if (c >= 0 && c < board.columns && r >= 0 && r < board.rows)
                lit[static_cast<size_t>(r * board.columns + c)] = !lit[static_cast<size_t>(r * board.columns + c)];
        };
        flip(column, row);
        flip(column - 1, row);
        flip(column + 1, row);
        flip(column, row - 1);
        flip(column, row + 1);
    }
    void Press(const SLightsBoard& board, int button)
    {
        if (finished)
            return;
        Flip(board, button);
        finished = std::all_of(lit.begin(), lit.end(), [](bool on) { return on; });
    }
};

std::vector<bool> ScrambledLights(const SLightsBoard& board)
{
    SLightsOracle oracle;
    oracle.lit.assign(static_cast<size_t>(board.columns * board.rows), true);
    for (int press : board.scramble)
        oracle.Flip(board, press);
    return oracle.lit;
}

std::string ButtonName(int index)
{
    return "L" + std::to_string(index);
}

SDrawnSteps Presses(DrawnBoardTest& t, const SLightsBoard& board, const std::vector<int>& presses)
{
    SLightsOracle oracle;
    oracle.lit = ScrambledLights(board);
    return PressSteps(t, oracle, board, presses, ButtonName);
}

void BuildLightsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SLightsBoard& board)
{
    auto minigame = t.Placed<CButtonsMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kCell * static_cast<float>(board.columns), kCell * static_cast<float>(board.rows)});
    RC_ASSERT(minigame != nullptr);
    const std::vector<bool> lit = ScrambledLights(board);
    const float margin = (kCell - kButton) * 0.5f;
    for (int index = 0; index < board.columns * board.rows; ++index) {
        auto button = t.Placed<CToggleButton>(ButtonName(index), minigame,
                                              {kCell * static_cast<float>(index % board.columns) + margin,
                                               kCell * static_cast<float>(index / board.columns) + margin},
                                              {kButton, kButton});
        RC_ASSERT(button != nullptr);
        button->SetToggled(lit[static_cast<size_t>(index)]);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Buttons, ())
{
    const SLightsBoard board = *GenLightsBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLightsBoard(t, parent, board);
    };
    for (int index = 0; index < board.columns * board.rows; ++index)
        drawn.pieces.push_back(ButtonName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return Presses(t, board, board.scramble); };
    drawn.random = [board](DrawnBoardTest& t) { return Presses(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_buttons
