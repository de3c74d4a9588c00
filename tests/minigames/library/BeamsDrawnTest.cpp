// Light-beam boards drawn at random on a grid of 50-point cells, two to six
// columns and one to five rows (three columns at least in one row): one to
// three sources of any colour, each shooting along a drawn path of mirrors
// turned an eighth of a turn (straight legs of one to three cells, bent
// either way, a long wall off now and then) to a target where its path ends,
// up to six more pieces on free cells (mirrors at any eighth with a wall off
// now and then, bars, targets, sources), a mirror and a target more when
// the paths left none (the smallest board: a source, a mirror, a target),
// and mirrors lining some of the board's sides. Pieces stand side by side
// and on the board's edge; beams go straight, bend, cross, end on bars, on
// walls turned off, on the board's edge or back on their own source, and
// bounce round the lined sides until the last reflected generation. Sources,
// mirrors and bars turn by a quarter or an eighth a click, or not at all;
// the beam model may come from a template. Each target reached on the laid-out
// board requires its beams' sources, colours or both. A board is that
// layout scrambled by drawn clicks, left and right, on the pieces that turn;
// the winning play clicks them back in turn. The oracle traces the beams in
// the board's own space: from each source's middle along its turn, to the
// nearest piece edge before the board's edge (the piece it starts on left
// out), reflected about an active mirror wall up to generation 11; the board
// finishes when every target has what it requires, at the start or after a
// click that turns a piece. A random play clicks any piece with either
// button. Boards where a beam would pass within half a point of a piece's
// corner, or reach two pieces at almost the same distance, are not counted
// (the random play ends before such a click). Parents scale equally either
// way: a turned mirror under an unequal scale is a skew, which the hierarchy
// does not model. Not drawn: pieces nested below the board, particle effects
// on beams, middle clicks and touches, colours no beam can have, elements
// outside the board.
#include "minigames/library/beams/BeamsMGBoundingBox.h"
#include "minigames/library/beams/BeamsMGElements.h"
#include "minigames/library/beams/BeamsMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_beams {

constexpr double kPi = std::numbers::pi;
constexpr float kCell = 50.0f;
// Closer than this to a corner, or to a second piece, a beam is unclear.
constexpr double kUnclear = 0.5;
// The last generation a mirror reflects.
constexpr int kLastReflected = 10;

enum EBeamsKind
{
    BEAMS_SOURCE,
    BEAMS_MIRROR,
    BEAMS_TARGET,
    BEAMS_BAR,
};

const char* const kKindLetters = "SMTB";

// Right, down, left, up.
const int kDx[4] = {1, 0, -1, 0};
const int kDy[4] = {0, 1, 0, -1};

struct SLeg
{
    int length = 1;
    // A mirror turned an eighth ("\") or three eighths ("/").
    bool slash = false;
    // Eighths a click turns the mirror.
    int step = 2;
    // Left, top, right, bottom bits.
    int walls = 15;
};

struct SPath
{
    int cell = 0;
    int direction = 0;
    std::vector<SLeg> legs;
    // Cells to the target after the last mirror.
    int last = 1;
    // Red, green, blue bits.
    int colour = 7;
    // Eighths a click turns the source.
    int step = 2;
};

struct SExtra
{
    int kind = BEAMS_MIRROR;
    int cell = 0;
    int eighths = 0;
    int step = 0;
    // Left, top, right, bottom bits.
    int walls = 15;
    int colour = 7;
};

struct SBeamsBoard
{
    int columns = 2;
    int rows = 1;
    std::vector<SPath> paths;
    std::vector<SExtra> extras;
    // Per target, cycled: 0 its beams' sources, 1 their colours, 2 both, 3 the first source.
    std::vector<int> demands;
    // Clicks: a pick among the pieces and whether it is a right click.
    std::vector<std::pair<int, bool>> scramble;
    std::vector<std::pair<int, bool>> random;
    bool beamTemplate = false;
    // Mirrors lining the board's sides: top, right, bottom, left bits.
    int sides = 0;
};

// A piece as laid out: its solved and its scrambled turn, in eighths.
struct SPiece
{
    int kind = BEAMS_MIRROR;
    int cell = 0;
    // The side a mirror lines (top, right, bottom, left), or -1 in a cell.
    int side = -1;
    int solved = 0;
    int start = 0;
    int step = 0;
    int walls = 15;
    int colour = 7;
};

// Sizes by kind: a source's middle is where its beam starts. A mirror lining
// a side reaches from six points short of one corner to six short of the other.
vec2 PieceSize(const SBeamsBoard& board, const SPiece& piece)
{
    static const vec2 sizes[] = {{14.0f, 14.0f}, {40.0f, 4.0f}, {26.0f, 26.0f}, {30.0f, 12.0f}};
    if (piece.side < 0)
        return sizes[piece.kind];
    return {static_cast<float>(piece.side % 2 == 0 ? board.columns : board.rows) * kCell - 12.0f, 4.0f};
}

// A piece's middle: its cell's, or two points inside the side it lines.
vec2 PieceMiddle(const SBeamsBoard& board, const SPiece& piece)
{
    const vec2 size{board.columns * kCell, board.rows * kCell};
    switch (piece.side) {
    case 0: return {size.x / 2.0f, 2.0f};
    case 1: return {size.x - 2.0f, size.y / 2.0f};
    case 2: return {size.x / 2.0f, size.y - 2.0f};
    case 3: return {2.0f, size.y / 2.0f};
    default:
        return {(static_cast<float>(piece.cell % board.columns) + 0.5f) * kCell,
                (static_cast<float>(piece.cell / board.columns) + 0.5f) * kCell};
    }
}

std::string PieceName(const std::vector<SPiece>& pieces, size_t index)
{
    return std::string(1, kKindLetters[pieces[index].kind]) + std::to_string(index);
}

void showValue(const SBeamsBoard& board, std::ostream& out)
{
    out << board.columns << "x" << board.rows << " cells; paths";
    for (const SPath& path : board.paths) {
        out << " [from " << path.cell << " dir " << path.direction << " colour " << path.colour << " step "
            << path.step << ", legs";
        for (const SLeg& leg : path.legs)
            out << " " << leg.length << (leg.slash ? "/" : "\\") << leg.step;
        out << ", last " << path.last << "]";
    }
    out << "; extras";
    for (const SExtra& extra : board.extras)
        out << " [" << kKindLetters[extra.kind] << " at " << extra.cell << " eighths " << extra.eighths << " step "
            << extra.step << " walls " << extra.walls << " colour " << extra.colour << "]";
    out << "; demands";
    for (int choice : board.demands)
        out << " " << choice;
    auto clicks = [&out](const char* what, const std::vector<std::pair<int, bool>>& list) {
        out << "; " << what;
        for (const auto& [pick, right] : list)
            out << " " << pick << (right ? "R" : "L");
    };
    clicks("scrambled by", board.scramble);
    clicks("random", board.random);
    out << (board.beamTemplate ? "; beams from a template" : "") << "; sides lined " << board.sides;
}

rc::Gen<SBeamsBoard> GenBeamsBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 7), rc::gen::inRange(1, 6)), [](auto shape) {
        // Room for a source, a mirror and a target.
        const int rows = shape.second;
        const int columns = rows == 1 ? std::max(shape.first, 3) : shape.first;
        const int cells = columns * rows;
        // A wall off is mostly a long one, which the beam meets.
        const auto walls = rc::gen::weightedElement<int>({{8, 15}, {2, 13}, {2, 7}, {1, 14}, {1, 11}});
        const auto leg = rc::gen::apply(
            [](int length, bool slash, int step, int walls) { return SLeg{length, slash, step, walls}; },
            rc::gen::inRange(1, 4), rc::gen::arbitrary<bool>(), rc::gen::weightedElement<int>({{3, 2}, {1, 1}}),
            walls);
        const auto path = rc::gen::apply(
            [](int cell, int direction, std::vector<SLeg> legs, int last, int colour, int step) {
                return SPath{cell, direction, std::move(legs), last, colour, step};
            },
            UniformIn(0, cells), UniformIn(0, 4), DrawnList(3, leg), rc::gen::inRange(1, 4),
            rc::gen::weightedElement<int>({{4, 7}, {1, 1}, {1, 2}, {1, 4}, {1, 6}, {1, 0}}),
            rc::gen::weightedElement<int>({{1, 0}, {3, 2}, {1, 1}}));
        const auto extra = rc::gen::apply(
            [](int kind, int cell, int eighths, int step, int walls, int colour) {
                return SExtra{kind, cell, eighths, step, walls, colour};
            },
            rc::gen::weightedElement<int>({{4, BEAMS_MIRROR}, {2, BEAMS_BAR}, {1, BEAMS_TARGET}, {1, BEAMS_SOURCE}}),
            UniformIn(0, cells), UniformIn(0, 8), rc::gen::weightedElement<int>({{2, 0}, {3, 2}, {1, 1}}),
            walls,
            rc::gen::element(7, 1, 2, 4));
        const auto click = rc::gen::pair(UniformIn(0, 16), rc::gen::arbitrary<bool>());
        return rc::gen::apply(
            [columns, rows](std::vector<SPath> paths, std::vector<SExtra> extras, std::vector<int> demands,
                            std::vector<std::pair<int, bool>> scramble, std::vector<std::pair<int, bool>> random,
                            bool beamTemplate, int sides) {
                return SBeamsBoard{columns, rows, std::move(paths), std::move(extras), std::move(demands),
                                   std::move(scramble), std::move(random), beamTemplate, sides};
            },
            rc::gen::mapcat(rc::gen::inRange(1, std::min(4, cells - 1)),
                            [path](int count) {
                                return rc::gen::container<std::vector<SPath>>(static_cast<size_t>(count), path);
                            }),
            DrawnList(6, extra), rc::gen::container<std::vector<int>>(4, UniformIn(0, 4)),
            rc::gen::nonEmpty(DrawnList(5, click)), DrawnList(8, click),
            rc::gen::weightedElement<bool>({{3, false}, {1, true}}),
            rc::gen::weightedElement<int>({{6, 0}, {1, 1}, {1, 5}, {1, 10}, {2, 15}}));
    });
}

using SClicks = std::vector<std::pair<int, bool>>;

// The scramble's clicks on the pieces that turn: a piece's index and whether
// the click is a right one.
SClicks ScrambleClicks(const SBeamsBoard& board, const std::vector<SPiece>& pieces)
{
    std::vector<int> turning;
    for (size_t index = 0; index < pieces.size(); ++index)
        if (pieces[index].step != 0)
            turning.push_back(static_cast<int>(index));
    SClicks clicks;
    for (const auto& [pick, right] : board.scramble)
        if (!turning.empty())
            clicks.emplace_back(turning[static_cast<size_t>(pick) % turning.size()], right);
    return clicks;
}

// The pieces as the board lays them out: each path from its source, a
// mirror at every bend and its target at the end, walking only free cells;
// then the extras on cells still free; a mirror and a target more when the
// paths left none; then the scramble's clicks on the pieces that turn.
std::vector<SPiece> LayOut(const SBeamsBoard& board)
{
    std::vector<SPiece> pieces;
    const int cells = board.columns * board.rows;
    std::vector<bool> taken(static_cast<size_t>(cells), false);
    auto free = [&](int cell) { return cell >= 0 && cell < cells && !taken[static_cast<size_t>(cell)]; };
    auto place = [&](SPiece piece) {
        taken[static_cast<size_t>(piece.cell)] = true;
        pieces.push_back(piece);
    };
    // The cell a step away, or -1 off the board or on a taken cell.
    auto next = [&](int cell, int direction) {
        const int column = cell % board.columns + kDx[direction];
        const int row = cell / board.columns + kDy[direction];
        if (column < 0 || row < 0 || column >= board.columns || row >= board.rows)
            return -1;
        const int to = row * board.columns + column;
        return free(to) ? to : -1;
    };
    auto walk = [&](int& at, int direction, int length) {
        int steps = 0;
        for (; steps < length; ++steps) {
            const int to = next(at, direction);
            if (to < 0)
                break;
            at = to;
        }
        return steps;
    };
    // The first of the directions from the drawn one on whose next cell is free.
    auto open = [&](int at, int drawn) {
        for (int turn = 0; turn < 4; ++turn)
            if (next(at, (drawn + turn) % 4) >= 0)
                return (drawn + turn) % 4;
        return -1;
    };
    for (const SPath& path : board.paths) {
        if (!free(path.cell))
            continue;
        int direction = open(path.cell, path.direction);
        place({BEAMS_SOURCE, path.cell, -1, std::max(direction, 0) * 2, std::max(direction, 0) * 2, path.step, 15,
               path.colour});
        int at = path.cell;
        for (const SLeg& leg : path.legs) {
            if (direction < 0 || walk(at, direction, leg.length) == 0) {
                direction = -1;
                break;
            }
            // "\" swaps right with down and left with up; "/" right with up.
            // The other kind when the drawn one turns into the edge.
            bool slash = leg.slash;
            if (next(at, slash ? 3 - direction : direction ^ 1) < 0)
                slash = !slash;
            place({BEAMS_MIRROR, at, -1, slash ? 3 : 1, slash ? 3 : 1, leg.step, leg.walls, 7});
            direction = slash ? 3 - direction : direction ^ 1;
        }
        if (direction >= 0 && walk(at, direction, path.last) > 0)
            place({BEAMS_TARGET, at, -1, 0, 0, 0, 15, 7});
    }
    for (const SExtra& extra : board.extras)
        if (free(extra.cell))
            place({extra.kind, extra.cell, -1, extra.eighths, extra.eighths,
                   extra.kind == BEAMS_TARGET ? 0 : extra.step, extra.walls, extra.colour});
    for (int kind : {BEAMS_MIRROR, BEAMS_TARGET}) {
        const bool has = std::any_of(pieces.begin(), pieces.end(), [kind](const SPiece& p) { return p.kind == kind; });
        for (int cell = 0; cell < cells && !has; ++cell)
            if (free(cell)) {
                place({kind, cell, -1, kind == BEAMS_MIRROR ? 1 : 0, kind == BEAMS_MIRROR ? 1 : 0, 0, 15, 7});
                break;
            }
    }
    for (int side = 0; side < 4; ++side)
        if (board.sides >> side & 1)
            pieces.push_back({BEAMS_MIRROR, 0, side, side % 2 * 2, side % 2 * 2, 0, 15, 7});
    for (const auto& [index, right] : ScrambleClicks(board, pieces))
        pieces[static_cast<size_t>(index)].start += right ? -pieces[static_cast<size_t>(index)].step
                                                          : pieces[static_cast<size_t>(index)].step;
    return pieces;
}

// ---- the oracle ----

struct SPoint
{
    double x = 0.0;
    double y = 0.0;
};

SPoint operator+(SPoint a, SPoint b)
{
    return {a.x + b.x, a.y + b.y};
}
SPoint operator-(SPoint a, SPoint b)
{
    return {a.x - b.x, a.y - b.y};
}
SPoint operator*(SPoint a, double k)
{
    return {a.x * k, a.y * k};
}
double Dot(SPoint a, SPoint b)
{
    return a.x * b.x + a.y * b.y;
}
double Cross(SPoint a, SPoint b)
{
    return a.x * b.y - a.y * b.x;
}
double Length(SPoint a)
{
    return std::sqrt(Dot(a, a));
}

// The distance from the point to the segment.
double ToSegment(SPoint p, SPoint a, SPoint b)
{
    const SPoint ab = b - a;
    const double squared = Dot(ab, ab);
    const double t = squared > 0.0 ? std::clamp(Dot(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    return Length(p - (a + ab * t));
}

// Whether the segments cross, away from their ends.
bool Crosses(SPoint a, SPoint b, SPoint c, SPoint d)
{
    const double r = Cross(b - a, d - c);
    if (std::fabs(r) < 1e-9)
        return false;
    const double t = Cross(c - a, d - c) / r;
    const double u = Cross(c - a, b - a) / r;
    return t > 0.01 && t < 0.99 && u > 0.01 && u < 0.99;
}

struct SOraclePiece
{
    int kind = BEAMS_MIRROR;
    SPoint position;
    SPoint pivot;
    SPoint size;
    double rotation = 0.0;
    // What a left click adds; 0 for a piece that does not turn.
    double angle = 0.0;
    int walls = 15;
    int colour = 7;
    // A target's requirements: pieces and colours.
    std::vector<int> sources;
    std::vector<int> colours;

    // In the engine's order: local (0, 0), (W, 0), (0, H), (W, H).
    std::vector<SPoint> Corners() const
    {
        const double c = std::cos(rotation);
        const double s = std::sin(rotation);
        std::vector<SPoint> corners;
        for (const SPoint local : {SPoint{0.0, 0.0}, SPoint{size.x, 0.0}, SPoint{0.0, size.y}, size}) {
            const SPoint q = local - pivot;
            corners.push_back(position + SPoint{q.x * c - q.y * s, q.x * s + q.y * c});
        }
        return corners;
    }
};

// A beam that ends on a piece: whose and of what colour.
struct SArrival
{
    int origin = 0;
    int colour = 7;
};

struct SBeamsOracle
{
    std::vector<SOraclePiece> pieces;
    SPoint board;
    bool finished = false;
    bool unclear = false;
    std::vector<std::vector<SArrival>> arrivals;
    // What the beams met, for the run's figures.
    std::set<std::string> met;
    std::vector<std::pair<SPoint, SPoint>> segments;
    std::vector<int> segmentOrigins;

    // One segment and, at an active mirror wall, its reflections.
    void Launch(int from, int origin, int colour, int generation, SPoint start, SPoint direction)
    {
        // Where the ray leaves the board.
        double exit = 1e300;
        if (direction.x > 0.0)
            exit = std::min(exit, (board.x - start.x) / direction.x);
        if (direction.x < 0.0)
            exit = std::min(exit, -start.x / direction.x);
        if (direction.y > 0.0)
            exit = std::min(exit, (board.y - start.y) / direction.y);
        if (direction.y < 0.0)
            exit = std::min(exit, -start.y / direction.y);
        const SPoint end = start + direction * exit;
        double best = exit;
        double second = 1e300;
        int hit = -1;
        int hitEdge = -1;
        static const int kEdges[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
        for (int index = 0; index < static_cast<int>(pieces.size()); ++index) {
            if (index == from)
                continue;
            const std::vector<SPoint> c = pieces[static_cast<size_t>(index)].Corners();
            double nearest = 1e300;
            int nearestEdge = -1;
            for (int edge = 0; edge < 4; ++edge) {
                const SPoint a = c[static_cast<size_t>(kEdges[edge][0])];
                const SPoint b = c[static_cast<size_t>(kEdges[edge][1])];
                const double r = Cross(end - start, b - a);
                if (r == 0.0)
                    continue;
                const double t = Cross(a - start, b - a) / r;
                const double u = Cross(a - start, end - start) / r;
                if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0 && t * exit < nearest) {
                    nearest = t * exit;
                    nearestEdge = edge;
                }
            }
            if (nearest < best) {
                second = best;
                best = nearest;
                hit = index;
                hitEdge = nearestEdge;
            } else {
                second = std::min(second, nearest);
            }
        }
        const SPoint at = start + direction * best;
        // A corner near the beam's way, or a second piece almost as near.
        if (hit >= 0 && second - best < kUnclear)
            unclear = true;
        for (int index = 0; index < static_cast<int>(pieces.size()); ++index)
            if (index != from)
                for (const SPoint corner : pieces[static_cast<size_t>(index)].Corners())
                    if (ToSegment(corner, start, at) < kUnclear)
                        unclear = true;
        for (size_t index = 0; index < segments.size(); ++index)
            if (segmentOrigins[index] != origin && Crosses(segments[index].first, segments[index].second, start, at))
                met.insert("beams crossing");
        segments.emplace_back(start, at);
        segmentOrigins.push_back(origin);
        if (generation > kLastReflected)
            met.insert("the last generation");
        if (generation > 0)
            met.insert("reflected");
        if (hit < 0)
            return;
        const SOraclePiece& piece = pieces[static_cast<size_t>(hit)];
        arrivals[static_cast<size_t>(hit)].push_back({origin, colour});
        if (hit == origin)
            met.insert("back on its source");
        if (piece.kind == BEAMS_BAR)
            met.insert("on a bar");
        if (piece.kind != BEAMS_MIRROR || generation > kLastReflected)
            return;
        // Top, left (at x = Width), bottom, right (at x = 0).
        static const int kWallBits[4] = {2, 1, 8, 4};
        if ((piece.walls & kWallBits[hitEdge]) == 0) {
            met.insert("on a wall turned off");
            return;
        }
        const std::vector<SPoint> c = piece.Corners();
        const SPoint line = c[static_cast<size_t>(kEdges[hitEdge][1])] - c[static_cast<size_t>(kEdges[hitEdge][0])];
        const SPoint e = line * (1.0 / Length(line));
        Launch(hit, origin, colour, generation + 1, at, e * (2.0 * Dot(direction, e)) - direction);
    }

    void Trace()
    {
        arrivals.assign(pieces.size(), {});
        segments.clear();
        segmentOrigins.clear();
        for (int index = 0; index < static_cast<int>(pieces.size()); ++index) {
            const SOraclePiece& piece = pieces[static_cast<size_t>(index)];
            if (piece.kind == BEAMS_SOURCE)
                Launch(index, index, piece.colour, 0, piece.position,
                       {std::cos(piece.rotation), std::sin(piece.rotation)});
        }
    }

    bool Satisfied() const
    {
        for (size_t index = 0; index < pieces.size(); ++index) {
            const SOraclePiece& piece = pieces[index];
            if (piece.kind != BEAMS_TARGET)
                continue;
            const std::vector<SArrival>& got = arrivals[index];
            for (int source : piece.sources)
                if (std::none_of(got.begin(), got.end(), [source](const SArrival& a) { return a.origin == source; }))
                    return false;
            for (int colour : piece.colours)
                if (std::none_of(got.begin(), got.end(), [colour](const SArrival& a) { return a.colour == colour; }))
                    return false;
        }
        return true;
    }

    void Start()
    {
        Trace();
        finished = Satisfied();
    }

    void Click(int index, bool right)
    {
        SOraclePiece& piece = pieces[static_cast<size_t>(index)];
        if (finished || piece.angle == 0.0)
            return;
        piece.rotation += right ? -piece.angle : piece.angle;
        Trace();
        finished = Satisfied();
    }
};

// The angle a piece turns by a click, as the board stores it.
float StepAngle(int eighths)
{
    return static_cast<float>(eighths * kPi / 4.0);
}

// The laid-out board as drawn, solved or scrambled, in the board's own
// space (measured from its pivot, where its pieces stand and its beams run).
SBeamsOracle LaidOutOracle(const SBeamsBoard& board, const std::vector<SPiece>& pieces, bool solved)
{
    SBeamsOracle oracle;
    oracle.board = {board.columns * kCell, board.rows * kCell};
    for (const SPiece& piece : pieces) {
        SOraclePiece drawn;
        drawn.kind = piece.kind;
        const vec2 middle = PieceMiddle(board, piece);
        drawn.position = {middle.x, middle.y};
        const vec2 size = PieceSize(board, piece);
        drawn.size = {size.x, size.y};
        drawn.pivot = drawn.size * 0.5;
        drawn.rotation = StepAngle(solved ? piece.solved : piece.start);
        drawn.angle = StepAngle(piece.step);
        drawn.walls = piece.walls;
        drawn.colour = piece.colour;
        oracle.pieces.push_back(drawn);
    }
    return oracle;
}

// Each target reached on the solved board requires what its drawn choice
// names of the beams that reach it; one reached by none requires nothing.
void SetRequirements(const SBeamsBoard& board, SBeamsOracle& oracle)
{
    oracle.Trace();
    int targets = 0;
    for (size_t index = 0; index < oracle.pieces.size(); ++index) {
        SOraclePiece& piece = oracle.pieces[index];
        if (piece.kind != BEAMS_TARGET)
            continue;
        const int choice = board.demands[static_cast<size_t>(targets++) % board.demands.size()];
        for (const SArrival& arrival : oracle.arrivals[index]) {
            const bool source = choice == 0 || choice == 2 || (choice == 3 && piece.sources.empty());
            if (source && std::find(piece.sources.begin(), piece.sources.end(), arrival.origin) == piece.sources.end())
                piece.sources.push_back(arrival.origin);
            const bool colour = choice == 1 || choice == 2;
            if (colour && std::find(piece.colours.begin(), piece.colours.end(), arrival.colour) == piece.colours.end())
                piece.colours.push_back(arrival.colour);
        }
    }
}

// The entered board as the oracle sees it: each piece read back where it
// stands, its turn and its requirements as laid out.
SBeamsOracle ReadBoard(DrawnBoardTest& t, const SBeamsBoard& board, const std::vector<SPiece>& pieces)
{
    SBeamsOracle solved = LaidOutOracle(board, pieces, true);
    SetRequirements(board, solved);
    SBeamsOracle oracle;
    auto box = t.At<CBeamsMGBoundingBox>(t.BoardPath());
    RC_ASSERT(box != nullptr);
    oracle.board = {box->GetWidth(), box->GetHeight()};
    for (size_t index = 0; index < pieces.size(); ++index) {
        auto element = t.At<CBeamsMGElement>(t.PiecePath(PieceName(pieces, index)));
        RC_ASSERT(element != nullptr);
        SOraclePiece piece = solved.pieces[index];
        piece.position = {element->GetPosition().x, element->GetPosition().y};
        piece.pivot = {element->GetPivot().x, element->GetPivot().y};
        piece.size = {element->GetWidth(), element->GetHeight()};
        piece.rotation = element->GetRotation();
        oracle.pieces.push_back(piece);
    }
    oracle.Start();
    return oracle;
}

std::string ColourText(int colour)
{
    return std::to_string(colour >> 2 & 1) + ":" + std::to_string(colour >> 1 & 1) + ":" + std::to_string(colour & 1) +
           ":1";
}

std::string FloatText(float value)
{
    std::ostringstream text;
    text << std::setprecision(9) << value;
    return text.str();
}

void BuildBeamsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SBeamsBoard& board,
                     const std::vector<SPiece>& pieces)
{
    SBeamsOracle solved = LaidOutOracle(board, pieces, true);
    SetRequirements(board, solved);
    auto box = t.Placed<CBeamsMGBoundingBox>("Board", parent, {0.0f, 0.0f},
                                             {board.columns * kCell, board.rows * kCell});
    auto beams = t.Make<CBeamsMinigame>("Beams", box);
    RC_ASSERT(box && beams);
    t.Refer(beams, "Bounding Box", box);
    if (board.beamTemplate) {
        auto model = t.Make<CBeamsMGBeam>("Model", box);
        RC_ASSERT(model != nullptr);
        model->SetHeight(3.0f);
        t.Refer(box, "Beam Template", model);
    }
    std::vector<std::shared_ptr<CBeamsMGElement>> made;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const SPiece& piece = pieces[index];
        std::shared_ptr<CBeamsMGElement> element;
        const std::string name = PieceName(pieces, index);
        switch (piece.kind) {
        case BEAMS_SOURCE: element = t.Make<CBeamsMGSource>(name, box); break;
        case BEAMS_MIRROR: element = t.Make<CBeamsMGMirror>(name, box); break;
        case BEAMS_TARGET: element = t.Make<CBeamsMGTarget>(name, box); break;
        default: element = t.Make<CBeamsMGElement>(name, box); break;
        }
        RC_ASSERT(element != nullptr);
        const vec2 size = PieceSize(board, piece);
        element->SetWidth(size.x);
        element->SetHeight(size.y);
        element->SetPivotInCenter(true);
        element->SetPosition(PieceMiddle(board, piece));
        element->SetRotation(StepAngle(piece.start));
        if (piece.step != 0) {
            SetLibraryField(element, "Can be rotated", "1");
            SetLibraryField(element, "Rotation angle", FloatText(StepAngle(piece.step)));
        }
        const std::string walls = "Active walls";
        const char* const wallNames[] = {"Left", "Top", "Right", "Bottom"};
        for (int wall = 0; wall < 4; ++wall)
            if ((piece.walls >> wall & 1) == 0)
                SetLibraryField(element, wallNames[wall], "0", &walls);
        if (piece.kind == BEAMS_SOURCE) {
            const std::string group = "Beam Color Components";
            SetLibraryField(element, "Red", piece.colour & 4 ? "1" : "0", &group);
            SetLibraryField(element, "Green", piece.colour & 2 ? "1" : "0", &group);
            SetLibraryField(element, "Blue", piece.colour & 1 ? "1" : "0", &group);
        }
        made.push_back(element);
    }
    for (size_t index = 0; index < pieces.size(); ++index) {
        const SOraclePiece& piece = solved.pieces[index];
        if (piece.kind != BEAMS_TARGET)
            continue;
        for (int source : piece.sources)
            AppendLibraryReference(made[index], "Required beam sources", made[static_cast<size_t>(source)]);
        std::vector<std::string> colours;
        for (int colour : piece.colours)
            colours.push_back(ColourText(colour));
        SetLibraryTexts(made[index], "Required beam colors", colours);
    }
    t.ListActions(beams, {"OnFinished"});
    t.WireRoom(beams);
}

// Clicks on the entered board, the oracle's word after each. The winning
// play's board is not counted when a beam is unclear; a random play ends
// before the click that makes one so.
SDrawnSteps BeamsClicks(DrawnBoardTest& t, const SBeamsBoard& board, const std::vector<SPiece>& pieces,
                        const SClicks& clicks, bool winning)
{
    SBeamsOracle oracle = ReadBoard(t, board, pieces);
    SDrawnSteps play;
    if (oracle.unclear) {
        RC_PRE(!winning);
        return play;
    }
    play.finishedBefore = oracle.finished;
    for (const auto& [index, right] : clicks) {
        oracle.Click(index, right);
        if (oracle.unclear) {
            RC_PRE(!winning);
            break;
        }
        const std::string name = PieceName(pieces, static_cast<size_t>(index));
        const std::string path = t.PiecePath(name);
        play.steps.push_back({(right ? "right click " : "click ") + name, [&t, path, right = right] {
                                  t.ClickOn(path, right ? 1u : 0u);
                              }});
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The scramble undone: its clicks from the last, each the other way.
SClicks Unscrambled(const SBeamsBoard& board, const std::vector<SPiece>& pieces)
{
    const SClicks scramble = ScrambleClicks(board, pieces);
    SClicks clicks;
    for (auto at = scramble.rbegin(); at != scramble.rend(); ++at)
        clicks.emplace_back(at->first, !at->second);
    return clicks;
}

// The random play's clicks, on any piece.
SClicks RandomClicks(const SBeamsBoard& board, const std::vector<SPiece>& pieces)
{
    SClicks clicks;
    for (const auto& [pick, right] : board.random)
        clicks.emplace_back(static_cast<int>(static_cast<size_t>(pick) % pieces.size()), right);
    return clicks;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Beams, ())
{
    const SBeamsBoard board = *GenBeamsBoard();
    const std::vector<SPiece> pieces = LayOut(board);
    // The smallest board: a source, a mirror and a target.
    for (int kind : {BEAMS_MIRROR, BEAMS_TARGET})
        RC_PRE(std::any_of(pieces.begin(), pieces.end(), [kind](const SPiece& p) { return p.kind == kind; }));
    SDrawnBoard drawn;
    // Scaled equally: an unequal scale bends the mirrors' reflections.
    drawn.parents = *Kelvo::Test::GenEquallyScaledParents();
    drawn.build = [board, pieces](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildBeamsBoard(t, parent, board, pieces);
    };
    for (size_t index = 0; index < pieces.size(); ++index)
        drawn.pieces.push_back(PieceName(pieces, index));
    drawn.minigame = "Beams";
    drawn.winning = [board, pieces](DrawnBoardTest& t) {
        return BeamsClicks(t, board, pieces, Unscrambled(board, pieces), true);
    };
    drawn.random = [board, pieces](DrawnBoardTest& t) {
        return BeamsClicks(t, board, pieces, RandomClicks(board, pieces), false);
    };
    SBeamsOracle scrambled = LaidOutOracle(board, pieces, false);
    SBeamsOracle solved = LaidOutOracle(board, pieces, true);
    SetRequirements(board, solved);
    for (size_t index = 0; index < pieces.size(); ++index) {
        scrambled.pieces[index].sources = solved.pieces[index].sources;
        scrambled.pieces[index].colours = solved.pieces[index].colours;
    }
    scrambled.Start();
    // The rarest of what the beams meet on the laid-out and the scrambled board.
    std::string figure = scrambled.finished ? "solved at the start" : "straight beams";
    for (const char* rarest : {"reflected", "on a bar", "beams crossing", "back on its source", "on a wall turned off",
                               "the last generation"})
        if (solved.met.count(rarest) != 0 || scrambled.met.count(rarest) != 0)
            figure = rarest;
    RC_TAG(figure);
    CheckBoard(drawn);
}

} // namespace drawn_beams
} // namespace
} // namespace Kelvo::test
