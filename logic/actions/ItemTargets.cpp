#include "logic/actions/ItemTargets.h"

namespace Kelvo {

namespace {

// Weak: the actions never keep the inventory alive.
std::weak_ptr<IPlayerInventory> g_Inventory;
std::weak_ptr<IItemV2Instances> g_ItemV2Instances;

} // namespace

void SetPlayerInventory(const std::shared_ptr<IPlayerInventory>& inventory)
{
    g_Inventory = inventory;
}

std::shared_ptr<IPlayerInventory> GetPlayerInventory()
{
    return g_Inventory.lock();
}

void SetItemV2Instances(const std::shared_ptr<IItemV2Instances>& instances)
{
    g_ItemV2Instances = instances;
}

std::shared_ptr<IItemV2Instances> GetItemV2Instances()
{
    return g_ItemV2Instances.lock();
}

} // namespace Kelvo
