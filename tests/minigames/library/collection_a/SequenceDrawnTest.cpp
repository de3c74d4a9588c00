// Sequence boards drawn at random: one to five objects in a row, each with an
// animation of a tenth of a second, and a list of one to six of them (an
// object named twice included) with a used count from none to one past the
// list's end, shown again after a reset or not. The oracle reads the list the
// start picked and plays the rule: a click on the object at the step advances
// it, a click on another object of the list is a mistake that starts the
// attempt again from the first object, a click on an object the list does not
// name does nothing, and the board finishes at the first idle frame once the
// step reaches the used count or the list's end. Each click is a step; a
// mistake's step waits until the board takes input again. A load or an entry
// gives up the attempt in progress and shows the order anew by design: the
// board's settling after a break waits the showing out and clicks the attempt
// so far again. What cannot be drawn: several lists (every start, a load's
// and an entry's included, picks one anew at random, so a broken-off play may
// be given another order), a show delay, objects without an animation, a list
// of another class.
#include "minigames/library/collection_a/SequenceMinigame.h"

#include "scenario/Scenario.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_sequence {

constexpr float kObject = 40.0f;
constexpr float kGap = 12.0f;
constexpr float kAnimation = 0.1f;
// A click's own animation, and a frame for the idle update after it.
constexpr int kClickFrames = 9;
// Frames a showing or a rewind may take.
constexpr int kSettleFrames = 900;

struct SSequenceList
{
    std::vector<int> objects;
    int used = 1;
};

struct SSequenceBoard
{
    int objects = 1;
    std::vector<SSequenceList> lists;
    bool showAfterReset = true;
    // Random clicks on objects, taken modulo their count.
    std::vector<int> random;
};

void showValue(const SSequenceBoard& board, std::ostream& out)
{
    out << board.objects << " objects, lists";
    for (const SSequenceList& list : board.lists) {
        out << " [";
        for (int object : list.objects)
            out << " " << object;
        out << " used " << list.used << " ]";
    }
    out << (board.showAfterReset ? ", shown again after a reset" : "") << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<SSequenceList> GenList(int objects)
{
    return rc::gen::mapcat(
        rc::gen::resize(6, rc::gen::nonEmpty(rc::gen::container<std::vector<int>>(rc::gen::inRange(0, objects)))),
        [](std::vector<int> list) {
            const int length = static_cast<int>(list.size());
            return rc::gen::map(rc::gen::weightedOneOf<int>({{1, rc::gen::element(0, length, length + 1)},
                                                             {2, rc::gen::inRange(1, length + 1)}}),
                                [list](int used) { return SSequenceList{list, used}; });
        });
}

rc::Gen<SSequenceBoard> GenSequenceBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 6), [](int objects) {
        return rc::gen::apply(
            [objects](std::vector<SSequenceList> lists, bool again, std::vector<int> random) {
                return SSequenceBoard{objects, std::move(lists), again, std::move(random)};
            },
            rc::gen::container<std::vector<SSequenceList>>(1, GenList(objects)),
            rc::gen::arbitrary<bool>(),
            rc::gen::resize(10, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 5))));
    });
}

std::string ObjectName(int index)
{
    return "Object" + std::to_string(index);
}

std::shared_ptr<CSequenceMinigame> Sequence(DrawnBoardTest& t)
{
    auto sequence = std::dynamic_pointer_cast<CSequenceMinigame>(t.Board());
    RC_ASSERT(sequence != nullptr);
    return sequence;
}

bool AnyPlaying(DrawnBoardTest& t, int objects)
{
    for (int index = 0; index < objects; ++index) {
        auto object = t.At(t.PiecePath(ObjectName(index)));
        if (auto scenario = object ? CSequenceMinigame::FindFirstScenario(object) : nullptr)
            if (scenario->IsPlaying())
                return true;
    }
    return false;
}

// Frames until the board has been idle for two frames in a row: nothing
// shown, no animation playing, and an update since.
void Settle(DrawnBoardTest& t, int objects)
{
    auto sequence = Sequence(t);
    int idle = 0;
    for (int frame = 0; frame < kSettleFrames && idle < 2; ++frame) {
        t.Frame();
        idle = !sequence->IsShowRunning() && !AnyPlaying(t, objects) ? idle + 1 : 0;
    }
}

// The objects of the picked list in order, and how many the player repeats.
struct SSequenceOracle
{
    std::vector<int> expected;
    size_t limit = 0;
    size_t step = 0;
    bool finished = false;

    // Whether the click was a mistake.
    bool Click(int object)
    {
        if (finished)
            return false;
        if (step < expected.size() && expected[step] == object) {
            ++step;
            finished = step >= limit;
            return false;
        }
        step = 0;
        return true;
    }
};

SSequenceOracle ReadSequence(DrawnBoardTest& t, const SSequenceBoard& board)
{
    auto sequence = Sequence(t);
    auto list = sequence->GetSelectedSequence();
    RC_ASSERT(list != nullptr);
    SSequenceOracle oracle;
    for (size_t index = 0; index < board.lists.size(); ++index)
        if (list->GetName() == "Sequences_" + std::to_string(index))
            oracle.expected = board.lists[index].objects;
    RC_ASSERT(!oracle.expected.empty());
    oracle.limit = std::min(oracle.expected.size(), static_cast<size_t>(std::max(list->GetUsedCount(), 0)));
    return oracle;
}

// What the attempt in progress has clicked, for the settling after a break.
using SAttempt = std::shared_ptr<std::vector<int>>;

SDrawnSteps Clicks(DrawnBoardTest& t, const SSequenceBoard& board, const SAttempt& attempt, std::vector<int> clicks,
                   bool winning)
{
    SSequenceOracle oracle = ReadSequence(t, board);
    if (winning)
        clicks.assign(oracle.expected.begin(), oracle.expected.begin() + static_cast<std::ptrdiff_t>(oracle.limit));
    SDrawnSteps play;
    const int objects = board.objects;
    // The first showing.
    Kelvo::Test::SPlayStep first{"the showing", [&t, objects, attempt] {
                                     attempt->clear();
                                     Settle(t, objects);
                                 }};
    play.steps.push_back(first);
    oracle.finished = oracle.limit == 0;
    play.finished.push_back(oracle.finished);
    std::vector<int> sofar;
    for (int click : clicks) {
        const int object = click % objects;
        // Only the picked list's objects take clicks: another object is no
        // part of the sequence, and its click does nothing.
        const bool listed =
            std::find(oracle.expected.begin(), oracle.expected.end(), object) != oracle.expected.end();
        const bool wasFinished = oracle.finished;
        const bool mistake = listed && oracle.Click(object);
        if (mistake)
            sofar.clear();
        else if (listed && !wasFinished)
            sofar.push_back(object);
        const std::string path = t.PiecePath(ObjectName(object));
        Kelvo::Test::SPlayStep step{"click " + ObjectName(object) + (mistake ? ", a mistake" : ""),
                                    [&t, path, objects, mistake, sofar, attempt] {
                                        t.ClickOn(path);
                                        *attempt = sofar;
                                        if (mistake)
                                            Settle(t, objects);
                                    }};
        step.waitFrames = mistake ? 0 : kClickFrames;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildSequenceBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                        const SSequenceBoard& board)
{
    auto row = t.Placed<CPanel>("Board", parent, {0.0f, 0.0f},
                                {(kObject + kGap) * static_cast<float>(board.objects) + kGap, kObject + 2 * kGap});
    RC_ASSERT(row != nullptr);
    auto sequence = t.Make<CSequenceMinigame>("Sequence", row);
    RC_ASSERT(sequence != nullptr);
    SetLibraryField(sequence, "Show Sequence After Reset", board.showAfterReset ? "true" : "false");
    std::vector<std::shared_ptr<CPanel>> objects;
    for (int index = 0; index < board.objects; ++index) {
        auto object = t.Placed<CPanel>(ObjectName(index), row,
                                       {kGap + (kObject + kGap) * static_cast<float>(index), kGap}, {kObject, kObject});
        RC_ASSERT(object != nullptr);
        RC_ASSERT(t.MakeTimedScenario("Animation", kAnimation, object) != nullptr);
        objects.push_back(object);
    }
    for (size_t index = 0; index < board.lists.size(); ++index) {
        auto list = t.Make<CSequenceList>("Sequences_" + std::to_string(index), sequence);
        RC_ASSERT(list != nullptr);
        for (int object : board.lists[index].objects)
            AppendLibraryReference(list, "Sequence", objects[static_cast<size_t>(object)]);
        SetLibraryField(list, "Used Count", std::to_string(board.lists[index].used));
    }
    t.ListActions(sequence, {"OnGoodMove", "OnWrongMove", "OnFinished"});
    t.WireRoom(sequence);
}

SDrawnBoard DrawnSequence(const SSequenceBoard& board, const Kelvo::Test::SDrawnParents& parents, uint32_t seed)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.seed = seed;
    drawn.minigame = "Sequence";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSequenceBoard(t, parent, board);
    };
    for (int index = 0; index < board.objects; ++index)
        drawn.pieces.push_back(ObjectName(index));
    const SAttempt attempt = std::make_shared<std::vector<int>>();
    drawn.settleAfterBreak = [board, attempt](DrawnBoardTest& t) {
        Settle(t, board.objects);
        if (Sequence(t)->IsFinished())
            return;
        for (int object : *attempt)
            t.ClickOn(t.PiecePath(ObjectName(object)));
        if (!attempt->empty())
            t.Frames(kClickFrames);
    };
    drawn.winning = [board, attempt](DrawnBoardTest& t) { return Clicks(t, board, attempt, {}, true); };
    drawn.random = [board, attempt](DrawnBoardTest& t) { return Clicks(t, board, attempt, board.random, false); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Sequence, ())
{
    const SSequenceBoard board = *GenSequenceBoard();
    const Kelvo::Test::SDrawnParents parents = *Kelvo::Test::GenDrawnParents();
    CheckBoard(DrawnSequence(board, parents, *rc::gen::inRange<uint32_t>(1, 1000).as("seed")));
}

// A list naming the first of three objects only: a click on the second
// between two right ones changes nothing, and the second right one wins.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, SequenceClickedOffTheList, ())
{
    SSequenceBoard board;
    board.objects = 3;
    board.lists = {{{0, 0, 0}, 2}};
    board.random = {0, 1, 0};
    CheckBoard(DrawnSequence(board, {}, 1));
}

} // namespace drawn_sequence
} // namespace
} // namespace Kelvo::test
