// Harbor boards drawn at random: two harbors to five in rows of one to three,
// each with an ordered list of links to other harbors (none, some or all,
// one way or both), one ship to one fewer than the harbors, each ship lying
// at a harbor and destined for a harbor (a harbor destined for no ship must
// stay empty). The winning play is a shortest one found by a search of the
// rule; the random clicks are followed by one found from where they leave the
// board, when there is one. The oracle plays the rule: a clicked ship sails to
// the first harbor of its harbor's links that holds no ship, or stays; the
// board finishes at a docking that leaves every harbor holding the ship
// destined for it; a finished board takes no clicks. Not drawn: boards the
// search finds unsolvable from the start, drags, ships without a harbor, two
// ships at one harbor, and sounds.
#include "minigames/library/collection_b/HarborMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_harbor {
namespace {

constexpr float kPitch = 120.0f;
constexpr float kHarbor = 60.0f;
constexpr float kShip = 40.0f;
// Fast ships: the longest voyage on the screen takes a fraction of a second.
constexpr int kShipSpeed = 3000;
constexpr int kClickFrames = 25;

struct SHarborBoard
{
    int harbors = 2;
    int columns = 1;
    std::vector<std::vector<int>> links;
    // Each ship's harbor, and the harbor it is destined for.
    std::vector<int> at;
    std::vector<int> dest;
    std::vector<int> random;
};

void showValue(const SHarborBoard& board, std::ostream& out)
{
    out << board.harbors << " harbors in rows of " << board.columns << ", links";
    for (const auto& list : board.links) {
        out << " [";
        for (int to : list)
            out << to;
        out << "]";
    }
    out << "; ships at";
    for (size_t ship = 0; ship < board.at.size(); ++ship)
        out << " " << board.at[ship] << "->" << board.dest[ship];
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

rc::Gen<SHarborBoard> GenHarborBoard()
{
    return rc::gen::mapcat(rc::gen::pair(rc::gen::inRange(2, 6), rc::gen::inRange(1, 4)), [](auto shape) {
        const int harbors = shape.first;
        return rc::gen::mapcat(rc::gen::inRange(1, harbors), [harbors, columns = shape.second](int ships) {
            // Each harbor's links: the others in a drawn order, each kept or not.
            const auto links = rc::gen::container<std::vector<std::vector<int>>>(
                static_cast<size_t>(harbors),
                rc::gen::map(rc::gen::pair(rc::gen::unique<std::vector<int>>(static_cast<size_t>(harbors),
                                                                             rc::gen::inRange(0, harbors)),
                                           rc::gen::container<std::vector<bool>>(static_cast<size_t>(harbors),
                                                                                 rc::gen::arbitrary<bool>())),
                             [](const auto& drawn) {
                                 std::vector<int> kept;
                                 for (size_t k = 0; k < drawn.first.size(); ++k)
                                     if (drawn.second[k])
                                         kept.push_back(drawn.first[k]);
                                 return kept;
                             }));
            return rc::gen::apply(
                [harbors, columns](std::vector<std::vector<int>> links, std::vector<int> at, std::vector<int> dest,
                                   std::vector<int> random) {
                    for (size_t harbor = 0; harbor < links.size(); ++harbor)
                        links[harbor].erase(std::remove(links[harbor].begin(), links[harbor].end(),
                                                        static_cast<int>(harbor)),
                                            links[harbor].end());
                    return SHarborBoard{harbors, columns, std::move(links), std::move(at), std::move(dest),
                                        std::move(random)};
                },
                links, rc::gen::unique<std::vector<int>>(static_cast<size_t>(ships), rc::gen::inRange(0, harbors)),
                rc::gen::unique<std::vector<int>>(static_cast<size_t>(ships), rc::gen::inRange(0, harbors)),
                DrawnList<int>(8, rc::gen::inRange(0, ships)));
        });
    });
}

struct SHarborOracle
{
    std::vector<int> at;
    bool finished = false;

    static bool Solved(const SHarborBoard& board, const std::vector<int>& at) { return at == board.dest; }
    static std::vector<int> Sailed(const SHarborBoard& board, std::vector<int> at, int ship)
    {
        for (int to : board.links[static_cast<size_t>(at[static_cast<size_t>(ship)])])
            if (std::find(at.begin(), at.end(), to) == at.end()) {
                at[static_cast<size_t>(ship)] = to;
                break;
            }
        return at;
    }
    void Press(const SHarborBoard& board, int ship)
    {
        if (finished)
            return;
        const std::vector<int> before = at;
        at = Sailed(board, at, ship);
        // Only a docking judges the board.
        finished = at != before && Solved(board, at);
    }
};

// A shortest winning play from the ships' places; empty when none wins.
std::vector<int> Solving(const SHarborBoard& board, const std::vector<int>& start)
{
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> cameFrom;
    std::deque<std::vector<int>> queue{start};
    cameFrom[start] = {{}, -1};
    while (!queue.empty()) {
        const std::vector<int> at = queue.front();
        queue.pop_front();
        if (SHarborOracle::Solved(board, at) && at != start) {
            std::vector<int> clicks;
            for (std::vector<int> step = at; cameFrom[step].second >= 0; step = cameFrom[step].first)
                clicks.push_back(cameFrom[step].second);
            std::reverse(clicks.begin(), clicks.end());
            return clicks;
        }
        for (int ship = 0; ship < static_cast<int>(at.size()); ++ship) {
            const std::vector<int> next = SHarborOracle::Sailed(board, at, ship);
            if (next != at && cameFrom.emplace(next, std::make_pair(at, ship)).second)
                queue.push_back(next);
        }
    }
    return {};
}

std::vector<int> RandomThenWinning(const SHarborBoard& board)
{
    SHarborOracle oracle{board.at};
    for (int click : board.random)
        oracle.Press(board, click);
    std::vector<int> clicks = board.random;
    if (!oracle.finished)
        for (int click : Solving(board, oracle.at))
            clicks.push_back(click);
    return clicks;
}

std::string HarborName(int index)
{
    return "Sea.H" + std::to_string(index);
}

std::string ShipName(int index)
{
    return "Sea.S" + std::to_string(index);
}

SDrawnSteps Clicks(DrawnBoardTest& t, const SHarborBoard& board, const std::vector<int>& clicks)
{
    return PressSteps(t, SHarborOracle{board.at}, board, clicks, ShipName, kClickFrames);
}

void BuildHarborBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SHarborBoard& board)
{
    const int rows = (board.harbors + board.columns - 1) / board.columns;
    const vec2 size{kPitch * static_cast<float>(std::min(board.columns, board.harbors)),
                    kPitch * static_cast<float>(rows)};
    auto minigame = t.Placed<CHarborMinigame>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(minigame != nullptr);
    SetLibraryField(minigame, "Ship Speed", std::to_string(kShipSpeed));
    auto sea = t.Placed<CWidget>("Sea", minigame, {0.0f, 0.0f}, size);
    RC_ASSERT(sea != nullptr);
    std::vector<std::shared_ptr<CHarbor>> harbors;
    for (int index = 0; index < board.harbors; ++index) {
        auto harbor = t.Make<CHarbor>("H" + std::to_string(index), sea);
        RC_ASSERT(harbor != nullptr);
        harbor->SetWidth(kHarbor);
        harbor->SetHeight(kHarbor);
        harbor->SetPivotInCenter(true);
        harbor->SetPosition({kPitch * (static_cast<float>(index % board.columns) + 0.5f),
                             kPitch * (static_cast<float>(index / board.columns) + 0.5f)});
        harbors.push_back(harbor);
    }
    for (int index = 0; index < board.harbors; ++index)
        for (int to : board.links[static_cast<size_t>(index)])
            harbors[static_cast<size_t>(index)]->Links().emplace_back(harbors[static_cast<size_t>(to)]);
    for (size_t index = 0; index < board.at.size(); ++index) {
        auto ship = t.Make<CHarborMGShip>("S" + std::to_string(index), sea);
        RC_ASSERT(ship != nullptr);
        ship->SetWidth(kShip);
        ship->SetHeight(kShip);
        ship->SetPivotInCenter(true);
        const auto& harbor = harbors[static_cast<size_t>(board.at[index])];
        ship->SetPosition(harbor->GetPosition());
        harbor->SetCurShip(ship);
        harbors[static_cast<size_t>(board.dest[index])]->SetDestShip(ship);
    }
    t.ListActions(minigame, {"OnFinished"});
    t.WireRoom(minigame);
}

SDrawnBoard DrawnHarbor(const SHarborBoard& board, const Kelvo::Test::SDrawnParents& parents)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildHarborBoard(t, parent, board);
    };
    for (int index = 0; index < board.harbors; ++index)
        drawn.pieces.push_back(HarborName(index));
    drawn.winning = [board](DrawnBoardTest& t) { return Clicks(t, board, Solving(board, board.at)); };
    drawn.random = [board](DrawnBoardTest& t) { return Clicks(t, board, RandomThenWinning(board)); };
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Harbor, ())
{
    const SHarborBoard board = *rc::gen::suchThat(
        GenHarborBoard(), [](const SHarborBoard& drawn) { return !Solving(drawn, drawn.at).empty(); });
    CheckBoard(DrawnHarbor(board, *Kelvo::Test::GenDrawnParents()));
}

// Found by the property: a skip placed the ship in its harbor while the
// harbor it left still held it, and the next entry drew it back there.
TEST_F(DrawnBoardTest, HarborSkippedAsAShipSetsOffKeepsItsShipsWhereTheSkipPutThem)
{
    SHarborBoard board;
    board.harbors = 3;
    board.columns = 1;
    board.links = {{}, {2}, {0}};
    board.at = {1};
    board.dest = {0};
    CheckFound(DrawnHarbor(board, {}),
               {.property = "Harbor", .onlyStarts = false, .saveAfter = 0, .reenterAfter = 0,
                .kind = Kelvo::Test::EFrameBreak::Skip, .inAMove = false, .frame = 0});
}

} // namespace
} // namespace Kelvo::test::drawn_harbor
