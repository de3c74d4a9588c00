// The inventory bar over the project's frames as the player meets it: the
// pointer on the strip below the bar opens it, the bar stays while the
// pointer does and goes after it has left; a picked coin's flight opens it
// and it goes once the coin has landed and the delay has passed; the slide
// button moves the strip over the frames; a closed bar offers no item, a
// loaded one neither.
#include "game/items/InventorySlot.h"
#include "tests/game/items/ItemFlowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

// The bar at the foot of the window with its slot window: two slots 80 wide
// stand wholly in it; the strip grows from the first, whose position is its
// centre.
class BarFlowTest : public ItemFlowTest
{
protected:
    static void PlaceBarWindow(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& bag, float hideDelay)
    {
        std::dynamic_pointer_cast<CWidget>(bag)->SetPosition({0.0f, 680.0f});
        bag->FindProperty("Auto hide delay", "")->SetFloat(hideDelay);
        std::shared_ptr<CWidget> window = Place(map, bag, "Window", "CPanel", {0.0f, 0.0f}, {170.0f, 88.0f});
        Refer(bag, "Slots panel", window);
        std::shared_ptr<CWidget> slot = Place(map, window, "Slot", "CInventorySlot", {0.0f, 0.0f}, {80.0f, 80.0f});
        slot->SetPivot({40.0f, 40.0f});
        slot->SetPosition({40.0f, 44.0f});
    }
};

class InventoryBarFrames : public BarFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        SetUpFlow(
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
                PlaceItem(map, root, "Shelf", "Coin", kCoin - vec2{50.0f, 50.0f}, true);
                PlaceItem(map, root, "Table", "Ring", kRing - vec2{50.0f, 50.0f}, true);
                PlaceItem(map, root, "Chair", "Cup", kCup - vec2{50.0f, 50.0f}, true);
            },
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& bag) {
                PlaceBarWindow(map, bag, kDelay);
                std::shared_ptr<CWidget> right =
                    Place(map, bag, "Right", "CWidget", {180.0f, 10.0f}, {40.0f, 60.0f});
                ASSERT_TRUE(right->ConnectTrigger("OnClick", bag, "SlideBackward"));
                Refer(bag, "Slide Right Button", right);
                std::shared_ptr<CWidget> area =
                    Place(map, bag->GetParent(), "Strip", "CInventorySlideArea", {0.0f, 700.0f}, {400.0f, 68.0f});
                ASSERT_TRUE(area);
                ASSERT_TRUE(area->ConnectTrigger("OnMouseEnter", bag, "NotifyOnMouseEnter"));
                ASSERT_TRUE(area->ConnectTrigger("OnMouseLeave", bag, "NotifyOnMouseLeave"));
            });
    }

    static constexpr float kDelay = 2.0f;
    const vec2 kCoin{600.0f, 300.0f};
    const vec2 kRing{750.0f, 300.0f};
    const vec2 kCup{900.0f, 300.0f};
    const vec2 kRight{200.0f, 720.0f};
    const vec2 kStrip{200.0f, 740.0f};
    const vec2 kAway{600.0f, 100.0f};
};

TEST_F(InventoryBarFrames, ThePointerOnTheStripOpensTheBarWhichStaysUntilThePointerHasLeft)
{
    StartInRoom();
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->GetOpenProgress(), 0.0f);

    PointAt(kStrip);
    Frames(0.5f);
    EXPECT_GT(bag->GetOpenProgress(), 0.0f) << "opening";
    EXPECT_LT(bag->GetOpenProgress(), 1.0f);
    Frames(1.0f);
    // The progress stops where the last frame took it, at 1 or just past it.
    EXPECT_GE(bag->GetOpenProgress(), 1.0f);
    EXPECT_FALSE(bag->IsMoving());
    Frames(kDelay * 2.0f);
    EXPECT_GE(bag->GetOpenProgress(), 1.0f) << "open while the pointer stays";

    PointAt(kAway);
    Frames(1.5f);
    EXPECT_LE(bag->GetOpenProgress(), 0.0f) << "closed after the pointer left";
    EXPECT_FALSE(bag->IsMoving());
}

TEST_F(InventoryBarFrames, APickedCoinOpensTheBarWhichClosesOnceTheCoinHasLandedAndTheDelayHasPassed)
{
    StartInRoom();
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    auto coin = std::dynamic_pointer_cast<CItem>(Current("Shelf.Coin"));
    ASSERT_TRUE(bag && coin);
    Click(kCoin);
    PointAt(kAway);
    EXPECT_EQ(coin->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    float opened = 0.0f;
    float landed = -1.0f;
    float closing = -1.0f;
    for (float spent = 0.0f; spent < 20.0f && (coin->IsInFlight() || bag->GetOpenProgress() > 0.0f);
         spent += 0.02f) {
        Frame(0.02);
        opened = std::max(opened, bag->GetOpenProgress());
        if (landed < 0.0f && !coin->IsInFlight())
            landed = spent;
        if (closing < 0.0f && bag->IsMoving() && bag->GetVelocity() < 0.0f)
            closing = spent;
    }
    ASSERT_GE(landed, 0.0f);
    EXPECT_GE(closing - landed, kDelay - 0.05f) << "the delay runs only once the coin has landed";
    EXPECT_GE(opened, 1.0f) << "the bar opened for the coin";
    EXPECT_FALSE(coin->IsInFlight());
    EXPECT_LE(bag->GetOpenProgress(), 0.0f) << "and closed after it landed";
    auto slot = std::dynamic_pointer_cast<CInventorySlot>(coin->GetInventorySlot());
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->GetItem(), coin);
}

// Three items in a window of two: the strip scrolls to the third as it
// lands; the right button slides it back over the frames, the sliding slots
// take no click, and at rest the first item is in view and taken by a click.
TEST_F(InventoryBarFrames, TheRightButtonSlidesTheStripBackAndTheSlotInViewTakesAClickOnceItStands)
{
    StartInRoom();
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    for (const vec2& at : {kCoin, kRing, kCup})
        Click(at);
    PointAt(kStrip);
    Frames(6.0f);
    auto coin = std::dynamic_pointer_cast<CItem>(Current("Shelf.Coin"));
    auto cup = std::dynamic_pointer_cast<CItem>(Current("Chair.Cup"));
    ASSERT_TRUE(coin && cup);
    ASSERT_FALSE(cup->IsInFlight());
    auto coinSlot = std::dynamic_pointer_cast<CInventorySlot>(coin->GetInventorySlot());
    auto cupSlot = std::dynamic_pointer_cast<CInventorySlot>(cup->GetInventorySlot());
    ASSERT_TRUE(coinSlot && cupSlot);
    EXPECT_TRUE(cupSlot->IsVisibleInTree()) << "the strip scrolled to the cup as it landed";
    EXPECT_FALSE(coinSlot->IsVisibleInTree());
    ASSERT_GE(bag->GetOpenProgress(), 1.0f);

    Click(kRight);
    EXPECT_TRUE(bag->AreSlotsMoving());
    const vec2 firstSlot{40.0f, 724.0f};
    Click(firstSlot);
    EXPECT_FALSE(bag->GetHeldCItem()) << "a sliding slot takes no click";
    Frames(1.5f);
    EXPECT_FALSE(bag->AreSlotsMoving());
    EXPECT_TRUE(coinSlot->IsVisibleInTree()) << "the coin's slot slid back into the window";
    EXPECT_FALSE(cupSlot->IsVisibleInTree());
    Click(firstSlot);
    EXPECT_EQ(bag->GetHeldCItem(), coin) << "the slot in view at rest takes the click";
}

// The same bar with no strip below it: only a coin's flight or a script
// opens it. Closed, it offers no item to a click, and the game saved and
// loaded brings it back closed and answering so until it opens.
class ClosedBarFrames : public BarFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        SetUpFlow(
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
                PlaceItem(map, root, "Shelf", "Coin", kCoin - vec2{50.0f, 50.0f}, true);
            },
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& bag) {
                PlaceBarWindow(map, bag, 0.5f);
            });
    }
    // The coin picked and landed, the bar closed behind it.
    void CollectCoin()
    {
        Click(kCoin);
        PointAt(kAway);
        Frames(6.0f);
    }

    const vec2 kCoin{600.0f, 300.0f};
    const vec2 kAway{600.0f, 100.0f};
    const vec2 kSlot{40.0f, 724.0f};
};

TEST_F(ClosedBarFrames, AClosedBarsItemTakesNoClickBeforeOrAfterALoadUntilTheBarOpens)
{
    StartInRoom();
    CollectCoin();
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    ASSERT_LE(bag->GetOpenProgress(), 0.0f);
    Click(kSlot);
    EXPECT_FALSE(bag->GetHeldCItem()) << "the closed bar offers nothing";

    LeaveRoom();
    EnterRoom();
    bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    auto coin = std::dynamic_pointer_cast<CItem>(Current("Shelf.Coin"));
    ASSERT_TRUE(coin);
    ASSERT_EQ(coin->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    EXPECT_LE(bag->GetOpenProgress(), 0.0f);
    Click(kSlot);
    EXPECT_FALSE(bag->GetHeldCItem()) << "the loaded bar is as closed as it was";

    bag->Open();
    Frames(1.5f);
    Click(kSlot);
    EXPECT_EQ(bag->GetHeldCItem(), coin) << "opened, it gives the coin";
}

} // namespace
} // namespace Kelvo::Test
