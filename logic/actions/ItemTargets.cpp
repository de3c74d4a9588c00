#include "logic/actions/ItemTargets.h"

#include "core/base/WeakServiceSlot.h"

namespace Kelvo {

void SetPlayerInventory(const std::shared_ptr<IPlayerInventory>& inventory)
{
    WeakServiceSlot<IPlayerInventory>() = inventory;
}

std::shared_ptr<IPlayerInventory> GetPlayerInventory()
{
    return WeakServiceSlot<IPlayerInventory>().lock();
}

std::shared_ptr<CHierarchyObject> GetHeldItem()
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    return inventory ? inventory->GetSelectedItem() : nullptr;
}

void SetItemV2Instances(const std::shared_ptr<IItemV2Instances>& instances)
{
    WeakServiceSlot<IItemV2Instances>() = instances;
}

std::shared_ptr<IItemV2Instances> GetItemV2Instances()
{
    return WeakServiceSlot<IItemV2Instances>().lock();
}

} // namespace Kelvo
