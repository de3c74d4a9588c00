// An item in the player's hand across a save and a load of the game's flow:
// the lever is picked in the room through the input queue, the player walks
// to the main menu (which saves) and enters the room again (which loads the
// save).
#include "tests/game/items/ItemFlowTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

// The lever stands in the room, a static item the player carries to where
// it is used.
class HeldItemSave : public ItemFlowTest
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        SetUpFlow(
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
                PlaceItem(map, root, "Stand", "Lever", kLever - vec2{50.0f, 50.0f}, false);
            },
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& bag) {
                ASSERT_TRUE(map.CreateObjectEx("Slot", "CInventorySlot", bag));
            });
    }
    std::shared_ptr<CItem> Lever() { return std::dynamic_pointer_cast<CItem>(Current("Stand.Lever")); }
    std::shared_ptr<CItemObject> Stand() { return std::dynamic_pointer_cast<CItemObject>(Current("Stand")); }

    const vec2 kLever{300.0f, 300.0f};
};

// Every save of the flow first lets go of the held item (the map is left
// with its animations finished), so the lever is back on its stand in the
// loaded game, where the player takes it again.
TEST_F(HeldItemSave, AStaticItemInTheHandWhenTheGameIsSavedIsBackOnItsStandAfterLoading)
{
    StartInRoom();
    ASSERT_TRUE(CInventory::GetInstance());
    ASSERT_TRUE(Lever());
    Click(kLever);
    ASSERT_EQ(CInventory::GetInstance()->GetHeldCItem(), Lever()) << "the click takes the lever into the hand";
    ASSERT_FALSE(Stand()->IsVisibleFlagSet());

    LeaveRoom();
    EnterRoom();
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    ASSERT_TRUE(Lever());
    EXPECT_FALSE(bag->GetHeldCItem());
    EXPECT_EQ(Lever()->GetObjectState(), ITEM_STATE_IN_WORLD);
    EXPECT_TRUE(Stand()->IsVisibleFlagSet()) << "the lever stands where the player found it";
    EXPECT_FALSE(Stand()->IsNoInput());
    Click(kLever);
    EXPECT_EQ(bag->GetHeldCItem(), Lever()) << "the player takes it again";
}

} // namespace
} // namespace Kelvo::Test
