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
// board's settling after a break waits the showing out and clicks again the
// right clicks the board had taken of the attempt (a break may land after a
// click is taken, before its step ends). What cannot be drawn: several lists (every start, a load's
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

// Where the attempt in progress begins in the log, for the settling after a
// break: the board's own events tell what it took, wherever in a step the
// break lands.
using SAttempt = std::shared_ptr<size_t>;

// The right clicks of the attempt in progress the board has taken: those
// since the attempt began, after its last wrong one. Every right click takes
// the order's next object, so they are the order's first ones.
size_t RightClicksTaken(const SAttempt& attempt)
{
    size_t right = 0;
    const Log& log = MinigameLog();
    for (size_t index = std::min(*attempt, log.size()); index < log.size(); ++index)
        if (log[index] == "OnGoodMove")
            ++right;
        else if (log[index] == "OnWrongMove")
            right = 0;
    return right;
}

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
                                     *attempt = MinigameLog().size();
                                     Settle(t, objects);
                                 }};
    play.steps.push_back(first);
    oracle.finished = oracle.limit == 0;
    play.finished.push_back(oracle.finished);
    for (int click : clicks) {
        const int object = click % objects;
        // Only the picked list's objects take clicks: another object is no
        // part of the sequence, and its click does nothing.
        const bool listed =
            std::find(oracle.expected.begin(), oracle.expected.end(), object) != oracle.expected.end();
        const bool mistake = listed && oracle.Click(object);
        const std::string path = t.PiecePath(ObjectName(object));
        Kelvo::Test::SPlayStep step{"click " + ObjectName(object) + (mistake ? ", a mistake" : ""),
                                    [&t, path, objects, mistake] {
                                        t.ClickOn(path);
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
    const SAttempt attempt = std::make_shared<size_t>(0);
    drawn.settleAfterBreak = [board, attempt](DrawnBoardTest& t) {
        const size_t right = RightClicksTaken(attempt);
        Settle(t, board.objects);
        if (Sequence(t)->IsFinished())
            return;
        const std::vector<int> order = ReadSequence(t, board).expected;
        *attempt = MinigameLog().size();
        for (size_t index = 0; index < right && index < order.size(); ++index)
            t.ClickOn(t.PiecePath(ObjectName(order[index])));
        if (right > 0)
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

// Found by the property: a break right after the board took a right click,
// before the click's step ended, was settled as if the click had not been
// taken, so the attempt clicked again came one short and the board was
// never won.
struct SFoundSequence
{
    const char* name;
    SSequenceBoard board;
    SFoundDraws draws;
};

SFoundDraws FoundDraws(const char* property, Kelvo::Test::EFrameBreak kind, bool inAMove, size_t frame)
{
    SFoundDraws draws;
    draws.property = property;
    draws.onlyStarts = false;
    draws.saveAfter = 0;
    draws.reenterAfter = 0;
    draws.kind = kind;
    draws.inAMove = inAMove;
    draws.frame = frame;
    return draws;
}

TEST_F(DrawnBoardTest, SequenceBrokenOffRightAfterARightClickIsWonWithTheClickKept)
{
    using Kelvo::Test::EFrameBreak;
    const SSequenceBoard offTheList{3, {{{0, 0, 0}, 2}}, true, {0, 1, 0}};
    const std::vector<SFoundSequence> found = {
        {"one object named five times, four used, saved after the first click",
         {1, {{{0, 0, 0, 0, 0}, 4}}, false, {}},
         FoundDraws("Sequence", EFrameBreak::Save, true, 54)},
        {"clicked off the list, saved after the first click", offTheList,
         FoundDraws("SequenceClickedOffTheList", EFrameBreak::Save, false, 26)},
        {"clicked off the list, entered again after the first click", offTheList,
         FoundDraws("SequenceClickedOffTheList", EFrameBreak::Reenter, false, 26)},
    };
    for (const SFoundSequence& each : found) {
        SCOPED_TRACE(each.name);
        CheckFound(DrawnSequence(each.board, {}, 1), each.draws);
    }
}

} // namespace drawn_sequence
} // namespace
} // namespace Kelvo::test
