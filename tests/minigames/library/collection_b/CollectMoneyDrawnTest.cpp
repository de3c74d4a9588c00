// Junk piles drawn at random: a coin under no piece of junk to four, the
// pieces stacked diagonally so each shows a corner of its own, and a tray of
// a slot per piece beside the pile; the map finishes the board when the coin
// is clicked. The winning play drags every piece off the pile into a slot and
// clicks the coin. The oracle plays the rule: a drag moves the piece it grabs
// into the drawn free slot, a click on the coin finishes the board only when
// no piece lies over it (a covered coin's click reaches the top piece, which
// rises in the pile it already tops), and a finished board takes nothing
// more. Not drawn: closed areas, drops that overlap other pieces, and grabs
// by touch.
#include "minigames/library/collection_b/CollectMoneyMinigame.h"

#include "logic/actions/MinigameActions.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_collect_money {
namespace {

constexpr float kPiece = 60.0f;
constexpr float kStack = 12.0f;
constexpr float kPileCorner = 10.0f;
constexpr float kTray = 120.0f;
constexpr float kSlot = 70.0f;
// Where a piece is grabbed, as a fraction of its size: a corner no higher piece covers.
const vec2 kGrab{0.1f, 0.1f};
// The coin in the middle of what every piece of the pile covers: the four
// pieces' squares overlap from 46 to 70 points either way.
const vec2 kCoin{58.0f, 58.0f};
constexpr float kCoinSize = 20.0f;

// A drag of a piece into a slot, or a click on the coin for a piece of -1.
struct SMove
{
    int piece = -1;
    int slot = 0;
};

struct SPileBoard
{
    int pieces = 0;
    std::vector<SMove> random;
};

void showValue(const SPileBoard& board, std::ostream& out)
{
    out << board.pieces << " pieces over the coin; random moves";
    for (const SMove& move : board.random)
        out << " " << (move.piece < 0 ? std::string("coin") : std::to_string(move.piece) + ">" + std::to_string(move.slot));
}

rc::Gen<SPileBoard> GenPileBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(0, 5), [](int pieces) {
        const auto move = rc::gen::apply([](int piece, int slot) { return SMove{piece, slot}; },
                                         rc::gen::inRange(-1, pieces), rc::gen::inRange(0, std::max(pieces, 1)));
        return rc::gen::map(rc::gen::resize(8, rc::gen::container<std::vector<SMove>>(move)),
                            [pieces](std::vector<SMove> random) { return SPileBoard{pieces, std::move(random)}; });
    });
}

vec2 BoardSize(const SPileBoard& board)
{
    return {kTray + kSlot * static_cast<float>(std::max(board.pieces, 1)), kSlot + 40.0f};
}

std::string PieceName(int index)
{
    return "Junk.J" + std::to_string(index);
}

struct SPileOracle
{
    // Per piece its slot, or -1 while on the pile.
    std::vector<int> slot;
    bool finished = false;

    bool Free(int wanted) const
    {
        for (int taken : slot)
            if (taken == wanted)
                return false;
        return true;
    }
    bool Covered() const
    {
        for (int taken : slot)
            if (taken < 0)
                return true;
        return false;
    }
};

SDrawnSteps Moves(DrawnBoardTest& t, const SPileBoard& board, const std::vector<SMove>& moves)
{
    SPileOracle oracle;
    oracle.slot.assign(static_cast<size_t>(board.pieces), -1);
    const vec2 size = BoardSize(board);
    SDrawnSteps play;
    for (const SMove& move : moves) {
        if (move.piece < 0) {
            play.steps.push_back(t.ClickPiece("Junk.Coin"));
            oracle.finished = oracle.finished || !oracle.Covered();
            play.finished.push_back(oracle.finished);
            continue;
        }
        // Only into a free slot, so no drop lands on another piece.
        if (!oracle.Free(move.slot))
            continue;
        const std::string piece = t.PiecePath(PieceName(move.piece));
        const std::string holder = t.BoardPath();
        // The grabbed corner lands at the same corner of the slot.
        const vec2 corner{kTray + kSlot * static_cast<float>(move.slot) + kPiece * kGrab.x, 10.0f + kPiece * kGrab.y};
        const vec2 fraction{corner.x / size.x, corner.y / size.y};
        play.steps.push_back({"drag " + std::to_string(move.piece) + " into slot " + std::to_string(move.slot),
                              [&t, piece, holder, fraction] {
                                  t.MouseDrag(BoardPlayTest::Line(t.Point(piece, kGrab), t.Point(holder, fraction), 8));
                              }});
        if (!oracle.finished)
            oracle.slot[static_cast<size_t>(move.piece)] = move.slot;
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<SMove> WinningMoves(const SPileBoard& board)
{
    std::vector<SMove> moves;
    for (int piece = 0; piece < board.pieces; ++piece)
        moves.push_back({piece, piece});
    moves.push_back({-1, 0});
    return moves;
}

void BuildPileBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SPileBoard& board)
{
    const vec2 size = BoardSize(board);
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, size);
    auto pile = t.Make<CCollectMoneyMinigame>("Pile", holder);
    auto junk = t.Placed<CWidget>("Junk", holder, {0.0f, 0.0f}, size);
    RC_ASSERT(holder && pile && junk);
    t.Refer(pile, "Junk pile parent", junk);
    auto coin = t.Placed<CMinigameObject>("Coin", junk, kCoin - vec2(kCoinSize, kCoinSize) * 0.5f, {kCoinSize, kCoinSize});
    RC_ASSERT(coin != nullptr);
    coin->SetTextureName("coin.png");
    // A tagged piece is neither dragged nor grabbed.
    SetLibraryField(coin, "Tag", "coin");
    t.Refer(t.Make<CFinishMinigameAction>("OnClick_Finish", coin), "Target", pile);
    for (int index = 0; index < board.pieces; ++index) {
        auto piece = t.Placed<CMinigameObject>(
            "J" + std::to_string(index), junk,
            {kPileCorner + kStack * static_cast<float>(index), kPileCorner + kStack * static_cast<float>(index)},
            {kPiece, kPiece});
        RC_ASSERT(piece != nullptr);
        piece->SetTextureName("junk.png");
    }
    t.ListActions(pile, {"OnFinished"});
    t.WireRoom(pile);
}

SDrawnBoard DrawnPile(const SPileBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPileBoard(t, parent, board);
    };
    drawn.pieces.push_back("Junk.Coin");
    for (int index = 0; index < board.pieces; ++index)
        drawn.pieces.push_back(PieceName(index));
    drawn.minigame = "Pile";
    drawn.winning = [board](DrawnBoardTest& t) { return Moves(t, board, WinningMoves(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Moves(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, CollectMoney, ())
{
    const SPileBoard board = *GenPileBoard();
    CheckBoard(DrawnPile(board, *Kelvo::Test::GenDrawnParents()));
}

// Four pieces, three of them dragged off: the last piece of the pile still
// covers the coin, and the coin's click does not reach it.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, CollectMoneyUnderTheLastPiece, ())
{
    CheckBoard(DrawnPile({4, {{0, 0}, {2, 2}, {1, 1}, {-1, 0}}}, {}));
}

} // namespace
} // namespace Kelvo::test::drawn_collect_money
