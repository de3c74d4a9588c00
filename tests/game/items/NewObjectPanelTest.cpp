#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemFlight.h"
#include "game/items/NewObjectPanel.h"
#include "tests/game/items/ItemTestSupport.h"
#include "tests/support/MapForms.h"
#include "widgets/BaseLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::Test {

namespace {

// A real inventory "Pack" with two slots, its "Item panel" the window "Window"
// whose "Item slot" is "Stage" at (400, 300).
class NewObjectPanelTest : public ItemFixture
{
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        m_Map->RemoveObject(m_Inventory);
        m_Inventory.reset();
        m_Slot.reset();
        m_Pack = Make<CInventory>("Pack", "CInventory");
        ASSERT_TRUE(m_Pack);
        for (int i = 0; i < 2; ++i)
            Make<CInventorySlot>("P" + std::to_string(i), "CInventorySlot", m_Pack);
        m_Window = Make<CNewObjectPanel>("Window", "CNewObjectPanel");
        m_Stage = Make<CSlotBase>("Stage", "CSlotBase", m_Window);
        m_Stage->SetPosition({400.0f, 300.0f});
        Refer(m_Window, "Item slot", m_Stage);
        Refer(m_Pack, "Item panel", m_Window);
        ItemsJournal().clear();
    }

    std::shared_ptr<CItem> Picked(const std::string& name)
    {
        auto item = MakeItem(name);
        item->SetTextureName(name + ".png");
        item->SetWidth(40.0f);
        item->SetHeight(20.0f);
        return item;
    }

    bool JournalHas(const std::string& entry)
    {
        const std::vector<std::string>& journal = ItemsJournal();
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    std::shared_ptr<CInventory> m_Pack;
    std::shared_ptr<CNewObjectPanel> m_Window;
    std::shared_ptr<CSlotBase> m_Stage;
};

TEST_F(NewObjectPanelTest, TheWindowShowsTheItemInItsSlotWithoutMovingTheSlot)
{
    auto key = Picked("Key");
    EXPECT_EQ(m_Pack->ShowInNewObjectWindow(key, SPickUpRequest{}), ENewObjectWindowAnswer::Shown);
    EXPECT_TRUE(m_Window->IsShown());
    EXPECT_EQ(m_Stage->GetTextureName(), "Key.png");
    EXPECT_EQ(m_Stage->GetPivot(), (vec2{20.0f, 10.0f}));
    EXPECT_EQ(m_Stage->GetGlobalPosition(), (vec2{400.0f, 300.0f}));
    EXPECT_TRUE(JournalHas("sound Item_Finding_Window_Opening"));
    ASSERT_EQ(m_Window->GetUncollected().size(), 1u);

    auto coin = Picked("Coin");
    SPickUpRequest request;
    request.m_Flags = PICKUP_CUSTOM_TEXTURE;
    request.m_Texture = "coin_text.png";
    EXPECT_TRUE(m_Window->ShowItem(coin, request));
    EXPECT_EQ(m_Stage->GetTextureName(), "coin_text.png");
    EXPECT_FALSE(m_Window->ShowItem(coin, request)) << "offered twice";
}

// A map may frame the window's item in any panel, not only in a slot.
TEST_F(NewObjectPanelTest, APlainPanelServesAsTheItemSlot)
{
    auto frame = Make<CPanel>("Frame", "CPanel", m_Window);
    frame->SetPosition({300.0f, 200.0f});
    Refer(m_Window, "Item slot", frame);
    auto key = Picked("Key");
    EXPECT_EQ(m_Pack->ShowInNewObjectWindow(key, SPickUpRequest{}), ENewObjectWindowAnswer::Shown);
    EXPECT_EQ(frame->GetTextureName(), "Key.png");
    EXPECT_EQ(frame->GetGlobalPosition(), (vec2{300.0f, 200.0f}));
    m_Window->DropToInventory();
    ASSERT_TRUE(key->GetInventorySlot());
    EXPECT_EQ(key->GetInventorySlot()->GetName(), "P0");
    EXPECT_EQ(frame->GetTextureName(), "");
}

TEST_F(NewObjectPanelTest, AWindowForOneItemRefusesASecondWhileTheFirstWaits)
{
    Field(m_Window, "Allow multiple objects")->SetBool(false);
    EXPECT_TRUE(m_Window->ShowItem(Picked("Key"), SPickUpRequest{}));
    EXPECT_EQ(m_Pack->ShowInNewObjectWindow(Picked("Coin"), SPickUpRequest{}), ENewObjectWindowAnswer::Refused);
    EXPECT_EQ(m_Stage->GetTextureName(), "Key.png");

    Refer(m_Window, "Item slot", nullptr);
    EXPECT_FALSE(m_Window->ShowItem(Picked("Ring"), SPickUpRequest{})) << "no slot, no window";
}

TEST_F(NewObjectPanelTest, DroppingSendsEveryWaitingItemFromTheSlotIntoTheInventoryInOrder)
{
    auto key = Picked("Key");
    auto coin = Picked("Coin");
    ASSERT_TRUE(m_Window->ShowItem(key, SPickUpRequest{}));
    ASSERT_TRUE(m_Window->ShowItem(coin, SPickUpRequest{}));
    float key0 = 0.0f;
    EXPECT_TRUE(m_Window->IsBusy(key0));
    m_Window->DropToInventory();
    EXPECT_FALSE(m_Window->IsShown());
    EXPECT_FALSE(m_Window->HasPendingItems());
    EXPECT_TRUE(m_Window->GetUncollected().empty());
    EXPECT_EQ(m_Stage->GetTextureName(), "");
    EXPECT_TRUE(JournalHas("sound Item_Finding_Window_Closing"));
    ASSERT_TRUE(key->GetInventorySlot());
    EXPECT_EQ(key->GetInventorySlot()->GetName(), "P0");
    ASSERT_TRUE(coin->GetInventorySlot());
    EXPECT_EQ(coin->GetInventorySlot()->GetName(), "P1");
    std::shared_ptr<CHierarchyObject> top = m_Map->GetRoot();
    auto flight = std::dynamic_pointer_cast<CItemFlight>(top->FindChild("____ITEM__FLIGHT__0__Key"));
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->GetLegStart(), (vec2{400.0f, 300.0f}));
}

TEST_F(NewObjectPanelTest, ItemsSavedWhileWaitingAreCollectedAtTheFirstActivation)
{
    auto key = Picked("Key");
    auto coin = Picked("Coin");
    ASSERT_TRUE(m_Window->ShowItem(key, SPickUpRequest{}));
    ASSERT_TRUE(m_Window->ShowItem(coin, SPickUpRequest{}));
    m_Window->OnLoad();
    m_Window->OnHierarchyActivated();
    EXPECT_TRUE(m_Window->GetUncollected().empty());
    EXPECT_FALSE(m_Window->IsVisibleFlagSet());
    ASSERT_TRUE(key->GetInventorySlot());
    ASSERT_TRUE(coin->GetInventorySlot());
    EXPECT_EQ(key->GetInstancesCollected(), 1);
    EXPECT_EQ(coin->GetInstancesCollected(), 1);
}

// The map is written and read back as a saved game holds it: the waiting
// item reaches the inventory at the loaded map's first activation.
TEST_F(NewObjectPanelTest, AnItemWaitingWhenTheMapWasSavedIsInTheInventoryAfterTheLoad)
{
    ASSERT_TRUE(m_Window->ShowItem(Picked("Key"), SPickUpRequest{}));
    const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, EMapForm::Source);
    ASSERT_FALSE(bytes.empty());
    m_Pack.reset();
    m_Window.reset();
    m_Stage.reset();
    m_Map->Clear();

    std::shared_ptr<CHierarchy> loaded = ReadMapForm(bytes, EMapForm::Source);
    ASSERT_TRUE(loaded->HasRoot());
    auto window = std::dynamic_pointer_cast<CNewObjectPanel>(loaded->GetRoot()->FindChild("Window"));
    auto key = std::dynamic_pointer_cast<CItem>(loaded->GetRoot()->FindChild("Key"));
    ASSERT_TRUE(window && key);
    EXPECT_EQ(window->GetUncollected().size(), 1u) << "the list is saved with the map";
    loaded->Activate();
    EXPECT_TRUE(window->GetUncollected().empty());
    ASSERT_TRUE(key->GetInventorySlot());
    EXPECT_EQ(key->GetInventorySlot()->GetName(), "P0");
    loaded->Deactivate();
    loaded->Clear();
}

TEST_F(NewObjectPanelTest, TheHandShowsOverTheItemOnlyWhileItemsWait)
{
    m_Window->OnEnterItemArea();
    m_Window->OnLeaveItemArea();
    EXPECT_EQ(ItemsJournalText(), "cursor 15 ");
    ItemsJournal().clear();
    ASSERT_TRUE(m_Window->ShowItem(Picked("Key"), SPickUpRequest{}));
    ItemsJournal().clear();
    m_Window->OnEnterItemArea();
    EXPECT_EQ(ItemsJournalText(), "cursor 15 Hand");
}

TEST_F(NewObjectPanelTest, TheInventoryListsItemNamesInTheWindowsLabelFont)
{
    EXPECT_EQ(m_Pack->GetItemLabelFontName(), "");
    auto label = Make<CBaseLabel>("Name", "CLabel", m_Window);
    ASSERT_TRUE(label);
    label->SetFontName("Serif");
    Refer(m_Window, "Item name label", label);
    EXPECT_EQ(m_Pack->GetItemLabelFontName(), "Serif");
}

} // namespace

} // namespace Kelvo::Test
