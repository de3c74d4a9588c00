// Symbol-tracing boards drawn at random, traced by mouse strokes without a
// ladle: one to three symbols of two to five pieces each (the same count in
// every symbol, as the next symbol is the board's own random choice), laid as
// walks on a grid of five columns by four rows, in a line, bent or closed, or
// scattered where a walk runs into itself; none or one mask per symbol (all
// have one or none: a stroke aims at the shown symbol's); one to three
// symbols to trace. A stroke starts on the board's empty left column and runs
// from cell middle to cell middle of the shown symbol's pieces, its mask or
// the empty column. The winning play traces the shown symbol's pieces in
// order, once per symbol to trace. The oracle plays the rule: entering the
// first piece lights it (a lit first piece restarts the attempt), entering
// the next piece after a lit one lights it, any other piece, leaving the
// mask, the empty column or the end of the stroke reset the attempt, except
// after the last piece lit; the board finishes when the last piece of the
// last symbol to trace has lit and the fade-out has run. Under a board whose
// pivot is centred the symbols stand half the board up and left, on its
// cells; a board showing a piece or the empty column off the screen or under
// the fixture's room is not counted. Not drawn: the ladle, symbols of one
// piece (they cannot be completed), pieces of other types, overlapping pieces
// of one symbol.
#include "minigames/library/minigames_xi/GrogMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnRoom.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kGrogCell = 50.0f;
constexpr float kGrogPiece = 40.0f;
constexpr int kGrogColumns = 6;
constexpr int kGrogRows = 4;
// Seconds of the pause and of each fade.
constexpr float kGrogPhase = 0.1f;
// The fixture's screen.
const vec2 kGrogScreen{1024.0f, 768.0f};
// A stroke's token: a piece's order number, the empty column or the mask.
constexpr int kGrogEmpty = -1;
constexpr int kGrogMask = -2;

struct SGrogBoard
{
    // Per symbol, its pieces' cells in order, and its mask's cell (-1 for none).
    std::vector<std::vector<int>> pieces;
    std::vector<int> masks;
    int toTrace = 1;
    std::vector<std::vector<int>> random;

    int Count() const { return static_cast<int>(pieces.front().size()); }
};

std::string GrogCellText(int cell)
{
    return "(" + std::to_string(cell % kGrogColumns) + "," + std::to_string(cell / kGrogColumns) + ")";
}

void showValue(const SGrogBoard& board, std::ostream& out)
{
    for (size_t symbol = 0; symbol < board.pieces.size(); ++symbol) {
        out << "symbol " << symbol << ":";
        for (int cell : board.pieces[symbol])
            out << " " << GrogCellText(cell);
        if (board.masks[symbol] >= 0)
            out << " mask " << GrogCellText(board.masks[symbol]);
        out << "; ";
    }
    out << board.toTrace << " to trace; random strokes";
    for (const auto& stroke : board.random) {
        out << " [";
        for (int token : stroke)
            out << " " << (token == kGrogEmpty ? "empty" : token == kGrogMask ? "mask" : std::to_string(token));
        out << " ]";
    }
}

// A walk over the cells right of the empty column: each step in its drawn
// direction, or to the first free cell when that one is taken.
std::vector<int> GrogWalk(int count, int start, const std::vector<int>& directions)
{
    const int dx[4] = {1, 0, -1, 0};
    const int dy[4] = {0, 1, 0, -1};
    auto inside = [](int column, int row) { return column >= 1 && column < kGrogColumns && row >= 0 && row < kGrogRows; };
    std::vector<int> cells{start};
    for (int index = 1; index < count; ++index) {
        const int at = cells.back();
        int next = -1;
        for (int turn = 0; turn < 4 && next < 0; ++turn) {
            const int side = (directions[static_cast<size_t>(index) % directions.size()] + turn) % 4;
            const int column = at % kGrogColumns + dx[side];
            const int row = at / kGrogColumns + dy[side];
            const int cell = row * kGrogColumns + column;
            if (inside(column, row) && std::find(cells.begin(), cells.end(), cell) == cells.end())
                next = cell;
        }
        for (int cell = 0; next < 0; ++cell)
            if (cell % kGrogColumns > 0 && std::find(cells.begin(), cells.end(), cell) == cells.end())
                next = cell;
        cells.push_back(next);
    }
    return cells;
}

rc::Gen<SGrogBoard> GenGrogBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 4), rc::gen::inRange(2, 6)), [](auto shape) {
        const int symbols = shape.first;
        const int count = shape.second;
        const auto cell = rc::gen::map(rc::gen::pair(rc::gen::inRange(1, kGrogColumns), rc::gen::inRange(0, kGrogRows)),
                                       [](auto at) { return at.second * kGrogColumns + at.first; });
        const auto symbol = rc::gen::apply(
            [count](int start, std::vector<int> directions, int mask) {
                std::vector<int> cells = GrogWalk(count, start, directions);
                // The mask on the first free cell from the drawn one.
                int at = -1;
                for (int tried = 0; at < 0; ++tried) {
                    const int candidate = (mask + tried) % (kGrogColumns * kGrogRows);
                    if (candidate % kGrogColumns > 0 &&
                        std::find(cells.begin(), cells.end(), candidate) == cells.end())
                        at = candidate;
                }
                return std::make_pair(cells, at);
            },
            cell, rc::gen::nonEmpty(rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 4))), cell);
        return rc::gen::apply(
            [](std::vector<std::pair<std::vector<int>, int>> made, bool masked, int toTrace,
               std::vector<std::vector<int>> random) {
                SGrogBoard board;
                for (auto& [cells, mask] : made) {
                    board.pieces.push_back(cells);
                    board.masks.push_back(masked ? mask : -1);
                }
                board.toTrace = toTrace;
                board.random = std::move(random);
                return board;
            },
            rc::gen::container<std::vector<std::pair<std::vector<int>, int>>>(static_cast<size_t>(symbols), symbol),
            rc::gen::arbitrary<bool>(), rc::gen::inRange(1, 4),
            rc::gen::resize(5, rc::gen::container<std::vector<std::vector<int>>>(rc::gen::nonEmpty(
                                   rc::gen::resize(7, rc::gen::container<std::vector<int>>(
                                                          rc::gen::inRange(kGrogMask, count)))))));
    });
}

// The attempt on the shown symbol, the symbols completed and the finish.
struct SGrogOracle
{
    const SGrogBoard* board = nullptr;
    std::vector<bool> lit;
    // The last piece lit: the pause and the fades run after the stroke.
    bool complete = false;
    int completed = 0;
    bool finished = false;
    // What the pointer is on: a token, or none.
    int focus = kGrogEmpty;

    void Reset()
    {
        if (!complete)
            std::fill(lit.begin(), lit.end(), false);
    }
    void Enter(int piece)
    {
        if (complete)
            return;
        if (piece == 0) {
            if (lit[0])
                Reset();
            lit[0] = true;
            return;
        }
        if (lit[static_cast<size_t>(piece) - 1] && !lit[static_cast<size_t>(piece)]) {
            lit[static_cast<size_t>(piece)] = true;
            complete = piece == board->Count() - 1;
        } else {
            Reset();
        }
    }
    // The pointer moved onto the token.
    void Track(int token)
    {
        if (token == kGrogEmpty || (token == kGrogMask && board->masks.front() < 0)) {
            focus = kGrogEmpty;
            Reset();
            return;
        }
        if (token == focus)
            return;
        if (token >= 0)
            Enter(token);
        if (focus == kGrogMask)
            Reset();
        focus = token;
    }
    // A whole stroke; whether it completed the symbol.
    bool Stroke(const std::vector<int>& tokens)
    {
        if (finished)
            return false;
        Track(kGrogEmpty);
        for (int token : tokens)
            Track(token);
        Reset();
        if (!complete)
            return false;
        complete = false;
        ++completed;
        finished = completed == board->toTrace;
        std::fill(lit.begin(), lit.end(), false);
        return true;
    }
};

std::string GrogPiecePath(int symbol, int token)
{
    return "Symbols.S" + std::to_string(symbol) + (token == kGrogMask ? ".Mask" : ".P" + std::to_string(token));
}

// The board's point at the middle of the cell.
vec2 GrogCellMiddle(DrawnBoardTest& t, int column, int row)
{
    return t.Point(t.BoardPath(), {(kGrogCell * (static_cast<float>(column) + 0.5f)) / (kGrogCell * kGrogColumns),
                                   (kGrogCell * (static_cast<float>(row) + 0.5f)) / (kGrogCell * kGrogRows)});
}

SDrawnSteps GrogStrokes(DrawnBoardTest& t, const SGrogBoard& board, const std::vector<std::vector<int>>& strokes)
{
    // Every stroke starts on the empty column: a board that shows it off the
    // screen or under the fixture's room is not counted.
    for (int row = 0; row < kGrogRows; ++row) {
        const vec2 middle = GrogCellMiddle(t, 0, row);
        RC_PRE(Kelvo::Test::AllOnScreen({middle}, kGrogScreen, 4.0f) && ClearOfRoom(t, middle) > 0.0f);
    }
    SGrogOracle oracle{&board, std::vector<bool>(static_cast<size_t>(board.Count()), false)};
    SDrawnSteps play;
    for (const std::vector<int>& tokens : strokes) {
        const bool completes = oracle.Stroke(tokens);
        Kelvo::Test::SPlayStep step;
        step.what = "a stroke over";
        for (int token : tokens)
            step.what += " " + std::to_string(token);
        const bool masked = board.masks.front() >= 0;
        step.act = [&t, tokens, masked] {
            auto grog = t.At<CGrogMinigame>(t.BoardPath());
            RC_ASSERT(grog != nullptr);
            const int symbol = grog->GetActiveSymbol();
            // On the empty column first, so the stroke is the board's and
            // the pointer is on no piece.
            std::vector<vec2> points{GrogCellMiddle(t, 0, 0), GrogCellMiddle(t, 0, 1), GrogCellMiddle(t, 0, 2)};
            int row = 0;
            for (int token : tokens) {
                if (token == kGrogEmpty || (token == kGrogMask && !masked) || symbol < 0)
                    points.push_back(GrogCellMiddle(t, 0, row++ % kGrogRows));
                else
                    points.push_back(t.Centre(t.PiecePath(GrogPiecePath(symbol, token))));
            }
            t.MouseDrag(points);
        };
        const int phases = static_cast<int>(3.0f * kGrogPhase * 60.0f);
        step.waitFrames = completes ? phases + 8 : 2;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildGrogBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SGrogBoard& board,
                    bool pivotCentred)
{
    const vec2 size{kGrogCell * kGrogColumns, kGrogCell * kGrogRows};
    auto grog = t.Placed<CGrogMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(grog != nullptr);
    // The containers take no input: a stroke is the board's. A child is
    // placed from its parent's pivot: under a board whose pivot is centred
    // the pieces stand half the board up and left, on the board's cells.
    auto symbols = t.Placed<CPanel>("Symbols", grog, pivotCentred ? size * -0.5f : vec2(), {0.0f, 0.0f});
    RC_ASSERT(symbols != nullptr);
    t.Refer(grog, "Symbols parent", symbols);
    SetLibraryField(grog, "Symbols to generate", std::to_string(board.toTrace));
    SetLibraryField(grog, "Fade time", std::to_string(kGrogPhase));
    SetLibraryField(grog, "Switch delay", std::to_string(kGrogPhase));
    const float margin = (kGrogCell - kGrogPiece) * 0.5f;
    auto place = [&](const std::string& name, const std::shared_ptr<CHierarchyObject>& group, int cell, int order,
                     int type) {
        auto piece = t.Placed<CGrogFocusObject>(
            name, group,
            {kGrogCell * static_cast<float>(cell % kGrogColumns) + margin,
             kGrogCell * static_cast<float>(cell / kGrogColumns) + margin},
            {kGrogPiece, kGrogPiece});
        RC_ASSERT(piece != nullptr);
        if (order >= 0)
            SetLibraryField(piece, "Order number", std::to_string(order));
        SetLibraryField(piece, "Type", std::to_string(type));
    };
    for (size_t symbol = 0; symbol < board.pieces.size(); ++symbol) {
        auto group = t.Placed<CPanel>("S" + std::to_string(symbol), symbols, {0.0f, 0.0f}, {0.0f, 0.0f});
        RC_ASSERT(group != nullptr);
        // Only the shown symbol is visible.
        group->SetVisible(false);
        for (size_t piece = 0; piece < board.pieces[symbol].size(); ++piece)
            place("P" + std::to_string(piece), group, board.pieces[symbol][piece], static_cast<int>(piece), 1);
        if (board.masks[symbol] >= 0)
            place("Mask", group, board.masks[symbol], -1, 0);
    }
    t.ListActions(grog, {"OnFinished"});
    t.WireRoom(grog);
}

SDrawnBoard DrawnGrog(const SGrogBoard& board, const Kelvo::Test::SDrawnParents& parents, uint32_t seed)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.seed = seed;
    drawn.build = [board, centred = parents.boardPivotCentred](DrawnBoardTest& t,
                                                               const std::shared_ptr<CHierarchyObject>& parent) {
        BuildGrogBoard(t, parent, board, centred);
    };
    std::vector<int> order;
    for (int piece = 0; piece < board.Count(); ++piece)
        order.push_back(piece);
    const std::vector<std::vector<int>> winning(static_cast<size_t>(board.toTrace), order);
    drawn.winning = [board, winning](DrawnBoardTest& t) { return GrogStrokes(t, board, winning); };
    drawn.random = [board](DrawnBoardTest& t) { return GrogStrokes(t, board, board.random); };
    // The strokes aim at the pieces' middles.
    for (size_t symbol = 0; symbol < board.pieces.size(); ++symbol) {
        for (size_t piece = 0; piece < board.pieces[symbol].size(); ++piece)
            drawn.pieces.push_back(GrogPiecePath(static_cast<int>(symbol), static_cast<int>(piece)));
        if (board.masks[symbol] >= 0)
            drawn.pieces.push_back(GrogPiecePath(static_cast<int>(symbol), kGrogMask));
    }
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Grog, ())
{
    const SGrogBoard board = *GenGrogBoard();
    RC_TAG(static_cast<int>(board.pieces.size()), board.Count(), board.masks.front() >= 0 ? "masked" : "unmasked");
    const Kelvo::Test::SDrawnParents parents = *Kelvo::Test::GenDrawnParents();
    CheckBoard(DrawnGrog(board, parents, *rc::gen::inRange<uint32_t>(1, 100000).as("seed")));
}

// The board whose second piece once lay above the screen: one symbol of two
// pieces along the top row, both parents turned at their corners (half a
// turn scaled 1.62, then 1.358 rad scaled 1.05), the board's pivot centred.
// Only the breaks are drawn.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, GrogTurnedWithAPieceAboveTheScreen, ())
{
    SGrogBoard board;
    board.pieces = {{3, 4}};
    board.masks = {-1};
    board.toTrace = 1;
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, 3.14159f, {1.62f, 1.62f}});
    parents.levels.push_back({false, 1.35787f, {1.05f, 1.05f}});
    parents.boardPivotCentred = true;
    CheckBoard(DrawnGrog(board, parents, 1));
}

} // namespace
} // namespace Kelvo::test
