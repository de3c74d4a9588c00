#include "game/items2/ItemV2InvSlot.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Inventory.h"
#include "game/items2/ItemV2Widget.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2InvSlot, 0)

bool CItemV2InvSlot::DeclareClass(CClassDeclaration<CItemV2InvSlot>& c)
{
    using C = CItemV2InvSlot;
    c.Field<&C::m_Inventory>("Inventory").Flags(FIELD_FLAG_MARKED);
    return true;
}

CItemV2InvSlot::CItemV2InvSlot() = default;

CItemV2InvSlot::~CItemV2InvSlot() = default;

void CItemV2InvSlot::SetInventory(const std::shared_ptr<CItemV2Inventory>& inventory)
{
    if (inventory)
        m_Inventory = reference_ptr<CItemV2Inventory>(inventory);
    else
        m_Inventory.Reset();
}

void CItemV2InvSlot::FitWidget(const std::shared_ptr<CItemV2Widget>& widget)
{
    CItemV2Owner::FitWidget(widget);
    std::shared_ptr<CItemV2Inventory> inventory = GetInventory();
    if (widget && inventory)
        inventory->OnItemArrived(widget->GetInstance());
}

bool CItemV2InvSlot::CanDrop(const std::shared_ptr<CItemV2Instance>& instance)
{
    return CanAccept(instance, false, true);
}

bool CItemV2InvSlot::Take(const std::shared_ptr<CItemV2Instance>& instance, bool fly)
{
    if (!CItemV2Owner::Take(instance, fly))
        return false;
    if (std::shared_ptr<CItemV2Widget> widget = GetItemWidget()) {
        widget->SetAllowClick(false);
        widget->SetAllowDrag(true);
        widget->SetAllowGrab(true);
    }
    return true;
}

bool CItemV2InvSlot::DropInstance(const std::shared_ptr<CItemV2Instance>& instance)
{
    if (!CanDrop(instance))
        return false;
    if (std::shared_ptr<CItemV2Owner> owner = instance ? instance->GetOwner() : nullptr)
        return owner->TransferTo(instance, SelfAs<CItemV2Owner>(), true, false);
    return Take(instance, true);
}

std::shared_ptr<CItemV2Inventory> CItemV2InvSlot::GetInventory() const
{
    return m_Inventory.Get();
}

} // namespace Kelvo
