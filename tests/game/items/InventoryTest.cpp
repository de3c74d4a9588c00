#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "logic/actions/ActionProbe.h"
#include "tests/game/items/ItemTestSupport.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

// A scene object that takes items: its probe hits when told, and its
// "UseOnObject" notes "Target:use Key".
class CInventoryUseTarget : public CGameObject
{
    KELVO_DECLARE_CLASS(CInventoryUseTarget, CGameObject)

public:
    bool IsItemUseAvailable() override { return m_Available; }
    void TestUseOnObject() override
    {
        ItemsJournal().push_back(GetName() + ":probe");
        if (m_ProbeHits)
            SetActionProbeResult();
    }
    void UseOn(const std::shared_ptr<CItem>& item)
    {
        ItemsJournal().push_back(GetName() + ":use " + (item ? item->GetName() : "-") +
                                 (IsActionProbeMode() ? " probing" : ""));
    }

    bool m_Available = false;
    bool m_ProbeHits = false;
};

KELVO_REGISTER_CLASS(CInventoryUseTarget, 0)

bool CInventoryUseTarget::DeclareClass(CClassDeclaration<CInventoryUseTarget>& c)
{
    c.Function("UseOnObject", &CInventoryUseTarget::UseOn);
    return true;
}

namespace {

// The fixture's noting inventory gives way to a real one, "Bag", with three
// slots 80 apart; the input has a widget manager with its filter.
class InventoryTest : public ItemFixture
{
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        m_Input->widgets = m_Widgets;
        m_Map->RemoveObject(m_Inventory);
        m_Inventory.reset();
        m_Slot.reset();
        m_Bag = Make<CInventory>("Bag", "CInventory");
        ASSERT_TRUE(m_Bag);
        for (int i = 0; i < 3; ++i) {
            auto slot = Make<CInventorySlot>("S" + std::to_string(i + 1), "CInventorySlot", m_Bag);
            ASSERT_TRUE(slot);
            slot->SetPosition({80.0f * static_cast<float>(i), 0.0f});
            m_Slots.push_back(slot);
        }
        ItemsJournal().clear();
    }

    std::shared_ptr<CItem> Owned(const std::string& name, size_t slot)
    {
        auto item = MakeItem(name);
        EXPECT_TRUE(m_Slots[slot]->AssignItem(item));
        return item;
    }

    std::shared_ptr<CItem> Static(const std::string& name)
    {
        auto item = MakeItem(name);
        Field(item, "Collectable")->SetBool(false);
        return item;
    }

    std::shared_ptr<CInventoryUseTarget> Target()
    {
        return Make<CInventoryUseTarget>("Target", "CInventoryUseTarget");
    }

    IActiveWidgetsFilter& Filter() { return m_Widgets->GetActiveWidgetsFilter(); }

    std::shared_ptr<CWidgetsInputManager> m_Widgets = std::make_shared<CWidgetsInputManager>();
    std::shared_ptr<CInventory> m_Bag;
    std::vector<std::shared_ptr<CInventorySlot>> m_Slots;
};

TEST_F(InventoryTest, TheFirstLivingInventoryIsTheGlobalOneUntilItIsDestroyed)
{
    EXPECT_EQ(CInventory::GetInstance(), m_Bag);
    auto second = Make<CInventory>("Second", "CInventory");
    EXPECT_EQ(CInventory::GetInstance(), m_Bag) << "a second one never replaces a living first";
    EXPECT_EQ(GetPlayerInventory().get(), static_cast<IPlayerInventory*>(m_Bag.get()));

    m_Map->RemoveObject(m_Bag);
    EXPECT_FALSE(CInventory::GetInstance());
    EXPECT_FALSE(GetPlayerInventory());
    EXPECT_FALSE(GetDroppedItemUser());

    auto third = Make<CInventory>("Third", "CInventory");
    EXPECT_EQ(CInventory::GetInstance(), third);
    EXPECT_EQ(GetPlayerInventory().get(), static_cast<IPlayerInventory*>(third.get()));
    EXPECT_EQ(GetInventoryExchange().get(), static_cast<IInventoryExchange*>(third.get()));
}

TEST_F(InventoryTest, CollectedItemsTakeTheFirstFreeSlotAndFurtherPartsScrollToTheirOwn)
{
    auto key = MakeItem("Key");
    auto photo = MakeItem("Photo");
    SetInt(photo, "Type", ITEM_TYPE_PARTS);
    SetInt(photo, "Parts Needed", 3);
    EXPECT_TRUE(m_Bag->CollectItem(key));
    EXPECT_TRUE(m_Bag->CollectItem(photo));
    EXPECT_EQ(m_Slots[0]->GetItem(), key);
    EXPECT_EQ(m_Slots[1]->GetItem(), photo);
    EXPECT_EQ(photo->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    EXPECT_EQ(photo->GetInventorySlot(), m_Slots[1]);
    EXPECT_EQ(photo->GetPendingFlights(), 1);

    EXPECT_TRUE(m_Bag->CollectItem(photo)) << "a further part";
    EXPECT_FALSE(m_Slots[2]->GetItem()) << "takes no new slot";
    EXPECT_EQ(photo->GetPendingFlights(), 2);
    EXPECT_FLOAT_EQ(m_Bag->GetScrollHoldTime(), 3.0f) << "the bar stays up after scrolling to the slot";
}

TEST_F(InventoryTest, AStaticItemGoesIntoTheHandUnlessTheHandIsTaken)
{
    auto lamp = Static("Lamp");
    auto rope = Static("Rope");
    EXPECT_TRUE(m_Bag->CollectItem(lamp));
    EXPECT_EQ(m_Bag->GetHeldCItem(), lamp);
    EXPECT_EQ(lamp->GetObjectState(), ITEM_STATE_IN_HAND);
    EXPECT_FALSE(m_Slots[0]->GetItem()) << "a static item has no slot";
    EXPECT_FALSE(m_Bag->CollectItem(rope));
    EXPECT_EQ(rope->GetObjectState(), ITEM_STATE_IN_WORLD);

    std::vector<std::shared_ptr<CItem>> items;
    m_Bag->GetItems(items);
    EXPECT_EQ(items, std::vector<std::shared_ptr<CItem>>{lamp});
}

TEST_F(InventoryTest, WithEverySlotTakenASlotIsClonedFromTheReferenceSlot)
{
    auto reference = Make<CInventorySlot>("Ref", "CInventorySlot");
    Refer(m_Bag, "Ref Slot", reference);
    for (size_t i = 0; i < m_Slots.size(); ++i)
        Owned("Item" + std::to_string(i), i);
    auto extra = MakeItem("Extra");
    EXPECT_TRUE(m_Bag->CollectItem(extra));
    auto slot = std::dynamic_pointer_cast<CInventorySlot>(extra->GetInventorySlot());
    ASSERT_TRUE(slot);
    EXPECT_NE(slot, reference);
    EXPECT_EQ(std::find(m_Slots.begin(), m_Slots.end(), slot), m_Slots.end());
    EXPECT_EQ(slot->GetItem(), extra);

    Refer(m_Bag, "Ref Slot", nullptr);
    EXPECT_FALSE(m_Bag->CollectItem(MakeItem("Lost"))) << "no slot can be found or made";
}

TEST_F(InventoryTest, ADockingSlotPlaysANamedCopyOfTheFlightEndParticleThatGoesWhenItStops)
{
    m_Slots[1]->PlayDockParticle();
    EXPECT_EQ(m_Slots[1]->GetChildCount(), 0) << "no template, no copy";
    auto label = Make<CInventorySlot>("NotAnEffect", "CInventorySlot");
    Refer(m_Bag, "Flight end Particle", label, "Item Flight");
    m_Slots[1]->PlayDockParticle();
    EXPECT_EQ(m_Slots[1]->GetChildCount(), 0) << "a template that is no effect makes nothing";

    auto sparkle = Make<CParticleEffect2D>("Sparkle", "CParticleEffect2D");
    sparkle->SetPosition({300.0f, 40.0f});
    Refer(m_Bag, "Flight end Particle", sparkle, "Item Flight");
    const int before = m_Slots[1]->GetChildCount();
    m_Slots[1]->PlayDockParticle();
    m_Slots[2]->PlayDockParticle();
    ASSERT_EQ(m_Slots[1]->GetChildCount(), before + 1);
    ASSERT_EQ(m_Slots[2]->GetChildCount(), 1);
    auto first = std::dynamic_pointer_cast<CParticleEffect2D>(m_Slots[1]->GetChild(before));
    auto second = std::dynamic_pointer_cast<CParticleEffect2D>(m_Slots[2]->GetChild(0));
    ASSERT_TRUE(first && second);
    const std::string prefix = CInventorySlot::kDockParticlePrefix;
    ASSERT_EQ(first->GetName().rfind(prefix, 0), 0u);
    ASSERT_EQ(second->GetName().rfind(prefix, 0), 0u);
    EXPECT_EQ(std::stoi(second->GetName().substr(prefix.size())),
              std::stoi(first->GetName().substr(prefix.size())) + 1)
        << "one count over every slot of the run";
    EXPECT_EQ(first->GetPosition(), vec2(0.0f, 0.0f)) << "at the slot's origin";
    EXPECT_TRUE(first->IsPlaying());

    first->Stop();
    EXPECT_EQ(m_Slots[1]->GetChildCount(), before) << "the copy removes itself when it stops";
    EXPECT_EQ(sparkle->GetParent(), m_Map->GetRoot()) << "the template stays";
}

TEST_F(InventoryTest, WhenTheMiddleItemLeavesTheThirdSlotTakesItsPlaceAndTheFreedOneGoesLast)
{
    auto a = Owned("A", 0);
    auto b = Owned("B", 1);
    auto c = Owned("C", 2);
    m_Bag->ConsumeItem(b);
    EXPECT_EQ(b->GetObjectState(), ITEM_STATE_GONE);
    EXPECT_FALSE(m_Slots[1]->GetItem());
    EXPECT_EQ(m_Slots[2]->GetTargetPosition(), (vec2{80.0f, 0.0f}));
    EXPECT_EQ(m_Slots[1]->GetTargetPosition(), (vec2{160.0f, 0.0f}));
    EXPECT_EQ(m_Slots[0]->GetTargetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(c->GetInventorySlot(), m_Slots[2]);
    EXPECT_EQ(a->GetInventorySlot(), m_Slots[0]);
}

TEST_F(InventoryTest, AnItemInStateTwoIsHeldAgainWhenTheMapIsActivated)
{
    Owned("Coin", 0);
    auto key = Owned("Key", 1);
    key->SetObjectState(ITEM_STATE_IN_HAND);
    m_Bag->OnHierarchyActivated();
    EXPECT_EQ(m_Bag->GetHeldCItem(), key);
    EXPECT_EQ(m_Bag->GetHeldSlot(), m_Slots[1]);
}

TEST_F(InventoryTest, WhileAnItemIsHeldOnlyItemTargetsTakeInput)
{
    auto key = Owned("Key", 0);
    auto button = Make<CHierarchyObject>("Button", "CButton");
    ASSERT_TRUE(button);
    EXPECT_TRUE(Filter().IsObjectAllowed(button));

    m_Bag->PickFromInventory(key);
    EXPECT_EQ(m_Bag->GetHeldCItem(), key);
    EXPECT_EQ(key->GetObjectState(), ITEM_STATE_IN_HAND);
    EXPECT_FALSE(Filter().IsObjectAllowed(button)) << "a plain HUD button";
    EXPECT_TRUE(Filter().IsObjectAllowed(m_Slots[1]));
    EXPECT_TRUE(Filter().IsObjectAllowed(key));
    EXPECT_TRUE(m_Bag->IsHoldingDraggedItem());
    float busyKey = 0.0f;
    EXPECT_TRUE(m_Bag->IsBusy(busyKey));

    m_Bag->DropSelected(true);
    EXPECT_FALSE(m_Bag->GetHeldCItem());
    EXPECT_EQ(key->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    EXPECT_EQ(m_Slots[0]->GetItem(), key) << "back into its slot without a flight";
    EXPECT_TRUE(Filter().IsObjectAllowed(button));
}

TEST_F(InventoryTest, PickingASecondSlotsItemSwapsTheSlots)
{
    auto a = Owned("A", 0);
    auto b = Owned("B", 1);
    m_Bag->PickFromInventory(a);
    m_Bag->PickFromInventory(b);
    EXPECT_EQ(m_Bag->GetHeldCItem(), b);
    EXPECT_EQ(b->GetObjectState(), ITEM_STATE_IN_HAND);
    EXPECT_EQ(a->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    EXPECT_EQ(m_Slots[0]->GetItem(), b);
    EXPECT_EQ(m_Slots[1]->GetItem(), a);
    EXPECT_EQ(m_Bag->GetHeldSlot(), m_Slots[0]);

    auto lamp = Static("Lamp");
    m_Bag->DropSelected(true);
    EXPECT_TRUE(m_Bag->SelectItem(lamp));
    m_Bag->PickFromInventory(a);
    EXPECT_EQ(m_Bag->GetHeldCItem(), lamp) << "a static item in the hand keeps the slots shut";
}

TEST_F(InventoryTest, AMouseGrabThatEndsKeepsTheItemAndARightPressDropsIt)
{
    auto key = Owned("Key", 0);
    SGrabGestureEventInfo start;
    start.kind = GESTURE_DRAG;
    start.button = 0;
    m_Slots[0]->HandleGrabStart(start);
    EXPECT_EQ(m_Bag->GetHeldCItem(), key);
    EXPECT_EQ(m_Bag->GetState(), IInventoryExchange::kInventoryStateFollowing);

    SGrabGestureEventInfo end = start;
    end.grabStep = GRAB_STEP_DRAG_ENDED;
    m_Slots[0]->HandleGrabEnd(end);
    EXPECT_TRUE(end.keepGrabbing);
    EXPECT_EQ(m_Bag->GetHeldCItem(), key);

    SGrabGestureEventInfo right = start;
    right.button = 1;
    right.grabStep = GRAB_STEP_SECOND_TAP;
    m_Bag->SetCursorAnimationFlag(false);
    m_Slots[0]->HandleGrabEnd(right);
    EXPECT_EQ(m_Bag->GetHeldCItem(), key) << "the drop switch is off";
    m_Bag->SetCursorAnimationFlag(true);
    m_Slots[0]->HandleGrabEnd(right);
    EXPECT_FALSE(m_Bag->GetHeldCItem());
    EXPECT_EQ(key->GetObjectState(), ITEM_STATE_IN_INVENTORY);
}

TEST_F(InventoryTest, ATouchGrabIsAlwaysLetGo)
{
    auto key = Owned("Key", 0);
    SGrabGestureEventInfo start;
    start.kind = GESTURE_PRESS;
    start.button = 3;
    m_Slots[0]->HandleGrabStart(start);
    EXPECT_EQ(m_Bag->GetHeldCItem(), key);
    EXPECT_EQ(m_Bag->GetHeldItemViewMode(), HELD_VIEW_GRABBED_ICON);
    SGrabGestureEventInfo end = start;
    end.widgetUnder = Target();
    m_Slots[0]->HandleGrabEnd(end);
    EXPECT_FALSE(end.keepGrabbing);
    EXPECT_FALSE(m_Bag->GetHeldCItem());
    EXPECT_EQ(ItemsJournalText(), "sound Item_Pick_from_Inventory Target:probe Target:use Key sound Inventory_up");
}

TEST_F(InventoryTest, ADragThatEndsOverNothingReturnsTheItemToItsSlot)
{
    auto key = Owned("Key", 0);
    SDragGestureEventInfo drag;
    drag.kind = GESTURE_DRAG;
    m_Slots[0]->HandleDragStart(drag);
    EXPECT_EQ(m_Bag->GetHeldCItem(), key);
    EXPECT_EQ(m_Bag->GetHeldItemViewMode(), HELD_VIEW_DRAG_PANEL);
    ASSERT_TRUE(m_Bag->GetDragItemPanel());
    EXPECT_TRUE(m_Bag->GetDragItemPanel()->IsVisibleFlagSet());
    m_Slots[0]->HandleDragEnd(drag);
    EXPECT_FALSE(m_Bag->GetHeldCItem());
    EXPECT_EQ(m_Slots[0]->GetItem(), key);
    EXPECT_FALSE(m_Bag->GetDragItemPanel()->IsVisibleFlagSet());
}

// Evaluating a drop target: the probe's answer and the project message it posts.
TEST_F(InventoryTest, ARefusingTargetGives1280AndWithDropOnWrongMoveTheItemIsLetGo)
{
    auto key = Owned("Key", 0);
    auto target = Target();
    auto settings = Make<CHierarchyObject>("Rules", "CItemLogicSettings");
    Field(settings, "Drop Item On Wrong Move")->SetBool(true);
    settings->PreloadResources(false);

    m_Bag->UseItemOnObject(target, key);
    EXPECT_EQ(ItemsJournalText(), "sound Item_Pick_from_Inventory Target:probe Target:use Key sound Inventory_up")
        << "taken from its slot first, probed before the use, and back into the opening bar";
    ASSERT_FALSE(m_Messages->m_Messages.empty());
    const SGameEvent& message = m_Messages->m_Messages.back();
    EXPECT_EQ(message.Action, GAME_EVENT_USE);
    EXPECT_EQ(message.Outcome, GAME_EVENT_OUTCOME_WRONG);
    EXPECT_EQ(message.ObjectKind, GAME_EVENT_OBJECT_ITEM);
    EXPECT_EQ(message.Subject, std::static_pointer_cast<CHierarchyObject>(key));
    EXPECT_FALSE(message.TimeGiven);
    EXPECT_FALSE(m_Bag->GetHeldCItem()) << "let go after the refused use";
    EXPECT_EQ(key->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    EXPECT_FALSE(IsActionProbeMode());
}

TEST_F(InventoryTest, TheProbeDecidesUnlessTheTargetSaysItsUseIsAvailable)
{
    auto key = Owned("Key", 0);
    auto target = Target();
    struct SProbeCase
    {
        bool available;
        bool hits;
        bool usable;
        const char* journal;
    };
    const SProbeCase cases[] = {
        {true, false, true, ""},
        {false, true, true, "Target:probe"},
        {false, false, false, "Target:probe"},
    };
    for (const SProbeCase& probe : cases) {
        SCOPED_TRACE(probe.journal);
        ItemsJournal().clear();
        m_Messages->m_Messages.clear();
        target->m_Available = probe.available;
        target->m_ProbeHits = probe.hits;
        EXPECT_EQ(m_Bag->EvaluateDropTarget(target, key), probe.usable);
        EXPECT_EQ(ItemsJournalText(), probe.journal);
        ASSERT_EQ(m_Messages->m_Messages.size(), 1u);
        EXPECT_EQ(m_Messages->m_Messages[0].Outcome,
                  probe.usable ? GAME_EVENT_OUTCOME_GOOD : GAME_EVENT_OUTCOME_WRONG);
        EXPECT_EQ(m_Messages->m_Messages[0].ObjectKind, GAME_EVENT_OBJECT_ITEM);
    }
    m_Messages->m_Messages.clear();
    EXPECT_FALSE(m_Bag->EvaluateDropTarget(nullptr, key));
    EXPECT_TRUE(m_Messages->m_Messages.empty()) << "an empty target posts nothing";
}

TEST_F(InventoryTest, DroppingTheHeldItemOnItsOwnOrAnEmptySlotLetsItGo)
{
    auto key = Owned("Key", 0);
    m_Bag->PickFromInventory(key);
    m_Slots[2]->UseOnObject(key);
    EXPECT_FALSE(m_Bag->GetHeldCItem());
    EXPECT_EQ(m_Slots[0]->GetItem(), key);
}

TEST_F(InventoryTest, HoveringATakeableItemShowsTheHandOnlyWithAnEmptyHand)
{
    Owned("Key", 0);
    m_Slots[0]->OnMouseEnter(nullptr, {});
    EXPECT_EQ(ItemsJournalText(), "cursor 11 Hand");
    ItemsJournal().clear();
    m_Slots[0]->OnMouseLeave(nullptr, {});
    EXPECT_EQ(ItemsJournalText(), "cursor 11 ");

    auto lamp = Static("Lamp");
    ASSERT_TRUE(m_Bag->SelectItem(lamp));
    ItemsJournal().clear();
    m_Slots[0]->OnMouseEnter(nullptr, {});
    EXPECT_EQ(ItemsJournalText(), "") << "no Hand while another item is held";
}

TEST_F(InventoryTest, AnOldCounterMarginLoadsAsTheCounterOffset)
{
    EXPECT_TRUE(m_Slots[0]->LoadLegacyProperty("Counter margin", "", "12"));
    EXPECT_EQ(m_Slots[0]->GetCounterOffset(), (vec2{12.0f, 0.0f}));
    EXPECT_FALSE(m_Slots[0]->LoadLegacyProperty("Counter margins", "", "3"));
    EXPECT_FALSE(m_Slots[0]->LoadLegacyProperty("Counter margin", "int", "3"));
}

} // namespace
} // namespace Kelvo::Test
