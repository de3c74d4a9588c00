// Simple safe dials drawn at random: any five digits, either first
// direction, turned to each digit the short way, with a full turn more, or
// by a press in place where the dial already shows it; random turns of
// either direction up to a turn and a half, presses in place and resets. The
// oracle plays the rule: the first turn of a press chooses its direction
// when none is required, only turns in the required direction move the dial,
// a release enters the digit at the mark with that direction (counter-
// clockwise when none was chosen) and makes the other direction required;
// the board finishes when the fifth symbol completes the code without a
// wrong one; a reset clears everything. Not drawn: dials of other than ten
// positions and sequences with the step sound.
#include "minigames/library/minigames_x/SimpleSafeLock.h"

#include "tests/minigames/framework/DrawnDials.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Frames after a release: the dial stands on its digit at once.
constexpr int kSimpleDialFrames = 2;

struct SSimpleDialBoard
{
    // 1 clockwise, 2 counter-clockwise.
    int firstRotation = 1;
    std::array<int, 5> solution{};
    // Per symbol: a full turn more, or a press in place where it may be.
    std::array<int, 5> extra{};
    std::vector<SDialMove> random;
};

void showValue(const SSimpleDialBoard& board, std::ostream& out)
{
    out << "first " << (board.firstRotation == 1 ? "clockwise" : "counter-clockwise") << ", solution";
    for (int digit : board.solution)
        out << " " << digit;
    out << ", extras";
    for (int extra : board.extra)
        out << " " << extra;
    out << "; random";
    for (const SDialMove& move : board.random)
        out << " " << (move.reset ? std::string("reset") : std::to_string(move.digits));
}

rc::Gen<SDialMove> GenDialMove()
{
    return rc::gen::apply([](int digits, bool reset) { return SDialMove{digits, reset}; },
                          rc::gen::inRange(-15, 16), rc::gen::map(rc::gen::inRange(0, 6), [](int n) { return n == 0; }));
}

rc::Gen<SSimpleDialBoard> GenSimpleDialBoard()
{
    const auto digit = rc::gen::resize(100, rc::gen::inRange(0, 10));
    return rc::gen::apply(
        [](int first, std::array<int, 5> solution, std::array<int, 5> extra, std::vector<SDialMove> random) {
            return SSimpleDialBoard{first, solution, extra, std::move(random)};
        },
        rc::gen::element(1, 2),
        rc::gen::apply([](int a, int b, int c, int d, int e) { return std::array<int, 5>{a, b, c, d, e}; }, digit,
                       digit, digit, digit, digit),
        rc::gen::apply([](int a, int b, int c, int d, int e) { return std::array<int, 5>{a, b, c, d, e}; },
                       rc::gen::inRange(0, 3), rc::gen::inRange(0, 3), rc::gen::inRange(0, 3), rc::gen::inRange(0, 3),
                       rc::gen::inRange(0, 3)),
        rc::gen::resize(8, rc::gen::container<std::vector<SDialMove>>(GenDialMove())));
}

struct SSimpleDialOracle
{
    const SSimpleDialBoard& board;
    // The position index: the dial shows (10 - position) mod 10.
    int position = 0;
    int required = 0;
    int entered = 0;
    bool corrupted = false;
    bool finished = false;

    int Digit() const { return (10 - position) % 10; }

    void Move(const SDialMove& move)
    {
        if (move.reset) {
            position = 0;
            required = 0;
            entered = 0;
            corrupted = false;
            return;
        }
        if (required == 0 && move.digits != 0)
            required = move.digits > 0 ? 1 : 2;
        if ((move.digits > 0 && required == 1) || (move.digits < 0 && required == 2))
            position = ((position + move.digits) % 10 + 10) % 10;
        if (required == 0)
            required = 2;
        if (entered == 5)
            return;
        if (entered == 0 && required != board.firstRotation)
            corrupted = true;
        if (Digit() != board.solution[static_cast<size_t>(entered)])
            corrupted = true;
        ++entered;
        finished = finished || (entered == 5 && !corrupted);
        required = required == 2 ? 1 : 2;
    }
};

SDrawnSteps DialMoves(DrawnBoardTest& t, const SSimpleDialBoard& board, const std::vector<SDialMove>& moves)
{
    SSimpleDialOracle oracle{board};
    SDrawnSteps play;
    for (const SDialMove& move : moves) {
        play.steps.push_back(DialStep(t, move, kSimpleDialFrames));
        oracle.Move(move);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// Each digit in its direction: clockwise lowers the digit shown.
std::vector<SDialMove> WinningTurns(const SSimpleDialBoard& board)
{
    std::vector<SDialMove> moves;
    int shown = 0;
    int direction = board.firstRotation;
    for (size_t place = 0; place < 5; ++place) {
        const int digit = board.solution[place];
        const int extra = board.extra[place];
        int turn = direction == 1 ? (shown - digit + 10) % 10 : -((digit - shown + 10) % 10);
        // A press in place enters the shown digit when the direction is
        // required already or is the counter-clockwise default.
        const bool inPlace = turn == 0 && extra == 2 && (place > 0 || direction == 2);
        if (turn == 0 && !inPlace)
            turn = direction == 1 ? 10 : -10;
        else if (extra == 1)
            turn += direction == 1 ? 10 : -10;
        moves.push_back({turn, false});
        shown = digit;
        direction = direction == 1 ? 2 : 1;
    }
    return moves;
}

void BuildSimpleDial(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SSimpleDialBoard& board)
{
    BuildDialBoard(t, parent, [&t, &board](const std::shared_ptr<CHierarchyObject>& minigame) {
        auto dial = t.Make<CSafeLock>("Dial", minigame);
        RC_ASSERT(dial != nullptr);
        SetLibraryField(dial, "FirstRotation", std::to_string(board.firstRotation));
        for (size_t place = 0; place < 5; ++place)
            SetLibraryField(dial, "Solution" + std::to_string(place + 1), std::to_string(board.solution[place]));
        return dial;
    });
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, SafeLock, ())
{
    const SSimpleDialBoard board = *GenSimpleDialBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildSimpleDial(t, parent, board);
    };
    drawn.pieces = DialPieces();
    drawn.pieceSpots = DialRimSpots();
    drawn.winning = [board](DrawnBoardTest& t) { return DialMoves(t, board, WinningTurns(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return DialMoves(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
