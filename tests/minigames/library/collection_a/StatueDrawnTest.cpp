// Statue boards drawn at random: one slot to five in a row, up to one piece
// fewer than slots (no piece included), each piece starting in a drawn slot
// and required in another drawn slot (slots left over require nothing); at
// least one piece starts away from its slot. The winning play solves by the
// rule: each piece not yet in its slot is dragged there, the piece in its
// way first dragged to an empty slot. The oracle plays the rule: a dragged
// piece leaves its slot; dropped on an empty slot it goes in; dropped on a
// piece it takes that piece's slot when that piece can go back to its start
// slot (which is empty), else it goes back where it was. The board finishes
// when a move leaves every slot holding the piece it requires. Not drawn:
// masks other than the default (every piece fits every slot), boards whose
// every slot is full, drops beside the slots, the particle effect.
#include "minigames/library/collection_a/StatueMinigame.h"

#include "tests/minigames/framework/DrawnBoards.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {
// Its own names: a unity batch joins this file with others.
namespace drawn_statue {

constexpr float kSlotStep = 110.0f;
const vec2 kSlot{60.0f, 80.0f};

struct SStatueBoard
{
    int slots = 1;
    // By piece: its start slot and the slot that requires it.
    std::vector<int> starts;
    std::vector<int> required;
    // Random drags: a piece and a slot.
    std::vector<std::pair<int, int>> random;
};

void showValue(const SStatueBoard& board, std::ostream& out)
{
    out << board.slots << " slots; pieces (start, required)";
    for (size_t piece = 0; piece < board.starts.size(); ++piece)
        out << " (" << board.starts[piece] << ", " << board.required[piece] << ")";
    out << "; random drags";
    for (const auto& [piece, slot] : board.random)
        out << " " << piece << "->" << slot;
}

// The first count of the slots sorted by their drawn keys.
std::vector<int> Ordered(const std::vector<int>& keys, size_t count)
{
    std::vector<int> slots;
    for (int slot = 0; slot < static_cast<int>(keys.size()); ++slot)
        slots.push_back(slot);
    std::stable_sort(slots.begin(), slots.end(), [&keys](int a, int b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    slots.resize(count);
    return slots;
}

rc::Gen<SStatueBoard> GenStatueBoard()
{
    return rc::gen::mapcat(rc::gen::inRange(1, 6), [](int slots) {
        return rc::gen::mapcat(rc::gen::inRange(0, slots), [slots](int pieces) {
            const auto count = static_cast<size_t>(slots);
            return rc::gen::apply(
                [slots, pieces](std::vector<int> startKeys, std::vector<int> requiredKeys,
                                std::vector<std::pair<int, int>> random) {
                    SStatueBoard board{slots, Ordered(startKeys, static_cast<size_t>(pieces)),
                                       Ordered(requiredKeys, static_cast<size_t>(pieces)), std::move(random)};
                    // The first piece starts away from its slot, one piece a slot still.
                    if (pieces > 1 && board.starts[0] == board.required[0])
                        std::swap(board.required[0], board.required[1]);
                    else if (pieces == 1 && board.starts[0] == board.required[0])
                        board.required[0] = (board.required[0] + 1) % slots;
                    return board;
                },
                rc::gen::container<std::vector<int>>(count, rc::gen::inRange(0, 100)),
                rc::gen::container<std::vector<int>>(count, rc::gen::inRange(0, 100)),
                rc::gen::resize(8, rc::gen::container<std::vector<std::pair<int, int>>>(rc::gen::pair(
                                       rc::gen::inRange(0, std::max(pieces, 1)), rc::gen::inRange(0, slots)))));
        });
    });
}

struct SStatueOracle
{
    std::vector<int> required;
    std::vector<int> starts;
    // By slot: the piece in it, -1 for none.
    std::vector<int> holds;
    bool finished = false;

    int SlotOf(int piece) const
    {
        return static_cast<int>(std::find(holds.begin(), holds.end(), piece) - holds.begin());
    }
    void Drag(int piece, int slot)
    {
        if (finished)
            return;
        const int from = SlotOf(piece);
        holds[static_cast<size_t>(from)] = -1;
        const int other = holds[static_cast<size_t>(slot)];
        if (other < 0) {
            holds[static_cast<size_t>(slot)] = piece;
        } else if (holds[static_cast<size_t>(starts[static_cast<size_t>(other)])] < 0) {
            holds[static_cast<size_t>(starts[static_cast<size_t>(other)])] = other;
            holds[static_cast<size_t>(slot)] = piece;
        } else {
            holds[static_cast<size_t>(from)] = piece;
        }
        finished = true;
        for (size_t index = 0; index < required.size(); ++index)
            finished = finished && holds[static_cast<size_t>(required[index])] == static_cast<int>(index);
    }
};

SStatueOracle StartOf(const SStatueBoard& board)
{
    SStatueOracle oracle{board.required, board.starts, std::vector<int>(static_cast<size_t>(board.slots), -1)};
    for (size_t piece = 0; piece < board.starts.size(); ++piece)
        oracle.holds[static_cast<size_t>(board.starts[piece])] = static_cast<int>(piece);
    return oracle;
}

std::string SlotName(int slot)
{
    return "S" + std::to_string(slot);
}

std::string PieceName(int piece)
{
    return "P" + std::to_string(piece);
}

SDrawnSteps Drags(DrawnBoardTest& t, const SStatueBoard& board, const std::vector<std::pair<int, int>>& drags)
{
    SStatueOracle oracle = StartOf(board);
    SDrawnSteps play;
    for (const auto& [piece, slot] : drags) {
        if (board.starts.empty())
            break;
        const std::string from = t.PiecePath(PieceName(piece));
        const std::string to = t.PiecePath(SlotName(slot));
        Kelvo::Test::SPlayStep step{"drag " + PieceName(piece) + " to " + SlotName(slot),
                                    [&t, from, to] { t.DragFromTo(from, to); }};
        step.waitFrames = 2;
        play.steps.push_back(step);
        oracle.Drag(piece, slot);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// Each piece not in its slot goes there, the piece in its way first to an empty slot.
std::vector<std::pair<int, int>> WinningDrags(const SStatueBoard& board)
{
    SStatueOracle oracle = StartOf(board);
    std::vector<std::pair<int, int>> drags;
    for (size_t piece = 0; piece < board.required.size(); ++piece) {
        const int target = board.required[piece];
        if (oracle.holds[static_cast<size_t>(target)] == static_cast<int>(piece))
            continue;
        const int blocker = oracle.holds[static_cast<size_t>(target)];
        if (blocker >= 0) {
            int empty = 0;
            while (oracle.holds[static_cast<size_t>(empty)] >= 0)
                ++empty;
            drags.emplace_back(blocker, empty);
            oracle.Drag(blocker, empty);
        }
        drags.emplace_back(static_cast<int>(piece), target);
        oracle.Drag(static_cast<int>(piece), target);
    }
    return drags;
}

void BuildStatueBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SStatueBoard& board)
{
    auto statue = t.Placed<CStatueMinigame>(
        "Board", parent, {0.0f, 0.0f}, {kSlotStep * static_cast<float>(board.slots) + 40.0f, 200.0f});
    RC_ASSERT(statue != nullptr);
    t.ListActions(statue, {"OnFinished"});
    std::vector<std::shared_ptr<CStatueObjectSlot>> slots;
    for (int slot = 0; slot < board.slots; ++slot) {
        const vec2 at{50.0f + kSlotStep * static_cast<float>(slot), 100.0f};
        slots.push_back(t.Placed<CStatueObjectSlot>(SlotName(slot), statue, at, kSlot));
        RC_ASSERT(slots.back() != nullptr);
    }
    for (size_t index = 0; index < board.starts.size(); ++index) {
        auto piece = t.Make<CStatueObject>(PieceName(static_cast<int>(index)), statue);
        RC_ASSERT(piece != nullptr);
        piece->SetWidth(30.0f);
        piece->SetHeight(40.0f);
        piece->SetTextureName(piece->GetName() + ".png");
        t.Refer(slots[static_cast<size_t>(board.starts[index])], "Start Object", piece);
        t.Refer(slots[static_cast<size_t>(board.required[index])], "Required Object", piece);
    }
    t.WireRoom(statue);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Statue, ())
{
    const SStatueBoard board = *GenStatueBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildStatueBoard(t, parent, board);
    };
    for (int slot = 0; slot < board.slots; ++slot)
        drawn.pieces.push_back(SlotName(slot));
    drawn.winning = [board](DrawnBoardTest& t) { return Drags(t, board, WinningDrags(board)); };
    drawn.random = [board](DrawnBoardTest& t) { return Drags(t, board, board.random); };
    CheckBoard(drawn);
}

} // namespace drawn_statue
} // namespace
} // namespace Kelvo::test
