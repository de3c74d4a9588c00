// The inventory bar over the project's frames as the player meets it: the
// pointer on the strip below the bar opens it, the bar stays while the
// pointer does and goes after it has left; a picked coin's flight opens it
// and it goes once the coin has landed and the delay has passed.
#include "game/items/InventorySlot.h"
#include "tests/game/items/ItemFlowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class InventoryBarFrames : public ItemFlowTest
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
                std::shared_ptr<CWidget> bar = std::dynamic_pointer_cast<CWidget>(bag);
                bar->SetPosition({0.0f, 680.0f});
                bag->FindProperty("Auto hide delay", "")->SetFloat(kDelay);
                Place(map, bag, "Slot", "CInventorySlot", {0.0f, 0.0f}, {80.0f, 80.0f});
                std::shared_ptr<CWidget> area =
                    Place(map, bag->GetParent(), "Strip", "CInventorySlideArea", {0.0f, 700.0f}, {400.0f, 68.0f});
                ASSERT_TRUE(area);
                ASSERT_TRUE(area->ConnectTrigger("OnMouseEnter", bag, "NotifyOnMouseEnter"));
                ASSERT_TRUE(area->ConnectTrigger("OnMouseLeave", bag, "NotifyOnMouseLeave"));
            });
    }

    static constexpr float kDelay = 2.0f;
    const vec2 kCoin{600.0f, 300.0f};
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

} // namespace
} // namespace Kelvo::Test
