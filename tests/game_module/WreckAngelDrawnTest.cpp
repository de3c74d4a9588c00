// Wreck-angel boards drawn at random: one piece to four in a row, each with
// its two watched connection indices (0 to 4) and three gem names, and the
// twelve notifiers of the six connections each watching a drawn piece and
// side. The gem names come from a drawn solution: every two gems that the
// solution turns towards the two notifiers of one connection share a name, the
// other gems take any of three names. A board starts in drawn states; the
// winning play clicks each piece down to its solved state. The oracle plays
// the rule: a click turns the piece one state down (0 to 2), and the board
// finishes at the end of the first turn after which both notifiers of every
// connection show the same gem name. Every click waits the turn out, so the
// generator never draws a click on a turning piece; a random start state
// (Initial state below 0) is not drawn.
#include "game_module/WreckAngelMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_wreck_angel {
namespace {

constexpr float kCell = 70.0f;
constexpr float kPiece = 50.0f;
constexpr float kNotifier = 10.0f;
constexpr int kNotifiers = 12;
// A turn lasts three frames; a click waits it out with frames to spare.
constexpr float kTurnSeconds = 0.05f;
constexpr int kTurnFrames = 5;

struct SAngelPiece
{
    int first = 0;
    int second = 1;
    std::array<std::string, 3> gems;
    int start = 0;
    int solved = 0;
};

struct SAngelBoard
{
    std::vector<SAngelPiece> pieces;
    // Per notifier, 1a, 1b, 2a ... 6b: its piece and its "WreckAngel connection".
    std::vector<std::pair<int, int>> notifiers;
    std::vector<int> random;
};

void showValue(const SAngelBoard& board, std::ostream& out)
{
    out << board.pieces.size() << " pieces:";
    for (const SAngelPiece& piece : board.pieces)
        out << " [connections " << piece.first << "," << piece.second << " gems " << piece.gems[0] << piece.gems[1]
            << piece.gems[2] << " state " << piece.start << " solved " << piece.solved << "]";
    out << "; notifiers:";
    for (const auto& [piece, side] : board.notifiers)
        out << " " << piece << "/" << side;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

// The gem field a connection index shows in a state.
int GemIndex(int connection, int state)
{
    int d = connection - state;
    while (d < 0)
        d += 3;
    return d == 1 ? 1 : d == 2 ? 2 : 0;
}

int WatchedConnection(const SAngelBoard& board, int notifier)
{
    const auto& [piece, side] = board.notifiers[static_cast<size_t>(notifier)];
    const SAngelPiece& watched = board.pieces[static_cast<size_t>(piece)];
    return side == 0 ? watched.first : watched.second;
}

int Find(std::vector<int>& parents, int at)
{
    while (parents[static_cast<size_t>(at)] != at)
        at = parents[static_cast<size_t>(at)];
    return at;
}

// Names the gems so the solved states match every connection: the gems shown
// at each connection share one name, drawn from the names given per gem.
SAngelBoard Named(SAngelBoard board, const std::vector<int>& names)
{
    const int gems = static_cast<int>(board.pieces.size()) * 3;
    std::vector<int> parents(static_cast<size_t>(gems));
    std::iota(parents.begin(), parents.end(), 0);
    const auto shown = [&board](int notifier) {
        const int piece = board.notifiers[static_cast<size_t>(notifier)].first;
        return piece * 3 + GemIndex(WatchedConnection(board, notifier),
                                    board.pieces[static_cast<size_t>(piece)].solved);
    };
    for (int connection = 0; connection < 6; ++connection)
        parents[static_cast<size_t>(Find(parents, shown(connection * 2)))] = Find(parents, shown(connection * 2 + 1));
    for (int gem = 0; gem < gems; ++gem)
        board.pieces[static_cast<size_t>(gem / 3)].gems[static_cast<size_t>(gem % 3)] =
            std::string(1, static_cast<char>('x' + names[static_cast<size_t>(Find(parents, gem))]));
    return board;
}

rc::Gen<SAngelBoard> GenAngelBoard()
{
    return rc::gen::mapcat(UniformIn(1, 5), [](int count) {
        const auto piece = rc::gen::apply(
            [](int first, int second, int start, int solved) {
                return SAngelPiece{first, second, {}, start, solved};
            },
            UniformIn(0, 5), UniformIn(0, 5), UniformIn(0, 3), UniformIn(0, 3));
        return rc::gen::apply(
            [](std::vector<SAngelPiece> pieces, std::vector<std::pair<int, int>> notifiers, std::vector<int> names,
               std::vector<int> random) {
                return Named(SAngelBoard{std::move(pieces), std::move(notifiers), std::move(random)}, names);
            },
            rc::gen::container<std::vector<SAngelPiece>>(static_cast<size_t>(count), piece),
            rc::gen::container<std::vector<std::pair<int, int>>>(
                kNotifiers, rc::gen::pair(UniformIn(0, count), UniformIn(0, 3))),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(count) * 3, UniformIn(0, 3)),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(UniformIn(0, count))));
    });
}

struct SAngelOracle
{
    std::vector<int> states;
    bool finished = false;

    void Press(const SAngelBoard& board, int piece)
    {
        if (!finished)
            states[static_cast<size_t>(piece)] = (states[static_cast<size_t>(piece)] + 2) % 3;
        finished = finished || Matched(board);
    }
    std::string Shown(const SAngelBoard& board, int notifier) const
    {
        const int piece = board.notifiers[static_cast<size_t>(notifier)].first;
        return board.pieces[static_cast<size_t>(piece)].gems[static_cast<size_t>(
            GemIndex(WatchedConnection(board, notifier), states[static_cast<size_t>(piece)]))];
    }
    bool Matched(const SAngelBoard& board) const
    {
        for (int connection = 0; connection < 6; ++connection)
            if (Shown(board, connection * 2) != Shown(board, connection * 2 + 1))
                return false;
        return true;
    }
};

SAngelOracle Start(const SAngelBoard& board)
{
    SAngelOracle oracle;
    for (const SAngelPiece& piece : board.pieces)
        oracle.states.push_back(piece.start);
    return oracle;
}

// Each piece clicked down from its start to its solved state.
std::vector<int> Solution(const SAngelBoard& board)
{
    std::vector<int> clicks;
    for (size_t index = 0; index < board.pieces.size(); ++index)
        for (int turn = 0; turn < (board.pieces[index].start - board.pieces[index].solved + 3) % 3; ++turn)
            clicks.push_back(static_cast<int>(index));
    return clicks;
}

std::string PieceName(int index)
{
    return "P" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SAngelBoard& board, const std::vector<int>& clicks)
{
    return PressSteps(t, Start(board), board, clicks, PieceName, kTurnFrames);
}

void BuildAngelBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SAngelBoard& board)
{
    const int count = static_cast<int>(board.pieces.size());
    auto angel = t.Placed<CWreckAngelMinigame>("Board", parent, {0.0f, 0.0f},
                                               {kCell * static_cast<float>(count), kCell + kNotifier * 3.0f});
    RC_ASSERT(angel != nullptr);
    std::vector<std::shared_ptr<CWreckAngelObject>> pieces;
    for (int index = 0; index < count; ++index) {
        const SAngelPiece& drawn = board.pieces[static_cast<size_t>(index)];
        const float margin = (kCell - kPiece) * 0.5f;
        auto piece = t.Placed<CWreckAngelObject>(PieceName(index), angel,
                                                 {kCell * static_cast<float>(index) + margin, margin},
                                                 {kPiece, kPiece});
        RC_ASSERT(piece != nullptr);
        // Turned about its middle, it stays where it is drawn.
        piece->SetPivotInCenter(true);
        SetLibraryField(piece, "First connection", std::to_string(drawn.first));
        SetLibraryField(piece, "Second connection", std::to_string(drawn.second));
        SetLibraryField(piece, "First gem", drawn.gems[0]);
        SetLibraryField(piece, "Second gem", drawn.gems[1]);
        SetLibraryField(piece, "Third gem", drawn.gems[2]);
        SetLibraryField(piece, "Rotation time", std::to_string(kTurnSeconds));
        SetLibraryField(piece, "Initial state", std::to_string(drawn.start));
        pieces.push_back(piece);
    }
    for (int index = 0; index < kNotifiers; ++index) {
        const auto& [piece, side] = board.notifiers[static_cast<size_t>(index)];
        const std::string name = std::to_string(index / 2 + 1) + (index % 2 == 0 ? "a" : "b");
        auto notifier = t.Placed<CWreckAngelNotifier>(
            "N" + name, angel, {kNotifier * static_cast<float>(index), kCell + kNotifier}, {kNotifier, kNotifier});
        RC_ASSERT(notifier != nullptr);
        DrawnBoardTest::Refer(notifier, "WreckAngel object", pieces[static_cast<size_t>(piece)]);
        SetLibraryField(notifier, "WreckAngel connection", std::to_string(side));
        DrawnBoardTest::Refer(angel, "WreckAngelNotifier" + name, notifier);
    }
    t.ListActions(angel, {"OnFinished"});
    t.WireRoom(angel);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, WreckAngel, ())
{
    const SAngelBoard board = *GenAngelBoard();
    RC_CLASSIFY(Start(board).Matched(board), "drawn matched");
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildAngelBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.pieces.size(); ++index)
        drawn.pieces.push_back(PieceName(static_cast<int>(index)));
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, Solution(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_wreck_angel
