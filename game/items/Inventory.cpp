#include "game/items/Inventory.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/NewObjectPanel.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/ItemActions.h"
#include "logic/conditions/ItemConditions.h"
#include "platform/input/ICursor.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CInventory, 0)

namespace {

// Slots slide into their compacted places at this speed.
constexpr float kCompactSpeed = 100.0f;
// What the slots' count labels can show.
constexpr const char* kCounterCharacters = "01234567890/- ";

std::weak_ptr<CInventory>& GlobalInventory()
{
    static std::weak_ptr<CInventory> s_Inventory;
    return s_Inventory;
}

} // namespace

bool CInventory::DeclareClass(CClassDeclaration<CInventory>& c)
{
    using C = CInventory;
    c.Field<&C::m_ItemPanel>("Item panel");
    c.Group("Item Flight");
    c.Field<&C::m_AverageFlightSpeed>("Averange Speed");
    c.Field<&C::m_FlightSpeedSinMultiplier>("Speed sin multipler");
    c.Field<&C::m_PauseTime>("Pause time");
    c.Field<&C::m_MinFlightTime>("Min flight time");
    c.Field<&C::m_FlightStartScale>("Start Scale");
    c.Field<&C::m_PausePosition>("Pause position");
    c.Field<&C::m_PanelStartPosition>("Panel start position");
    c.Field<&C::m_Particle>("Particle");
    c.Field<&C::m_FlightEndParticle>("Flight end Particle");
    c.Group("Item Label");
    c.Field<&C::m_LabelFont>("Font");
    c.Field<&C::m_LabelColor>("Color");
    c.Field<&C::m_CompletedColor>("Completed Color");
    c.Field<&C::m_ItemCountCharset>("Item Count Charset").EditAs(FIELD_FLAG_STRING_14);
    c.Group("");
    c.Field<&C::m_ShowOnObjectCollect>("Show on object collect");
    c.Field<&C::m_InvUpTimeAfterHint>("Inv Up Time After Hint");
    c.Field<&C::m_PlayerCanDropItem>("Property Player Can Drop Item").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnItemPickFromInv");
    c.EventField("OnItemDropToInv");
    c.EventField("OnHint");
    c.Function("DropSelected", &C::DropSelectedLater);
    c.Function("OnDropAnimEnded", &C::OnDropAnimEnded);
    c.Trigger("OnItemPickFromInv");
    c.Trigger("OnItemDrop");
    return true;
}

CInventory::CInventory() = default;

CInventory::~CInventory() = default;

std::shared_ptr<CInventory> CInventory::GetInstance()
{
    return GlobalInventory().lock();
}

void CInventory::Raise(const std::string& name)
{
    FireActionList(name);
    FireTrigger(name);
}

void CInventory::OnDropAnimEnded()
{
    PlayMechanicsSound("Item_Putting_in_Inventory");
}

// ---- the life cycle ----

void CInventory::BecomeGlobal()
{
    std::shared_ptr<CInventory> self = SelfAs<CInventory>();
    GlobalInventory() = self;
    SetPlayerInventory(self);
    SetDroppedItemUser(std::weak_ptr<IDroppedItemUser>(self));
    SceneGameHook<ISceneInventory>() = std::weak_ptr<ISceneInventory>(self);
}

void CInventory::LeaveGlobal()
{
    if (GlobalInventory().lock().get() != this)
        return;
    GlobalInventory().reset();
    if (GetPlayerInventory().get() == static_cast<IPlayerInventory*>(this))
        SetPlayerInventory(nullptr);
    if (GetDroppedItemUser().get() == static_cast<IDroppedItemUser*>(this))
        SetDroppedItemUser({});
    if (FindSceneGameHook<ISceneInventory>().get() == static_cast<ISceneInventory*>(this))
        SceneGameHook<ISceneInventory>().reset();
}

void CInventory::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CInventoryBase::SetHierarchy(hierarchy);
    // A second inventory never replaces a living first one.
    if (hierarchy && !GlobalInventory().lock())
        BecomeGlobal();
}

void CInventory::Destroy()
{
    if (GetHeldCItem()) {
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->SetCursor(kHeldItemCursorPriority, "");
    }
    LeaveGlobal();
    m_HeldItem.reset();
    m_HeldSlot.reset();
    m_DragPanel.reset();
    CInventoryBase::Destroy();
}

void CInventory::OnHierarchyActivated()
{
    CInventoryBase::OnHierarchyActivated();
    if (IsToolsMap())
        return;
    // The hand survives saving through the items' saved state. A
    // non-collectable item has no slot: it hands itself back when its own
    // map activates, which may have come first.
    std::shared_ptr<CItem> kept = GetHeldCItem();
    if (kept && !kept->IsHeldWithoutSlot())
        kept.reset();
    m_HeldSlot.reset();
    m_HeldItem = kept;
    for (const std::shared_ptr<CSlotBase>& entry : GetSlots()) {
        auto slot = std::dynamic_pointer_cast<CInventorySlot>(entry);
        std::shared_ptr<CItem> item = slot ? slot->GetItem() : nullptr;
        if (item && item->GetObjectState() == ITEM_STATE_IN_HAND && !kept) {
            m_HeldSlot = slot;
            m_HeldItem = item;
            break;
        }
    }
}

void CInventory::PreloadResources(bool fromFile)
{
    CInventoryBase::PreloadResources(fromFile);
    if (!IsToolsMap())
        return;
    for (const char* sound : {"Item_Pick_from_Inventory", "Item_Putting_in_Inventory", "Hint_New_Evidence_Available"})
        RequestMechanicsSound(sound);
}

bool CInventory::IsBusy(float& key)
{
    if (GetHeldCItem())
        return true;
    return CInventoryBase::IsBusy(key);
}

void CInventory::FinishAnimations()
{
    CInventoryBase::FinishAnimations();
    if (GetHeldCItem())
        DropSelected(false);
}

bool CInventory::CanAutoClose()
{
    return CInventoryBase::CanAutoClose() && !GetHeldCItem() && !IsAnySlotItemInFlight() &&
           GetScrollHoldTime() <= 0.0f;
}

void CInventory::Update(float seconds)
{
    CInventoryBase::Update(seconds);
    if (IsToolsMap())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (profiles && profiles->IsCheatModeOn() && input && input->WasReleased(kCheatKeyCode))
        CollectMapItemsCheat();
}

void CInventory::CollectMapItemsCheat()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!profiles || !profiles->IsCheatModeOn() || !map)
        return;
    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    map->CollectObjects(objects);
    std::vector<std::shared_ptr<CItem>> items;
    for (const std::shared_ptr<CHierarchyObject>& object : objects) {
        if (auto condition = std::dynamic_pointer_cast<CItemPickedCondition>(object)) {
            if (!condition->m_IsBadItemCondition)
                items.push_back(std::dynamic_pointer_cast<CItem>(condition->m_Item.Get()));
        } else if (auto action = std::dynamic_pointer_cast<CUseItemAction>(object)) {
            items.push_back(std::dynamic_pointer_cast<CItem>(action->m_Target.Get()));
        }
    }
    // Collected after the walk: a pick-up may change the map.
    for (const std::shared_ptr<CItem>& item : items) {
        if (item)
            item->Collect();
    }
}

bool CInventory::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName == "Item Count Charset") {
        keys.push_back(m_LabelFont);
        return true;
    }
    return CInventoryBase::CollectTextKeys(fieldName, edition, keys);
}

void CInventory::CollectFontTexts(FontTextList& texts)
{
    CInventoryBase::CollectFontTexts(texts);
    texts.emplace_back(m_LabelFont, kCounterCharacters);
}

// ---- collecting and the strip ----

bool CInventory::CollectItem(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return false;
    FireActionList("OnCollected");
    if (item->GetObjectState() > ITEM_STATE_IN_WORLD) {
        // Another part or instance of an owned item.
        item->AddPendingFlight();
        ShowItemSlot(item);
        return true;
    }
    if (!item->IsCollectable())
        return SelectItem(item);

    TimedOpen();
    SortSlots();
    std::shared_ptr<CInventorySlot> target;
    size_t index = 0;
    const std::vector<std::shared_ptr<CSlotBase>> slots = GetSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        auto slot = std::dynamic_pointer_cast<CInventorySlot>(slots[i]);
        if (slot && !slot->GetItem()) {
            target = slot;
            index = i;
            break;
        }
    }
    if (!target) {
        target = std::dynamic_pointer_cast<CInventorySlot>(CreateSlot());
        if (!target)
            return false;
    }
    int steps = 0;
    if (!IsSlotInView(target, true)) {
        for (size_t i = index; i-- > 0;) {
            if (IsSlotInView(slots[i], true)) {
                steps = static_cast<int>(index - i);
                break;
            }
        }
    }
    if (!target->AssignItem(item))
        return false;
    if (m_ShowOnObjectCollect)
        TimedOpen();
    item->AddPendingFlight();
    if (steps != 0 && !IsSlotInView(target, true) && !GetSlots().empty())
        PlaceSlotsForward(0, static_cast<unsigned>(GetSlots().size() - 1), steps);
    return true;
}

void CInventory::ShowItemSlot(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return;
    if (std::shared_ptr<CSlotBase> slot = item->GetInventorySlot())
        ScrollToSlot(slot, m_InvUpTimeAfterHint);
}

void CInventory::ShowItemHint(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return;
    ShowItemSlot(item);
    TimedOpen();
    FireActionList("OnHint");
}

void CInventory::ConsumeItem(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return;
    if (item == GetHeldCItem()) {
        m_HeldItem.reset();
        m_HeldSlot.reset();
        HideCursorContext();
        if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
            widgets->RequestReset();
    }
    auto slot = std::dynamic_pointer_cast<CInventorySlot>(item->GetInventorySlot());
    item->ConsumeOne();
    const int32_t state = item->GetObjectState();
    if (slot && (state == ITEM_STATE_GONE || state == ITEM_STATE_IN_WORLD))
        slot->TakeItem(true);
    LiftInputRestriction();
    CompactSlots();
    UpdateHeldItemView();
}

void CInventory::InventoryDeselectItem(const std::shared_ptr<CHierarchyObject>& item)
{
    ConsumeItem(std::dynamic_pointer_cast<CItem>(item));
}

void CInventory::CompactSlots()
{
    SortSlots();
    const std::vector<std::shared_ptr<CSlotBase>> slots = GetSlots();
    std::vector<vec2> places;
    std::vector<std::shared_ptr<CSlotBase>> occupied;
    std::vector<std::shared_ptr<CSlotBase>> empty;
    for (const std::shared_ptr<CSlotBase>& slot : slots) {
        places.push_back(slot->GetTargetPosition());
        (slot->HasItem() ? occupied : empty).push_back(slot);
    }
    std::vector<std::shared_ptr<CSlotBase>> order = occupied;
    order.insert(order.end(), empty.begin(), empty.end());
    ReorderSlots(order, false);
    int moves = 0;
    for (size_t k = 0; k < occupied.size(); ++k) {
        const vec2 at = occupied[k]->GetTargetPosition();
        if (at.x != places[k].x || at.y != places[k].y) {
            occupied[k]->MoveTo(places[k], kCompactSpeed, false);
            ++moves;
        }
    }
    if (moves == 0)
        return;
    // The empty slots line up after the last occupied one and slide into the places left.
    vec2 base = occupied.empty() ? vec2{0.0f, 0.0f} : occupied.back()->GetPosition();
    base = base + GetSlotsOffset();
    for (size_t j = 0; j < empty.size(); ++j) {
        empty[j]->SetPosition({base.x + GetSlotsOffset().x * static_cast<float>(j), base.y});
        empty[j]->MoveTo(places[occupied.size() + j], kCompactSpeed, false);
    }
    ReorderSlots(order, true);
}

void CInventory::GetItems(std::vector<std::shared_ptr<CItem>>& items)
{
    for (const std::shared_ptr<CSlotBase>& entry : GetSlots()) {
        auto slot = std::dynamic_pointer_cast<CInventorySlot>(entry);
        if (std::shared_ptr<CItem> item = slot ? slot->GetItem() : nullptr)
            items.push_back(item);
    }
    std::shared_ptr<CItem> held = GetHeldCItem();
    if (held && !held->IsCollectable())
        items.push_back(held);
}

bool CInventory::IsAnySlotItemInFlight()
{
    for (const std::shared_ptr<CSlotBase>& entry : GetSlots()) {
        auto slot = std::dynamic_pointer_cast<CInventorySlot>(entry);
        if (slot && slot->IsItemInFlight())
            return true;
    }
    return false;
}

std::shared_ptr<CHierarchyObject> CInventory::GetItemPanel()
{
    std::shared_ptr<CHierarchyObject> panel = m_ItemPanel.Get();
    return panel && IsOfClassNamed(*panel, "CNewObjectPanel") ? panel : nullptr;
}

std::shared_ptr<CParticleEffect2D> CInventory::GetFlightEndParticle()
{
    return std::dynamic_pointer_cast<CParticleEffect2D>(m_FlightEndParticle.Get());
}

// ---- the new-object window ----

ENewObjectWindowAnswer CInventory::ShowInNewObjectWindow(const std::shared_ptr<CItem>& item,
                                                        const SPickUpRequest& request)
{
    std::shared_ptr<CNewObjectPanel> window = GetNewObjectPanel();
    if (!window)
        return ENewObjectWindowAnswer::NoWindow;
    return window->ShowItem(item, request) ? ENewObjectWindowAnswer::Shown : ENewObjectWindowAnswer::Refused;
}

std::shared_ptr<CNewObjectPanel> CInventory::GetNewObjectPanel()
{
    return std::dynamic_pointer_cast<CNewObjectPanel>(m_ItemPanel.Get());
}

std::string CInventory::GetItemLabelFontName()
{
    std::string font;
    if (std::shared_ptr<CNewObjectPanel> window = GetNewObjectPanel())
        window->GetItemNameLabelFont(font);
    return font;
}

} // namespace Kelvo
