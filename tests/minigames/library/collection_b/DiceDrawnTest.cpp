// Dice boards drawn at random: one die to six in rows of one to three, each
// with one side to six, any start side and locked or not, and no link to six
// between any two dice (a die linked with itself included). The sums are those
// of drawn goal sides, a locked die's goal being its start, so every board is
// solvable; the winning play clicks each free die round to its goal. The
// oracle plays the rule: a click turns a free die to its next side, wrapping;
// the board finishes in the first frame every link's two sides add up to its
// sum (the entry's frame included), and never by itself without links; a
// finished board turns no die. The skip shows the goal sides and finishes.
// Not drawn: links to dice outside the board and right clicks.
#include "minigames/library/collection_b/DiceMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_dice {
namespace {

constexpr float kCell = 70.0f;
constexpr float kDie = 50.0f;
constexpr float kLinkStrip = 30.0f;

struct SDie
{
    int sides = 1;
    int start = 0;
    int goal = 0;
    bool locked = false;
};

struct SDiceLink
{
    int first = 0;
    int second = 0;
};

struct SDiceBoard
{
    int columns = 1;
    std::vector<SDie> dice;
    std::vector<SDiceLink> links;
    std::vector<int> random;
};

void showValue(const SDiceBoard& board, std::ostream& out)
{
    out << board.dice.size() << " dice in rows of " << board.columns << ":";
    for (const SDie& die : board.dice)
        out << " [" << die.sides << " sides, " << die.start << " to " << die.goal << (die.locked ? ", locked" : "")
            << "]";
    out << "; links";
    for (const SDiceLink& link : board.links)
        out << " " << link.first << "+" << link.second;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<SDie> GenDie()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::arbitrary<bool>()), [](auto shape) {
        const int sides = shape.first;
        const bool locked = shape.second;
        return rc::gen::apply(
            [sides, locked](int start, int goal) { return SDie{sides, start, locked ? start : goal, locked}; },
            rc::gen::inRange(0, sides), rc::gen::inRange(0, sides));
    });
}

rc::Gen<SDiceBoard> GenDiceBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::inRange(1, 4)), [](auto shape) {
        const int count = shape.first;
        const int columns = shape.second;
        const auto die = rc::gen::inRange(0, count);
        return rc::gen::apply(
            [columns](std::vector<SDie> dice, std::vector<SDiceLink> links, std::vector<int> random) {
                return SDiceBoard{columns, std::move(dice), std::move(links), std::move(random)};
            },
            rc::gen::container<std::vector<SDie>>(static_cast<size_t>(count), GenDie()),
            rc::gen::resize(6, rc::gen::container<std::vector<SDiceLink>>(rc::gen::apply(
                                   [](int first, int second) { return SDiceLink{first, second}; }, die, die))),
            rc::gen::resize(10, rc::gen::container<std::vector<int>>(die)));
    });
}

struct SDiceOracle
{
    std::vector<int> shown;
    bool finished = false;

    bool Holds(const SDiceBoard& board) const
    {
        if (board.links.empty())
            return false;
        for (const SDiceLink& link : board.links) {
            const auto first = static_cast<size_t>(link.first);
            const auto second = static_cast<size_t>(link.second);
            if (shown[first] + shown[second] != board.dice[first].goal + board.dice[second].goal)
                return false;
        }
        return true;
    }
    void Click(const SDiceBoard& board, int die)
    {
        const auto index = static_cast<size_t>(die);
        if (finished || board.dice[index].locked)
            return;
        shown[index] = (shown[index] + 1) % board.dice[index].sides;
        finished = Holds(board);
    }
};

std::string DieName(size_t index)
{
    return "D" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SDiceBoard& board, const std::vector<int>& clicks)
{
    SDiceOracle oracle;
    for (const SDie& die : board.dice)
        oracle.shown.push_back(die.start);
    oracle.finished = oracle.Holds(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (int click : clicks) {
        play.steps.push_back(t.ClickPiece(DieName(static_cast<size_t>(click))));
        oracle.Click(board, click);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// Without links no play wins: only the skip ends the board.
std::vector<int> WinningClicks(const SDiceBoard& board)
{
    std::vector<int> clicks;
    if (board.links.empty())
        return clicks;
    for (size_t index = 0; index < board.dice.size(); ++index) {
        const SDie& die = board.dice[index];
        const int turns = (die.goal - die.start + die.sides) % die.sides;
        clicks.insert(clicks.end(), static_cast<size_t>(turns), static_cast<int>(index));
    }
    return clicks;
}

void BuildDiceBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SDiceBoard& board)
{
    const size_t count = board.dice.size();
    const auto columns = static_cast<size_t>(board.columns);
    const size_t rows = (count + columns - 1) / columns;
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {kCell * static_cast<float>(columns), kCell * static_cast<float>(rows) + kLinkStrip});
    auto minigame = t.Make<CDiceMinigame>("Dice", holder);
    RC_ASSERT(holder && minigame);
    std::vector<std::shared_ptr<CDiceObject>> dice;
    for (size_t index = 0; index < count; ++index) {
        const SDie& drawn = board.dice[index];
        const float margin = (kCell - kDie) * 0.5f;
        auto die = t.Placed<CDiceObject>(DieName(index), holder,
                                         {kCell * static_cast<float>(index % columns) + margin,
                                          kCell * static_cast<float>(index / columns) + margin},
                                         {kDie, kDie});
        RC_ASSERT(die != nullptr);
        for (int side = 0; side < drawn.sides; ++side)
            die->Textures().push_back(DieName(index) + "_" + std::to_string(side) + ".png");
        die->SetValue(static_cast<uint32_t>(drawn.start));
        die->SetSkipValue(static_cast<uint32_t>(drawn.goal));
        die->SetLocked(drawn.locked);
        dice.push_back(die);
    }
    // The links lie in a strip below the dice and take no clicks.
    for (size_t index = 0; index < board.links.size(); ++index) {
        const SDiceLink& drawn = board.links[index];
        auto link = t.Placed<CDiceLink>("K" + std::to_string(index), holder,
                                        {12.0f * static_cast<float>(index), kCell * static_cast<float>(rows) + 5.0f},
                                        {10.0f, 10.0f});
        RC_ASSERT(link != nullptr);
        link->SetDice(dice[static_cast<size_t>(drawn.first)], dice[static_cast<size_t>(drawn.second)]);
        link->SetSum(static_cast<uint32_t>(board.dice[static_cast<size_t>(drawn.first)].goal +
                                           board.dice[static_cast<size_t>(drawn.second)].goal));
        link->SetTextures("good.png", "bad.png");
        link->SetNoInput(true);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Dice, ())
{
    const SDiceBoard board = *GenDiceBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildDiceBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.dice.size(); ++index)
        drawn.pieces.push_back(DieName(index));
    drawn.minigame = "Dice";
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, WinningClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_dice
