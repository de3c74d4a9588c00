// Ciphers drawn at random: one field to five in a row under the root, each a
// rotor of one to five symbols or a drum of one to twelve with one correct
// symbol or two, any start (already correct included). The winning play
// steps each field to a correct symbol, a drum the drawn way round (up or
// down, so the symbol 0 is reached from both sides); when every field starts
// correct, one field goes a whole round. Random clicks roll rotors and step
// drums up or down. The oracle plays the rule: a click rolls a rotor one
// symbol on and steps a drum one symbol down above the middle of its shown
// symbol and up below it, wrapping round; the cipher is solved, and the
// minigame its "OnSolve" finishes done, when a field comes to rest and every
// field shows a correct symbol. Not drawn: scrolling strips, multi-step
// slides, fields nested below other objects.
#include "minigames/library/minigames_x/CipherRotateField.h"
#include "minigames/library/minigames_x/CipherSlideField.h"
#include "minigames/library/minigames_x/CipherSlideRoot.h"

#include "logic/actions/MinigameActions.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kCipherCell = 70.0f;
const vec2 kCipherField{60.0f, 120.0f};
// A roll or a step of 0.2 s, and two frames more.
constexpr int kCipherFrames = 14;

struct SCipherField
{
    bool drum = false;
    int count = 1;
    int start = 0;
    int solution = 0;
    // -1 for none.
    int solution2 = -1;
    // The winning play's way round a drum.
    bool up = true;
};

struct SCipherBoard
{
    std::vector<SCipherField> fields;
    // Random clicks: a field, and for a drum whether below its middle.
    std::vector<std::pair<int, bool>> random;
};

void showValue(const SCipherBoard& board, std::ostream& out)
{
    for (const SCipherField& field : board.fields)
        out << (field.drum ? "[drum " : "[rotor ") << field.count << " symbols at " << field.start << ", correct "
            << field.solution << (field.solution2 >= 0 ? " or " + std::to_string(field.solution2) : "")
            << (field.drum ? (field.up ? ", won up" : ", won down") : "") << "] ";
    out << "; random clicks";
    for (const auto& [field, below] : board.random)
        out << " " << field << (below ? "v" : "^");
}

rc::Gen<SCipherField> GenCipherField()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::arbitrary<bool>(), rc::gen::inRange(1, 13)), [](auto kind) {
        const bool drum = kind.first;
        const int count = drum ? kind.second : (kind.second - 1) % 5 + 1;
        const auto symbol = rc::gen::resize(100, rc::gen::inRange(0, count));
        return rc::gen::apply(
            [drum, count](int start, int solution, int solution2, bool up) {
                return SCipherField{drum, count, start, solution, drum ? solution2 : -1, up};
            },
            symbol, symbol, rc::gen::resize(100, rc::gen::inRange(-1, count)), rc::gen::arbitrary<bool>());
    });
}

rc::Gen<SCipherBoard> GenCipherBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 6), [](int count) {
        return rc::gen::apply(
            [](std::vector<SCipherField> fields, std::vector<std::pair<int, bool>> random) {
                return SCipherBoard{std::move(fields), std::move(random)};
            },
            rc::gen::container<std::vector<SCipherField>>(static_cast<size_t>(count), GenCipherField()),
            rc::gen::resize(10, rc::gen::container<std::vector<std::pair<int, bool>>>(rc::gen::pair(
                                    rc::gen::resize(100, rc::gen::inRange(0, count)), rc::gen::arbitrary<bool>()))));
    });
}

std::string CipherFieldName(size_t index)
{
    return "F" + std::to_string(index);
}

struct SCipherOracle
{
    std::vector<int> shown;
    bool finished = false;

    bool Correct(const SCipherBoard& board, size_t index) const
    {
        const SCipherField& field = board.fields[index];
        return shown[index] == field.solution || shown[index] == field.solution2;
    }
    void Click(const SCipherBoard& board, size_t index, bool below)
    {
        const SCipherField& field = board.fields[index];
        const int step = field.drum && !below ? -1 : 1;
        shown[index] = (shown[index] + step + field.count) % field.count;
        bool all = true;
        for (size_t other = 0; other < board.fields.size(); ++other)
            all = all && Correct(board, other);
        finished = finished || all;
    }
};

SDrawnSteps CipherClicks(DrawnBoardTest& t, const SCipherBoard& board,
                         const std::vector<std::pair<int, bool>>& clicks)
{
    SCipherOracle oracle;
    for (const SCipherField& field : board.fields)
        oracle.shown.push_back(field.start);
    SDrawnSteps play;
    for (const auto& [index, below] : clicks) {
        const auto field = static_cast<size_t>(index);
        // A drum's shown symbol is its second quarter: above its middle or below.
        const vec2 fraction{0.5f, board.fields[field].drum ? (below ? 0.45f : 0.3f) : 0.5f};
        const std::string path = "Cipher." + CipherFieldName(field);
        Kelvo::Test::SPlayStep step{(below ? "below " : "on ") + CipherFieldName(field),
                                    [&t, path, fraction] { t.Click(t.Point(t.PiecePath(path), fraction)); },
                                    kCipherFrames};
        play.steps.push_back(step);
        oracle.Click(board, field, below);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

std::vector<std::pair<int, bool>> CipherWinningClicks(const SCipherBoard& board)
{
    std::vector<std::pair<int, bool>> clicks;
    SCipherOracle oracle;
    for (const SCipherField& field : board.fields)
        oracle.shown.push_back(field.start);
    for (size_t index = 0; index < board.fields.size(); ++index) {
        const SCipherField& field = board.fields[index];
        const bool up = !field.drum || field.up;
        while (!oracle.Correct(board, index)) {
            clicks.push_back({static_cast<int>(index), up});
            oracle.Click(board, index, up);
        }
    }
    if (clicks.empty()) {
        const SCipherField& field = board.fields[0];
        for (int click = 0; click < field.count; ++click)
            clicks.push_back({0, !field.drum || field.up});
    }
    return clicks;
}

void BuildCipher(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SCipherBoard& board)
{
    const float width = kCipherCell * static_cast<float>(board.fields.size()) + 20.0f;
    auto minigame = t.Placed<CTestMinigame>("Board", parent, {0.0f, 0.0f}, {width, 160.0f});
    RC_ASSERT(minigame != nullptr);
    auto root = t.Placed<CCipherSlideRoot>("Cipher", minigame, {0.0f, 0.0f}, {width, 160.0f});
    RC_ASSERT(root != nullptr);
    for (size_t index = 0; index < board.fields.size(); ++index) {
        const SCipherField& drawn = board.fields[index];
        const vec2 at{10.0f + kCipherCell * static_cast<float>(index), 20.0f};
        std::shared_ptr<CHierarchyObject> field;
        if (drawn.drum)
            field = t.Placed<CCipherSlideField>(CipherFieldName(index), root, at, kCipherField);
        else
            field = t.Placed<CCipherRotateField>(CipherFieldName(index), root, at, kCipherField);
        RC_ASSERT(field != nullptr);
        SetLibraryField(field, "Symbol count", std::to_string(drawn.count));
        SetLibraryField(field, "Initial position", std::to_string(drawn.start));
        SetLibraryField(field, "Solution position", std::to_string(drawn.solution));
        if (drawn.drum)
            SetLibraryField(field, "Solution position 2", std::to_string(drawn.solution2));
        SetLibraryField(field, "Switch time", "0.2");
        // A rotor's textures are numbered from 0, a drum's from 1.
        for (int symbol = 0; symbol < drawn.count; ++symbol)
            SetLibraryField(field, "Texture " + std::to_string(symbol + (drawn.drum ? 1 : 0)),
                            "c" + std::to_string(symbol) + ".png");
    }
    t.Refer(t.Make<CFinishMinigameAction>("OnSolve_Finish", root), "Target", minigame);
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Cipher, ())
{
    const SCipherBoard board = *GenCipherBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildCipher(t, parent, board);
    };
    for (size_t index = 0; index < board.fields.size(); ++index)
        drawn.pieces.push_back("Cipher." + CipherFieldName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return CipherClicks(t, board, CipherWinningClicks(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return CipherClicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
