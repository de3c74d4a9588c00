// The inventory a running interactive hidden-object scene is attached to:
// it makes the slot layout, gives the slots the definitions of listed items
// and routes the found instances into them. Its layout builds one template
// copy with an item slot per item to find.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items2/ItemInvSlotsLayout.h"
#include "game/items2/ItemV2Inventory.h"
#include "logic/actions/ItemTargets.h"

#include <memory>

namespace Kelvo {

class CIHOSInstance;

class CIHOSInventory : public CItemV2Inventory, public IInventoryHOBar
{
    KELVO_DECLARE_CLASS(CIHOSInventory, CItemV2Inventory)

public:
    CIHOSInventory();
    ~CIHOSInventory() override;

    void OnHierarchyActivated() override;
    // Suspends the attached scene: it keeps the layout.
    void OnHierarchyDeactivated() override;
    void OnItemArrived(const std::shared_ptr<CItemV2Instance>& instance) override;
    bool CanAcceptInstance(const std::shared_ptr<CItemV2Instance>& instance) override;
    bool AddInstance(const std::shared_ptr<CItemV2Instance>& instance, bool fly) override;
    bool IsReady() override { return static_cast<bool>(GetScene()); }
    virtual bool AttachScene(const std::shared_ptr<CIHOSInstance>& scene);
    // Gives free slots the definitions of listed, unassigned pickup items.
    virtual void FillSlots();
    virtual int GetItemsCount();
    // Ends the attached scene and removes its slots.
    void Close() override;

    std::shared_ptr<CIHOSInstance> GetScene() const;

private:
    void Forget();

    reference_ptr<CIHOSInstance> m_Scene;
};

class CIHOSSlotsLayout : public CItemInvSlotsLayout
{
    KELVO_DECLARE_CLASS(CIHOSSlotsLayout, CItemInvSlotsLayout)

public:
    CIHOSSlotsLayout();
    ~CIHOSSlotsLayout() override;

    // Template copies "__Slot_%03d" spread along the inventory, each with an "InvItemSlot".
    bool BuildSlots() override;
};

} // namespace Kelvo
