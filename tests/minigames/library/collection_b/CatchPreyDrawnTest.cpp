// Catch-prey boards drawn at random: one cell to five by five, blocks of 30
// or 40 points, odd rows pushed either way or not at all, rows spaced apart
// or not, any cells locked at the start (sparse to nearly all), the prey in
// the centre (on an edge for boards of one or two rows or columns), with and
// without a selection scenario. The winning play is the shortest run of
// locks of at most three, found by a search of the rule, after which the
// prey cannot move; the search leaves out locks that send the prey to an edge
// or make it move at random (none when no such run exists). The oracle plays
// the rule: a click on a normal block locks it, then the prey takes the first
// step of the breadth-first way to the nearest edge over normal blocks,
// neighbours in their fixed order; with no free neighbour the board
// finishes; locked blocks, the prey and a finished board take no click. A
// random play ends after a step whose outcome is drawn at random: the prey
// cut off from every edge but free to move, or the prey on an edge, which
// builds a fresh board with random locks. The skip finishes. Not drawn: the
// game-over scenario, clicks during the selection scenario (every click
// waits for it), and touches.
#include "minigames/library/collection_b/CatchPreyMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_catch_prey {
namespace {

constexpr float kScenarioSeconds = 0.1f;
constexpr int kSearchDepth = 3;

struct SPreyBoard
{
    int width = 1;
    int height = 1;
    float block = 40.0f;
    float rowShift = 20.0f;
    float rowGap = 0.0f;
    // Per cell, column by column.
    std::vector<bool> locked;
    bool selectScenario = false;
    // Cells x + y * width clicked.
    std::vector<int> random;
};

void showValue(const SPreyBoard& board, std::ostream& out)
{
    out << board.width << " x " << board.height << " blocks of " << board.block << ", rows pushed " << board.rowShift
        << " and spaced " << board.rowGap << (board.selectScenario ? ", selection scenario" : "") << "; locked:";
    for (int y = 0; y < board.height; ++y) {
        out << " ";
        for (int x = 0; x < board.width; ++x)
            out << (board.locked[static_cast<size_t>(x + y * board.width)] ? '#' : '.');
    }
    out << "; random clicks";
    for (int cell : board.random)
        out << " " << cell % board.width << ":" << cell / board.width;
}

rc::Gen<SPreyBoard> GenPreyBoard()
{
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::inRange(1, 6), rc::gen::inRange(1, 6), rc::gen::element(0, 1, 2, 3)), [](auto shape) {
            const auto [width, height, density] = shape;
            const int weights[] = {2, 5, 7, 9};
            const auto lock = rc::gen::weightedElement<bool>(
                {{static_cast<size_t>(10 - weights[density]), false}, {static_cast<size_t>(weights[density]), true}});
            return rc::gen::apply(
                [width, height](float block, float shift, float gap, std::vector<bool> locked, bool scenario,
                                std::vector<int> random) {
                    return SPreyBoard{width, height, block, block * shift, gap, std::move(locked), scenario,
                                      std::move(random)};
                },
                rc::gen::element(30.0f, 40.0f), rc::gen::element(0.5f, -0.5f, 0.0f), rc::gen::element(0.0f, 5.0f),
                rc::gen::container<std::vector<bool>>(static_cast<size_t>(width * height), lock),
                rc::gen::arbitrary<bool>(),
                rc::gen::resize(8, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, width * height))));
        });
}

enum class EOutcome
{
    Ignored,
    Stepped,
    Won,
    // The prey on an edge, or moving at random.
    Drawn,
};

struct SPreyState
{
    int width = 1;
    int height = 1;
    // 0 normal, 1 locked, 2 the prey; x + y * width.
    std::vector<int> kinds;
    int prey = 0;
    bool finished = false;

    int Kind(int x, int y) const { return kinds[static_cast<size_t>(x + y * width)]; }
    bool OnEdge(int cell) const
    {
        const int x = cell % width;
        const int y = cell / width;
        return x == 0 || y == 0 || x + 1 >= width || y + 1 >= height;
    }
    std::optional<int> Neighbour(int cell, int direction) const
    {
        const int x = cell % width;
        const int y = cell / width;
        const int left = y % 2 == 0 ? x - 1 : x;
        const int right = y % 2 == 0 ? x : x + 1;
        const int xs[] = {left, right, x + 1, right, left, x - 1};
        const int ys[] = {y - 1, y - 1, y, y + 1, y + 1, y};
        if (xs[direction] < 0 || xs[direction] >= width || ys[direction] < 0 || ys[direction] >= height)
            return std::nullopt;
        return xs[direction] + ys[direction] * width;
    }
    // The prey's next cell: the prey itself when it cannot move, nothing for
    // a move drawn at random.
    std::optional<int> PreyMove() const
    {
        std::vector<int> parent(kinds.size(), -1);
        std::vector<bool> visited(kinds.size(), false);
        std::deque<int> queue{prey};
        visited[static_cast<size_t>(prey)] = true;
        while (!queue.empty()) {
            const int front = queue.front();
            queue.pop_front();
            for (int direction = 0; direction < 6; ++direction) {
                const std::optional<int> next = Neighbour(front, direction);
                if (!next || kinds[static_cast<size_t>(*next)] != 0 || visited[static_cast<size_t>(*next)])
                    continue;
                visited[static_cast<size_t>(*next)] = true;
                parent[static_cast<size_t>(*next)] = front;
                queue.push_back(*next);
                if (OnEdge(*next)) {
                    int step = *next;
                    while (parent[static_cast<size_t>(step)] != prey)
                        step = parent[static_cast<size_t>(step)];
                    return step;
                }
            }
        }
        for (int direction = 0; direction < 6; ++direction) {
            const std::optional<int> next = Neighbour(prey, direction);
            if (next && kinds[static_cast<size_t>(*next)] == 0)
                return std::nullopt;
        }
        return prey;
    }
    EOutcome Click(int cell)
    {
        if (finished || kinds[static_cast<size_t>(cell)] != 0)
            return EOutcome::Ignored;
        kinds[static_cast<size_t>(cell)] = 1;
        const std::optional<int> next = PreyMove();
        if (!next)
            return EOutcome::Drawn;
        if (*next == prey) {
            finished = true;
            return EOutcome::Won;
        }
        kinds[static_cast<size_t>(prey)] = 0;
        prey = *next;
        kinds[static_cast<size_t>(prey)] = 2;
        return OnEdge(prey) ? EOutcome::Drawn : EOutcome::Stepped;
    }
};

SPreyState StartState(const SPreyBoard& board)
{
    SPreyState state;
    state.width = board.width;
    state.height = board.height;
    state.prey = board.width / 2 + board.height / 2 * board.width;
    for (size_t cell = 0; cell < board.locked.size(); ++cell)
        state.kinds.push_back(static_cast<int>(cell) == state.prey ? 2 : (board.locked[cell] ? 1 : 0));
    return state;
}

bool Search(const SPreyState& at, int depth, std::vector<int>& clicks)
{
    if (depth == 0)
        return false;
    for (int cell = 0; cell < static_cast<int>(at.kinds.size()); ++cell) {
        if (at.kinds[static_cast<size_t>(cell)] != 0)
            continue;
        SPreyState next = at;
        const EOutcome outcome = next.Click(cell);
        if (outcome == EOutcome::Drawn)
            continue;
        clicks.push_back(cell);
        if (outcome == EOutcome::Won || Search(next, depth - 1, clicks))
            return true;
        clicks.pop_back();
    }
    return false;
}

std::vector<int> Solve(const SPreyBoard& board)
{
    std::vector<int> clicks;
    for (int depth = 1; depth <= kSearchDepth; ++depth)
        if (Search(StartState(board), depth, clicks))
            return clicks;
    return {};
}

std::string BlockName(const SPreyBoard& board, int cell)
{
    return "CatchElements.Element_" + std::to_string(cell % board.width) + "_" + std::to_string(cell / board.width);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SPreyBoard& board, const std::vector<int>& clicks)
{
    SPreyState oracle = StartState(board);
    SDrawnSteps play;
    for (int cell : clicks) {
        Kelvo::Test::SPlayStep step = t.ClickPiece(BlockName(board, cell));
        step.waitFrames = board.selectScenario ? static_cast<int>(kScenarioSeconds * 60.0f) + 6 : 0;
        play.steps.push_back(step);
        const EOutcome outcome = oracle.Click(cell);
        play.finished.push_back(oracle.finished);
        if (outcome == EOutcome::Drawn)
            break;
    }
    return play;
}

void BuildPreyBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SPreyBoard& board)
{
    auto minigame = t.Placed<CCatchPreyMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {board.block * static_cast<float>(board.width) + std::abs(board.rowShift),
         (board.block + board.rowGap) * static_cast<float>(board.height)});
    RC_ASSERT(minigame != nullptr);
    SetLibraryField(minigame, "Blocks Locked At Start", "0");
    SetLibraryField(minigame, "Block size", std::to_string(board.block) + ":" + std::to_string(board.block));
    const std::string rowShift = "Row Shift";
    SetLibraryField(minigame, "Row Horizontal Shift", std::to_string(board.rowShift), &rowShift);
    SetLibraryField(minigame, "Row Vertical Shift", std::to_string(board.rowGap), &rowShift);
    SetLibraryField(minigame, "Board Width", std::to_string(board.width));
    SetLibraryField(minigame, "Board Height", std::to_string(board.height));
    const SPreyState start = StartState(board);
    for (int cell = 0; cell < static_cast<int>(start.kinds.size()); ++cell) {
        auto block = minigame->GetBlockAt(cell % board.width, cell / board.width);
        RC_ASSERT(block != nullptr);
        SetLibraryField(block, "BlockType", std::to_string(start.kinds[static_cast<size_t>(cell)]));
    }
    if (board.selectScenario) {
        auto marker = t.Placed<CWidget>("Selected", minigame, {0.0f, 0.0f}, {board.block, board.block});
        RC_ASSERT(marker != nullptr);
        marker->SetNoInput(true);
        t.Refer(minigame, "Select Object Group", marker);
        t.Refer(minigame, "Select Object Scenario", t.MakeTimedScenario("Select", kScenarioSeconds, minigame));
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, CatchPrey, ())
{
    const SPreyBoard board = *GenPreyBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildPreyBoard(t, parent, board);
    };
    for (int cell = 0; cell < board.width * board.height; ++cell)
        drawn.pieces.push_back(BlockName(board, cell));
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, Solve(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, board.random); };
    // How many drawn boards the search can win.
    RC_TAG(Solve(board).empty() ? "no win found" : "won by the search");
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_catch_prey
