#include "game/items/NewObjectPanel.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/Scenario.h"
#include "widgets/BaseLabel.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CNewObjectPanel, 0)

namespace {

constexpr const char* kLegacyUncollectedPrefix = "Uncollected";
const vec2 kScreenCentre{512.0f, 384.0f};

} // namespace

bool CNewObjectPanel::DeclareClass(CClassDeclaration<CNewObjectPanel>& c)
{
    using C = CNewObjectPanel;
    c.Field<&C::m_ItemSlot>("Item slot").Describe("Select the container which will serve as a slot for the Item.");
    c.Field<&C::m_AllowMultiple>("Allow multiple objects")
        .Describe("Indicates that the slot can contain more than one Item.");
    c.Field<&C::m_NameLabel>("Item name label").Describe("Select the label for item name.");
    c.Field<&C::m_FadeIn>("Fade In Scenario");
    c.Field<&C::m_FadeOut>("Fade Out Scenario");
    c.Field<&C::m_Uncollected>("Uncollected").Flags(FIELD_FLAG_MARKED);
    c.Function("DropToInventory", &C::DropToInventory);
    c.Function("OnEnterItemArea", &C::OnEnterItemArea);
    c.Function("OnLeaveItemArea", &C::OnLeaveItemArea);
    return true;
}

CNewObjectPanel::CNewObjectPanel() = default;

CNewObjectPanel::~CNewObjectPanel() = default;

bool CNewObjectPanel::IsToolsMap() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

std::shared_ptr<CPanel> CNewObjectPanel::GetItemSlot() const
{
    return std::dynamic_pointer_cast<CPanel>(m_ItemSlot.Get());
}

bool CNewObjectPanel::GetItemNameLabelFont(std::string& font) const
{
    std::shared_ptr<CBaseLabel> label = m_NameLabel.Get();
    if (!label)
        return false;
    font = label->GetFontName();
    return true;
}

bool CNewObjectPanel::ShowItem(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    std::shared_ptr<CPanel> slot = GetItemSlot();
    if (!slot || !item || !item->IsCollectable())
        return false;
    const bool waiting = std::any_of(m_Pending.begin(), m_Pending.end(),
                                     [&](const SPending& pending) { return pending.item.lock() == item; });
    if (waiting || (!m_AllowMultiple && !m_Pending.empty()))
        return false;
    m_Pending.push_back({item, request});
    const std::string& picture =
        (request.m_Flags & PICKUP_CUSTOM_TEXTURE) != 0 ? request.m_Texture : item->GetTextureName();
    // The slot stays where it is while its pivot moves to the picture's centre.
    const vec2 at = slot->GetGlobalPosition();
    slot->SetTextureName(picture);
    slot->SetWidth(item->GetWidth());
    slot->SetHeight(item->GetHeight());
    slot->SetPivot({item->GetWidth() * 0.5f, item->GetHeight() * 0.5f});
    slot->SetGlobalPosition(at);
    slot->SetColor(item->GetColor());
    if (std::shared_ptr<CScenario> fadeIn = m_FadeIn.Get())
        fadeIn->Play();
    m_Shown = true;
    if (std::shared_ptr<CBaseLabel> label = m_NameLabel.Get())
        label->SetTextKey(item->GetItemName());
    m_Uncollected.emplace_back(item);
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->DropSelected(false);
    PlayMechanicsSound("Item_Finding_Window_Opening");
    return true;
}

void CNewObjectPanel::DropToInventory()
{
    m_Shown = false;
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearEntry(kWindowInputFilter);
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    if (!m_Pending.empty() && inventory) {
        std::shared_ptr<CPanel> slot = GetItemSlot();
        const vec2 start = slot ? slot->GetGlobalPosition() : kScreenCentre;
        for (size_t i = 0; i < m_Pending.size();) {
            std::shared_ptr<CItem> item = m_Pending[i].item.lock();
            if (!item || !inventory->CollectItem(item)) {
                // A refused item stays waiting, and in "Uncollected".
                ++i;
                continue;
            }
            const SPickUpRequest request = m_Pending[i].request;
            m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
            auto entry = std::find_if(m_Uncollected.begin(), m_Uncollected.end(),
                                      [&](const reference_ptr<CItem>& r) { return r.GetId() == item->GetGUID(); });
            if (entry != m_Uncollected.end())
                m_Uncollected.erase(entry);
            inventory->StartPanelPickUpFlight(item, request, start);
        }
    }
    OnLeaveItemArea();
    if (std::shared_ptr<CPanel> slot = GetItemSlot())
        slot->SetTextureName("");
    if (std::shared_ptr<CScenario> fadeOut = m_FadeOut.Get())
        fadeOut->Play();
    PlayMechanicsSound("Item_Finding_Window_Closing");
}

bool CNewObjectPanel::HasPendingItems() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    const int32_t reason = map ? map->GetFinishReason() : 0;
    if ((reason & 0x4) != 0 && (reason & 0x1) == 0)
        return false;
    return !m_Pending.empty();
}

void CNewObjectPanel::OnEnterItemArea()
{
    if (!HasPendingItems())
        return;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kHandCursorPriority, "Hand");
}

void CNewObjectPanel::OnLeaveItemArea()
{
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kHandCursorPriority, "");
}

bool CNewObjectPanel::IsBusy(float& key)
{
    if (HasPendingItems())
        return true;
    return CPanel::IsBusy(key);
}

void CNewObjectPanel::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (!HasPendingItems())
        return;
    DropToInventory();
    color shade = GetColor();
    shade.a = 0.0f;
    SetColor(shade);
    SetVisible(false);
}

std::shared_ptr<CClassField> CNewObjectPanel::GetLegacyField(const std::string& name, const std::string& group,
                                                             bool& wholeValue)
{
    // Older maps kept eight separate fields "Uncollected0" to "Uncollected7".
    const size_t prefix = std::char_traits<char>::length(kLegacyUncollectedPrefix);
    if (group.empty() && name.size() == prefix + 1 && name.compare(0, prefix, kLegacyUncollectedPrefix) == 0 &&
        name[prefix] >= '0' && name[prefix] <= '7') {
        wholeValue = false;
        return FieldOf<&CNewObjectPanel::m_Uncollected>();
    }
    return CPanel::GetLegacyField(name, group, wholeValue);
}

void CNewObjectPanel::OnHierarchyActivated()
{
    CPanel::OnHierarchyActivated();
    if (m_Shown) {
        if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
            filter->AddAllowedClass("CSlotBase", kWindowInputFilter);
    }
    std::shared_ptr<CInventory> inventory = CInventory::GetInstance();
    if (!m_Restore || !inventory)
        return;
    SetVisible(false);
    // Items saved while they waited end up in the inventory as if their flights had run.
    std::vector<reference_ptr<CItem>> saved;
    saved.swap(m_Uncollected);
    for (const reference_ptr<CItem>& entry : saved) {
        if (std::shared_ptr<CItem> item = entry.Get()) {
            inventory->CollectItem(item);
            item->OnFlightStart();
            item->OnFlightEnd();
        }
    }
    m_Restore = false;
}

void CNewObjectPanel::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!IsToolsMap())
        return;
    RequestMechanicsSound("Item_Finding_Window_Opening");
    RequestMechanicsSound("Item_Finding_Window_Closing");
}

void CNewObjectPanel::OnLoad()
{
    CPanel::OnLoad();
    if (IsToolsMap())
        return;
    m_Restore = true;
    std::shared_ptr<CPanel> slot = GetItemSlot();
    if (!slot)
        return;
    for (int i = 0; i < slot->GetChildCount(); ++i)
        if (auto item = std::dynamic_pointer_cast<CItem>(slot->GetChild(i)))
            m_Pending.push_back({item, SPickUpRequest{}});
}

} // namespace Kelvo
