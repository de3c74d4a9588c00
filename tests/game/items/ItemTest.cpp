#include "core/hierarchy/Hierarchy.h"
#include "tests/game/items/ItemTestSupport.h"
#include "tests/support/PlayerInventoryStub.h"
#include "tests/support/ReflectedCalls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

class ItemTest : public ItemFixture
{
protected:
    static void PickUp(const std::shared_ptr<CItem>& item, uint32_t flags,
                       const std::shared_ptr<CHierarchyObject>& source = nullptr, const std::string& texture = {})
    {
        item->PickUp(SPickUpRequest{flags, source, texture});
    }
    // Sets the item's counts and state as the game leaves them.
    static void Prepare(const std::shared_ptr<CItem>& item, int32_t type, int32_t collected, int32_t state = 1)
    {
        SetInt(item, "Type", type);
        SetInt(item, "instances Collected", collected);
        SetInt(item, "Object state", state);
    }
    void ExpectOnePickUpMessage(const std::shared_ptr<CItem>& item)
    {
        ASSERT_EQ(m_Messages->m_Messages.size(), 1u);
        const SGameEvent& message = m_Messages->m_Messages[0];
        EXPECT_EQ(message.Action, GAME_EVENT_COLLECT);
        EXPECT_EQ(message.ObjectKind, GAME_EVENT_OBJECT_ITEM);
        EXPECT_EQ(message.Subject, item);
        // The project stamps the time.
        EXPECT_FALSE(message.TimeGiven);
    }
};

TEST_F(ItemTest, APartsItemCompletesWithItsLastArrivedPartAndChangesItsIconOnTheWay)
{
    const struct
    {
        const char* completed;
        const char* group;
        int32_t groupCount;
        const char* icons[3];
    } cases[] = {
        {"done.png", "group.png", 1, {"group.png", "group.png", "done.png"}},
        {"", "group.png", 3, {"key.png", "key.png", "group.png"}},
        {"", "group.png", 2, {"key.png", "group.png", "group.png"}},
        {"done.png", "", 1, {"key.png", "key.png", "done.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.completed) + "|" + c.group + "|" + std::to_string(c.groupCount));
        auto item = MakeItem("Photo");
        SetInt(item, "Type", ITEM_TYPE_PARTS);
        SetInt(item, "Parts Needed", 3);
        SetInt(item, "Group Icon Count", c.groupCount);
        SetText(item, "Icon Image", "key.png");
        SetText(item, "Group Icon Image", c.group);
        SetText(item, "Completed Icon Image", c.completed);
        for (int part = 0; part < 3; ++part) {
            PickUp(item, PICKUP_INSTANT);
            EXPECT_EQ(item->GetInstancesCollected(), part + 1);
            EXPECT_EQ(item->IsComplete(), part == 2);
            EXPECT_EQ(item->GetCounterText(), std::to_string(part + 1) + "/3");
            EXPECT_TRUE(item->ShowsCounter());
            EXPECT_EQ(item->GetInventoryIconImage(), c.icons[part]) << part;
            EXPECT_EQ(item->GetCurrentIconImage(), c.icons[part]) << part;
        }
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, AStackShowsItsCounterFromTwoInstancesAndStaysReadyInHandWhileMoreRemain)
{
    auto coins = MakeItem("Coins");
    SetInt(coins, "Type", ITEM_TYPE_INSTANCES);
    SetInt(coins, "instances left", 3);
    PickUp(coins, PICKUP_INSTANT);
    EXPECT_TRUE(coins->IsReadyInInventory());
    EXPECT_FALSE(coins->ShowsCounter());
    PickUp(coins, PICKUP_INSTANT);
    EXPECT_TRUE(coins->ShowsCounter());
    EXPECT_EQ(coins->GetCounterText(), "2");
    EXPECT_EQ(coins->GetInstancesLeft(), 1);

    // Taken into the hand, the rest of the stack stays in its slot.
    coins->SetObjectState(ITEM_STATE_IN_HAND);
    EXPECT_TRUE(coins->IsReadyInInventory());
    EXPECT_EQ(coins->ConsumeOne(), 1);
    EXPECT_EQ(coins->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    coins->SetObjectState(ITEM_STATE_IN_HAND);
    EXPECT_FALSE(coins->IsReadyInInventory());
}

TEST_F(ItemTest, UsingOneUpLeavesTheRestInTheInventoryOrSendsTheItemBackOrAway)
{
    const struct
    {
        int32_t type;
        int32_t collected;
        int32_t left;
        int32_t pending;
        int32_t remaining;
        int32_t state;
        bool ownerKept;
    } cases[] = {
        {ITEM_TYPE_INSTANCES, 2, 0, 0, 1, ITEM_STATE_IN_INVENTORY, true},
        // More lie in the world: back there, without an owner.
        {ITEM_TYPE_INSTANCES, 1, 1, 0, 0, ITEM_STATE_IN_WORLD, false},
        {ITEM_TYPE_INSTANCES, 1, 0, 0, 0, ITEM_STATE_GONE, false},
        // One is still on its way.
        {ITEM_TYPE_INSTANCES, 1, 0, 1, 0, ITEM_STATE_IN_INVENTORY, true},
        {ITEM_TYPE_SINGLE, 1, 0, 0, 0, ITEM_STATE_GONE, false},
        {ITEM_TYPE_PARTS, 3, 0, 0, 0, ITEM_STATE_GONE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.collected) + " " + std::to_string(c.left) +
                     " " + std::to_string(c.pending));
        auto item = MakeItem("Key");
        Prepare(item, c.type, c.collected);
        SetInt(item, "instances left", c.left);
        for (int i = 0; i < c.pending; ++i)
            item->AddPendingFlight();
        item->SetOwnerSlotObject(m_Slot);
        ItemsJournal().clear();

        EXPECT_EQ(item->ConsumeOne(), c.remaining);
        EXPECT_EQ(item->GetInstancesCollected(), c.remaining);
        EXPECT_EQ(item->GetObjectState(), c.state);
        EXPECT_EQ(item->GetOwnerSlot() == m_Slot, c.ownerKept);
        EXPECT_EQ(item->IsInInventory(), c.ownerKept);
        // A stack still in its slot shows itself afresh.
        EXPECT_EQ(ItemsJournalText(), c.ownerKept ? "Slot:refresh" : "");
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, ReadinessFollowsTheStateTheTypeTheCountsAndTheFlights)
{
    const struct
    {
        int32_t state;
        int32_t type;
        int32_t collected;
        int started;
        int pending;
        bool ready;
    } cases[] = {
        {1, ITEM_TYPE_SINGLE, 0, 0, 0, true},
        {1, ITEM_TYPE_SINGLE, 1, 1, 1, false},
        {1, ITEM_TYPE_PARTS, 0, 0, 0, false},
        {1, ITEM_TYPE_PARTS, 1, 1, 0, false},
        {1, ITEM_TYPE_PARTS, 1, 1, 1, true},
        {1, ITEM_TYPE_PARTS, 2, 0, 0, true},
        {1, ITEM_TYPE_INSTANCES, 0, 0, 0, false},
        {1, ITEM_TYPE_INSTANCES, 1, 1, 0, false},
        {1, ITEM_TYPE_INSTANCES, 1, 1, 1, true},
        {1, ITEM_TYPE_INSTANCES, 2, 1, 0, true},
        {2, ITEM_TYPE_INSTANCES, 2, 0, 0, true},
        {2, ITEM_TYPE_INSTANCES, 1, 0, 0, false},
        {2, ITEM_TYPE_PARTS, 3, 0, 0, false},
        {2, ITEM_TYPE_SINGLE, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.type) + " " + std::to_string(c.collected) +
                     " " + std::to_string(c.started) + " " + std::to_string(c.pending));
        auto item = MakeItem("Key");
        Prepare(item, c.type, c.collected, c.state);
        for (int i = 0; i < c.started; ++i)
            item->OnFlightStart();
        for (int i = 0; i < c.pending; ++i)
            item->AddPendingFlight();
        EXPECT_EQ(item->IsInFlight(), c.started > 0);
        EXPECT_EQ(item->IsReadyInInventory(), c.ready);
        const bool counter = c.ready && c.type != ITEM_TYPE_SINGLE && (c.type == ITEM_TYPE_PARTS || c.collected > 1);
        EXPECT_EQ(item->ShowsCounter(), counter);
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, EachIconChoiceHasItsOwnOrderAndFallback)
{
    const struct
    {
        const char* icon;
        const char* group;
        const char* completed;
        const char* box;
        int32_t type;
        int32_t collected;
        int32_t groupCount;
        const char* inventory;
        const char* itemBox;
        const char* current;
    } cases[] = {
        {"", "", "", "", ITEM_TYPE_SINGLE, 0, 1, "__NO_TEX__", "__NO_TEX__", "panel.png"},
        {"key.png", "", "", "", ITEM_TYPE_SINGLE, 1, 1, "key.png", "key.png", "key.png"},
        {"key.png", "", "", "box.png", ITEM_TYPE_SINGLE, 1, 1, "key.png", "box.png", "key.png"},
        {"", "", "", "box.png", ITEM_TYPE_SINGLE, 1, 1, "__NO_TEX__", "box.png", "panel.png"},
        // A stack's group icon is the slot's alone.
        {"coin.png", "coins.png", "", "", ITEM_TYPE_INSTANCES, 2, 2, "coins.png", "coin.png", "coin.png"},
        {"coin.png", "coins.png", "", "", ITEM_TYPE_INSTANCES, 1, 2, "coin.png", "coin.png", "coin.png"},
        {"part.png", "group.png", "done.png", "box.png", ITEM_TYPE_PARTS, 3, 9, "done.png", "box.png", "done.png"},
        {"part.png", "group.png", "", "", ITEM_TYPE_PARTS, 3, 9, "group.png", "group.png", "group.png"},
        {"part.png", "group.png", "done.png", "", ITEM_TYPE_PARTS, 1, 1, "group.png", "group.png", "group.png"},
        {"part.png", "", "done.png", "", ITEM_TYPE_PARTS, 2, 1, "part.png", "part.png", "part.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + "|" + c.group + "|" + c.completed + "|" + c.box + " " +
                     std::to_string(c.type) + " " + std::to_string(c.collected));
        auto item = MakeItem("Key");
        Prepare(item, c.type, c.collected);
        SetInt(item, "Parts Needed", 3);
        SetInt(item, "Group Icon Count", c.groupCount);
        SetText(item, "Icon Image", c.icon);
        SetText(item, "Group Icon Image", c.group);
        SetText(item, "Completed Icon Image", c.completed);
        SetText(item, "Item Box Icon Image", c.box);
        SetText(item, "Texture Name", "panel.png");
        EXPECT_EQ(item->GetInventoryIconImage(), c.inventory);
        EXPECT_EQ(item->GetItemBoxIconImage(), c.itemBox);
        EXPECT_EQ(item->GetCurrentIconImage(), c.current);
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, TheNameOfSeveralInstancesShowsOnlyAboveOneWhenSet)
{
    const struct
    {
        int32_t collected;
        const char* multiple;
        const char* shown;
    } cases[] = {
        {0, "Coins", "Coin"}, {1, "Coins", "Coin"}, {2, "Coins", "Coins"}, {2, "", "Coin"},
    };
    for (const auto& c : cases) {
        auto item = MakeItem("Key");
        SetText(item, "Item name", "Coin");
        SetText(item, "Item name (multiple instances)", c.multiple);
        Prepare(item, ITEM_TYPE_INSTANCES, c.collected);
        EXPECT_EQ(item->GetDisplayName(), c.shown) << c.collected << " " << c.multiple;
        EXPECT_EQ(item->GetItemName(), "Coin");
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, APickUpTakesItsWayByTheRequestsFlagsAndPostsItsMessage)
{
    using Answer = ENewObjectWindowAnswer;
    const struct
    {
        const char* name;
        uint32_t flags;
        bool collectable;
        Answer window;
        bool accepts;
        const char* journal;
        int32_t state;
        bool sourceHidden;
    } cases[] = {
        {"instant", PICKUP_INSTANT, true, Answer::NoWindow, true,
         "collect Key Key:OnFlightStart(0) Slot:dock Slot:refresh Key:OnFlightEnd(1) Key:OnPickedFromLocation(1) "
         "sound Item_Finding",
         ITEM_STATE_IN_INVENTORY, false},
        {"from the pointer", PICKUP_FROM_CURSOR | PICKUP_CUSTOM_TEXTURE, true, Answer::NoWindow, true,
         "collect Key fly Key 0x14 hand.png Shelf Key:OnPickedFromLocation(0) sound Item_Finding",
         ITEM_STATE_IN_INVENTORY, false},
        {"ordinary", 0, true, Answer::NoWindow, true,
         "collect Key flight Key 0x0 hand.png Shelf Key:OnPickedFromLocation(0) sound Item_Finding",
         ITEM_STATE_IN_INVENTORY, false},
        {"static", 0, false, Answer::NoWindow, true,
         "collect Key flight Key 0x0 hand.png Shelf Key:OnPickedFromLocation(0) sound Item_Static_Finding",
         ITEM_STATE_IN_HAND, true},
        // Only a collectable item flies at once or from the pointer.
        {"static instant", PICKUP_INSTANT | PICKUP_FROM_CURSOR, false, Answer::NoWindow, true,
         "collect Key flight Key 0x6 hand.png Shelf Key:OnPickedFromLocation(0) sound Item_Static_Finding",
         ITEM_STATE_IN_HAND, true},
        {"window shows it", PICKUP_NEW_OBJECT_WINDOW, true, Answer::Shown, true,
         "window Key 0x8 hand.png Shelf Key:OnPickedFromLocation(0)", ITEM_STATE_IN_WORLD, false},
        {"no window", PICKUP_NEW_OBJECT_WINDOW, true, Answer::NoWindow, true, "window Key 0x8 hand.png Shelf",
         ITEM_STATE_IN_WORLD, false},
        // A refusing window lets the item be collected the ordinary way.
        {"window refuses", PICKUP_NEW_OBJECT_WINDOW, true, Answer::Refused, true,
         "window Key 0x8 hand.png Shelf collect Key flight Key 0x8 hand.png Shelf Key:OnPickedFromLocation(0) "
         "sound Item_Finding",
         ITEM_STATE_IN_INVENTORY, false},
        {"static for the window", PICKUP_NEW_OBJECT_WINDOW, false, Answer::Shown, true,
         "collect Key flight Key 0x8 hand.png Shelf Key:OnPickedFromLocation(0) sound Item_Static_Finding",
         ITEM_STATE_IN_HAND, true},
        {"inventory refuses", 0, true, Answer::NoWindow, false, "collect Key", ITEM_STATE_IN_WORLD, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = MakeItem("Key");
        Field(item, "Collectable")->SetBool(c.collectable);
        ListenToAll(item);
        auto shelf = Make<CPanel>("Shelf", "CPanel");
        m_Inventory->m_Window = c.window;
        m_Inventory->m_Accepts = c.accepts;
        m_Messages->m_Messages.clear();
        ItemsJournal().clear();

        PickUp(item, c.flags, shelf, "hand.png");
        EXPECT_EQ(ItemsJournalText(), c.journal);
        EXPECT_EQ(item->GetObjectState(), c.state);
        EXPECT_EQ(shelf->IsVisibleFlagSet(), !c.sourceHidden);
        EXPECT_FALSE(item->IsInFlight());
        ExpectOnePickUpMessage(item);
        m_Map->RemoveObject(item);
        m_Map->RemoveObject(shelf);
    }
}

TEST_F(ItemTest, NothingPicksUpAGoneItemOrAnItemWithoutAnInventoryThatTakesItems)
{
    auto item = MakeItem("Key");
    item->SetObjectState(ITEM_STATE_GONE);
    EXPECT_FALSE(item->IsActive());
    PickUp(item, PICKUP_INSTANT);

    item->SetObjectState(ITEM_STATE_IN_WORLD);
    SetPlayerInventory(std::make_shared<test::CPlayerInventoryStub>());
    PickUp(item, PICKUP_INSTANT);
    SetPlayerInventory(nullptr);
    PickUp(item, PICKUP_INSTANT);

    EXPECT_EQ(ItemsJournalText(), "");
    EXPECT_TRUE(m_Messages->m_Messages.empty());
    EXPECT_EQ(item->GetInstancesCollected(), 0);
}

TEST_F(ItemTest, ArrivalsCountOnlyPendingFlightsDockOnceAndTellTheHolder)
{
    auto photo = MakeItem("Photo");
    SetInt(photo, "Type", ITEM_TYPE_PARTS);
    SetInt(photo, "Parts Needed", 3);
    for (int part = 0; part < 3; ++part)
        PickUp(photo, PICKUP_INSTANT);
    EXPECT_EQ(ItemsJournalText(), "collect Photo Slot:dock Slot:refresh sound Item_Finding collect Photo "
                                  "Slot:refresh sound Item_Finding collect Photo Slot:refresh sound Item_Finding");
    EXPECT_TRUE(photo->IsDockParticleSpawned());

    // A flight without a counted part counts nothing; the holder hears of it
    // by name, a holder without the function is skipped.
    auto box = Make<CItemsTestHolder>("Box", "CItemsTestHolder");
    photo->SetOwnerSlotObject(box);
    ItemsJournal().clear();
    CallByName(photo, "OnFlightStart");
    EXPECT_TRUE(photo->IsInFlight());
    CallByName(photo, "OnFlightEnd");
    EXPECT_FALSE(photo->IsInFlight());
    EXPECT_EQ(photo->GetInstancesCollected(), 3);
    EXPECT_EQ(ItemsJournalText(), "Box:ItemFlightEnd");
    photo->SetOwnerSlotObject(Make<CPanel>("Plain", "CPanel"));
    photo->OnFlightStart();
    photo->OnFlightEnd();
    EXPECT_EQ(ItemsJournalText(), "Box:ItemFlightEnd");
}

TEST_F(ItemTest, ReturningToTheMapTellsTheHolderOrTheItemObject)
{
    auto item = MakeItem("Key");
    Listen(item, "OnReturnedToMap");
    auto box = Make<CItemsTestHolder>("Box", "CItemsTestHolder");
    item->SetOwnerSlotObject(box);
    EXPECT_TRUE(CallByName(item, "OnReturnedToMap"));
    EXPECT_EQ(ItemsJournalText(), "Key:OnReturnedToMap Box:ItemFlightEnd Box:ItemReturnedToMap");

    // Without an owner the item object that gives the item takes it back.
    auto shelf = MakeItemObject("Shelf", item);
    shelf->SetNoInput(true);
    shelf->SetVisible(false);
    item->SetOwnerSlotObject(nullptr);
    item->SetItemObject(shelf);
    item->SetOwnerSlotObject(nullptr);
    ItemsJournal().clear();
    item->OnReturnedToMap();
    EXPECT_EQ(ItemsJournalText(), "Key:OnReturnedToMap");
    EXPECT_TRUE(shelf->IsVisibleFlagSet());
    EXPECT_TRUE(shelf->IsActive());

    // A gone item does not come back.
    ItemsJournal().clear();
    item->SetOwnerSlotObject(box);
    item->SetObjectState(ITEM_STATE_GONE);
    item->OnReturnedToMap();
    EXPECT_EQ(ItemsJournalText(), "");
}

TEST_F(ItemTest, OnScreenTheItemsHolderStandsInForItWhenItIsAWidget)
{
    auto item = MakeItem("Key");
    EXPECT_TRUE(item->HasSubstitute());
    EXPECT_FALSE(item->GetSubstitute());
    auto shelf = MakeItemObject("Shelf", item);
    item->SetOwnerSlotObject(shelf);
    EXPECT_EQ(item->GetSubstitute(), shelf);
    // An owner that is no widget stands in for nothing.
    item->SetOwnerSlotObject(Make<CHierarchyObject2D>("Spot", "CHierarchyObject2D"));
    EXPECT_FALSE(item->GetSubstitute());
    // Nor does a removed one.
    item->SetOwnerSlotObject(shelf);
    m_Map->RemoveObject(shelf);
    EXPECT_FALSE(item->GetSubstitute());
}

TEST_F(ItemTest, TheItemCounterRaisesItsEventsDownToZeroOnly)
{
    const struct
    {
        int32_t from;
        const char* journal;
    } cases[] = {
        {3, "Key:OnItemCounterChange"}, {1, "Key:OnItemCounterFinished"}, {0, ""}, {-2, ""},
    };
    for (const auto& c : cases) {
        auto item = MakeItem("Key");
        Listen(item, "OnItemCounterChange");
        Listen(item, "OnItemCounterFinished");
        item->SetItemCounter(c.from);
        ItemsJournal().clear();
        item->DecrementItemCounter();
        EXPECT_EQ(ItemsJournalText(), c.journal) << c.from;
        EXPECT_EQ(item->GetItemCounter(), c.from - 1);
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, TheCheatCollectsOnlyInCheatModeWhatCanStillBeCollected)
{
    const struct
    {
        const char* name;
        bool cheat;
        bool collectable;
        int32_t type;
        int32_t state;
        int32_t collected;
        int32_t left;
        int32_t collectedAfter;
    } cases[] = {
        {"no cheat mode", false, true, ITEM_TYPE_SINGLE, 0, 0, 1, 0},
        {"static", true, false, ITEM_TYPE_SINGLE, 0, 0, 1, 0},
        {"single in the world", true, true, ITEM_TYPE_SINGLE, 0, 0, 1, 1},
        {"single already had", true, true, ITEM_TYPE_SINGLE, 1, 1, 0, 1},
        {"stack with more to find", true, true, ITEM_TYPE_INSTANCES, 1, 1, 2, 2},
        {"stack all found", true, true, ITEM_TYPE_INSTANCES, 1, 3, 0, 3},
        // One part short, then the cheat's own part completes it.
        {"parts in the world", true, true, ITEM_TYPE_PARTS, 0, 0, 4, 4},
        {"parts one missing", true, true, ITEM_TYPE_PARTS, 1, 3, 1, 4},
        {"parts complete", true, true, ITEM_TYPE_PARTS, 1, 4, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Profiles->m_Cheat = c.cheat;
        auto item = MakeItem("Key");
        Field(item, "Collectable")->SetBool(c.collectable);
        Prepare(item, c.type, c.collected, c.state);
        SetInt(item, "Parts Needed", 4);
        SetInt(item, "instances left", c.left);
        item->Collect();
        EXPECT_EQ(item->GetInstancesCollected(), c.collectedAfter);
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, LoadingFindsTheItemObjectThatGivesTheItem)
{
    auto item = MakeItem("Key");
    auto other = MakeItem("Other");
    auto elsewhere = MakeItemObject("Elsewhere", other);
    auto first = MakeItemObject("First", item);
    auto second = MakeItemObject("Second", item);
    elsewhere->OnLoad();
    first->OnLoad();
    second->OnLoad();
    // The item object tells its item on its own load.
    EXPECT_EQ(item->GetOwnerSlot(), first);
    EXPECT_EQ(item->GetItemObject(), second);

    // Forgotten holders are found again, in load order; a known owner stays.
    item->SetOwnerSlotObject(nullptr);
    item->SetItemObject(nullptr);
    SetInt(item, "Group Icon Count", -1);
    item->OnLoad();
    EXPECT_EQ(item->GetOwnerSlot(), first);
    EXPECT_EQ(item->GetItemObject(), first);
    EXPECT_EQ(item->GetGroupIconCount(), 1);

    item->SetOwnerSlotObject(m_Slot);
    item->SetItemObject(nullptr);
    m_Map->RemoveObject(first);
    item->OnLoad();
    EXPECT_EQ(item->GetOwnerSlot(), m_Slot);
    EXPECT_EQ(item->GetItemObject(), second);
    EXPECT_EQ(item->GetOwnerObject(), m_Slot);
}

// As the straight play left it: a used-up item loaded from a save stays
// without an owner when its world object loads after it.
TEST_F(ItemTest, AUsedUpItemTakesNoOwnerWhenItsItemObjectLoads)
{
    auto item = MakeItem("Key");
    auto shelf = MakeItemObject("Shelf", item);
    Prepare(item, ITEM_TYPE_SINGLE, 1);
    item->SetOwnerSlotObject(m_Slot);
    EXPECT_EQ(item->ConsumeOne(), 0);
    ASSERT_EQ(item->GetObjectState(), ITEM_STATE_GONE);
    ASSERT_FALSE(item->GetOwnerSlot());

    shelf->OnLoad();
    item->OnLoad();
    EXPECT_FALSE(item->GetOwnerSlot());
    EXPECT_EQ(item->GetItemObject(), shelf) << "the world object is still known";
}

TEST_F(ItemTest, AnItemInTheInventoryOrTheHandIsActiveAGoneOneNever)
{
    const struct
    {
        int32_t state;
        bool visible;
        bool input;
        bool active;
    } cases[] = {
        {ITEM_STATE_IN_INVENTORY, false, false, true}, {ITEM_STATE_IN_HAND, false, false, true},
        {ITEM_STATE_GONE, true, true, false},          {ITEM_STATE_IN_WORLD, true, true, true},
        {ITEM_STATE_IN_WORLD, true, false, false},     {ITEM_STATE_IN_WORLD, false, true, false},
    };
    for (const auto& c : cases) {
        auto item = MakeItem("Key");
        item->SetObjectState(c.state);
        item->SetVisible(c.visible);
        item->SetNoInput(!c.input);
        EXPECT_EQ(item->IsActive(), c.active) << c.state << c.visible << c.input;
        EXPECT_FALSE(item->CanGlimmer());
        m_Map->RemoveObject(item);
    }
}

TEST_F(ItemTest, TheEditorStepSetsUpOnlyObjectsOfExactlyTheItemClass)
{
    auto item = MakeItem("Key");
    auto derived = MakeItem("Letter", "CItemsTestDerivedItem");
    for (const auto& object : {item, derived})
        object->ConfigureEditorFields();
    EXPECT_TRUE(item->IsNoInput());
    EXPECT_TRUE(Field(item, "Pivot In Center")->GetBoolValue());
    EXPECT_FALSE(derived->IsNoInput());
    EXPECT_FALSE(Field(derived, "Pivot In Center")->GetBoolValue());
}

TEST_F(ItemTest, TheNamesAreCountedInTheHudsFontAndDrawnInTheCursorContextFont)
{
    auto item = MakeItem("Key");
    SetText(item, "Item name", "KEY_NAME");
    SetText(item, "Item name (multiple instances)", "KEYS_NAME");
    FontTextList texts;
    item->CollectFontTexts(texts);
    const FontTextList names = {{"HudFont", "KEY_NAME"}, {"HudFont", "KEYS_NAME"}};
    EXPECT_TRUE(std::search(texts.begin(), texts.end(), names.begin(), names.end()) != texts.end());
    m_Texts->m_HudFont.clear();
    texts.clear();
    item->CollectFontTexts(texts);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), names[0]) == texts.end());

    std::vector<std::string> fonts;
    EXPECT_TRUE(item->CollectFieldFontNames("Item name", 1, fonts));
    EXPECT_TRUE(item->CollectFieldFontNames("Item name (multiple instances)", 0, fonts));
    EXPECT_EQ(fonts, (std::vector<std::string>{"CursorContext_CE", "CursorContext_SE"}));

    // The tools ask every scene object through the hierarchy's own query.
    std::vector<std::string> keys;
    CHierarchyObject& object = *item;
    EXPECT_TRUE(object.CollectTextKeys("Item name (multiple instances)", 1, keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"CursorContext_CE"}));
}

TEST_F(ItemTest, OnlyTheToolsListTheFindingSoundsInAdvance)
{
    MakeItem("Key");
    EXPECT_TRUE(m_JournalSounds->m_Prepared.empty());
    auto tools = CHierarchy::Create(true);
    tools->CreateObjectEx("Key", "CItem", nullptr);
    EXPECT_EQ(m_JournalSounds->m_Prepared, (std::vector<std::string>{"Item_Finding", "Item_Static_Finding"}));
    tools->Clear();
}

} // namespace
} // namespace Kelvo::Test
