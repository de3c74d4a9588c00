// Check-conditions boards drawn at random: one toggle button to eight, each
// on or off at the start, and one condition to six on them ("Reverse" set or
// clear), all of them to hold or any one. In the all mode the conditions are
// drawn from a target layout, so they never contradict each other. The
// oracle plays the rule: a click flips its button, and the minigame finishes
// in the first frame its conditions hold, the entry's frame included; a skip
// leaves the win to the map's actions.
#include "minigames/library/minigames2/CheckConditionsMinigame.h"

#include "core/reflection/Property.h"
#include "logic/conditions/ObjectConditions.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "widgets/ToggleButton.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kCell = 70.0f;

struct SCondition
{
    int button = 0;
    bool reverse = false;
};

struct SConditionsBoard
{
    int columns = 1;
    bool all = false;
    std::vector<bool> on;
    std::vector<SCondition> conditions;
    std::vector<int> random;
};

void showValue(const SConditionsBoard& board, std::ostream& out)
{
    out << board.on.size() << " buttons in rows of " << board.columns << ", on:";
    for (bool on : board.on)
        out << " " << on;
    out << "; " << (board.all ? "all of" : "any of");
    for (const SCondition& condition : board.conditions)
        out << " " << (condition.reverse ? "!" : "") << condition.button;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<SConditionsBoard> GenConditionsBoard()
{
    return rc::gen::mapcat(rc::gen::tuple(rc::gen::inRange(1, 9), rc::gen::inRange(1, 5), rc::gen::arbitrary<bool>()),
                           [](auto shape) {
                               const int count = std::get<0>(shape);
                               const int columns = std::get<1>(shape);
                               const bool all = std::get<2>(shape);
                               const auto button = rc::gen::inRange(0, count);
                               const auto layout = rc::gen::container<std::vector<bool>>(static_cast<size_t>(count),
                                                                                         rc::gen::arbitrary<bool>());
                               return rc::gen::apply(
                                   [columns, all](std::vector<bool> on, std::vector<bool> target,
                                                  std::vector<std::pair<int, bool>> drawn, std::vector<int> random) {
                                       SConditionsBoard board;
                                       board.columns = columns;
                                       board.all = all;
                                       board.on = std::move(on);
                                       board.random = std::move(random);
                                       for (const auto& [index, reverse] : drawn)
                                           board.conditions.push_back(
                                               {index, all ? !target[static_cast<size_t>(index)] : reverse});
                                       return board;
                                   },
                                   layout, layout,
                                   rc::gen::resize(6, rc::gen::nonEmpty(rc::gen::container<std::vector<std::pair<int, bool>>>(
                                                          rc::gen::pair(button, rc::gen::arbitrary<bool>())))),
                                   DrawnList(8, button));
                           });
}

struct SConditionsOracle
{
    std::vector<bool> on;
    bool finished = false;

    bool Holds(const SConditionsBoard& board) const
    {
        for (const SCondition& condition : board.conditions) {
            const bool holds = on[static_cast<size_t>(condition.button)] != condition.reverse;
            if (holds != board.all)
                return holds;
        }
        return board.all;
    }
    void Click(const SConditionsBoard& board, int button)
    {
        on[static_cast<size_t>(button)] = !on[static_cast<size_t>(button)];
        finished = finished || Holds(board);
    }
};

// The clicks that make the conditions hold: every condition's button to its
// wanted state in the all mode, the first condition's in the any mode.
std::vector<int> WinningClicks(const SConditionsBoard& board)
{
    std::vector<bool> on = board.on;
    std::vector<int> clicks;
    for (const SCondition& condition : board.conditions) {
        const auto index = static_cast<size_t>(condition.button);
        if (on[index] == condition.reverse) {
            on[index] = !on[index];
            clicks.push_back(condition.button);
        }
        if (!board.all)
            break;
    }
    return clicks;
}

std::string ButtonName(int index)
{
    return "T" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SConditionsBoard& board, const std::vector<int>& clicks)
{
    SConditionsOracle oracle;
    oracle.on = board.on;
    oracle.finished = oracle.Holds(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (int click : clicks) {
        play.steps.push_back(t.ClickPiece(ButtonName(click)));
        oracle.Click(board, click);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildConditionsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                          const SConditionsBoard& board)
{
    const int count = static_cast<int>(board.on.size());
    const int rows = (count + board.columns - 1) / board.columns;
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {kCell * static_cast<float>(board.columns), kCell * static_cast<float>(rows)});
    auto checker = t.Make<CCheckConditionsMinigame>("Checker", holder);
    RC_ASSERT(holder && checker);
    checker->FindProperty("All conditions must be true", "")->SetBool(board.all);
    std::vector<std::shared_ptr<CToggleButton>> buttons;
    for (int index = 0; index < count; ++index) {
        auto button = t.Placed<CToggleButton>(
            ButtonName(index), holder,
            {kCell * static_cast<float>(index % board.columns) + 5.0f,
             kCell * static_cast<float>(index / board.columns) + 5.0f},
            {60.0f, 60.0f});
        RC_ASSERT(button != nullptr);
        button->SetToggled(board.on[static_cast<size_t>(index)]);
        buttons.push_back(button);
    }
    for (size_t index = 0; index < board.conditions.size(); ++index) {
        const SCondition& drawn = board.conditions[index];
        auto condition = t.Make<CIsToggledCondition>("Conditions_" + std::to_string(index), checker);
        RC_ASSERT(condition != nullptr);
        t.Refer(condition, "Toggle button", buttons[static_cast<size_t>(drawn.button)]);
        condition->FindProperty("Reverse", "")->SetBool(drawn.reverse);
    }
    t.ListActions(checker, {"OnFinished"});
    t.WireRoom(checker);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, CheckConditions, ())
{
    const SConditionsBoard board = *GenConditionsBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildConditionsBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.on.size(); ++index)
        drawn.pieces.push_back(ButtonName(static_cast<int>(index)));
    drawn.minigame = "Checker";
    drawn.skipFinishes = false;
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, WinningClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
