#include "game/items/InventorySlot.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/objects/HUD.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/PictureSize.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"

#include <algorithm>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CInventorySlot, 0)

namespace {

const color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::shared_ptr<IGfxRenderer> CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

bool CInventorySlot::DeclareClass(CClassDeclaration<CInventorySlot>& c)
{
    using C = CInventorySlot;
    c.Field<&C::m_ContentFlight>("m_ContentFlight").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Item>("Item").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CounterOffset>("Counter Offset");
    c.Trigger("OnSelectItem");
    c.Function("UseOnObject", &C::UseOnObjectByName);
    c.Function("UseObject", &C::UseObjectByName);
    return true;
}

CInventorySlot::CInventorySlot() = default;

CInventorySlot::~CInventorySlot() = default;

std::shared_ptr<CItem> CInventorySlot::GetItem() const
{
    return m_Item.Get();
}

std::shared_ptr<CInventory> CInventorySlot::GetInventory() const
{
    return std::dynamic_pointer_cast<CInventory>(GetOwner());
}

std::shared_ptr<CItem> CInventorySlot::TakeableItem() const
{
    std::shared_ptr<CItem> item = GetItem();
    return item && item->IsReadyInInventory() ? item : nullptr;
}

std::shared_ptr<CInventory> CInventorySlot::EnabledInventory() const
{
    std::shared_ptr<CInventory> inventory = GetInventory();
    return inventory && inventory->AreItemsEnabled() ? inventory : nullptr;
}

bool CInventorySlot::IsTakeable() const
{
    return TakeableItem() && !IsMoving();
}

// ---- the picture and the counter ----

void CInventorySlot::RefreshItemDisplay()
{
    std::shared_ptr<CItem> item = GetItem();
    if (!item)
        return;
    SetDisplayImage(item->GetInventoryIconImage());
    if (std::shared_ptr<CPanel> panel = GetDisplayPanel()) {
        panel->SetColor(item->GetColor());
        // An animated icon runs.
        panel->SetLooped(true);
        panel->Play();
    }
    UpdateCounter();
}

void CInventorySlot::UpdateCounter()
{
    std::shared_ptr<CInventory> inventory = GetInventory();
    std::shared_ptr<CItem> item = GetItem();
    if (!m_Counter || !inventory || !item)
        return;
    m_Counter->SetFont(inventory->GetLabelFont());
    m_Counter->SetText(item->GetCounterText());
    const color own = GetGlobalColor();
    m_Counter->SetColor(item->IsComplete() ? own * inventory->GetCompletedColor() : own);
    PlaceCounter();
}

void CInventorySlot::PlaceCounter()
{
    if (!m_Counter || !GetInventory())
        return;
    const float x = GetWidth() - m_Counter->GetTextWidth() - m_CounterOffset.x;
    const float y = GetHeight() - m_Counter->GetFontHeight() - m_CounterOffset.y;
    matrix4 place = matrix4::Identity();
    place.m[3][0] = x;
    place.m[3][1] = y;
    m_Counter->SetTransform(place);
}

void CInventorySlot::ShowCounterByRule()
{
    if (!m_Counter)
        return;
    std::shared_ptr<CItem> item = GetItem();
    m_Counter->SetVisible(item && item->ShowsCounter() && IsVisibleInTree());
}

void CInventorySlot::PlayDockParticle()
{
    // Names stay unique over every slot of the run.
    static int s_DockParticleCount = 0;
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    std::shared_ptr<CParticleEffect2D> particle = inventory ? inventory->GetFlightEndParticle() : nullptr;
    if (!particle)
        return;
    std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(GetSelf(), particle);
    if (!copy)
        return;
    copy->SetName(kDockParticlePrefix + std::to_string(s_DockParticleCount++));
    copy->SetPosition(vec2(0.0f, 0.0f));
    copy->SetDestroyOnStop(true);
    copy->Play();
}

// ---- the item in the slot ----

bool CInventorySlot::AssignItem(const std::shared_ptr<CItem>& item)
{
    std::shared_ptr<CItem> current = GetItem();
    if (current)
        return current == item;
    if (!item)
        return true;
    m_Item = reference_ptr<CItem>(item);
    SetDisplayImage(item->GetInventoryIconImage());
    item->SetOwnerSlotObject(SelfAs<CInventorySlot>());
    item->SetObjectState(ITEM_STATE_IN_INVENTORY);
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->UpdateHeldItemView();
    if (std::shared_ptr<CPanel> panel = GetDisplayPanel())
        panel->SetColor(item->GetColor());
    UpdateCounter();
    return true;
}

std::shared_ptr<CItem> CInventorySlot::TakeItem(bool compact)
{
    std::shared_ptr<CItem> item = GetItem();
    if (!item)
        return {};
    item->SetOwnerSlotObject(nullptr);
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->UpdateHeldItemView();
    if (m_Counter) {
        m_Counter->SetVisible(false);
        m_Counter->SetColor(kWhite);
    }
    SetDisplayImage(std::string());
    m_Item.Reset();
    if (compact) {
        if (std::shared_ptr<CInventory> inventory = GetInventory())
            inventory->CompactSlots();
    }
    return item;
}

void CInventorySlot::ForgetContent()
{
    if (!m_Item.IsNull())
        SetDisplayImage(std::string());
    m_Item.Reset();
    m_ContentFlight = false;
    if (m_Counter)
        m_Counter->SetVisible(false);
}

bool CInventorySlot::SwapItems(const std::shared_ptr<CInventorySlot>& other)
{
    if (!other || other.get() == this || (!HasItem() && !other->HasItem()))
        return false;
    std::shared_ptr<CItem> mine = TakeItem(false);
    std::shared_ptr<CItem> theirs = other->TakeItem(false);
    if (theirs)
        AssignItem(theirs);
    if (mine)
        other->AssignItem(mine);
    return true;
}

vec2 CInventorySlot::GetItemFitScale(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return {1.0f, 1.0f};
    // An item without an icon picture fits the slot itself.
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    const vec2 icon =
        FindPictureSize(renderer.get(), item->GetInventoryIconImage()).value_or(vec2{GetWidth(), GetHeight()});
    const float w = item->GetWidth();
    const float h = item->GetHeight();
    if (w <= 0.0f || h <= 0.0f)
        return {1.0f, 1.0f};
    const float scale = std::min(icon.x / w, icon.y / h);
    return {scale, scale};
}

bool CInventorySlot::IsItemInFlight()
{
    std::shared_ptr<CItem> item = GetItem();
    return item && item->IsInFlight();
}

// ---- the life cycle ----

void CInventorySlot::OnHierarchyActivated()
{
    CSlotBase::OnHierarchyActivated();
    if (!m_Counter)
        m_Counter = CreateText2D();
    if (m_Counter) {
        m_Counter->SetColor(GetGlobalColor());
        m_Counter->SetRenderOrder(GetRenderIndex());
        m_Counter->SetVisible(GetItem() != nullptr);
        m_Counter->SetText("1/1");
        PlaceCounter();
        UpdateCounter();
    }
    RefreshItemDisplay();
}

void CInventorySlot::Update(float seconds)
{
    CSlotBase::Update(seconds);
    // A sliding slot takes no input until its flight has ended.
    const bool enabled = (m_ObjectFlags & OBJECT_FLAG_ENABLED) != 0;
    if (enabled && IsMoving())
        SetEnabled(false);
    else if (!enabled && !IsMoving())
        SetEnabled(true);
    // The input manager asks a widget for its gestures once, when a pointer
    // comes onto it. A pointer that came while the bar was closed or the slot
    // slid would keep the empty answer after the bar opened, and its click
    // would grab nothing: the slot has its gestures asked anew once it may be
    // grabbed. A press already down stays, so a quick click during the bar's
    // opening takes the item when it is let go.
    // The cursor follows in the same way: a pointer resting on the slot as
    // the bar opens is shown the hand once the item may be taken, and loses
    // it when it no longer may.
    const bool grabbable = EnabledInventory() && IsTakeable();
    if (grabbable && !m_WasGrabbable) {
        if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
            widgets->AskGesturesAnew(GetSelf());
        if (m_Hovered)
            ShowTakeableHover();
    } else if (!grabbable && m_WasGrabbable && m_Hovered) {
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->SetCursor(kHoverCursorPriority, "");
    }
    m_WasGrabbable = grabbable;
    if (std::shared_ptr<CPanel> panel = GetDisplayPanel())
        panel->SetVisible(TakeableItem() && IsVisibleInTree());
    ShowCounterByRule();
    if (m_CounterPending) {
        UpdateCounter();
        m_CounterPending = false;
    }
}

void CInventorySlot::PrepareRender()
{
    CSlotBase::PrepareRender();
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    // Drawn after everything ordered earlier in the frame: over the slot and its icon.
    if (renderer && m_Counter)
        m_Counter->SetRenderOrder(renderer->NextObjectId());
}

void CInventorySlot::OnVisibilityChanged()
{
    CSlotBase::OnVisibilityChanged();
    ShowCounterByRule();
}

void CInventorySlot::Destroy()
{
    m_Counter.reset();
    m_Item.Reset();
    CSlotBase::Destroy();
}

bool CInventorySlot::LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text)
{
    if (name != "Counter margin" || !group.empty())
        return false;
    m_CounterOffset = {static_cast<float>(std::strtol(text.c_str(), nullptr, 10)), 0.0f};
    return true;
}

// ---- the player ----

void CInventorySlot::UseObject(bool)
{
    std::shared_ptr<CInventory> inventory = GetInventory();
    std::shared_ptr<CItem> item = TakeableItem();
    if (!inventory || !item || inventory->GetHeldCItem())
        return;
    inventory->PickFromInventory(item);
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->HideCursorContext();
}

void CInventorySlot::UseOnObject(const std::shared_ptr<CItem>& dropped)
{
    std::shared_ptr<CInventory> inventory = GetInventory();
    if (!dropped || !inventory)
        return;
    std::shared_ptr<CItem> mine = GetItem();
    if (mine && mine != dropped && !mine->IsReadyInInventory())
        return;
    if (!mine || mine == dropped) {
        inventory->DropSelected(false);
        return;
    }
    if (inventory->GetHeldItemViewMode() == HELD_VIEW_CURSOR)
        inventory->PickFromInventory(mine);
}

void CInventorySlot::GetExpectedGestures(GestureKindSet& kinds)
{
    if (!EnabledInventory())
        return;
    const bool takeable = IsTakeable();
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (takeable && input && input->HasTouch())
        kinds.insert(GESTURE_DRAG);
    kinds.insert(takeable ? GESTURE_GRAB : GESTURE_TAP);
}

void CInventorySlot::ShowTakeableHover()
{
    std::shared_ptr<CInventory> inventory = EnabledInventory();
    std::shared_ptr<CItem> item = TakeableItem();
    if (!inventory || !item || inventory->GetHeldCItem())
        return;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kHoverCursorPriority, kHoverCursor);
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->ShowCursorContext(item->GetDisplayName(), kWhite, "");
}

void CInventorySlot::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CSlotBase::OnMouseEnter(sender, position);
    m_Hovered = true;
    ShowTakeableHover();
}

void CInventorySlot::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CSlotBase::OnMouseLeave(sender, position);
    m_Hovered = false;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kHoverCursorPriority, "");
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->HideCursorContext();
}

} // namespace Kelvo
