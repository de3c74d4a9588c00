// Rotating fields drawn at random: one field to eight in rows of one to four,
// each with a ring of one to six pictures, any start and any correct picture
// (the start already correct included), turned at two, four or eight turns a
// second. The winning play turns each field by its lock button until it shows
// its correct picture, waiting out each turn, then presses the check. The
// oracle plays the rule: a turn moves a field one picture on, wrapping; the
// check finishes the board when every field shows its correct picture.
#include "minigames/library/minigames1/RotatingFieldsMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kCellWidth = 90.0f;
constexpr float kCellHeight = 110.0f;

struct SField
{
    int pictures = 1;
    int start = 0;
    int correct = 0;
};

struct SFieldsBoard
{
    int columns = 1;
    int speed = 1;
    std::vector<SField> fields;
    // Random moves: a field's lock, or the check for -1.
    std::vector<int> random;
};

void showValue(const SFieldsBoard& board, std::ostream& out)
{
    out << board.fields.size() << " fields in rows of " << board.columns << " at " << board.speed
        << " turns a second:";
    for (const SField& field : board.fields)
        out << " [" << field.pictures << " pictures, at " << field.start << ", correct " << field.correct << "]";
    out << "; random moves";
    for (int move : board.random)
        out << " " << (move < 0 ? std::string("check") : std::to_string(move));
}

rc::Gen<SField> GenField()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 7), [](int pictures) {
        return rc::gen::apply([pictures](int start, int correct) { return SField{pictures, start, correct}; },
                              rc::gen::inRange(0, pictures), rc::gen::inRange(0, pictures));
    });
}

rc::Gen<SFieldsBoard> GenFieldsBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 9), rc::gen::inRange(1, 5)), [](auto shape) {
        const int count = shape.first;
        const int columns = shape.second;
        return rc::gen::apply(
            [columns](int speed, std::vector<SField> fields, std::vector<int> random) {
                return SFieldsBoard{columns, speed, std::move(fields), std::move(random)};
            },
            rc::gen::element(2, 4, 8), rc::gen::container<std::vector<SField>>(static_cast<size_t>(count), GenField()),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::inRange(-1, count))));
    });
}

std::string FieldName(size_t index)
{
    return "F" + std::to_string(index);
}

std::string LockName(size_t index)
{
    return "L" + std::to_string(index);
}

struct SFieldsOracle
{
    std::vector<int> shown;
    bool finished = false;

    void Move(const SFieldsBoard& board, int move)
    {
        if (finished)
            return;
        if (move >= 0) {
            const auto index = static_cast<size_t>(move);
            shown[index] = (shown[index] + 1) % board.fields[index].pictures;
            return;
        }
        finished = true;
        for (size_t index = 0; index < board.fields.size(); ++index)
            finished = finished && shown[index] == board.fields[index].correct;
    }
};

SDrawnSteps Moves(DrawnBoardTest& t, const SFieldsBoard& board, const std::vector<int>& moves)
{
    SFieldsOracle oracle;
    for (const SField& field : board.fields)
        oracle.shown.push_back(field.start);
    // A turn and two frames more.
    const int turnFrames = static_cast<int>(std::ceil(60.0f / static_cast<float>(board.speed))) + 2;
    SDrawnSteps play;
    for (int move : moves) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(move < 0 ? "Check" : LockName(static_cast<size_t>(move)));
        if (move >= 0)
            step.waitFrames = turnFrames;
        play.steps.push_back(step);
        oracle.Move(board, move);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<int> WinningMoves(const SFieldsBoard& board)
{
    std::vector<int> moves;
    for (size_t index = 0; index < board.fields.size(); ++index) {
        const SField& field = board.fields[index];
        const int turns = (field.correct - field.start + field.pictures) % field.pictures;
        moves.insert(moves.end(), static_cast<size_t>(turns), static_cast<int>(index));
    }
    moves.push_back(-1);
    return moves;
}

void BuildFieldsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SFieldsBoard& board)
{
    const size_t count = board.fields.size();
    const auto columns = static_cast<size_t>(board.columns);
    const size_t rows = (count + columns - 1) / columns;
    auto minigame = t.Placed<CRotatingFieldsMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kCellWidth * static_cast<float>(columns), kCellHeight * static_cast<float>(rows + 1)});
    RC_ASSERT(minigame != nullptr);
    SetLibraryField(minigame, "Speed multiplier", std::to_string(board.speed));
    for (size_t index = 0; index < count; ++index) {
        const SField& drawn = board.fields[index];
        const vec2 cell{kCellWidth * static_cast<float>(index % columns) + 15.0f,
                        kCellHeight * static_cast<float>(index / columns) + 10.0f};
        auto field = t.Placed<CRotatingField>(FieldName(index), minigame, cell, {60.0f, 40.0f});
        auto lock = t.Placed<CLockButton>(LockName(index), minigame, cell + vec2(0.0f, 50.0f), {60.0f, 40.0f});
        RC_ASSERT(field && lock);
        std::vector<std::string> textures;
        for (int picture = 0; picture < drawn.pictures; ++picture)
            textures.push_back("p" + std::to_string(picture));
        SetLibraryTexts(field, "Textures", textures);
        SetLibraryField(field, "Start texture number", std::to_string(drawn.start));
        SetLibraryField(field, "Correct texture number", std::to_string(drawn.correct));
        t.Refer(field, "Button to lock", lock);
        RC_ASSERT(lock->ConnectTrigger("OnClick", field, "StartRotation"));
    }
    auto check = t.Placed<CButton>("Check", minigame, {15.0f, kCellHeight * static_cast<float>(rows) + 10.0f},
                                   {80.0f, 40.0f});
    RC_ASSERT(check != nullptr);
    t.Refer(minigame, "Check Button", check);
    RC_ASSERT(check->ConnectTrigger("OnClick", minigame, "CheckSolution"));
    t.ListActions(minigame, {"OnWrongSolution", "OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, RotatingFields, ())
{
    const SFieldsBoard board = *GenFieldsBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildFieldsBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.fields.size(); ++index)
        drawn.pieces.push_back(LockName(index));
    drawn.pieces.push_back("Check");
    drawn.winning = [board](DrawnBoardTest& t) { return Moves(t, board, WinningMoves(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Moves(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
