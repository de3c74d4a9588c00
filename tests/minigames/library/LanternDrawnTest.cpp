// Lantern boards drawn at random: one part to eight in rows of one to four,
// each with two to eight states (two: every part starts one from home),
// turned at one to four full turns a second. The board puts every part away
// from home at its first start; the winning play reads the states it left
// and clicks each part on until it is home, waiting out each turn. The
// oracle plays the rule: a click turns a part one state on, wrapping to
// home; the board finishes in the first frame in which every part is home.
// Not drawn: a board without parts (nothing ever finishes it, a skip
// included), one state only and a speed of nought.
#include "minigames/library/lantern/LanternMinigame.h"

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

constexpr float kLanternCell = 60.0f;
constexpr float kLanternPart = 50.0f;

struct SLanternBoard
{
    int columns = 1;
    // Full turns a second.
    int speed = 1;
    std::vector<int> states;
    // Parts clicked by the random play.
    std::vector<int> random;
    uint32_t seed = 1;
};

void showValue(const SLanternBoard& board, std::ostream& out)
{
    out << board.states.size() << " parts in rows of " << board.columns << " at " << board.speed
        << " turns a second, states:";
    for (int states : board.states)
        out << " " << states;
    out << "; random clicks";
    for (int part : board.random)
        out << " " << part;
    out << "; seed " << board.seed;
}

rc::Gen<SLanternBoard> GenLanternBoard()
{
    return rc::gen::mapcat(rc::gen::resize(100, rc::gen::inRange(1, 9)), [](int parts) {
        return rc::gen::apply(
            [](int columns, int speed, std::vector<int> states, std::vector<int> random, uint32_t seed) {
                return SLanternBoard{columns, speed, std::move(states), std::move(random), seed};
            },
            rc::gen::resize(100, rc::gen::inRange(1, 5)), rc::gen::element(1, 2, 4),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(parts),
                                                 rc::gen::resize(100, rc::gen::inRange(2, 9))),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::resize(100, rc::gen::inRange(0, parts)))),
            rc::gen::inRange<uint32_t>(1, 1000));
    });
}

std::string LanternPartName(size_t index)
{
    return "Part" + std::to_string(index);
}

// Where the board's start left the parts.
std::vector<int> LanternStart(DrawnBoardTest& t, const SLanternBoard& board)
{
    std::vector<int> positions;
    for (size_t index = 0; index < board.states.size(); ++index) {
        auto part = t.At<CLanternPart>(t.PiecePath(LanternPartName(index)));
        RC_ASSERT(part != nullptr);
        positions.push_back(part->GetCurrentPosition());
    }
    return positions;
}

SDrawnSteps LanternClicks(DrawnBoardTest& t, const SLanternBoard& board, std::vector<int> positions,
                          const std::vector<int>& clicks)
{
    SDrawnSteps play;
    bool finished = false;
    for (int part : clicks) {
        const auto index = static_cast<size_t>(part);
        const int states = board.states[index];
        Kelvo::Test::SPlayStep step = t.ClickPiece(LanternPartName(index));
        // A turn of one state and two frames more.
        step.waitFrames = static_cast<int>(std::ceil(60.0f / static_cast<float>(board.speed * states))) + 2;
        play.steps.push_back(step);
        positions[index] = (positions[index] + 1) % states;
        finished = finished || std::all_of(positions.begin(), positions.end(), [](int at) { return at == 0; });
        play.finished.push_back(finished);
    }
    return play;
}

std::vector<int> WinningLanternClicks(const SLanternBoard& board, const std::vector<int>& positions)
{
    std::vector<int> clicks;
    for (size_t index = 0; index < positions.size(); ++index)
        clicks.insert(clicks.end(), static_cast<size_t>((board.states[index] - positions[index]) % board.states[index]),
                      static_cast<int>(index));
    return clicks;
}

void BuildLanternBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SLanternBoard& board)
{
    const size_t count = board.states.size();
    const auto columns = static_cast<size_t>(board.columns);
    const size_t rows = (count + columns - 1) / columns;
    auto minigame = t.Placed<CLanternMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kLanternCell * static_cast<float>(std::min(columns, count)), kLanternCell * static_cast<float>(rows)});
    RC_ASSERT(minigame != nullptr);
    for (size_t index = 0; index < count; ++index) {
        auto part = t.Placed<CLanternPart>(LanternPartName(index), minigame,
                                           {kLanternCell * static_cast<float>(index % columns) + 5.0f,
                                            kLanternCell * static_cast<float>(index / columns) + 5.0f},
                                           {kLanternPart, kLanternPart});
        RC_ASSERT(part != nullptr);
        part->SetPivotInCenter(true);
        SetLibraryField(part, "States count", std::to_string(board.states[index]));
        SetLibraryField(part, "Rotate speed", std::to_string(360 * board.speed));
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Lantern, ())
{
    const SLanternBoard board = *GenLanternBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.seed = board.seed;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildLanternBoard(t, parent, board);
    };
    for (size_t index = 0; index < board.states.size(); ++index)
        drawn.pieces.push_back(LanternPartName(index));
    drawn.winning = [board](DrawnBoardTest& t) {
        const std::vector<int> start = LanternStart(t, board);
        return LanternClicks(t, board, start, WinningLanternClicks(board, start));
    };
    drawn.random = [board](DrawnBoardTest& t) {
        return LanternClicks(t, board, LanternStart(t, board), board.random);
    };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
