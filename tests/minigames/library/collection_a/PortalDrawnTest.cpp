// Portal boards drawn at random: one column to four and one row to four,
// tiles of one type to four laid out by type, shifts sliding or placed at
// once, with or without the feedback shift of the other direction. A button
// for each line and way sends its shift. The winning play is a drawn play of
// shifts; the required positions are a drawn choice of cells (one to all)
// with the types that play leaves on them. The oracle plays the rule: a
// shift moves every tile of its line one cell on, the last one wrapping to
// the first; with feedback the line of the other direction with the same
// index follows (none when that index is past the board); the board
// finishes when, after a shift, every required cell holds its type (without
// sliding, also when it does from the start). Not drawn: sliding boards of
// one row or one column (a shift there moves no tile, and a sliding board
// takes its win only after a slide), shifts pressed while tiles slide, the
// shuffled board the load makes when the tiles are not a full board.
#include "minigames/library/collection_a/PortalMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kPortalCell = 30.0f;
constexpr float kPortalButton = 22.0f;
// Two slides of a cell at 200 points a second, and the idle frames between.
constexpr int kPortalShiftFrames = 26;

// A shift: a row (or a column) and a way.
struct SPortalShift
{
    bool column = false;
    int line = 0;
    bool forward = true;
};

struct SPortalBoard
{
    int columns = 1;
    int rows = 1;
    int types = 1;
    bool slide = false;
    bool feedback = false;
    // Types row by row.
    std::vector<int> layout;
    std::vector<SPortalShift> plan;
    std::vector<bool> required;
    std::vector<SPortalShift> random;
};

std::string ShiftText(const SPortalShift& shift)
{
    return std::string(shift.column ? "v" : "h") + ":" + std::to_string(shift.line) + ":" + (shift.forward ? "1" : "-1");
}

void showValue(const SPortalBoard& board, std::ostream& out)
{
    out << board.columns << " x " << board.rows << ", " << board.types << " types" << (board.slide ? ", sliding" : "")
        << (board.feedback ? ", feedback" : "") << "; layout";
    for (int type : board.layout)
        out << " " << type;
    out << "; planned";
    for (const SPortalShift& shift : board.plan)
        out << " " << ShiftText(shift);
    out << "; required cells";
    for (size_t cell = 0; cell < board.required.size(); ++cell)
        if (board.required[cell])
            out << " " << cell;
    out << "; random";
    for (const SPortalShift& shift : board.random)
        out << " " << ShiftText(shift);
}

rc::Gen<SPortalShift> GenPortalShift(int columns, int rows)
{
    return rc::gen::mapcat(rc::gen::arbitrary<bool>(), [columns, rows](bool column) {
        return rc::gen::apply([column](int line, bool forward) { return SPortalShift{column, line, forward}; },
                              rc::gen::inRange(0, column ? columns : rows), rc::gen::arbitrary<bool>());
    });
}

rc::Gen<SPortalBoard> GenPortalBoard()
{
    return rc::gen::mapcat(
        rc::gen::apply([](int columns, int rows, int types, bool slide) { return std::vector<int>{columns, rows, types, slide}; },
                       rc::gen::inRange(1, 5), rc::gen::inRange(1, 5), rc::gen::inRange(1, 5), rc::gen::arbitrary<bool>()),
        [](std::vector<int> shape) {
            const int columns = shape[0];
            const int rows = shape[1];
            const int types = shape[2];
            const bool slide = shape[3] != 0 && columns > 1 && rows > 1;
            const auto cells = static_cast<size_t>(columns * rows);
            return rc::gen::apply(
                [columns, rows, types, slide](bool feedback, std::vector<int> layout, std::vector<SPortalShift> plan,
                                              std::vector<bool> required, std::vector<SPortalShift> random) {
                    if (std::none_of(required.begin(), required.end(), [](bool on) { return on; }))
                        required[0] = true;
                    return SPortalBoard{columns, rows, types, slide, feedback, std::move(layout), std::move(plan),
                                        std::move(required), std::move(random)};
                },
                rc::gen::arbitrary<bool>(), rc::gen::container<std::vector<int>>(cells, rc::gen::inRange(0, types)),
                rc::gen::resize(5, rc::gen::container<std::vector<SPortalShift>>(GenPortalShift(columns, rows))),
                rc::gen::container<std::vector<bool>>(cells, rc::gen::arbitrary<bool>()),
                rc::gen::resize(4, rc::gen::container<std::vector<SPortalShift>>(GenPortalShift(columns, rows))));
        });
}

struct SPortalOracle
{
    int columns = 1;
    int rows = 1;
    std::vector<int> at;
    // Required type by cell, -1 where none is.
    std::vector<int> goal;
    bool finished = false;

    void ShiftLine(bool column, int line, int step)
    {
        if (line >= (column ? columns : rows))
            return;
        const int length = column ? rows : columns;
        std::vector<int> cells;
        for (int index = 0; index < length; ++index)
            cells.push_back(column ? index * columns + line : line * columns + index);
        std::vector<int> before;
        for (int cell : cells)
            before.push_back(at[static_cast<size_t>(cell)]);
        for (int index = 0; index < length; ++index)
            at[static_cast<size_t>(cells[static_cast<size_t>((index + step + length) % length)])] =
                before[static_cast<size_t>(index)];
    }
    bool Holds() const
    {
        for (size_t cell = 0; cell < goal.size(); ++cell)
            if (goal[cell] >= 0 && at[cell] != goal[cell])
                return false;
        return true;
    }
    void Shift(const SPortalShift& shift, bool feedback)
    {
        if (finished)
            return;
        const int step = shift.forward ? 1 : -1;
        ShiftLine(shift.column, shift.line, step);
        if (feedback)
            ShiftLine(!shift.column, shift.line, step);
        finished = Holds();
    }
};

SPortalOracle StartPortal(const SPortalBoard& board)
{
    SPortalOracle oracle;
    oracle.columns = board.columns;
    oracle.rows = board.rows;
    oracle.at = board.layout;
    oracle.goal.assign(board.layout.size(), -1);
    return oracle;
}

// The required type by cell: what the planned play leaves on the drawn cells.
std::vector<int> PortalGoal(const SPortalBoard& board)
{
    SPortalOracle oracle = StartPortal(board);
    for (const SPortalShift& shift : board.plan) {
        const int step = shift.forward ? 1 : -1;
        oracle.ShiftLine(shift.column, shift.line, step);
        if (board.feedback)
            oracle.ShiftLine(!shift.column, shift.line, step);
    }
    std::vector<int> goal(board.layout.size(), -1);
    for (size_t cell = 0; cell < goal.size(); ++cell)
        if (board.required[cell])
            goal[cell] = oracle.at[cell];
    return goal;
}

std::string PortalButton(const SPortalShift& shift)
{
    return std::string(shift.column ? "Column" : "Row") + std::to_string(shift.line) + (shift.forward ? "Up" : "Down");
}

SDrawnSteps PortalShifts(DrawnBoardTest& t, const SPortalBoard& board, const std::vector<SPortalShift>& shifts)
{
    SPortalOracle oracle = StartPortal(board);
    oracle.goal = PortalGoal(board);
    SDrawnSteps play;
    play.finishedBefore = !board.slide && oracle.Holds();
    oracle.finished = play.finishedBefore;
    for (const SPortalShift& shift : shifts) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(PortalButton(shift));
        step.waitFrames = kPortalShiftFrames;
        play.steps.push_back(step);
        oracle.Shift(shift, board.feedback);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<SPortalShift> AllPortalShifts(const SPortalBoard& board)
{
    std::vector<SPortalShift> shifts;
    for (bool column : {false, true})
        for (int line = 0; line < (column ? board.columns : board.rows); ++line)
            for (bool forward : {true, false})
                shifts.push_back({column, line, forward});
    return shifts;
}

void BuildPortalBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SPortalBoard& board)
{
    const std::vector<SPortalShift> shifts = AllPortalShifts(board);
    const float width = kPortalCell * static_cast<float>(board.columns);
    const float height = kPortalCell * static_cast<float>(board.rows);
    const float buttonRows = static_cast<float>((shifts.size() + 1) / 2);
    auto frame = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                   {width + 80.0f, std::max(height, (kPortalButton + 4.0f) * buttonRows)});
    RC_ASSERT(frame != nullptr);
    auto portal = t.Placed<CPortalMinigame>("Game", frame, {0.0f, 0.0f}, {width, height});
    RC_ASSERT(portal != nullptr);
    std::vector<std::string> textures;
    for (int type = 0; type < board.types; ++type)
        textures.push_back("t" + std::to_string(type) + ".png");
    SetLibraryTexts(portal, "Pieces Textures", textures);
    SetLibraryField(portal, "Horizontal Pieces", std::to_string(board.columns));
    SetLibraryField(portal, "Vertical Pieces", std::to_string(board.rows));
    SetLibraryField(portal, "Move Animation", board.slide ? "1" : "0");
    SetLibraryField(portal, "Auto Feedback", board.feedback ? "1" : "0");
    std::vector<std::string> required;
    const std::vector<int> goal = PortalGoal(board);
    for (size_t cell = 0; cell < goal.size(); ++cell)
        if (goal[cell] >= 0)
            required.push_back(std::to_string(static_cast<int>(cell) % board.columns) + ":" +
                               std::to_string(static_cast<int>(cell) / board.columns) + ":" + std::to_string(goal[cell]));
    SetLibraryTexts(portal, "Required Positions", required);
    // The dealt board gives way to the drawn one.
    portal->DestroyPieces();
    for (int row = 0; row < board.rows; ++row)
        for (int column = 0; column < board.columns; ++column) {
            auto piece = t.Make<CPortalPiece>("P" + std::to_string(column) + "_" + std::to_string(row), portal);
            RC_ASSERT(piece != nullptr);
            SetLibraryField(piece, "Grid X", std::to_string(column));
            SetLibraryField(piece, "Grid Y", std::to_string(row));
            piece->SetTextureName(textures[static_cast<size_t>(board.layout[static_cast<size_t>(row * board.columns + column)])]);
            piece->SetNoInput(true);
        }
    portal->OnLoad();
    portal->LayoutPieces();
    for (size_t index = 0; index < shifts.size(); ++index)
        t.SendButton(PortalButton(shifts[index]), frame,
                     {width + 8.0f + static_cast<float>(index % 2) * (kPortalButton + 4.0f),
                      static_cast<float>(index / 2) * (kPortalButton + 4.0f)},
                     {kPortalButton, kPortalButton}, portal, ShiftText(shifts[index]));
    t.ListActions(portal, {"OnFinished"});
    t.WireRoom(portal);
}

SDrawnBoard DrawnPortal(const SPortalBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.minigame = "Game";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPortalBoard(t, parent, board);
    };
    for (const SPortalShift& shift : AllPortalShifts(board))
        drawn.pieces.push_back(PortalButton(shift));
    drawn.winning = [board](DrawnBoardTest& t) { return PortalShifts(t, board, board.plan); };
    drawn.random = [board](DrawnBoardTest& t) { return PortalShifts(t, board, board.random); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Portal, ())
{
    const SPortalBoard board = *GenPortalBoard();
    CheckBoard(DrawnPortal(board, *Kelvo::Test::GenDrawnParents()));
}

// A sliding board of two columns and three rows with feedback, the last row
// shifted: its feedback column lies past the board and moves nothing, and
// the board, solved by the slide, finishes.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, PortalShiftedWhereNoFeedbackLineIs, ())
{
    SPortalBoard board{2, 3, 2, true, true, std::vector<int>(6, 0), {{false, 2, false}}, {}, {}};
    board.required.assign(6, false);
    board.required[0] = true;
    CheckBoard(DrawnPortal(board, {}));
}

// Found by the property: the straight play's row slide ended its fake a
// frame after its tiles, so the feedback column took a second fake, where a
// leave in the middle of the slide ended both at once and took one.
TEST_F(DrawnBoardTest, PortalLeftInTheMiddleOfASlideKeepsOneFakeAsTheStraightPlayDoes)
{
    SPortalBoard board{2, 2, 1, true, true, std::vector<int>(4, 0), {{false, 0, true}}, {}, {}};
    board.required.assign(4, false);
    board.required[0] = true;
    CheckFound(DrawnPortal(board, {}),
               {.property = "Portal", .onlyStarts = false, .saveAfter = 0, .reenterAfter = 0,
                .kind = Kelvo::Test::EFrameBreak::Reenter, .inAMove = false, .frame = 0});
}

} // namespace
} // namespace Kelvo::test
