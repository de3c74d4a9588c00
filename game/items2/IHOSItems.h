// The definitions and instances of an interactive hidden-object scene's
// items: a definition may be kept off the list of items to find, and an
// instance may be picked only while a slot of the scene's inventory waits
// for its definition.
#pragma once

#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"

#include <memory>

namespace Kelvo {

class CIHOSInventory;

class CIHOSItemDef : public CItemV2Def
{
    KELVO_DECLARE_CLASS(CIHOSItemDef, CItemV2Def)

public:
    CIHOSItemDef();
    ~CIHOSItemDef() override;

    std::shared_ptr<CItemV2Instance> NewInstanceObject() override;
    virtual void SetListed(bool listed) { m_Listed = listed; }
    virtual bool IsListed() { return m_Listed; }

private:
    bool m_Listed = true;
};

class CIHOSItemInstance : public CItemV2Instance
{
    KELVO_DECLARE_CLASS(CIHOSItemInstance, CItemV2Instance)

public:
    CIHOSItemInstance();
    ~CIHOSItemInstance() override;

    // Only while some slot lists the definition and is empty.
    bool CanBePicked() override;
    // Its owner decides: a found item, held in a slot of the scene's
    // inventory, may be hinted for use.
    bool IsExcludedFromHintUse() override;
    // The first hidden-object inventory of the instance's map.
    std::shared_ptr<CItemV2Inventory> FindInventory() override;

    bool IsAssignedToSlot() const { return m_AssignedToSlot; }
    void SetAssignedToSlot() { m_AssignedToSlot = true; }

private:
    bool m_AssignedToSlot = false;
};

// The first object of that class in the map; empty when it has none.
std::shared_ptr<CIHOSInventory> FirstIHOSInventory(const std::shared_ptr<IHierarchy>& map);

} // namespace Kelvo
