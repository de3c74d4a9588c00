// Starfish boards drawn at random: one to four starfish in a row, each with
// its two connections anywhere on its five arms (the same arm twice
// included) and a state to start in (home, any other, or the random start);
// the three contact points pair any two connections (two of one starfish,
// one connection with itself). Gem pictures come from a small set, equal
// wherever a contact point joins two arms in the home states, so the home
// board is solved and other states may match too. The winning play clicks
// each starfish round to home, every turn waited out. The oracle plays the
// rule: a click turns a resting starfish one state back (0 to 4), and at
// the end of every turn the board finishes when the gems presented at all
// three contact points match (a board that matches as entered waits for a
// turn).
// Not drawn: clicks while a starfish turns, unset notifiers, starfish
// outside the minigame.
#include "minigames/library/minigames_xi/StarfishMinigame.h"

#include "core/base/Random.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnPresses.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <array>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kStarCell = 90.0f;
constexpr float kStarSize = 70.0f;
// Seconds of a turn.
constexpr float kStarTurn = 0.1f;
const std::array<const char*, 5> kStarGems = {"First gem", "Second gem", "Third gem", "Fourth gem", "Fifth gem"};
const std::array<const char*, 6> kStarNotifiers = {"StarfishNotifier1a", "StarfishNotifier1b", "StarfishNotifier2a",
                                                   "StarfishNotifier2b", "StarfishNotifier3a", "StarfishNotifier3b"};

// One starfish's watched connection: the starfish and which of its two.
struct SStarWatch
{
    int starfish = 0;
    int second = 0;
};

struct SStarBoard
{
    // Per starfish: its two connections' arms, its start (-1 random), its gems.
    std::vector<std::array<int, 2>> connections;
    std::vector<int> starts;
    std::vector<std::array<int, 5>> gems;
    std::array<SStarWatch, 6> watches;
    std::vector<int> random;
};

void showValue(const SStarBoard& board, std::ostream& out)
{
    for (size_t fish = 0; fish < board.starts.size(); ++fish) {
        out << "starfish " << fish << " connections " << board.connections[fish][0] << "/"
            << board.connections[fish][1] << " start " << board.starts[fish] << " gems";
        for (int gem : board.gems[fish])
            out << " " << gem;
        out << "; ";
    }
    out << "contacts";
    for (size_t index = 0; index < 6; index += 2)
        out << " " << board.watches[index].starfish << "." << board.watches[index].second << "="
            << board.watches[index + 1].starfish << "." << board.watches[index + 1].second;
    out << "; random clicks";
    for (int click : board.random)
        out << " " << click;
}

// The gem index a starfish in the state presents at the arm.
int StarGemIndex(int arm, int state)
{
    return ((arm - state) % 5 + 5) % 5;
}

// Arms joined at a contact point in the home states show one gem picture.
void MatchHomeGems(SStarBoard& board)
{
    const int slots = static_cast<int>(board.gems.size()) * 5;
    std::vector<int> root(static_cast<size_t>(slots));
    std::iota(root.begin(), root.end(), 0);
    auto find = [&root](int slot) {
        while (root[static_cast<size_t>(slot)] != slot)
            slot = root[static_cast<size_t>(slot)];
        return slot;
    };
    auto slotOf = [&board](const SStarWatch& watch) {
        return watch.starfish * 5 + board.connections[static_cast<size_t>(watch.starfish)][static_cast<size_t>(watch.second)];
    };
    for (size_t index = 0; index < 6; index += 2)
        root[static_cast<size_t>(find(slotOf(board.watches[index])))] = find(slotOf(board.watches[index + 1]));
    std::vector<int> drawn;
    for (const auto& gems : board.gems)
        drawn.insert(drawn.end(), gems.begin(), gems.end());
    for (int slot = 0; slot < slots; ++slot)
        board.gems[static_cast<size_t>(slot / 5)][static_cast<size_t>(slot % 5)] = drawn[static_cast<size_t>(find(slot))];
}

rc::Gen<SStarBoard> GenStarBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 5), [](int count) {
        const auto fish = rc::gen::inRange(0, count);
        const auto watch = rc::gen::apply([](int starfish, int second) { return SStarWatch{starfish, second}; }, fish,
                                          rc::gen::inRange(0, 2));
        return rc::gen::apply(
            [](std::vector<std::array<int, 2>> connections, std::vector<int> starts,
               std::vector<std::array<int, 5>> gems, std::array<SStarWatch, 6> watches, std::vector<int> random) {
                SStarBoard board{std::move(connections), std::move(starts), std::move(gems), watches,
                                 std::move(random)};
                MatchHomeGems(board);
                return board;
            },
            rc::gen::container<std::vector<std::array<int, 2>>>(
                static_cast<size_t>(count), rc::gen::container<std::array<int, 2>>(rc::gen::inRange(0, 5))),
            rc::gen::container<std::vector<int>>(static_cast<size_t>(count), rc::gen::inRange(-1, 5)),
            rc::gen::container<std::vector<std::array<int, 5>>>(
                static_cast<size_t>(count), rc::gen::container<std::array<int, 5>>(rc::gen::inRange(0, 3))),
            rc::gen::container<std::array<SStarWatch, 6>>(watch),
            rc::gen::resize(8, rc::gen::container<std::vector<int>>(fish)));
    });
}

std::string StarName(int fish)
{
    return "Fish" + std::to_string(fish);
}

std::string StarGemTexture(int gem)
{
    return "gem" + std::to_string(gem) + ".png";
}

struct SStarOracle
{
    std::vector<int> states;
    bool finished = false;

    bool Matches(const SStarBoard& board) const
    {
        auto shown = [&](const SStarWatch& watch) {
            const size_t fish = static_cast<size_t>(watch.starfish);
            return board.gems[fish][static_cast<size_t>(
                StarGemIndex(board.connections[fish][static_cast<size_t>(watch.second)], states[fish]))];
        };
        for (size_t index = 0; index < 6; index += 2)
            if (shown(board.watches[index]) != shown(board.watches[index + 1]))
                return false;
        return true;
    }
    void Press(const SStarBoard& board, int fish)
    {
        if (finished)
            return;
        states[static_cast<size_t>(fish)] = (states[static_cast<size_t>(fish)] + 4) % 5;
        finished = Matches(board);
    }
};

// The states the entered board rests in.
SStarOracle StarStart(DrawnBoardTest& t, const SStarBoard& board)
{
    SStarOracle oracle;
    for (size_t fish = 0; fish < board.starts.size(); ++fish) {
        auto made = t.At<CStarfishObject>(t.PiecePath(StarName(static_cast<int>(fish))));
        RC_ASSERT(made != nullptr);
        const int state = made->GetCurrentGem();
        RC_ASSERT(state == made->GetTargetGem());
        if (board.starts[fish] >= 0)
            RC_ASSERT(state == board.starts[fish]);
        else
            RC_ASSERT(state >= 1 && state <= 3);
        oracle.states.push_back(state);
    }
    // Only the end of a turn judges the board: one matching as entered plays on.
    return oracle;
}

SDrawnSteps StarClicks(DrawnBoardTest& t, const SStarBoard& board, const std::vector<int>& clicks)
{
    return PressSteps(t, StarStart(t, board), board, clicks, StarName, static_cast<int>(kStarTurn * 60.0f) + 4);
}

std::vector<int> WinningStarClicks(DrawnBoardTest& t, const SStarBoard& board)
{
    const SStarOracle start = StarStart(t, board);
    std::vector<int> clicks;
    for (size_t fish = 0; fish < start.states.size(); ++fish)
        clicks.insert(clicks.end(), static_cast<size_t>(start.states[fish]), static_cast<int>(fish));
    return clicks;
}

void BuildStarBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SStarBoard& board,
                    uint32_t seed)
{
    const int count = static_cast<int>(board.starts.size());
    auto game = t.Placed<CStarfishMinigame>("Board", parent, {0.0f, 0.0f},
                                            {kStarCell * static_cast<float>(count), kStarCell + 40.0f});
    RC_ASSERT(game != nullptr);
    std::vector<std::shared_ptr<CStarfishObject>> fish;
    for (int index = 0; index < count; ++index) {
        const float margin = (kStarCell - kStarSize) * 0.5f;
        auto made = t.Placed<CStarfishObject>(StarName(index), game,
                                              {kStarCell * static_cast<float>(index) + margin, margin},
                                              {kStarSize, kStarSize});
        RC_ASSERT(made != nullptr);
        made->SetPivot({kStarSize * 0.5f, kStarSize * 0.5f});
        made->SetPosition({kStarCell * static_cast<float>(index) + kStarCell * 0.5f, kStarCell * 0.5f});
        for (size_t gem = 0; gem < 5; ++gem)
            SetLibraryField(made, kStarGems[gem], StarGemTexture(board.gems[static_cast<size_t>(index)][gem]));
        SetLibraryField(made, "Initial state", std::to_string(board.starts[static_cast<size_t>(index)]));
        SetLibraryField(made, "First connection", std::to_string(board.connections[static_cast<size_t>(index)][0]));
        SetLibraryField(made, "Second connection", std::to_string(board.connections[static_cast<size_t>(index)][1]));
        SetLibraryField(made, "Rotation time", std::to_string(kStarTurn));
        fish.push_back(made);
    }
    for (size_t index = 0; index < 6; ++index) {
        auto notifier = t.Placed<CStarfishNotifier>(kStarNotifiers[index], game,
                                                    {10.0f + 20.0f * static_cast<float>(index), kStarCell + 10.0f},
                                                    {16.0f, 16.0f});
        RC_ASSERT(notifier != nullptr);
        notifier->SetNoInput(true);
        t.Refer(notifier, "Starfish object", fish[static_cast<size_t>(board.watches[index].starfish)]);
        SetLibraryField(notifier, "Starfish connection", std::to_string(board.watches[index].second));
        t.Refer(game, kStarNotifiers[index], notifier);
    }
    t.ListActions(game, {"OnFinished"});
    t.WireRoom(game);
    // The random start is drawn at the read-back, before the entry seeds the
    // random numbers: seeded here, every build of the board starts alike.
    SeedRandom(seed);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Starfish, ())
{
    const SStarBoard board = *GenStarBoard();
    RC_TAG(static_cast<int>(board.starts.size()));
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.seed = *rc::gen::inRange<uint32_t>(1, 100000).as("seed");
    drawn.build = [board, seed = drawn.seed](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildStarBoard(t, parent, board, seed);
    };
    for (size_t fish = 0; fish < board.starts.size(); ++fish)
        drawn.pieces.push_back(StarName(static_cast<int>(fish)));
    drawn.winning = [board](DrawnBoardTest& t) { return StarClicks(t, board, WinningStarClicks(t, board)); };
    drawn.random = [board](DrawnBoardTest& t) { return StarClicks(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test
