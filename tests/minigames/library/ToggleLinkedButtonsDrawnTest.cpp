// Linked toggle buttons drawn at random: one button to sixteen in rows of
// one to four, each linking none, one or several buttons (itself and the same
// one twice included). A board is a lit board scrambled by presses; pressing
// them again wins it. The oracle plays the rule: a press flips the button and
// each linked entry once, and the board finishes at the first press that
// leaves every button on; a finished board takes no presses.
#include "minigames/library/minigames2/ToggleLinkedButtonsMinigame.h"

#include "core/reflection/Property.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/DrawnPresses.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kCell = 60.0f;
constexpr float kButton = 40.0f;

struct SToggleBoard
{
    int columns = 1;
    // Per button, the buttons it links.
    std::vector<std::vector<int>> links;
    // The presses that scrambled the lit board; pressed again, they win it.
    std::vector<int> scramble;
    std::vector<int> random;
};

void showValue(const SToggleBoard& board, std::ostream& out)
{
    out << board.links.size() << " buttons in rows of " << board.columns << ", links:";
    for (size_t index = 0; index < board.links.size(); ++index) {
        out << " " << index << "->[";
        for (int link : board.links[index])
            out << " " << link;
        out << " ]";
    }
    out << "; scrambled by";
    for (int press : board.scramble)
        out << " " << press;
    out << "; random presses";
    for (int press : board.random)
        out << " " << press;
}

rc::Gen<SToggleBoard> GenToggleBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 17), rc::gen::inRange(1, 5)), [](auto shape) {
        const int count = shape.first;
        const int columns = shape.second;
        const auto button = rc::gen::inRange(0, count);
        return rc::gen::apply(
            [columns](std::vector<std::vector<int>> links, std::vector<int> scramble, std::vector<int> random) {
                return SToggleBoard{columns, std::move(links), std::move(scramble), std::move(random)};
            },
            rc::gen::container<std::vector<std::vector<int>>>(static_cast<size_t>(count), DrawnList(4, button)),
            rc::gen::nonEmpty(DrawnList(12, button)), DrawnList(8, button));
    });
}

// The buttons' lights after the presses from the start, and after each press
// whether the board is finished.
struct SToggleOracle
{
    std::vector<bool> lit;
    bool finished = false;

    void Press(const SToggleBoard& board, int button)
    {
        if (finished)
            return;
        lit[static_cast<size_t>(button)] = !lit[static_cast<size_t>(button)];
        for (int link : board.links[static_cast<size_t>(button)])
            lit[static_cast<size_t>(link)] = !lit[static_cast<size_t>(link)];
        finished = std::all_of(lit.begin(), lit.end(), [](bool on) { return on; });
    }
};

std::vector<bool> ScrambledLights(const SToggleBoard& board)
{
    SToggleOracle oracle;
    oracle.lit.assign(board.links.size(), true);
    for (int press : board.scramble) {
        oracle.Press(board, press);
        oracle.finished = false;
    }
    return oracle.lit;
}

std::string ButtonName(int index)
{
    return "B" + std::to_string(index);
}

SDrawnSteps Presses(DrawnBoardTest& t, const SToggleBoard& board, const std::vector<int>& presses)
{
    SToggleOracle oracle;
    oracle.lit = ScrambledLights(board);
    return PressSteps(t, oracle, board, presses, ButtonName);
}

void BuildToggleBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SToggleBoard& board)
{
    const int count = static_cast<int>(board.links.size());
    const int rows = (count + board.columns - 1) / board.columns;
    auto minigame = t.Placed<CToggleLinkedButtonsMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kCell * static_cast<float>(board.columns), kCell * static_cast<float>(rows)});
    RC_ASSERT(minigame != nullptr);
    const std::vector<bool> lit = ScrambledLights(board);
    std::vector<std::shared_ptr<CLinkedToggleButton>> buttons;
    for (int index = 0; index < count; ++index) {
        const float margin = (kCell - kButton) * 0.5f;
        auto button = t.Placed<CLinkedToggleButton>(
            ButtonName(index), minigame,
            {kCell * static_cast<float>(index % board.columns) + margin,
             kCell * static_cast<float>(index / board.columns) + margin},
            {kButton, kButton});
        RC_ASSERT(button != nullptr);
        button->SetToggled(lit[static_cast<size_t>(index)]);
        buttons.push_back(button);
    }
    for (int index = 0; index < count; ++index) {
        std::shared_ptr<IProperty> links = buttons[static_cast<size_t>(index)]->FindProperty("Connected buttons", "");
        RC_ASSERT(links != nullptr);
        for (int link : board.links[static_cast<size_t>(index)])
            RC_ASSERT(links->InsertElementId(links->GetElementCount(), buttons[static_cast<size_t>(link)]->GetGUID()));
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, ToggleLinkedButtons, ())
{
    const SToggleBoard board = *GenToggleBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildToggleBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.links.size(); ++index)
        drawn.pieces.push_back(ButtonName(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) { return Presses(t, board, board.scramble); };
    drawn.random = [board](DrawnBoardTest& t) { return Presses(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
