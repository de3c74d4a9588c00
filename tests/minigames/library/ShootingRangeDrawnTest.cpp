// Shooting ranges drawn at random: three rows, each with none to two groups
// of one to three cowboys over the shooting area and none to two cowboys
// beside it; a group's first cowboy of two names the second as its right
// neighbour, a group of three's middle names both sides, and a lone cowboy
// that ends its row may name a cowboy beside the area as its right one. The
// groups always hold nine cowboys among four of them. The winning play shoots
// the largest groups' namers until nine have fallen. The oracle plays the
// rule: a shot at a standing cowboy over the area costs a bullet and fells it
// with the standing neighbours over the area; a click on a felled cowboy
// falls through to the area and costs a bullet; a cowboy beside the area
// takes no clicks; no cowboy falls without a bullet; the ninth felled
// cowboy wins. Rows are never scrolled here: the scroll functions are the
// map's to call. The room starts the range at its entry and leaves it
// running when left, as every start begins a new game.
#include "minigames/library/minigames1/ShootingRangeMinigame.h"

#include "game/objects/LogicObject.h"
#include "logic/actions/MinigameActions.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_range {

constexpr float kCowboy = 40.0f;
constexpr float kStep = 45.0f;
constexpr float kRowStep = 50.0f;
// Between the area's edge and the first cowboy beside it.
constexpr float kGap = 20.0f;
constexpr int kRows = 3;
constexpr int kToFell = 9;

struct SRangeRow
{
    std::vector<int> groups;
    int beside = 0;
    // The row's last group, when lone, names the first cowboy beside the area.
    bool reachesOut = false;
};

struct SRangeBoard
{
    std::vector<SRangeRow> rows;
    // Random clicks: a cowboy by its index in row order, or the area for -1.
    std::vector<int> random;
};

void showValue(const SRangeBoard& board, std::ostream& out)
{
    for (size_t row = 0; row < board.rows.size(); ++row) {
        const SRangeRow& drawn = board.rows[row];
        out << "row " << row << ": groups";
        for (int group : drawn.groups)
            out << " " << group;
        out << ", " << drawn.beside << " beside" << (drawn.reachesOut ? " reached out to" : "") << "; ";
    }
    out << "random clicks";
    for (int click : board.random)
        out << " " << (click < 0 ? std::string("area") : std::to_string(click));
}

// The groups as drawn, grown until four of them hold nine cowboys.
std::vector<SRangeRow> Winnable(std::vector<SRangeRow> rows)
{
    for (;;) {
        std::vector<int*> groups;
        for (SRangeRow& row : rows)
            for (int& group : row.groups)
                groups.push_back(&group);
        std::sort(groups.begin(), groups.end(), [](const int* a, const int* b) { return *a > *b; });
        int best = 0;
        for (size_t index = 0; index < groups.size() && index < 4; ++index)
            best += *groups[index];
        if (best >= kToFell)
            return rows;
        const auto top = groups.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(groups.size(), 4));
        const auto smaller = std::find_if(groups.begin(), top, [](const int* group) { return *group < 3; });
        if (smaller != top)
            ++**smaller;
        else
            std::min_element(rows.begin(), rows.end(), [](const SRangeRow& a, const SRangeRow& b) {
                return a.groups.size() < b.groups.size();
            })->groups.push_back(3);
    }
}

rc::Gen<SRangeBoard> GenRangeBoard()
{
    const auto row = rc::gen::apply(
        [](std::vector<int> groups, int beside, bool reachesOut) { return SRangeRow{std::move(groups), beside, reachesOut}; },
        rc::gen::resize(2, rc::gen::container<std::vector<int>>(rc::gen::inRange(1, 4))), rc::gen::inRange(0, 3),
        rc::gen::arbitrary<bool>());
    return rc::gen::apply(
        [](std::vector<SRangeRow> rows, std::vector<int> random) {
            for (SRangeRow& drawn : rows)
                drawn.groups.resize(std::min<size_t>(drawn.groups.size(), 2));
            return SRangeBoard{Winnable(std::move(rows)), std::move(random)};
        },
        rc::gen::container<std::vector<SRangeRow>>(kRows, row),
        rc::gen::resize(10, rc::gen::container<std::vector<int>>(rc::gen::inRange(-1, 24))));
}

// A cowboy as the board lays it out.
struct SCowboy
{
    std::string name;
    int row = 0;
    bool overArea = true;
    int left = -1;
    int right = -1;
};

std::vector<SCowboy> Cowboys(const SRangeBoard& board)
{
    std::vector<SCowboy> cowboys;
    for (int row = 0; row < kRows; ++row) {
        const SRangeRow& drawn = board.rows[static_cast<size_t>(row)];
        int inRow = 0;
        auto add = [&](bool overArea) {
            cowboys.push_back({"Row" + std::to_string(row) + ".C" + std::to_string(inRow++), row, overArea});
            return static_cast<int>(cowboys.size()) - 1;
        };
        int last = -1;
        for (int group : drawn.groups) {
            const int first = add(true);
            for (int more = 1; more < group; ++more)
                add(true);
            if (group == 2)
                cowboys[static_cast<size_t>(first)].right = first + 1;
            if (group == 3) {
                cowboys[static_cast<size_t>(first) + 1].left = first;
                cowboys[static_cast<size_t>(first) + 1].right = first + 2;
            }
            last = group == 1 ? first : -1;
        }
        for (int beside = 0; beside < drawn.beside; ++beside) {
            const int index = add(false);
            if (beside == 0 && last >= 0 && drawn.reachesOut)
                cowboys[static_cast<size_t>(last)].right = index;
        }
    }
    return cowboys;
}

int OverAreaInWidestRow(const SRangeBoard& board)
{
    int widest = 1;
    for (const SRangeRow& row : board.rows)
        widest = std::max(widest, std::accumulate(row.groups.begin(), row.groups.end(), 0));
    return widest;
}

float AreaWidth(const SRangeBoard& board)
{
    return kStep * static_cast<float>(OverAreaInWidestRow(board)) + 5.0f;
}

struct SRangeOracle
{
    std::vector<SCowboy> cowboys;
    std::vector<bool> felled;
    int bullets = 4;
    int left = kToFell;
    bool finished = false;

    void Fell(int index)
    {
        const auto at = static_cast<size_t>(index);
        if (index < 0 || !cowboys[at].overArea || felled[at])
            return;
        felled[at] = true;
        if (--left == 0)
            finished = true;
    }
    void Click(int index)
    {
        if (finished)
            return;
        const bool area = index < 0 || felled[static_cast<size_t>(index)];
        if (area) {
            --bullets;
            return;
        }
        const SCowboy& cowboy = cowboys[static_cast<size_t>(index)];
        if (!cowboy.overArea || bullets <= 0)
            return;
        --bullets;
        Fell(index);
        Fell(cowboy.left);
        Fell(cowboy.right);
    }
};

SDrawnSteps Clicks(DrawnBoardTest& t, const SRangeBoard& board, const std::vector<int>& clicks)
{
    SRangeOracle oracle;
    oracle.cowboys = Cowboys(board);
    oracle.felled.assign(oracle.cowboys.size(), false);
    SDrawnSteps play;
    for (int click : clicks) {
        if (click >= 0) {
            play.steps.push_back(t.ClickPiece(oracle.cowboys[static_cast<size_t>(click)].name));
        } else {
            const std::string area = t.PiecePath("Area");
            play.steps.push_back({"click the area", [&t, area] { t.Click(t.Point(area, {0.5f, 0.95f})); }});
        }
        oracle.Click(click);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// The namers of the groups, largest first, until nine cowboys have fallen.
std::vector<int> WinningClicks(const SRangeBoard& board)
{
    const std::vector<SCowboy> cowboys = Cowboys(board);
    std::vector<std::pair<int, int>> groups;
    size_t index = 0;
    for (const SRangeRow& row : board.rows) {
        for (int group : row.groups) {
            groups.emplace_back(group, static_cast<int>(index) + (group == 3 ? 1 : 0));
            index += static_cast<size_t>(group);
        }
        index += static_cast<size_t>(row.beside);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> clicks;
    int felled = 0;
    for (const auto& [size, namer] : groups) {
        if (felled >= kToFell)
            break;
        clicks.push_back(namer);
        felled += size;
    }
    return clicks;
}

void BuildRangeBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SRangeBoard& board)
{
    int widestBeside = 0;
    for (const SRangeRow& row : board.rows)
        widestBeside = std::max(widestBeside, row.beside);
    const float areaWidth = AreaWidth(board);
    const float areaHeight = kRowStep * kRows + 40.0f;
    auto range = t.Placed<CShootingRangeMinigame>(
        "Board", parent, {0.0f, 0.0f}, {areaWidth + kGap + kStep * static_cast<float>(widestBeside), areaHeight});
    RC_ASSERT(range != nullptr);
    auto area = t.Placed<CShootingArea>("Area", range, {0.0f, 0.0f}, {areaWidth, areaHeight});
    RC_ASSERT(area != nullptr);
    t.Refer(range, "Shooting area reference", area);
    const char* const rowFields[] = {"First row reference", "Second row reference", "Third row reference"};
    std::vector<std::shared_ptr<CCowboyRow>> rows;
    for (int row = 0; row < kRows; ++row) {
        // Sizeless, so a click falls through it to the area.
        rows.push_back(t.Placed<CCowboyRow>("Row" + std::to_string(row), range,
                                            {0.0f, 5.0f + kRowStep * static_cast<float>(row)}, {0.0f, 0.0f}));
        t.Refer(range, rowFields[row], rows.back());
    }
    const std::vector<SCowboy> cowboys = Cowboys(board);
    std::vector<int> inRow(kRows, 0);
    std::vector<std::shared_ptr<CCowboy>> made;
    for (const SCowboy& cowboy : cowboys) {
        int& column = inRow[static_cast<size_t>(cowboy.row)];
        const int overArea = std::accumulate(board.rows[static_cast<size_t>(cowboy.row)].groups.begin(),
                                             board.rows[static_cast<size_t>(cowboy.row)].groups.end(), 0);
        const float x = cowboy.overArea ? 5.0f + kStep * static_cast<float>(column)
                                        : areaWidth + kGap + kStep * static_cast<float>(column - overArea);
        ++column;
        const std::string name = cowboy.name.substr(cowboy.name.find('.') + 1);
        made.push_back(t.Placed<CCowboy>(name, rows[static_cast<size_t>(cowboy.row)], {x, 0.0f}, {kCowboy, kCowboy}));
        RC_ASSERT(made.back() != nullptr);
    }
    for (size_t index = 0; index < cowboys.size(); ++index) {
        if (cowboys[index].left >= 0)
            t.Refer(made[index], "Left cowboy", made[static_cast<size_t>(cowboys[index].left)]);
        if (cowboys[index].right >= 0)
            t.Refer(made[index], "Right cowboy", made[static_cast<size_t>(cowboys[index].right)]);
    }
    auto counter = t.Placed<CPanel>("Counter", range, {0.0f, areaHeight}, {10.0f, 10.0f});
    t.Refer(range, "Counter Panel", counter);
    std::vector<std::string> counts;
    for (int count = 0; count <= kToFell; ++count)
        counts.push_back("count" + std::to_string(count));
    SetLibraryTexts(range, "Counter Textures", counts);
    t.ListActions(range, {"OnFinished", "OnNoBulletsLeft"});
    // Every start begins a new game, so a room that stopped the range on its
    // leave would begin one at its next entry: this room only starts it, and
    // a leave leaves the game running.
    auto room = t.Make<CLogicObject>("Room", t.Scene());
    auto start = t.Make<CStartMGAction>("OnEnter_Start", room);
    RC_ASSERT(room && start);
    t.Refer(start, "Minigame", range);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, ShootingRange, ())
{
    const SRangeBoard board = *GenRangeBoard();
    const std::vector<SCowboy> cowboys = Cowboys(board);
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildRangeBoard(t, parent, board);
    };
    for (const SCowboy& cowboy : cowboys)
        drawn.pieces.push_back(cowboy.name);
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, WinningClicks(board)); };
    std::vector<int> random;
    for (int click : board.random)
        random.push_back(click < 0 ? -1 : click % static_cast<int>(cowboys.size()));
    drawn.random = [board, random](DrawnBoardTest& t) { return Clicks(t, board, random); };
    CheckBoard(drawn);
}

} // namespace drawn_range
} // namespace
} // namespace Kelvo::test
