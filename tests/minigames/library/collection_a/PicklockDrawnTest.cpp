// Picklock boards drawn at random: the three locks and the three picklocks
// in drawn places of their rows (any order), sized 30 to 50 points, a take
// button beside them, and the scene's scripts of the play table: a try on a
// lock opens it, and the try on the third also finishes the board. The
// winning play takes, inserts and tries each picklock in turn; the random
// play takes and inserts (after a click on a wrong lock or not) and clicks
// locks and picklocks at will. The oracle plays the rule: a take puts the
// current picklock in hand; a wrong lock then does nothing and the current
// lock takes it in; a click on the current lock or its shown picklock then
// tries it, which opens the lock and makes the next picklock current (the
// third stays current). A take and its insertion are one step: the map left
// for a save or another location drops a picklock in hand, so a play broken
// there goes otherwise (a case of the class's tests covers the drop). Not
// drawn: scripted reactions to a wrong lock (the state they leave waits for
// the scene's own scripts), takes after the finish.
#include "minigames/library/collection_a/PicklockMinigame.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// The picklock and the mask fade for half a second.
constexpr int kPicklockFadeFrames = 34;
constexpr float kPicklockPlace = 60.0f;

// A step of the player's: a take and an insertion (-1), the same after a
// click on a wrong lock (-2), a click on lock i (0..2) or picklock i (3..5).
struct SPicklockBoard
{
    std::vector<int> lockPlaces;
    std::vector<int> pickPlaces;
    int size = 40;
    std::vector<int> random;
};

std::string PicklockStepName(int step)
{
    return step == -1 ? std::string("take and insert") : step == -2 ? std::string("take, wrong lock, insert") : step < 3 ? "lock " + std::to_string(step + 1) : "pick " + std::to_string(step - 2);
}

void showValue(const SPicklockBoard& board, std::ostream& out)
{
    out << "locks at";
    for (int place : board.lockPlaces)
        out << " " << place;
    out << ", picklocks at";
    for (int place : board.pickPlaces)
        out << " " << place;
    out << ", size " << board.size << "; random steps";
    for (int step : board.random)
        out << ", " << PicklockStepName(step);
}

std::vector<int> PlacesOf(const std::vector<int>& keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    return order;
}

rc::Gen<SPicklockBoard> GenPicklockBoard()
{
    return rc::gen::apply(
        [](std::vector<int> lockKeys, std::vector<int> pickKeys, int size, std::vector<int> random) {
            return SPicklockBoard{PlacesOf(lockKeys), PlacesOf(pickKeys), size, std::move(random)};
        },
        rc::gen::container<std::vector<int>>(3, rc::gen::inRange(0, 10)),
        rc::gen::container<std::vector<int>>(3, rc::gen::inRange(0, 10)), rc::gen::inRange(30, 51),
        rc::gen::resize(12, rc::gen::container<std::vector<int>>(rc::gen::inRange(-2, 6))));
}

struct SPicklockOracle
{
    int state = 0;
    int current = 0;
    // Picklocks shown: inserted once, they stay in sight.
    std::vector<bool> shown = std::vector<bool>(3, false);
    bool finished = false;

    void Step(int step)
    {
        if (step < 0) {
            state = 2;
            shown[static_cast<size_t>(current)] = true;
            return;
        }
        const bool lock = step < 3;
        const int index = lock ? step : step - 3;
        if (finished)
            return;
        if (state == 1) {
            if (lock && index == current) {
                state = 2;
                shown[static_cast<size_t>(current)] = true;
            }
            return;
        }
        if (state == 2 && index == current && (lock || shown[static_cast<size_t>(index)])) {
            if (current == 2)
                finished = true;
            current = std::min(current + 1, 2);
            state = 0;
        }
    }
};

std::string PicklockPiece(int step)
{
    return step < 3 ? "Locks.Lock" + std::to_string(step + 1) : "Pick" + std::to_string(step - 2);
}

SDrawnSteps PicklockSteps(DrawnBoardTest& t, const std::vector<int>& steps)
{
    SPicklockOracle oracle;
    SDrawnSteps play;
    for (int step : steps) {
        if (step < 0 && oracle.finished)
            continue;
        Kelvo::Test::SPlayStep played = t.ClickPiece(step < 0 ? "Take" : PicklockPiece(step));
        if (step < 0) {
            const std::string take = t.PiecePath("Take");
            const std::string right = t.PiecePath(PicklockPiece(oracle.current));
            const std::string wrong = t.PiecePath(PicklockPiece((oracle.current + 1) % 3));
            played = {PicklockStepName(step), [&t, take, right, wrong, step] {
                          t.ClickOn(take);
                          if (step == -2)
                              t.ClickOn(wrong);
                          t.ClickOn(right);
                      }};
        }
        played.waitFrames = kPicklockFadeFrames;
        play.steps.push_back(played);
        oracle.Step(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildPicklockBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent,
                        const SPicklockBoard& board)
{
    const float size = static_cast<float>(board.size);
    auto door = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, {kPicklockPlace * 4.0f, kPicklockPlace * 3.0f});
    RC_ASSERT(door != nullptr);
    auto pick = t.Make<CPicklockMinigame>("Game", door);
    RC_ASSERT(pick != nullptr);
    t.ListActions(pick, {"OnFinished"});
    auto locks = t.Placed<CWidget>("Locks", door, {0.0f, 0.0f}, {kPicklockPlace * 3.0f, kPicklockPlace});
    RC_ASSERT(locks != nullptr);
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const auto index = static_cast<size_t>(i - 1);
        auto lock = t.Placed<CMinigameObject>(
            "Lock" + n, locks, {kPicklockPlace * static_cast<float>(board.lockPlaces[index]) + 5.0f, 5.0f}, {size, size});
        RC_ASSERT(lock != nullptr);
        lock->SetTextureName("Lock" + n + ".png");
        auto picklock = t.Placed<CMinigameObject>(
            "Pick" + n, door,
            {kPicklockPlace * static_cast<float>(board.pickPlaces[index]) + 5.0f, kPicklockPlace * 2.0f + 5.0f},
            {size, size});
        RC_ASSERT(picklock != nullptr);
        picklock->SetTextureName("Pick" + n + ".png");
        auto mask = t.Make<CPanel>("Mask" + n, door);
        RC_ASSERT(mask != nullptr);
        mask->SetNoInput(true);
        t.Refer(pick, "Lock " + n, lock);
        t.Refer(pick, "Picklock " + n, picklock);
        t.Refer(pick, "Lock Mask " + n, mask);
        auto open = t.MakeNamed("CCallFunctionAction", "OnTryOpenLock_" + n + "_Open", pick);
        t.Refer(open, "Object", pick);
        SetLibraryField(open, "Function", "LockWasOpened");
    }
    auto finish = t.MakeNamed("CFinishMinigameAction", "OnTryOpenLock_3_Finish", pick);
    t.Refer(finish, "Target", pick);
    auto take = t.Placed<CPanel>("Take", door, {kPicklockPlace * 3.0f + 5.0f, kPicklockPlace + 5.0f}, {size, size});
    RC_ASSERT(take != nullptr);
    auto call = t.MakeNamed("CCallFunctionAction", "OnClick_Take", take);
    t.Refer(call, "Object", pick);
    SetLibraryField(call, "Function", "TakePicklockInHand");
    t.WireRoom(pick);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Picklock, ())
{
    const SPicklockBoard board = *GenPicklockBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.minigame = "Game";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPicklockBoard(t, parent, board);
    };
    drawn.pieces.push_back("Take");
    for (int step = 0; step < 3; ++step)
        drawn.pieces.push_back(PicklockPiece(step));
    drawn.winning = [](DrawnBoardTest& t) { return PicklockSteps(t, {-1, 0, -1, 1, -1, 2}); };
    drawn.random = [board](DrawnBoardTest& t) { return PicklockSteps(t, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
