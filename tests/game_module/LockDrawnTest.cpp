// Lock boards drawn at random: one piece to sixteen in rows of one to four,
// each listing none, one or several pieces (itself and the same one twice
// included), each with its own short switch scenario. A board is an open lock
// scrambled by clicks; clicking them again opens it. The oracle plays the
// rule: a click switches the piece and then each listed entry once, the lock
// finishes in the frame after a click that leaves every piece true, and a
// finished lock takes no clicks. Every click waits out the switch animations,
// so the generator never draws a click the lock ignores for a playing
// scenario.
#include "game_module/LockMinigame.h"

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
namespace Kelvo::test::drawn_lock {
namespace {

constexpr float kCell = 60.0f;
constexpr float kPiece = 40.0f;
// A switch lasts three frames; a click waits it out with a frame to spare.
constexpr float kSwitchSeconds = 0.05f;
constexpr int kSwitchFrames = 4;

struct SLockBoard
{
    int columns = 1;
    // Per piece, its "References".
    std::vector<std::vector<int>> references;
    // The clicks that scrambled the open lock; clicked again, they open it.
    std::vector<int> scramble;
    std::vector<int> random;
};

void showValue(const SLockBoard& board, std::ostream& out)
{
    out << board.references.size() << " pieces in rows of " << board.columns << ", references:";
    for (size_t index = 0; index < board.references.size(); ++index) {
        out << " " << index << "->[";
        for (int reference : board.references[index])
            out << " " << reference;
        out << " ]";
    }
    out << "; scrambled by";
    for (int click : board.scramble)
        out << " " << click;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<SLockBoard> GenLockBoard()
{
    return rc::gen::mapcat(rc::gen::pair(UniformIn(1, 17), UniformIn(1, 5)), [](auto shape) {
        const int count = shape.first;
        const int columns = shape.second;
        const auto piece = UniformIn(0, count);
        return rc::gen::apply(
            [columns](std::vector<std::vector<int>> references, std::vector<int> scramble, std::vector<int> random) {
                return SLockBoard{columns, std::move(references), std::move(scramble), std::move(random)};
            },
            rc::gen::container<std::vector<std::vector<int>>>(
                static_cast<size_t>(count), rc::gen::resize(4, rc::gen::container<std::vector<int>>(piece))),
            rc::gen::resize(10, rc::gen::container<std::vector<int>>(piece)),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(piece)));
    });
}

// The pieces' states after the clicks from the start, and after each click
// whether the lock is finished.
struct SLockOracle
{
    std::vector<bool> open;
    bool finished = false;

    void Press(const SLockBoard& board, int piece)
    {
        if (finished)
            return;
        open[static_cast<size_t>(piece)] = !open[static_cast<size_t>(piece)];
        for (int reference : board.references[static_cast<size_t>(piece)])
            open[static_cast<size_t>(reference)] = !open[static_cast<size_t>(reference)];
        finished = AllTrue();
    }
    bool AllTrue() const { return std::all_of(open.begin(), open.end(), [](bool state) { return state; }); }
};

SLockOracle ScrambledLock(const SLockBoard& board)
{
    SLockOracle oracle;
    oracle.open.assign(board.references.size(), true);
    for (int click : board.scramble) {
        oracle.Press(board, click);
        oracle.finished = false;
    }
    // A scramble that cancels out leaves an open lock, which finishes as it starts.
    oracle.finished = oracle.AllTrue();
    return oracle;
}

std::string PieceName(int index)
{
    return "P" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SLockBoard& board, const std::vector<int>& clicks)
{
    return PressSteps(t, ScrambledLock(board), board, clicks, PieceName, kSwitchFrames);
}

void BuildLockBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SLockBoard& board)
{
    const int count = static_cast<int>(board.references.size());
    const int rows = (count + board.columns - 1) / board.columns;
    auto lock = t.Placed<CLockMinigame>(
        "Board", parent, {0.0f, 0.0f}, {kCell * static_cast<float>(board.columns), kCell * static_cast<float>(rows)});
    RC_ASSERT(lock != nullptr);
    DrawnBoardTest::Refer(lock, "Pieces Parent", lock);
    const SLockOracle start = ScrambledLock(board);
    std::vector<std::shared_ptr<CLockPiece>> pieces;
    for (int index = 0; index < count; ++index) {
        const float margin = (kCell - kPiece) * 0.5f;
        auto piece = t.Placed<CLockPiece>(PieceName(index), lock,
                                          {kCell * static_cast<float>(index % board.columns) + margin,
                                           kCell * static_cast<float>(index / board.columns) + margin},
                                          {kPiece, kPiece});
        RC_ASSERT(piece != nullptr);
        SetLibraryField(piece, "Start State", start.open[static_cast<size_t>(index)] ? "true" : "false");
        DrawnBoardTest::Refer(piece, "Off Scenario",
                              t.MakeTimedScenario("Off" + PieceName(index), kSwitchSeconds, lock));
        pieces.push_back(piece);
    }
    for (int index = 0; index < count; ++index)
        for (int reference : board.references[static_cast<size_t>(index)])
            AppendLibraryReference(pieces[static_cast<size_t>(index)], "References",
                                   pieces[static_cast<size_t>(reference)]);
    t.ListActions(lock, {"OnFinished"});
    t.WireRoom(lock);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Lock, ())
{
    const SLockBoard board = *GenLockBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLockBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.references.size(); ++index)
        drawn.pieces.push_back(PieceName(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, board.scramble); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_lock
