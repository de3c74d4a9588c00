// The container an inventory of the second item model lays its slots out
// in: it takes the inventory's size, ignores input and keeps the slot owners
// in slot order. The plain layout builds no slots.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Widget.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CItemV2Inventory;
class CItemV2Owner;

class CItemInvSlotsLayout : public CWidget
{
    KELVO_DECLARE_CLASS(CItemInvSlotsLayout, CWidget)

public:
    CItemInvSlotsLayout();
    ~CItemInvSlotsLayout() override;

    // False, storing nothing else, for an empty inventory.
    virtual bool SetInventory(const std::shared_ptr<CItemV2Inventory>& inventory);
    // Forgets the inventory and hands every slot to the project for removal.
    virtual void ClearSlots();
    virtual bool BuildSlots() { return false; }
    virtual void OnSlotsFilled() {}
    virtual std::vector<reference_ptr<CItemV2Owner>>& GetSlots() { return m_Slots; }

    std::shared_ptr<CItemV2Inventory> GetInventory() const;

private:
    reference_ptr<CItemV2Inventory> m_Inventory;
    std::vector<reference_ptr<CItemV2Owner>> m_Slots;
};

} // namespace Kelvo
