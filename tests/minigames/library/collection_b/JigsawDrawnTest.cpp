// Jigsaws drawn at random: one real block to four and no decoy to two, of 40
// or 50 points, pivots at their corners or centres, laid out in a row, spread
// at the start along one or two home strips and turned by the seeded quarter
// turns; a tolerance of 2 to 20 points; laid blocks sent to the bottom of
// their siblings or ordered by the list. The winning play drags each real
// block from where it is drawn to where its place is drawn and clicks it
// upright there. The oracle plays the rule on the blocks, their turns read
// from the entered board: a click on a loose block picks it up, a click on
// the held block turns it a quarter right (the winning play's turns pick the
// block up again first when a save or a leave of the room let it go); a drag
// picks a block up and puts it where it is dropped (a block dragged to where
// it lies is taken out and back, so the press is no click); a block upright
// on its place after a turn or a drop is laid down and let go; the board
// finishes when every real block is laid and none is held, and stays
// finished. The skip finishes once the blocks have flown home. A press lands
// on a block's middle, or on the nearest point of it that the fixture's room
// leaves seen. The board has no bottom border, so a drop rests anywhere on
// the screen. Not drawn: closed areas, the bottom border, drops off the
// screen (such boards are not counted) or onto other blocks, the turning
// functions, touches, and clicks and drags on the decoys or on laid blocks
// (which take no input).
#include "minigames/library/collection_b/JigsawMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnRoom.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_jigsaw {
namespace {

constexpr float kGap = 20.0f;
constexpr float kQuarter = 1.5707964f;
const vec2 kMiddleOfScreen{512.0f, 384.0f};

enum EJigsawMove
{
    kClick,
    kDragHome,
    // Onto the block's own spot in the row below the strips.
    kDragAside,
};

struct SJigsawMove
{
    int block = 0;
    int kind = kClick;
};

struct SJigsawBoard
{
    int real = 1;
    int decoys = 0;
    float size = 40.0f;
    bool centred = false;
    int strips = 1;
    float tolerance = 10.0f;
    bool toBottom = false;
    std::vector<SJigsawMove> random;
};

void showValue(const SJigsawBoard& board, std::ostream& out)
{
    static const char* const kKinds[] = {"click", "home", "aside"};
    out << board.real << " real blocks and " << board.decoys << " decoys of " << board.size
        << (board.centred ? " centred" : "") << ", " << board.strips << " strips, tolerance " << board.tolerance
        << (board.toBottom ? ", laid to the bottom" : "") << "; random";
    for (const SJigsawMove& move : board.random)
        out << " " << kKinds[move.kind] << move.block;
}

rc::Gen<SJigsawBoard> GenJigsawBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 5), [](int real) {
        const auto move = rc::gen::apply([](int block, int kind) { return SJigsawMove{block, kind}; },
                                         rc::gen::inRange(0, real), rc::gen::inRange(0, 3));
        return rc::gen::apply(
            [real](int decoys, float size, bool centred, int strips, float tolerance, bool toBottom,
                   std::vector<SJigsawMove> random) {
                return SJigsawBoard{real, decoys, size, centred, strips, tolerance, toBottom, std::move(random)};
            },
            rc::gen::inRange(0, 3), rc::gen::element(40.0f, 50.0f), rc::gen::arbitrary<bool>(),
            rc::gen::inRange(1, 3), rc::gen::element(2.0f, 10.0f, 20.0f), rc::gen::arbitrary<bool>(),
            rc::gen::resize(8, rc::gen::container<std::vector<SJigsawMove>>(move)));
    });
}

int Blocks(const SJigsawBoard& board)
{
    return board.real + board.decoys;
}

float Pitch(const SJigsawBoard& board)
{
    return board.size + kGap;
}

// Rows apart so that no block of one row reaches into the next, whatever its pivot.
float RowPitch(const SJigsawBoard& board)
{
    return board.size * 2.0f;
}

// Block k's place, and its spot aside, as positions in the blocks' parent.
vec2 Place(const SJigsawBoard& board, int block)
{
    const float middle = board.centred ? board.size * 0.5f : 0.0f;
    return {kGap + Pitch(board) * static_cast<float>(block) + middle, kGap + middle};
}

vec2 Aside(const SJigsawBoard& board, int block)
{
    return Place(board, block) + vec2(0.0f, RowPitch(board) * static_cast<float>(1 + board.strips));
}

std::string SpotName(const char* kind, int block)
{
    return std::string("Spots.") + kind + std::to_string(block);
}

std::string BlockName(int block)
{
    return "Pieces.B" + std::to_string(block);
}

struct SJigsawOracle
{
    // Per real block: its quarter turns, where it lies (0 scattered, 1 home,
    // 2 aside) and whether it is laid.
    std::vector<int> quarters;
    std::vector<int> where;
    std::vector<bool> laid;
    int held = -1;
    bool finished = false;

    // Whether the move touches the board; a laid block takes none.
    bool Move(const SJigsawMove& move)
    {
        const size_t block = static_cast<size_t>(move.block);
        if (laid[block])
            return false;
        if (finished)
            return true;
        if (move.kind == kClick) {
            if (held != move.block) {
                held = move.block;
            } else {
                quarters[block] = (quarters[block] + 1) % 4;
                LayIfPlaced(block);
            }
        } else {
            held = move.block;
            where[block] = move.kind == kDragHome ? 1 : 2;
            LayIfPlaced(block);
        }
        finished = held < 0 && std::all_of(laid.begin(), laid.end(), [](bool on) { return on; });
        return true;
    }
    void LayIfPlaced(size_t block)
    {
        if (where[block] == 1 && quarters[block] == 0) {
            laid[block] = true;
            held = -1;
        }
    }
};

// The real blocks as the entered board scattered them.
SJigsawOracle StartOracle(DrawnBoardTest& t, const SJigsawBoard& board)
{
    SJigsawOracle oracle;
    for (int block = 0; block < board.real; ++block) {
        auto piece = t.At<CMinigameObject>(t.PiecePath(BlockName(block)));
        RC_ASSERT(piece != nullptr);
        const long turns = std::lround(piece->GetRotation() / kQuarter);
        oracle.quarters.push_back(static_cast<int>(((turns % 4) + 4) % 4));
        oracle.where.push_back(0);
        oracle.laid.push_back(false);
    }
    return oracle;
}

Kelvo::Test::SPlayStep DragStep(DrawnBoardTest& t, const SJigsawBoard& board, const SJigsawMove& move)
{
    const std::string path = t.PiecePath(BlockName(move.block));
    const vec2 target = move.kind == kDragHome ? Place(board, move.block) : Aside(board, move.block);
    return {std::string(move.kind == kDragHome ? "drag home " : "drag aside ") + std::to_string(move.block),
            [&t, path, target] {
                auto piece = t.At<CMinigameObject>(path);
                RC_ASSERT(piece != nullptr);
                // The block follows the pointer: the pointer moves by the way
                // from the block's pivot to the target's.
                const vec2 way = piece->ParentToGlobal(target, true) - piece->GetGlobalPosition();
                const vec2 from = SeenPoint(t, path);
                std::vector<vec2> points = BoardPlayTest::Line(from, from + way, 8);
                // A block already there is dragged out and back: a press let
                // go where it was taken is a click, which would turn it.
                if (way.Length() < 1.0f) {
                    const vec2 towards = kMiddleOfScreen - from;
                    const vec2 out = from + (towards.Length() < 1.0f ? vec2(1.0f, 0.0f) : towards.Normalize()) * kGap;
                    points = BoardPlayTest::Line(from, out, 4);
                    for (const vec2& back : BoardPlayTest::Line(out, from, 4))
                        points.push_back(back);
                }
                t.MouseDrag(points);
            },
            2};
}

// A click that turns the block: a save or a leave of the room lets the held
// block go, so the player picks it up again first.
Kelvo::Test::SPlayStep TurnStep(DrawnBoardTest& t, int block)
{
    const std::string path = t.PiecePath(BlockName(block));
    const std::string jigsaw = t.PiecePath("Jigsaw");
    return {"turn " + std::to_string(block), [&t, path, jigsaw] {
                auto game = t.At<CJigsawMinigame>(jigsaw);
                RC_ASSERT(game != nullptr);
                if (game->GetHeldBlock() != t.At<CMinigameObject>(path))
                    t.Click(SeenPoint(t, path));
                t.Click(SeenPoint(t, path));
            }};
}

Kelvo::Test::SPlayStep ClickStep(DrawnBoardTest& t, int block)
{
    const std::string path = t.PiecePath(BlockName(block));
    return {"click " + std::to_string(block), [&t, path] { t.Click(SeenPoint(t, path)); }};
}

// The winning play's clicks turn the block they follow a drag of; the
// random play's clicks are single clicks.
SDrawnSteps Moves(DrawnBoardTest& t, const SJigsawBoard& board, const std::vector<SJigsawMove>& moves,
                  bool turns = false)
{
    SJigsawOracle oracle = StartOracle(t, board);
    SDrawnSteps play;
    for (const SJigsawMove& move : moves) {
        if (!oracle.Move(move))
            continue;
        Kelvo::Test::SPlayStep step = move.kind != kClick ? DragStep(t, board, move)
                                      : turns          ? TurnStep(t, move.block)
                                                       : ClickStep(t, move.block);
        step.waitFrames = 2;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<SJigsawMove> WinningMoves(DrawnBoardTest& t, const SJigsawBoard& board)
{
    const SJigsawOracle start = StartOracle(t, board);
    std::vector<SJigsawMove> moves;
    for (int block = 0; block < board.real; ++block) {
        moves.push_back({block, kDragHome});
        for (int turn = start.quarters[static_cast<size_t>(block)]; turn % 4 != 0; ++turn)
            moves.push_back({block, kClick});
    }
    return moves;
}

void BuildJigsawBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SJigsawBoard& board)
{
    const int blocks = Blocks(board);
    // Blocks turned about their corners swing out by a block: the scattered
    // ones stand two blocks apart.
    const float stripWidth =
        (2.0f * board.size + kGap) * static_cast<float>(blocks) / static_cast<float>(board.strips);
    const vec2 size{std::max(Pitch(board) * static_cast<float>(blocks), stripWidth) + 2.0f * kGap,
                    RowPitch(board) * static_cast<float>(2 + board.strips) + 2.0f * kGap};
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, size);
    auto jigsaw = t.Placed<CJigsawMinigame>("Jigsaw", holder, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Not a widget itself: only the strips below it are home widgets.
    auto homes = t.Make<CHierarchyObject2D>("Homes", holder);
    auto spots = t.Placed<CWidget>("Spots", holder, {0.0f, 0.0f}, size);
    auto pieces = t.Placed<CWidget>("Pieces", holder, {0.0f, 0.0f}, size);
    RC_ASSERT(holder && jigsaw && homes && spots && pieces);
    spots->SetNoInput(true);
    t.Refer(jigsaw, "Blocks", pieces);
    t.Refer(jigsaw, "Blocks home parent", homes);
    SetLibraryField(jigsaw, "Final position tolerance", std::to_string(board.tolerance));
    SetLibraryField(jigsaw, "Not fake blocks count", std::to_string(board.real));
    SetLibraryField(jigsaw, "Correct Piece To Bottom", board.toBottom ? "1" : "0");
    // The default border keeps drops above the screen's lowest tenth, where a
    // scaled board's places may be drawn: the screen check is all the border.
    SetLibraryField(jigsaw, "Bottom border", "0");
    for (int strip = 0; strip < board.strips; ++strip) {
        auto home = t.Placed<CWidget>("Strip" + std::to_string(strip), homes,
                                      {kGap, kGap + RowPitch(board) * static_cast<float>(1 + strip)}, {stripWidth, 10.0f});
        RC_ASSERT(home != nullptr);
        home->SetNoInput(true);
    }
    // Where the blocks' pivots come to rest at home and aside, so that a board
    // whose drops would be pulled back onto the screen is not counted.
    for (int block = 0; block < blocks; ++block)
        for (const auto& [name, at] : {std::pair{SpotName("H", block), Place(board, block)},
                                       std::pair{SpotName("A", block), Aside(board, block)}}) {
            auto spot = t.Placed<CWidget>(name.substr(name.find('.') + 1), spots, at - vec2(1.0f, 1.0f), {2.0f, 2.0f});
            RC_ASSERT(spot != nullptr);
            spot->SetNoInput(true);
        }
    for (int block = 0; block < blocks; ++block) {
        auto piece = t.Make<CMinigameObject>("B" + std::to_string(block), pieces);
        RC_ASSERT(piece != nullptr);
        piece->SetWidth(board.size);
        piece->SetHeight(board.size);
        piece->SetPivotInCenter(board.centred);
        piece->SetPosition(Place(board, block));
        piece->SetTextureName("block.png");
    }
    t.ListActions(jigsaw, {"OnFinished"});
    t.WireRoom(jigsaw);
}

SDrawnBoard DrawnJigsaw(const SJigsawBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildJigsawBoard(t, parent, board);
    };
    for (int block = 0; block < Blocks(board); ++block)
        for (const std::string& piece : {BlockName(block), SpotName("H", block), SpotName("A", block)})
            drawn.pieces.push_back(piece);
    drawn.minigame = "Jigsaw";
    drawn.winning = [board](DrawnBoardTest& t) { return Moves(t, board, WinningMoves(t, board), true); };
    drawn.random = [board](DrawnBoardTest& t) { return Moves(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Jigsaw, ())
{
    const SJigsawBoard board = *GenJigsawBoard();
    CheckBoard(DrawnJigsaw(board, *Kelvo::Test::GenDrawnParents()));
}

// A block turned wrong at home, turned twice and dragged home again: the
// drag leaves it as it was, picked up and not turned.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, JigsawDraggedHomeWhereItLies, ())
{
    SJigsawBoard board;
    board.tolerance = 2.0f;
    board.random = {{0, kDragHome}, {0, kClick}, {0, kClick}, {0, kDragHome}};
    CheckBoard(DrawnJigsaw(board, {}));
}

// The board whose first block, turned a half about its corner at home, once
// lay with its middle under the room: three real blocks of 50 and a decoy,
// one strip, a tolerance of 2, one parent scaled 1.63. Only the breaks are
// drawn.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, JigsawTurnedAtHomeUnderTheRoom, ())
{
    SJigsawBoard board;
    board.real = 3;
    board.decoys = 1;
    board.size = 50.0f;
    board.tolerance = 2.0f;
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, 0.0f, {1.63f, 1.63f}});
    CheckBoard(DrawnJigsaw(board, parents));
}

// The board whose second block's place lay in the screen's lowest tenth, so a
// drop home rested short of it: two real blocks of 50 pivoted in their
// centres, two strips, a tolerance of 10, one parent turned -3.728 rad about
// its corner and scaled 2. Only the breaks are drawn.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, JigsawPlacedLowOnTheScreen, ())
{
    SJigsawBoard board;
    board.real = 2;
    board.size = 50.0f;
    board.centred = true;
    board.strips = 2;
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, -3.72802f, {2.0f, 2.0f}});
    CheckBoard(DrawnJigsaw(board, parents));
}

} // namespace
} // namespace Kelvo::test::drawn_jigsaw
