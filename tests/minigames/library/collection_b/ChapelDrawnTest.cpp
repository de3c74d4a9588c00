// Chapels drawn at random: one head to six on places in rows of one to three,
// each head's home one of the places, the heads standing on a permutation of
// them made by exchanges (none, one, the same pair twice included). A step is
// a whole exchange by clicks, as a player makes it: a click on one head picks
// it up (its place shows no head), a click on another puts the held head
// there and takes that one into the hand, at the first head's place, and a
// click on it puts it down; a step on one head picks it up and puts it back.
// The winning play, and the one after the random steps, comes from the
// oracle's state: each head away from home exchanged with the head on its
// home. The oracle plays the rule: the two heads change places; the board
// finishes when every head stands at its home with the hand empty; a finished
// board takes no clicks. Not drawn: a break while a head is in the hand (a
// leave puts it back, as the framework's drop of a held object does, so the
// play goes on otherwise than the straight one), empty places and missing
// heads with their holders, "Idiot mode", touch drags, and the shuffle of a
// first start.
#include "minigames/library/collection_b/ChapelMinigame.h"

#include "core/reflection/ClassField.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_chapel {
namespace {

constexpr float kPitch = 80.0f;
constexpr float kHead = 50.0f;
// A head's flight of 0.3 seconds, with a margin.
constexpr int kClickFrames = 24;

struct SChapel
{
    int heads = 1;
    int columns = 1;
    std::vector<std::pair<int, int>> exchanges;
    std::vector<std::pair<int, int>> random;
};

void showValue(const SChapel& board, std::ostream& out)
{
    out << board.heads << " heads in rows of " << board.columns << "; exchanged";
    for (const auto& exchange : board.exchanges)
        out << " " << exchange.first << "/" << exchange.second;
    out << "; random exchanges";
    for (const auto& exchange : board.random)
        out << " " << exchange.first << "/" << exchange.second;
}

rc::Gen<SChapel> GenChapel()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 7), rc::gen::inRange(1, 4)), [](auto shape) {
        const auto head = rc::gen::inRange(0, shape.first);
        return rc::gen::apply(
            [shape](std::vector<std::pair<int, int>> exchanges, std::vector<std::pair<int, int>> random) {
                return SChapel{shape.first, shape.second, std::move(exchanges), std::move(random)};
            },
            DrawnList<std::pair<int, int>>(6, rc::gen::pair(head, head)),
            DrawnList<std::pair<int, int>>(8, rc::gen::pair(head, head)));
    });
}

using SExchange = std::pair<int, int>;

struct SChapelOracle
{
    // Each head's place; its home is the place of its number.
    std::vector<int> at;
    bool finished = false;

    bool Home() const
    {
        for (size_t head = 0; head < at.size(); ++head)
            if (at[head] != static_cast<int>(head))
                return false;
        return true;
    }
    void Exchange(const SExchange& exchange)
    {
        std::swap(at[static_cast<size_t>(exchange.first)], at[static_cast<size_t>(exchange.second)]);
    }
    void Press(const SChapel&, const SExchange& exchange)
    {
        if (finished)
            return;
        Exchange(exchange);
        finished = Home();
    }
};

SChapelOracle StartChapel(const SChapel& board)
{
    SChapelOracle oracle;
    for (int head = 0; head < board.heads; ++head)
        oracle.at.push_back(head);
    for (const SExchange& exchange : board.exchanges)
        oracle.Exchange(exchange);
    oracle.finished = oracle.Home();
    return oracle;
}

// Exchanges that win from the oracle's state: each head with the one on its home.
std::vector<SExchange> Solving(SChapelOracle oracle)
{
    std::vector<SExchange> exchanges;
    for (int head = 0; head < static_cast<int>(oracle.at.size()); ++head) {
        if (oracle.at[static_cast<size_t>(head)] == head)
            continue;
        const auto there = std::find(oracle.at.begin(), oracle.at.end(), head) - oracle.at.begin();
        exchanges.emplace_back(head, static_cast<int>(there));
        oracle.Exchange(exchanges.back());
    }
    return exchanges;
}

std::vector<SExchange> RandomThenWinning(const SChapel& board)
{
    SChapelOracle oracle = StartChapel(board);
    std::vector<SExchange> exchanges = board.random;
    for (const SExchange& exchange : board.random)
        oracle.Press(board, exchange);
    if (!oracle.finished)
        for (const SExchange& exchange : Solving(oracle))
            exchanges.push_back(exchange);
    return exchanges;
}

std::string HeadName(int index)
{
    return "H" + std::to_string(index);
}

SDrawnSteps Exchanges(DrawnBoardTest& t, const SChapel& board, const std::vector<SExchange>& exchanges)
{
    SChapelOracle oracle = StartChapel(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (const SExchange& exchange : exchanges) {
        const std::string first = t.PiecePath(HeadName(exchange.first));
        const std::string second = t.PiecePath(HeadName(exchange.second));
        play.steps.push_back({"exchange heads " + std::to_string(exchange.first) + " and " +
                                  std::to_string(exchange.second),
                              [&t, first, second] {
                                  t.ClickOn(first);
                                  t.ClickOn(second);
                                  // The second head is in the hand unless it was the first.
                                  if (second != first)
                                      t.ClickOn(second);
                              },
                              kClickFrames});
        oracle.Press(board, exchange);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

vec2 PlaceOf(const SChapel& board, int place)
{
    return {kPitch * static_cast<float>(place % board.columns) + (kPitch - kHead) * 0.5f,
            kPitch * static_cast<float>(place / board.columns) + (kPitch - kHead) * 0.5f};
}

void BuildChapel(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SChapel& board)
{
    const int rows = (board.heads + board.columns - 1) / board.columns;
    auto chapel = t.Placed<CChapelMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kPitch * static_cast<float>(std::min(board.heads, board.columns)), kPitch * static_cast<float>(rows)});
    RC_ASSERT(chapel != nullptr);
    // The homes are the saved places and the heads are not shuffled.
    RC_ASSERT(
        CChapelMinigame::GetStaticTypeInfo()->FindField("FirstTimeInitialized")->LoadFromText(chapel.get(), "0", 0));
    const SChapelOracle start = StartChapel(board);
    for (int head = 0; head < board.heads; ++head) {
        auto piece = t.Placed<CMinigameObject>(HeadName(head), chapel,
                                               PlaceOf(board, start.at[static_cast<size_t>(head)]), {kHead, kHead});
        RC_ASSERT(piece != nullptr);
        piece->SetTextureName("head_" + std::to_string(head) + ".png");
        piece->SetSavedPosition(PlaceOf(board, head));
    }
    t.ListActions(chapel, {"OnFinished"});
    t.WireRoom(chapel);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Chapel, ())
{
    const SChapel board = *GenChapel();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildChapel(t, parent, board);
    };
    for (int head = 0; head < board.heads; ++head)
        drawn.pieces.push_back(HeadName(head));
    drawn.winning = [board](DrawnBoardTest& t) { return Exchanges(t, board, Solving(StartChapel(board))); };
    drawn.random = [board](DrawnBoardTest& t) { return Exchanges(t, board, RandomThenWinning(board)); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_chapel
