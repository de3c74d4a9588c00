#include "game/items/ItemObject.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "game/items/Inventory.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemObject, 0)

namespace {

// Every loaded item object, in load order.
std::vector<std::weak_ptr<CItemObject>>& ItemObjects()
{
    static std::vector<std::weak_ptr<CItemObject>> s_Objects;
    return s_Objects;
}

void SetCursorRequest(const std::string& name)
{
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(CItemObject::kCursorPriority, name);
}

} // namespace

std::shared_ptr<CItemObject> FindItemObjectForItem(const std::shared_ptr<CItem>& item)
{
    if (!item)
        return {};
    for (const std::weak_ptr<CItemObject>& entry : ItemObjects()) {
        std::shared_ptr<CItemObject> object = entry.lock();
        if (object && object->GetReferencedItem() == item)
            return object;
    }
    return {};
}

bool CItemObject::DeclareClass(CClassDeclaration<CItemObject>& c)
{
    using C = CItemObject;
    c.EventField("OnPickup");
    c.Field<&C::m_Item>("Item reference");
    c.Field<&C::m_FlightItemTexture>("Flight item texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_StartRotation>("Start rotation").Flags(FIELD_FLAG_DEGREES).Precision(2).Step(0.01f);
    c.Field<&C::m_PickUpHint>("Pick Up Hint")
        .EditAs(FIELD_FLAG_STRING_14)
        .Describe("Text to show, when this item is highlighted by HintSystem.");
    c.Field<&C::m_SwitcherHintText>("Hint text on switcher").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_ResizeOnFlightEnd>("Resize On Flight End");
    c.Function("ItemFlightEnd", &C::ItemFlightEnd);
    c.Function("InsertItem", &C::InsertItem);
    c.Function("UseOnObject", &C::UseOnObjectWithItem);
    c.Function("UseObject", &C::UseObject);
    c.Function("ShowDraggedItem", &C::ShowDraggedItem);
    c.Function("HideDraggedItem", &C::HideDraggedItem);
    return true;
}

CItemObject::CItemObject() = default;

CItemObject::~CItemObject() = default;

std::shared_ptr<CItem> CItemObject::GetReferencedItem()
{
    return m_Item.Get();
}

void CItemObject::ShowDraggedItem()
{
    ShowHeldItemView();
}

void CItemObject::HideDraggedItem()
{
    HideHeldItemView();
}

std::string CItemObject::GetItemName()
{
    std::shared_ptr<CItem> item = GetReferencedItem();
    return item ? item->GetDisplayName() : "No Item Related";
}

// ---- giving the item ----

void CItemObject::OnPickup(bool instant)
{
    if (GetHeldItem())
        return;
    std::shared_ptr<CItem> item = GetReferencedItem();
    if (!item)
        return;
    // The pick-up and the events may remove the object from its map.
    std::shared_ptr<CItemObject> self = SelfAs<CItemObject>();
    item->SetItemObject(self);
    SPickUpRequest request{0, self, m_FlightItemTexture};
    if (!m_FlightItemTexture.empty())
        request.m_Flags |= PICKUP_CUSTOM_TEXTURE;
    if (instant) {
        request.m_Flags |= PICKUP_INSTANT;
        item->PickUp(request);
    } else {
        // The flight takes the source's rotation as its start.
        const float rotation = GetGlobalRotation();
        SetGlobalRotation(m_StartRotation);
        item->PickUp(request);
        SetGlobalRotation(rotation);
    }
    FireActionList("OnPickup");
    SetActive(false);
    SetNoInput(true);
    FadeOutDefault();
}

void CItemObject::ItemFlightEnd()
{
    SetActive(true);
    SetNoInput(false);
    SetEnabled(true);
    color tint = GetColor();
    StopFade();
    ShowDirect();
    tint.a = 1.0f;
    SetColor(tint);
    if (m_ResizeOnFlightEnd) {
        std::shared_ptr<CItem> item = GetReferencedItem();
        if (item && item->GetItemBoxIconImage() == GetTextureName())
            ResizeToTexture();
    }
}

bool CItemObject::InsertItem(const std::shared_ptr<CItem>& item)
{
    if (item && item != GetReferencedItem()) {
        m_Item = reference_ptr<CItem>(item);
        SetTextureName(item->GetItemBoxIconImage());
    }
    return true;
}

void CItemObject::UseObject(bool /*flag*/)
{
    HideComments();
    OnPickup(false);
}

// ---- input ----

void CItemObject::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    if (IsActive())
        SetCursorRequest(kCursorName);
}

void CItemObject::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    SetCursorRequest("");
}

void CItemObject::OnClick(int32_t kind, const vec2& position)
{
    // The click events may delete the object.
    std::shared_ptr<CRttiClass> keep = shared_from_this();
    CGameObject::OnClick(kind, position);
    if (kind == CLICK_LEFT || kind == CLICK_TOUCH)
        UseObject(false);
}

void CItemObject::GetExpectedGestures(GestureKindSet& kinds)
{
    std::shared_ptr<CItem> item = GetReferencedItem();
    if (!item || item->IsCollectable()) {
        CGameObject::GetExpectedGestures(kinds);
        return;
    }
    kinds.insert(GESTURE_GRAB);
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (input && input->HasTouch())
        kinds.insert(GESTURE_DRAG);
}

// ---- hints and texts ----

void CItemObject::CollectItems(std::vector<std::shared_ptr<CHierarchyObject>>& items)
{
    if (std::shared_ptr<CItem> item = GetReferencedItem())
        items.push_back(item);
}

bool CItemObject::CanPickUp()
{
    std::shared_ptr<CItem> item = GetReferencedItem();
    return item && item->IsCollectable() && IsActive();
}

void CItemObject::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddHintFontTexts({&m_PickUpHint, &m_SwitcherHintText}, texts);
}

bool CItemObject::CollectFieldFontNames(const std::string& fieldName, int edition, std::vector<std::string>& fonts)
{
    if (fieldName != "Pick Up Hint" && fieldName != "Hint text on switcher")
        return CollectFontName(fonts);
    fonts.push_back("BlackBar" + GetEditionSuffix(edition));
    return true;
}

// ---- scene-object hooks ----

void CItemObject::ConfigureEditorFields()
{
    if (GetClassName() != "CItemObject")
        return;
    if (std::shared_ptr<IProperty> property = FindProperty("Pivot In Center", ""))
        property->SetBool(true);
}

void CItemObject::OnLoad()
{
    CGameObject::OnLoad();
    std::vector<std::weak_ptr<CItemObject>>& objects = ItemObjects();
    // Entries of objects gone without their destroy step are dropped; the order stays.
    std::erase_if(objects, [](const std::weak_ptr<CItemObject>& entry) { return entry.expired(); });
    std::shared_ptr<CItemObject> self = SelfAs<CItemObject>();
    objects.push_back(self);
    if (std::shared_ptr<CItem> item = GetReferencedItem())
        item->SetItemObject(self);
}

void CItemObject::Destroy()
{
    std::vector<std::weak_ptr<CItemObject>>& objects = ItemObjects();
    auto entry = std::find_if(objects.begin(), objects.end(), [this](const std::weak_ptr<CItemObject>& object) {
        return object.lock().get() == this;
    });
    if (entry != objects.end())
        objects.erase(entry);
    CGameObject::Destroy();
}

} // namespace Kelvo
