// Intersecting-circle boards drawn at random: one ring to a grid of three by
// two, each of four or eight pieces, either touching its right and lower
// neighbours (a ring's right piece is its neighbour's left one, its lower
// piece the lower neighbour's upper one) or standing apart, each of one of
// one to three piece types, with a piece radius of 12 or 20. A shared piece
// is excluded by one of its two rings (by neither when both have one type).
// A board is the solved rings scrambled by one-step turns; the winning play
// turns them back in the reverse order, and the random turns are followed by
// their own undoing and the scramble's. A turn is a drag along the ring's band
// a quarter step past one step, clockwise or back. The oracle plays the rule:
// a step moves a ring's types one place its way and hands the types at its
// shared places to the neighbours; the board finishes when, after a step,
// every ring holds its own type at every place it does not exclude; a
// finished board takes no turns. Not drawn: rings of other sizes or piece
// counts, crossings off the four quarter points, three rings at one place,
// excluded places that are not shared, turns of more than one step, and the
// random deal at the start.
#include "minigames/library/collection_b/IntersectingCirclesMinigame.h"

#include "minigames/library/collection_b/CirclesMinigameElement.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_intersecting_circles {
namespace {

constexpr float kRadius = 60.0f;
constexpr double kPi = 3.14159265358979;
// How far a turn drags, in steps: a start lost to the gesture's threshold
// still snaps to one step.
constexpr double kDragSteps = 1.25;
constexpr int kArcPoints = 16;

struct STurn
{
    int ring = 0;
    // +1 clockwise on the screen, -1 back.
    int direction = 1;
};

// A place shared by two rings: ring a's place i is ring b's place j; the
// excluding ring leaves it to the other (-1: neither).
struct SShared
{
    int a = 0;
    int i = 0;
    int b = 0;
    int j = 0;
    int excludedBy = -1;
};

struct SCirclesBoard
{
    int columns = 1;
    int rows = 1;
    int pieces = 4;
    bool touching = true;
    int pieceRadius = 20;
    std::vector<int> types;
    // Which ring of each shared pair excludes it, when their types differ.
    std::vector<bool> firstExcludes;
    std::vector<STurn> scramble;
    std::vector<STurn> random;
};

void showValue(const SCirclesBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << " rings of " << board.pieces << " pieces "
        << (board.touching ? "touching" : "apart") << ", piece radius " << board.pieceRadius << "; types";
    for (int type : board.types)
        out << " " << type;
    out << "; the first of a shared pair excludes it:";
    for (bool first : board.firstExcludes)
        out << " " << first;
    out << "; scrambled by";
    for (const STurn& turn : board.scramble)
        out << " " << turn.ring << (turn.direction > 0 ? "+" : "-");
    out << "; random turns";
    for (const STurn& turn : board.random)
        out << " " << turn.ring << (turn.direction > 0 ? "+" : "-");
}

rc::Gen<SCirclesBoard> GenCirclesBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 4), rc::gen::inRange(1, 3)), [](auto shape) {
        const int rings = shape.first * shape.second;
        const auto turn = rc::gen::apply([](int ring, bool clockwise) { return STurn{ring, clockwise ? 1 : -1}; },
                                         rc::gen::inRange(0, rings), rc::gen::arbitrary<bool>());
        return rc::gen::apply(
            [shape](int pieces, bool touching, int pieceRadius, std::vector<int> types, std::vector<bool> first,
                    std::vector<STurn> scramble, std::vector<STurn> random) {
                return SCirclesBoard{shape.first, shape.second, pieces, touching, pieceRadius, std::move(types),
                                     std::move(first), std::move(scramble), std::move(random)};
            },
            rc::gen::element(4, 8), rc::gen::weightedElement<bool>({{3, true}, {1, false}}), rc::gen::element(12, 20),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(rings), rc::gen::inRange(0, 3)),
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(2 * rings), rc::gen::arbitrary<bool>()),
            DrawnList<STurn>(8, turn),
            DrawnList<STurn>(6, turn));
    });
}

std::vector<SShared> SharedPlaces(const SCirclesBoard& board)
{
    std::vector<SShared> shared;
    if (!board.touching)
        return shared;
    const int quarter = board.pieces / 4;
    auto add = [&](int a, int i, int b, int j) {
        SShared place{a, i, b, j, -1};
        if (board.types[static_cast<size_t>(a)] != board.types[static_cast<size_t>(b)])
            place.excludedBy = board.firstExcludes[shared.size()] ? a : b;
        shared.push_back(place);
    };
    for (int row = 0; row < board.rows; ++row)
        for (int column = 0; column < board.columns; ++column) {
            const int ring = row * board.columns + column;
            if (column + 1 < board.columns)
                add(ring, quarter, ring + 1, 3 * quarter);
            if (row + 1 < board.rows)
                add(ring, 2 * quarter, ring + board.columns, 0);
        }
    return shared;
}

struct SCirclesOracle
{
    std::vector<std::vector<int>> types;
    std::vector<SShared> shared;
    bool finished = false;

    bool Excluded(int ring, int place) const
    {
        return std::any_of(shared.begin(), shared.end(), [ring, place](const SShared& s) {
            return s.excludedBy == ring && ((s.a == ring && s.i == place) || (s.b == ring && s.j == place));
        });
    }
    bool Solved(const SCirclesBoard& board) const
    {
        for (size_t ring = 0; ring < types.size(); ++ring)
            for (size_t place = 0; place < types[ring].size(); ++place)
                if (!Excluded(static_cast<int>(ring), static_cast<int>(place)) &&
                    types[ring][place] != board.types[ring])
                    return false;
        return true;
    }
    void Step(const STurn& turn)
    {
        std::vector<int>& ring = types[static_cast<size_t>(turn.ring)];
        if (turn.direction > 0)
            std::rotate(ring.rbegin(), ring.rbegin() + 1, ring.rend());
        else
            std::rotate(ring.begin(), ring.begin() + 1, ring.end());
        for (const SShared& s : shared) {
            if (s.a == turn.ring)
                types[static_cast<size_t>(s.b)][static_cast<size_t>(s.j)] = ring[static_cast<size_t>(s.i)];
            if (s.b == turn.ring)
                types[static_cast<size_t>(s.a)][static_cast<size_t>(s.i)] = ring[static_cast<size_t>(s.j)];
        }
    }
    void Turn(const SCirclesBoard& board, const STurn& turn)
    {
        if (finished)
            return;
        Step(turn);
        finished = Solved(board);
    }
};

// The solved board: every ring its own type, a shared place its includer's.
SCirclesOracle SolvedBoard(const SCirclesBoard& board)
{
    SCirclesOracle oracle;
    oracle.shared = SharedPlaces(board);
    for (int type : board.types)
        oracle.types.emplace_back(static_cast<size_t>(board.pieces), type);
    for (const SShared& s : oracle.shared) {
        if (s.excludedBy == s.a)
            oracle.types[static_cast<size_t>(s.a)][static_cast<size_t>(s.i)] = board.types[static_cast<size_t>(s.b)];
        if (s.excludedBy == s.b)
            oracle.types[static_cast<size_t>(s.b)][static_cast<size_t>(s.j)] = board.types[static_cast<size_t>(s.a)];
    }
    return oracle;
}

SCirclesOracle ScrambledBoard(const SCirclesBoard& board)
{
    SCirclesOracle oracle = SolvedBoard(board);
    for (const STurn& turn : board.scramble)
        oracle.Step(turn);
    return oracle;
}

std::vector<STurn> Undone(std::vector<STurn> turns)
{
    std::reverse(turns.begin(), turns.end());
    for (STurn& turn : turns)
        turn.direction = -turn.direction;
    return turns;
}

// The random turns, then their undoing and the scramble's unless they won.
std::vector<STurn> RandomThenBack(const SCirclesBoard& board)
{
    SCirclesOracle oracle = ScrambledBoard(board);
    for (const STurn& turn : board.random)
        oracle.Turn(board, turn);
    std::vector<STurn> turns = board.random;
    if (oracle.finished)
        return turns;
    for (const std::vector<STurn>& back : {Undone(board.random), Undone(board.scramble)})
        turns.insert(turns.end(), back.begin(), back.end());
    return turns;
}

std::string RingName(int index)
{
    return "R" + std::to_string(index);
}

SDrawnSteps Turns(DrawnBoardTest& t, const SCirclesBoard& board, const std::vector<STurn>& turns)
{
    SCirclesOracle oracle = ScrambledBoard(board);
    SDrawnSteps play;
    const double step = 2.0 * kPi / board.pieces;
    // The ring's travel of a step, with a margin.
    const int frames = static_cast<int>(std::ceil(step / (kPi / 180.0 * 200.0 * 100.0 / kRadius) * 60.0)) + 8;
    const float size = 2.0f * (kRadius + static_cast<float>(board.pieceRadius));
    for (const STurn& turn : turns) {
        const std::string ring = t.PiecePath(RingName(turn.ring));
        Kelvo::Test::SPlayStep drag{
            "turn ring " + std::to_string(turn.ring) + (turn.direction > 0 ? " clockwise" : " back"),
            [&t, ring, step, size, direction = turn.direction] {
                // From between two places, so the drag starts on no
                // neighbour's band.
                std::vector<vec2> arc;
                for (int point = 0; point <= kArcPoints; ++point) {
                    const double a = step * (0.5 + direction * kDragSteps * point / kArcPoints);
                    arc.push_back(t.Point(ring, {0.5f + kRadius / size * static_cast<float>(std::sin(a)),
                                                 0.5f - kRadius / size * static_cast<float>(std::cos(a))}));
                }
                t.MouseDrag(arc);
            },
            frames};
        play.steps.push_back(drag);
        oracle.Turn(board, turn);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildCirclesBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SCirclesBoard& board)
{
    const float size = 2.0f * (kRadius + static_cast<float>(board.pieceRadius));
    const float pitch = board.touching ? 2.0f * kRadius : size + 10.0f;
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {pitch * static_cast<float>(board.columns - 1) + size,
                                     pitch * static_cast<float>(board.rows - 1) + size});
    auto circles = t.Make<CIntersectingCirclesMinigame>("Circles", holder);
    RC_ASSERT(holder && circles);
    SetLibraryField(circles, "Randomize On Start", "false");
    SetLibraryField(circles, "Piece Radius", std::to_string(board.pieceRadius));
    SetLibraryTexts(circles, "Piece Type Textures", {"zero.png", "one.png", "two.png"});
    const SCirclesOracle start = ScrambledBoard(board);
    for (int index = 0; index < board.columns * board.rows; ++index) {
        auto ring = t.Make<CCirclesMinigameElement>(RingName(index), holder);
        RC_ASSERT(ring != nullptr);
        ring->SetWidth(size);
        ring->SetHeight(size);
        ring->SetPivotInCenter(true);
        ring->SetPosition({size * 0.5f + pitch * static_cast<float>(index % board.columns),
                           size * 0.5f + pitch * static_cast<float>(index / board.columns)});
        SetLibraryField(ring, "Number of pieces", std::to_string(board.pieces));
        SetLibraryField(ring, "Circle Radius", std::to_string(kRadius));
        SetLibraryField(ring, "PieceType", std::to_string(board.types[static_cast<size_t>(index)]));
        std::vector<std::string> types;
        std::vector<std::string> excluded;
        for (int place = 0; place < board.pieces; ++place) {
            types.push_back(std::to_string(start.types[static_cast<size_t>(index)][static_cast<size_t>(place)]));
            if (start.Excluded(index, place))
                excluded.push_back(std::to_string(place));
        }
        SetLibraryTexts(ring, "Starting Piece Types", types);
        SetLibraryTexts(ring, "Excluded Pieces", excluded);
        AppendLibraryReference(circles, "Connected Elements", ring);
    }
    t.ListActions(circles, {"OnFinished"});
    t.WireRoom(circles);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, IntersectingCircles, ())
{
    const SCirclesBoard board = *GenCirclesBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildCirclesBoard(t, parent, board);
    };
    for (int index = 0; index < board.columns * board.rows; ++index)
        drawn.pieces.push_back(RingName(index));
    drawn.minigame = "Circles";
    drawn.winning = [board](DrawnBoardTest& t) { return Turns(t, board, Undone(board.scramble)); };
    drawn.random = [board](DrawnBoardTest& t) { return Turns(t, board, RandomThenBack(board)); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_intersecting_circles
