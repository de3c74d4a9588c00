// Gears-on-pins boards drawn at random: a motor on its pin (a quarter to
// three radians a second either way), then pins each set off from an earlier
// one at one of sixteen angles, as far as its gear and the earlier pin's mesh
// overlapping by a twentieth to a fifth of the smaller radius: solution pins,
// decoy pins (some set off from two meshing pins at once, where a gear
// closes a triangle), and motors off decoys (so a gear on that decoy joins
// two motors). Chains, branches and triangles come of it; every pin stands
// clear of the others by more than its gear. Each solution pin has a loose
// gear of its size, each decoy a spare of its size, with up to two spares
// more; the loose gears start in the slots of a tray (a put-down area) or on
// up to four parking pins below the machine, as many as find a place. The
// finish gears are a drawn choice among the loose gears that turn with every
// gear on its solution pin; without one, the motor (the smallest board, a
// motor on its pin, finishes at its first frame). The winning
// play takes each loose gear with a click and drags it onto its solution pin,
// in a drawn order; with a detour a spare first goes onto its decoy (jamming
// the machine once the solution is in) and last onto a free parking pin.
// The oracle plays the rule on the screen: gears on pins mesh when their
// centres lie closer than their radii's sum; each motor's step goes round
// its group in the board's order, every gear turning the other way by the
// ratio of the radii, and a step that meets another motor or a gear turned
// before by more than 0.01 off jams the group (so a slow group's jam may
// pass unseen); the board finishes at the first frame every finish gear
// turns (a held gear meshes with nothing). The pointer takes the topmost
// gear under it; motors, and every gear after the win, stay put. A mouse
// lets go as a click does, dragged or not: onto the nearest pin within the
// gear's radius, pushing off a loose gear lying there (which the pointer
// carries on and lets go where the first came from), unless a gear on a pin
// overlaps it by more than a quarter of the smaller radius or another pin
// lies under it; else into the tray when it reaches it (pulled inside); else
// the gear stays in the hand and is let go again where it came from. A
// random play first makes a few of the winning drags, then drags or carries
// any gear to any pin (a little off it too), a spare onto its decoy, a loose
// gear onto its solution pin, a tray slot or the machine's middle. Boards
// whose winning play cannot be called, and random moves that cannot (a
// distance within half a point of a rule's threshold, a step within 0.0002
// of the jam's, a move that leaves a gear in the hand), are not drawn.
// Parents scale equally either way: a turning gear under an unequal scale is
// a skew. Not drawn: touch, right clicks, gear and pin masks, pins turned
// off, "Use Pins" off, the selection marker and the highlight effect, the
// lock action.
#include "minigames/library/gears_on_pins/Gear2Object.h"
#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"
#include "minigames/library/gears_on_pins/Gears2Minigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_gears_on_pins {

constexpr double kPi = std::numbers::pi;
const float kRadii[] = {16.0f, 20.0f, 24.0f, 28.0f};
const float kSpeeds[] = {0.25f, 1.5f, 3.0f, -1.0f, -2.5f};
// The machine's space, the tray beside it and the parking row below.
constexpr float kMachineWidth = 260.0f;
constexpr float kMachineHeight = 200.0f;
const vec2 kTrayMiddle{304.0f, 100.0f};
const vec2 kTraySize{68.0f, 200.0f};
constexpr int kSlots = 3;
constexpr int kMostParkingPins = 4;
constexpr float kSpacing = 64.0f;
const vec2 kBoardSize{340.0f, 276.0f};
constexpr float kPinSize = 10.0f;
const vec2 kMotorSpots[] = {{80.0f, 100.0f}, {130.0f, 100.0f}, {100.0f, 70.0f}, {160.0f, 130.0f}};
// Closer than this to a rule's threshold, a move is unclear.
constexpr double kUnclear = 0.5;
// A frame's seconds, the steps a drive tells apart, and how close to that a
// step is unclear.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStepTolerance = 0.01;
constexpr double kUnclearStep = 0.0002;
// Frames after a move, for its drop to be driven and judged.
constexpr int kSettleFrames = 2;

enum EPinRole
{
    PIN_SOLUTION,
    PIN_DECOY,
    PIN_MOTOR,
    PIN_PARKING,
};

struct SPinDraw
{
    int role = PIN_SOLUTION;
    int parent = 0;
    int angle = 0;
    // Twentieths of the smaller radius the gears overlap, less one.
    int overlap = 0;
    int radius = 0;
    int speed = 1;
    // A decoy set off from two meshing pins at once, where its gear closes
    // a triangle; which side of them.
    bool twin = false;
    bool side = false;
};

enum EAim
{
    AIM_MACHINE_PIN,
    AIM_PARKING_PIN,
    AIM_SLOT,
    AIM_MIDDLE,
    // A spare made for a decoy, onto that decoy; a loose gear onto its
    // solution pin.
    AIM_DECOY,
    AIM_SOLUTION,
};

struct SGearMove
{
    int gear = 0;
    // What the drop aims at: a pin of the machine, a parking pin, a tray
    // slot or the machine's middle; and which one.
    int aim = AIM_MACHINE_PIN;
    int destination = 0;
    // Tenths of the gear's radius the drop lands off its aim, and the way.
    int off = 0;
    int way = 0;
    // Dragged after the click that takes it, or carried and clicked.
    bool dragged = false;
};

struct SGearsBoard
{
    int motorSpot = 0;
    int motorRadius = 2;
    int speed = 1;
    std::vector<SPinDraw> pins;
    std::vector<int> spares;
    // Per loose gear, a pick among the free start places (slots, then parking pins).
    std::vector<int> starts;
    // Per turning loose gear, cycled: whether it must turn.
    std::vector<bool> finish;
    // Keys that order the winning drags.
    std::vector<int> order;
    bool skipPins = true;
    bool tray = true;
    int parkingPins = kMostParkingPins;
    // Gears the random play first drags as the winning play does.
    int placedFirst = 0;
    bool detour = false;
    std::vector<SGearMove> random;
};

void showValue(const SGearsBoard& board, std::ostream& out)
{
    out << "motor at " << board.motorSpot << " radius " << kRadii[board.motorRadius] << " speed "
        << kSpeeds[board.speed] << "; pins";
    static const char* const roles[] = {"solution", "decoy", "motor"};
    for (const SPinDraw& pin : board.pins)
        out << " [" << roles[pin.role] << " off " << pin.parent << " at " << pin.angle << "/16, overlap "
            << (pin.overlap + 1) << "/20, radius " << kRadii[pin.radius] << ", speed " << kSpeeds[pin.speed]
            << (pin.twin ? (pin.side ? ", twin left" : ", twin right") : "") << "]";
    out << "; spares";
    for (int radius : board.spares)
        out << " " << kRadii[radius];
    out << "; starts";
    for (int start : board.starts)
        out << " " << start;
    out << "; finish";
    for (bool finish : board.finish)
        out << " " << finish;
    out << "; order";
    for (int key : board.order)
        out << " " << key;
    out << (board.skipPins ? "; skip pins" : "") << (board.tray ? "; a tray" : "; no tray") << "; "
        << board.parkingPins << " parking pins" << (board.detour ? "; a detour by a decoy" : "")
        << "; random play after " << board.placedFirst << " placed:";
    static const char* const aims[] = {"machine pin", "parking pin", "slot", "middle", "decoy", "solution pin"};
    for (const SGearMove& move : board.random)
        out << " [gear " << move.gear << " to " << aims[move.aim] << " " << move.destination << " off " << move.off
            << "/10 way " << move.way << (move.dragged ? " dragged" : "") << "]";
}

rc::Gen<SGearsBoard> GenGearsBoard()
{
    const auto pin = rc::gen::apply(
        [](int role, int parent, int angle, int overlap, int radius, int speed, bool twin, bool side) {
            return SPinDraw{role, parent, angle, overlap, radius, speed, twin, side};
        },
        rc::gen::weightedElement<int>({{5, PIN_SOLUTION}, {4, PIN_DECOY}, {3, PIN_MOTOR}}), UniformIn(0, 16),
        UniformIn(0, 16), UniformIn(0, 4), UniformIn(0, 4), UniformIn(0, 5), rc::gen::arbitrary<bool>(),
        rc::gen::arbitrary<bool>());
    const auto move = rc::gen::apply(
        [](int gear, int aim, int destination, int off, int way, bool dragged) {
            return SGearMove{gear, aim, destination, off, way, dragged};
        },
        UniformIn(0, 16),
        rc::gen::weightedElement<int>(
            {{5, AIM_MACHINE_PIN},
             {1, AIM_PARKING_PIN},
             {1, AIM_SLOT},
             {1, AIM_MIDDLE},
             {2, AIM_DECOY},
             {2, AIM_SOLUTION}}),
        UniformIn(0, 16), rc::gen::element(0, 0, 3, 6, 9), UniformIn(0, 8), rc::gen::arbitrary<bool>());
    return rc::gen::apply(
        [](int spot, int radius, int speed, std::vector<SPinDraw> pins, std::vector<int> spares,
           std::vector<int> starts, std::vector<bool> finish, std::vector<int> order, bool skipPins, bool tray,
           int parkingPins, int placedFirst, bool detour, std::vector<SGearMove> random) {
            return SGearsBoard{spot,
                               radius,
                               speed,
                               std::move(pins),
                               std::move(spares),
                               std::move(starts),
                               std::move(finish),
                               std::move(order),
                               skipPins,
                               tray,
                               parkingPins,
                               placedFirst,
                               detour,
                               std::move(random)};
        },
        // Now and then no pin but the motor's: the smallest board.
        UniformIn(0, 4), UniformIn(0, 4), UniformIn(0, 5),
        rc::gen::weightedOneOf<std::vector<SPinDraw>>(
            {{1, rc::gen::just(std::vector<SPinDraw>{})}, {11, rc::gen::nonEmpty(DrawnList(7, pin))}}),
        DrawnList(2, UniformIn(0, 4)), rc::gen::container<std::vector<int>>(7, UniformIn(0, 7)),
        rc::gen::container<std::vector<bool>>(5, rc::gen::arbitrary<bool>()),
        rc::gen::container<std::vector<int>>(7, UniformIn(0, 7)),
        rc::gen::weightedElement<bool>({{3, true}, {1, false}}),
        rc::gen::weightedElement<bool>({{3, true}, {1, false}}),
        UniformIn(0, kMostParkingPins + 1), UniformIn(0, 3), rc::gen::arbitrary<bool>(),
        rc::gen::mapcat(rc::gen::inRange(2, 11), [move](int count) {
            return rc::gen::container<std::vector<SGearMove>>(static_cast<size_t>(count), move);
        }));
}

// ---- the layout ----

struct SPinAt
{
    vec2 at;
    int role = PIN_SOLUTION;
    // The radius of the gear meant for it (a decoy's drawn one).
    float radius = 0.0f;
};

struct SGearAt
{
    float radius = 0.0f;
    // A motor's speed; 0 for a loose gear.
    float speed = 0.0f;
    // The pin it lies on at the start, or -1 in a tray slot.
    int pin = -1;
    int slot = -1;
    // Its solution pin, or -1 for a motor or a spare.
    int solution = -1;
    // The decoy pin a spare is made for, or -1.
    int decoy = -1;
};

struct SGearsLayout
{
    std::vector<SPinAt> pins;
    // Motors first, then the loose gears.
    std::vector<SGearAt> gears;
};

vec2 SlotAt(int slot)
{
    return {kTrayMiddle.x, kTrayMiddle.y + static_cast<float>(slot - 1) * kSpacing};
}

double Distance(const vec2& a, const vec2& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Whether a pin at the point for a gear of the radius keeps clear of the
// pins laid out: the gears meant for two occupied pins mesh without blocking
// each other or stand clear; no pin lies under an occupied pin's gear.
bool KeepsClear(const SGearsLayout& layout, const vec2& at, float radius, bool occupied, int parent)
{
    if (at.x < radius || at.y < radius || at.x > kMachineWidth - radius || at.y > kMachineHeight - radius)
        return false;
    for (int index = 0; index < static_cast<int>(layout.pins.size()); ++index) {
        const SPinAt& pin = layout.pins[static_cast<size_t>(index)];
        const double d = Distance(at, pin.at);
        const bool pinOccupied = pin.role == PIN_SOLUTION || pin.role == PIN_MOTOR;
        if (d < radius + 1.0)
            return false;
        if (pinOccupied && d < pin.radius + 1.0)
            return false;
        if (d < 8.0)
            return false;
        if (occupied && pinOccupied && index != parent) {
            const double sum = radius + pin.radius;
            const double allowance = 0.25 * std::min(radius, pin.radius);
            const bool meshing = d <= sum - 1.0 && d >= sum - allowance + 1.0;
            if (!meshing && d < sum + 3.0)
                return false;
        }
    }
    return true;
}

SGearsLayout LayOut(const SGearsBoard& board)
{
    SGearsLayout layout;
    layout.pins.push_back({kMotorSpots[board.motorSpot], PIN_MOTOR, kRadii[board.motorRadius]});
    layout.gears.push_back({kRadii[board.motorRadius], kSpeeds[board.speed], 0, -1, -1, -1});
    std::vector<int> solutions;
    for (size_t drawn = 0; drawn < board.pins.size(); ++drawn) {
        SPinDraw draw = board.pins[drawn];
        // The first drawn pin is the solution's, so a board has one.
        if (drawn == 0)
            draw.role = PIN_SOLUTION;
        // Solution pins and motors off occupied pins; decoys off any; motors off decoys.
        std::vector<int> parents;
        for (int index = 0; index < static_cast<int>(layout.pins.size()); ++index) {
            const int role = layout.pins[static_cast<size_t>(index)].role;
            const bool occupied = role == PIN_SOLUTION || role == PIN_MOTOR;
            if ((draw.role == PIN_SOLUTION && occupied) || draw.role == PIN_DECOY ||
                (draw.role == PIN_MOTOR && role == PIN_DECOY))
                parents.push_back(index);
        }
        if (parents.empty())
            continue;
        const int parent = parents[static_cast<size_t>(draw.parent) % parents.size()];
        const SPinAt& from = layout.pins[static_cast<size_t>(parent)];
        const float radius = kRadii[draw.radius];
        const float share = 0.05f * static_cast<float>(draw.overlap + 1);
        auto reachOf = [radius, share](const SPinAt& pin) {
            return pin.radius + radius - share * std::min(radius, pin.radius);
        };
        const float angle = static_cast<float>(draw.angle * kPi / 8.0);
        vec2 at{from.at.x + reachOf(from) * std::cos(angle), from.at.y + reachOf(from) * std::sin(angle)};
        if (draw.role == PIN_DECOY && draw.twin)
            for (const SPinAt& other : layout.pins) {
                const bool occupied = other.role == PIN_SOLUTION || other.role == PIN_MOTOR;
                const float apart = static_cast<float>(Distance(from.at, other.at));
                if (&other == &from || !occupied || !(apart < from.radius + other.radius))
                    continue;
                // Where the circles of reach about both pins cross.
                const float a = reachOf(from);
                const float b = reachOf(other);
                const float along = (a * a - b * b + apart * apart) / (2.0f * apart);
                const float across = a * a - along * along;
                if (across <= 0.0f)
                    continue;
                const vec2 unit{(other.at.x - from.at.x) / apart, (other.at.y - from.at.y) / apart};
                const float height = std::sqrt(across) * (draw.side ? 1.0f : -1.0f);
                at = {from.at.x + unit.x * along - unit.y * height, from.at.y + unit.y * along + unit.x * height};
                break;
            }
        if (!KeepsClear(layout, at, radius, draw.role != PIN_DECOY, parent))
            continue;
        layout.pins.push_back({at, draw.role, radius});
        if (draw.role == PIN_MOTOR)
            layout.gears.push_back({radius, kSpeeds[draw.speed], static_cast<int>(layout.pins.size()) - 1, -1, -1,
                                    -1});
        if (draw.role == PIN_SOLUTION)
            solutions.push_back(static_cast<int>(layout.pins.size()) - 1);
    }
    const int machinePins = static_cast<int>(layout.pins.size());
    for (int index = 0; index < board.parkingPins; ++index)
        layout.pins.push_back(
            {{40.0f + kSpacing * static_cast<float>(index), kMachineHeight + 44.0f}, PIN_PARKING, 0.0f});
    // The loose gears: one for each solution pin, then the spares; each
    // starts in a free slot or on a free parking pin.
    std::vector<int> places;
    for (int place = board.tray ? 0 : kSlots; place < kSlots + board.parkingPins; ++place)
        places.push_back(place);
    struct SLoose
    {
        float radius;
        int solution;
        int decoy;
    };
    std::vector<SLoose> loose;
    for (int pin : solutions)
        loose.push_back({layout.pins[static_cast<size_t>(pin)].radius, pin, -1});
    // A spare for every decoy, of its size, then the drawn ones.
    for (int pin = 0; pin < machinePins; ++pin)
        if (layout.pins[static_cast<size_t>(pin)].role == PIN_DECOY)
            loose.push_back({layout.pins[static_cast<size_t>(pin)].radius, -1, pin});
    for (int spare : board.spares)
        loose.push_back({kRadii[spare], -1, -1});
    for (size_t index = 0; index < loose.size() && !places.empty(); ++index) {
        const size_t pick = static_cast<size_t>(board.starts[index % board.starts.size()]) % places.size();
        const int place = places[pick];
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(pick));
        SGearAt gear{loose[index].radius, 0.0f, -1, -1, loose[index].solution, loose[index].decoy};
        if (place < kSlots)
            gear.slot = place;
        else
            gear.pin = machinePins + place - kSlots;
        layout.gears.push_back(gear);
    }
    return layout;
}

std::string PinName(size_t index)
{
    return "Pin" + std::to_string(index);
}

std::string GearName(size_t index)
{
    return "Gear" + std::to_string(index);
}

// ---- the oracle ----

struct SPoint
{
    double x = 0.0;
    double y = 0.0;
};

double Between(SPoint a, SPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct SGearState
{
    SPoint at;
    double radius = 0.0;
    bool motor = false;
    // Radians a second.
    double speed = 0.0;
    int pin = -1;
    bool held = false;
};

struct SGearsOracle
{
    std::vector<SPoint> pins;
    std::vector<SGearState> gears;
    std::vector<int> finish;
    bool tray = false;
    SPoint trayMiddle;
    SPoint traySize;
    bool finished = false;
    bool unclear = false;
    // What the moves met, for the run's figures.
    std::set<std::string> met;

    void Near(double value, double threshold)
    {
        if (std::fabs(value - threshold) < kUnclear)
            unclear = true;
    }

    // Which gears a frame's drive reaches, as the rule drives them: gears on
    // pins mesh where their circles overlap (a held gear is no one's
    // neighbour); each motor not yet reached marks its group and hands its
    // step on through the neighbours in the board's order, each gear turning
    // the other way by the ratio of the radii; a step meeting a motor or a
    // gear reached before by more than 0.01 off jams the group.
    std::vector<bool> Turning()
    {
        const size_t count = gears.size();
        std::vector<std::vector<size_t>> neighbours(count);
        for (size_t a = 0; a < count; ++a)
            for (size_t b = 0; b < count; ++b)
                if (a != b && gears[a].pin >= 0 && gears[b].pin >= 0 && !gears[b].held) {
                    const double d = Between(gears[a].at, gears[b].at);
                    Near(d, gears[a].radius + gears[b].radius);
                    if (d < gears[a].radius + gears[b].radius)
                        neighbours[a].push_back(b);
                }
        std::vector<int> group(count, 0);
        std::vector<double> step(count, 0.0);
        std::vector<bool> reached(count, false);
        std::function<void(size_t, int)> mark = [&](size_t at, int id) {
            if (group[at] != 0)
                return;
            group[at] = id;
            for (size_t next : neighbours[at])
                mark(next, id);
        };
        std::function<bool(size_t, double, double)> spread = [&](size_t at, double incoming, double radius) {
            const double s = -(radius / gears[at].radius) * incoming;
            if (gears[at].motor || reached[at]) {
                const double off = std::fabs(step[at] - s);
                if (std::fabs(off - kStepTolerance) < kUnclearStep)
                    unclear = true;
                return off < kStepTolerance;
            }
            step[at] = s;
            reached[at] = true;
            for (size_t next : neighbours[at])
                if (!spread(next, step[at], gears[at].radius))
                    return false;
            return true;
        };
        int id = 1;
        for (size_t driver = 0; driver < count; ++driver) {
            if (!gears[driver].motor || group[driver] != 0)
                continue;
            mark(driver, id);
            step[driver] = gears[driver].speed * kFrame;
            reached[driver] = true;
            bool free = true;
            for (size_t next : neighbours[driver])
                free = free && spread(next, step[driver], gears[driver].radius);
            if (!free)
                met.insert("a jam");
            if (!free)
                for (size_t at = 0; at < count; ++at)
                    if (group[at] == id) {
                        group[at] = 0;
                        step[at] = 0.0;
                        reached[at] = false;
                    }
            ++id;
        }
        std::vector<bool> turning(count);
        for (size_t at = 0; at < count; ++at)
            turning[at] = group[at] != 0;
        return turning;
    }

    // A frame's win test.
    void Judge()
    {
        if (finished || finish.empty())
            return;
        const std::vector<bool> turning = Turning();
        finished = std::all_of(finish.begin(), finish.end(),
                               [&turning](int gear) { return turning[static_cast<size_t>(gear)]; });
    }

    // The topmost gear whose circle holds the point: the last in the board's order.
    int Pick(SPoint at)
    {
        int picked = -1;
        for (int index = 0; index < static_cast<int>(gears.size()); ++index) {
            const double d = Between(at, gears[static_cast<size_t>(index)].at);
            Near(d, gears[static_cast<size_t>(index)].radius);
            if (d < gears[static_cast<size_t>(index)].radius)
                picked = index;
        }
        return picked;
    }

    // Onto the nearest pin within the radius; with a record a loose gear on
    // that pin is the occupant, else it blocks like any gear on a pin
    // overlapping.
    bool TryAttach(int index, SPoint point, bool record, int& occupant)
    {
        SGearState& gear = gears[static_cast<size_t>(index)];
        int target = -1;
        double best = 100000.0;
        for (int pin = 0; pin < static_cast<int>(pins.size()); ++pin) {
            const double d = Between(point, pins[static_cast<size_t>(pin)]);
            Near(d, gear.radius);
            if (d < gear.radius && target >= 0)
                Near(d, best);
            if (d < best && d < gear.radius) {
                target = pin;
                best = d;
            }
        }
        occupant = -1;
        if (target < 0)
            return false;
        const SPoint at = pins[static_cast<size_t>(target)];
        gear.at = at;
        for (int other = 0; other < static_cast<int>(gears.size()); ++other) {
            const SGearState& f = gears[static_cast<size_t>(other)];
            if (other == index)
                continue;
            if (record && f.pin == target && !f.motor) {
                occupant = other;
                continue;
            }
            if (f.pin < 0)
                continue;
            const double excess = Between(at, f.at) - (f.radius + gear.radius);
            const double allowance = std::min(gear.radius, f.radius) * 0.25;
            Near(excess, -allowance);
            if (excess < -allowance)
                return false;
        }
        for (int pin = 0; pin < static_cast<int>(pins.size()); ++pin)
            if (pin != target) {
                const double d = Between(pins[static_cast<size_t>(pin)], at);
                Near(d, gear.radius);
                if (d < gear.radius)
                    return false;
            }
        gear.pin = target;
        return true;
    }

    // Into the tray when the point reaches it, pulled inside by the radius.
    bool PutDown(int index, SPoint point)
    {
        SGearState& gear = gears[static_cast<size_t>(index)];
        if (!tray)
            return false;
        const double dx = std::fabs(trayMiddle.x - point.x);
        const double dy = std::fabs(trayMiddle.y - point.y);
        Near(dx, traySize.x / 2.0 + gear.radius);
        Near(dy, traySize.y / 2.0 + gear.radius);
        if (!(dx < traySize.x / 2.0 + gear.radius && dy < traySize.y / 2.0 + gear.radius))
            return false;
        auto clamp = [&gear](double middle, double size, double at) {
            if (middle + size / 2.0 - gear.radius < at)
                return middle + size / 2.0 - gear.radius;
            if (middle - size / 2.0 + gear.radius > at)
                return middle - size / 2.0 + gear.radius;
            return at;
        };
        gear.at = {clamp(trayMiddle.x, traySize.x, point.x), clamp(trayMiddle.y, traySize.y, point.y)};
        gear.pin = -1;
        return true;
    }

    // The gear the pointer takes at the point, or -1 when it takes none.
    int Take(SPoint at)
    {
        if (finished)
            return -1;
        const int picked = Pick(at);
        if (picked < 0 || gears[static_cast<size_t>(picked)].motor)
            return -1;
        gears[static_cast<size_t>(picked)].held = true;
        Judge();
        gears[static_cast<size_t>(picked)].held = false;
        return picked;
    }

    // A drop: onto a pin, pushing off the unlocked gear on it, or into the
    // tray; false when the gear stays in the hand.
    bool Drop(int index, SPoint point, int& occupant)
    {
        if (TryAttach(index, point, true, occupant))
            return true;
        occupant = -1;
        return PutDown(index, point);
    }

    // A move: the gear the pointer takes at the drawn gear's middle is let
    // go at the point; when it stays in the hand it is let go again where it
    // was taken, and a gear it pushes off a pin is let go there too. Answers
    // the gear taken (or -1) and the points let go at; false when the move
    // would leave a gear in the hand.
    bool Carry(int drawn, SPoint to, int& taken, std::vector<SPoint>& drops)
    {
        drops = {to};
        taken = Take(gears[static_cast<size_t>(drawn)].at);
        if (taken < 0)
            return true;
        const SPoint back = gears[static_cast<size_t>(taken)].at;
        const int left = gears[static_cast<size_t>(taken)].pin;
        int occupant = -1;
        bool placed = Drop(taken, to, occupant);
        met.insert(!placed                         ? "kept in the hand"
                   : occupant >= 0                 ? "a swap"
                   : gears[static_cast<size_t>(taken)].pin < 0 ? "into the tray"
                                                   : "onto a pin");
        if (!placed) {
            drops.push_back(back);
            placed = Drop(taken, back, occupant) && occupant < 0;
        } else if (occupant >= 0) {
            // Handed to the pointer before the frame: it meshes with nothing.
            SGearState& pushed = gears[static_cast<size_t>(occupant)];
            pushed.pin = left;
            pushed.held = true;
            Judge();
            pushed.held = false;
            drops.push_back(back);
            int none = -1;
            placed = Drop(occupant, back, none) && none < 0;
        }
        Judge();
        return placed;
    }
};

// ---- the board ----

SGearsOracle SolvedOracle(const SGearsLayout& layout)
{
    SGearsOracle oracle;
    for (const SPinAt& pin : layout.pins)
        oracle.pins.push_back({pin.at.x, pin.at.y});
    for (const SGearAt& gear : layout.gears) {
        SGearState state;
        state.radius = gear.radius;
        state.motor = gear.speed != 0.0f;
        state.speed = gear.speed;
        state.pin = gear.speed != 0.0f ? gear.pin : gear.solution;
        if (state.pin >= 0)
            state.at = oracle.pins[static_cast<size_t>(state.pin)];
        else
            state.at = {SlotAt(gear.slot).x, SlotAt(gear.slot).y};
        oracle.gears.push_back(state);
    }
    return oracle;
}

// The finish gears: the drawn choice among the loose gears that turn when
// every gear lies on its solution pin, at least one; without such a gear,
// a motor that turns (a board finished at once).
std::vector<int> FinishGears(const SGearsBoard& board, const SGearsLayout& layout)
{
    SGearsOracle solved = SolvedOracle(layout);
    const std::vector<bool> turning = solved.Turning();
    std::vector<int> candidates;
    for (size_t index = 0; index < layout.gears.size(); ++index)
        if (layout.gears[index].solution >= 0 && turning[index])
            candidates.push_back(static_cast<int>(index));
    for (size_t index = 0; index < layout.gears.size() && candidates.empty(); ++index)
        if (layout.gears[index].speed != 0.0f && turning[index])
            candidates.push_back(static_cast<int>(index));
    std::vector<int> finish;
    for (size_t index = 0; index < candidates.size(); ++index)
        if (board.finish[index % board.finish.size()])
            finish.push_back(candidates[index]);
    if (finish.empty() && !candidates.empty())
        finish.push_back(candidates.front());
    return finish;
}

void BuildGearsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SGearsBoard& board,
                     const SGearsLayout& layout, float scale)
{
    auto puzzle = t.Placed<CGears2Minigame>("Board", parent, {0.0f, 0.0f}, kBoardSize);
    RC_ASSERT(puzzle != nullptr);
    std::vector<std::shared_ptr<CGear2Pin>> pins;
    for (size_t index = 0; index < layout.pins.size(); ++index) {
        auto pin = t.Placed<CGear2Pin>(PinName(index), puzzle, {}, {kPinSize, kPinSize});
        RC_ASSERT(pin != nullptr);
        pin->SetPivotInCenter(true);
        pin->SetPosition(layout.pins[index].at);
        pins.push_back(pin);
    }
    // The tray's extent is the scene's, not the board's: drawn at the board's scale.
    if (board.tray) {
        auto tray = t.Placed<CGear2PutDownArea>("Tray", puzzle, {}, kTraySize * scale);
        RC_ASSERT(tray != nullptr);
        tray->SetPivotInCenter(true);
        tray->SetPosition(kTrayMiddle);
    }
    std::vector<std::shared_ptr<CGear2Object>> gears;
    for (size_t index = 0; index < layout.gears.size(); ++index) {
        const SGearAt& at = layout.gears[index];
        auto gear = t.Placed<CGear2Object>(GearName(index), puzzle, {}, {at.radius * 2.0f, at.radius * 2.0f});
        RC_ASSERT(gear != nullptr);
        gear->SetPivotInCenter(true);
        gear->SetPosition(at.pin >= 0 ? layout.pins[static_cast<size_t>(at.pin)].at : SlotAt(at.slot));
        std::ostringstream radius;
        radius << at.radius;
        SetLibraryField(gear, "Radius", radius.str());
        if (at.speed != 0.0f) {
            std::ostringstream speed;
            speed << at.speed;
            SetLibraryField(gear, "Rotation Speed", speed.str());
            SetLibraryField(gear, "Gear Locked", "true");
        }
        if (board.skipPins && at.solution >= 0)
            t.Refer(gear, "Skip Attach Pin", pins[static_cast<size_t>(at.solution)]);
        gears.push_back(gear);
    }
    for (int finish : FinishGears(board, layout))
        AppendLibraryReference(puzzle, "Finish Gears", gears[static_cast<size_t>(finish)]);
    t.ListActions(puzzle, {"OnFinished"});
    t.WireRoom(puzzle);
}

SPoint ScreenOf(const vec2& at)
{
    return {at.x, at.y};
}

// The entered board as the oracle sees it: where every pin and gear is drawn,
// each radius at the board's scale.
SGearsOracle ReadBoard(DrawnBoardTest& t, const SGearsBoard& board, const SGearsLayout& layout)
{
    SGearsOracle oracle;
    auto puzzle = t.At<CGears2Minigame>(t.BoardPath());
    RC_ASSERT(puzzle != nullptr);
    const double scale = Between({}, ScreenOf(puzzle->LocalToGlobalVector({1.0f, 0.0f})));
    for (size_t index = 0; index < layout.pins.size(); ++index) {
        auto pin = t.At<CGear2Pin>(t.PiecePath(PinName(index)));
        RC_ASSERT(pin != nullptr);
        oracle.pins.push_back(ScreenOf(pin->GetGlobalPosition()));
    }
    for (size_t index = 0; index < layout.gears.size(); ++index) {
        auto gear = t.At<CGear2Object>(t.PiecePath(GearName(index)));
        RC_ASSERT(gear != nullptr);
        SGearState state;
        state.at = ScreenOf(gear->GetGlobalPosition());
        state.radius = gear->GetRadius() * scale;
        state.motor = gear->IsMotor();
        state.speed = gear->GetRotationSpeed();
        state.pin = layout.gears[index].pin;
        oracle.gears.push_back(state);
    }
    if (board.tray) {
        auto tray = t.At<CGear2PutDownArea>(t.PiecePath("Tray"));
        RC_ASSERT(tray != nullptr);
        oracle.tray = true;
        oracle.trayMiddle = ScreenOf(tray->GetGlobalPosition());
        oracle.traySize = {tray->GetWidth(), tray->GetHeight()};
    }
    oracle.finish = FinishGears(board, layout);
    oracle.Judge();
    return oracle;
}

// Whether the player can reach the point: on the screen, clear of the
// fixture's own objects.
bool Reachable(DrawnBoardTest& t, SPoint at)
{
    return t.InReach({{static_cast<float>(at.x), static_cast<float>(at.y)}});
}

vec2 Vec(SPoint at)
{
    return {static_cast<float>(at.x), static_cast<float>(at.y)};
}

// Taken with a click, then let go at each point: dragged to the first (or
// carried there and clicked), carried to each other one and clicked.
Kelvo::Test::SPlayStep CarryStep(DrawnBoardTest& t, const std::string& what, SPoint from,
                                 const std::vector<SPoint>& drops, bool dragged)
{
    std::vector<vec2> points;
    for (const SPoint& drop : drops)
        points.push_back(Vec(drop));
    Kelvo::Test::SPlayStep step{what, [&t, from = Vec(from), points, dragged] {
                                    t.Click(from);
                                    vec2 at = from;
                                    for (size_t index = 0; index < points.size(); ++index) {
                                        if (index == 0 && dragged) {
                                            t.MouseDrag(BoardPlayTest::Line(at, points[index], 8));
                                        } else {
                                            for (const vec2& on : BoardPlayTest::Line(at, points[index], 6))
                                                t.MouseMove(on);
                                            t.Click(points[index]);
                                        }
                                        at = points[index];
                                    }
                                }};
    step.waitFrames = kSettleFrames;
    return step;
}

// The loose gears with a solution pin, in the drawn order.
std::vector<int> WinningOrder(const SGearsBoard& board, const SGearsLayout& layout)
{
    std::vector<int> gears;
    for (size_t index = 0; index < layout.gears.size(); ++index)
        if (layout.gears[index].solution >= 0)
            gears.push_back(static_cast<int>(index));
    std::stable_sort(gears.begin(), gears.end(), [&board](int a, int b) {
        return board.order[static_cast<size_t>(a) % board.order.size()] <
               board.order[static_cast<size_t>(b) % board.order.size()];
    });
    return gears;
}

// A gear the winning play drags, and the pin it drags it onto.
struct SPlacing
{
    int gear = 0;
    int pin = 0;
};

// Each gear taken with a click and dragged onto its pin; false, with the
// play ended before it, at a move the oracle cannot call.
bool DragOntoPins(DrawnBoardTest& t, const std::vector<SPlacing>& placings, SGearsOracle& oracle, SDrawnSteps& play)
{
    for (const SPlacing& placing : placings) {
        SGearsOracle next = oracle;
        const SPoint from = next.gears[static_cast<size_t>(placing.gear)].at;
        const SPoint to = next.pins[static_cast<size_t>(placing.pin)];
        int taken = -1;
        std::vector<SPoint> drops;
        const bool placed = next.Carry(placing.gear, to, taken, drops);
        if (!Reachable(t, from) || !Reachable(t, to) || next.unclear || !placed ||
            !(next.finished || (taken == placing.gear && drops.size() == 1)))
            return false;
        oracle = next;
        play.steps.push_back(CarryStep(t,
                                       "drag " + GearName(static_cast<size_t>(placing.gear)) + " onto " +
                                           PinName(static_cast<size_t>(placing.pin)),
                                       from, drops, true));
        play.finished.push_back(oracle.finished);
    }
    return true;
}

// The solution's drags, in the drawn order; with a detour, a spare first
// goes onto its decoy (where it may jam the machine once the solution is
// in) and last onto a free parking pin.
std::vector<SPlacing> WinningPlacings(const SGearsBoard& board, const SGearsLayout& layout)
{
    std::vector<SPlacing> placings;
    for (int gear : WinningOrder(board, layout))
        placings.push_back({gear, layout.gears[static_cast<size_t>(gear)].solution});
    if (!board.detour)
        return placings;
    std::vector<bool> taken(layout.pins.size(), false);
    for (const SGearAt& gear : layout.gears)
        if (gear.pin >= 0)
            taken[static_cast<size_t>(gear.pin)] = true;
    for (size_t index = 0; index < layout.gears.size(); ++index) {
        const SGearAt& spare = layout.gears[index];
        if (spare.decoy < 0)
            continue;
        int parking = spare.pin;
        for (size_t pin = 0; pin < layout.pins.size() && parking < 0; ++pin)
            if (layout.pins[pin].role == PIN_PARKING && !taken[pin])
                parking = static_cast<int>(pin);
        if (parking < 0)
            continue;
        placings.insert(placings.begin(), {static_cast<int>(index), spare.decoy});
        placings.push_back({static_cast<int>(index), parking});
        break;
    }
    return placings;
}

// The winning play. Its board is not counted when a move is unclear.
SDrawnSteps WinningDrags(DrawnBoardTest& t, const SGearsBoard& board, const SGearsLayout& layout)
{
    SGearsOracle oracle = ReadBoard(t, board, layout);
    RC_PRE(!oracle.unclear);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    RC_PRE(DragOntoPins(t, WinningPlacings(board, layout), oracle, play));
    RC_TAG(oracle.met.count("a jam") != 0 ? "won past a jam" : "won");
    return play;
}

// The random play; it ends before a move the oracle cannot call.
SDrawnSteps RandomMoves(DrawnBoardTest& t, const SGearsBoard& board, const SGearsLayout& layout)
{
    SGearsOracle oracle = ReadBoard(t, board, layout);
    SDrawnSteps play;
    if (oracle.unclear)
        return play;
    play.finishedBefore = oracle.finished;
    auto puzzle = t.At<CGears2Minigame>(t.BoardPath());
    RC_ASSERT(puzzle != nullptr);
    const int pins = static_cast<int>(oracle.pins.size());
    // A few gears first go where the winning play puts them.
    std::vector<SPlacing> first = WinningPlacings(board, layout);
    first.resize(static_cast<size_t>(board.placedFirst) % (first.size() + 1));
    if (!DragOntoPins(t, first, oracle, play))
        return play;
    for (const SGearMove& move : board.random) {
        SGearsOracle next = oracle;
        auto gear = static_cast<size_t>(move.gear) % next.gears.size();
        // The gears whose own pin the move aims at.
        std::vector<size_t> owners;
        for (size_t index = 0; index < layout.gears.size(); ++index)
            if ((move.aim == AIM_DECOY && layout.gears[index].decoy >= 0) ||
                (move.aim == AIM_SOLUTION && layout.gears[index].solution >= 0))
                owners.push_back(index);
        const bool own = move.aim == AIM_DECOY || move.aim == AIM_SOLUTION;
        if (own && owners.empty())
            continue;
        if (own)
            gear = owners[static_cast<size_t>(move.destination) % owners.size()];
        const SPoint from = next.gears[gear].at;
        SPoint aim;
        std::string where;
        if (own) {
            const int pin = move.aim == AIM_DECOY ? layout.gears[gear].decoy : layout.gears[gear].solution;
            aim = next.pins[static_cast<size_t>(pin)];
            where = PinName(static_cast<size_t>(pin));
        } else if (move.aim == AIM_MACHINE_PIN || move.aim == AIM_PARKING_PIN) {
            const int machine = pins - board.parkingPins;
            if (move.aim == AIM_PARKING_PIN && board.parkingPins == 0)
                continue;
            const int pin = move.aim == AIM_MACHINE_PIN ? move.destination % machine
                                                        : machine + move.destination % board.parkingPins;
            aim = next.pins[static_cast<size_t>(pin)];
            where = PinName(static_cast<size_t>(pin));
        } else if (move.aim == AIM_SLOT) {
            // A slot's middle as the board draws it.
            aim = ScreenOf(puzzle->LocalToGlobal(SlotAt(move.destination % kSlots), false));
            where = "slot " + std::to_string(move.destination % kSlots);
        } else {
            aim = ScreenOf(puzzle->LocalToGlobal({kMachineWidth / 2.0f, kMachineHeight / 2.0f}, false));
            where = "the machine's middle";
        }
        const double off = next.gears[gear].radius * move.off / 10.0;
        const double way = move.way * kPi / 4.0;
        const SPoint to{aim.x + off * std::cos(way), aim.y + off * std::sin(way)};
        int taken = -1;
        std::vector<SPoint> drops;
        const bool placed = next.Carry(static_cast<int>(gear), to, taken, drops);
        // Nothing taken, the pointer only drags: a click would take what lies there.
        const bool dragged = move.dragged || taken < 0;
        bool reachable = Reachable(t, from);
        for (const SPoint& drop : drops)
            reachable = reachable && Reachable(t, drop);
        if (next.unclear || !reachable)
            break;
        if (!placed)
            continue;
        oracle = next;
        std::ostringstream what;
        what << (dragged ? "drag " : "carry ") << GearName(gear) << " to " << where << " off " << move.off << "/10";
        play.steps.push_back(CarryStep(t, what.str(), from, drops, dragged));
        play.finished.push_back(oracle.finished);
    }
    // The rarest of what the random play met.
    std::string figure = play.finishedBefore ? "finished at its first frame" : "nothing moved";
    for (const char* rarest : {"onto a pin", "into the tray", "kept in the hand", "a swap", "a jam"})
        if (oracle.met.count(rarest) != 0)
            figure = rarest;
    RC_TAG(figure);
    return play;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, GearsOnPins, ())
{
    const SGearsBoard board = *GenGearsBoard();
    const SGearsLayout layout = LayOut(board);
    // Only boards some gear of which turns when solved.
    RC_PRE(!FinishGears(board, layout).empty());
    SDrawnBoard drawn;
    // Scaled equally: a gear is a circle on the screen.
    drawn.parents = *Kelvo::Test::GenEquallyScaledParents();
    // The scale every level draws the board at: equal either way.
    const float scale = Kelvo::Test::TotalScale(drawn.parents);
    drawn.build = [board, layout, scale](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildGearsBoard(t, parent, board, layout, scale);
    };
    for (size_t index = 0; index < layout.pins.size(); ++index)
        drawn.pieces.push_back(PinName(index));
    for (size_t index = 0; index < layout.gears.size(); ++index)
        drawn.pieces.push_back(GearName(index));
    if (board.tray)
        drawn.pieces.push_back("Tray");
    drawn.winning = [board, layout](DrawnBoardTest& t) { return WinningDrags(t, board, layout); };
    drawn.random = [board, layout](DrawnBoardTest& t) { return RandomMoves(t, board, layout); };
    int motors = 0;
    for (const SGearAt& gear : layout.gears)
        motors += gear.speed != 0.0f;
    RC_TAG(motors > 1 ? "two motors" : "one motor");
    CheckBoard(drawn);
}

} // namespace drawn_gears_on_pins
} // namespace
} // namespace Kelvo::test
