// Linked sliders drawn at random: one slider to four side by side, each on a
// straight track two hundred points long, upright or leaning either way, or
// of no length at all; each names any of the others as linked or reverse
// linked. Positions are on notches a tenth of a track apart and tolerances
// below half a notch, so a slider is either on its correct notch or clearly
// off it. A board is the solved board moved by drags that push no slider
// against an end; the winning play is those drags undone. The oracle plays
// the rule: a drag moves its slider along its track by the pointer's way,
// stopping at the ends, and moves each linked slider by the same length the
// same way (reverse linked: the other way), stopping at their ends; a track
// of no length never moves; every drop finishes the board when each slider is
// on its correct notch. The sliders are built where the start places them, so
// a board that would show one off the screen is not counted.
#include "minigames/library/minigames1/LinkedSlidersMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_sliders {

constexpr int kNotches = 10;
constexpr float kTrack = 200.0f;
// Wide enough for a slider leaning either way.
constexpr float kColumn = 170.0f;
constexpr float kSlider = 40.0f;
// Per kind of track: its way from top to bottom, a unit long.
const vec2 kWays[] = {{0.0f, 1.0f}, {0.28f, 0.96f}, {-0.28f, 0.96f}, {0.0f, 0.0f}};

struct SSlider
{
    // Upright, leaning right, leaning left, no length.
    int track = 0;
    int correct = 0;
    int tolerance = 1;
    std::vector<int> linked;
    std::vector<int> reverse;
};

struct SSlidersBoard
{
    std::vector<SSlider> sliders;
    // Drags: a slider and notches towards its bottom (negative: its top).
    std::vector<std::pair<int, int>> scramble;
    std::vector<std::pair<int, int>> random;
};

void showValue(const SSlidersBoard& board, std::ostream& out)
{
    const char* const tracks[] = {"upright", "leaning right", "leaning left", "no length"};
    for (size_t index = 0; index < board.sliders.size(); ++index) {
        const SSlider& slider = board.sliders[index];
        out << "[" << index << ": " << tracks[slider.track] << ", correct " << slider.correct << " within "
            << slider.tolerance << ", linked";
        for (int link : slider.linked)
            out << " " << link;
        out << ", reverse";
        for (int link : slider.reverse)
            out << " " << link;
        out << "] ";
    }
    out << "scrambled by";
    for (const auto& [slider, by] : board.scramble)
        out << " " << slider << ":" << by;
    out << "; random drags";
    for (const auto& [slider, by] : board.random)
        out << " " << slider << ":" << by;
}

bool Moves(const SSlider& slider)
{
    return slider.track != 3;
}

// The sliders' notches after the drag, and whether any slider met an end.
std::pair<std::vector<int>, bool> Dragged(const SSlidersBoard& board, std::vector<int> at, int index, int by)
{
    const SSlider& slider = board.sliders[static_cast<size_t>(index)];
    if (!Moves(slider))
        return {at, by != 0};
    int& own = at[static_cast<size_t>(index)];
    const int reached = std::clamp(own + by, 0, kNotches);
    bool stopped = reached != own + by;
    const int moved = reached - own;
    own = reached;
    auto push = [&](int other, int notches) {
        const SSlider& linked = board.sliders[static_cast<size_t>(other)];
        int& position = at[static_cast<size_t>(other)];
        if (!Moves(linked)) {
            stopped = stopped || notches != 0;
            return;
        }
        const int to = std::clamp(position + notches, 0, kNotches);
        stopped = stopped || to != position + notches;
        position = to;
    };
    for (int other : slider.linked)
        push(other, moved);
    for (int other : slider.reverse)
        push(other, -moved);
    return {at, stopped};
}

std::vector<int> Correct(const SSlidersBoard& board)
{
    std::vector<int> at;
    for (const SSlider& slider : board.sliders)
        at.push_back(slider.correct);
    return at;
}

// The scramble's drags that push no slider against an end.
std::vector<std::pair<int, int>> FreeScramble(const SSlidersBoard& board)
{
    std::vector<int> at = Correct(board);
    std::vector<std::pair<int, int>> kept;
    for (const auto& [index, by] : board.scramble) {
        const auto [next, stopped] = Dragged(board, at, index, by);
        if (stopped || by == 0)
            continue;
        at = next;
        kept.emplace_back(index, by);
    }
    return kept;
}

std::vector<int> Start(const SSlidersBoard& board)
{
    std::vector<int> at = Correct(board);
    for (const auto& [index, by] : FreeScramble(board))
        at = Dragged(board, at, index, by).first;
    return at;
}

rc::Gen<SSlidersBoard> GenSlidersBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 5), [](int count) {
        const auto other = rc::gen::inRange(0, count);
        const auto slider = rc::gen::apply(
            [count](int track, int correct, int tolerance, std::vector<int> linked, std::vector<int> reverse) {
                return SSlider{track, correct, tolerance, std::move(linked), std::move(reverse)};
            },
            rc::gen::weightedElement<int>({{4, 0}, {2, 1}, {2, 2}, {1, 3}}), rc::gen::inRange(0, kNotches + 1),
            rc::gen::inRange(1, kNotches), rc::gen::resize(2, rc::gen::container<std::vector<int>>(other)),
            rc::gen::resize(2, rc::gen::container<std::vector<int>>(other)));
        const auto drag = rc::gen::pair(other, rc::gen::inRange(-kNotches, kNotches + 1));
        return rc::gen::apply(
            [](std::vector<SSlider> sliders, std::vector<std::pair<int, int>> scramble,
               std::vector<std::pair<int, int>> random) {
                // A slider's own entry in its lists would move it twice.
                for (size_t index = 0; index < sliders.size(); ++index)
                    for (auto* list : {&sliders[index].linked, &sliders[index].reverse})
                        std::erase(*list, static_cast<int>(index));
                return SSlidersBoard{std::move(sliders), std::move(scramble), std::move(random)};
            },
            rc::gen::container<std::vector<SSlider>>(static_cast<size_t>(count), slider),
            rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(drag)),
            rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(drag)));
    });
}

std::string SliderName(size_t index)
{
    return "L" + std::to_string(index);
}

vec2 Top(size_t index)
{
    return {kColumn * static_cast<float>(index) + 10.0f - kWays[2].x * kTrack, 10.0f};
}

SDrawnSteps Drags(DrawnBoardTest& t, const SSlidersBoard& board, const std::vector<std::pair<int, int>>& drags)
{
    std::vector<int> at = Start(board);
    bool finished = false;
    SDrawnSteps play;
    for (const auto& [index, by] : drags) {
        const auto slider = static_cast<size_t>(index);
        const std::string path = t.PiecePath(SliderName(slider));
        // A track of no length is dragged upright.
        const vec2 way = kWays[Moves(board.sliders[slider]) ? board.sliders[slider].track : 0] *
                         (kTrack / kNotches * static_cast<float>(by));
        Kelvo::Test::SPlayStep step{"drag " + SliderName(slider) + " by " + std::to_string(by), [&t, path, way] {
                                        auto made = t.At<CLinkedSlider>(path);
                                        const vec2 from = t.Centre(path);
                                        const vec2 screenWay = made->ParentToGlobalVector(way);
                                        t.MouseDrag(t.Line(from, from + screenWay, 10));
                                    }};
        step.waitFrames = 1;
        play.steps.push_back(step);
        // A drag with no way is a click: nothing is picked up or dropped.
        if (!finished && by != 0) {
            at = Dragged(board, at, index, by).first;
            finished = true;
            for (size_t other = 0; other < at.size(); ++other)
                finished = finished && (at[other] == board.sliders[other].correct || !Moves(board.sliders[other]));
        }
        play.finished.push_back(finished);
    }
    return play;
}

void BuildSlidersBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                       const SSlidersBoard& board)
{
    auto minigame = t.Placed<CLinkedSlidersMinigame>(
        "Board", parent, {0.0f, 0.0f}, {kColumn * static_cast<float>(board.sliders.size()) + 20.0f, kTrack + 60.0f});
    RC_ASSERT(minigame != nullptr);
    const std::vector<int> start = Start(board);
    std::vector<std::shared_ptr<CLinkedSlider>> made;
    for (size_t index = 0; index < board.sliders.size(); ++index) {
        const SSlider& drawn = board.sliders[index];
        const vec2 top = Top(index);
        const vec2 bottom = top + kWays[drawn.track] * kTrack;
        // Built where the start places it, so that the screen is checked
        // where the drags press it.
        auto slider = t.Placed<CLinkedSlider>(SliderName(index), minigame,
                                              top + (bottom - top) * (static_cast<float>(start[index]) / kNotches),
                                              {kSlider, kSlider});
        RC_ASSERT(slider != nullptr);
        auto point = [](const vec2& at) { return std::to_string(at.x) + ":" + std::to_string(at.y); };
        SetLibraryField(slider, "Top Position", point(top));
        SetLibraryField(slider, "Bottom Position", point(bottom));
        // A track of no length stands on its top, correct wherever its correct point is said to be.
        SetLibraryField(slider, "Start Percentage", std::to_string(static_cast<float>(start[index]) / kNotches));
        SetLibraryField(slider, "Correct Percentage", std::to_string(static_cast<float>(drawn.correct) / kNotches));
        SetLibraryField(slider, "Tolerance in pixels", std::to_string(drawn.tolerance));
        made.push_back(slider);
    }
    for (size_t index = 0; index < board.sliders.size(); ++index) {
        for (int link : board.sliders[index].linked)
            AppendLibraryReference(made[index], "Linked Sliders", made[static_cast<size_t>(link)]);
        for (int link : board.sliders[index].reverse)
            AppendLibraryReference(made[index], "Reverse Linked Sliders", made[static_cast<size_t>(link)]);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

SDrawnBoard DrawnSliders(const SSlidersBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSlidersBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.sliders.size(); ++index)
        drawn.pieces.push_back(SliderName(index));
    drawn.winning = [board](DrawnBoardTest& t) {
        std::vector<std::pair<int, int>> undo;
        for (const auto& [index, by] : FreeScramble(board))
            undo.insert(undo.begin(), {index, -by});
        return Drags(t, board, undo);
    };
    drawn.random = [board](DrawnBoardTest& t) { return Drags(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, LinkedSliders, ())
{
    const SSlidersBoard board = *GenSlidersBoard();
    CheckBoard(DrawnSliders(board, *Kelvo::Test::GenDrawnParents()));
}

// Four upright sliders under a parent scaled 1.6: the board's corner lies
// off the screen, every slider on it where the start places it.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, LinkedSlidersOnAWideBoard, ())
{
    SSlidersBoard board;
    board.sliders = {{0, 2, 1, {}, {}}, {0, 4, 1, {}, {}}, {0, 6, 1, {}, {}}, {0, 8, 1, {}, {}}};
    board.scramble = {{0, 1}, {3, -2}};
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, 0.0f, {1.6f, 1.6f}});
    CheckBoard(DrawnSliders(board, parents));
}

} // namespace drawn_sliders
} // namespace
} // namespace Kelvo::test
