// What item owners need of the second item model's inventory: it takes an
// instance sent to it. The inventory class implements it; owners reach it
// through the instance (CItemV2Instance::FindInventory).
#pragma once

#include <memory>

namespace Kelvo {

class CItemV2Instance;

class IItemV2Inventory
{
public:
    virtual ~IItemV2Inventory() = default;
    virtual bool AddInstance(const std::shared_ptr<CItemV2Instance>& instance, bool fly) = 0;
};

// The registered name under which the inventory class is searched for.
inline constexpr const char* kItemV2InventoryClass = "CItemV2Inventory";

} // namespace Kelvo
