// Intersecting-circle boards drawn at random: one ring to a grid of three by
// two, each of four or eight pieces, either touching its right and lower
// neighbours (a ring's right piece is its neighbour's left one, its lower
// piece the lower neighbour's upper one) or standing apart, each of one of
// one to three piece types, with a piece radius of 12 or 20. A shared piece
// is excluded by one of its two rings (by neither when both have one type).
// A board is the solved rings scrambled by one to five turns of one or two
// steps either way. The winning play undoes the scramble, but as a player
// would: the undoing turns of one ring in a row joined into one, each going
// the drawn way round (the short way or the long one), a whole round of the
// first ring when nothing is left to undo; then up to two turns tried on the
// won board. The random play is up to five turns of one to three steps
// either way, from the scramble. A turn is a drag along the ring's band a
// quarter step past its steps. The oracle is a model of the rings: a step
// moves a ring's types one place its way and hands the types at its shared
// places to the neighbours; when a turn ends with every ring holding its own
// type at every place it does not exclude, the board finishes and shows that
// solution, and a finished board (won or skipped) takes no turns. After
// every step every piece's type, its picture, where the picture is drawn,
// and that a place the player can see shows a picture are the model's. A
// board whose rings run off the screen or under the fixture's objects is not
// counted. Not drawn: rings of other sizes or piece counts, crossings off
// the four quarter points, three rings at one place, excluded places that
// are not shared, a ring leaning, turns of a whole round or more (but the
// one above), turns under way when the next begins, and the random deal at
// the start.
#include "minigames/library/collection_b/IntersectingCirclesMinigame.h"

#include "minigames/library/collection_b/CirclesMinigameElement.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_intersecting_circles {
namespace {

constexpr float kRadius = 60.0f;
constexpr double kPi = 3.14159265358979;
// How far past its steps a turn drags: a start lost to the gesture's
// threshold, or a pointer move lost where the drag's angle wraps, still
// snaps to the steps.
constexpr double kDragRest = 0.25;
// Pointer moves per step of a drag, so that no move is taken for a wrap.
constexpr int kArcPointsPerStep = 8;
constexpr int kLeastArcPoints = 16;
// A ring's travel in radians a second, for a radius of kRadius.
constexpr double kTravel = kPi / 180.0 * 200.0 * 100.0 / kRadius;
// Frames after a turn's travel until the ring is surely at rest.
constexpr int kRestFrames = 10;
const char* const kTextures[] = {"zero.png", "one.png", "two.png"};
// Why the rings' drawables may be shown otherwise after a break.
const char* const kCrossingImage =
    "which of two rings shows its image at a crossing they share: a load hides the images its rings leave to "
    "another, the play the images of the ring not turned last; both show the crossing's one type in the same place";
constexpr int kBandChecks = 32;

struct STurn
{
    int ring = 0;
    // Steps on the screen, clockwise when positive.
    int steps = 1;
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
    // For each undoing turn, whether it goes the long way round.
    std::vector<bool> longWay;
    // Tried on the won board.
    std::vector<STurn> after;
    std::vector<STurn> random;
};

void ShowTurns(const std::vector<STurn>& turns, std::ostream& out)
{
    for (const STurn& turn : turns)
        out << " " << turn.ring << (turn.steps > 0 ? "+" : "") << turn.steps;
}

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
    ShowTurns(board.scramble, out);
    out << "; undone the long way:";
    for (bool way : board.longWay)
        out << " " << way;
    out << "; then";
    ShowTurns(board.after, out);
    out << "; random turns";
    ShowTurns(board.random, out);
}

rc::Gen<STurn> GenTurn(int rings, int most)
{
    return rc::gen::apply([](int ring, int steps, bool clockwise) { return STurn{ring, clockwise ? steps : -steps}; },
                          UniformIn(0, rings), UniformIn(1, most + 1), rc::gen::arbitrary<bool>());
}

rc::Gen<SCirclesBoard> GenCirclesBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 4), rc::gen::inRange(1, 3)), [](auto shape) {
        const int rings = shape.first * shape.second;
        return rc::gen::apply(
            [shape](int pieces, bool touching, int pieceRadius, std::vector<int> types, std::vector<bool> first,
                    std::vector<STurn> scramble, std::vector<bool> longWay, std::vector<STurn> after,
                    std::vector<STurn> random) {
                return SCirclesBoard{shape.first,      shape.second,        pieces,
                                     touching,         pieceRadius,         std::move(types),
                                     std::move(first), std::move(scramble), std::move(longWay),
                                     std::move(after), std::move(random)};
            },
            rc::gen::element(4, 8), rc::gen::weightedElement<bool>({{3, true}, {1, false}}), rc::gen::element(12, 20),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(rings), rc::gen::inRange(0, 3)),
            rc::gen::container<std::vector<bool>>(static_cast<size_t>(2 * rings), rc::gen::arbitrary<bool>()),
            rc::gen::mapcat(UniformIn(1, 6),
                            [rings](int count) {
                                return rc::gen::container<std::vector<STurn>>(static_cast<size_t>(count),
                                                                              GenTurn(rings, 2));
                            }),
            rc::gen::container<std::vector<bool>>(5, rc::gen::weightedElement<bool>({{3, false}, {1, true}})),
            DrawnList<STurn>(2, GenTurn(rings, 2)), DrawnList<STurn>(5, GenTurn(rings, 3)));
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

using SArrangement = std::vector<std::vector<int>>;

struct SCirclesOracle
{
    SArrangement types;
    std::vector<SShared> shared;
    // What the rings show once won.
    SArrangement solution;
    bool finished = false;

    bool Excluded(int ring, int place) const
    {
        return std::any_of(shared.begin(), shared.end(), [ring, place](const SShared& s) {
            return s.excludedBy == ring && ((s.a == ring && s.i == place) || (s.b == ring && s.j == place));
        });
    }
    bool Shared(int ring, int place) const
    {
        return std::any_of(shared.begin(), shared.end(), [ring, place](const SShared& s) {
            return (s.a == ring && s.i == place) || (s.b == ring && s.j == place);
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
    // One place the ring's way.
    void Step(int index, bool clockwise)
    {
        std::vector<int>& ring = types[static_cast<size_t>(index)];
        if (clockwise)
            std::rotate(ring.rbegin(), ring.rbegin() + 1, ring.rend());
        else
            std::rotate(ring.begin(), ring.begin() + 1, ring.end());
        for (const SShared& s : shared) {
            if (s.a == index)
                types[static_cast<size_t>(s.b)][static_cast<size_t>(s.j)] = ring[static_cast<size_t>(s.i)];
            if (s.b == index)
                types[static_cast<size_t>(s.a)][static_cast<size_t>(s.i)] = ring[static_cast<size_t>(s.j)];
        }
    }
    void Steps(const STurn& turn)
    {
        for (int k = 0; k < std::abs(turn.steps); ++k)
            Step(turn.ring, turn.steps > 0);
    }
    // The win is looked for when the turn has ended.
    void Turn(const SCirclesBoard& board, const STurn& turn)
    {
        if (finished)
            return;
        Steps(turn);
        finished = Solved(board);
        if (finished)
            types = solution;
    }
};

// The solved board: every ring its own type, a shared place its includer's.
SArrangement Solution(const SCirclesBoard& board, const std::vector<SShared>& shared)
{
    SArrangement types;
    for (int type : board.types)
        types.emplace_back(static_cast<size_t>(board.pieces), type);
    for (const SShared& s : shared) {
        if (s.excludedBy == s.a)
            types[static_cast<size_t>(s.a)][static_cast<size_t>(s.i)] = board.types[static_cast<size_t>(s.b)];
        if (s.excludedBy == s.b)
            types[static_cast<size_t>(s.b)][static_cast<size_t>(s.j)] = board.types[static_cast<size_t>(s.a)];
    }
    return types;
}

SCirclesOracle ScrambledBoard(const SCirclesBoard& board)
{
    SCirclesOracle oracle;
    oracle.shared = SharedPlaces(board);
    oracle.solution = Solution(board, oracle.shared);
    oracle.types = oracle.solution;
    for (const STurn& turn : board.scramble)
        oracle.Steps(turn);
    return oracle;
}

// The scramble undone: last turn first, a ring's turns in a row as one,
// each the drawn way round; nothing to undo is a whole round of ring 0.
std::vector<STurn> Undoing(const SCirclesBoard& board)
{
    std::vector<STurn> joined;
    for (auto turn = board.scramble.rbegin(); turn != board.scramble.rend(); ++turn) {
        if (!joined.empty() && joined.back().ring == turn->ring)
            joined.back().steps -= turn->steps;
        else
            joined.push_back({turn->ring, -turn->steps});
    }
    std::vector<STurn> turns;
    for (const STurn& turn : joined) {
        const int clockwise = ((turn.steps % board.pieces) + board.pieces) % board.pieces;
        if (clockwise == 0)
            continue;
        const int shortWay = 2 * clockwise <= board.pieces ? clockwise : clockwise - board.pieces;
        const int otherWay = shortWay > 0 ? shortWay - board.pieces : shortWay + board.pieces;
        const bool longWay = board.longWay[turns.size() % board.longWay.size()];
        turns.push_back({turn.ring, longWay ? otherWay : shortWay});
    }
    if (turns.empty())
        turns.push_back({0, board.pieces});
    return turns;
}

std::string RingName(int index)
{
    return "R" + std::to_string(index);
}

std::string ArrangementText(const SArrangement& types)
{
    std::string text;
    for (const std::vector<int>& ring : types) {
        text += text.empty() ? "" : " ";
        for (int type : ring)
            text += std::to_string(type);
    }
    return text;
}

// The rings as the model has them: types, pictures, where each is drawn,
// and a picture at every place the player sees. Looked at in a frame, as
// the player sees them: a ring places its pictures when it is updated, and a
// loaded one builds them undrawn.
// A skipped board shows the solution, as a won one does, and takes no turns
// from then on.
void ExpectModel(DrawnBoardTest& t, const SCirclesBoard& board, const SCirclesOracle& played)
{
    t.Frame();
    SCirclesOracle model = played;
    if (!MinigameLogOf("OnSkipped").empty()) {
        model.finished = true;
        model.types = model.solution;
    }
    const size_t rings = model.types.size();
    SArrangement shown(rings);
    std::vector<std::vector<std::shared_ptr<CRecordedDrawable>>> images(rings);
    const double step = 2.0 * kPi / board.pieces;
    const float r = static_cast<float>(board.pieceRadius);
    for (size_t index = 0; index < rings; ++index) {
        auto ring = t.At<CCirclesMinigameElement>(t.PiecePath(RingName(static_cast<int>(index))));
        RC_ASSERT(ring != nullptr);
        const vec2 pivot = ring->GetPivot();
        for (int place = 0; place < board.pieces; ++place) {
            shown[index].push_back(ring->GetPieceTypeAt(place));
            auto image = std::dynamic_pointer_cast<CRecordedDrawable>(ring->GetPieceImage(place));
            RC_ASSERT(image != nullptr);
            images[index].push_back(image);
            const int type = model.types[index][static_cast<size_t>(place)];
            if (image->m_Image != kTextures[type])
                RC_FAIL("ring " + std::to_string(index) + " place " + std::to_string(place) + " shows " +
                        image->m_Image + " for type " + std::to_string(type));
            const double a = step * place;
            const matrix4& drawn = image->GetTransform();
            const float x = pivot.x + kRadius * static_cast<float>(std::sin(a)) - r;
            const float y = pivot.y - kRadius * static_cast<float>(std::cos(a)) - r;
            if (std::fabs(drawn.m[3][0] - x) > 0.01f || std::fabs(drawn.m[3][1] - y) > 0.01f)
                RC_FAIL("ring " + std::to_string(index) + " place " + std::to_string(place) + " is drawn at " +
                        std::to_string(drawn.m[3][0]) + ", " + std::to_string(drawn.m[3][1]) + ", not at rest");
        }
    }
    if (shown != model.types)
        RC_FAIL("the rings hold " + ArrangementText(shown) + ", the model says " + ArrangementText(model.types));
    for (size_t index = 0; index < rings; ++index)
        for (int place = 0; place < board.pieces; ++place)
            if (!model.Shared(static_cast<int>(index), place) && !images[index][static_cast<size_t>(place)]->m_Visible)
                RC_FAIL("ring " + std::to_string(index) + " hides its picture at place " + std::to_string(place));
    for (const SShared& s : model.shared)
        if (!images[static_cast<size_t>(s.a)][static_cast<size_t>(s.i)]->m_Visible &&
            !images[static_cast<size_t>(s.b)][static_cast<size_t>(s.j)]->m_Visible)
            RC_FAIL("no picture at the place rings " + std::to_string(s.a) + " and " + std::to_string(s.b) + " share");
}

SDrawnSteps Turns(DrawnBoardTest& t, const SCirclesBoard& board, const std::vector<STurn>& turns)
{
    SCirclesOracle oracle = ScrambledBoard(board);
    SDrawnSteps play;
    const double step = 2.0 * kPi / board.pieces;
    for (const STurn& turn : turns) {
        const std::string ring = t.PiecePath(RingName(turn.ring));
        const int steps = std::abs(turn.steps);
        const int frames = static_cast<int>(std::ceil(steps * step / kTravel * 60.0)) + kRestFrames;
        std::ostringstream what;
        what << "turn ring " << turn.ring << " by " << turn.steps;
        play.steps.push_back(
            {what.str(),
             [&t, &board, ring, step, turn, steps, before = oracle] {
                 ExpectModel(t, board, before);
                 // From between two places, so the drag starts on no
                 // neighbour's band.
                 const int points = std::max(kLeastArcPoints, kArcPointsPerStep * (steps + 1));
                 const double sign = turn.steps > 0 ? 1.0 : -1.0;
                 std::vector<vec2> arc;
                 for (int point = 0; point <= points; ++point) {
                     const double a = step * (0.5 + sign * (steps + kDragRest) * point / points);
                     arc.push_back(t.PointOfLocal(ring, {kRadius * static_cast<float>(std::sin(a)),
                                                         -kRadius * static_cast<float>(std::cos(a))}));
                 }
                 t.MouseDrag(arc);
             },
             frames});
        oracle.Turn(board, turn);
        play.finished.push_back(oracle.finished);
    }
    play.steps.push_back({"the rings at rest", [&t, &board, oracle] { ExpectModel(t, board, oracle); }});
    play.finished.push_back(oracle.finished);
    return play;
}

// Every ring's band lies on the screen, clear of the fixture's objects.
bool BandsInReach(DrawnBoardTest& t, const SCirclesBoard& board)
{
    std::vector<vec2> points;
    for (int index = 0; index < board.columns * board.rows; ++index)
        for (int k = 0; k < kBandChecks; ++k) {
            const double a = 2.0 * kPi * k / kBandChecks;
            points.push_back(t.PointOfLocal(t.PiecePath(RingName(index)),
                                            {kRadius * static_cast<float>(std::sin(a)),
                                             -kRadius * static_cast<float>(std::cos(a))}));
        }
    return t.InReach(points);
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
    SetLibraryTexts(circles, "Piece Type Textures", {kTextures[0], kTextures[1], kTextures[2]});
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
    t.ListActions(circles, {"OnFinished", "OnSkipped"});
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
    // The plays' steps hold the board by reference: it outlives them.
    drawn.winning = [&board](DrawnBoardTest& t) {
        RC_PRE(BandsInReach(t, board));
        std::vector<STurn> turns = Undoing(board);
        turns.insert(turns.end(), board.after.begin(), board.after.end());
        return Turns(t, board, turns);
    };
    drawn.random = [&board](DrawnBoardTest& t) { return Turns(t, board, board.random); };
    drawn.mayDiffer = {{"", "drawables shown", kCrossingImage}};
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_intersecting_circles
