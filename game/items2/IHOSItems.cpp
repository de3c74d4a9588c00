#include "game/items2/IHOSItems.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/items2/IHOSInventory.h"
#include "game/items2/IHOSItemSlot.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CIHOSItemDef, 0)
KELVO_REGISTER_CLASS(CIHOSItemInstance, 0)

bool CIHOSItemDef::DeclareClass(CClassDeclaration<CIHOSItemDef>& c)
{
    using C = CIHOSItemDef;
    c.Field<&C::m_Listed>("Listed");
    return true;
}

bool CIHOSItemInstance::DeclareClass(CClassDeclaration<CIHOSItemInstance>& c)
{
    using C = CIHOSItemInstance;
    c.Field<&C::m_AssignedToSlot>("Assigned To Slot").Flags(FIELD_FLAG_MARKED);
    return true;
}

std::shared_ptr<CIHOSInventory> FirstIHOSInventory(const std::shared_ptr<IHierarchy>& map)
{
    if (!map)
        return nullptr;
    std::shared_ptr<IHierarchyObjectCollection> found = map->FindObjectsByType(CIHOSInventory::GetStaticTypeInfo());
    if (!found || found->GetCount() == 0)
        return nullptr;
    return std::dynamic_pointer_cast<CIHOSInventory>(found->GetAt(0));
}

CIHOSItemDef::CIHOSItemDef() = default;

CIHOSItemDef::~CIHOSItemDef() = default;

std::shared_ptr<CItemV2Instance> CIHOSItemDef::NewInstanceObject()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return nullptr;
    return std::dynamic_pointer_cast<CItemV2Instance>(
        map->CreateObjectEx("__ItemV2Instance", "CIHOSItemInstance", GetSelf()));
}

CIHOSItemInstance::CIHOSItemInstance() = default;

CIHOSItemInstance::~CIHOSItemInstance() = default;

std::shared_ptr<CItemV2Inventory> CIHOSItemInstance::FindInventory()
{
    return FirstIHOSInventory(GetHierarchy());
}

bool CIHOSItemInstance::IsExcludedFromHintUse()
{
    return !std::dynamic_pointer_cast<CIHOSItemSlot>(GetOwner());
}

bool CIHOSItemInstance::CanBePicked()
{
    std::shared_ptr<CIHOSInventory> inventory = FirstIHOSInventory(GetHierarchy());
    return inventory && inventory->CanAcceptInstance(SelfAs<CItemV2Instance>());
}

} // namespace Kelvo
