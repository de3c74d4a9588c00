#include "logic/actions/ItemTargets.h"

#include "core/base/WeakServiceSlot.h"

#include <algorithm>

namespace Kelvo {

void SetPlayerInventory(const std::shared_ptr<IPlayerInventory>& inventory)
{
    WeakServiceSlot<IPlayerInventory>() = inventory;
}

std::shared_ptr<IPlayerInventory> GetPlayerInventory()
{
    return WeakServiceSlot<IPlayerInventory>().lock();
}

bool MatchesGoodItemPattern(const std::string& pattern, const std::string& itemName)
{
    if (pattern.empty() || itemName.empty())
        return false;
    const size_t shorter = std::min(pattern.size(), itemName.size());
    return pattern.compare(0, shorter, itemName, 0, shorter) == 0;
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
