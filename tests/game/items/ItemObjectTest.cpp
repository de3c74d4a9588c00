#include "tests/game/items/ItemTestSupport.h"
#include "tests/support/ReflectedCalls.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

class ItemObjectTest : public ItemFixture
{
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        m_Key = MakeItem("Key");
        m_Shelf = MakeItemObject("Shelf", m_Key);
        ASSERT_TRUE(m_Key && m_Shelf);
    }

    std::shared_ptr<CItem> m_Key;
    std::shared_ptr<CItemObject> m_Shelf;
};

TEST_F(ItemObjectTest, ThePointerOverAnActiveObjectAsksForPickUpAndLeavingClearsIt)
{
    m_Shelf->OnMouseEnter(nullptr, {});
    m_Shelf->OnMouseLeave(nullptr, {});
    EXPECT_EQ(ItemsJournalText(), "cursor 9 Pick Up cursor 9 ");

    // An inactive one asks for nothing, and still clears on leaving.
    ItemsJournal().clear();
    m_Shelf->SetActive(false);
    m_Shelf->OnMouseEnter(nullptr, {});
    m_Shelf->OnMouseLeave(nullptr, {});
    EXPECT_EQ(ItemsJournalText(), "cursor 9 ");
}

TEST_F(ItemObjectTest, LeftClicksAndTouchesPickTheItemUpOtherClicksDoNot)
{
    const struct
    {
        int32_t kind;
        bool picks;
    } cases[] = {{CLICK_LEFT, true}, {CLICK_TOUCH, true}, {CLICK_RIGHT, false}, {CLICK_MIDDLE, false}};
    for (const auto& c : cases) {
        auto item = MakeItem("Coin");
        auto grass = MakeItemObject("Grass", item);
        ItemsJournal().clear();
        grass->OnClick(c.kind, {});
        const bool picked = std::find(ItemsJournal().begin(), ItemsJournal().end(), "collect Coin") !=
                            ItemsJournal().end();
        EXPECT_EQ(picked, c.picks) << c.kind;
        EXPECT_EQ(grass->IsNoInput(), c.picks) << c.kind;
        m_Map->RemoveObject(grass);
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemObjectTest, APickUpHandsTheItemOverThenTheObjectFadesOutWithoutInput)
{
    Listen(m_Shelf, "OnPickup");
    Listen(m_Key, "OnPickedFromLocation");
    SetText(m_Shelf, "Flight item texture", "fly.png");
    Field(m_Shelf, "Start rotation")->SetFloat(30.0f);
    m_Shelf->SetRotation(10.0f);

    m_Shelf->UseObject(true);
    EXPECT_EQ(ItemsJournalText(), "comments hidden collect Key flight Key 0x10 fly.png Shelf Key:OnPickedFromLocation "
                                  "sound Item_Finding Shelf:OnPickup");
    // The flight starts turned as the object was told; the object keeps its own turn.
    EXPECT_FLOAT_EQ(m_Inventory->m_SourceRotation, 30.0f);
    EXPECT_FLOAT_EQ(m_Shelf->GetGlobalRotation(), 10.0f);
    EXPECT_TRUE(m_Shelf->IsNoInput());
    EXPECT_FALSE(m_Shelf->IsActive());
    EXPECT_TRUE(m_Shelf->IsFading());
    EXPECT_EQ(m_Key->GetItemObject(), m_Shelf);
    // The inventory gave it its slot.
    EXPECT_EQ(m_Key->GetOwnerSlot(), m_Slot);
}

TEST_F(ItemObjectTest, AnInstantPickUpSkipsTheFlightAndKeepsTheObjectsTurn)
{
    Field(m_Shelf, "Start rotation")->SetFloat(30.0f);
    m_Shelf->OnPickup(true);
    EXPECT_EQ(ItemsJournalText(), "collect Key Slot:dock Slot:refresh sound Item_Finding");
    EXPECT_EQ(m_Key->GetInstancesCollected(), 1);
    EXPECT_FLOAT_EQ(m_Shelf->GetGlobalRotation(), 0.0f);
    EXPECT_TRUE(m_Shelf->IsNoInput());
}

TEST_F(ItemObjectTest, NothingIsPickedWhileAnItemIsHeldOrWithoutAnItem)
{
    auto held = MakeItem("Held");
    m_Inventory->m_Held = held;
    m_Shelf->OnClick(CLICK_LEFT, {});
    m_Inventory->m_Held.reset();
    auto empty = MakeItemObject("Empty", nullptr);
    empty->OnPickup(false);
    EXPECT_EQ(ItemsJournalText(), "comments hidden");
    EXPECT_TRUE(m_Shelf->IsActive());
    EXPECT_TRUE(empty->IsActive());
    EXPECT_EQ(empty->GetItemName(), "No Item Related");
}

TEST_F(ItemObjectTest, TheItemComingBackShowsTheObjectAgainWholeAndTakingInput)
{
    color tint = m_Shelf->GetColor();
    tint.r = 0.5f;
    m_Shelf->SetColor(tint);
    m_Shelf->OnPickup(false);
    Step(0.1f);
    m_Shelf->SetEnabled(false);
    m_Shelf->SetVisible(false);
    EXPECT_TRUE(CallByName(m_Shelf, "ItemFlightEnd"));
    EXPECT_FALSE(m_Shelf->IsFading());
    EXPECT_TRUE(m_Shelf->IsVisibleFlagSet());
    EXPECT_FALSE(m_Shelf->IsNoInput());
    EXPECT_TRUE(m_Shelf->IsInputEnabled());
    EXPECT_TRUE(m_Shelf->IsActive());
    EXPECT_FLOAT_EQ(m_Shelf->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(m_Shelf->GetColor().r, 0.5f);
}

TEST_F(ItemObjectTest, ANonCollectableItemIsGrabbedAndOnTouchScreensDraggedNotTapped)
{
    using Kinds = std::set<int32_t>;
    const struct
    {
        bool collectable;
        bool touch;
        Kinds kinds;
    } cases[] = {
        {true, false, {GESTURE_TAP}},
        {true, true, {GESTURE_TAP}},
        {false, false, {GESTURE_GRAB}},
        {false, true, {GESTURE_GRAB, GESTURE_DRAG}},
    };
    for (const auto& c : cases) {
        Field(m_Key, "Collectable")->SetBool(c.collectable);
        m_Input->m_Touch = c.touch;
        GestureKindSet kinds;
        m_Shelf->GetExpectedGestures(kinds);
        EXPECT_EQ(Kinds(kinds.begin(), kinds.end()), c.kinds) << c.collectable << c.touch;
    }
    // Without an item it is tapped.
    GestureKindSet kinds;
    MakeItemObject("Empty", nullptr)->GetExpectedGestures(kinds);
    EXPECT_EQ(Kinds(kinds.begin(), kinds.end()), Kinds{GESTURE_TAP});
}

TEST_F(ItemObjectTest, TheFirstLiveObjectInLoadOrderGivesTheItem)
{
    auto second = MakeItemObject("Second", m_Key);
    auto other = MakeItemObject("Other", MakeItem("Coin"));
    // Loaded in another order than made.
    for (const auto& object : {other, second, m_Shelf})
        object->OnLoad();
    EXPECT_EQ(FindItemObjectForItem(m_Key), second);
    m_Map->RemoveObject(second);
    EXPECT_EQ(FindItemObjectForItem(m_Key), m_Shelf);
    m_Map->RemoveObject(m_Shelf);
    EXPECT_EQ(FindItemObjectForItem(m_Key), nullptr);
    EXPECT_EQ(FindItemObjectForItem(nullptr), nullptr);
}

TEST_F(ItemObjectTest, InsertingAnotherItemShowsItsBoxIconInsertingItsOwnChangesNothing)
{
    SetText(m_Shelf, "Texture Name", "shelf.png");
    auto coin = MakeItem("Coin");
    SetText(coin, "Item Box Icon Image", "coin_box.png");
    SetText(m_Key, "Item Box Icon Image", "key_box.png");

    EXPECT_TRUE(m_Shelf->InsertItem(m_Key));
    EXPECT_EQ(m_Shelf->GetTextureName(), "shelf.png");
    EXPECT_TRUE(m_Shelf->InsertItem(nullptr));
    EXPECT_EQ(m_Shelf->GetReferencedItem(), m_Key);
    EXPECT_TRUE(m_Shelf->InsertItem(coin));
    EXPECT_EQ(m_Shelf->GetReferencedItem(), coin);
    EXPECT_EQ(m_Shelf->GetTextureName(), "coin_box.png");
}

TEST_F(ItemObjectTest, TheHintSystemSeesAPickableItemAndItsTexts)
{
    SetText(m_Shelf, "Pick Up Hint", "HINT_PICK");
    SetText(m_Shelf, "Hint text on switcher", "HINT_SWITCH");
    SetText(m_Key, "Item name", "KEY");
    EXPECT_EQ(m_Shelf->GetPickUpHintText(), "HINT_PICK");
    EXPECT_EQ(m_Shelf->GetSwitcherHintText(), "HINT_SWITCH");
    EXPECT_EQ(m_Shelf->GetItemName(), "KEY");
    std::vector<std::shared_ptr<CHierarchyObject>> items;
    m_Shelf->CollectItems(items);
    MakeItemObject("Empty", nullptr)->CollectItems(items);
    EXPECT_EQ(items, (std::vector<std::shared_ptr<CHierarchyObject>>{m_Key}));

    const struct
    {
        bool collectable;
        bool active;
        bool canPickUp;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        Field(m_Key, "Collectable")->SetBool(c.collectable);
        m_Shelf->SetActive(c.active);
        EXPECT_EQ(m_Shelf->CanPickUp(), c.canPickUp) << c.collectable << c.active;
    }
}

TEST_F(ItemObjectTest, HintTextsAreCountedInTheMinorCommentsFontAndDrawnInTheBlackBarsFont)
{
    SetText(m_Shelf, "Pick Up Hint", "HINT_PICK");
    SetText(m_Shelf, "Hint text on switcher", "HINT_SWITCH");
    FontTextList texts;
    m_Shelf->CollectFontTexts(texts);
    const FontTextList hints = {{"MinorFont", "HINT_PICK"}, {"MinorFont", "HINT_SWITCH"}};
    EXPECT_TRUE(std::search(texts.begin(), texts.end(), hints.begin(), hints.end()) != texts.end());
    SetCommentObjects(nullptr);
    texts.clear();
    m_Shelf->CollectFontTexts(texts);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), hints[0]) == texts.end());

    std::vector<std::string> fonts;
    EXPECT_TRUE(m_Shelf->CollectFieldFontNames("Pick Up Hint", 2, fonts));
    EXPECT_TRUE(m_Shelf->CollectFieldFontNames("Hint text on switcher", 7, fonts));
    EXPECT_EQ(fonts, (std::vector<std::string>{"BlackBar_Extras", "BlackBar"}));

    // The tools ask every scene object through the hierarchy's own query.
    std::vector<std::string> keys;
    CHierarchyObject& object = *m_Shelf;
    EXPECT_TRUE(object.CollectTextKeys("Pick Up Hint", 2, keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"BlackBar_Extras"}));
}

TEST_F(ItemObjectTest, TheEditorStepCentresThePivotOfExactlyThisClass)
{
    auto subclass = Make<CItemObject>("Mixer", "CItemsTestObjectSubclass");
    for (const auto& object : {m_Shelf, subclass})
        object->ConfigureEditorFields();
    EXPECT_TRUE(Field(m_Shelf, "Pivot In Center")->GetBoolValue());
    EXPECT_FALSE(m_Shelf->IsNoInput());
    EXPECT_FALSE(Field(subclass, "Pivot In Center")->GetBoolValue());
}

} // namespace
} // namespace Kelvo::Test
