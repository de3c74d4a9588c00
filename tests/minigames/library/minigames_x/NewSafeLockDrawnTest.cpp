// Combination dials drawn at random: five symbols of either direction and
// any digit, each turned to the short way, with a full turn more, or by a
// full turn where the dial already shows its digit; random turns of either
// direction up to a turn and a half, presses in place and resets. The oracle
// plays the rule: a turn by whole digits moves the digit at the mark (a
// clockwise turn lowers it) and, unless it turned by none, enters that digit
// with the turn's direction; the fifth symbol locks the dial and the board
// finishes when the five match the solution; a reset before the win clears
// the symbols and spins the dial back to 0, and after the win does nothing.
// Not drawn: malformed solution texts, the rotation gesture, labels' own
// texts per digit.
#include "minigames/library/minigames_x/SafeLockDial.h"

#include "tests/minigames/framework/DrawnDials.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// A snap of at most half a digit at half a turn a second; a spin back takes
// six frames a digit, the short way.
constexpr int kSnapFrames = 10;
constexpr int kSpinFramesPerDigit = 6;

struct SDialSymbol
{
    bool left = false;
    int digit = 0;
};

struct SCombinationBoard
{
    std::array<SDialSymbol, 5> solution{};
    // Per symbol: a full turn more when set.
    std::array<bool, 5> extra{};
    std::vector<SDialMove> random;
};

std::string SymbolText(const SDialSymbol& symbol)
{
    return (symbol.left ? "L" : "R") + std::to_string(symbol.digit);
}

void showValue(const SCombinationBoard& board, std::ostream& out)
{
    out << "solution";
    for (const SDialSymbol& symbol : board.solution)
        out << " " << SymbolText(symbol);
    out << ", full turns more";
    for (bool extra : board.extra)
        out << " " << extra;
    out << "; random";
    for (const SDialMove& move : board.random)
        out << " " << (move.reset ? std::string("reset") : std::to_string(move.digits));
}

rc::Gen<SDialSymbol> GenSymbol()
{
    return rc::gen::apply([](bool left, int digit) { return SDialSymbol{left, digit}; }, rc::gen::arbitrary<bool>(),
                          rc::gen::resize(100, rc::gen::inRange(0, 10)));
}

rc::Gen<SCombinationBoard> GenCombinationBoard()
{
    const auto move = rc::gen::apply([](int digits, bool reset) { return SDialMove{digits, reset}; },
                                     rc::gen::inRange(-15, 16),
                                     rc::gen::map(rc::gen::inRange(0, 6), [](int n) { return n == 0; }));
    return rc::gen::apply(
        [](SDialSymbol a, SDialSymbol b, SDialSymbol c, SDialSymbol d, SDialSymbol e, bool x1, bool x2, bool x3,
           bool x4, bool x5, std::vector<SDialMove> random) {
            return SCombinationBoard{{a, b, c, d, e}, {x1, x2, x3, x4, x5}, std::move(random)};
        },
        GenSymbol(), GenSymbol(), GenSymbol(), GenSymbol(), GenSymbol(), rc::gen::arbitrary<bool>(),
        rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(), rc::gen::arbitrary<bool>(),
        rc::gen::arbitrary<bool>(), rc::gen::resize(6, rc::gen::container<std::vector<SDialMove>>(move)));
}

struct SCombinationOracle
{
    const SCombinationBoard& board;
    int digit = 0;
    int entered = 0;
    bool corrupted = false;
    bool locked = false;
    bool finished = false;

    void Move(const SDialMove& move)
    {
        if (move.reset) {
            if (!finished) {
                digit = 0;
                entered = 0;
                corrupted = false;
                locked = false;
            }
            return;
        }
        if (locked || move.digits == 0)
            return;
        digit = ((digit - move.digits) % 10 + 10) % 10;
        const SDialSymbol symbol{move.digits < 0, digit};
        if (SymbolText(symbol) != SymbolText(board.solution[static_cast<size_t>(entered)]))
            corrupted = true;
        locked = ++entered == 5;
        finished = locked && !corrupted;
    }
};

SDrawnSteps CombinationMoves(DrawnBoardTest& t, const SCombinationBoard& board, const std::vector<SDialMove>& moves)
{
    SCombinationOracle oracle{board};
    SDrawnSteps play;
    for (const SDialMove& move : moves) {
        const int back = std::min(oracle.digit, 10 - oracle.digit);
        play.steps.push_back(DialStep(t, move, move.reset ? back * kSpinFramesPerDigit + 4 : kSnapFrames));
        oracle.Move(move);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<SDialMove> CombinationTurns(const SCombinationBoard& board)
{
    std::vector<SDialMove> moves;
    int shown = 0;
    for (size_t place = 0; place < 5; ++place) {
        const SDialSymbol& symbol = board.solution[place];
        int turn = symbol.left ? -((symbol.digit - shown + 10) % 10) : (shown - symbol.digit + 10) % 10;
        const int full = symbol.left ? -10 : 10;
        if (turn == 0 || board.extra[place])
            turn += full;
        moves.push_back({turn, false});
        shown = symbol.digit;
    }
    return moves;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, NewSafeLock, ())
{
    const SCombinationBoard board = *GenCombinationBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildDialBoard(t, parent, [&t, &board](const std::shared_ptr<CHierarchyObject>& minigame) {
            auto dial = t.Make<CNewSafeLockMinigame>("Dial", minigame);
            RC_ASSERT(dial != nullptr);
            for (size_t place = 0; place < 5; ++place)
                SetLibraryField(dial, "Solution" + std::to_string(place + 1), SymbolText(board.solution[place]));
            return dial;
        });
    };
    drawn.pieces = DialPieces();
    drawn.pieceSpots = DialRimSpots();
    drawn.winning = [board](DrawnBoardTest& t) { return CombinationMoves(t, board, CombinationTurns(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return CombinationMoves(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
