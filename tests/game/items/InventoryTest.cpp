#include "game/items/HeldItemViews.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/ActionProbe.h"
#include "tests/game/items/ItemTestSupport.h"
#include "game/objects/ActiveElement.h"
#include "game/objects/HUD.h"
#include "core/base/WeakServiceSlot.h"
#include "widgets/LabelWithBackground.h"
#include "widgets/Panel.h"
#include "platform/input/ILowLevelInputSource.h"
#include "platform/input/InputEvent.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/MapForms.h"
#include "widgets/input/Cursor.h"
#include "widgets/input/WidgetInputFactories.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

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

// The grabbed-item icon of touch screens: notes the texture it shows.
class CIconNotes : public IGrabbedItemIcon
{
public:
    void ShowItem(const std::string& texture, const vec2&, const std::shared_ptr<CSlotBase>&) override
    {
        m_Shown = texture;
    }
    void HideItem() override { m_Shown.clear(); }
    bool IsShown() override { return !m_Shown.empty(); }
    std::shared_ptr<CHierarchyObject2D> GetIconObject() override { return {}; }

    std::string m_Shown;
};

// The project's indicator of a tap that hit nothing: notes "OnMissTap 600,500".
class CMissTapNotes : public IMissTapIndicator
{
public:
    bool IsTapIndicatorWanted() override { return true; }
    bool ShowTapIndicator(const std::string& name, const vec2& position) override
    {
        m_Shown.push_back(name + " " + std::to_string(static_cast<int>(position.x)) + "," +
                          std::to_string(static_cast<int>(position.y)));
        return true;
    }

    std::vector<std::string> m_Shown;
};

// A window whose pointer is a mouse or a touch screen.
class CPointerSource : public test::FakeSource
{
public:
    int32_t GetCapabilities() override { return m_Touch ? INPUT_CAPABILITY_TOUCH : INPUT_CAPABILITY_MOUSE; }
    bool m_Touch = false;
};

// The bag's key taken and carried as a player does: pointer events go into
// the input service's queue and reach the slots and the door through the
// widget input manager and the gesture recognisers. The slots are 64 x 64;
// the door, an active element whose item list uses the key up, stands apart.
class HeldItemInputTest : public InventoryTest
{
protected:
    // The map written in compiled form, read into a new map and activated, as a
    // save and a load do.
    std::shared_ptr<CHierarchy> WriteAndReadBack()
    {
        const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, EMapForm::Compiled);
        m_Map->Clear();
        std::shared_ptr<CHierarchy> loaded = ReadMapForm(bytes, EMapForm::Compiled);
        if (loaded)
            loaded->Activate();
        return loaded;
    }
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        InventoryTest::SetUp();
        MeskServices().m_Cursor = m_RealCursor;
        SetGrabbedItemIcon(m_Icon);
        SetMissTapIndicator(m_MissTaps);
        for (const auto& slot : m_Slots) {
            slot->SetWidth(64.0f);
            slot->SetHeight(64.0f);
        }
        m_Key = Owned("Key", 0);
        Field(m_Key, "Icon Image", "Graphics")->SetString("key.png");
        // As the editor makes items: they never take input themselves.
        m_Key->SetNoInput(true);
        m_Door = Make<CActiveElement>("Door", "CActiveElement");
        ASSERT_TRUE(m_Door);
        m_Door->SetPosition(kDoor - vec2{50.0f, 50.0f});
        m_Door->SetWidth(100.0f);
        m_Door->SetHeight(100.0f);
        auto use = Make<CHierarchyObject>("OnUseItem_Key", "CUseItemAction", m_Door);
        ASSERT_TRUE(use);
        Refer(use, "Target", m_Key);
        UsePointer(false);
        Frame();
        ItemsJournal().clear();
    }
    void TearDown() override
    {
        m_NewInput->SetLowLevelInputSource(nullptr);
        SetMissTapIndicator({});
        SetGrabbedItemIcon({});
        InventoryTest::TearDown();
    }

    void UsePointer(bool touch)
    {
        m_Source->m_Touch = touch;
        m_NewInput->SetLowLevelInputSource(m_Source);
        MeskServices().m_Input = m_NewInput;
    }
    void Frame()
    {
        m_NewInput->ProcessInput(m_Map);
        Step(1.0f / 30.0f);
    }
    CLowLevelInput& Queue() { return *static_cast<CNewInput&>(*m_NewInput).GetQueue(); }

    void Click(const vec2& at, uint32_t button = MOUSE_LEFT)
    {
        Queue().OnMouseMove(at, 0);
        Frame();
        Queue().OnMouseDown(at, button, 0);
        Frame();
        Queue().OnMouseUp(at, button, 0);
        Frame();
    }
    // The left button goes down at the start, moves in steps and comes up at the end.
    void PressDragRelease(const vec2& from, const vec2& to)
    {
        Queue().OnMouseMove(from, 0);
        Frame();
        Queue().OnMouseDown(from, MOUSE_LEFT, 0);
        Frame();
        for (int step = 1; step <= kSteps; ++step) {
            Queue().OnMouseMove(Along(from, to, step), 0);
            Frame();
        }
        Queue().OnMouseUp(to, MOUSE_LEFT, 0);
        Frame();
    }
    void Tap(const vec2& at)
    {
        Queue().OnTouchDown(1, at, true);
        Queue().OnTouchUp(1, at, true);
        Frame();
    }
    // A finger goes down at the start and moves in steps; the check runs
    // halfway; the finger comes up at the end.
    void TouchDrag(const vec2& from, const vec2& to, const std::function<void(const vec2&)>& halfway)
    {
        Queue().OnTouchDown(1, from, true);
        Frame();
        for (int step = 1; step <= kSteps; ++step) {
            Queue().OnTouchMove(1, Along(from, to, step), true);
            Frame();
            if (step == kSteps / 2)
                halfway(Along(from, to, step));
        }
        Queue().OnTouchUp(1, to, true);
        Frame();
    }
    static vec2 Along(const vec2& from, const vec2& to, int step)
    {
        const float t = static_cast<float>(step) / kSteps;
        return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    }

    void ExpectKeyBackInItsSlot()
    {
        EXPECT_FALSE(m_Bag->GetHeldCItem());
        EXPECT_EQ(m_Key->GetObjectState(), ITEM_STATE_IN_INVENTORY);
        EXPECT_EQ(m_Slots[0]->GetItem(), m_Key);
    }
    void ExpectKeyUsedOnTheDoor()
    {
        EXPECT_FALSE(m_Bag->GetHeldCItem());
        EXPECT_EQ(m_Key->GetObjectState(), ITEM_STATE_GONE) << "the door's item list uses the key up";
        EXPECT_FALSE(m_Slots[0]->GetItem());
    }
    // A touch that ends on the door uses the key there; one that ends on
    // nothing lets it go back to its slot and shows the miss-tap indicator.
    void ExpectTouchEnded(bool onTheDoor)
    {
        if (onTheDoor) {
            ExpectKeyUsedOnTheDoor();
            EXPECT_TRUE(m_MissTaps->m_Shown.empty());
        } else {
            ExpectKeyBackInItsSlot();
            EXPECT_EQ(m_MissTaps->m_Shown, std::vector<std::string>{"OnMissTap 600,500"});
        }
    }
    std::string HeldCursor() { return m_RealCursor->GetRequest(kHeldCursor).m_PresetName; }

    static constexpr int kSteps = 12;
    static constexpr int32_t kHeldCursor = CInventory::kHeldItemCursorPriority;
    const vec2 kSlot{32.0f, 32.0f};
    const vec2 kDoor{400.0f, 250.0f};
    const vec2 kNowhere{600.0f, 500.0f};
    std::shared_ptr<CPointerSource> m_Source = std::make_shared<CPointerSource>();
    std::shared_ptr<IInput> m_NewInput = CNewInput::Create();
    std::shared_ptr<CCursor> m_RealCursor = std::make_shared<CCursor>();
    std::shared_ptr<CIconNotes> m_Icon = std::make_shared<CIconNotes>();
    std::shared_ptr<CMissTapNotes> m_MissTaps = std::make_shared<CMissTapNotes>();
    std::shared_ptr<CItem> m_Key;
    std::shared_ptr<CActiveElement> m_Door;
};

// Each case's choice: how the mouse carries the key to the door, where the
// touch drag is let go, where the tap after a touch grab lands.
class HeldItemChoiceTest : public HeldItemInputTest, public ::testing::WithParamInterface<bool>
{
};

// A click takes the key into the hand, shown as the cursor; it follows the
// pointer to the door, and a click there, or a press on the slot dragged to
// the door, uses it.
class MouseCarryTest : public HeldItemChoiceTest
{
};

TEST_P(MouseCarryTest, AClickedKeyIsTheCursorUntilAClickOrADragUsesItOnTheDoor)
{
    Click(kSlot);
    ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key) << "a click on the slot takes the key";
    EXPECT_EQ(m_Bag->GetHeldItemViewMode(), HELD_VIEW_CURSOR);
    EXPECT_EQ(HeldCursor(), "key.png");
    EXPECT_EQ(m_RealCursor->GetCurrentRequestCopy().m_Priority, kHeldCursor) << "the key is the cursor";
    EXPECT_FALSE(m_Icon->IsShown()) << "no grabbed-item icon with a mouse";
    Queue().OnMouseMove(kNowhere, 0);
    Frame();
    EXPECT_EQ(m_Bag->GetHeldCItem(), m_Key) << "the key stays in the hand while the pointer moves";

    if (GetParam())
        PressDragRelease(kSlot, kDoor);
    else
        Click(kDoor);
    ExpectKeyUsedOnTheDoor();
    EXPECT_EQ(HeldCursor(), "") << "the hand is empty again";
    EXPECT_TRUE(m_MissTaps->m_Shown.empty()) << "no miss-tap indicator with a mouse";
}

INSTANTIATE_TEST_SUITE_P(Items, MouseCarryTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "PressOnTheSlotDraggedToTheDoor" : "ClickOnTheDoor");
});

TEST_F(HeldItemInputTest, ARightClickLetsTheClickedKeyGoUnlessThePlayerMayNotDropIt)
{
    Click(kSlot);
    ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key);
    m_Bag->SetCursorAnimationFlag(false);
    Click(kNowhere, MOUSE_RIGHT);
    EXPECT_EQ(m_Bag->GetHeldCItem(), m_Key) << "the drop switch is off";
    m_Bag->SetCursorAnimationFlag(true);
    Click(kNowhere, MOUSE_RIGHT);
    ExpectKeyBackInItsSlot();
}

// A left click that lands on no widget is no use of the key: it stays in the
// hand until a click on its own slot puts it back, unless the game's item
// rules drop an item on a wrong move.
TEST_F(HeldItemInputTest, ALeftClickOnNothingKeepsTheClickedKeyUnlessAWrongMoveDropsIt)
{
    auto rules = Make<CHierarchyObject>("Rules", "CItemLogicSettings");
    ASSERT_TRUE(rules);
    for (const bool dropOnWrongMove : {false, true}) {
        SCOPED_TRACE(dropOnWrongMove ? "drop on a wrong move" : "keep on a wrong move");
        Field(rules, "Drop Item On Wrong Move")->SetBool(dropOnWrongMove);
        Click(kSlot);
        ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key);
        Click(kNowhere);
        if (dropOnWrongMove) {
            ExpectKeyBackInItsSlot();
            continue;
        }
        EXPECT_EQ(m_Bag->GetHeldCItem(), m_Key) << "a click on nothing uses and drops nothing";
        EXPECT_EQ(HeldCursor(), "key.png");
        Click(kSlot);
        ExpectKeyBackInItsSlot();
        EXPECT_EQ(HeldCursor(), "");
        // The key flies back into its slot before it can be taken again.
        for (int frame = 0; frame < 60; ++frame)
            Frame();
    }
}

// With a mouse a slot offers no drag: pressing on it and letting go on the
// door takes nothing and uses nothing.
TEST_F(HeldItemInputTest, AKeyHeldWhenTheGameIsSavedIsInTheHandAgainAfterLoading)
{
    Click(kSlot);
    ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key);
    std::shared_ptr<CHierarchy> loaded = WriteAndReadBack();
    ASSERT_TRUE(loaded);
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    ASSERT_TRUE(bag->GetHeldCItem());
    EXPECT_EQ(bag->GetHeldCItem()->GetName(), "Key");
    ASSERT_TRUE(bag->GetHeldSlot());
    EXPECT_EQ(bag->GetHeldSlot()->GetName(), "S1");
    loaded->Clear();
}

// A static item has no slot: the map written while it is in the hand holds
// it only in the item's own state.
TEST_F(HeldItemInputTest, AStaticItemHeldWhenTheMapIsWrittenIsInTheHandAgainAfterReading)
{
    auto lever = Static("Lever");
    lever->SetNoInput(true);
    auto stand = MakeItemObject("Stand", lever);
    stand->SetPosition(kNowhere - vec2{50.0f, 50.0f});
    stand->SetWidth(100.0f);
    stand->SetHeight(100.0f);
    Frame();
    Click(kNowhere);
    ASSERT_EQ(m_Bag->GetHeldCItem(), lever);
    std::shared_ptr<CHierarchy> loaded = WriteAndReadBack();
    ASSERT_TRUE(loaded);
    std::shared_ptr<CInventory> bag = CInventory::GetInstance();
    ASSERT_TRUE(bag);
    ASSERT_TRUE(bag->GetHeldCItem());
    EXPECT_EQ(bag->GetHeldCItem()->GetName(), "Lever");
    EXPECT_FALSE(bag->GetHeldSlot());
    // Let go, it returns to its stand.
    bag->DropSelected(true);
    auto back = std::dynamic_pointer_cast<CItemObject>(loaded->FindObjectByPath("Stand"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsVisibleFlagSet());
    EXPECT_EQ(back->GetReferencedItem()->GetObjectState(), ITEM_STATE_IN_WORLD);
    loaded->Clear();
}

TEST_F(HeldItemInputTest, APlainMousePressDraggedFromASlotToTheDoorDoesNothing)
{
    PressDragRelease(kSlot, kDoor);
    ExpectKeyBackInItsSlot();
    EXPECT_EQ(HeldCursor(), "");
    EXPECT_FALSE(m_Bag->GetDragItemPanel() && m_Bag->GetDragItemPanel()->IsVisibleFlagSet());
}

// On a touch screen a finger drags the key's panel out of the slot; let go
// on the door it is used, let go on nothing it returns to its slot.
class TouchDragTest : public HeldItemChoiceTest
{
};

TEST_P(TouchDragTest, ATouchDragCarriesTheKeysPanelToTheDoorOrBackToItsSlot)
{
    const bool onTheDoor = GetParam();
    UsePointer(true);
    TouchDrag(kSlot, onTheDoor ? kDoor : kNowhere, [&](const vec2& finger) {
        ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key) << "the drag takes the key";
        EXPECT_EQ(m_Bag->GetHeldItemViewMode(), HELD_VIEW_OTHER_DRAG_PANEL);
        std::shared_ptr<CPanel> panel = m_Bag->GetDragItemPanel();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->IsVisibleFlagSet());
        EXPECT_EQ(panel->GetTextureName(), "key.png");
        EXPECT_EQ(panel->GetGlobalPosition(), finger) << "the panel follows the finger";
        EXPECT_EQ(HeldCursor(), "") << "no cursor on a touch screen";
    });
    ExpectTouchEnded(onTheDoor);
    ASSERT_TRUE(m_Bag->GetDragItemPanel());
    EXPECT_FALSE(m_Bag->GetDragItemPanel()->IsVisibleFlagSet());
}

INSTANTIATE_TEST_SUITE_P(Items, TouchDragTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "LetGoOnTheDoor" : "LetGoOnNothing");
});

// A tap takes the key as the grabbed-item icon; the next tap uses it on the
// door, or anywhere else lets it go back to its slot with the miss-tap indicator.
class TouchGrabTest : public HeldItemChoiceTest
{
};

TEST_P(TouchGrabTest, ATouchGrabEndsWithTheNextTapOnTheDoorOrElsewhere)
{
    const bool onTheDoor = GetParam();
    UsePointer(true);
    Tap(kSlot);
    ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key) << "a tap on the slot takes the key";
    EXPECT_EQ(m_Bag->GetHeldItemViewMode(), HELD_VIEW_GRABBED_ICON);
    EXPECT_EQ(m_Icon->m_Shown, "key.png");
    EXPECT_EQ(HeldCursor(), "");

    Tap(onTheDoor ? kDoor : kNowhere);
    ExpectTouchEnded(onTheDoor);
    EXPECT_FALSE(m_Icon->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Items, TouchGrabTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "TapOnTheDoor" : "TapElsewhere");
});

// The name of a key taken by a tap stands beside the finger, as a hovered
// object's text stands beside the mouse pointer: in the HUD's context label
// (the grabbed-item icon here has no object of its own to stand beside);
// the next tap puts it away.
class TouchGrabNameTest : public HeldItemInputTest
{
protected:
    void SetUp() override
    {
        HeldItemInputTest::SetUp();
        Field(m_Key, "Item name")->SetString("KEY_NAME");
        m_Hud = Make<CHUD>("HUD", "CHUD");
        m_Label = Make<CLabelWithBackground>("Context", "CLabelWithBackground", m_Hud);
        ASSERT_TRUE(m_Hud && m_Label);
        m_Hud->SetNoInput(true);
        m_Label->SetNoInput(true);
        m_Label->SetWidth(100.0f);
        m_Label->SetHeight(20.0f);
        Refer(m_Hud, "Cursor context label", m_Label);
        m_Hud->OnLoad();
    }
    void TearDown() override
    {
        WeakServiceSlot<CHUD>().reset();
        HeldItemInputTest::TearDown();
    }
    // How far the label's rectangle on screen lies from the point.
    float LabelDistanceTo(const vec2& point) const
    {
        const vec2 corner = m_Label->LocalToGlobal({0.0f, 0.0f}, true);
        const vec2 far = m_Label->LocalToGlobal({m_Label->GetWidth(), m_Label->GetHeight()}, true);
        const float dx = std::max({corner.x - point.x, 0.0f, point.x - far.x});
        const float dy = std::max({corner.y - point.y, 0.0f, point.y - far.y});
        return std::sqrt(dx * dx + dy * dy);
    }

    std::shared_ptr<CHUD> m_Hud;
    std::shared_ptr<CLabelWithBackground> m_Label;
};

TEST_F(TouchGrabNameTest, ATouchGrabShowsTheHeldItemsNameBesideTheFinger)
{
    UsePointer(true);
    Tap(kSlot);
    ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key) << "a tap on the slot takes the key";
    ASSERT_EQ(m_Bag->GetHeldItemViewMode(), HELD_VIEW_GRABBED_ICON);
    Frame();
    ASSERT_TRUE(m_Hud->IsCursorContextShown()) << "the key's name is shown";
    EXPECT_EQ(m_Label->GetText(), "KEY_NAME");
    EXPECT_TRUE(m_Label->IsVisibleFlagSet());
    EXPECT_LE(LabelDistanceTo(kSlot), 40.0f) << "beside the finger";
    EXPECT_GT(LabelDistanceTo(kSlot), 0.0f) << "not under it";

    Tap(kNowhere);
    ExpectTouchEnded(false);
    EXPECT_FALSE(m_Hud->IsCursorContextShown()) << "the name goes with the key";
    EXPECT_FALSE(m_Label->IsVisibleFlagSet());
}

// A map's actions hide and show the held key by the names of the item
// object's functions; the key stays in the hand meanwhile.
TEST_F(HeldItemInputTest, ItemObjectFunctionsCalledByNameHideAndShowTheHeldKey)
{
    auto shelf = MakeItemObject("Shelf", m_Key);
    ASSERT_TRUE(shelf);
    shelf->SetPosition({700.0f, 100.0f});
    auto call = [&](const std::string& name) {
        auto action = Make<CActionLogic>(name, "CCallFunctionAction");
        EXPECT_TRUE(action);
        if (!action)
            return false;
        Refer(action, "Object", shelf);
        Field(action, "Function")->SetString(name);
        return action->Execute();
    };
    Click(kSlot);
    ASSERT_EQ(m_Bag->GetHeldCItem(), m_Key);
    ASSERT_EQ(HeldCursor(), "key.png");

    EXPECT_TRUE(call("HideDraggedItem"));
    EXPECT_EQ(HeldCursor(), "") << "the held key is no longer the cursor";
    EXPECT_EQ(m_Bag->GetHeldCItem(), m_Key) << "but still in the hand";
    EXPECT_TRUE(call("ShowDraggedItem"));
    EXPECT_EQ(HeldCursor(), "key.png") << "the key is the cursor again";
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
