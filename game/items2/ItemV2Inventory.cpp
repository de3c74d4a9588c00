#include "game/items2/ItemV2Inventory.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemInvSlotsLayout.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Owner.h"
#include "widgets/Panel.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Inventory, 0)

bool CItemV2Inventory::DeclareClass(CClassDeclaration<CItemV2Inventory>& c)
{
    using C = CItemV2Inventory;
    c.Field<&C::m_SlotTemplate>("Slot Template");
    return true;
}

CItemV2Inventory::CItemV2Inventory() = default;

CItemV2Inventory::~CItemV2Inventory() = default;

bool CItemV2Inventory::CollectInstances(std::vector<std::shared_ptr<CItemV2Instance>>& out)
{
    std::shared_ptr<CItemInvSlotsLayout> layout = GetLayout();
    if (!layout)
        return false;
    bool appended = false;
    for (const reference_ptr<CItemV2Owner>& reference : layout->GetSlots()) {
        std::shared_ptr<CItemV2Owner> slot = reference.Get();
        if (std::shared_ptr<CItemV2Instance> instance = slot ? slot->GetItemInstance() : nullptr) {
            out.push_back(instance);
            appended = true;
        }
    }
    return appended;
}

std::shared_ptr<CWidget> CItemV2Inventory::GetSlotTemplate()
{
    if (std::shared_ptr<CWidget> chosen = m_SlotTemplate.Get())
        return chosen;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto panel = map ? std::dynamic_pointer_cast<CPanel>(map->CreateObjectEx("_Slot_Template", "CPanel", GetSelf()))
                     : nullptr;
    if (!panel)
        return nullptr;
    panel->SetWidth(100.0f);
    panel->SetHeight(100.0f);
    panel->SetPivotInCenter(true);
    panel->SetNoInput(true);
    panel->SetTextureName("_whiteTex.png");
    panel->SetColor(color{0.0f, 1.0f, 0.0f, 1.0f});
    // Far outside the screen: only its copies are meant to be seen.
    panel->SetPosition({-1000.0f, -1000.0f});
    m_SlotTemplate = reference_ptr<CWidget>(panel);
    return panel;
}

void CItemV2Inventory::SetLayout(const std::shared_ptr<CItemInvSlotsLayout>& layout)
{
    if (layout)
        m_Layout = reference_ptr<CItemInvSlotsLayout>(layout);
    else
        m_Layout.Reset();
}

std::shared_ptr<CItemInvSlotsLayout> CItemV2Inventory::GetLayout() const
{
    return m_Layout.Get();
}

} // namespace Kelvo
