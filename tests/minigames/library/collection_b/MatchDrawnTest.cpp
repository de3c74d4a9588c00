// Match boards drawn at random: two cards to twelve in rows of one to four,
// one pair of them the proper match, with or without a proper-match scenario
// (a finish at its end, or at once) and a wrong-match scenario. The winning
// play clicks the pair's two cards in either order. The oracle plays the
// rule: a click marks a card when none is marked, a click on the marked card
// takes the mark back, and a click on another card judges the two: the proper
// pair finishes the board, any other pair only clears the mark; a finished
// board marks nothing. Not drawn: a pair missing or of one card, cards inside
// cards, and clicks while a scenario plays.
#include "minigames/library/collection_b/MatchMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_match {
namespace {

constexpr float kCell = 70.0f;
constexpr float kCard = 60.0f;
// A scenario's half second, with a margin.
constexpr int kClickFrames = 40;

struct SMatchBoard
{
    int cards = 2;
    int columns = 1;
    int first = 0;
    int second = 1;
    bool properScenario = true;
    bool wrongScenario = true;
    std::vector<int> random;
};

void showValue(const SMatchBoard& board, std::ostream& out)
{
    out << board.cards << " cards in rows of " << board.columns << ", the pair " << board.first << " and "
        << board.second << (board.properScenario ? ", a proper scenario" : "")
        << (board.wrongScenario ? ", a wrong scenario" : "") << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<SMatchBoard> GenMatchBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 13), rc::gen::inRange(1, 5)), [](auto shape) {
        const int cards = shape.first;
        const int columns = shape.second;
        const auto card = rc::gen::inRange(0, cards);
        return rc::gen::apply(
            [cards, columns](int first, int offset, bool proper, bool wrong, std::vector<int> random) {
                return SMatchBoard{cards, columns, first, (first + offset) % cards, proper, wrong, std::move(random)};
            },
            card, rc::gen::inRange(1, cards), rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(),
            DrawnList(10, card));
    });
}

struct SMatchOracle
{
    int marked = -1;
    bool finished = false;

    void Click(const SMatchBoard& board, int card)
    {
        if (finished)
            return;
        if (marked < 0) {
            marked = card;
            return;
        }
        const int other = marked;
        marked = -1;
        finished = (other == board.first && card == board.second) || (other == board.second && card == board.first);
    }
};

std::string CardName(int index)
{
    return "Cards.C" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SMatchBoard& board, const std::vector<int>& clicks)
{
    SMatchOracle oracle;
    SDrawnSteps play;
    for (int click : clicks) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(CardName(click));
        step.waitFrames = kClickFrames;
        play.steps.push_back(step);
        oracle.Click(board, click);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildMatchBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SMatchBoard& board)
{
    const int rows = (board.cards + board.columns - 1) / board.columns;
    const vec2 size{kCell * static_cast<float>(board.columns), kCell * static_cast<float>(rows)};
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, size);
    auto match = t.Make<CMatchMinigame>("Match", holder);
    auto cards = t.Placed<CWidget>("Cards", holder, {0.0f, 0.0f}, size);
    RC_ASSERT(holder && match && cards);
    std::vector<std::shared_ptr<CWidget>> made;
    const float margin = (kCell - kCard) * 0.5f;
    for (int index = 0; index < board.cards; ++index) {
        made.push_back(t.Placed<CWidget>("C" + std::to_string(index), cards,
                                         {kCell * static_cast<float>(index % board.columns) + margin,
                                          kCell * static_cast<float>(index / board.columns) + margin},
                                         {kCard, kCard}));
        RC_ASSERT(made.back() != nullptr);
    }
    // Pictures laid over the marked card let the pointer through to it.
    auto frame = t.Make<CPanel>("Frame", holder);
    auto effect = t.Make<CPanel>("Effect", holder);
    RC_ASSERT(frame && effect);
    frame->SetNoInput(true);
    effect->SetNoInput(true);
    t.MakeTimedScenario("Sparkle", 0.5f, effect);
    t.Refer(match, "Objects Root", cards);
    t.Refer(match, "Select Panel", frame);
    t.Refer(match, "Select Effect Panel", effect);
    if (board.properScenario)
        t.Refer(match, "Proper Match Scenario", t.MakeTimedScenario("Proper", 0.5f, match));
    if (board.wrongScenario)
        t.Refer(match, "Wrong Match Scenario", t.MakeTimedScenario("Wrong", 0.5f, match));
    t.Refer(match, "Pair Element 1", made[static_cast<size_t>(board.first)]);
    t.Refer(match, "Pair Element 2", made[static_cast<size_t>(board.second)]);
    t.ListActions(match, {"OnFinished"});
    t.WireRoom(match);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Match, ())
{
    const SMatchBoard board = *GenMatchBoard();
    const bool reversed = *rc::gen::arbitrary<bool>().as("the pair clicked second first");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildMatchBoard(t, parent, board);
    };
    for (int index = 0; index < board.cards; ++index)
        drawn.pieces.push_back(CardName(index));
    drawn.minigame = "Match";
    drawn.winning = [board, reversed](DrawnBoardTest& t) {
        return Clicks(t, board,
                      reversed ? std::vector<int>{board.second, board.first} : std::vector<int>{board.first, board.second});
    };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_match
