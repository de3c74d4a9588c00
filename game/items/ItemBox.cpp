#include "game/items/ItemBox.h"

#include "core/engine/creation/MeskEngine.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/SlotBase.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/Panel.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemBox, 0)

namespace {

constexpr const char* kLegacyInsertablePrefix = "Insertable Item ";
constexpr char kFirstLegacySlot = '1';
constexpr char kLastLegacySlot = '8';

// Every loaded box, in load order; emptied at engine shutdown.
std::vector<std::weak_ptr<CItemBox>>& BoxList()
{
    static std::vector<std::weak_ptr<CItemBox>> s_Boxes;
    return s_Boxes;
}

} // namespace

bool CItemBox::DeclareClass(CClassDeclaration<CItemBox>& c)
{
    using C = CItemBox;
    static bool s_ShutdownHooked = false;
    if (!std::exchange(s_ShutdownHooked, true))
        AddShutdownCallback(&CItemBox::ClearBoxList);
    c.Field<&C::m_ItemPattern>("Item Pattern Name");
    c.Field<&C::m_GoodItemPattern>("Good Item Pattern Name");
    c.Field<&C::m_InsertHint>("Hint On Insert Item").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_SwitcherHint>("Hint text on switcher").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_AutoMoveOnTop>("Auto Move On Top");
    c.EventField("Good Item Inserted");
    c.EventField("Good Item Removed");
    c.EventField("OnCloseUp");
    c.EventField("Item Inserted");
    c.EventField("Item Removed");
    c.EventField("Unfit Item Clicked");
    c.Field<&C::m_InsertableItems>("Insertable Items");
    c.Field<&C::m_InsertedItem>("Inserted item").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DisplayPanel>("m_DisplayPanel").Flags(FIELD_FLAG_MARKED);
    c.EventField("Item Returned");
    c.Function("InsertItem", &C::InsertItemByName);
    c.Function("UseOnObject", &C::UseOnObjectWithItem);
    c.Function("UseObject", &C::UseObjectByName);
    c.Function("ItemReturnedToMap", &C::ItemReturnedToMapByName);
    c.Function("ItemFlightEnd", &C::ItemFlightEndByName);
    return true;
}

CItemBox::CItemBox() = default;

CItemBox::~CItemBox() = default;

// ---- the box list ----

void CItemBox::ClearBoxList()
{
    BoxList().clear();
}

bool CItemBox::IsItemInActiveBox(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return false;
    return std::any_of(BoxList().begin(), BoxList().end(), [&item](const std::weak_ptr<CItemBox>& entry) {
        std::shared_ptr<CItemBox> box = entry.lock();
        return box && box->IsActive() && box->GetInsertedCItem() == item;
    });
}

std::shared_ptr<CItemBox> CItemBox::FindOtherBoxHolding(const std::shared_ptr<CItem>& item) const
{
    if (!item)
        return {};
    for (const std::weak_ptr<CItemBox>& entry : BoxList()) {
        std::shared_ptr<CItemBox> box = entry.lock();
        if (box && box.get() != this && box->GetInsertedCItem() == item)
            return box;
    }
    return {};
}

// ---- fitting ----

std::shared_ptr<CItem> CItemBox::GetInsertedCItem() const
{
    return m_InsertedItem.Get();
}

std::shared_ptr<CHierarchyObject> CItemBox::GetInsertedItem()
{
    return GetInsertedCItem();
}

std::shared_ptr<CPanel> CItemBox::GetDisplayPanel() const
{
    return m_DisplayPanel.Get();
}

bool CItemBox::IsGoodItem(const std::shared_ptr<CItem>& item) const
{
    return item && MatchesGoodItemPattern(m_GoodItemPattern, item->GetName());
}

bool CItemBox::AcceptsItem(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return false;
    if (IsGoodItem(item) || MatchesGoodItemPattern(m_ItemPattern, item->GetName()))
        return true;
    return std::any_of(m_InsertableItems.begin(), m_InsertableItems.end(),
                       [&item](const reference_ptr<CItem>& listed) { return listed.Get() == item; });
}

// ---- placing and taking back ----

bool CItemBox::PlaceItem(const std::shared_ptr<CHierarchyObject>& item)
{
    return PlaceItem(std::dynamic_pointer_cast<CItem>(item));
}

bool CItemBox::PlaceItem(const std::shared_ptr<CItem>& item)
{
    if (!AcceptsItem(item)) {
        FireActionList("Unfit Item Clicked");
        return false;
    }
    if (item->GetType() == ITEM_TYPE_INSTANCES)
        return false;
    // Before anything changes, so a refused item keeps its owner and state.
    if (FindOtherBoxHolding(item))
        return false;
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    if (inventory)
        inventory->TakeCollectableItem(item);
    else
        item->SetCollectable(false);
    item->SetOwnerSlotObject(SelfAs<CItemBox>());
    // Recorded before the hand lets go: letting go tells this box, the new
    // owner, that its item came back ("ItemReturnedToMap"), and the box must
    // hold it by then.
    ShowItemOnPanel(item);
    m_InsertedItem = reference_ptr<CItem>(item);
    if (inventory && inventory->GetHeldCItem() == item) {
        // Letting go hands the item to its owner, this box, through "InsertItem".
        m_Placing = item;
        inventory->DropSelected(true);
        m_Placing.reset();
    }
    RefreshDisplayPanel();
    if (IsGoodItem(item))
        FireActionList("Good Item Inserted");
    FireActionList("Item Inserted");
    if (m_AutoMoveOnTop) {
        while (MoveDownInParent()) {
        }
    }
    return true;
}

bool CItemBox::InsertItem(const std::shared_ptr<CItem>& item)
{
    if (item && item == m_Placing.lock())
        return true;
    return PlaceItem(item);
}

void CItemBox::ItemReturnedToMap()
{
    // The hand letting go of an item being placed is its insertion, not its
    // return: "Item Returned" is for an item that flew back to the box.
    if (GetInsertedCItem() && m_Placing.expired())
        FireActionList("Item Returned");
}

bool CItemBox::TakeItemBack()
{
    std::shared_ptr<CItem> item = GetInsertedCItem();
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    // Only when the hand will take it: "Good Item Removed" must not run for an item that stays.
    if (!item || !inventory || inventory->GetHeldCItem() || item->IsCollectable())
        return false;
    if (IsGoodItem(item))
        FireActionList("Good Item Removed");
    if (!inventory->SelectItem(item))
        return false;
    m_InsertedItem.Reset();
    RefreshDisplayPanel();
    FireActionList("Item Removed");
    return true;
}

bool CItemBox::SwapWithHeld(const std::shared_ptr<CItem>& item, const std::shared_ptr<CItem>& inserted)
{
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    if (!inventory || !inventory->OnItemRemoved(item))
        return false;
    std::shared_ptr<CHierarchyObject2D> origin = item->GetOwnerObject();
    if (TakeItemBack()) {
        inserted->SetOwnerSlotObject(origin);
        PlaceItem(item);
    } else {
        PlaceItem(inserted);
    }
    return true;
}

void CItemBox::UseOnObjectWithItem(const std::shared_ptr<CItem>& item)
{
    UseOnObject(item);
}

void CItemBox::UseOnObject(const std::shared_ptr<CHierarchyObject>& object)
{
    auto item = std::dynamic_pointer_cast<CItem>(object);
    if (!item)
        return;
    if (!AcceptsItem(item)) {
        FireActionList("Unfit Item Clicked");
        return;
    }
    std::shared_ptr<CItem> inserted = GetInsertedCItem();
    if (item->IsCollectable()) {
        // An item from the inventory never replaces one in the box.
        if (inserted)
            return;
        PlaceItem(item);
    } else if (inserted && inserted != item) {
        if (!SwapWithHeld(item, inserted))
            return;
    } else {
        PlaceItem(item);
    }
    UpdateCursor();
}

void CItemBox::UseObject(bool)
{
    if (GetInsertedCItem())
        TakeItemBack();
    else
        FireActionList("OnCloseUp");
    UpdateCursor();
}

bool CItemBox::IsItemUseAvailable()
{
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    return inventory && !HoldsGoodItem() && IsGoodItem(inventory->GetHeldCItem());
}

void CItemBox::CollectItems(std::vector<std::shared_ptr<CHierarchyObject>>& items)
{
    if (std::shared_ptr<CItem> item = GetInsertedCItem())
        items.push_back(item);
}

// ---- the display panel ----

void CItemBox::ShowItemOnPanel(const std::shared_ptr<CItem>& item)
{
    std::shared_ptr<CPanel> panel = GetDisplayPanel();
    if (!panel)
        return;
    panel->SetTextureName(item->GetItemBoxIconImage());
    panel->ResizeToTexture();
    panel->SetPosition({-panel->GetWidth() * 0.5f, -panel->GetHeight() * 0.5f});
    ColourPanel(item);
}

void CItemBox::ColourPanel(const std::shared_ptr<CItem>& item)
{
    if (std::shared_ptr<CPanel> panel = GetDisplayPanel())
        panel->SetColor(MultiplyColor(GetColor(), item->GetColor()));
}

void CItemBox::RefreshDisplayPanel()
{
    std::shared_ptr<CPanel> panel = GetDisplayPanel();
    if (!panel)
        return;
    std::shared_ptr<CItem> item = GetInsertedCItem();
    panel->SetVisible(item && item->IsReadyInInventory());
}

void CItemBox::ApplyColorToGfxObjects()
{
    CGameObject::ApplyColorToGfxObjects();
    if (std::shared_ptr<CItem> item = GetInsertedCItem())
        ColourPanel(item);
}

void CItemBox::Update(float seconds)
{
    CGameObject::Update(seconds);
    RefreshDisplayPanel();
}

void CItemBox::OnLoad()
{
    CGameObject::OnLoad();
    BoxList().push_back(SelfAs<CItemBox>());
    if (IsInToolsMap() || GetDisplayPanel())
        return;
    std::shared_ptr<CPanel> panel = MakeItemDisplayPanel(*this, kDisplayPanelName);
    if (!panel)
        return;
    m_DisplayPanel = reference_ptr<CPanel>(panel);
    panel->SetPosition({-GetWidth() * 0.5f, -GetHeight() * 0.5f});
}

// ---- the pointer and gestures ----

void CItemBox::UpdateCursor()
{
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    if (!cursor)
        return;
    if (!m_Hovered)
        cursor->SetCursor(kCursorPriority, "");
    else
        cursor->SetCursor(kCursorPriority, GetInsertedCItem() ? kFullCursor : kEmptyCursor);
}

void CItemBox::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    m_Hovered = true;
    UpdateCursor();
}

void CItemBox::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    m_Hovered = false;
    UpdateCursor();
}

void CItemBox::OnClick(int32_t kind, const vec2& position)
{
    CGameObject::OnClick(kind, position);
    if (kind == CLICK_LEFT || kind == CLICK_TOUCH)
        UseObject(false);
}

void CItemBox::GetExpectedGestures(GestureKindSet& kinds)
{
    const bool full = GetInsertedCItem() != nullptr;
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (full && input && input->HasTouch())
        kinds.insert(GESTURE_DRAG);
    kinds.insert(full ? GESTURE_GRAB : GESTURE_TAP);
}

// ---- tools and old maps ----

bool CItemBox::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName != "Hint On Insert Item" && fieldName != "Hint text on switcher")
        return CGameObject::CollectTextKeys(fieldName, edition, keys);
    keys.push_back("BlackBar" + GetEditionSuffix(edition));
    return true;
}

void CItemBox::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddHintFontTexts({&m_InsertHint, &m_SwitcherHint}, texts);
}

std::shared_ptr<CClassField> CItemBox::GetLegacyField(const std::string& name, const std::string& group,
                                                     bool& wholeValue)
{
    const size_t prefix = std::char_traits<char>::length(kLegacyInsertablePrefix);
    if (group.empty() && name.size() == prefix + 1 && name.compare(0, prefix, kLegacyInsertablePrefix) == 0 &&
        name[prefix] >= kFirstLegacySlot && name[prefix] <= kLastLegacySlot) {
        wholeValue = false;
        return FieldOf<&CItemBox::m_InsertableItems>();
    }
    return CGameObject::GetLegacyField(name, group, wholeValue);
}

} // namespace Kelvo
