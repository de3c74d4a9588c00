// Positions boards drawn at random: one element to three, each on a track of
// one slot to six, straight (in any direction), bent (quarter turns either
// way, or none) or closed (a square whose last slot is its first again),
// slots 24 to 70 points apart, with straight
// steps or curves, animated or jumping; any start and any final slot. The
// winning play drags each element slot by slot onto its final slot and
// presses the check. The oracle plays the rule: a drag released on the next
// slot moves the element there, one released a quarter of the way returns it
// and one released three quarters of the way settles on the slot ahead; a
// check finishes the board when every element stands on its final slot, and a
// finished board takes no drags. Not drawn: bends off the axes (a step's
// share is read from the pointer's x or y against the step's line, so at a
// slanted corner a pointer moving along one step also reads as moving along
// the other, and the element may take the other), releases near the middle
// of a step, tracks of
// different elements that cross, the check's particle effect.
#include "minigames/library/collection_a/PositionsMinigame.h"

#include "core/base/TextConversions.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kElement = 16.0f;
constexpr float kGap = 30.0f;
constexpr float kButton = 30.0f;
// A glide back over a quarter of a step takes half a second.
constexpr int kGlideFrames = 36;
constexpr int kSettleFrames = 3;

enum class ETrack
{
    Straight,
    Bent,
    Closed,
};

struct STrack
{
    ETrack kind = ETrack::Straight;
    // Slots, or corners of a closed track.
    int count = 1;
    float step = 40.0f;
    // Degrees: the first direction, then each turn of a bent track.
    int heading = 0;
    std::vector<int> turns;
    bool bezier = false;
    bool animate = true;
    int start = 0;
    int final = 0;
};

// A drag of an element toward its next (or previous) slot, let go a quarter,
// three quarters or all of the way.
struct SDrag
{
    int element = 0;
    bool forward = true;
    int reach = 2;
};

struct SPositionsBoard
{
    std::vector<STrack> tracks;
    // Random moves: a drag, or the check when the element is -1.
    std::vector<SDrag> random;
};

const char* TrackKindName(ETrack kind)
{
    return kind == ETrack::Straight ? "straight" : kind == ETrack::Bent ? "bent" : "closed";
}

std::vector<vec2> TrackSlots(const STrack& track)
{
    const float toRadians = std::numbers::pi_v<float> / 180.0f;
    std::vector<vec2> slots;
    if (track.kind == ETrack::Closed) {
        for (int corner = 0; corner <= track.count; ++corner) {
            const float angle = toRadians * static_cast<float>(track.heading) +
                                2.0f * std::numbers::pi_v<float> * static_cast<float>(corner % track.count) /
                                    static_cast<float>(track.count);
            slots.push_back(vec2(std::cos(angle), std::sin(angle)) * track.step);
        }
        return slots;
    }
    vec2 at{0.0f, 0.0f};
    float heading = static_cast<float>(track.heading);
    slots.push_back(at);
    for (int slot = 1; slot < track.count; ++slot) {
        if (track.kind == ETrack::Bent)
            heading += static_cast<float>(track.turns[static_cast<size_t>(slot - 1)]);
        at = at + vec2(std::cos(heading * toRadians), std::sin(heading * toRadians)) * track.step;
        slots.push_back(at);
    }
    return slots;
}

int SlotCount(const STrack& track)
{
    return track.kind == ETrack::Closed ? track.count + 1 : track.count;
}

void showValue(const SPositionsBoard& board, std::ostream& out)
{
    for (const STrack& track : board.tracks) {
        out << "[" << TrackKindName(track.kind) << " " << SlotCount(track) << " slots " << track.step
            << " apart heading " << track.heading;
        if (track.kind == ETrack::Bent) {
            out << " turns";
            for (int turn : track.turns)
                out << " " << turn;
        }
        out << (track.bezier ? " curved" : "") << (track.animate ? "" : " jumping") << ", from " << track.start
            << " to " << track.final << "] ";
    }
    out << "; random moves";
    for (const SDrag& drag : board.random) {
        if (drag.element < 0)
            out << " check";
        else
            out << " " << drag.element << (drag.forward ? "+" : "-") << drag.reach;
    }
}

rc::Gen<STrack> GenTrack()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::element(ETrack::Straight, ETrack::Bent, ETrack::Closed),
                                         rc::gen::inRange(1, 7)),
                           [](auto shape) {
                               const ETrack kind = shape.first;
                               const int count = kind == ETrack::Closed ? 4 : shape.second;
                               // Bends and corners keep to the axes.
                               const int quarter = kind == ETrack::Straight ? 1 : 6;
                               const int slots = kind == ETrack::Closed ? count + 1 : count;
                               return rc::gen::apply(
                                   [kind, count, quarter](float step, int heading, std::vector<int> turns, bool bezier,
                                                 bool animate, int start, int final) {
                                       for (int& turn : turns)
                                           turn = turn / quarter * quarter * 15;
                                       return STrack{kind, count, step, heading / quarter * quarter * 15, std::move(turns), bezier,
                                                     animate, start, final};
                                   },
                                   rc::gen::map(rc::gen::inRange(24, 71), [](int step) { return static_cast<float>(step); }),
                                   rc::gen::inRange(0, 24),
                                   rc::gen::container<std::vector<int>>(static_cast<size_t>(std::max(count - 1, 0)),
                                                                        rc::gen::inRange(-6, 7)),
                                   rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(), rc::gen::inRange(0, slots),
                                   rc::gen::inRange(0, slots));
                           });
}

rc::Gen<SPositionsBoard> GenPositionsBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 4), [](int elements) {
        return rc::gen::apply(
            [](std::vector<STrack> tracks, std::vector<SDrag> random) {
                return SPositionsBoard{std::move(tracks), std::move(random)};
            },
            rc::gen::container<std::vector<STrack>>(static_cast<size_t>(elements), GenTrack()),
            rc::gen::resize(8, rc::gen::container<std::vector<SDrag>>(rc::gen::apply(
                                   [](int element, bool forward, int reach) { return SDrag{element, forward, reach}; },
                                   rc::gen::inRange(-1, elements), rc::gen::arbitrary<bool>(), rc::gen::inRange(0, 3)))));
    });
}

std::string ElementName(size_t index)
{
    return "E" + std::to_string(index);
}

// Each track moved so that the tracks stand side by side, apart, right of
// the check button.
std::vector<std::vector<vec2>> LaidTracks(const SPositionsBoard& board, vec2& size)
{
    std::vector<std::vector<vec2>> laid;
    float left = kButton + kGap;
    float height = kButton;
    for (const STrack& track : board.tracks) {
        std::vector<vec2> slots = TrackSlots(track);
        vec2 lowest = slots.front();
        vec2 highest = slots.front();
        for (const vec2& slot : slots) {
            lowest = vec2(std::min(lowest.x, slot.x), std::min(lowest.y, slot.y));
            highest = vec2(std::max(highest.x, slot.x), std::max(highest.y, slot.y));
        }
        for (vec2& slot : slots)
            slot = slot - lowest + vec2(left, kElement);
        left += highest.x - lowest.x + kElement + kGap;
        height = std::max(height, highest.y - lowest.y + 2.0f * kElement);
        laid.push_back(std::move(slots));
    }
    size = vec2(left, height);
    return laid;
}

struct SPositionsOracle
{
    std::vector<int> at;
    std::vector<int> final;
    bool finished = false;

    void Check()
    {
        if (!finished)
            finished = at == final;
    }
};

SPositionsOracle StartOracle(const SPositionsBoard& board)
{
    SPositionsOracle oracle;
    for (const STrack& track : board.tracks) {
        oracle.at.push_back(track.start);
        oracle.final.push_back(track.final);
    }
    return oracle;
}

// The drag of the element from where it is drawn toward the neighbour slot,
// let go at the reach's share of the way.
Kelvo::Test::SPlayStep DragStep(DrawnBoardTest& t, size_t element, int from, int to, int reach)
{
    const std::string path = t.PiecePath(ElementName(element));
    const float share = reach == 0 ? 0.25f : reach == 1 ? 0.75f : 1.0f;
    Kelvo::Test::SPlayStep step{
        "drag " + ElementName(element) + " from " + std::to_string(from) + " toward " + std::to_string(to) + " by " +
            std::to_string(share),
        [&t, path, from, to, share] {
            auto piece = t.At<CPositionsMinigameElement>(path);
            ASSERT_TRUE(piece != nullptr);
            const vec2 a = piece->GetSlot(static_cast<uint32_t>(from));
            const vec2 b = piece->GetSlot(static_cast<uint32_t>(to));
            t.MouseDrag(t.Line(t.Centre(path), piece->ParentToGlobal(a + (b - a) * share, false), 10));
        }};
    step.waitFrames = share < 1.0f ? kGlideFrames : kSettleFrames;
    return step;
}

Kelvo::Test::SPlayStep CheckStep(DrawnBoardTest& t)
{
    return t.ClickPiece("Check");
}

SDrawnSteps WinningPlay(DrawnBoardTest& t, const SPositionsBoard& board)
{
    SPositionsOracle oracle = StartOracle(board);
    SDrawnSteps play;
    play.steps.push_back(CheckStep(t));
    oracle.Check();
    play.finished.push_back(oracle.finished);
    for (size_t element = 0; element < board.tracks.size(); ++element) {
        while (!oracle.finished && oracle.at[element] != oracle.final[element]) {
            const int from = oracle.at[element];
            const int to = from + (oracle.final[element] > from ? 1 : -1);
            play.steps.push_back(DragStep(t, element, from, to, 2));
            oracle.at[element] = to;
            play.finished.push_back(false);
        }
    }
    play.steps.push_back(CheckStep(t));
    oracle.Check();
    play.finished.push_back(oracle.finished);
    return play;
}

SDrawnSteps RandomPlay(DrawnBoardTest& t, const SPositionsBoard& board)
{
    SPositionsOracle oracle = StartOracle(board);
    SDrawnSteps play;
    for (const SDrag& drag : board.random) {
        if (drag.element < 0) {
            play.steps.push_back(CheckStep(t));
            oracle.Check();
            play.finished.push_back(oracle.finished);
            continue;
        }
        const size_t element = static_cast<size_t>(drag.element);
        const int from = oracle.at[element];
        const int to = from + (drag.forward ? 1 : -1);
        if (to < 0 || to >= SlotCount(board.tracks[element]) || oracle.finished)
            continue;
        play.steps.push_back(DragStep(t, element, from, to, drag.reach));
        if (drag.reach > 0)
            oracle.at[element] = to;
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildPositionsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                         const SPositionsBoard& board)
{
    vec2 size;
    const std::vector<std::vector<vec2>> laid = LaidTracks(board, size);
    auto game = t.Placed<CPositionsMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(game != nullptr);
    SetLibraryField(game, "Randomize Starting Positions", "0");
    SetLibraryField(game, "Randomize Solution", "0");
    SetLibraryTexts(game, "Element textures", {"plain.png", "right.png", "near.png", "wrong.png"});
    for (size_t index = 0; index < board.tracks.size(); ++index) {
        const STrack& track = board.tracks[index];
        auto element = t.Make<CPositionsMinigameElement>(ElementName(index), game);
        RC_ASSERT(element != nullptr);
        std::vector<std::string> slots;
        for (const vec2& slot : laid[index])
            slots.push_back(Vec2ToString(slot));
        element->SetWidth(kElement);
        element->SetHeight(kElement);
        // Drawn centred on its slot, where the drag takes it.
        element->SetPivot(vec2(kElement, kElement) * 0.5f);
        SetLibraryTexts(element, "Slots", slots);
        SetLibraryField(element, "Starting position", std::to_string(track.start));
        SetLibraryField(element, "Final position", std::to_string(track.final));
        SetLibraryField(element, "Bezier path", track.bezier ? "1" : "0");
        SetLibraryField(element, "Animate move", track.animate ? "1" : "0");
        AppendLibraryReference(game, "Elements", element);
    }
    auto button = t.Placed<CWidget>("Check", game, {0.0f, 0.0f}, {kButton, kButton});
    RC_ASSERT(button != nullptr);
    t.Refer(t.Make<CPositionMGCheckStateAction>("OnClick_Check", button), "Minigame", game);
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
}

// Every slot's point on the screen, so no drag leaves it.
bool SlotsOnScreen(DrawnBoardTest& t, const SPositionsBoard& board)
{
    std::vector<vec2> points;
    for (size_t index = 0; index < board.tracks.size(); ++index) {
        auto element = t.At<CPositionsMinigameElement>(t.PiecePath(ElementName(index)));
        if (!element)
            return false;
        for (uint32_t slot = 0; slot < element->GetSlotCount(); ++slot)
            points.push_back(element->ParentToGlobal(element->GetSlot(slot), false));
    }
    return Kelvo::Test::AllOnScreen(points, {1024.0f, 768.0f}, 4.0f);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Positions, ())
{
    const SPositionsBoard board = *GenPositionsBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPositionsBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.tracks.size(); ++index)
        drawn.pieces.push_back(ElementName(index));
    drawn.pieces.push_back("Check");
    drawn.winning = [board](DrawnBoardTest& t) {
        RC_PRE(SlotsOnScreen(t, board));
        return WinningPlay(t, board);
    };
    drawn.random = [board](DrawnBoardTest& t) { return RandomPlay(t, board); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
