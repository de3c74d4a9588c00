#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemBox.h"
#include "core/reflection/ClassField.h"
#include "tests/game/items/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::Test {
namespace {

using BoxEntries = std::vector<std::string>;

// A real inventory, "Bag", with two slots, and boxes that note their events.
class ItemBoxTest : public ItemFixture
{
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        m_Map->RemoveObject(m_Inventory);
        m_Inventory.reset();
        m_Slot.reset();
        m_Bag = Make<CInventory>("Bag", "CInventory");
        ASSERT_TRUE(m_Bag);
        for (const char* name : {"S1", "S2"}) {
            auto slot = Make<CInventorySlot>(name, "CInventorySlot", m_Bag);
            ASSERT_TRUE(slot);
            m_Slots.push_back(slot);
        }
        ItemsJournal().clear();
    }

    // A loaded box taking items named like the pattern, good ones like the good pattern.
    std::shared_ptr<CItemBox> MakeBox(const std::string& name, const std::string& pattern,
                                      const std::string& goodPattern = "")
    {
        auto box = Make<CItemBox>(name, "CItemBox");
        if (!box)
            return nullptr;
        SetText(box, "Item Pattern Name", pattern);
        SetText(box, "Good Item Pattern Name", goodPattern);
        for (const char* event : {"Good Item Inserted", "Good Item Removed", "OnCloseUp", "Item Inserted",
                                  "Item Removed", "Unfit Item Clicked", "Item Returned"})
            Listen(box, event);
        box->OnLoad();
        return box;
    }

    // A collectable item in a slot, then in the hand.
    std::shared_ptr<CItem> HeldFromSlot(const std::string& name)
    {
        auto item = MakeItem(name);
        auto free = std::find_if(m_Slots.begin(), m_Slots.end(), [](const auto& slot) { return !slot->GetItem(); });
        EXPECT_NE(free, m_Slots.end());
        if (free == m_Slots.end() || !(*free)->AssignItem(item))
            return item;
        m_Bag->PickFromInventory(item);
        EXPECT_EQ(m_Bag->GetHeldCItem(), item);
        ItemsJournal().clear();
        return item;
    }

    // A non-collectable item already inside the box.
    std::shared_ptr<CItem> Boxed(const std::string& name, const std::shared_ptr<CItemBox>& box)
    {
        auto item = MakeItem(name);
        Field(item, "Collectable")->SetBool(false);
        EXPECT_TRUE(box->InsertItem(item));
        ItemsJournal().clear();
        return item;
    }


    std::shared_ptr<CInventory> m_Bag;
    std::vector<std::shared_ptr<CInventorySlot>> m_Slots;
};

TEST_F(ItemBoxTest, ItemsFitByCaseSensitivePrefixEitherWayOrByTheList)
{
    auto box = MakeBox("Box", "Gear");
    ASSERT_TRUE(box);
    const std::pair<const char*, bool> names[] = {
        {"Gear_small", true}, {"Ge", true}, {"Gear", true}, {"gear_small", false}, {"Cog", false}};
    for (const auto& [name, fits] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(box->AcceptsItem(MakeItem(name)), fits);
    }
    auto listed = MakeItem("Spanner");
    auto empty = MakeBox("Empty", "");
    ASSERT_TRUE(empty);
    empty->UseOnObject(listed);
    EXPECT_EQ(TakeItemsJournal(), BoxEntries{"Empty:Unfit Item Clicked"}) << "no pattern and no list: nothing fits";
    ASSERT_TRUE(Field(empty, "Insertable Items")->InsertElementId(0, listed->GetGUID()));
    EXPECT_TRUE(empty->AcceptsItem(listed));
    EXPECT_FALSE(box->AcceptsItem(listed));
}

TEST_F(ItemBoxTest, TheHeldItemGoesInWithEachEventOnceAndLeavesItsSlotAndTheHand)
{
    auto box = MakeBox("Box", "Gear", "Gear");
    ASSERT_TRUE(box);
    auto gear = HeldFromSlot("Gear_small");
    box->UseOnObject(gear);
    EXPECT_EQ(TakeItemsJournal(), (BoxEntries{"Box:Good Item Inserted", "Box:Item Inserted", "cursor 7 "}));
    EXPECT_EQ(box->GetInsertedCItem(), gear);
    EXPECT_FALSE(m_Bag->GetHeldCItem());
    EXPECT_FALSE(m_Slots[0]->GetItem());
    EXPECT_FALSE(gear->IsCollectable());
    EXPECT_EQ(gear->GetOwnerObject(), box);
    EXPECT_EQ(gear->GetObjectState(), ITEM_STATE_IN_WORLD);
    EXPECT_TRUE(gear->IsActive()) << "an item in an active box is active";
    box->Deactivate();
    gear->Hide();
    EXPECT_FALSE(gear->IsActive());
}

TEST_F(ItemBoxTest, AFittingItemThatIsNotGoodRaisesOnlyItemInserted)
{
    auto box = MakeBox("Box", "Gear", "Gear_big");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->InsertItem(MakeItem("Gear_small")));
    EXPECT_EQ(TakeItemsJournal(), BoxEntries{"Box:Item Inserted"});
    EXPECT_FALSE(box->HoldsGoodItem());
}

TEST_F(ItemBoxTest, ACollectableItemOnAFullBoxChangesNothing)
{
    auto box = MakeBox("Box", "Gear");
    ASSERT_TRUE(box);
    auto inside = Boxed("Gear_1", box);
    auto gear = HeldFromSlot("Gear_2");
    box->UseOnObject(gear);
    EXPECT_EQ(TakeItemsJournal(), BoxEntries{});
    EXPECT_EQ(box->GetInsertedCItem(), inside);
    EXPECT_EQ(m_Bag->GetHeldCItem(), gear);
    EXPECT_TRUE(gear->IsCollectable());
}

TEST_F(ItemBoxTest, AnItemInAnotherBoxIsRefusedWithoutEventsAndKeepsItsOwner)
{
    auto first = MakeBox("First", "Gear");
    auto second = MakeBox("Second", "Gear");
    ASSERT_TRUE(first && second);
    auto gear = Boxed("Gear", first);
    EXPECT_FALSE(second->InsertItem(gear));
    EXPECT_EQ(TakeItemsJournal(), BoxEntries{});
    EXPECT_EQ(gear->GetOwnerObject(), first);
    EXPECT_FALSE(second->GetInsertedCItem());
}

TEST_F(ItemBoxTest, AStackOfInstancesIsRefusedSilently)
{
    auto box = MakeBox("Box", "Coin");
    ASSERT_TRUE(box);
    auto coins = MakeItem("Coins");
    SetInt(coins, "Type", ITEM_TYPE_INSTANCES);
    EXPECT_FALSE(box->PlaceItem(coins));
    EXPECT_EQ(TakeItemsJournal(), BoxEntries{});
    EXPECT_TRUE(coins->IsCollectable());
}

TEST_F(ItemBoxTest, AClickTakesTheItemBackIntoTheHandOrRunsOnCloseUpWhenEmpty)
{
    auto box = MakeBox("Box", "Gear", "Gear");
    ASSERT_TRUE(box);
    box->OnMouseEnter(box, {0.0f, 0.0f});
    box->OnClick(CLICK_LEFT, {0.0f, 0.0f});
    EXPECT_EQ(TakeItemsJournal(), (BoxEntries{"cursor 7 Close Up", "Box:OnCloseUp", "cursor 7 Close Up"}));
    auto gear = Boxed("Gear", box);
    box->OnClick(CLICK_TOUCH, {0.0f, 0.0f});
    EXPECT_EQ(TakeItemsJournal(), (BoxEntries{"Box:Good Item Removed", "Box:Item Removed", "cursor 7 Close Up"}));
    EXPECT_EQ(m_Bag->GetHeldCItem(), gear);
    EXPECT_EQ(gear->GetObjectState(), ITEM_STATE_IN_HAND);
    EXPECT_FALSE(box->GetInsertedCItem());
}

TEST_F(ItemBoxTest, WhileTheHandIsFullTheBoxKeepsItsItemAndRaisesNothing)
{
    auto box = MakeBox("Box", "Gear", "Gear");
    ASSERT_TRUE(box);
    auto gear = Boxed("Gear", box);
    HeldFromSlot("Key");
    EXPECT_FALSE(box->TakeItemBack());
    EXPECT_EQ(TakeItemsJournal(), BoxEntries{});
    EXPECT_EQ(box->GetInsertedCItem(), gear);
}

TEST_F(ItemBoxTest, AnItemFromABoxSwapsWithTheOneInAnother)
{
    auto left = MakeBox("Left", "Gear", "Gear_b");
    auto right = MakeBox("Right", "Gear", "Gear_a");
    ASSERT_TRUE(left && right);
    auto b = Boxed("Gear_b", left);
    auto a = Boxed("Gear_a", right);
    ASSERT_TRUE(left->TakeItemBack());
    ItemsJournal().clear();
    right->UseOnObject(b);
    EXPECT_EQ(TakeItemsJournal(), (BoxEntries{"Right:Good Item Removed", "Right:Item Removed", "Right:Item Inserted",
                                             "cursor 7 "}));
    EXPECT_EQ(m_Bag->GetHeldCItem(), a);
    EXPECT_EQ(a->GetOwnerObject(), left) << "the taken item goes back where the other came from";
    EXPECT_EQ(right->GetInsertedCItem(), b);
    EXPECT_EQ(b->GetOwnerObject(), right);

    m_Bag->DropSelected(true);
    EXPECT_EQ(left->GetInsertedCItem(), a) << "let go, it returns to that box";
}

TEST_F(ItemBoxTest, WithAutoMoveOnTopTheBoxEndsLastAmongItsSiblings)
{
    auto box = MakeBox("Box", "Gear");
    ASSERT_TRUE(box);
    Field(box, "Auto Move On Top")->SetBool(true);
    Make<CHierarchyObject>("After", "CHierarchyObject");
    ASSERT_TRUE(box->InsertItem(MakeItem("Gear")));
    std::shared_ptr<CHierarchyObject> root = box->GetParent();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetChild(root->GetChildCount() - 1), box);
}

TEST_F(ItemBoxTest, TheExpectedGesturesFollowTheContentAndTouch)
{
    auto box = MakeBox("Box", "Gear");
    ASSERT_TRUE(box);
    GestureKindSet kinds;
    box->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP}));
    Boxed("Gear", box);
    kinds.clear();
    box->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_GRAB}));
    m_Input->m_Touch = true;
    kinds.clear();
    box->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_DRAG, GESTURE_GRAB}));
}

TEST_F(ItemBoxTest, AnItemUseIsOfferedOnlyForAGoodItemWhileTheBoxHoldsNone)
{
    auto box = MakeBox("Box", "Gear", "Gear_big");
    ASSERT_TRUE(box);
    HeldFromSlot("Gear_big");
    EXPECT_TRUE(box->IsItemUseAvailable());
    m_Bag->DropSelected(true);
    Boxed("Gear_big_2", box);
    HeldFromSlot("Gear_big_3");
    EXPECT_FALSE(box->IsItemUseAvailable());
}

TEST_F(ItemBoxTest, TheLoadMakesAnInputlessDisplayPanelThatShowsTheReadyItemsBoxIcon)
{
    auto box = Make<CItemBox>("Box", "CItemBox");
    ASSERT_TRUE(box);
    box->SetWidth(80.0f);
    box->SetHeight(40.0f);
    box->OnLoad();
    std::shared_ptr<CPanel> panel = box->GetDisplayPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetName(), CItemBox::kDisplayPanelName);
    EXPECT_EQ(panel->GetParent(), box);
    EXPECT_EQ(panel->GetWidth(), 80.0f);
    EXPECT_EQ(panel->GetPosition(), (vec2{-40.0f, -20.0f}));
    EXPECT_FALSE(panel->BlocksInput());
    EXPECT_EQ(panel->GetAlphaBlendMode(), 1);
    box->OnLoad();
    EXPECT_EQ(box->GetDisplayPanel(), panel) << "a box with a panel makes no second one";

    SetText(box, "Item Pattern Name", "Gear");
    auto gear = MakeItem("Gear");
    SetText(gear, "Item Box Icon Image", "gear_box.png");
    gear->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    box->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    ASSERT_TRUE(box->InsertItem(gear));
    EXPECT_EQ(panel->GetTextureName(), "gear_box.png");
    EXPECT_EQ(panel->GetColor(), (color{0.5f, 0.5f, 1.0f, 1.0f}));
    EXPECT_TRUE(panel->IsVisibleFlagSet());
    gear->OnFlightStart();
    box->Update(0.0f);
    EXPECT_FALSE(panel->IsVisibleFlagSet()) << "hidden while the item is still on its way";
}

TEST_F(ItemBoxTest, AnItemPlacedFromTheInventoryLeavesItsSlotEvenWhenNotHeld)
{
    auto box = MakeBox("Box", "Gear");
    ASSERT_TRUE(box);
    auto gear = MakeItem("Gear");
    ASSERT_TRUE(m_Slots[1]->AssignItem(gear));
    ASSERT_TRUE(box->PlaceItem(std::static_pointer_cast<CHierarchyObject>(gear)));
    EXPECT_FALSE(m_Slots[1]->GetItem()) << "a boxed item is in one place only";
    EXPECT_EQ(gear->GetObjectState(), ITEM_STATE_IN_WORLD);
    EXPECT_FALSE(gear->IsCollectable());
    EXPECT_EQ(gear->GetOwnerObject(), box);
}

TEST_F(ItemBoxTest, InAToolsMapTheLoadMakesNoDisplayPanel)
{
    std::shared_ptr<CHierarchy> tools = CHierarchy::Create(true);
    auto box = std::dynamic_pointer_cast<CItemBox>(tools->CreateObjectEx("Box", "CItemBox", nullptr));
    ASSERT_TRUE(box);
    box->OnLoad();
    EXPECT_FALSE(box->GetDisplayPanel());
    EXPECT_EQ(box->GetChildCount(), 0);
    tools->Clear();
}

TEST_F(ItemBoxTest, OldInsertableItemFieldsAddToTheList)
{
    auto box = MakeBox("Box", "");
    ASSERT_TRUE(box);
    std::shared_ptr<CClassField> list = box->GetTypeInfo()->FindField("Insertable Items", "");
    for (const char* name : {"Insertable Item 1", "Insertable Item 8"}) {
        bool whole = true;
        EXPECT_EQ(box->GetLegacyField(name, "", whole), list) << name;
        EXPECT_FALSE(whole) << name;
    }
    bool whole = false;
    EXPECT_FALSE(box->GetLegacyField("Insertable Item 9", "", whole));
    EXPECT_FALSE(box->GetLegacyField("Insertable Item 1", "Events", whole));
    EXPECT_FALSE(box->GetLegacyField("Insertable Item 10", "", whole));
}

} // namespace
} // namespace Kelvo::Test
