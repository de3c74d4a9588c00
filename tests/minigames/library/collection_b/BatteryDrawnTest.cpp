// Battery boards drawn at random: one link to three, each of one item box to
// four in a row of the board, four boxes in all at most, and a bag below with
// a cell for every box and maybe one more, each cell worth 0 to 9; a board
// drawn over the bag is not counted. As cells leave, the bag closes up its
// slots: a player takes the next cell once its slot stands still, and the
// winning play ends with the bag at rest. Each link needs the sum of the
// cells a drawn deal gives its boxes; the winning play takes the dealt cells
// from the bag and puts each in its box, the boxes in a drawn order. The
// random play puts drawn cells in drawn empty boxes. The oracle plays the
// rule: a link is on when every one of its boxes holds a cell and their values
// add up to what it needs; the board finishes when every link is on. Not
// drawn: cells taken back out of boxes, boxes of no link or of two, link
// slots left empty between set ones, negative values, labels and scenarios.
#include "minigames/library/collection_b/BatteryMinigame.h"

#include "core/reflection/Property.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemBox.h"
#include "tests/minigames/framework/DrawnBoards.h"
#include "tests/minigames/framework/DrawnLists.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

// Its own namespace: the test program compiles its sources in batches.
namespace Kelvo::test::drawn_battery {
namespace {

constexpr float kBox = 50.0f;
constexpr float kPitch = 70.0f;
// The bag's slots lie along the foot of the screen, off the board.
constexpr float kSlot = 70.0f;
constexpr float kSlotPitch = 90.0f;
const vec2 kBagAt{20.0f, 690.0f};
// Longer than the bag takes to close up its slots: a cell taken while they
// slide sends the empty ones further.
constexpr int kClosingFrames = 300;

struct SBatteryBoard
{
    // Boxes of each link.
    std::vector<int> links;
    // Cell values; cell i is dealt to box deal[i] (boxes counted link by
    // link), a cell past the boxes is spare.
    std::vector<int> values;
    std::vector<int> deal;
    // The order the winning play fills the boxes in.
    std::vector<int> order;
    std::vector<std::pair<int, int>> random;
};

void showValue(const SBatteryBoard& board, std::ostream& out)
{
    out << "links of";
    for (int boxes : board.links)
        out << " " << boxes;
    out << " boxes; cells";
    for (size_t cell = 0; cell < board.values.size(); ++cell)
        out << " " << board.values[cell] << "->" << (cell < board.deal.size() ? board.deal[cell] : -1);
    out << "; filled in the order";
    for (int box : board.order)
        out << " " << box;
    out << "; random insertions";
    for (const auto& insertion : board.random)
        out << " " << insertion.first << "->" << insertion.second;
}

int BoxCount(const SBatteryBoard& board)
{
    return std::accumulate(board.links.begin(), board.links.end(), 0);
}

rc::Gen<SBatteryBoard> GenBatteryBoard()
{
    const auto links = rc::gen::suchThat(
        rc::gen::mapcat(rc::gen::inRange(1, 4),
                        [](int count) {
                            return rc::gen::container<std::vector<int>>(static_cast<size_t>(count),
                                                                        rc::gen::inRange(1, 5));
                        }),
        [](const std::vector<int>& drawn) { return std::accumulate(drawn.begin(), drawn.end(), 0) <= 4; });
    return rc::gen::mapcat(rc::gen::pair(links, rc::gen::inRange(0, 2)), [](auto shape) {
        const int boxes = std::accumulate(shape.first.begin(), shape.first.end(), 0);
        const int cells = boxes + shape.second;
        return rc::gen::apply(
            [links = shape.first](std::vector<int> values, std::vector<int> deal, std::vector<int> order,
                                  std::vector<std::pair<int, int>> random) {
                return SBatteryBoard{links, std::move(values), std::move(deal), std::move(order), std::move(random)};
            },
            rc::gen::container<std::vector<int>>(static_cast<size_t>(cells),
                                                 rc::gen::oneOf(rc::gen::element(0, 9), rc::gen::inRange(0, 10))),
            rc::gen::unique<std::vector<int>>(static_cast<size_t>(boxes), rc::gen::inRange(0, boxes)),
            rc::gen::unique<std::vector<int>>(static_cast<size_t>(boxes), rc::gen::inRange(0, boxes)),
            DrawnList<std::pair<int, int>>(4, rc::gen::pair(rc::gen::inRange(0, cells), rc::gen::inRange(0, boxes))));
    });
}

struct SBatteryOracle
{
    // The cell in each box, -1 for none.
    std::vector<int> in;
    std::vector<int> needs;
    bool finished = false;

    bool Takes(int cell, int box) const
    {
        return in[static_cast<size_t>(box)] < 0 && std::find(in.begin(), in.end(), cell) == in.end();
    }
    void Press(const SBatteryBoard& board, const std::pair<int, int>& insertion)
    {
        in[static_cast<size_t>(insertion.second)] = insertion.first;
        size_t box = 0;
        bool all = true;
        for (size_t link = 0; link < board.links.size(); ++link) {
            int sum = 0;
            bool full = true;
            for (int k = 0; k < board.links[link]; ++k, ++box) {
                const int cell = in[box];
                full = full && cell >= 0;
                sum += cell >= 0 ? board.values[static_cast<size_t>(cell)] : 0;
            }
            all = all && full && sum == needs[link];
        }
        finished = finished || all;
    }
};

SBatteryOracle EmptyBoard(const SBatteryBoard& board)
{
    SBatteryOracle oracle;
    oracle.in.assign(static_cast<size_t>(BoxCount(board)), -1);
    std::vector<int> dealt(static_cast<size_t>(BoxCount(board)), 0);
    for (size_t cell = 0; cell < board.deal.size(); ++cell)
        dealt[static_cast<size_t>(board.deal[cell])] = board.values[cell];
    size_t box = 0;
    for (int boxes : board.links) {
        int sum = 0;
        for (int k = 0; k < boxes; ++k)
            sum += dealt[box++];
        oracle.needs.push_back(sum);
    }
    return oracle;
}

std::vector<std::pair<int, int>> WinningInsertions(const SBatteryBoard& board)
{
    std::vector<std::pair<int, int>> insertions;
    for (int box : board.order) {
        const auto cell = std::find(board.deal.begin(), board.deal.end(), box) - board.deal.begin();
        insertions.emplace_back(static_cast<int>(cell), box);
    }
    return insertions;
}

// The drawn insertions a player can make: an unused cell into an empty box.
std::vector<std::pair<int, int>> RandomInsertions(const SBatteryBoard& board)
{
    SBatteryOracle oracle = EmptyBoard(board);
    std::vector<std::pair<int, int>> made;
    for (const auto& insertion : board.random)
        if (oracle.Takes(insertion.first, insertion.second)) {
            oracle.in[static_cast<size_t>(insertion.second)] = insertion.first;
            made.push_back(insertion);
        }
    return made;
}

std::string BoxName(int box)
{
    return "Box" + std::to_string(box);
}

SDrawnSteps Insertions(DrawnBoardTest& t, const SBatteryBoard& board,
                       const std::vector<std::pair<int, int>>& insertions)
{
    SBatteryOracle oracle = EmptyBoard(board);
    SDrawnSteps play;
    const int cells = static_cast<int>(board.values.size());
    for (const auto& insertion : insertions) {
        const std::string item = "Scene.Cell" + std::to_string(insertion.first);
        const std::string box = t.PiecePath(BoxName(insertion.second));
        play.steps.push_back({"cell " + std::to_string(insertion.first) + " put in box " +
                                  std::to_string(insertion.second),
                              [&t, item, box, cells] {
                                  // The bag closes up its slots as cells leave.
                                  std::string slot;
                                  for (int index = 0; index < cells; ++index) {
                                      const std::string name = "Scene.Bag.Slot" + std::to_string(index);
                                      if (t.At<CInventorySlot>(name)->GetItem() == t.At<CItem>(item))
                                          slot = name;
                                  }
                                  RC_ASSERT(!slot.empty());
                                  // A sliding slot gives nothing until it stands still.
                                  auto sliding = t.At<CInventorySlot>(slot);
                                  for (int frame = 0; frame < kClosingFrames && sliding->IsMoving(); ++frame)
                                      t.Frame();
                                  RC_ASSERT(!sliding->IsMoving());
                                  t.ClickOn(slot);
                                  t.MouseMove(t.Centre(box));
                                  // Counted in the click's own frame: the player goes on at once.
                                  t.ClickOn(box);
                              }});
        oracle.Press(board, insertion);
        play.finished.push_back(oracle.finished);
    }
    return play;
}

// No box is drawn over the bag, where a click would reach a slot: the bag
// grows slots along the whole foot of the screen.
bool ClearOfTheBag(DrawnBoardTest& t, const SBatteryBoard& board)
{
    for (int box = 0; box < BoxCount(board); ++box)
        for (const vec2& corner : {vec2{0.0f, 0.0f}, vec2{1.0f, 0.0f}, vec2{0.0f, 1.0f}, vec2{1.0f, 1.0f}})
            if (t.Point(t.PiecePath(BoxName(box)), corner).y >= kBagAt.y)
                return false;
    return true;
}

void BuildBatteryBoard(DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent, const SBatteryBoard& board)
{
    const int widest = *std::max_element(board.links.begin(), board.links.end());
    auto holder = t.Placed<CWidget>("Board", parent, {0.0f, 0.0f},
                                    {kPitch * static_cast<float>(widest),
                                     kPitch * static_cast<float>(board.links.size())});
    auto battery = t.Make<CBatteryMinigame>("Battery", holder);
    RC_ASSERT(holder && battery);
    const SBatteryOracle empty = EmptyBoard(board);
    int box = 0;
    for (size_t link = 0; link < board.links.size(); ++link) {
        auto made = t.Make<CBatteryLink>("Link" + std::to_string(link), battery);
        RC_ASSERT(made != nullptr);
        made->SetRequiredValue(empty.needs[link]);
        for (int k = 0; k < board.links[link]; ++k, ++box) {
            auto itemBox = t.Placed<CItemBox>(BoxName(box), holder,
                                              {kPitch * static_cast<float>(k) + (kPitch - kBox) * 0.5f,
                                               kPitch * static_cast<float>(link) + (kPitch - kBox) * 0.5f},
                                              {kBox, kBox});
            RC_ASSERT(itemBox != nullptr);
            itemBox->FindProperty("Item Pattern Name", "")->SetText("Cell");
            made->SetBox(static_cast<size_t>(k), itemBox);
        }
    }
    auto bag = t.Make<CInventory>("Bag", t.Scene());
    RC_ASSERT(bag != nullptr);
    bag->SetPosition(kBagAt);
    SetLibraryField(bag, "Can Be Closed", "0");
    for (size_t cell = 0; cell < board.values.size(); ++cell) {
        auto slot = t.Placed<CInventorySlot>("Slot" + std::to_string(cell), bag,
                                             {kSlotPitch * static_cast<float>(cell), 0.0f}, {kSlot, kSlot});
        auto item = t.Make<CItem>("Cell" + std::to_string(cell), t.Scene());
        RC_ASSERT(slot && item);
        item->SetTag(std::to_string(board.values[cell]) + ":255:255:255");
        RC_ASSERT(slot->AssignItem(item));
    }
    t.ListActions(battery, {"OnFinished"});
    t.WireRoom(battery);
}

RC_GTEST_FIXTURE_PROP(DrawnBoardTest, Battery, ())
{
    const SBatteryBoard board = *GenBatteryBoard();
    SDrawnBoard drawn;
    drawn.parents = *Kelvo::Test::GenDrawnParents();
    drawn.build = [board](DrawnBoardTest& t, const std::shared_ptr<CHierarchyObject>& parent) {
        BuildBatteryBoard(t, parent, board);
    };
    for (int box = 0; box < BoxCount(board); ++box)
        drawn.pieces.push_back(BoxName(box));
    drawn.minigame = "Battery";
    drawn.winning = [board](DrawnBoardTest& t) {
        RC_PRE(ClearOfTheBag(t, board));
        SDrawnSteps play = Insertions(t, board, WinningInsertions(board));
        // Straight, the bag may still be closing up where a save ended it.
        play.steps.push_back({"the bag closes up", [&t] {
                                  auto bag = t.At<CInventory>("Scene.Bag");
                                  for (int frame = 0; frame < kClosingFrames && bag->AreSlotsMoving(); ++frame)
                                      t.Frame();
                                  RC_ASSERT(!bag->AreSlotsMoving());
                              }});
        play.finished.push_back(play.finished.empty() ? false : play.finished.back());
        return play;
    };
    drawn.random = [board](DrawnBoardTest& t) { return Insertions(t, board, RandomInsertions(board)); };
    CheckBoard(drawn);
}

} // namespace
} // namespace Kelvo::test::drawn_battery
