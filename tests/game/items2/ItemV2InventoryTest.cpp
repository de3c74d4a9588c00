#include "tests/game/items2/ItemsV2TestSupport.h"

#include "game/items2/ItemInvSlotsLayout.h"
#include "game/items2/ItemV2InvSlot.h"
#include "widgets/Panel.h"

namespace Kelvo::Test {
namespace {

using InventoryNotes = std::vector<std::string>;

class ItemV2InventoryTest : public ItemsV2Fixture
{
protected:
    void SetUp() override
    {
        ItemsV2Fixture::SetUp();
        m_Def = MakeDef("Def", "Key");
        m_Inventory = Make<CItemsV2NotingInventory>("Inventory", "CItemsV2NotingInventory");
        m_Inventory->SetWidth(800.0f);
        m_Inventory->SetHeight(100.0f);
    }

    std::shared_ptr<CItemV2InvSlot> MakeInvSlot(const std::string& name)
    {
        auto slot = std::dynamic_pointer_cast<CItemV2InvSlot>(MakeOwner(name, {0.0f, 0.0f}, "CItemV2InvSlot"));
        if (slot)
            slot->SetInventory(m_Inventory);
        return slot;
    }

    std::shared_ptr<CItemV2Def> m_Def;
    std::shared_ptr<CItemsV2NotingInventory> m_Inventory;
};

TEST_F(ItemV2InventoryTest, WithoutAChosenTemplateOneFarOffGreenPanelIsMadeAndKept)
{
    std::shared_ptr<CWidget> made = m_Inventory->GetSlotTemplate();
    auto panel = std::dynamic_pointer_cast<CPanel>(made);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetName(), "_Slot_Template");
    EXPECT_EQ(panel->GetParent(), m_Inventory);
    EXPECT_EQ(panel->GetWidth(), 100.0f);
    EXPECT_EQ(panel->GetHeight(), 100.0f);
    EXPECT_EQ(panel->GetPosition(), (vec2{-1000.0f, -1000.0f}));
    EXPECT_EQ(panel->GetColor(), (color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(panel->GetTextureName(), "_whiteTex.png");
    EXPECT_TRUE(panel->IsNoInput());

    EXPECT_EQ(m_Inventory->GetSlotTemplate(), made) << "the second request reuses it";
    EXPECT_EQ(m_Inventory->GetChildCount(), 1);

    // A chosen template is returned as it is.
    auto chosen = Make<CWidget>("Chosen", "CWidget");
    Refer(m_Inventory, "Slot Template", chosen);
    EXPECT_EQ(m_Inventory->GetSlotTemplate(), chosen);
}

TEST_F(ItemV2InventoryTest, CollectingTakesOnlyTheLiveInstancesOfTheLayoutsSlots)
{
    std::vector<std::shared_ptr<CItemV2Instance>> found;
    EXPECT_FALSE(m_Inventory->CollectInstances(found)) << "no layout";

    auto layout = Make<CItemInvSlotsLayout>("Layout", "CItemInvSlotsLayout", m_Inventory);
    m_Inventory->SetLayout(layout);
    auto full = MakeInvSlot("Full");
    auto empty = MakeInvSlot("Empty");
    auto gone = MakeInvSlot("Gone");
    auto alsoFull = MakeInvSlot("AlsoFull");
    std::shared_ptr<CItemV2Instance> first = Held(m_Def, full);
    std::shared_ptr<CItemV2Instance> second = Held(m_Def, alsoFull);
    for (const auto& slot : {full, empty, gone, alsoFull})
        layout->GetSlots().push_back(reference_ptr<CItemV2Owner>(std::static_pointer_cast<CItemV2Owner>(slot)));
    m_Map->RemoveObject(gone);

    EXPECT_TRUE(m_Inventory->CollectInstances(found));
    EXPECT_EQ(found, (std::vector<std::shared_ptr<CItemV2Instance>>{first, second}));

    found.clear();
    layout->GetSlots().erase(layout->GetSlots().begin());
    layout->GetSlots().pop_back();
    EXPECT_FALSE(m_Inventory->CollectInstances(found)) << "only empty and dead slots";
    EXPECT_TRUE(found.empty());
}

TEST_F(ItemV2InventoryTest, ALayoutTakesTheInventorysSizeAndClearingHandsItsSlotsToTheProject)
{
    auto layout = Make<CItemInvSlotsLayout>("Layout", "CItemInvSlotsLayout");
    layout->SetWidth(30.0f);
    EXPECT_FALSE(layout->SetInventory(nullptr));
    EXPECT_EQ(layout->GetWidth(), 30.0f) << "unchanged";
    EXPECT_FALSE(layout->GetInventory());
    EXPECT_FALSE(layout->BuildSlots()) << "the plain layout builds nothing";

    EXPECT_TRUE(layout->SetInventory(m_Inventory));
    EXPECT_EQ(layout->GetInventory(), m_Inventory);
    EXPECT_EQ(layout->GetWidth(), 800.0f);
    EXPECT_EQ(layout->GetHeight(), 100.0f);
    EXPECT_TRUE(layout->IsNoInput());

    auto kept = MakeInvSlot("Kept");
    auto gone = MakeInvSlot("Gone");
    layout->GetSlots().push_back(reference_ptr<CItemV2Owner>(std::static_pointer_cast<CItemV2Owner>(kept)));
    layout->GetSlots().push_back(reference_ptr<CItemV2Owner>(std::static_pointer_cast<CItemV2Owner>(gone)));
    m_Map->RemoveObject(gone);
    layout->ClearSlots();
    EXPECT_TRUE(layout->GetSlots().empty());
    EXPECT_FALSE(layout->GetInventory());
    ASSERT_EQ(m_Project->m_Pending.size(), 1u);
    EXPECT_EQ(m_Project->m_Pending[0], kept);
    EXPECT_TRUE(kept->GetHierarchy()) << "removed only in the project's next update";
    m_Project->RemovePending();
    EXPECT_FALSE(m_Map->FindObjectById(kept->GetGUID()));
}

TEST_F(ItemV2InventoryTest, AnItemInASlotIsDraggedNotClickedAndItsArrivalIsReported)
{
    auto slot = MakeInvSlot("Slot");
    std::shared_ptr<CItemV2Instance> instance = m_Def->CreateInstance();
    ASSERT_TRUE(slot->Take(instance, false));
    std::shared_ptr<CItemV2Widget> widget = slot->GetItemWidget();
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->IsClickAllowed());
    EXPECT_TRUE(widget->IsDragAllowed());
    EXPECT_TRUE(widget->IsGrabAllowed());
    EXPECT_EQ(widget->GetSelectedAppearance(), 2);
    EXPECT_EQ(TakeItemsV2Journal(), (InventoryNotes{"arrived " + instance->GetName()}));

    widget->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeItemsV2Journal(), InventoryNotes{}) << "a click sends nothing to the inventory";
    EXPECT_EQ(instance->GetOwner(), slot);
}

TEST_F(ItemV2InventoryTest, AnEmptySlotTakesADroppedInstanceFromItsOwnerAndAFullOneRefuses)
{
    auto shelf = MakeOwner("Shelf", {10.0f, 10.0f});
    auto slot = MakeInvSlot("Slot");
    std::shared_ptr<CItemV2Instance> first = Held(m_Def, shelf);
    EXPECT_TRUE(slot->CanDrop(first)) << "another owner's instance may come";
    EXPECT_TRUE(slot->DropInstance(first));
    EXPECT_EQ(first->GetOwner(), slot);
    EXPECT_FALSE(shelf->HasInstance());

    std::shared_ptr<CItemV2Instance> second = Held(m_Def, shelf);
    EXPECT_FALSE(slot->CanDrop(second));
    EXPECT_FALSE(slot->DropInstance(second));
    EXPECT_EQ(second->GetOwner(), shelf) << "no swap";

    // An ownerless instance is taken by the slot itself.
    auto other = MakeInvSlot("Other");
    std::shared_ptr<CItemV2Instance> loose = m_Def->CreateInstance();
    EXPECT_TRUE(other->DropInstance(loose));
    EXPECT_EQ(loose->GetOwner(), other);
}

} // namespace
} // namespace Kelvo::Test
