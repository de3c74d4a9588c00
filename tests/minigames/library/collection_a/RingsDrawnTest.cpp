// Rings boards drawn at random: one ring to four, concentric, each with any
// desired angle (a whole turn, just under one and below zero included), a
// tolerance of two to thirty degrees, and partners coupled at ratios of a
// half to two either way, each coupling from a ring to one turned after it
// in a drawn order; scrambled by the first start with the drawn seed (each
// play first waits for the scramble to settle: a board scrambled within its
// tolerance glides home then). The
// winning play turns each ring in that order by the shorter way to its
// desired angle, read from the ring when the step runs (its partners follow;
// the rings turned later put them right). The oracle plays the rule on the
// angles read after the scramble: a drag round a ring's centre turns it by
// the pointer's turn and its partners by their ratios; when no ring is held
// and every ring lies within the tolerance of its desired angle the rings
// glide home and the board finishes. A random play turns drawn rings by
// drawn multiples of fifteen degrees; it ends before a step that leaves a
// ring within a degree of the tolerance's edge, where the oracle cannot tell.
// Rings are pressed between the next narrower ring's corners and their own
// rim, and each drag starts with a move outwards, so the ring turns by the
// drag's whole angle; boards whose drags would leave the screen are not
// counted. The parents are scaled equally either way: a turned
// ring under an unequal scale is a skew, which the hierarchy does not
// model. Not drawn: couplings round a cycle (no order of turns
// solves such a board by turning each ring once), highlight widgets, sounds,
// a rings parent other than the minigame, a reset.
#include "minigames/library/collection_a/RingsMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_rings {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kToRadians = kPi / 180.0f;
// Each ring wider than the next by more than the square root of two, so a
// ring shows between the next one's corners at any angle.
const float kWidths[] = {320.0f, 180.0f, 100.0f, 56.0f};
constexpr float kBoard = 340.0f;
// The drag's steps round the centre, and its move outwards first.
constexpr float kDragStep = kPi / 10.0f;
constexpr float kOutwards = 0.2f;
// Screen points the pointer moves outwards at least, so the drag has begun
// before it goes round.
constexpr float kLeadIn = 24.0f;
// The glide home takes a second.
constexpr int kGlideFrames = 75;
// The scramble's own wait.
constexpr int kScrambleFrames = 8;
constexpr float kUnclearDegrees = 1.0f;

struct SCoupling
{
    int from = 0;
    int to = 0;
    float ratio = 1.0f;
};

struct SRingsBoard
{
    // Desired degrees, by ring from the widest.
    std::vector<float> desired;
    float tolerance = 10.0f;
    // The order of the winning turns, and couplings from earlier to later in it.
    std::vector<int> order;
    std::vector<SCoupling> couplings;
    // Random turns: a ring and a number of fifteen degree steps.
    std::vector<std::pair<int, int>> random;
};

void showValue(const SRingsBoard& board, std::ostream& out)
{
    out << board.desired.size() << " rings, desired degrees";
    for (float degrees : board.desired)
        out << " " << degrees;
    out << ", tolerance " << board.tolerance << ", turned in the order";
    for (int ring : board.order)
        out << " " << ring;
    out << "; couplings";
    for (const SCoupling& coupling : board.couplings)
        out << " " << coupling.from << "->" << coupling.to << "x" << coupling.ratio;
    out << "; random turns";
    for (const auto& [ring, steps] : board.random)
        out << " " << ring << ":" << steps * 15;
}

rc::Gen<SRingsBoard> GenRingsBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 5), [](int count) {
        auto couplings = rc::gen::container<std::vector<SCoupling>>(rc::gen::apply(
            [](int from, int to, float ratio) { return SCoupling{from, to, ratio}; }, rc::gen::inRange(0, count),
            rc::gen::inRange(0, count), rc::gen::element(0.5f, 1.0f, 2.0f, -0.5f, -1.0f, -2.0f)));
        return rc::gen::apply(
            [](std::vector<float> desired, float tolerance, std::vector<int> keys, std::vector<SCoupling> drawn,
               std::vector<std::pair<int, int>> random) {
                // The rings sorted by their drawn keys.
                std::vector<int> order;
                for (int ring = 0; ring < static_cast<int>(keys.size()); ++ring)
                    order.push_back(ring);
                std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
                    return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
                });
                // Kept: couplings from a ring to one turned after it, one per pair.
                std::vector<SCoupling> kept;
                auto rank = [&order](int ring) {
                    return std::find(order.begin(), order.end(), ring) - order.begin();
                };
                for (const SCoupling& coupling : drawn) {
                    const bool twice = std::any_of(kept.begin(), kept.end(), [&coupling](const SCoupling& other) {
                        return other.from == coupling.from && other.to == coupling.to;
                    });
                    if (rank(coupling.from) < rank(coupling.to) && !twice)
                        kept.push_back(coupling);
                }
                return SRingsBoard{std::move(desired), tolerance, std::move(order), std::move(kept), std::move(random)};
            },
            rc::gen::container<std::vector<float>>(static_cast<size_t>(count),
                                                   rc::gen::element(0.0f, 90.0f, 180.0f, 270.0f, 359.5f, 360.0f,
                                                                    -45.0f, 30.0f)),
            rc::gen::element(2.0f, 10.0f, 30.0f), rc::gen::container<std::vector<int>>(static_cast<size_t>(count), rc::gen::inRange(0, 4)),
            rc::gen::resize(4, couplings),
            rc::gen::resize(6, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(rc::gen::inRange(0, count), rc::gen::inRange(-18, 19)))));
    });
}

std::string RingName(size_t index)
{
    return "Ring" + std::to_string(index);
}

// Into (-π, π].
float Wrapped(float angle)
{
    const float turns = std::round(angle / (2.0f * kPi));
    return angle - turns * 2.0f * kPi;
}

// The rings' angles as the rule turns them.
struct SRingsOracle
{
    std::vector<float> angles;
    bool finished = false;
    bool unclear = false;

    void Turn(const SRingsBoard& board, int ring, float by)
    {
        if (finished)
            return;
        angles[static_cast<size_t>(ring)] += by;
        for (const SCoupling& coupling : board.couplings)
            if (coupling.from == ring)
                angles[static_cast<size_t>(coupling.to)] += coupling.ratio * by;
        bool inside = true;
        for (size_t index = 0; index < angles.size(); ++index) {
            const float off = std::fabs(Wrapped(angles[index] - board.desired[index] * kToRadians)) / kToRadians;
            unclear = unclear || std::fabs(off - board.tolerance) < kUnclearDegrees;
            inside = inside && off <= board.tolerance;
        }
        finished = inside;
    }
};

std::pair<vec2, float> DragCircle(DrawnBoardTest& t, size_t ring);

SRingsOracle ReadRings(DrawnBoardTest& t, const SRingsBoard& board)
{
    SRingsOracle oracle;
    for (size_t index = 0; index < board.desired.size(); ++index) {
        // Boards whose drags would leave the screen are not counted.
        const auto [centre, reach] = DragCircle(t, index);
        RC_PRE(Kelvo::Test::AllOnScreen({centre - vec2(reach, reach), centre + vec2(reach, reach)},
                                        {1024.0f, 768.0f}, 4.0f));
        auto ring = t.At<CMinigameObject>(t.PiecePath(RingName(index)));
        RC_ASSERT(ring != nullptr);
        oracle.angles.push_back(ring->GetRotation());
    }
    // Scrambled within the tolerance: it glides home at once.
    oracle.Turn(board, 0, 0.0f);
    return oracle;
}

// The press: in the ring's own space, between the next ring's corners and
// its rim, at the ring's angle zero (a share of its width from its middle).
float PressShare(size_t ring)
{
    const float width = kWidths[ring];
    const float inner = ring + 1 < std::size(kWidths) ? kWidths[ring + 1] * std::numbers::sqrt2_v<float> / 2.0f : 0.0f;
    return (inner + width / 2.0f) / 2.0f / width;
}

// How far from the middle the pointer goes round, for a press at the
// distance: outwards by a share, and at least past the drag's start.
float Outwards(float press)
{
    return press + std::max(press * kOutwards, kLeadIn);
}

// Where the pointer goes round the ring: its middle on the screen, and how
// far out, past the press.
std::pair<vec2, float> DragCircle(DrawnBoardTest& t, size_t ring)
{
    const std::string path = t.PiecePath(RingName(ring));
    const vec2 centre = t.Centre(path);
    return {centre, Outwards((t.Point(path, {0.5f + PressShare(ring), 0.5f}) - centre).Length())};
}

// The press, then outwards along one line and round.
Kelvo::Test::SPlayStep TurnStep(DrawnBoardTest& t, size_t ring, const std::function<float()>& angle,
                                const std::string& what)
{
    const std::string path = t.PiecePath(RingName(ring));
    const float share = PressShare(ring);
    return {what, [&t, path, share, angle] {
                const vec2 centre = t.Centre(path);
                const vec2 press = t.Point(path, {0.5f + share, 0.5f});
                const float distance = (press - centre).Length();
                const vec2 out = centre + (press - centre) * (Outwards(distance) / distance);
                const float by = angle();
                const float from = std::atan2(out.y - centre.y, out.x - centre.x);
                const float reach = (out - centre).Length();
                std::vector<vec2> points{press, press + (out - press) * 0.5f, out};
                const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(by) / kDragStep)));
                for (int step = 1; step <= steps; ++step) {
                    const float at = from + by * static_cast<float>(step) / static_cast<float>(steps);
                    points.push_back(centre + vec2(std::cos(at), std::sin(at)) * reach);
                }
                t.MouseDrag(points);
            }};
}

// The scramble's wait, and the glide home of a board scrambled within its
// tolerance: a ring held before the wait is out is turned away unchecked.
SDrawnSteps Settled(const SRingsOracle& oracle)
{
    SDrawnSteps play;
    play.steps.push_back(Kelvo::Test::Wait(oracle.finished ? kGlideFrames : kScrambleFrames, "the scramble settles"));
    play.finished.push_back(oracle.finished);
    return play;
}

SDrawnSteps WinningTurns(DrawnBoardTest& t, const SRingsBoard& board)
{
    SRingsOracle oracle = ReadRings(t, board);
    SDrawnSteps play = Settled(oracle);
    for (int ring : board.order) {
        const auto index = static_cast<size_t>(ring);
        const float desired = board.desired[index] * kToRadians;
        const std::string path = t.PiecePath(RingName(index));
        auto turn = [&t, path, desired] { return Wrapped(desired - t.At<CMinigameObject>(path)->GetRotation()); };
        Kelvo::Test::SPlayStep step = TurnStep(t, index, turn, "turn " + RingName(index) + " home");
        oracle.Turn(board, ring, Wrapped(desired - oracle.angles[index]));
        RC_PRE(!oracle.unclear);
        step.waitFrames = oracle.finished ? kGlideFrames : kScrambleFrames;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

SDrawnSteps RandomTurns(DrawnBoardTest& t, const SRingsBoard& board)
{
    SRingsOracle oracle = ReadRings(t, board);
    SDrawnSteps play = Settled(oracle);
    for (const auto& [ring, steps] : board.random) {
        const float by = static_cast<float>(steps) * 15.0f * kToRadians;
        std::ostringstream what;
        what << "turn " << RingName(static_cast<size_t>(ring)) << " by " << steps * 15;
        Kelvo::Test::SPlayStep step = TurnStep(t, static_cast<size_t>(ring), [by] { return by; }, what.str());
        oracle.Turn(board, ring, by);
        if (oracle.unclear)
            break;
        step.waitFrames = oracle.finished ? kGlideFrames : kScrambleFrames;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::string PartnersText(const SRingsBoard& board)
{
    std::ostringstream text;
    for (size_t index = 0; index < board.couplings.size(); ++index) {
        const SCoupling& coupling = board.couplings[index];
        if (index > 0)
            text << "\\n";
        text << coupling.from + 1 << ";" << coupling.to + 1 << ";" << coupling.ratio;
    }
    return text.str();
}

void BuildRingsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SRingsBoard& board,
                     uint32_t seed)
{
    // The first start scrambles the rings with the library's draws: every
    // build of the board meets the same scramble.
    std::srand(seed);
    auto rings = t.Placed<CRingsMinigame>("Board", parent, {0.0f, 0.0f}, {kBoard, kBoard});
    RC_ASSERT(rings != nullptr);
    std::vector<std::string> degrees;
    for (size_t index = 0; index < board.desired.size(); ++index) {
        const float width = kWidths[index];
        auto ring = t.Placed<CMinigameObject>(RingName(index), rings, {}, {width, width});
        RC_ASSERT(ring != nullptr);
        ring->SetPivotInCenter(true);
        ring->SetPosition({kBoard / 2.0f, kBoard / 2.0f});
        // Stored in radians; the editor shows them as degrees.
        std::ostringstream text;
        text << std::setprecision(9) << board.desired[index] * kToRadians;
        degrees.push_back(text.str());
    }
    SetLibraryTexts(rings, "Desired Degrees", degrees);
    SetLibraryField(rings, "Partners description", PartnersText(board));
    std::ostringstream tolerance;
    tolerance << board.tolerance;
    SetLibraryField(rings, "Ring Angle Tolerance", tolerance.str());
    t.ListActions(rings, {"OnFinished"});
    t.WireRoom(rings);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Rings, ())
{
    const SRingsBoard board = *GenRingsBoard();
    SDrawnBoard drawn;
    // The rings turn: under an unequal scale that is a skew.
    drawn.parents = *Kelvo::Test::GenEquallyScaledParents();
    drawn.seed = *rc::gen::inRange<uint32_t>(1, 1000).as("seed");
    drawn.build = [board, seed = drawn.seed](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildRingsBoard(t, parent, board, seed);
    };
    for (size_t index = 0; index < board.desired.size(); ++index)
        drawn.pieces.push_back(RingName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return WinningTurns(t, board); };
    drawn.random = [board](DrawnBoardTest& t) { return RandomTurns(t, board); };
    CheckBoard(drawn);
}

} // namespace drawn_rings
} // namespace
} // namespace Kelvo::test
