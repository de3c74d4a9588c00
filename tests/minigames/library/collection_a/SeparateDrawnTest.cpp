// Separate boards drawn at random, laid out in screen pixels about the board's
// middle whatever its parents: one floating object to five, of radius 10 to
// 40, in a round area sized to hold them apart (or in none), over one grouping
// object or more, all the minigame's children or the area's. Three kinds:
// still boards (drift speed 0, or drifting where no grouping object attracts),
// whose grouping objects stand on the first one's point most often, close to
// the one before, on the rim, in the middle or anywhere, so the first start's
// scatter puts objects on one point or close together; and drifting boards,
// whose attracting grouping objects stand on a ring far enough apart for two
// of the largest objects, inside the area or on its rim (an object held there
// touches the rim from inside), with more on the first ring point (of other
// strengths or none, so the scatter crowds there) and ones that do not attract
// on the rim or anywhere. Radii and both speeds come at their bounds often; a
// scenario holds the win back on some boards. The oracle is the win rule: an
// object left alone drifts to the grouping object of the best
// strength-to-distance ratio and rests there (on a still board, where it was
// let go), and the board is finished once every object has overlapped no other
// for the crossfade and the scenario has run out. Every step waits until
// everything rests and has faded: both plays begin with the drift to rest, and
// a drag holds the pointer until the object stands where it was aimed. The
// winning play keeps, from the bottom up, each object that overlaps none kept
// and drags the others, the topmost first, to free attracting points
// (drifting) or free points (still: touching the rim or another object first);
// the random play drags what the pointer takes at a drawn object onto a
// grouping object, onto another object, to the rim or inside. A winning drag
// grips its object where no object drawn above it lies. Not drawn (the drag
// left out, or the board not counted): an object that may drift either way
// (two grouping objects pulling within a quarter of each other on its way or
// where it rests), circles that may just touch (within the drift's swing and
// half a pixel), a drag that could leave every object apart for a moment
// before an overlap (the board might finish meanwhile), drags shorter than the
// pointer's threshold, objects held or let go beyond the rim, attracting
// grouping objects close together but apart, objects larger than the area,
// floating objects whose pivot is not in their centre, and breaks while a
// crossfade or the scenario runs (a save or a leave settles them).
#include "minigames/library/collection_a/SeparateMinigame.h"

#include "scenario/Scenario.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_separate {

constexpr float kFramesPerSecond = 60.0f;
// The crossfade to the separated look, and what every step waits beyond it.
constexpr int kFadeFrames = 60;
constexpr int kSettleFrames = 8;
// The pointer's moves of a drag, and the frames it holds after the object arrived.
constexpr int kDragMoves = 8;
constexpr int kHoldSpare = 4;
// A shorter move of the pointer is no drag.
constexpr float kShortestDrag = 12.0f;
// What a free point keeps from the objects around it.
constexpr float kGap = 2.0f;
// Single precision and the pointer's path: closer than this to touching is unsure.
constexpr float kTouchMargin = 0.5f;
// An object that moves no longer than this cannot be marked meanwhile.
constexpr float kBriefMove = 0.7f;
// Two attractors pulling within this factor of each other leave the drift unsure.
constexpr float kPullMargin = 1.25f;
// Without an area the points stay this far around the middle.
constexpr float kOpenReach = 220.0f;
// The ring of attracting grouping objects leaves this beyond two of the largest radius.
constexpr float kRingSpare = 30.0f;
constexpr float kPi = std::numbers::pi_v<float>;

enum class EKind
{
    // Float speed 0.
    Still,
    // Drifting, but no grouping object attracts.
    NoPull,
    Drifting,
};

struct SPull
{
    int x = 0;
    int y = 0;
    float strength = 1.0f;
};

// A random drag: the object, and where to: onto a grouping object (index),
// onto another object (index), to the rim (angle), inside (angle, reach in
// hundredths of the way to the rim).
struct SMove
{
    int object = 0;
    int kind = 0;
    int index = 0;
    int angle = 0;
    int reach = 0;
};

struct SSeparateBoard
{
    EKind kind = EKind::Still;
    std::vector<int> radii;
    bool area = true;
    int areaRadius = 100;
    // The grouping and floating objects are the area's children, not the minigame's.
    bool underArea = false;
    std::vector<SPull> pulls;
    int floatSpeed = 0;
    int dragSpeed = 1000;
    // None when 0.
    int scenarioFrames = 0;
    // Where the still board's free points are first looked for, in degrees.
    int homeTurn = 0;
    std::vector<SMove> random;
};

void showValue(const SSeparateBoard& board, std::ostream& out)
{
    static const char* const kKinds[] = {"still", "no pull", "drifting"};
    out << kKinds[static_cast<int>(board.kind)] << "; radii";
    for (int radius : board.radii)
        out << " " << radius;
    if (board.area)
        out << "; area radius " << board.areaRadius << (board.underArea ? ", holding the objects" : "");
    else
        out << "; no area";
    out << "; grouping objects";
    for (const SPull& pull : board.pulls)
        out << " (" << pull.x << "," << pull.y << " strength " << pull.strength << ")";
    out << "; float speed " << board.floatSpeed << ", drag speed " << board.dragSpeed << ", scenario frames "
        << board.scenarioFrames << ", home turn " << board.homeTurn << "; random drags";
    for (const SMove& move : board.random)
        out << " " << move.object << ":" << move.kind << "/" << move.index << "/" << move.angle << "/" << move.reach;
}

// A value drawn at its bounds often.
rc::Gen<int> AtBoundsOften(int low, int high)
{
    return rc::gen::weightedOneOf<int>({{1, rc::gen::element(low, high)}, {2, rc::gen::inRange(low, high + 1)}});
}

vec2 Polar(float radius, float degrees)
{
    const float angle = degrees * kPi / 180.0f;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

SPull PullAt(const vec2& at, float strength)
{
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), strength};
}

// A grouping object placed by its draw. On a still board: on the point of
// the first (most often), close to the one before, on the rim, in the middle
// or anywhere inside. Beside a drifting board's ring: on the first ring point
// (most often, so the scatter crowds there) with another strength or none,
// on another ring point, or not attracting on the rim or anywhere.
struct SPullDraw
{
    int place = 0;
    int angle = 0;
    int reach = 0;
    int strength = 0;
};

rc::Gen<SPullDraw> GenPullDraw()
{
    return rc::gen::apply([](int place, int angle, int reach,
                             int strength) { return SPullDraw{place, angle, reach, strength}; },
                          UniformIn(0, 6), UniformIn(0, 360), UniformIn(0, 101), UniformIn(0, 5));
}

rc::Gen<SMove> GenMove(int objects)
{
    return rc::gen::apply([](int object, int kind, int index, int angle,
                             int reach) { return SMove{object, kind, index, angle, reach}; },
                          UniformIn(0, objects), UniformIn(0, 4), UniformIn(0, 8), UniformIn(0, 360),
                          UniformIn(0, 101));
}

float StillStrength(EKind kind, int draw)
{
    static const float kAny[] = {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f};
    return kind == EKind::NoPull ? (draw % 2 == 0 ? 0.0f : -1.0f) : kAny[draw % 5];
}

vec2 DesignPoint(const SPull& pull)
{
    return {static_cast<float>(pull.x), static_cast<float>(pull.y)};
}

vec2 Anywhere(int areaRadius, const SPullDraw& draw)
{
    return Polar(static_cast<float>(areaRadius * draw.reach) / 100.0f, static_cast<float>(draw.angle));
}

std::vector<SPull> StillPulls(EKind kind, int areaRadius, int smallest, const std::vector<SPullDraw>& draws)
{
    std::vector<SPull> pulls;
    for (const SPullDraw& draw : draws) {
        vec2 at;
        const int place = pulls.empty() ? 3 + draw.place % 3 : draw.place;
        switch (place) {
        case 0:
        case 1:
            at = DesignPoint(pulls.front());
            break;
        case 2:
            at = DesignPoint(pulls.back()) + Polar(static_cast<float>(smallest * draw.reach) / 50.0f,
                                                   static_cast<float>(draw.angle));
            break;
        case 3:
            at = Polar(static_cast<float>(areaRadius), static_cast<float>(draw.angle));
            break;
        case 4:
            at = vec2();
            break;
        default:
            at = Anywhere(areaRadius, draw);
            break;
        }
        pulls.push_back(PullAt(at, StillStrength(kind, draw.strength)));
    }
    return pulls;
}

std::vector<SPull> DriftingPulls(int objects, int sites, float ring, int turn, const std::vector<SPullDraw>& extras,
                                 int areaRadius)
{
    static const float kStrengths[] = {0.5f, 1.0f, 2.0f};
    std::vector<SPull> pulls;
    for (int site = 0; site < sites; ++site)
        pulls.push_back(PullAt(Polar(ring, static_cast<float>(turn) +
                                               360.0f * static_cast<float>(site) / static_cast<float>(sites)),
                               kStrengths[(site + turn) % 3]));
    // Ones that do not attract on the first point, so the scatter crowds there.
    for (int crowd = 1; crowd < objects; ++crowd)
        pulls.push_back({pulls.front().x, pulls.front().y, 0.0f});
    for (const SPullDraw& draw : extras) {
        const float strength = draw.strength % 2 == 0 ? kStrengths[draw.angle % 3] : 0.0f;
        const float none = draw.strength % 2 == 0 ? 0.0f : -1.0f;
        if (draw.place <= 2)
            pulls.push_back({pulls.front().x, pulls.front().y, strength});
        else if (draw.place == 3)
            pulls.push_back({pulls[static_cast<size_t>(draw.reach % sites)].x,
                             pulls[static_cast<size_t>(draw.reach % sites)].y, strength});
        else if (draw.place == 4)
            pulls.push_back(PullAt(Polar(static_cast<float>(areaRadius), static_cast<float>(draw.angle)), none));
        else
            pulls.push_back(PullAt(Anywhere(areaRadius, draw), none));
    }
    return pulls;
}

rc::Gen<SSeparateBoard> GenSeparateBoard()
{
    // A lone object is the smallest board, but one that has nothing to play.
    const auto objectCount = rc::gen::weightedOneOf<int>({{1, rc::gen::just(1)}, {5, rc::gen::inRange(2, 6)}});
    return rc::gen::mapcat(objectCount, [](int objects) {
        const auto count = static_cast<size_t>(objects);
        return rc::gen::apply(
            [objects](std::vector<int> radii, int kind, int floatSpeed, int dragSpeed, int area, int spare,
                      int ringPlace, int sitesBeyond, int turn, std::vector<SPullDraw> pullDraws,
                      int scenarioFrames, int homeTurn, std::vector<SMove> random) {
                SSeparateBoard board;
                board.kind = static_cast<EKind>(kind);
                board.radii = std::move(radii);
                board.area = area > 0;
                board.underArea = area > 1;
                const int largest = *std::max_element(board.radii.begin(), board.radii.end());
                const int smallest = *std::min_element(board.radii.begin(), board.radii.end());
                int sum = 0;
                for (int radius : board.radii)
                    sum += radius;
                board.floatSpeed = board.kind == EKind::Still ? 0 : floatSpeed;
                board.dragSpeed = dragSpeed;
                if (board.kind != EKind::Drifting) {
                    // Room for every object apart, with the scatter's crowd in the way.
                    board.areaRadius = sum + objects * static_cast<int>(kGap) + largest + spare;
                    const int reach = board.area ? board.areaRadius : static_cast<int>(kOpenReach);
                    board.pulls = StillPulls(board.kind, reach, smallest, pullDraws);
                } else {
                    const int sites = objects + sitesBeyond;
                    const float chord = 2.0f * static_cast<float>(largest) + kRingSpare;
                    const float least = sites == 1 ? 0.0f : chord / (2.0f * std::sin(kPi / static_cast<float>(sites)));
                    const float ring = std::ceil(least) + static_cast<float>(sites == 1 ? spare : spare / 4);
                    // On the rim the objects rest one radius inside the ring.
                    const bool onRim = board.area && ringPlace == 0;
                    board.areaRadius = static_cast<int>(ring) + largest + (onRim ? 0 : spare / 4);
                    const float placed = onRim ? static_cast<float>(board.areaRadius) : ring;
                    // The first draw is the ring's; the others are extras.
                    const std::vector<SPullDraw> extras(pullDraws.begin() + 1, pullDraws.end());
                    board.pulls = DriftingPulls(objects, sites, placed, turn, extras, board.areaRadius);
                }
                board.scenarioFrames = scenarioFrames;
                board.homeTurn = homeTurn;
                board.random = std::move(random);
                return board;
            },
            rc::gen::container<std::vector<int>>(count, AtBoundsOften(10, 40)),
            rc::gen::weightedOneOf<int>({{2, rc::gen::just(0)}, {1, rc::gen::just(1)}, {3, rc::gen::just(2)}}),
            AtBoundsOften(120, 300), AtBoundsOften(300, 3000),
            rc::gen::weightedOneOf<int>({{1, rc::gen::just(0)}, {3, rc::gen::just(1)}, {1, rc::gen::just(2)}}),
            AtBoundsOften(0, 60), UniformIn(0, 2), rc::gen::inRange(0, 3), UniformIn(0, 360),
            rc::gen::mapcat(rc::gen::inRange(1, 6),
                            [](int pulls) {
                                return rc::gen::container<std::vector<SPullDraw>>(static_cast<size_t>(pulls),
                                                                                  GenPullDraw());
                            }),
            rc::gen::weightedOneOf<int>({{2, rc::gen::just(0)}, {1, AtBoundsOften(3, 30)}}), UniformIn(0, 360),
            DrawnList(6, GenMove(objects)));
    });
}

std::string FloatName(size_t index)
{
    return "F" + std::to_string(index);
}

std::string PullName(size_t index)
{
    return "G" + std::to_string(index);
}

// The board as the entered map holds it, in screen pixels.
struct SLayout
{
    // What holds the grouping and floating objects, below the board.
    std::string holder;
    bool area = false;
    vec2 centre;
    float areaRadius = 0.0f;
    std::vector<vec2> pulls;
    std::vector<float> strengths;
    std::vector<float> radii;
    // The objects' turn on the screen (their rectangles are squares of their diameter).
    std::vector<float> turns;
    float floatSpeed = 0.0f;
    float dragSpeed = 0.0f;
    int scenarioFrames = 0;
    // How far a resting object swings about its attractor, frame by frame.
    float wobble = 0.0f;

    bool Drifts() const
    {
        return floatSpeed > 0.0f && std::any_of(strengths.begin(), strengths.end(), [](float s) { return s > 0.0f; });
    }
    // The farthest an object of the radius may stand from the area's centre.
    float Room(float radius) const { return area ? areaRadius - radius : kOpenReach; }
    // How much two resting objects may come nearer or part, frame by frame.
    float Swing() const { return Drifts() ? 2.0f * wobble : 0.0f; }
};

// Where an object let go comes to rest and how long it drifts there.
struct SRest
{
    vec2 at;
    float seconds = 0.0f;
};

// The point inside the room nearest the point.
vec2 Inside(const SLayout& layout, const vec2& point, float radius)
{
    const vec2 off = point - layout.centre;
    const float room = layout.Room(radius);
    if (!layout.area || off.Length() <= room)
        return point;
    return layout.centre + off.Normalize() * room;
}

// The best pull at the point and whether it wins clearly (by the margin over
// every attractor standing elsewhere).
std::pair<int, bool> BestPull(const SLayout& layout, const vec2& point)
{
    int best = -1;
    float bestRatio = 0.0f;
    for (size_t index = 0; index < layout.pulls.size(); ++index) {
        if (layout.strengths[index] <= 0.0f)
            continue;
        const float distance = vec2::Distance(point, layout.pulls[index]);
        const float ratio =
            distance > 0.0f ? layout.strengths[index] / distance : std::numeric_limits<float>::infinity();
        if (ratio > bestRatio) {
            best = static_cast<int>(index);
            bestRatio = ratio;
        }
    }
    if (best < 0)
        return {best, true};
    for (size_t index = 0; index < layout.pulls.size(); ++index) {
        if (layout.strengths[index] <= 0.0f || layout.pulls[index] == layout.pulls[static_cast<size_t>(best)])
            continue;
        const float ratio = layout.strengths[index] / vec2::Distance(point, layout.pulls[index]);
        if (ratio * kPullMargin >= bestRatio)
            return {best, false};
    }
    return {best, true};
}

// Where an object of the radius comes to rest when the attractor holds it:
// on it, or touching the rim from inside on its side.
vec2 RestAt(const SLayout& layout, int pull, float radius)
{
    return Inside(layout, layout.pulls[static_cast<size_t>(pull)], radius);
}

// Follows the drift from the point a pixel at a time; empty when the object
// may go either way.
std::optional<SRest> Rest(const SLayout& layout, const vec2& from, float radius)
{
    if (!layout.Drifts())
        return SRest{from, 0.0f};
    vec2 at = from;
    float path = 0.0f;
    for (int guard = 0; guard < 4000; ++guard) {
        const auto [pull, clear] = BestPull(layout, at);
        if (!clear)
            return std::nullopt;
        const vec2 rest = RestAt(layout, pull, radius);
        if (vec2::Distance(at, rest) <= 1.0f) {
            // Swinging about it, it stays held.
            for (int side = 0; side < 8; ++side) {
                const vec2 swing = rest + Polar(layout.wobble + 1.0f, 45.0f * static_cast<float>(side));
                const auto [held, sure] = BestPull(layout, swing);
                if (!sure || layout.pulls[static_cast<size_t>(held)] != layout.pulls[static_cast<size_t>(pull)])
                    return std::nullopt;
            }
            return SRest{rest, (path + vec2::Distance(at, rest)) / layout.floatSpeed};
        }
        const vec2 toward = layout.pulls[static_cast<size_t>(pull)] - at;
        const float step = std::min(1.0f, toward.Length());
        const vec2 next = Inside(layout, at + toward.Normalize() * step, radius);
        path += vec2::Distance(at, next);
        if (vec2::Distance(at, next) < 1e-3f)
            return std::nullopt;
        at = next;
    }
    return std::nullopt;
}

enum class EApart
{
    Apart,
    Overlap,
    Unsure,
};

EApart Apart(const SLayout& layout, const std::vector<vec2>& at, size_t a, size_t b)
{
    const float distance = vec2::Distance(at[a], at[b]);
    const float touch = layout.radii[a] + layout.radii[b];
    const float swing = layout.Swing();
    if (distance - swing >= touch + kTouchMargin)
        return EApart::Apart;
    if (distance + swing < touch - kTouchMargin)
        return EApart::Overlap;
    return EApart::Unsure;
}

// Whether every object stands apart from every other; empty when unsure.
std::optional<bool> AllApart(const SLayout& layout, const std::vector<vec2>& at)
{
    bool unsure = false;
    for (size_t a = 0; a < at.size(); ++a)
        for (size_t b = a + 1; b < at.size(); ++b) {
            const EApart apart = Apart(layout, at, a, b);
            if (apart == EApart::Overlap)
                return false;
            unsure = unsure || apart == EApart::Unsure;
        }
    if (unsure)
        return std::nullopt;
    return true;
}

// Two objects other than the one that moves surely overlap all the while.
bool OthersOverlap(const SLayout& layout, const std::vector<vec2>& at, size_t moving)
{
    for (size_t a = 0; a < at.size(); ++a)
        for (size_t b = a + 1; b < at.size(); ++b)
            if (a != moving && b != moving && Apart(layout, at, a, b) == EApart::Overlap)
                return true;
    return false;
}

// Whether the square of the object at the point, turned, holds the point
// with the margin (a negative margin widens it).
bool InSquare(const vec2& centre, float half, float turn, const vec2& point, float margin)
{
    const vec2 off = point - centre;
    const float c = std::cos(-turn);
    const float s = std::sin(-turn);
    const vec2 local(off.x * c - off.y * s, off.x * s + off.y * c);
    return std::fabs(local.x) <= half - margin && std::fabs(local.y) <= half - margin;
}

// A point where the pointer takes the object: inside its square, and in no
// square of an object drawn above it, with the swing to spare.
std::optional<vec2> Grip(const SLayout& layout, const std::vector<vec2>& at, size_t object)
{
    const float spare = layout.Swing() + 1.0f;
    const float half = layout.radii[object];
    const float turn = layout.turns[object];
    static const float kFractions[] = {0.0f, 0.5f, -0.5f, 0.8f, -0.8f};
    for (float fx : kFractions)
        for (float fy : kFractions) {
            const vec2 local(half * fx, half * fy);
            const vec2 point = at[object] + vec2(local.x * std::cos(turn) - local.y * std::sin(turn),
                                                 local.x * std::sin(turn) + local.y * std::cos(turn));
            if (!InSquare(at[object], half, turn, point, spare))
                continue;
            bool covered = false;
            for (size_t above = object + 1; above < at.size() && !covered; ++above)
                covered = InSquare(at[above], layout.radii[above], layout.turns[above], point, -spare);
            if (!covered)
                return point;
        }
    return std::nullopt;
}

// The object the pointer takes at the point: the topmost whose square holds
// it; empty when the point lies on the edge of one (within the swing) or on none.
std::optional<size_t> Taken(const SLayout& layout, const std::vector<vec2>& at, const vec2& point)
{
    const float spare = layout.Swing() + 1.0f;
    for (size_t object = at.size(); object-- > 0;) {
        if (InSquare(at[object], layout.radii[object], layout.turns[object], point, spare))
            return object;
        if (InSquare(at[object], layout.radii[object], layout.turns[object], point, -spare))
            return std::nullopt;
    }
    return std::nullopt;
}

// The grouping and floating objects' path below the board.
std::string Holder(const SSeparateBoard& board)
{
    return board.underArea ? "Area." : "";
}

SLayout ReadLayout(DrawnBoardTest& t, const SSeparateBoard& board)
{
    SLayout layout;
    layout.holder = Holder(board);
    if (board.area) {
        auto area = t.At<CSeparateMGGameArea>(t.PiecePath("Area"));
        RC_ASSERT(area != nullptr);
        layout.area = true;
        layout.centre = area->GetGlobalPosition();
        layout.areaRadius = area->GetRadius();
    } else {
        // The middle of the board, where the layout is centred.
        auto game = t.At<CSeparateMinigame>(t.BoardPath());
        RC_ASSERT(game != nullptr);
        layout.centre = game->LocalToGlobal({game->GetWidth() * 0.5f, game->GetHeight() * 0.5f}, true);
    }
    for (size_t index = 0; index < board.pulls.size(); ++index) {
        auto pull = t.At<CSeparateMGGroupingObject>(t.PiecePath(layout.holder + PullName(index)));
        RC_ASSERT(pull != nullptr);
        layout.pulls.push_back(pull->GetGlobalPosition());
        layout.strengths.push_back(pull->GetAttractionStrength());
    }
    for (size_t index = 0; index < board.radii.size(); ++index) {
        auto object = t.At<CSeparateMGFloatingObject>(t.PiecePath(layout.holder + FloatName(index)));
        RC_ASSERT(object != nullptr);
        layout.radii.push_back(object->GetRadius());
        layout.turns.push_back(object->GetGlobalRotation());
    }
    layout.floatSpeed = static_cast<float>(board.floatSpeed);
    layout.dragSpeed = static_cast<float>(board.dragSpeed);
    layout.scenarioFrames = board.scenarioFrames;
    layout.wobble = layout.floatSpeed / kFramesPerSecond;
    return layout;
}

std::vector<vec2> StartPlaces(DrawnBoardTest& t, const SSeparateBoard& board)
{
    std::vector<vec2> at;
    for (size_t index = 0; index < board.radii.size(); ++index) {
        auto object = t.At<CSeparateMGFloatingObject>(t.PiecePath(Holder(board) + FloatName(index)));
        RC_ASSERT(object != nullptr);
        at.push_back(object->GetGlobalPosition());
    }
    return at;
}

int FramesOf(float seconds)
{
    return static_cast<int>(std::ceil(seconds * kFramesPerSecond));
}

// What a step waits after everything stopped: the crossfade, the scenario.
int MarkFrames(const SLayout& layout)
{
    return kFadeFrames + layout.scenarioFrames + kSettleFrames;
}

// The oracle's board between steps: every object at rest.
struct SPlayState
{
    std::vector<vec2> at;
    bool finished = false;
};

// Where a drag aims, named by path so it holds on whatever map a load brings:
// a point of that object's local space.
struct SAim
{
    std::string path;
    vec2 local;
};

// The first step: the scattered objects drift to rest and fade.
SPlayState Settle(DrawnBoardTest& t, const SSeparateBoard& board, const SLayout& layout, SDrawnSteps& play)
{
    const std::vector<vec2> start = StartPlaces(t, board);
    SPlayState state;
    float longest = 0.0f;
    bool stillPair = false;
    for (size_t index = 0; index < start.size(); ++index) {
        const std::optional<SRest> rest = Rest(layout, start[index], layout.radii[index]);
        RC_PRE(rest.has_value());
        state.at.push_back(rest->at);
        longest = std::max(longest, rest->seconds);
    }
    const std::optional<bool> apart = AllApart(layout, state.at);
    RC_PRE(apart.has_value());
    // Objects that stand still and overlap keep the board from finishing on the way.
    for (size_t a = 0; a < start.size(); ++a)
        for (size_t b = a + 1; b < start.size(); ++b)
            stillPair = stillPair || (start[a] == state.at[a] && start[b] == state.at[b] &&
                                      Apart(layout, state.at, a, b) == EApart::Overlap);
    RC_PRE(*apart || stillPair || longest < kBriefMove);
    state.finished = *apart;
    play.steps.push_back(Kelvo::Test::Wait(FramesOf(longest) + MarkFrames(layout), "the objects drift to rest"));
    play.finished.push_back(state.finished);
    return state;
}

// A drag of the object to the point through the input queue, the pointer held
// until the object stands there; false when the oracle cannot say what it
// does (the play leaves it out, or the winning play is not counted).
bool AddDrag(DrawnBoardTest& t, const SLayout& layout, SPlayState& state, size_t object, const vec2& grip,
             const SAim& aim, const vec2& target, SDrawnSteps& play)
{
    if (state.finished) {
        // Nothing moves on a finished board: the drag is played all the same.
        const std::string path = t.PiecePath(layout.holder + FloatName(object));
        play.steps.push_back({"drag " + FloatName(object) + " on the finished board", [&t, path] {
                                  const vec2 grip = t.PointOfLocal(path, vec2());
                                  t.MouseDrag(t.Line(grip, grip + vec2(30.0f, 0.0f), kDragMoves));
                              }});
        play.finished.push_back(true);
        return true;
    }
    if (vec2::Distance(grip, target) < kShortestDrag)
        return false;
    const std::optional<SRest> rest = Rest(layout, target, layout.radii[object]);
    if (!rest)
        return false;
    std::vector<vec2> after = state.at;
    after[object] = rest->at;
    const std::optional<bool> apart = AllApart(layout, after);
    if (!apart)
        return false;
    const float travel = vec2::Distance(state.at[object], target);
    const int hold = FramesOf(travel / layout.dragSpeed) + kHoldSpare;
    const float moving = static_cast<float>(kDragMoves + hold + 2) / kFramesPerSecond + rest->seconds;
    if (!*apart && !OthersOverlap(layout, state.at, object) && moving >= kBriefMove)
        return false;
    const std::string path = t.PiecePath(layout.holder + FloatName(object));
    auto piece = t.At<CSeparateMGFloatingObject>(path);
    RC_ASSERT(piece != nullptr);
    // The grip as a point of the object's own space where it will rest, so it goes with its swing.
    const vec2 gripLocal = piece->GlobalToLocalVector(grip - state.at[object]);
    Kelvo::Test::SPlayStep step{
        "drag " + FloatName(object) + " to " + std::to_string(std::lround(target.x)) + "," +
            std::to_string(std::lround(target.y)),
        [&t, path, gripLocal, aim, hold] {
            const vec2 from = t.PointOfLocal(path, gripLocal);
            const vec2 to = t.PointOfLocal(aim.path, aim.local);
            const std::vector<vec2> line = t.Line(from, to, kDragMoves);
            t.MouseMove(from);
            t.MouseDown(from);
            for (size_t index = 1; index < line.size(); ++index)
                t.MouseMove(line[index]);
            t.Frames(hold);
            t.MouseUp(to);
        }};
    step.waitFrames = FramesOf(rest->seconds) + MarkFrames(layout);
    play.steps.push_back(step);
    state.at = after;
    state.finished = *apart;
    play.finished.push_back(state.finished);
    return true;
}

// The aim at a point of the screen, as a point of the board's local space.
SAim AimAtPoint(DrawnBoardTest& t, const vec2& point)
{
    auto game = t.At<CSeparateMinigame>(t.BoardPath());
    RC_ASSERT(game != nullptr);
    return {t.BoardPath(), game->GlobalToLocal(point, false)};
}

// The aim at the grouping object itself, or at the point where it holds the
// object when that is not on it.
SAim AimAtPull(DrawnBoardTest& t, const SLayout& layout, size_t pull, const vec2& rest)
{
    return rest == layout.pulls[pull] ? SAim{t.PiecePath(layout.holder + PullName(pull)), vec2()} : AimAtPoint(t, rest);
}

// The point keeps the gap from every other object where it stands now and
// from every point already given, and lies a drag away from the object.
bool FreeFor(const SLayout& layout, const std::vector<vec2>& at, const std::vector<std::optional<vec2>>& homes,
             size_t object, const vec2& point)
{
    const float radius = layout.radii[object];
    if (vec2::Distance(point, layout.centre) > layout.Room(radius) + 1e-3f)
        return false;
    if (vec2::Distance(point, at[object]) < 1.5f * radius + kShortestDrag)
        return false;
    const float swing = layout.Swing();
    for (size_t other = 0; other < at.size(); ++other) {
        if (other == object)
            continue;
        const float keep = radius + layout.radii[other] + kGap + swing;
        if (vec2::Distance(point, at[other]) < keep)
            return false;
        if (homes[other] && vec2::Distance(point, *homes[other]) < keep)
            return false;
    }
    return true;
}

// Free points for a still board: touching the rim, touching an object, on rings.
std::vector<vec2> Candidates(const SLayout& layout, const std::vector<vec2>& at,
                             const std::vector<std::optional<vec2>>& homes, size_t object, int turn)
{
    const float radius = layout.radii[object];
    std::vector<vec2> points;
    for (int step = 0; step < 18; ++step) {
        const float angle = static_cast<float>(turn + 20 * step);
        points.push_back(layout.centre + Polar(layout.Room(radius), angle));
        for (size_t other = 0; other < at.size(); ++other) {
            if (other == object)
                continue;
            const float touch = radius + layout.radii[other] + kGap;
            if (homes[other])
                points.push_back(*homes[other] + Polar(touch, angle));
            points.push_back(at[other] + Polar(touch, angle));
        }
    }
    for (float share : {0.0f, 0.35f, 0.7f})
        for (int step = 0; step < 24; ++step)
            points.push_back(layout.centre + Polar(layout.Room(radius) * share, static_cast<float>(turn + 15 * step)));
    return points;
}

// Which objects stay: from the bottom up, each that overlaps none kept.
std::vector<bool> Kept(const SLayout& layout, const std::vector<vec2>& at)
{
    std::vector<bool> kept(at.size(), false);
    for (size_t object = 0; object < at.size(); ++object) {
        bool clear = true;
        for (size_t other = 0; other < object && clear; ++other)
            clear = !kept[other] || Apart(layout, at, object, other) == EApart::Apart;
        kept[object] = clear;
    }
    return kept;
}

SDrawnSteps WinningPlay(DrawnBoardTest& t, const SSeparateBoard& board)
{
    const SLayout layout = ReadLayout(t, board);
    SDrawnSteps play;
    SPlayState state = Settle(t, board, layout, play);
    if (state.finished)
        return play;
    const std::vector<bool> kept = Kept(layout, state.at);
    std::vector<std::optional<vec2>> homes(state.at.size());
    // The topmost first, so nothing left to move lies over the next.
    for (size_t back = state.at.size(); back-- > 0;) {
        if (kept[back])
            continue;
        std::optional<SAim> aim;
        vec2 target;
        if (layout.Drifts()) {
            for (size_t pull = 0; pull < layout.pulls.size() && !aim; ++pull) {
                if (layout.strengths[pull] <= 0.0f)
                    continue;
                const vec2 rest = RestAt(layout, static_cast<int>(pull), layout.radii[back]);
                if (!FreeFor(layout, state.at, homes, back, rest))
                    continue;
                target = rest;
                aim = AimAtPull(t, layout, pull, rest);
            }
        } else {
            for (const vec2& point : Candidates(layout, state.at, homes, back, board.homeTurn))
                if (FreeFor(layout, state.at, homes, back, point)) {
                    target = point;
                    aim = AimAtPoint(t, point);
                    break;
                }
        }
        RC_PRE(aim.has_value());
        homes[back] = target;
        const std::optional<vec2> grip = Grip(layout, state.at, back);
        RC_PRE(grip.has_value());
        RC_PRE(AddDrag(t, layout, state, back, *grip, *aim, target, play));
    }
    RC_PRE(state.finished);
    return play;
}

SDrawnSteps RandomPlay(DrawnBoardTest& t, const SSeparateBoard& board)
{
    const SLayout layout = ReadLayout(t, board);
    SDrawnSteps play;
    SPlayState state = Settle(t, board, layout, play);
    for (const SMove& move : board.random) {
        // Where the drawn object is drawn; the pointer takes the topmost there.
        const vec2 grip = state.at[static_cast<size_t>(move.object) % state.at.size()];
        const std::optional<size_t> taken = Taken(layout, state.at, grip);
        if (!taken)
            continue;
        const size_t object = *taken;
        const float radius = layout.radii[object];
        const auto pull = static_cast<size_t>(move.index) % layout.pulls.size();
        const auto other = static_cast<size_t>(move.index) % state.at.size();
        const float angle = static_cast<float>(move.angle);
        vec2 target;
        if (move.kind == 0)
            target = Inside(layout, layout.pulls[pull], radius);
        else if (move.kind == 1)
            target = Inside(layout, state.at[other], radius);
        else if (move.kind == 2)
            target = layout.centre + Polar(layout.Room(radius), angle);
        else
            target = layout.centre + Polar(layout.Room(radius) * static_cast<float>(move.reach) / 100.0f, angle);
        const SAim aim = move.kind == 0 ? AimAtPull(t, layout, pull, target) : AimAtPoint(t, target);
        AddDrag(t, layout, state, object, grip, aim, target, play);
    }
    return play;
}

void BuildSeparateBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                        const SSeparateBoard& board, bool pivotCentred)
{
    auto game = t.Make<CSeparateMinigame>("Board", parent);
    RC_ASSERT(game != nullptr);
    // Laid out in screen pixels: the parents' scale and turn taken out.
    const float sx = game->LocalToGlobalVector({1.0f, 0.0f}).Length();
    const float sy = game->LocalToGlobalVector({0.0f, 1.0f}).Length();
    const float reach = static_cast<float>(board.area ? board.areaRadius : static_cast<int>(kOpenReach)) + 20.0f;
    game->SetWidth(2.0f * reach / sx);
    game->SetHeight(2.0f * reach / sy);
    const vec2 middle = pivotCentred ? vec2() : vec2(game->GetWidth() * 0.5f, game->GetHeight() * 0.5f);
    const auto local = [&game, middle](const vec2& design) { return middle + game->GlobalToLocalVector(design); };
    const auto size = [&](const std::shared_ptr<CHierarchyObject2D>& object, float across, const vec2& at) {
        object->SetWidth(across / sx);
        object->SetHeight(across / sy);
        object->SetPivotInCenter(true);
        object->SetPosition(local(at));
    };
    if (board.scenarioFrames > 0)
        t.Refer(game, "Separated Scenario",
                t.MakeTimedScenario("Separated", static_cast<float>(board.scenarioFrames) / kFramesPerSecond, game));
    std::shared_ptr<CHierarchyObject2D> holder = game;
    if (board.area) {
        auto area = t.Make<CSeparateMGGameArea>("Area", game);
        RC_ASSERT(area != nullptr);
        SetLibraryField(area, "Radius", std::to_string(board.areaRadius));
        size(area, 2.0f * static_cast<float>(board.areaRadius), vec2());
        t.Refer(game, "Area Object", area);
        if (board.underArea)
            holder = area;
    }
    // Under the area the points are its own, from its centre.
    const auto place = [&](const std::shared_ptr<CHierarchyObject2D>& object, float across, const vec2& at) {
        size(object, across, at);
        if (holder != game)
            object->SetPosition(holder->GlobalToLocalVector(at));
    };
    for (size_t index = 0; index < board.pulls.size(); ++index) {
        auto pull = t.Make<CSeparateMGGroupingObject>(PullName(index), holder);
        RC_ASSERT(pull != nullptr);
        SetLibraryField(pull, "Attraction Strength", std::to_string(board.pulls[index].strength));
        place(pull, 16.0f, DesignPoint(board.pulls[index]));
        AppendLibraryReference(game, "Grouping Objects", pull);
    }
    // Last, so they are drawn over the area and the attractors.
    for (size_t index = 0; index < board.radii.size(); ++index) {
        auto object = t.Make<CSeparateMGFloatingObject>(FloatName(index), holder);
        RC_ASSERT(object != nullptr);
        const float radius = static_cast<float>(board.radii[index]);
        SetLibraryField(object, "Radius", std::to_string(board.radii[index]));
        SetLibraryField(object, "Separated Texture", "apart.png");
        SetLibraryField(object, "Grouped Texture", "together.png");
        place(object, 2.0f * radius, vec2());
        AppendLibraryReference(game, "Floating Objects", object);
    }
    SetLibraryField(game, "Float Speed", std::to_string(board.floatSpeed));
    SetLibraryField(game, "User Drag Speed", std::to_string(board.dragSpeed));
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
}

SDrawnBoard DrawnSeparate(const SSeparateBoard& board, const Kelvo::Test::SDrawnParents& parents, uint32_t seed)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.seed = seed;
    const bool pivotCentred = drawn.parents.boardPivotCentred;
    drawn.build = [board, pivotCentred](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSeparateBoard(t, parent, board, pivotCentred);
    };
    if (board.area)
        drawn.pieces.push_back("Area");
    for (size_t index = 0; index < board.pulls.size(); ++index)
        drawn.pieces.push_back(Holder(board) + PullName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return WinningPlay(t, board); };
    drawn.random = [board](DrawnBoardTest& t) { return RandomPlay(t, board); };
    // The win comes as the separated look's fade ends; a save or a leave
    // plays the drift out to rest and then settles the fade at once, so the
    // board is won there and the objects' swing about their attractors stops
    // a few frames short of the straight play's. Where drifting objects end
    // up after the win is no part of it.
    if (board.floatSpeed > 0) {
        const char* const kDriftStopsAtTheWin =
            "a settled fade wins the board at once: the drift after the last separation stops where it was";
        drawn.mayDiffer = {{"", "\"Transformation.Position\"", kDriftStopsAtTheWin},
                           {"", "drawn at", kDriftStopsAtTheWin}};
    }
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Separate, ())
{
    const SSeparateBoard board = *GenSeparateBoard();
    const Kelvo::Test::SDrawnParents parents = *Kelvo::Test::GenDrawnParents();
    CheckBoard(DrawnSeparate(board, parents, *rc::gen::inRange<uint32_t>(1, 1000).as("seed")));
}

// Found by the property: a board saved while the objects drift, its room
// only starting the minigame, came back unlinked and was never won.
TEST_F(DrawnBoardTest, SeparateSavedWhileTheObjectsDriftIsWonAfterTheLoad)
{
    SSeparateBoard board;
    board.kind = EKind::NoPull;
    board.radii = {10, 10};
    board.areaRadius = 34;
    board.underArea = true;
    board.pulls = {{34, 0, 0.0f}};
    board.floatSpeed = 120;
    board.dragSpeed = 300;
    board.scenarioFrames = 3;
    CheckFound(DrawnSeparate(board, {}, 1),
               {.property = "Separate", .onlyStarts = true, .saveAfter = 0, .reenterAfter = 0});
}

// Found by the property: a board left in its first frame, its scattered
// objects apart for a moment before they drift together, was won by the
// leave's settle, which ended their looks' fades at once.
TEST_F(DrawnBoardTest, SeparateLeftWhileTheObjectsDriftTogetherIsNotWonByTheLeave)
{
    SSeparateBoard board;
    board.kind = EKind::Drifting;
    board.radii = {10, 15};
    board.areaRadius = 50;
    board.underArea = true;
    board.pulls = {{23, -26, 2.0f}, {11, 33, 0.5f}, {-34, -7, 1.0f}, {23, -26, 0.0f}, {23, -26, 0.5f}};
    board.floatSpeed = 120;
    board.dragSpeed = 300;
    board.scenarioFrames = 13;
    Kelvo::Test::SDrawnParents parents;
    parents.levels = {{false, 0.0f, {1.21000004f, 0.5f}}};
    CheckFound(DrawnSeparate(board, parents, 76),
               {.property = "Separate", .onlyStarts = false, .saveAfter = 0, .reenterAfter = 0,
                .kind = Kelvo::Test::EFrameBreak::Reenter, .inAMove = false, .frame = 0});
}

// Found by the property: on a still board saved after a drag, an object
// grouped again before the board was ever all apart wound the separated
// scenario back from its start in the straight play only, which had nothing
// to wind back.
TEST_F(DrawnBoardTest, SeparateGroupedAgainBeforeAllApartLeavesTheScenarioAsALoadDoes)
{
    SSeparateBoard board;
    board.kind = EKind::Still;
    board.radii = {10, 40, 10, 14, 10};
    board.area = false;
    board.pulls = {{220, 0, -1.0f}};
    board.floatSpeed = 0;
    board.dragSpeed = 300;
    board.scenarioFrames = 3;
    CheckFound(DrawnSeparate(board, {}, 1),
               {.property = "Separate", .onlyStarts = false, .saveAfter = 1, .reenterAfter = 0});
}

} // namespace drawn_separate
} // namespace
} // namespace Kelvo::test

