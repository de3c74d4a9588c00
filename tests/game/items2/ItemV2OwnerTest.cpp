#include "tests/game/items2/ItemsV2TestSupport.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Appearance.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/LogicObject.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/support/ZoomContentHookDouble.h"
#include "widgets/input/WidgetInputFactories.h"

namespace Kelvo::Test {
namespace {

using Notes = std::vector<std::string>;

class ItemV2OwnerTest : public ItemsV2Fixture
{
protected:
    void SetUp() override
    {
        ItemsV2Fixture::SetUp();
        m_Def = MakeDef("Def", "Key");
        m_Shelf = MakeOwner("Shelf", {100.0f, 200.0f});
        m_Table = MakeOwner("Table", {400.0f, 300.0f});
    }

    static GestureKindSet Gestures(const std::shared_ptr<CItemV2Widget>& widget)
    {
        GestureKindSet kinds;
        widget->GetExpectedGestures(kinds);
        return kinds;
    }

    std::shared_ptr<CItemV2Def> m_Def;
    std::shared_ptr<CItemV2Owner> m_Shelf;
    std::shared_ptr<CItemV2Owner> m_Table;
};

TEST_F(ItemV2OwnerTest, TakingMovesTheInstanceAndItsNewWidgetIntoTheOwner)
{
    auto instance = m_Def->CreateInstance();
    ASSERT_TRUE(m_Shelf->Take(instance, false));

    std::shared_ptr<CItemV2Widget> widget = m_Shelf->GetItemWidget();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->GetName(), "__ItemV2Widget");
    EXPECT_EQ(instance->GetParent(), m_Shelf);
    EXPECT_EQ(widget->GetParent(), m_Shelf);
    EXPECT_EQ(m_Shelf->GetItemInstance(), instance);
    EXPECT_EQ(instance->GetOwner(), m_Shelf);
    EXPECT_EQ(instance->GetWidget(false), widget);
    EXPECT_EQ(widget->GetInstance(), instance);
    EXPECT_EQ(m_Shelf->GetDefinition(), m_Def);
    // Snapped in: the owner's size at its origin, showing the owner's state.
    EXPECT_EQ(widget->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(widget->GetWidth(), 80.0f);
    EXPECT_EQ(widget->GetHeight(), 60.0f);
    EXPECT_EQ(widget->GetSelectedAppearance(), 1);
    EXPECT_TRUE(widget->IsClickAllowed());
    EXPECT_FALSE(widget->IsDragAllowed());
    EXPECT_FALSE(widget->IsGrabAllowed());

    // One instance per owner, and an owned instance goes nowhere else directly.
    EXPECT_FALSE(m_Shelf->Take(m_Def->CreateInstance(), false));
    EXPECT_FALSE(m_Table->Take(instance, false));
    EXPECT_FALSE(m_Table->Take(nullptr, false));
    EXPECT_FALSE(m_Table->HasInstance());
}

TEST_F(ItemV2OwnerTest, TransferToAnOccupiedOwnerNeedsSwapAndThenExchangesTheInstances)
{
    auto mine = Held(m_Def, m_Shelf);
    auto theirs = Held(m_Def, m_Table);

    EXPECT_FALSE(m_Shelf->TransferTo(mine, m_Table, false, false));
    EXPECT_EQ(m_Shelf->GetItemInstance(), mine);
    EXPECT_EQ(m_Table->GetItemInstance(), theirs);
    EXPECT_FALSE(m_Shelf->TransferTo(theirs, m_Table, false, true)) << "not held here";
    EXPECT_FALSE(m_Shelf->TransferTo(mine, nullptr, false, true));

    EXPECT_TRUE(m_Shelf->TransferTo(mine, m_Table, false, true));
    EXPECT_EQ(m_Shelf->GetItemInstance(), theirs);
    EXPECT_EQ(m_Table->GetItemInstance(), mine);
    EXPECT_EQ(mine->GetOwner(), m_Table);
    EXPECT_EQ(theirs->GetOwner(), m_Shelf);
    EXPECT_EQ(mine->GetWidget(false)->GetParent(), m_Table);
    EXPECT_EQ(theirs->GetWidget(false)->GetParent(), m_Shelf);
    EXPECT_EQ(m_Table->GetItemWidget(), mine->GetWidget(false));
    EXPECT_EQ(mine->GetWidget(false)->GetPosition(), (vec2{0.0f, 0.0f}));
    // Both widgets met in one owner under one name: the newcomer was renamed.
    EXPECT_EQ(mine->GetWidget(false)->GetName(), "__ItemV2Widget");
    EXPECT_EQ(theirs->GetWidget(false)->GetName(), "__ItemV2Widget_1");
}

TEST_F(ItemV2OwnerTest, ATransferToAnEmptyOwnerWithFlightLandsAtItsOrigin)
{
    auto instance = Held(m_Def, m_Shelf);
    std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(false);
    const vec2 before = widget->GetGlobalPosition();
    ASSERT_TRUE(m_Shelf->TransferTo(instance, m_Table, true, false));
    EXPECT_FALSE(m_Shelf->HasInstance());
    EXPECT_TRUE(widget->IsItemFlying());
    // The flight starts where the widget was on screen.
    EXPECT_EQ(widget->GetGlobalPosition(), before);
    EXPECT_NE(widget->GetPosition(), (vec2{0.0f, 0.0f}));
    Step(0.5f, 20);
    EXPECT_FALSE(widget->IsItemFlying());
    EXPECT_EQ(widget->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(widget->GetParent(), m_Table);
}

TEST_F(ItemV2OwnerTest, OnlyAUsableOwnersWidgetOffersGestures)
{
    auto instance = Held(m_Def, m_Shelf);
    std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(false);
    widget->SetAllowDrag(true);
    widget->SetAllowGrab(true);
    EXPECT_EQ(Gestures(widget), (GestureKindSet{GESTURE_TAP, GESTURE_DRAG, GESTURE_GRAB}));
    widget->SetAllowGrab(false);
    EXPECT_EQ(Gestures(widget), (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));

    m_Shelf->SetActive(false);
    EXPECT_TRUE(Gestures(widget).empty()) << "inactive";
    m_Shelf->SetActive(true);
    m_Shelf->SetVisible(false);
    EXPECT_TRUE(Gestures(widget).empty()) << "hidden";

    // A widget without an owner takes nothing either.
    auto loose = Make<CItemV2Widget>("Loose", "CItemV2Widget");
    EXPECT_TRUE(Gestures(loose).empty());
}

TEST_F(ItemV2OwnerTest, EveryClickKindSendsAnActiveOwnersItemToTheInventory)
{
    auto instance = Held(m_Def, m_Shelf);
    std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(false);

    widget->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeItemsV2Journal(), Notes{}) << "no inventory in the map";

    auto inventory = Make<CItemV2Inventory>("Inventory", "CItemsV2NotingInventory");
    for (int32_t kind : {CLICK_LEFT, CLICK_RIGHT, CLICK_TOUCH}) {
        widget->OnClick(kind, {});
        EXPECT_EQ(TakeItemsV2Journal(), (Notes{"inventory " + instance->GetName() + " fly"})) << kind;
    }
    EXPECT_TRUE(m_Shelf->SendToInventory(false));
    EXPECT_EQ(TakeItemsV2Journal(), (Notes{"inventory " + instance->GetName() + " snap"}));

    m_Shelf->SetActive(false);
    widget->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeItemsV2Journal(), Notes{});
    // A widget that is not the owner's own is ignored too.
    m_Shelf->SetActive(true);
    m_Shelf->OnWidgetClicked(Make<CItemV2Widget>("Other", "CItemV2Widget"));
    EXPECT_EQ(TakeItemsV2Journal(), Notes{});
    EXPECT_FALSE(m_Table->SendToInventory(true)) << "nothing held";
}

TEST_F(ItemV2OwnerTest, HoverShowsTheHandAndTheItemNameOverAUsableOwner)
{
    auto instance = Held(m_Def, m_Shelf);
    std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(false);
    TakeItemsV2Journal();

    widget->OnMouseEnter(widget, {});
    widget->OnMouseLeave(widget, {});
    EXPECT_EQ(TakeItemsV2Journal(), (Notes{"cursor 11 Hand", "context Key white", "cursor 11 -", "context off"}));

    m_Shelf->SetActive(false);
    widget->OnMouseEnter(widget, {});
    EXPECT_EQ(TakeItemsV2Journal(), Notes{});
}

// A close-up content, active as a test says, and the close-up system showing one.
class CItemsV2ZoomContent : public CLogicObject, public CZoomContentHookDouble
{
    KELVO_DECLARE_CLASS(CItemsV2ZoomContent, CLogicObject)

public:
    bool IsActive() override { return m_Active; }
    bool m_Active = true;
};

KELVO_REGISTER_CLASS(CItemsV2ZoomContent, 0)

bool CItemsV2ZoomContent::DeclareClass(CClassDeclaration<CItemsV2ZoomContent>&)
{
    return true;
}

class CItemsV2OpenZoom : public IOpenZoomSource
{
public:
    std::shared_ptr<CHierarchyObject> GetOpenZoomContent() override { return m_Content; }
    std::shared_ptr<CHierarchyObject> m_Content;
};

TEST_F(ItemV2OwnerTest, AnOwnerIsInTheOpenZoomWhileItsActiveContentIsShown)
{
    auto content = std::dynamic_pointer_cast<CItemsV2ZoomContent>(
        m_Map->CreateObject("Content", CItemsV2ZoomContent::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(content);
    auto inside = MakeOwner("Inside", {0.0f, 0.0f});
    ASSERT_TRUE(inside->SetParent(content, false));
    auto zooms = std::make_shared<CItemsV2OpenZoom>();

    EXPECT_FALSE(inside->IsInOpenZoom()) << "no close-up system";
    SetOpenZoomSource(zooms);
    EXPECT_FALSE(inside->IsInOpenZoom()) << "none open";
    zooms->m_Content = content;
    EXPECT_TRUE(inside->IsInOpenZoom());
    EXPECT_FALSE(m_Shelf->IsInOpenZoom()) << "in no close-up";
    content->m_Active = false;
    EXPECT_FALSE(inside->IsInOpenZoom());
    SetOpenZoomSource({});
}

// The item carried by the pointer through the real input queue, a frame
// (the queued input, the map's update) after each event.
class ItemV2CarryTest : public ItemV2OwnerTest
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        ItemV2OwnerTest::SetUp();
        PlayThroughInput();
        m_Instance = Held(m_Def, m_Shelf);
        m_Widget = m_Instance->GetWidget(false);
        m_Widget->SetAllowDrag(true);
        TakeItemsV2Journal();
    }
    // A drag from the middle of the widget to the global point, let go there.
    void DragTo(const vec2& point)
    {
        const vec2 from = m_Widget->GetGlobalPosition();
        std::vector<vec2> path = test::CQueuedPointer::Line(from, point, 6);
        test::CQueuedPointer pointer = Pointer();
        pointer.Move(from);
        pointer.Down(from);
        for (size_t i = 1; i < path.size(); ++i) {
            pointer.Move(path[i]);
            EXPECT_EQ(CItemV2Instance::GetDraggedInstance(), m_Instance) << "carried";
        }
        EXPECT_EQ(m_Widget->GetGlobalPosition(), point) << "it follows the pointer";
        for (int i = 0; i < m_Widget->GetChildCount(); ++i)
            EXPECT_EQ(std::static_pointer_cast<CHierarchyObject2D>(m_Widget->GetChild(i))->GetLayer(),
                      CItemV2Widget::kCarriedLayer);
        pointer.Up(point);
    }
    // A game object with an "OnUseItem" list at the point.
    std::shared_ptr<CItemsV2UsableObject> BoxAt(const vec2& point)
    {
        auto box = Make<CItemsV2UsableObject>("Box", "CItemsV2UsableObject");
        box->SetPosition(point - vec2{40.0f, 30.0f});
        box->SetWidth(80.0f);
        box->SetHeight(60.0f);
        return box;
    }
    void Land()
    {
        Step(0.25f, 40);
        EXPECT_FALSE(m_Widget->IsItemFlying());
    }

    std::shared_ptr<CItemV2Instance> m_Instance;
    std::shared_ptr<CItemV2Widget> m_Widget;
};

TEST_F(ItemV2CarryTest, AWidgetDroppedOnEmptySceneryFliesBackToItsOwner)
{
    DragTo({600.0f, 500.0f});
    EXPECT_EQ(TakeItemsV2Journal(),
              (Notes{"cursor 11 Hand", "context Key white", "cursor 11 -", "context off", "context off"}))
        << "hovered, left as the drag starts, the carry hides the context";
    EXPECT_FALSE(CItemV2Instance::GetDraggedInstance());
    EXPECT_TRUE(m_Widget->IsItemFlying());
    EXPECT_FALSE(m_Widget->IsInputEnabled()) << "no input while flying";

    Land();
    EXPECT_EQ(m_Widget->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(m_Widget->GetLayer(), CItemV2Widget::kRestingLayer);
    EXPECT_TRUE(m_Widget->IsInputEnabled());
    EXPECT_FALSE(m_Widget->FindChild("__Flight")) << "the finished flight is removed";
    EXPECT_EQ(m_Shelf->GetItemInstance(), m_Instance);
}

TEST_F(ItemV2CarryTest, TheDraggedInstanceIsUsedOnAGameObjectAndFliesBack)
{
    auto other = m_Def->CreateInstance();
    other->MakeCurrent();
    auto box = BoxAt({600.0f, 500.0f});
    AddToList<CItemsV2NoteActive>(box, "OnUseItem", "Note", "CItemsV2NoteActive");

    DragTo({600.0f, 500.0f});
    const Notes notes = TakeItemsV2Journal();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "use " + m_Instance->GetName()), notes.end());
    EXPECT_TRUE(m_Widget->IsItemFlying());
    Land();
    EXPECT_EQ(m_Widget->GetPosition(), (vec2{0.0f, 0.0f}));
}

TEST_F(ItemV2CarryTest, AnInstanceUsedUpByTheDropDoesNotFlyBack)
{
    auto box = BoxAt({600.0f, 500.0f});
    AddToList<CHierarchyObject>(box, "OnUseItem", "Destroy", "CDestroyItemV2Action");

    DragTo({600.0f, 500.0f});
    EXPECT_FALSE(m_Widget->IsItemFlying());
    EXPECT_FALSE(m_Shelf->FindChild(m_Instance->GetName()));
    ASSERT_EQ(m_Project->m_Pending.size(), 1u);
    EXPECT_EQ(m_Project->m_Pending[0], m_Widget);
    EXPECT_EQ(m_Widget->GetParent(), m_Shelf);
    m_Project->RemovePending();
    EXPECT_EQ(m_Shelf->GetChildCount(), 0);
}

TEST_F(ItemV2CarryTest, AnOwnerUnderTheDropIsOfferedTheInstance)
{
    auto bin = std::static_pointer_cast<CItemsV2NotingOwner>(MakeOwner("Bin", {700.0f, 100.0f}, "CItemsV2NotingOwner"));
    DragTo({710.0f, 110.0f});
    const Notes notes = TakeItemsV2Journal();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "Bin:dropped " + m_Instance->GetName()), notes.end());
    EXPECT_TRUE(m_Widget->IsItemFlying()) << "refused: back to the shelf";
    Land();
    EXPECT_EQ(m_Widget->GetParent(), m_Shelf);

    bin->m_TakesDrops = true;
    DragTo({710.0f, 110.0f});
    EXPECT_EQ(bin->GetItemInstance(), m_Instance);
    EXPECT_EQ(m_Widget->GetParent(), bin);
    EXPECT_FALSE(m_Shelf->HasInstance());
}

TEST_F(ItemV2CarryTest, AGrabHidesTheHandWhileCarriedAndRemovesItAtTheEnd)
{
    SGrabGestureEventInfo info;
    info.kind = GESTURE_GRAB;
    info.position = m_Widget->GetGlobalPosition();
    m_Widget->OnGrabStart(info);
    EXPECT_EQ(CItemV2Instance::GetActiveInstance(), m_Instance);
    EXPECT_EQ(m_Widget->GetLayer(), CItemV2Widget::kCarriedLayer);
    m_Widget->OnGrabCancel(info);
    EXPECT_EQ(TakeItemsV2Journal(), (Notes{"cursor 11 hidden", "context off", "cursor 11 -"}));
    EXPECT_FALSE(CItemV2Instance::GetActiveInstance());
    EXPECT_TRUE(m_Widget->IsItemFlying());
    Land();

    m_Widget->OnGrabStart(info);
    info.position = {300.0f, 300.0f};
    m_Widget->OnGrabEnd(info);
    EXPECT_EQ(TakeItemsV2Journal(), (Notes{"cursor 11 hidden", "context off", "cursor 11 -"}));
    EXPECT_TRUE(m_Widget->IsItemFlying());
}

TEST_F(ItemV2CarryTest, ASecondFlyBackReplacesTheRunningFlight)
{
    m_Widget->SetPosition({300.0f, 0.0f});
    m_Widget->FlyBack();
    Step(0.1f);
    std::shared_ptr<CItemV2Animation> first = m_Widget->GetAnimation();
    const vec2 halfway = m_Widget->GetPosition();
    m_Widget->FlyBack();
    EXPECT_EQ(m_Widget->GetChildCount(), 2) << "one flight beside the appearance copy";
    EXPECT_NE(m_Widget->GetAnimation(), first);
    EXPECT_EQ(m_Widget->GetPosition(), halfway);
    Land();
    EXPECT_EQ(m_Widget->GetPosition(), (vec2{0.0f, 0.0f}));
}

} // namespace
} // namespace Kelvo::Test
