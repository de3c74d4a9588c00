#include "logic/actions/ActionProbe.h"
#include "logic/actions/InventoryActions.h"
#include "logic/actions/ItemActions.h"
#include "tests/logic/actions/GameTargetFakes.h"

namespace Kelvo::Test {
namespace {

class ItemActionsTest : public GameActionTest
{
protected:
    std::shared_ptr<CItem> MakeItem(const std::string& name, bool collectable = true)
    {
        auto item = Make<CItem>(name);
        Property(item, "Collectable")->SetBool(collectable);
        return item;
    }
    std::shared_ptr<CItemObject> MakeHolder(const std::string& name, const std::shared_ptr<CItem>& item)
    {
        auto holder = Make<CItemObject>(name);
        Property(holder, "Item reference")->SetId(item ? item->GetGUID() : MESK_GUID{});
        return holder;
    }
};

TEST_F(ItemActionsTest, AddItemBuildsThePickUpRequestFromItsFields)
{
    const struct
    {
        bool instant;
        bool fromCursor;
        const char* texture;
        const char* journal;
    } cases[] = {
        // Neither instant nor from the pointer: the new-object window first.
        {false, false, "", "inventory:window(Key,0x8,-,nothing)"},
        // Instant: collected and arrived at once.
        {true, false, "", "inventory:collect(Key) Arrived:execute"},
        {false, true, "", "inventory:collect(Key) inventory:fly(Key,0x4,-,nothing)"},
        {true, true, "", "inventory:collect(Key) inventory:fly(Key,0x6,-,nothing)"},
        {false, false, "hand.png", "inventory:window(Key,0x18,hand.png,nothing)"},
        {true, true, "hand.png", "inventory:collect(Key) inventory:fly(Key,0x16,hand.png,nothing)"},
    };
    auto item = MakeItem("Key");
    Listed(item, "OnFlightEnd", "Arrived");
    for (const auto& c : cases) {
        auto action = Make<CAddItemAction>("Add");
        action->m_Target = Ref<CHierarchyObject>(item);
        Property(action, "Instant Collect")->SetBool(c.instant);
        Property(action, "Collect From Cursor Position")->SetBool(c.fromCursor);
        Property(action, "Custom Pick Tetxure")->SetString(c.texture);
        Journal().clear();
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(JournalText(), c.journal) << c.instant << c.fromCursor << c.texture;
        m_Map->RemoveObject(action);
    }
}

TEST_F(ItemActionsTest, AddItemGivesCollectableItemsOnly)
{
    auto action = Make<CAddItemAction>("Add");
    Property(action, "Instant Collect")->SetBool(true);
    auto fire = [&](const std::shared_ptr<CHierarchyObject>& target) {
        action->m_Target = Ref<CHierarchyObject>(target);
        Journal().clear();
        return Fire(action);
    };

    EXPECT_FALSE(fire(MakeItem("Stone", false)));
    EXPECT_EQ(JournalText(), "");

    // An item object answers for its item, and gives it from itself.
    auto holder = MakeHolder("Holder", MakeItem("Shell", false));
    EXPECT_FALSE(fire(holder));
    EXPECT_EQ(JournalText(), "");
    auto coin = MakeItem("Coin");
    Property(holder, "Item reference")->SetId(coin->GetGUID());
    EXPECT_TRUE(fire(holder));
    EXPECT_EQ(JournalText(), "inventory:collect(Coin)");
    Property(action, "Instant Collect")->SetBool(false);
    EXPECT_TRUE(fire(holder));
    EXPECT_EQ(JournalText(), "inventory:collect(Coin) inventory:flight(Coin,0x0,-,Holder)");
    // Without an item the object is still asked, and gives nothing.
    EXPECT_TRUE(fire(MakeHolder("Empty", nullptr)));
    EXPECT_EQ(JournalText(), "");

    // Another game object, a missing one, none.
    EXPECT_FALSE(fire(Make<CGameObjectStandIn>("Tree")));
    EXPECT_FALSE(fire(nullptr));
    action->m_Target = Dangling<CItem>();
    EXPECT_FALSE(Fire(action));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(ItemActionsTest, AddItemCountsTheItemNameForTheNewObjectPanelFont)
{
    auto action = Make<CAddItemAction>("Add");
    auto key = MakeItem("Key");
    Property(key, "Item name")->SetString("KEY_NAME");
    action->m_Target = Ref<CHierarchyObject>(key);
    FontTextList texts;
    action->CollectFontTexts(texts);
    EXPECT_EQ(texts, (FontTextList{{"LabelFont", "KEY_NAME"}}));

    // Nothing without a known font, without an inventory, or for another object.
    m_Inventory->m_LabelFont.clear();
    texts.clear();
    action->CollectFontTexts(texts);
    EXPECT_TRUE(texts.empty());
    m_Inventory->m_LabelFont = "LabelFont";
    action->m_Target = Ref<CHierarchyObject>(Make<CGameObjectStandIn>("Tree"));
    action->CollectFontTexts(texts);
    EXPECT_TRUE(texts.empty());
    action->m_Target = Ref<CHierarchyObject>(MakeItem("Coin"));
    SetPlayerInventory(nullptr);
    action->CollectFontTexts(texts);
    EXPECT_TRUE(texts.empty());
}

TEST_F(ItemActionsTest, ProbingAddItemHitsForALiveTargetWithoutGivingIt)
{
    auto item = MakeItem("Key");
    auto action = Make<CAddItemAction>("Add");
    action->m_Target = Ref<CHierarchyObject>(item);
    SetActionProbeMode(true);
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(GetActionProbeResult());
    EXPECT_EQ(JournalText(), "");

    // A dead target is no hit.
    ResetActionProbe();
    m_Map->RemoveObject(item);
    Fire(action);
    EXPECT_FALSE(GetActionProbeResult());
}

TEST_F(ItemActionsTest, DestroyItemUsesUpTheTargetOrTheHeldItem)
{
    auto held = MakeItem("Held");
    auto other = MakeItem("Other");
    auto action = Make<CDestroyItemAction>("Destroy");

    // Nothing held and no target.
    EXPECT_FALSE(Fire(action));
    m_Inventory->m_Held = held;
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "inventory:useup(Held)");
    EXPECT_FALSE(m_Inventory->GetSelectedItem());

    // A set target is used up, held or not; a set one that is gone hands nothing over.
    Journal().clear();
    action->m_Target = Ref<CHierarchyObject>(other);
    EXPECT_TRUE(Fire(action));
    action->m_Target = Dangling<CItem>();
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "inventory:useup(Other) inventory:useup(nothing)");

    SetPlayerInventory(nullptr);
    EXPECT_FALSE(Fire(action));
}

TEST_F(ItemActionsTest, DropItemDropsOnlyTheHeldItem)
{
    auto held = MakeItem("Held");
    auto other = MakeItem("Other");
    auto action = Make<CDropItemAction>("Drop");
    action->m_Target = Ref<CHierarchyObject>(held);
    EXPECT_FALSE(Fire(action)); // nothing held

    m_Inventory->m_Held = other;
    EXPECT_FALSE(Fire(action));
    EXPECT_EQ(JournalText(), "");
    EXPECT_EQ(m_Inventory->GetSelectedItem(), other);

    const reference_ptr<CHierarchyObject> targets[] = {Ref<CHierarchyObject>(held), {}, Dangling<CItem>()};
    for (const auto& target : targets) {
        action->m_Target = target;
        m_Inventory->m_Held = held;
        Journal().clear();
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(JournalText(), "inventory:drop(false)");
    }
    SetPlayerInventory(nullptr);
    EXPECT_FALSE(Fire(action));
}

TEST_F(ItemActionsTest, UseItemActsOnlyWithItsTargetInHand)
{
    const struct
    {
        int action;
        bool deactivate;
        const char* journal;
    } cases[] = {
        {0, false, "inventory:useup(Key) Listed:execute"},
        {1, false, "inventory:drop(false) Listed:execute"},
        {1, true, "inventory:drop(false) Door:deactivate Listed:execute"},
        {2, true, "Door:deactivate Listed:execute"},
        {-1, false, "Listed:execute"},
    };
    auto key = MakeItem("Key");
    auto door = Make<CGameObjectStandIn>("Door");
    auto use = Make<CUseItemAction>("Use", door);
    use->m_Target = Ref<CHierarchyObject>(key);
    Listed(use, "Actions", "Listed", false);
    for (const auto& c : cases) {
        Property(use, "Action")->SetInt(c.action);
        Property(use, "Deactivate Owner")->SetBool(c.deactivate);
        m_Inventory->m_Held = key;
        Journal().clear();
        EXPECT_TRUE(Fire(use)) << c.action;
        EXPECT_EQ(JournalText(), c.journal) << c.action;
    }

    // Another item in hand, nothing in hand, no inventory: nothing at all.
    m_Inventory->m_Held = MakeItem("Other");
    Journal().clear();
    EXPECT_FALSE(Fire(use));
    m_Inventory->m_Held.reset();
    EXPECT_FALSE(Fire(use));
    SetPlayerInventory(nullptr);
    EXPECT_FALSE(Fire(use));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(ItemActionsTest, UseItemDeactivatesOnlyAGameObjectOwner)
{
    auto key = MakeItem("Key");
    auto owner = Make<CLogicObjectStandIn>("Logic");
    auto use = Make<CUseItemAction>("Use", owner);
    use->m_Target = Ref<CHierarchyObject>(key);
    Property(use, "Action")->SetInt(2);
    Property(use, "Deactivate Owner")->SetBool(true);
    m_Inventory->m_Held = key;
    EXPECT_TRUE(Fire(use));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(ItemActionsTest, ProbingUseItemHitsOnlyForTheHeldTarget)
{
    auto key = MakeItem("Key");
    auto use = Make<CUseItemAction>("Use");
    use->m_Target = Ref<CHierarchyObject>(key);
    auto listed = Listed(use, "Actions", "Listed");
    SetActionProbeMode(true);

    m_Inventory->m_Held = MakeItem("Other");
    EXPECT_FALSE(Fire(use));
    EXPECT_FALSE(GetActionProbeResult());

    m_Inventory->m_Held = key;
    EXPECT_TRUE(Fire(use));
    EXPECT_TRUE(GetActionProbeResult());
    // Nothing was used, dropped or run.
    EXPECT_EQ(JournalText(), "");
    EXPECT_EQ(m_Inventory->GetSelectedItem(), key);
}

TEST_F(ItemActionsTest, InsertItemToBoxAnswersWhatTheBoxDid)
{
    auto box = Make<CItemBoxStandIn>("Box");
    auto action = Make<CInsertItemToBox>("Insert");
    action->m_Item = Ref<CHierarchyObject>(MakeItem("Key"));
    action->m_ItemBox = Ref<CHierarchyObject>(box);
    EXPECT_TRUE(Fire(action));
    box->m_Fits = false;
    EXPECT_FALSE(Fire(action));
    EXPECT_EQ(JournalText(), "Box:place(Key) Box:place(Key)");

    // The item must be an item, the box a box.
    Journal().clear();
    action->m_Item = Ref<CHierarchyObject>(Make<CGameObjectStandIn>("Tree"));
    EXPECT_FALSE(Fire(action));
    action->m_Item = Ref<CHierarchyObject>(MakeItem("Coin"));
    action->m_ItemBox = Ref<CHierarchyObject>(Make<CGameObjectStandIn>("Shelf"));
    EXPECT_FALSE(Fire(action));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(ItemActionsTest, DestroyItemV2DestroysTheCurrentInstance)
{
    auto action = Make<CDestroyItemV2Action>("Destroy");
    EXPECT_FALSE(Fire(action));
    auto instance = Make<CHierarchyObject>("Instance");
    m_ItemV2->m_Current = instance;
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "items:destroy(Instance)");
    SetItemV2Instances(nullptr);
    EXPECT_FALSE(Fire(action));
}

TEST_F(ItemActionsTest, EachBlockActionTakesBackOnlyItsOwnBlock)
{
    auto first = Make<CBlockInventoryAction>("First");
    auto second = Make<CBlockInventoryAction>("Second");
    EXPECT_TRUE(Fire(first));
    EXPECT_TRUE(m_Inventory->IsBlocked());
    EXPECT_EQ(JournalText(), "inventory:close");

    Property(second, "Block")->SetBool(false);
    EXPECT_TRUE(Fire(second));
    EXPECT_TRUE(m_Inventory->IsBlocked());
    Property(first, "Block")->SetBool(false);
    EXPECT_TRUE(Fire(first));
    EXPECT_FALSE(m_Inventory->IsBlocked());
    EXPECT_EQ(JournalText(), "inventory:close");
}

TEST_F(ItemActionsTest, BarActionsPassTheirFieldsAndNeedAnInventory)
{
    auto freeze = Make<CFreezeInventoryAction>("Freeze");
    Property(freeze, "Freeze")->SetBool(true);
    Property(freeze, "As Slided in")->SetBool(true);
    auto thaw = Make<CFreezeInventoryAction>("Thaw");
    auto hiding = Make<CSetInventoryAutoHidingAction>("Hiding");
    auto showing = Make<CSetInventoryAutoHidingAction>("Showing");
    Property(showing, "Enable auto hiding")->SetBool(false);
    auto block = Make<CBlockInventoryAction>("Block");
    const std::shared_ptr<CHierarchyObject> actions[] = {freeze, thaw, hiding, showing, block};
    for (const auto& action : actions)
        EXPECT_TRUE(Fire(action)) << action->GetName();
    EXPECT_EQ(JournalText(), "inventory:freeze(true,true) inventory:freeze(false,false) inventory:autohide(true) "
                             "inventory:autohide(false) inventory:close");

    SetPlayerInventory(nullptr);
    for (const auto& action : actions)
        EXPECT_FALSE(Fire(action)) << action->GetName();
}

TEST_F(ItemActionsTest, InventoryHiddenObjectScenesStartAndFinish)
{
    auto scene = Make<CNotedIHOSInstance>("Scene");
    auto bar = Make<CNotedIHOSInventory>("Bar");
    auto start = Make<CStartIHOSInstanceAction>("Start");
    start->m_Instance = Ref<CHierarchyObject>(scene);
    EXPECT_TRUE(Fire(start));
    EXPECT_FALSE(Fire(start)); // running already

    auto finish = Make<CFinishIHOSInstanceAction>("Finish");
    finish->m_Instance = Ref<CHierarchyObject>(scene);
    EXPECT_TRUE(Fire(finish));
    finish->m_Instance = Ref<CHierarchyObject>(bar);
    EXPECT_TRUE(Fire(finish));
    EXPECT_EQ(JournalText(), "Scene:start Scene:start Scene:finish Bar:close");

    // Another class or nothing.
    Journal().clear();
    start->m_Instance = Ref<CHierarchyObject>(bar);
    EXPECT_FALSE(Fire(start));
    finish->m_Instance = Ref<CHierarchyObject>(Make<CGameObjectStandIn>("Tree"));
    EXPECT_FALSE(Fire(finish));
    finish->m_Instance = Ref<CHierarchyObject>(scene);
    m_Map->RemoveObject(scene);
    EXPECT_FALSE(Fire(finish));
    EXPECT_EQ(JournalText(), "");
}

} // namespace
} // namespace Kelvo::Test
