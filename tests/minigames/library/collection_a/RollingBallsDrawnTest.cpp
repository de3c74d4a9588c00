// Rolling-ball boards drawn at random from their description text: one row to
// four of one cell to five, each cell a wall, a ball, a finish point or empty
// (a board with no finish point, or no ball, included); balls and finish
// points carry a pattern of none, "a" or "b". The oracle plays the rule: a
// ball rolls in the arrow's direction until the cell before a wall or a ball
// or the board's edge, over finish points, and every landing finishes the
// board when each finish point has a ball of its pattern on it. A move takes
// the ball (when it is not taken), clicks an arrow on a free neighbour cell,
// and once the ball has landed lets it go, so no arrow is left shown for a
// save to forget. The winning play is the shortest run of rolls a search of
// the balls' cells finds; a board no roll can solve has no winning play,
// only its random rolls and its skip are checked.
#include "minigames/library/collection_a/RollingBallsMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_balls {

constexpr float kCell = 40.0f;
constexpr float kSpeed = 1000.0f;
const char* const kPatterns[] = {"", "a", "b"};
const char* const kArrows[] = {"Up", "Down", "Left", "Right"};

enum ECell
{
    CELL_EMPTY,
    CELL_WALL,
    CELL_BALL,
    CELL_FINISH,
};

struct SBallsBoard
{
    int width = 1;
    int height = 1;
    // Row by row: the cell's kind and its pattern.
    std::vector<std::pair<int, int>> cells;
    // Random rolls: a ball and an arrow (up, down, left, right).
    std::vector<std::pair<int, int>> random;
};

void showValue(const SBallsBoard& board, std::ostream& out)
{
    const char marks[] = {'.', '#', '@', '_'};
    for (int y = 0; y < board.height; ++y) {
        out << (y == 0 ? "" : "/");
        for (int x = 0; x < board.width; ++x) {
            const auto& [kind, pattern] = board.cells[static_cast<size_t>(y * board.width + x)];
            out << marks[kind];
            if (kind == CELL_BALL || kind == CELL_FINISH)
                out << (pattern == 0 ? "" : kPatterns[pattern]);
        }
    }
    out << "; random rolls";
    for (const auto& [ball, arrow] : board.random)
        out << " " << ball << kArrows[arrow];
}

rc::Gen<SBallsBoard> GenBallsBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(1, 6), rc::gen::inRange(1, 5)), [](auto shape) {
        const int width = shape.first;
        const int height = shape.second;
        const auto cell = rc::gen::pair(rc::gen::weightedElement<int>({{5, CELL_EMPTY}, {2, CELL_WALL}, {2, CELL_BALL},
                                                                       {2, CELL_FINISH}}),
                                        rc::gen::inRange(0, 3));
        return rc::gen::apply(
            [width, height](std::vector<std::pair<int, int>> cells, std::vector<std::pair<int, int>> random) {
                // At most three balls: the search stays small.
                int balls = 0;
                for (auto& [kind, pattern] : cells)
                    if (kind == CELL_BALL && ++balls > 3)
                        kind = CELL_EMPTY;
                return SBallsBoard{width, height, std::move(cells), std::move(random)};
            },
            rc::gen::container<std::vector<std::pair<int, int>>>(static_cast<size_t>(width * height), cell),
            rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                                   rc::gen::pair(rc::gen::inRange(0, 3), rc::gen::inRange(0, 4)))));
    });
}

// The balls' cells, in the board's order of balls.
using Cells = std::vector<int>;

struct SBallsRule
{
    const SBallsBoard& board;
    std::vector<int> ballCells;
    std::vector<int> ballPatterns;

    explicit SBallsRule(const SBallsBoard& drawn) : board(drawn)
    {
        for (size_t cell = 0; cell < drawn.cells.size(); ++cell)
            if (drawn.cells[cell].first == CELL_BALL) {
                ballCells.push_back(static_cast<int>(cell));
                ballPatterns.push_back(drawn.cells[cell].second);
            }
    }
    bool Blocked(const Cells& balls, int x, int y) const
    {
        if (x < 0 || y < 0 || x >= board.width || y >= board.height)
            return true;
        const int cell = y * board.width + x;
        return board.cells[static_cast<size_t>(cell)].first == CELL_WALL || std::ranges::count(balls, cell) > 0;
    }
    // The cell the ball rolls to, or its own when its arrow is not shown.
    int Rolled(const Cells& balls, int ball, int arrow) const
    {
        const int dx[] = {0, 0, -1, 1};
        const int dy[] = {-1, 1, 0, 0};
        int x = balls[static_cast<size_t>(ball)] % board.width;
        int y = balls[static_cast<size_t>(ball)] / board.width;
        while (!Blocked(balls, x + dx[arrow], y + dy[arrow])) {
            x += dx[arrow];
            y += dy[arrow];
        }
        return y * board.width + x;
    }
    bool Solved(const Cells& balls) const
    {
        for (size_t cell = 0; cell < board.cells.size(); ++cell) {
            if (board.cells[cell].first != CELL_FINISH)
                continue;
            bool covered = false;
            for (size_t ball = 0; ball < balls.size(); ++ball)
                covered = covered || (balls[ball] == static_cast<int>(cell) &&
                                      ballPatterns[ball] == board.cells[cell].second);
            if (!covered)
                return false;
        }
        return true;
    }
};

std::vector<std::pair<int, int>> SolvingRolls(const SBallsBoard& board)
{
    const SBallsRule rule(board);
    const Cells start = rule.ballCells;
    std::map<Cells, std::pair<Cells, std::pair<int, int>>> cameFrom;
    std::deque<Cells> open{start};
    while (!open.empty()) {
        const Cells at = open.front();
        open.pop_front();
        for (int ball = 0; ball < static_cast<int>(at.size()); ++ball)
            for (int arrow = 0; arrow < 4; ++arrow) {
                Cells next = at;
                next[static_cast<size_t>(ball)] = rule.Rolled(at, ball, arrow);
                if (next == at || next == start || cameFrom.count(next) > 0)
                    continue;
                cameFrom[next] = {at, {ball, arrow}};
                if (rule.Solved(next)) {
                    std::vector<std::pair<int, int>> rolls;
                    for (Cells back = next; back != start; back = cameFrom.at(back).first)
                        rolls.insert(rolls.begin(), cameFrom.at(back).second);
                    return rolls;
                }
                open.push_back(next);
            }
    }
    return {};
}

std::string BallName(const SBallsBoard& board, int cell)
{
    (void)board;
    return "Balls.Ball" + std::to_string(cell + 1);
}

SDrawnSteps Rolls(DrawnBoardTest& t, const SBallsBoard& board, const std::vector<std::pair<int, int>>& rolls)
{
    const SBallsRule rule(board);
    Cells balls = rule.ballCells;
    bool finished = false;
    SDrawnSteps play;
    for (const auto& [ball, arrow] : rolls) {
        if (balls.empty())
            break;
        const int index = ball % static_cast<int>(balls.size());
        const int from = balls[static_cast<size_t>(index)];
        const int to = rule.Rolled(balls, index, arrow);
        // Only arrows on a free neighbour cell are shown.
        if (to == from)
            continue;
        const std::string path = t.PiecePath(BallName(board, rule.ballCells[static_cast<size_t>(index)]));
        const std::string button = t.PiecePath(std::string("MoveButtons.MoveButton_") + kArrows[arrow]);
        const std::string minigame = t.BoardPath();
        Kelvo::Test::SPlayStep roll{"roll " + path + " " + kArrows[arrow], [&t, path, button, minigame] {
                                        auto game = t.At<CRollingBallsMinigame>(minigame);
                                        if (game->GetSelectedBall() != t.At<CRBBall>(path))
                                            t.ClickOn(path);
                                        t.ClickOn(button);
                                    }};
        const int cells = std::abs(to % board.width - from % board.width) + std::abs(to / board.width - from / board.width);
        roll.waitFrames = static_cast<int>(std::ceil(kCell * static_cast<float>(cells) / kSpeed * 60.0f)) + 4;
        if (!finished) {
            balls[static_cast<size_t>(index)] = to;
            finished = rule.Solved(balls);
        }
        play.steps.push_back(roll);
        play.finished.push_back(finished);
        Kelvo::Test::SPlayStep letGo{"let go of " + path, [&t, path, minigame] {
                                         if (t.At<CRollingBallsMinigame>(minigame)->GetSelectedBall() ==
                                             t.At<CRBBall>(path))
                                             t.ClickOn(path);
                                     }};
        play.steps.push_back(letGo);
        play.finished.push_back(finished);
    }
    return play;
}

std::string Description(const SBallsBoard& board)
{
    const char marks[] = {'.', '#', '@', '_'};
    std::string text;
    for (int y = 0; y < board.height; ++y) {
        if (y > 0)
            text += "\\n";
        for (int x = 0; x < board.width; ++x)
            text += marks[board.cells[static_cast<size_t>(y * board.width + x)].first];
    }
    return text;
}

void BuildBallsBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SBallsBoard& board)
{
    auto game = t.Placed<CRollingBallsMinigame>(
        "Board", parent, {0.0f, 0.0f},
        {kCell * static_cast<float>(board.width), kCell * static_cast<float>(board.height)});
    RC_ASSERT(game != nullptr);
    SetLibraryField(game, "Object size", std::to_string(kCell));
    SetLibraryField(game, "Ball speed", std::to_string(kSpeed));
    auto description = game->FindProperty("Board description", "");
    RC_ASSERT(description != nullptr);
    description->SetString(Description(board));
    game->OnPropertyChanged(description->GetField());
    for (size_t cell = 0; cell < board.cells.size(); ++cell) {
        const auto& [kind, pattern] = board.cells[cell];
        const std::string name = std::to_string(cell + 1);
        if (kind == CELL_BALL)
            SetLibraryField(game->FindChild("Balls")->FindChild("Ball" + name), "Pattern", kPatterns[pattern]);
        if (kind == CELL_FINISH)
            SetLibraryField(game->FindChild("FinishPoints")->FindChild("FinishPoint" + name), "Correct Pattern",
                            kPatterns[pattern]);
    }
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, RollingBalls, ())
{
    const SBallsBoard board = *GenBallsBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildBallsBoard(t, parent, board);
    };
    for (int cell : SBallsRule(board).ballCells)
        drawn.pieces.push_back(BallName(board, cell));
    drawn.winning = [board](DrawnBoardTest& t) { return Rolls(t, board, SolvingRolls(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Rolls(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace drawn_balls
} // namespace
} // namespace Kelvo::test
