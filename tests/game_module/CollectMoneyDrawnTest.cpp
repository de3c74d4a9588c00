// Junk piles of the game module drawn at random: a coin under a stack of no
// piece to five, other pieces lying on spots of their own beside it, and no
// closed area to four below; the map finishes the board when the coin is
// clicked. The winning play drags each piece of the stack, top first, onto a
// free spot and clicks the coin. The oracle plays the rule: a drag moves the
// top piece under the pointer where it is let go, unless it is let go inside
// a closed area, where it goes back to where it was taken (the top of its
// stack when taken from the coin); a click on the coin finishes the board
// only when no piece lies over it (a covered coin's click lifts the top
// piece, which already tops its stack). Under a board whose pivot is centred
// the pile and the areas stand half the board up and left, on the board; a
// board that shows a spot off the screen or under the fixture's room is not
// counted. Not drawn: drops onto another piece, drags of the coin itself,
// grabs by touch, and steps after the finish.
#include "game_module/CollectMoneyMinigame.h"

#include "logic/actions/MinigameActions.h"
#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnRoom.h"
#include "tests/minigames/framework/UniformDraws.h"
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

constexpr float kPiece = 40.0f;
const vec2 kSize{400.0f, 280.0f};
// The coin's corner; the spots lie in a row beside it, the areas below.
const vec2 kCoin{20.0f, 20.0f};
constexpr int kSpots = 5;
constexpr float kSpotsLeft = 100.0f;
constexpr float kSpotStep = 60.0f;
constexpr float kAreaSize = 80.0f;
constexpr float kAreaStep = 95.0f;
constexpr float kAreaTop = 180.0f;
// The fixture's screen.
const vec2 kScreen{1024.0f, 768.0f};

struct SPileBoard
{
    // Per piece: on the coin's stack (bottom first, in piece order) or on a spot of its own.
    std::vector<bool> onCoin;
    int areas = 0;
    // Random steps, read against the pile as it is: a kind, then two choices.
    std::vector<std::vector<int>> random;
};

void showValue(const SPileBoard& board, std::ostream& out)
{
    out << board.onCoin.size() << " pieces:";
    for (size_t index = 0; index < board.onCoin.size(); ++index)
        out << " " << index << (board.onCoin[index] ? " on the coin" : " on a spot");
    out << "; " << board.areas << " closed areas; random steps";
    for (const auto& step : board.random)
        out << " " << step[0] << "/" << step[1] << "/" << step[2];
}

rc::Gen<SPileBoard> GenPileBoard()
{
    return rc::gen::apply(
        [](std::vector<bool> onCoin, int areas, std::vector<std::vector<int>> random) {
            return SPileBoard{std::move(onCoin), areas, std::move(random)};
        },
        rc::gen::resize(kSpots, rc::gen::container<std::vector<bool>>(rc::gen::arbitrary<bool>())), UniformIn(0, 5),
        rc::gen::resize(8, rc::gen::container<std::vector<std::vector<int>>>(
                               rc::gen::container<std::vector<int>>(3, UniformIn(0, 12)))));
}

// Where each piece lies: the coin's stack, bottom first, and the piece on
// each spot (-1 when free).
struct SPileOracle
{
    std::vector<int> stack;
    std::vector<int> spots;
    bool finished = false;

    explicit SPileOracle(const SPileBoard& board) : spots(kSpots, -1)
    {
        int spot = 0;
        for (size_t index = 0; index < board.onCoin.size(); ++index) {
            if (board.onCoin[index])
                stack.push_back(static_cast<int>(index));
            else
                spots[static_cast<size_t>(spot++)] = static_cast<int>(index);
        }
    }
    std::vector<int> Free() const
    {
        std::vector<int> free;
        for (int spot = 0; spot < kSpots; ++spot)
            if (spots[static_cast<size_t>(spot)] < 0)
                free.push_back(spot);
        return free;
    }
    std::vector<int> Taken() const
    {
        std::vector<int> taken;
        for (int spot = 0; spot < kSpots; ++spot)
            if (spots[static_cast<size_t>(spot)] >= 0)
                taken.push_back(spot);
        return taken;
    }
};

vec2 SpotMiddle(int spot)
{
    return {kSpotsLeft + kSpotStep * static_cast<float>(spot) + kPiece * 0.5f, kCoin.y + kPiece * 0.5f};
}

vec2 CoinMiddle()
{
    return kCoin + vec2(kPiece, kPiece) * 0.5f;
}

vec2 AreaMiddle(int area)
{
    return {kCoin.x + kAreaStep * static_cast<float>(area) + kAreaSize * 0.5f, kAreaTop + kAreaSize * 0.5f};
}

std::string Name(const vec2& at)
{
    return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
}

// Steps that build the play while the oracle follows it.
class CPileSteps
{
public:
    CPileSteps(DrawnBoardTest& t, const SPileBoard& board) : m_Test(t), m_Oracle(board)
    {
        // A drag aims at any spot: a free one is no piece the fixture checks.
        for (int spot = 0; spot < kSpots; ++spot) {
            const vec2 middle = t.Point(t.PiecePath("Junk"), Fraction(SpotMiddle(spot)));
            RC_PRE(Kelvo::Test::AllOnScreen({middle}, kScreen, 4.0f) && ClearOfRoom(t, middle) > 0.0f);
        }
    }

    void ClickCoin()
    {
        DrawnBoardTest& t = m_Test;
        const std::string board = t.PiecePath("Junk");
        m_Play.steps.push_back({"click the coin", [&t, board] { t.Click(t.Point(board, Fraction(CoinMiddle()))); }});
        m_Oracle.finished = m_Oracle.finished || m_Oracle.stack.empty();
        m_Play.finished.push_back(m_Oracle.finished);
    }
    // From the coin's stack or a spot to a free spot, the coin or an area.
    void Drag(const vec2& from, const vec2& to)
    {
        DrawnBoardTest& t = m_Test;
        const std::string board = t.PiecePath("Junk");
        Kelvo::Test::SPlayStep step{"drag " + Name(from) + " to " + Name(to), [&t, board, from, to] {
                                        t.MouseDrag(BoardPlayTest::Line(t.Point(board, Fraction(from)),
                                                                        t.Point(board, Fraction(to)), 8));
                                    }};
        step.waitFrames = 1;
        m_Play.steps.push_back(step);
        m_Play.finished.push_back(m_Oracle.finished);
    }
    void StackToSpot(int spot)
    {
        Drag(CoinMiddle(), SpotMiddle(spot));
        m_Oracle.spots[static_cast<size_t>(spot)] = m_Oracle.stack.back();
        m_Oracle.stack.pop_back();
    }
    void SpotToCoin(int spot)
    {
        Drag(SpotMiddle(spot), CoinMiddle());
        m_Oracle.stack.push_back(m_Oracle.spots[static_cast<size_t>(spot)]);
        m_Oracle.spots[static_cast<size_t>(spot)] = -1;
    }
    void SpotToSpot(int from, int to)
    {
        Drag(SpotMiddle(from), SpotMiddle(to));
        std::swap(m_Oracle.spots[static_cast<size_t>(from)], m_Oracle.spots[static_cast<size_t>(to)]);
    }
    // Let go inside an area: it goes back, on top of what it was taken from.
    void IntoArea(const vec2& from, int area) { Drag(from, AreaMiddle(area)); }

    const SPileOracle& Oracle() const { return m_Oracle; }
    SDrawnSteps Take() { return std::move(m_Play); }

private:
    // Of the pile, which lies over the board as the areas do.
    static vec2 Fraction(const vec2& at) { return {at.x / kSize.x, at.y / kSize.y}; }

    DrawnBoardTest& m_Test;
    SPileOracle m_Oracle;
    SDrawnSteps m_Play;
};

SDrawnSteps Winning(DrawnBoardTest& t, const SPileBoard& board)
{
    CPileSteps steps(t, board);
    while (!steps.Oracle().stack.empty())
        steps.StackToSpot(steps.Oracle().Free().front());
    steps.ClickCoin();
    return steps.Take();
}

SDrawnSteps Random(DrawnBoardTest& t, const SPileBoard& board)
{
    CPileSteps steps(t, board);
    for (const auto& drawn : board.random) {
        if (steps.Oracle().finished)
            break;
        const SPileOracle& oracle = steps.Oracle();
        const std::vector<int> free = oracle.Free();
        const std::vector<int> taken = oracle.Taken();
        const auto pick = [&drawn](const std::vector<int>& from) {
            return from[static_cast<size_t>(drawn[1]) % from.size()];
        };
        switch (drawn[0] % 5) {
        case 0:
            steps.ClickCoin();
            break;
        case 1:
            if (!oracle.stack.empty() && !free.empty())
                steps.StackToSpot(pick(free));
            break;
        case 2:
            if (!taken.empty())
                steps.SpotToCoin(pick(taken));
            break;
        case 3:
            if (!taken.empty() && !free.empty())
                steps.SpotToSpot(pick(taken), free[static_cast<size_t>(drawn[2]) % free.size()]);
            break;
        default:
            if (board.areas == 0)
                break;
            if (!oracle.stack.empty() && drawn[1] % 2 == 0)
                steps.IntoArea(CoinMiddle(), drawn[2] % board.areas);
            else if (!taken.empty())
                steps.IntoArea(SpotMiddle(pick(taken)), drawn[2] % board.areas);
            break;
        }
    }
    return steps.Take();
}

void BuildPileBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SPileBoard& board,
                    bool pivotCentred)
{
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, kSize);
    // A child is placed from its parent's pivot: under a board whose pivot is
    // centred the pile and the areas stand half the board up and left.
    const vec2 origin = pivotCentred ? kSize * -0.5f : vec2();
    auto money = t.Make<CVXCollectMoneyMinigame>("Money", holder);
    RC_ASSERT(holder && money);
    // Below the pile, so the pieces lie over them.
    for (int area = 0; area < board.areas; ++area) {
        auto made = t.Placed<CWidget>("A" + std::to_string(area), holder,
                                      origin + AreaMiddle(area) - vec2(kAreaSize, kAreaSize) * 0.5f,
                                      {kAreaSize, kAreaSize});
        RC_ASSERT(made != nullptr);
        DrawnBoardTest::Refer(money, "Grab Closed Area " + std::to_string(area + 1), made);
    }
    auto junk = t.Placed<CWidget>("Junk", holder, origin, kSize);
    RC_ASSERT(junk != nullptr);
    DrawnBoardTest::Refer(money, "Junk pile parent", junk);
    auto coin = t.Placed<CMinigameObject>("Coin", junk, kCoin, {kPiece, kPiece});
    RC_ASSERT(coin != nullptr);
    coin->SetTextureName("coin.png");
    // A tagged piece is not dragged.
    SetLibraryField(coin, "Tag", "coin");
    DrawnBoardTest::Refer(t.Make<CFinishMinigameAction>("OnClick_Finish", coin), "Target", money);
    const SPileOracle start(board);
    std::vector<vec2> corners(board.onCoin.size());
    for (int piece : start.stack)
        corners[static_cast<size_t>(piece)] = kCoin;
    for (int spot = 0; spot < kSpots; ++spot)
        if (const int piece = start.spots[static_cast<size_t>(spot)]; piece >= 0)
            corners[static_cast<size_t>(piece)] = SpotMiddle(spot) - vec2(kPiece, kPiece) * 0.5f;
    // In child order: the stack's pieces bottom first.
    for (size_t index = 0; index < corners.size(); ++index) {
        auto piece = t.Placed<CMinigameObject>("J" + std::to_string(index), junk, corners[index], {kPiece, kPiece});
        RC_ASSERT(piece != nullptr);
        piece->SetTextureName("junk.png");
    }
    t.ListActions(money, {"OnFinished"});
    t.WireRoom(money);
}

SDrawnBoard DrawnPile(const SPileBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board, centred = parents.boardPivotCentred](DrawnBoardTest& t,
                                                               const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPileBoard(t, parent, board, centred);
    };
    drawn.minigame = "Money";
    drawn.pieces.push_back("Junk.Coin");
    for (size_t index = 0; index < board.onCoin.size(); ++index)
        drawn.pieces.push_back("Junk.J" + std::to_string(index));
    for (int area = 0; area < board.areas; ++area)
        drawn.pieces.push_back("A" + std::to_string(area));
    drawn.winning = [board](DrawnBoardTest& t) { return Winning(t, board); };
    drawn.random = [board](DrawnBoardTest& t) { return Random(t, board); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, CollectMoney, ())
{
    const SPileBoard board = *GenPileBoard();
    CheckBoard(DrawnPile(board, *Kelvo::Test::GenDrawnParents()));
}

// The board whose piece, dragged to the last spot, once went above the
// screen: one piece on a spot, moved to the last spot, back onto the coin,
// and the coin clicked; one parent turned a quarter back at its corner and
// scaled 1.07, the board's pivot centred. Only the breaks are drawn.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, CollectMoneyToTheLastSpotUnderACentredPivot, ())
{
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, -1.5708f, {1.07f, 1.07f}});
    parents.boardPivotCentred = true;
    CheckBoard(DrawnPile({{false}, 0, {{3, 0, 11}, {7, 0, 0}, {0, 0, 0}}}, parents));
}

} // namespace
} // namespace Kelvo::test::drawn_collect_money
