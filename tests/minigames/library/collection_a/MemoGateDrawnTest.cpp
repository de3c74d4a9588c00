// Memo gates drawn at random: one slot to four in a row, one gem to as many
// as there are slots, one texture to three, gems of radius twenty, no fade
// or one of a tenth of a second; the gems are dealt by the first start with
// the drawn seed and released by the map's button without the falling
// physics, so a released gem stays where it lies until it is carried (a gem
// lies centred on its slot's corner, and a drag takes it where it is seen:
// its middle, or the nearest point of it on the screen and clear of the
// fixture's room). The
// winning play releases the gems and drags each onto its home slot (where it
// was dealt), read from the board. A random play clicks the release and
// drags drawn gems onto drawn slots that no other gem lies on (or onto
// their own). The oracle plays the rule: before the release a drag moves
// nothing; after it a gem dropped on a slot lies there, at home when that
// slot is its home slot, and a drag takes it out of its home; when a gem
// is dropped at home and every gem is at home, the gate closes its fade and
// finishes. Not drawn: the falling physics and drops beside the slots or
// onto another gem (the gem would fly off with the pointer's speed), the
// map's "check" and "reset", a reference gem, effects and sounds.
#include "minigames/library/collection_a/MemoGateMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnRoom.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_memo_gate {

constexpr float kSlot = 60.0f;
constexpr float kSlotStep = 110.0f;
// Drags: a gem and a slot; the release is gem -1.
constexpr int kRelease = -1;
// The deal's fade in.
constexpr int kDealFrames = 12;

struct SGateBoard
{
    int slots = 1;
    int gems = 1;
    int textures = 1;
    float fade = 0.0f;
    std::vector<std::pair<int, int>> random;
};

void showValue(const SGateBoard& board, std::ostream& out)
{
    out << board.slots << " slots, " << board.gems << " gems, " << board.textures << " textures, fade "
        << board.fade << "; random moves";
    for (const auto& [gem, slot] : board.random)
        out << " " << (gem == kRelease ? std::string("release") : std::to_string(gem) + "->" + std::to_string(slot));
}

rc::Gen<SGateBoard> GenGateBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 5), [](int slots) {
        return rc::gen::mapcat(rc::gen::inRange(1, slots + 1), [slots](int gems) {
            return rc::gen::apply(
                [slots, gems](int textures, float fade, std::vector<std::pair<int, int>> random) {
                    return SGateBoard{slots, gems, textures, fade, std::move(random)};
                },
                rc::gen::inRange(1, 4), rc::gen::element(0.0f, 0.1f),
                rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(
                                       rc::gen::pair(rc::gen::inRange(-1, gems), rc::gen::inRange(0, slots)))));
        });
    });
}

std::string SlotName(int slot)
{
    return "Slots.Slot" + std::to_string(slot);
}

std::string GemName(int gem)
{
    return "Slots.Gem " + std::to_string(gem);
}

struct SGateOracle
{
    // By gem: its home slot, the slot it lies on, whether it counts as home.
    std::vector<int> home;
    std::vector<int> at;
    std::vector<bool> inHome;
    bool released = false;
    bool finished = false;

    bool Taken(int slot, int by) const
    {
        for (size_t gem = 0; gem < at.size(); ++gem)
            if (static_cast<int>(gem) != by && at[gem] == slot)
                return true;
        return false;
    }
    void Move(int gem, int slot)
    {
        if (finished)
            return;
        if (gem == kRelease) {
            released = true;
            return;
        }
        if (!released)
            return;
        const auto index = static_cast<size_t>(gem);
        at[index] = slot;
        inHome[index] = slot == home[index];
        if (inHome[index])
            finished = std::all_of(inHome.begin(), inHome.end(), [](bool in) { return in; });
    }
};

SGateOracle ReadDeal(DrawnBoardTest& t, const SGateBoard& board)
{
    SGateOracle oracle;
    std::map<std::string, int> slots;
    for (int slot = 0; slot < board.slots; ++slot)
        slots["Slot" + std::to_string(slot)] = slot;
    for (int gem = 0; gem < board.gems; ++gem) {
        auto piece = t.At<CMemoGem>(t.PiecePath(GemName(gem)));
        RC_ASSERT(piece != nullptr);
        auto home = piece->GetHomeSlot();
        RC_ASSERT(home != nullptr);
        RC_ASSERT(slots.count(home->GetName()) == 1u);
        oracle.home.push_back(slots[home->GetName()]);
    }
    oracle.at = oracle.home;
    oracle.inHome.assign(oracle.home.size(), false);
    return oracle;
}

SDrawnSteps Moves(DrawnBoardTest& t, SGateOracle oracle, const std::vector<std::pair<int, int>>& moves, int finishFrames)
{
    SDrawnSteps play;
    for (const auto& [gem, slot] : moves) {
        Kelvo::Test::SPlayStep step;
        if (gem == kRelease) {
            step = t.ClickPiece("Release");
        } else {
            // Only onto a slot no other gem lies on.
            if (oracle.Taken(slot, gem))
                continue;
            const std::string from = t.PiecePath(GemName(gem));
            const std::string to = t.PiecePath(SlotName(slot));
            step = {"drag gem " + std::to_string(gem) + " to slot " + std::to_string(slot),
                    [&t, from, to] { t.MouseDrag(BoardPlayTest::Line(SeenPoint(t, from), t.Centre(to), 10)); }};
        }
        oracle.Move(gem, slot);
        step.waitFrames = oracle.finished ? finishFrames : 1;
        play.steps.push_back(step);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

int FinishFrames(const SGateBoard& board)
{
    return static_cast<int>(board.fade * 60.0f) + 6;
}

void BuildGateBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SGateBoard& board)
{
    const vec2 size{kSlotStep * static_cast<float>(board.slots) + 40.0f, 200.0f};
    auto frame = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f}, size);
    RC_ASSERT(frame != nullptr);
    auto gate = t.Placed<CMemoGateMinigame>("Gate", frame, {0.0f, 0.0f}, size);
    auto root = t.Placed<CPanel>("Slots", frame, {20.0f, 20.0f}, {size.x - 40.0f, kSlot});
    RC_ASSERT(gate && root);
    for (int slot = 0; slot < board.slots; ++slot)
        t.Placed<CPanel>("Slot" + std::to_string(slot), root, {kSlotStep * static_cast<float>(slot), 0.0f},
                         {kSlot, kSlot});
    t.Refer(gate, "Objects Root", root);
    std::vector<std::string> textures;
    for (int texture = 0; texture < board.textures; ++texture)
        textures.push_back("gem" + std::to_string(texture) + ".png");
    SetLibraryTexts(gate, "Textures", textures);
    SetLibraryField(gate, "Num Of Gems", std::to_string(board.gems));
    SetLibraryField(gate, "Gem Radius", "20");
    SetLibraryField(gate, "Appear Effect Time", board.fade > 0.0f ? "0.1" : "0");
    SetLibraryField(gate, "Use Simple Physics", "false");
    t.SendButton("Release", frame, {20.0f, 120.0f}, {60.0f, 40.0f}, gate, "release");
    t.ListActions(gate, {"OnFinished"});
    t.WireRoom(gate);
}

SDrawnBoard DrawnGate(const SGateBoard& board, const Kelvo::Test::SDrawnParents& parents, uint32_t seed)
{
    SDrawnBoard drawn;
    drawn.parents = parents;
    drawn.seed = seed;
    drawn.minigame = "Gate";
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildGateBoard(t, parent, board);
    };
    drawn.pieces = {"Release"};
    for (int slot = 0; slot < board.slots; ++slot)
        drawn.pieces.push_back(SlotName(slot));
    drawn.winning = [board](DrawnBoardTest& t) {
        SGateOracle oracle = ReadDeal(t, board);
        std::vector<std::pair<int, int>> moves{{kRelease, 0}};
        for (int gem = 0; gem < board.gems; ++gem)
            moves.emplace_back(gem, oracle.home[static_cast<size_t>(gem)]);
        SDrawnSteps play = Moves(t, oracle, moves, FinishFrames(board));
        // The gems' fade in runs out after the release.
        play.steps.front().waitFrames = kDealFrames;
        return play;
    };
    drawn.random = [board](DrawnBoardTest& t) {
        return Moves(t, ReadDeal(t, board), board.random, FinishFrames(board));
    };
    drawn.mayDiffer = {{"Slots", "\"Time Since Hit Sound\"",
                        "the gap that keeps knock sounds apart: a save settles a falling gem"}};
    return drawn;
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, MemoGate, ())
{
    const SGateBoard board = *GenGateBoard();
    const Kelvo::Test::SDrawnParents parents = *Kelvo::Test::GenDrawnParents();
    CheckBoard(DrawnGate(board, parents, *rc::gen::inRange<uint32_t>(1, 1000).as("seed")));
}

// The board whose gem was once dealt above the screen, on the corner of a
// slot drawn on it: three slots, one gem, both parents turned at their
// corners (half a turn scaled 1.47, then a quarter back scaled 1.61). Only
// the breaks are drawn.
RC_GTEST_FIXTURE_PROP(DrawnBoardTest, MemoGateTurnedWithAGemDealtAboveTheScreen, ())
{
    SGateBoard board;
    board.slots = 3;
    board.gems = 1;
    board.textures = 3;
    Kelvo::Test::SDrawnParents parents;
    parents.levels.push_back({false, 3.14159f, {1.47f, 1.47f}});
    parents.levels.push_back({false, -1.5708f, {1.61f, 1.61f}});
    CheckBoard(DrawnGate(board, parents, 1));
}

} // namespace drawn_memo_gate
} // namespace
} // namespace Kelvo::test
