#include "game/items2/ItemInvSlotsLayout.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Inventory.h"
#include "game/items2/ItemV2Owner.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemInvSlotsLayout, 0)

bool CItemInvSlotsLayout::DeclareClass(CClassDeclaration<CItemInvSlotsLayout>& c)
{
    using C = CItemInvSlotsLayout;
    c.Field<&C::m_Inventory>("Inventory").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Slots>("Slots").Flags(FIELD_FLAG_MARKED);
    return true;
}

CItemInvSlotsLayout::CItemInvSlotsLayout() = default;

CItemInvSlotsLayout::~CItemInvSlotsLayout() = default;

bool CItemInvSlotsLayout::SetInventory(const std::shared_ptr<CItemV2Inventory>& inventory)
{
    if (!inventory) {
        m_Inventory.Reset();
        return false;
    }
    m_Inventory = reference_ptr<CItemV2Inventory>(inventory);
    SetWidth(inventory->GetWidth());
    SetHeight(inventory->GetHeight());
    SetNoInput(true);
    return true;
}

void CItemInvSlotsLayout::ClearSlots()
{
    m_Inventory.Reset();
    // Deferred: a caller may still be walking the slot that started this.
    for (const reference_ptr<CItemV2Owner>& reference : m_Slots)
        if (std::shared_ptr<CItemV2Owner> slot = reference.Get())
            if (std::shared_ptr<IHierarchy> map = slot->GetHierarchy())
                map->ForwardToProject(slot);
    m_Slots.clear();
}

std::shared_ptr<CItemV2Inventory> CItemInvSlotsLayout::GetInventory() const
{
    return m_Inventory.Get();
}

} // namespace Kelvo
