// CInventory: the item in the player's hand, how it is shown, the input
// limits while it is held, and the drags and grabs that carry it.
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"
#include "core/reflection/Property.h"
#include "game/items/HeldItemViews.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemLogicSettings.h"
#include "game/objects/HUD.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IScene2DProject.h"
#include "widgets/input/ActiveWidgetsFilter.h"

namespace Kelvo {

namespace {

// The classes a held item may be used on; every other widget is shut out.
const char* const kItemTargetClasses[] = {
    "CItem",          "CActiveElement",    "CInventorySlot",  "CInventory",   "CPassiveElement",
    "CItemBox",       "CMinigameObject",   "CZoomSwitcher",   "CFullscreenZoomSwitcher",
    "CHighLight",     "CHighLightEx",      "CEvidence",       "CZoomScene",
};

const color kContextWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool HasTouch()
{
    std::shared_ptr<IInput> input = GetCurrentInput();
    return input && input->HasTouch();
}

void RequestInputReset()
{
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->RequestReset();
}

// Calls the object's reflected function of that name with one argument;
// false when it has none.
template <class Argument>
bool CallWithArgument(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, Argument argument)
{
    Function<void(Argument)> call;
    if (!object || !object->BindFunction(name, call))
        return false;
    SEventCallInfo record{object, nullptr};
    void* arguments[] = {&record, &argument};
    call.Invoke(2, arguments);
    return true;
}

// The owner's "InsertItem", which answers whether it took the item back
// (item objects and item boxes); false when it has none.
bool InsertIntoOwner(const std::shared_ptr<CHierarchyObject>& owner, const std::shared_ptr<CItem>& item)
{
    Function<bool(std::shared_ptr<CItem>)> call;
    if (!owner || !owner->BindFunction("InsertItem", call))
        return false;
    SEventCallInfo record{owner, nullptr};
    std::shared_ptr<CItem> argument = item;
    void* arguments[] = {&record, &argument};
    return call.Invoke(2, arguments);
}

bool HasFunction(const std::shared_ptr<CHierarchyObject>& object, const std::string& name)
{
    return object && object->FindFunction(name);
}

// The object's "UseObject" with true, then its "OnClick" with its global position.
void TakeThrough(const std::shared_ptr<CWidget>& object)
{
    if (!CallWithArgument<bool>(object, "UseObject", true))
        return;
    object->FireActionList("OnClick");
    vec2 at = object->GetGlobalPosition();
    object->FireEventWithArgument("OnClick", &at);
}

// The device a gesture came from, which the widget input manager writes into
// the record's target code; the record's kind is the gesture's own (drag, grab).
bool IsByMouse(const SGestureEventInfo& info)
{
    return info.targetCode == GESTURE_TARGET_MOUSE;
}

bool IsByTouch(const SGestureEventInfo& info)
{
    return info.targetCode == GESTURE_TARGET_TOUCH;
}

bool IsZoomSwitcher(const std::shared_ptr<CHierarchyObject>& object)
{
    return object && IsOfClassNamed(*object, "CZoomSwitcher");
}

} // namespace

// The product of the scales of the object's 2D ancestors, inverted, times the scale.
vec2 ComputeParentScaleCompensation(const std::shared_ptr<CHierarchyObject2D>& object, const vec2& scale)
{
    vec2 product{1.0f, 1.0f};
    for (std::shared_ptr<CHierarchyObject> above = object ? object->GetParent() : nullptr; above;
         above = above->GetParent()) {
        if (auto parent = std::dynamic_pointer_cast<CHierarchyObject2D>(above)) {
            product.x *= parent->GetScale().x;
            product.y *= parent->GetScale().y;
        }
    }
    if (product.x != 0.0f && product.y != 0.0f)
        product = {1.0f / product.x, 1.0f / product.y};
    return {product.x * scale.x, product.y * scale.y};
}

std::shared_ptr<CHierarchyObject> CInventory::GetSelectedItem()
{
    return GetHeldCItem();
}

void CInventory::SetHeldItemRaw(const std::shared_ptr<CItem>& item)
{
    m_HeldItem = item;
}

// ---- taking and letting go ----

bool CInventory::SelectItem(const std::shared_ptr<CItem>& item)
{
    if (GetHeldCItem() || !item || item->IsCollectable())
        return false;
    m_HeldItem = item;
    item->SetObjectState(ITEM_STATE_IN_HAND);
    UpdateHeldItemView();
    RestrictInputToItemTargets();
    return true;
}

void CInventory::PickFromInventory(const std::shared_ptr<CItem>& item)
{
    std::shared_ptr<CItem> held = GetHeldCItem();
    if (!item || item == held || IsBlocked() || (held && !held->IsCollectable()))
        return;
    RestrictInputToItemTargets();
    if (auto slot = std::dynamic_pointer_cast<CInventorySlot>(item->GetInventorySlot())) {
        slot->FireTrigger("OnSelectItem");
        std::shared_ptr<CInventorySlot> heldSlot = GetHeldSlot();
        if (!held) {
            m_HeldSlot = slot;
            m_HeldItem = item;
            item->SetObjectState(ITEM_STATE_IN_HAND);
        } else if (heldSlot && heldSlot->SwapItems(slot)) {
            // The picked item now sits in the held slot, the old one in the picked slot.
            held->SetObjectState(ITEM_STATE_IN_INVENTORY);
            std::shared_ptr<CItem> now = heldSlot->GetItem();
            if (now)
                now->SetObjectState(ITEM_STATE_IN_HAND);
            m_HeldItem = now;
        }
    }
    if (std::shared_ptr<CItem> now = GetHeldCItem()) {
        while (now->MoveDownInParent()) {
        }
    }
    UpdateHeldItemView();
    Raise("OnItemPickFromInv");
    if (std::shared_ptr<IHintRefresher> hints = GetHintRefresher())
        hints->RefreshHintLogic();
    PlayMechanicsSound("Item_Pick_from_Inventory");
}

bool CInventory::InsertItem(const std::shared_ptr<CHierarchyObject>& item)
{
    return InsertItem(std::dynamic_pointer_cast<CItem>(item));
}

bool CInventory::InsertItem(const std::shared_ptr<CItem>& target)
{
    std::shared_ptr<CItem> held = GetHeldCItem();
    if (!target || !held || target->IsCollectable() || held->IsCollectable() || target == held)
        return false;
    if (std::shared_ptr<CHierarchyObject2D> owner = held->GetOwnerObject())
        InsertIntoOwner(owner, held);
    held->OnFlightStart();
    held->SetObjectState(ITEM_STATE_IN_WORLD);
    held->OnFlightEnd();
    held->OnReturnedToMap();
    m_HeldItem = target;
    target->SetObjectState(ITEM_STATE_IN_INVENTORY);
    UpdateHeldItemView();
    return true;
}

void CInventory::RestoreHeldItem(const std::shared_ptr<CItem>& item)
{
    if (!item || !item->IsHeldWithoutSlot() || GetHeldCItem())
        return;
    m_HeldItem = item;
    UpdateHeldItemView();
    RestrictInputToItemTargets();
}

std::shared_ptr<CItem> CInventory::ReleaseHeldItem()
{
    std::shared_ptr<CItem> held = GetHeldCItem();
    if (!held || held->IsCollectable())
        return {};
    LiftInputRestriction();
    held->SetObjectState(ITEM_STATE_IN_WORLD);
    m_HeldItem.reset();
    UpdateHeldItemView();
    return held;
}

bool CInventory::OnItemRemoved(const std::shared_ptr<CItem>& item)
{
    if (!item || item != GetHeldCItem() || item->IsCollectable())
        return false;
    LiftInputRestriction();
    m_HeldItem.reset();
    item->SetObjectState(ITEM_STATE_IN_WORLD);
    UpdateHeldItemView();
    return true;
}

void CInventory::TakeCollectableItem(const std::shared_ptr<CItem>& item)
{
    if (!item || !item->IsCollectable())
        return;
    const bool held = item == GetHeldCItem();
    // Also when not held: a boxed item left in its slot would be in two places.
    auto slot = std::dynamic_pointer_cast<CInventorySlot>(item->GetInventorySlot());
    if (slot)
        slot->TakeItem(true);
    if (held) {
        item->SetObjectState(ITEM_STATE_IN_HAND);
        CInventoryBase::Close();
    } else if (slot) {
        item->SetObjectState(ITEM_STATE_IN_WORLD);
    }
    item->SetCollectable(false);
}

void CInventory::DropSelected(bool instant)
{
    std::shared_ptr<CItem> item = GetHeldCItem();
    if (!item)
        return;
    if (HasTouch())
        HideCursorContext();
    LiftInputRestriction();
    m_HeldItem.reset();
    if (m_ViewMode == HELD_VIEW_CURSOR || m_ViewMode == HELD_VIEW_GRABBED_ICON)
        RequestInputReset();
    FireTrigger("OnItemDrop");
    item->FireActionList("OnItemDrop");
    if (!item->IsCollectable()) {
        if (std::shared_ptr<CHierarchyObject2D> owner = item->GetOwnerObject())
            InsertIntoOwner(owner, item);
        if (!instant && !item->GetSkipFlyAnimation()) {
            ReturnItemToMap(item);
            item->SetObjectState(ITEM_STATE_IN_WORLD);
        } else {
            item->OnFlightStart();
            item->SetObjectState(ITEM_STATE_IN_WORLD);
            item->OnFlightEnd();
            item->OnReturnedToMap();
        }
        m_HeldSlot.reset();
    } else {
        FireActionList("OnItemDropToInv");
        SortSlots();
        if (auto slot = std::dynamic_pointer_cast<CInventorySlot>(item->GetInventorySlot())) {
            slot->AssignItem(item);
            m_HeldSlot.reset();
            if (m_ShowOnObjectCollect)
                Open();
            else
                CInventoryBase::Close();
            item->SetObjectState(ITEM_STATE_IN_INVENTORY);
            if (!instant)
                FlyItemToSlot(item, SPickUpRequest{});
        }
    }
    UpdateHeldItemView();
}

void CInventory::DropHeldItem()
{
    if (GetHeldCItem())
        DropSelected(false);
}

// ---- showing the held item ----

vec2 CInventory::HeldItemScale(const std::shared_ptr<CItem>& item)
{
    auto project = std::dynamic_pointer_cast<IScene2DProject>(GetOwnerProject());
    return ItemToInventoryScale(item, item->IsCollectable() || (project && project->IsSceneDeformationOverridden()));
}

vec2 CInventory::ItemToInventoryScale(const std::shared_ptr<CItem>& item, bool ignoreScene)
{
    vec2 scale{1.0f, 1.0f};
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(item->GetParentScene());
    if (ignoreScene || !scene)
        return scale;
    scale = scene->GetZoomScale();
    if (auto own = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene())) {
        const vec2 mine = own->GetZoomScale();
        if (mine.x != 0.0f && mine.y != 0.0f)
            scale = {scale.x / mine.x, scale.y / mine.y};
    }
    return scale;
}

void CInventory::UpdateHeldItemView()
{
    RefreshHeldItemView(true, true);
}

void CInventory::SetHeldItemViewShown(bool show)
{
    RefreshHeldItemView(show, false);
}

void CInventory::RefreshHeldItemView(bool show, bool mayOpenBar)
{
    std::shared_ptr<CItem> item = GetHeldCItem();
    std::shared_ptr<IGrabbedItemIcon> icon = GetGrabbedItemIcon();
    if (!item || !show) {
        if (icon)
            icon->HideItem();
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->SetCursorFull(kHeldItemCursorPriority, "", {1.0f, 1.0f}, {0.0f, 0.0f}, 0.0f);
        if (m_DragPanel)
            m_DragPanel->SetVisible(false);
        return;
    }
    vec2 scale = HeldItemScale(item);
    switch (m_ViewMode) {
    case HELD_VIEW_DRAG_PANEL:
    case HELD_VIEW_OTHER_DRAG_PANEL: {
        std::shared_ptr<CPanel> panel = EnsureDragItemPanel();
        if (!panel)
            break;
        if (!item->IsCollectable())
            scale = ComputeParentScaleCompensation(panel, scale);
        panel->SetTextureName(item->GetCurrentIconImage());
        panel->ResizeToTexture();
        const vec2 hotSpot = item->GetHotspotOffset();
        panel->SetPivot({panel->GetWidth() / 2.0f + hotSpot.x, panel->GetHeight() / 2.0f + hotSpot.y});
        panel->SetVisible(true);
        panel->SetScale(scale);
        break;
    }
    case HELD_VIEW_CURSOR:
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor()) {
            SCursorRequest request;
            request.m_Priority = kHeldItemCursorPriority;
            request.m_PresetName = item->GetCurrentIconImage();
            request.m_HotSpot = item->GetHotspotOffset();
            request.m_Scale = {1.0f, 1.0f};
            request.m_Color = item->GetColor();
            cursor->SetRequest(request);
        }
        break;
    case HELD_VIEW_GRABBED_ICON:
        if (!icon)
            break;
        if (mayOpenBar && !icon->IsShown() && item->IsCollectable())
            Open();
        if (!item->IsCollectable())
            scale = ComputeParentScaleCompensation(icon->GetIconObject(), scale);
        icon->ShowItem(item->GetCurrentIconImage(), scale, item->GetInventorySlot());
        break;
    default:
        break;
    }
}

std::shared_ptr<CPanel> CInventory::EnsureDragItemPanel()
{
    if (m_DragPanel)
        return m_DragPanel;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return {};
    std::shared_ptr<CHierarchyObject> owner;
    if (std::shared_ptr<IGrabbedItemIcon> icon = GetGrabbedItemIcon())
        owner = icon->GetIconObject();
    if (!owner)
        owner = GetSelf();
    std::shared_ptr<CHierarchyObject> parent = owner->GetParent() ? owner->GetParent() : owner;
    m_DragPanel = std::dynamic_pointer_cast<CPanel>(map->CreateObjectEx(kDragPanelName, "CPanel", parent));
    if (!m_DragPanel)
        return {};
    m_DragPanel->SetNoInput(true);
    m_DragPanel->SetVisible(false);
    if (std::shared_ptr<IProperty> blend = m_DragPanel->FindProperty("Alpha Blend Mode", "Graphics"))
        blend->SetInt(1);
    return m_DragPanel;
}

void CInventory::RestrictInputToItemTargets()
{
    LiftInputRestriction();
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    filter->AddBlockedClass("CWidget", kItemInputFilter);
    for (const char* name : kItemTargetClasses)
        filter->AddAllowedClass(name, kItemInputFilter);
}

void CInventory::LiftInputRestriction()
{
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearEntry(kItemInputFilter);
}

void ShowHeldItemView()
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->SetHeldItemViewShown(true);
}

void HideHeldItemView()
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->SetHeldItemViewShown(false);
}

// ---- the HUD's label and the miss-tap indicator ----

void CInventory::ShowCursorContextOfHeldItem()
{
    std::shared_ptr<CItem> held = GetHeldCItem();
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    if (held && hud)
        hud->ShowCursorContext(held->GetDisplayName(), kContextWhite, "");
}

void CInventory::HideCursorContext()
{
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance()) {
        hud->SetCursorContextOwner(nullptr);
        hud->HideCursorContext();
    }
}

void CInventory::ShowMissTap(const vec2& position)
{
    std::shared_ptr<IMissTapIndicator> indicator = GetMissTapIndicator();
    if (indicator && indicator->IsTapIndicatorWanted())
        indicator->ShowTapIndicator("OnMissTap", position);
}

// ---- drags ----

void CInventory::StartDragFromObject(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& object,
                                     const std::shared_ptr<CItem>& item)
{
    if (GetHeldCItem() || !object || !item)
        return;
    std::shared_ptr<CInventory> global = GetInstance();
    if (global && global->ItemPairHook2(item, object))
        return;
    info.grabOffset = CurrentDragOffset();
    m_ViewMode = IsByMouse(info) ? HELD_VIEW_DRAG_PANEL : HELD_VIEW_OTHER_DRAG_PANEL;
    TakeThrough(object);
    if (GetHeldCItem() && HasTouch())
        ShowCursorContextOfHeldItem();
}

void CInventory::UpdateDragFromObject(SDragGestureEventInfo& info)
{
    if (!GetHeldCItem() || !m_DragPanel)
        return;
    if (HasTouch()) {
        if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
            hud->SetCursorContextOwner(m_DragPanel);
    }
    m_DragPanel->SetGlobalPosition(CurrentDragOffset() + info.position);
}

void CInventory::EndDragFromObject(SDragGestureEventInfo& info)
{
    HideCursorContext();
    if (ReservedInventoryHook() != 0 || !GetHeldCItem())
        return;
    bool used = false;
    bool usable = false;
    std::shared_ptr<CHierarchyObject> target = info.widgetUnder;
    if (target && HasFunction(target, "UseOnObject") && !(IsByTouch(info) && IsZoomSwitcher(target)))
        used = UseHeldItemOn(target, usable, true);
    if (!used || !usable)
        ShowMissTap(CurrentDragOffset() + info.position);
    // A dragged item never stays in the hand.
    DropSelected(false);
}

void CInventory::CancelDragFromObject()
{
    DropSelected(false);
    HideCursorContext();
}

// ---- grabs ----

void CInventory::StartGrabFromObject(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object,
                                     const std::shared_ptr<CItem>& item)
{
    if (GetHeldCItem() || !object || !item)
        return;
    if (IsByMouse(info) && info.button != 0)
        return;
    std::shared_ptr<CInventory> global = GetInstance();
    if (global && global->ItemPairHook(item, object))
        return;
    std::shared_ptr<IGrabbedItemIcon> icon = GetGrabbedItemIcon();
    std::shared_ptr<CHierarchyObject2D> iconObject = icon ? icon->GetIconObject() : nullptr;
    if (iconObject)
        iconObject->SetGlobalPosition(info.position + info.grabOffset);
    info.grabOffset = {0.0f, 0.0f};
    m_ViewMode = IsByMouse(info) ? HELD_VIEW_CURSOR : HELD_VIEW_GRABBED_ICON;
    TakeThrough(object);
    if (GetHeldCItem() && IsByTouch(info)) {
        if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
            hud->SetCursorContextOwner(iconObject);
        ShowCursorContextOfHeldItem();
    }
}

void CInventory::UpdateGrabFromObject(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object)
{
    std::shared_ptr<CItem> held = GetHeldCItem();
    if (!held)
        return;
    if (info.grabStep == GRAB_STEP_DRAG_STARTED && object && object->HitTest(info.position.x, info.position.y)) {
        // The grab turned into a drag of the panel.
        SetHeldItemViewShown(false);
        m_ViewMode = HELD_VIEW_OTHER_DRAG_PANEL;
        UpdateHeldItemView();
    }
    if (m_ViewMode == HELD_VIEW_OTHER_DRAG_PANEL && m_DragPanel) {
        if (HasTouch()) {
            if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
                hud->SetCursorContextOwner(m_DragPanel);
        }
        m_DragPanel->SetGlobalPosition(CurrentDragOffset() + info.position);
    } else if (m_ViewMode == HELD_VIEW_CURSOR && m_DragPanel) {
        m_DragPanel->SetGlobalPosition(info.position + info.grabOffset);
    }
}

void CInventory::EndGrabFromObject(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object)
{
    if (info.grabStep == GRAB_STEP_DRAG_ENDED && m_ViewMode != HELD_VIEW_OTHER_DRAG_PANEL) {
        // The item stays in the hand until the next press.
        info.keepGrabbing = true;
        return;
    }
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->HideCursorContext();
    if (ItemHook(object))
        return;
    bool usable = false;
    std::shared_ptr<CHierarchyObject> target = info.widgetUnder;
    if (GetHeldCItem() && (info.button == 0 || info.button == 3) && target) {
        if (!HasFunction(target, "UseOnObject")) {
            ClickThrough(target);
        } else if (!(info.button == 3 && IsZoomSwitcher(target))) {
            UseHeldItemOn(target, usable, true);
        }
    }
    if (GetHeldCItem()) {
        const bool mayDrop = m_PlayerCanDropItem;
        if (IsByTouch(info))
            DropSelected(m_ViewMode == HELD_VIEW_GRABBED_ICON);
        else if (info.button == 1 && mayDrop)
            DropSelected(false);
        else if (info.button == 0 && mayDrop && usable)
            info.keepGrabbing = true;
        else if (info.button == 0 && mayDrop && CItemLogicSettings::IsDropItemOnWrongMove())
            DropSelected(false);
        else if (usable)
            info.keepGrabbing = true;
        else if (object && object->HitTest(info.position.x, info.position.y))
            // A press on the item's own slot or object puts it back.
            DropSelected(false);
        else
            info.keepGrabbing = true;
    }
    if (!usable && IsByTouch(info))
        ShowMissTap(info.position);
}

// ---- the use itself ----

void CInventory::ClickThrough(const std::shared_ptr<CHierarchyObject>& object)
{
    object->FireActionList("OnClick");
    if (auto widget = std::dynamic_pointer_cast<CWidget>(object)) {
        vec2 at = widget->GetGlobalPosition();
        widget->FireEventWithArgument("OnClick", &at);
    }
}

bool CInventory::UseHeldItemOn(const std::shared_ptr<CHierarchyObject>& target, bool& usable, bool click)
{
    std::shared_ptr<CItem> held = GetHeldCItem();
    if (!held || !HasFunction(target, "UseOnObject"))
        return false;
    // The probe runs first: the use itself may consume the item or close the scene.
    usable = EvaluateDropTarget(target, held);
    CallWithArgument<std::shared_ptr<CItem>>(target, "UseOnObject", held);
    if (click)
        ClickThrough(target);
    return true;
}

} // namespace Kelvo
