// Cycle boards drawn at random: one slot to six in a row, one path to four
// below them, each path a closed cycle through one to all of the slots (a
// slot moved onto itself and two slots swapping included), each slot listing
// its own item as its solution and none to two other items after it. Each
// path's "OnClick" is connected to its own "CycleMove", as a map wires it. A
// board is the solved one scrambled by path clicks; the winning play clicks
// each path of the scramble backwards, a cycle of n slots n - 1 times. The
// oracle plays the rule: a click hands each item of the path on to the next
// slot, and the board finishes once a move has ended with every slot holding
// one of its solution items (a board drawn solved finishes as it starts);
// clicks after the finish still move the items. Every click waits out the
// moves, so the generator never draws a click the cycle ignores while one
// plays; paths never list a slot twice, which the Part leaves to the map.
#include "game_module/CycleMinigame.h"

#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_cycle {
namespace {

constexpr float kCell = 60.0f;
constexpr float kPiece = 40.0f;
// A move lasts three frames; a click waits it out with a frame to spare.
constexpr float kMoveSeconds = 0.05f;
constexpr int kMoveFrames = 4;

struct SCycleBoard
{
    int slots = 1;
    // Per path, the slots of its cycle in order: each hands its item to the next.
    std::vector<std::vector<int>> paths;
    // Per slot, the items it takes besides its own.
    std::vector<std::vector<int>> others;
    // The path clicks that scrambled the solved board.
    std::vector<int> scramble;
    std::vector<int> random;
};

void showValue(const SCycleBoard& board, std::ostream& out)
{
    out << board.slots << " slots; paths:";
    for (const auto& path : board.paths) {
        out << " [";
        for (int slot : path)
            out << " " << slot;
        out << " ]";
    }
    out << "; other solutions:";
    for (size_t slot = 0; slot < board.others.size(); ++slot) {
        out << " " << slot << "<-[";
        for (int item : board.others[slot])
            out << " " << item;
        out << " ]";
    }
    out << "; scrambled by";
    for (int click : board.scramble)
        out << " " << click;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

// Distinct slots in the order drawn.
std::vector<int> Distinct(const std::vector<int>& drawn)
{
    std::vector<int> cycle;
    for (int slot : drawn)
        if (std::find(cycle.begin(), cycle.end(), slot) == cycle.end())
            cycle.push_back(slot);
    return cycle;
}

rc::Gen<SCycleBoard> GenCycleBoard()
{
    return rc::gen::mapcat(rc::gen::pair(UniformIn(1, 7), UniformIn(1, 5)), [](auto shape) {
        const int slots = shape.first;
        const int paths = shape.second;
        const auto slot = UniformIn(0, slots);
        const auto path = UniformIn(0, paths);
        return rc::gen::apply(
            [slots](std::vector<std::vector<int>> drawn, std::vector<std::vector<int>> others,
                    std::vector<int> scramble, std::vector<int> random) {
                std::vector<std::vector<int>> cycles;
                for (const auto& each : drawn)
                    cycles.push_back(Distinct(each));
                return SCycleBoard{slots, std::move(cycles), std::move(others), std::move(scramble),
                                   std::move(random)};
            },
            rc::gen::container<std::vector<std::vector<int>>>(
                static_cast<size_t>(paths),
                rc::gen::nonEmpty(rc::gen::resize(6, rc::gen::container<std::vector<int>>(slot)))),
            rc::gen::container<std::vector<std::vector<int>>>(
                static_cast<size_t>(slots), rc::gen::resize(2, rc::gen::container<std::vector<int>>(slot))),
            rc::gen::nonEmpty(rc::gen::resize(6, rc::gen::container<std::vector<int>>(path))),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(path)));
    });
}

// The item each slot holds after the clicks from the start, and after each
// click whether the board is finished.
struct SCycleOracle
{
    std::vector<int> holds;
    bool finished = false;

    void Press(const SCycleBoard& board, int path)
    {
        const std::vector<int>& cycle = board.paths[static_cast<size_t>(path)];
        std::vector<int> next = holds;
        for (size_t index = 0; index < cycle.size(); ++index)
            next[static_cast<size_t>(cycle[(index + 1) % cycle.size()])] = holds[static_cast<size_t>(cycle[index])];
        holds = next;
        finished = finished || Solved(board);
    }
    bool Solved(const SCycleBoard& board) const
    {
        for (int slot = 0; slot < board.slots; ++slot) {
            const int item = holds[static_cast<size_t>(slot)];
            const auto& others = board.others[static_cast<size_t>(slot)];
            if (item != slot && std::find(others.begin(), others.end(), item) == others.end())
                return false;
        }
        return true;
    }
};

SCycleOracle ScrambledCycle(const SCycleBoard& board)
{
    SCycleOracle oracle;
    for (int slot = 0; slot < board.slots; ++slot)
        oracle.holds.push_back(slot);
    for (int click : board.scramble)
        oracle.Press(board, click);
    oracle.finished = oracle.Solved(board);
    return oracle;
}

// The scramble undone: each of its clicks backwards, a cycle of n slots
// turned n - 1 times more.
std::vector<int> Unscramble(const SCycleBoard& board)
{
    std::vector<int> clicks;
    for (auto click = board.scramble.rbegin(); click != board.scramble.rend(); ++click)
        for (size_t turn = 1; turn < board.paths[static_cast<size_t>(*click)].size(); ++turn)
            clicks.push_back(*click);
    return clicks;
}

std::string PathName(int index)
{
    return "P" + std::to_string(index);
}

std::string SlotName(int index)
{
    return "S" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SCycleBoard& board, const std::vector<int>& clicks)
{
    return PressSteps(t, ScrambledCycle(board), board, clicks, PathName, kMoveFrames);
}

// A move of one item: a scenario whose one track lasts the move.
std::shared_ptr<CCycleScenario> MakeMove(DrawnBoardTest& t, const std::string& name,
                                         const std::shared_ptr<CHierarchyObject>& path)
{
    auto scenario = t.Make<CCycleScenario>(name, path);
    RC_ASSERT(scenario != nullptr);
    auto track = t.Map()->CreateObject(name + "Track", CTrack::GetStaticTypeInfo(), scenario);
    for (float time : {0.0f, kMoveSeconds}) {
        auto key = std::dynamic_pointer_cast<CKeyFloat>(t.Map()->CreateObject(
            name + "Key" + std::to_string(static_cast<int>(time * 1000.0f)), CKeyFloat::GetStaticTypeInfo(), track));
        RC_ASSERT(key != nullptr);
        key->SetTimeOffset(time);
    }
    scenario->UpdateDuration();
    return scenario;
}

void BuildCycleBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SCycleBoard& board)
{
    const int paths = static_cast<int>(board.paths.size());
    const float margin = (kCell - kPiece) * 0.5f;
    auto cycle = t.Placed<CCycleMinigame>("Board", parent, {0.0f, 0.0f},
                                          {kCell * static_cast<float>(std::max(board.slots, paths)), kCell * 2.0f});
    RC_ASSERT(cycle != nullptr);
    DrawnBoardTest::Refer(cycle, "Slot Parent", cycle);
    DrawnBoardTest::Refer(cycle, "Path Parent", cycle);
    auto items = t.Placed<CWidget>("Items", cycle, {0.0f, 0.0f}, {1.0f, 1.0f});
    const SCycleOracle start = ScrambledCycle(board);
    std::vector<std::shared_ptr<CCycleSlot>> slots;
    std::vector<std::shared_ptr<CMinigameObject>> made;
    for (int index = 0; index < board.slots; ++index) {
        const vec2 at{kCell * static_cast<float>(index) + margin, margin};
        slots.push_back(t.Placed<CCycleSlot>(SlotName(index), cycle, at, {kPiece, kPiece}));
        made.push_back(t.Placed<CMinigameObject>("I" + std::to_string(index), items, {0.0f, 0.0f}, {kPiece, kPiece}));
        RC_ASSERT(slots.back() && made.back());
    }
    for (int index = 0; index < board.slots; ++index) {
        const auto& slot = slots[static_cast<size_t>(index)];
        const int holds = start.holds[static_cast<size_t>(index)];
        DrawnBoardTest::Refer(slot, "Current Item", made[static_cast<size_t>(holds)]);
        AppendLibraryReference(slot, "Solution Items", made[static_cast<size_t>(index)]);
        for (int other : board.others[static_cast<size_t>(index)])
            AppendLibraryReference(slot, "Solution Items", made[static_cast<size_t>(other)]);
    }
    for (int index = 0; index < paths; ++index) {
        const vec2 at{kCell * static_cast<float>(index) + margin, kCell + margin};
        auto path = t.Placed<CCyclePath>(PathName(index), cycle, at, {kPiece, kPiece});
        RC_ASSERT(path != nullptr);
        RC_ASSERT(path->ConnectTrigger("OnClick", path, "CycleMove"));
        const std::vector<int>& order = board.paths[static_cast<size_t>(index)];
        for (size_t move = 0; move < order.size(); ++move) {
            auto scenario = MakeMove(t, PathName(index) + "Move" + std::to_string(move), path);
            DrawnBoardTest::Refer(scenario, "Source Slot", slots[static_cast<size_t>(order[move])]);
            const int target = order[(move + 1) % order.size()];
            DrawnBoardTest::Refer(scenario, "Target Slot", slots[static_cast<size_t>(target)]);
        }
    }
    t.ListActions(cycle, {"OnFinished"});
    t.WireRoom(cycle);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Cycle, ())
{
    const SCycleBoard board = *GenCycleBoard();
    RC_CLASSIFY(ScrambledCycle(board).finished, "drawn solved");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildCycleBoard(t, parent, board);
    };
    for (int index = 0; index < board.slots; ++index)
        drawn.pieces.push_back(SlotName(index));
    for (size_t index = 0; index < board.paths.size(); ++index)
        drawn.pieces.push_back(PathName(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, Unscramble(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_cycle
