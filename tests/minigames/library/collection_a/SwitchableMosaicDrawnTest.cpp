// Switchable mosaic boards drawn at random: grids of one cell to seven by
// seven (one tile, one row, one column included) with a main area of any
// size and place inside them (touching the grid's edges or not, so arms of
// no cells to six), big and small tiles of drawn sizes (a small tile as big
// as a big one included), gaps and margins of none to thirty points (a
// margin narrower than the gap included), one type to four. The goal is a
// drawn arrangement; the required positions are a drawn choice of its cross
// cells with their goal types, with "One Type" on or off, now and then with
// an entry on a cell that holds no tile or one that is no position; a goal
// that only one type can win has a main area of one type and "One Type" on.
// The start is the goal scrambled by drawn moves: rows and columns of the
// main area dragged by a main tile (taken at its middle or near a corner)
// a drawn number of quarter cells, slanted or not, and commands sent by
// buttons ("h" or "v", a line through the main area, a cell either way).
// The winning play undoes the scramble, each move by its inverse in reverse
// order: a drag the other way, a command "h:l:a" by "v:l:-a". The oracle
// plays the rule: a drag moves the line the pointer takes (a row when it
// goes more across than down) by one cell each time it passes six tenths of
// a cell, the end tile wrapping to the other end; a drag from an arm tile
// moves nothing; a command moves its line and then the other line of the
// same index, each by a cell when the amount passes six tenths of one (one
// cell at most) and only when it is a line through the main area; once
// every tile rests the board finishes when every required cell holds its
// type, or with "One Type" when the main area shows one type; a finished
// board takes nothing more. A random play drags from any tile of the cross
// and sends any command, of a quarter cell to two, lines past the grid
// included. A board scrambled back to a win counts only with one type. Not
// drawn: main areas reaching past the grid, of no cells or from a cell
// before it, small tiles larger than big ones, margins below zero, drags
// exactly as far across as down, moves while tiles still slide, a reset.
#include "minigames/library/collection_a/SwitchableMosaicMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/UniformDraws.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_mosaic {
namespace {

// A drag or a command glides or jumps its line and settles well within
// these: a command of a whole cell jumps both its lines, one of another
// amount glides them, the slowest small tile a third of a second a line.
constexpr int kDragFrames = 30;
constexpr int kCommandFrames = 12;
constexpr int kGlidingCommandFrames = 45;
// The command buttons stand in a column at the screen's right edge.
constexpr float kButtonX = 996.0f;
constexpr float kButtonSize = 20.0f;
constexpr float kButtonPitch = 24.0f;
const vec2 kScreen{1024.0f, 768.0f};
constexpr float kScreenMargin = 4.0f;

struct SMove
{
    // Sent by a button, else dragged.
    bool command = false;
    // A drag along a column; a command whose first line is the column ("v").
    bool column = false;
    // A drag's cell, where it takes the tile; a command's line is x.
    int x = 0;
    int y = 0;
    // How far along its line, in quarter cells.
    int amount = 4;
    // A drag's slant: across its line, in quarters of how far it goes along.
    int slant = 0;
    // Where a drag takes its tile, across and down, in tenths of its size.
    int grab = 5;
};

struct SShape
{
    int width = 1;
    int height = 1;
    int columns = 1;
    int rows = 1;
    int firstX = 0;
    int firstY = 0;
};

struct SMosaicBoard
{
    SShape shape;
    int types = 1;
    vec2 big{40.0f, 40.0f};
    vec2 small{20.0f, 20.0f};
    int space = 0;
    // Top, left, bottom, right.
    std::vector<int> margins{0, 0, 0, 0};
    // The goal's types by cell, row by row (cells off the cross unused).
    std::vector<int> goal;
    std::vector<bool> required;
    bool oneType = false;
    // A required position on a cell that holds no tile, and an entry that
    // is no position.
    bool unreachable = false;
    bool malformed = false;
    std::vector<SMove> scramble;
    std::vector<SMove> random;
};

bool IsMain(const SShape& s, int x, int y)
{
    return x >= s.firstX && x < s.firstX + s.columns && y >= s.firstY && y < s.firstY + s.rows;
}

bool IsCross(const SShape& s, int x, int y)
{
    const bool inGrid = x >= 0 && y >= 0 && x < s.width && y < s.height;
    return inGrid && ((x >= s.firstX && x < s.firstX + s.columns) || (y >= s.firstY && y < s.firstY + s.rows));
}

std::vector<std::pair<int, int>> CrossCells(const SShape& s)
{
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (IsCross(s, x, y))
                cells.emplace_back(x, y);
    return cells;
}

// A cell that holds no tile: off the cross when the grid has such a cell,
// else past the grid.
std::pair<int, int> EmptyCell(const SShape& s)
{
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (!IsCross(s, x, y))
                return {x, y};
    return {s.width, 0};
}

std::string CommandText(const SMove& move)
{
    std::ostringstream cells;
    cells << static_cast<float>(move.amount) / 4.0f;
    return std::string(move.column ? "v" : "h") + ":" + std::to_string(move.x) + ":" + cells.str();
}

std::string MoveText(const SMove& move)
{
    if (move.command)
        return CommandText(move);
    return std::string(move.column ? "column" : "row") + " from " + std::to_string(move.x) + "," +
           std::to_string(move.y) + " by " + std::to_string(move.amount) + "/4" +
           (move.slant != 0 ? " slant " + std::to_string(move.slant) + "/4" : "") +
           (move.grab != 5 ? " taken at " + std::to_string(move.grab) + "/10" : "");
}

SMove Inverse(const SMove& move)
{
    SMove inverse = move;
    inverse.amount = -move.amount;
    // A command's two lines come back in the other order.
    if (move.command)
        inverse.column = !move.column;
    return inverse;
}

std::vector<SMove> Undoing(const std::vector<SMove>& moves)
{
    std::vector<SMove> undo;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        undo.push_back(Inverse(*it));
    return undo;
}

void showValue(const SMosaicBoard& board, std::ostream& out)
{
    const SShape& s = board.shape;
    out << s.width << " x " << s.height << " cells, main " << s.columns << " x " << s.rows << " at " << s.firstX
        << "," << s.firstY << "; " << board.types << " types; big " << board.big.x << "x" << board.big.y
        << ", small " << board.small.x << "x" << board.small.y << ", space " << board.space << ", margins";
    for (int margin : board.margins)
        out << " " << margin;
    out << "; goal";
    for (const auto& [x, y] : CrossCells(s))
        out << " " << board.goal[static_cast<size_t>(y * s.width + x)];
    out << "; required";
    for (const auto& [x, y] : CrossCells(s))
        if (board.required[static_cast<size_t>(y * s.width + x)])
            out << " " << x << "," << y;
    out << (board.unreachable ? " and an empty cell" : "") << (board.malformed ? " and a malformed entry" : "")
        << (board.oneType ? "; one type" : "") << "; scramble";
    for (const SMove& move : board.scramble)
        out << " [" << MoveText(move) << "]";
    out << "; random";
    for (const SMove& move : board.random)
        out << " [" << MoveText(move) << "]";
}

rc::Gen<SShape> GenShape()
{
    return rc::gen::mapcat(rc::gen::pair(UniformIn(1, 8), UniformIn(1, 8)), [](auto grid) {
        return rc::gen::mapcat(rc::gen::pair(UniformIn(1, grid.first + 1), UniformIn(1, grid.second + 1)),
                               [grid](auto main) {
                                   return rc::gen::apply(
                                       [grid, main](int firstX, int firstY) {
                                           return SShape{grid.first, grid.second, main.first, main.second, firstX,
                                                         firstY};
                                       },
                                       UniformIn(0, grid.first - main.first + 1),
                                       UniformIn(0, grid.second - main.second + 1));
                               });
    });
}

// How many cells a drag of the quarters shifts its line: one each time the
// line passes six tenths of a cell.
int Shifts(int quarters)
{
    const int shifts = (std::abs(quarters) + 1) / 4;
    return quarters < 0 ? -shifts : shifts;
}

// A drag's quarter cells: none is not a drag; a scramble's shifts its line.
rc::Gen<int> GenQuarters(bool shifts)
{
    const int least = shifts ? 3 : 1;
    return rc::gen::map(rc::gen::pair(UniformIn(least, 11), rc::gen::arbitrary<bool>()),
                        [](auto drawn) { return drawn.second ? -drawn.first : drawn.first; });
}

// A scramble's drag takes a main tile along a line longer than one cell
// (when there is one); a random one takes any tile of the cross either way.
rc::Gen<SMove> GenDrag(const SShape& s, bool scramble)
{
    const std::vector<std::pair<int, int>> cells = CrossCells(s);
    return rc::gen::apply(
        [s, cells, scramble](bool column, int mainX, int mainY, int cell, int quarters, int slant, int grab) {
            SMove move;
            move.column = column;
            if (scramble && (column ? s.height : s.width) == 1)
                move.column = !column;
            move.x = scramble ? mainX : cells[static_cast<size_t>(cell)].first;
            move.y = scramble ? mainY : cells[static_cast<size_t>(cell)].second;
            move.amount = quarters;
            // A scramble's line comes round to where it was no sooner than a whole turn.
            if (scramble && Shifts(quarters) % (move.column ? s.height : s.width) == 0)
                move.amount = quarters < 0 ? -4 : 4;
            move.slant = slant;
            move.grab = grab;
            return move;
        },
        rc::gen::arbitrary<bool>(), UniformIn(s.firstX, s.firstX + s.columns),
        UniformIn(s.firstY, s.firstY + s.rows), UniformIn(0, static_cast<int>(cells.size())), GenQuarters(scramble),
        rc::gen::element(0, 0, 1, -2), rc::gen::element(5, 5, 1, 9));
}

// A scramble's command starts on a line through the main area and moves it
// by a cell; a random one names any line, past the grid too, and moves it by
// part of a cell or more than one.
rc::Gen<SMove> GenCommand(const SShape& s, bool scramble)
{
    const int lines = std::max(s.width, s.height);
    return rc::gen::apply(
        [s, scramble](bool column, int line, int share, int quarters, bool forward) {
            SMove move;
            move.command = true;
            move.column = column;
            move.x = scramble ? (column ? s.firstX + share % s.columns : s.firstY + share % s.rows) : line;
            move.amount = (forward ? 1 : -1) * (scramble ? std::max(3, quarters) : quarters);
            return move;
        },
        rc::gen::arbitrary<bool>(), UniformIn(-1, lines + 1), UniformIn(0, lines),
        rc::gen::element(4, 4, 4, 2, 3, 8), rc::gen::arbitrary<bool>());
}

rc::Gen<SMove> GenMove(const SShape& s, bool scramble)
{
    return rc::gen::mapcat(UniformIn(0, 3), [s, scramble](int kind) {
        return kind == 0 ? GenCommand(s, scramble) : GenDrag(s, scramble);
    });
}

// A scramble of one move at least: a board scrambled by none is won at once.
rc::Gen<std::vector<SMove>> GenScramble(const SShape& s)
{
    return rc::gen::apply(
        [](SMove first, std::vector<SMove> more) {
            more.insert(more.begin(), first);
            return more;
        },
        GenMove(s, true), DrawnList(4, GenMove(s, true)));
}

rc::Gen<vec2> GenSize(const std::vector<float>& sizes)
{
    return rc::gen::apply([](float x, float y) { return vec2(x, y); }, rc::gen::elementOf(sizes),
                          rc::gen::elementOf(sizes));
}

rc::Gen<SMosaicBoard> GenMosaicBoard()
{
    // One type makes a won board: it is drawn now and then only.
    return rc::gen::mapcat(rc::gen::pair(GenShape(), rc::gen::element(1, 2, 2, 2, 3, 3, 3, 4, 4, 4)), [](auto shaped) {
        const SShape s = shaped.first;
        const auto cells = static_cast<size_t>(s.width * s.height);
        return rc::gen::apply(
            [s, types = shaped.second](vec2 big, vec2 smallShare, int space, std::vector<int> margins,
                                       std::vector<int> goal, std::vector<bool> required, bool oneType,
                                       bool unreachable, bool malformed, std::vector<SMove> scramble,
                                       std::vector<SMove> random) {
                SMosaicBoard board;
                board.shape = s;
                board.types = types;
                board.big = big;
                // A small tile is a share of a big one, as big at most.
                board.small = vec2(std::max(8.0f, big.x * smallShare.x), std::max(8.0f, big.y * smallShare.y));
                board.space = space;
                board.margins = std::move(margins);
                board.goal = std::move(goal);
                board.required = std::move(required);
                board.unreachable = unreachable;
                board.malformed = malformed;
                board.scramble = std::move(scramble);
                board.random = std::move(random);
                bool reachable = false;
                for (const auto& [x, y] : CrossCells(s))
                    reachable = reachable || board.required[static_cast<size_t>(y * s.width + x)];
                // A main area of one tile always shows one type, and one that
                // is the whole cross keeps its one type whatever moves: there
                // the required cells win, the main one when none other is drawn.
                const bool oneTile = s.columns * s.rows == 1;
                const bool noArms = CrossCells(s).size() == static_cast<size_t>(s.columns * s.rows);
                const auto first = static_cast<size_t>(s.firstY * s.width + s.firstX);
                if (oneTile || (noArms && (!reachable || board.unreachable))) {
                    board.unreachable = false;
                    board.required[first] = board.required[first] || !reachable;
                    reachable = true;
                }
                const bool needsOneType = !reachable || board.unreachable;
                board.oneType = !oneTile && (oneType || needsOneType);
                // A goal the required cells cannot reach has one type in its main area.
                if (needsOneType)
                    for (int y = s.firstY; y < s.firstY + s.rows; ++y)
                        for (int x = s.firstX; x < s.firstX + s.columns; ++x)
                            board.goal[static_cast<size_t>(y * s.width + x)] = board.goal[first];
                return board;
            },
            GenSize({20.0f, 26.0f, 32.0f, 40.0f}), GenSize({0.25f, 0.5f, 0.75f, 1.0f}),
            rc::gen::element(0, 0, 1, 4), rc::gen::container<std::vector<int>>(4, rc::gen::element(0, 3, 12, 30)),
            rc::gen::container<std::vector<int>>(cells, UniformIn(0, shaped.second)),
            rc::gen::container<std::vector<bool>>(cells, rc::gen::arbitrary<bool>()), rc::gen::arbitrary<bool>(),
            rc::gen::element(false, false, false, true), rc::gen::element(false, false, false, true),
            GenScramble(s), DrawnList(6, GenMove(s, false)));
    });
}

struct SMosaicOracle
{
    const SMosaicBoard* board = nullptr;
    std::vector<int> at;
    bool finished = false;

    const SShape& Shape() const { return board->shape; }
    int& Cell(int x, int y) { return at[static_cast<size_t>(y * Shape().width + x)]; }
    int Cell(int x, int y) const { return at[static_cast<size_t>(y * Shape().width + x)]; }

    bool WholeRow(int y) const { return y >= Shape().firstY && y < Shape().firstY + Shape().rows && y < Shape().height; }
    bool WholeColumn(int x) const
    {
        return x >= Shape().firstX && x < Shape().firstX + Shape().columns && x < Shape().width;
    }
    // The line's tiles each move the cells on, the end ones wrapping round.
    void Shift(bool column, int line, int cells)
    {
        if (line < 0 || !(column ? WholeColumn(line) : WholeRow(line)))
            return;
        const int length = column ? Shape().height : Shape().width;
        std::vector<int> before;
        for (int i = 0; i < length; ++i)
            before.push_back(column ? Cell(line, i) : Cell(i, line));
        for (int i = 0; i < length; ++i) {
            const int to = ((i + cells) % length + length) % length;
            (column ? Cell(line, to) : Cell(to, line)) = before[static_cast<size_t>(i)];
        }
    }
    void Move(const SMove& move)
    {
        if (move.command) {
            // At most one cell a line, whatever the amount.
            const int cells = std::abs(move.amount) >= 3 ? (move.amount < 0 ? -1 : 1) : 0;
            Shift(move.column, move.x, cells);
            Shift(!move.column, move.x, cells);
        } else if (IsMain(Shape(), move.x, move.y)) {
            Shift(move.column, move.column ? move.x : move.y, Shifts(move.amount));
        }
    }
    bool Holds() const
    {
        const SShape& s = Shape();
        bool required = !board->unreachable;
        bool any = board->unreachable;
        for (const auto& [x, y] : CrossCells(s)) {
            const auto cell = static_cast<size_t>(y * s.width + x);
            if (board->required[cell]) {
                any = true;
                required = required && Cell(x, y) == board->goal[cell];
            }
        }
        if (any && required)
            return true;
        if (!board->oneType)
            return false;
        const int first = Cell(s.firstX, s.firstY);
        for (int y = s.firstY; y < s.firstY + s.rows; ++y)
            for (int x = s.firstX; x < s.firstX + s.columns; ++x)
                if (Cell(x, y) != first)
                    return false;
        return true;
    }
    // A finished board takes nothing more.
    void Play(const SMove& move)
    {
        if (finished)
            return;
        Move(move);
        finished = Holds();
    }
};

// The goal with the scramble played on it, by the rule.
SMosaicOracle StartOf(const SMosaicBoard& board)
{
    SMosaicOracle oracle;
    oracle.board = &board;
    oracle.at = board.goal;
    for (const SMove& move : board.scramble)
        oracle.Move(move);
    oracle.finished = oracle.Holds();
    return oracle;
}

std::string TileName(int x, int y)
{
    return "T" + std::to_string(x) + "_" + std::to_string(y);
}

std::vector<std::string> Commands(const SMosaicBoard& board)
{
    std::set<std::string> commands;
    for (const auto* moves : {&board.scramble, &board.random})
        for (const SMove& move : *moves)
            if (move.command) {
                commands.insert(CommandText(move));
                commands.insert(CommandText(Inverse(move)));
            }
    return {commands.begin(), commands.end()};
}

std::string ButtonName(const SMosaicBoard& board, const SMove& move)
{
    const std::vector<std::string> commands = Commands(board);
    const auto found = std::find(commands.begin(), commands.end(), CommandText(move));
    return "Command" + std::to_string(found - commands.begin());
}

std::shared_ptr<CSwitchableMosaicMinigame> Mosaic(DrawnBoardTest& t)
{
    auto mosaic = std::dynamic_pointer_cast<CSwitchableMosaicMinigame>(t.Board());
    RC_ASSERT(mosaic != nullptr);
    return mosaic;
}

// Every move meets the board at rest: the waits are long enough.
void AtRest(DrawnBoardTest& t)
{
    RC_ASSERT(!Mosaic(t)->IsMoving());
}

// Where a drag goes on the screen: from its point of the tile on its cell,
// along its line in the board's own frame, by its quarters of a big tile.
std::vector<vec2> DragPoints(DrawnBoardTest& t, const vec2& big, const SMove& move)
{
    auto mosaic = Mosaic(t);
    auto tile = mosaic->FindPieceByGrid(move.x, move.y);
    RC_ASSERT(tile != nullptr);
    const float grab = static_cast<float>(move.grab) / 10.0f;
    const vec2 from = Kelvo::Test::DrawnPoint(*tile, {grab, grab});
    const float along = static_cast<float>(move.amount) / 4.0f * (move.column ? big.y : big.x);
    const float across = along * static_cast<float>(move.slant) / 4.0f;
    const vec2 by = move.column ? vec2(across, along) : vec2(along, across);
    const vec2 to = from + mosaic->LocalToGlobalVector(by);
    // A quarter cell a step at most: a line shifts by one cell a step.
    return t.Line(from, to, std::max(2, std::abs(move.amount) * 2));
}

// Every point clear of the screen's edge and of the command buttons.
bool Reachable(const std::vector<vec2>& points)
{
    const bool clear = std::all_of(points.begin(), points.end(),
                                   [](const vec2& point) { return point.x < kButtonX - kScreenMargin; });
    return clear && Kelvo::Test::AllOnScreen(points, kScreen, kScreenMargin);
}

// The moves as the player's steps, each with the oracle's word after it. A
// random drag the screen cannot hold is left out; a winning one leaves the
// board uncounted.
SDrawnSteps MoveSteps(DrawnBoardTest& t, const SMosaicBoard& board, const std::vector<SMove>& moves, bool winning)
{
    SMosaicOracle oracle = StartOf(board);
    SDrawnSteps play;
    play.finishedBefore = oracle.finished;
    for (const SMove& move : moves) {
        Kelvo::Test::SPlayStep step;
        if (move.command) {
            step = {MoveText(move),
                    [&t, path = "Scene." + ButtonName(board, move)] {
                        AtRest(t);
                        t.ClickOn(path);
                    },
                    std::abs(move.amount) == 4 ? kCommandFrames : kGlidingCommandFrames};
        } else {
            if (!Reachable(DragPoints(t, board.big, move))) {
                RC_PRE(!winning);
                continue;
            }
            step = {MoveText(move),
                    [&t, big = board.big, move] {
                        AtRest(t);
                        t.MouseDrag(DragPoints(t, big, move));
                    },
                    kDragFrames};
        }
        play.steps.push_back(step);
        oracle.Play(move);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

void BuildMosaicBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SMosaicBoard& board)
{
    const SShape& s = board.shape;
    auto mosaic = t.Make<CSwitchableMosaicMinigame>("Board", parent);
    RC_ASSERT(mosaic != nullptr);
    const auto pair = [](const vec2& v) { return std::to_string(v.x) + ":" + std::to_string(v.y); };
    SetLibraryField(mosaic, "Size of big piece", pair(board.big));
    SetLibraryField(mosaic, "Size of small piece", pair(board.small));
    SetLibraryField(mosaic, "Space", std::to_string(board.space));
    const char* const margins[] = {"Margin Top", "Margin Left", "Margin Bottom", "Margin Right"};
    for (size_t side = 0; side < 4; ++side)
        SetLibraryField(mosaic, margins[side], std::to_string(board.margins[side]));
    SetLibraryField(mosaic, "Pieces in row", std::to_string(s.width));
    SetLibraryField(mosaic, "Pieces in column", std::to_string(s.height));
    SetLibraryField(mosaic, "Columns", std::to_string(s.columns));
    SetLibraryField(mosaic, "Rows", std::to_string(s.rows));
    SetLibraryField(mosaic, "First active cell", std::to_string(s.firstX) + ":" + std::to_string(s.firstY));
    std::vector<std::string> textures;
    for (int type = 0; type < board.types; ++type)
        textures.push_back("t" + std::to_string(type) + ".png");
    SetLibraryTexts(mosaic, "Piece Textures", textures);
    std::vector<std::string> required;
    for (const auto& [x, y] : CrossCells(s)) {
        const auto cell = static_cast<size_t>(y * s.width + x);
        if (board.required[cell])
            required.push_back(std::to_string(x) + ":" + std::to_string(y) + ":" + std::to_string(board.goal[cell]));
    }
    if (board.unreachable) {
        const auto [x, y] = EmptyCell(s);
        required.push_back(std::to_string(x) + ":" + std::to_string(y) + ":0");
    }
    if (board.malformed)
        required.push_back("0:0");
    SetLibraryTexts(mosaic, "Required Positions", required);
    SetLibraryField(mosaic, "One Type", board.oneType ? "1" : "0");
    // The dealt tiles give way to the scrambled goal's.
    std::vector<std::shared_ptr<CMosaicMGPiece>> dealt(mosaic->GetBoard());
    dealt.insert(dealt.end(), mosaic->GetFakes().begin(), mosaic->GetFakes().end());
    for (const auto& tile : dealt)
        t.Map()->RemoveObjectById(tile->GetGUID());
    mosaic->CollectPieces();
    const SMosaicOracle start = StartOf(board);
    for (const auto& [x, y] : CrossCells(s)) {
        auto tile = t.Make<CMosaicMGPiece>(TileName(x, y), mosaic);
        RC_ASSERT(tile != nullptr);
        SetLibraryField(tile, "Grid X", std::to_string(x));
        SetLibraryField(tile, "Grid Y", std::to_string(y));
        tile->SetTextureName(textures[static_cast<size_t>(start.Cell(x, y))]);
        tile->SetNoInput(true);
    }
    for (int i = 0; i < 6; ++i) {
        auto fake = t.Make<CMosaicMGPiece>("F" + std::to_string(i), mosaic);
        RC_ASSERT(fake != nullptr);
        SetLibraryField(fake, "Fake", "1");
        fake->SetNoInput(true);
    }
    mosaic->OnLoad();
    const std::vector<std::string> commands = Commands(board);
    for (size_t index = 0; index < commands.size(); ++index)
        t.SendButton("Command" + std::to_string(index), t.Scene(),
                     {kButtonX, kScreenMargin + static_cast<float>(index) * kButtonPitch}, {kButtonSize, kButtonSize},
                     mosaic, commands[index]);
    t.ListActions(mosaic, {"OnFinished"});
    t.WireRoom(mosaic);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, SwitchableMosaic, ())
{
    const SMosaicBoard board = *GenMosaicBoard();
    // A scramble that leaves the board won is counted for boards of one type only.
    RC_PRE(board.types == 1 || !StartOf(board).finished);
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildMosaicBoard(t, parent, board);
    };
    for (const auto& [x, y] : CrossCells(board.shape))
        drawn.pieces.push_back(TileName(x, y));
    drawn.winning = [board](DrawnBoardTest& t) { return MoveSteps(t, board, Undoing(board.scramble), true); };
    drawn.random = [board](DrawnBoardTest& t) { return MoveSteps(t, board, board.random, false); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_mosaic
