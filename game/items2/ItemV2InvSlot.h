// An item owner that sits in an inventory of the second item model: its
// item is dragged and grabbed out rather than clicked, and it tells the
// inventory when an item settles in it.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items2/ItemV2Owner.h"

#include <memory>

namespace Kelvo {

class CItemV2Inventory;

class CItemV2InvSlot : public CItemV2Owner
{
    KELVO_DECLARE_CLASS(CItemV2InvSlot, CItemV2Owner)

public:
    CItemV2InvSlot();
    ~CItemV2InvSlot() override;

    // A click on an item lying in the inventory sends it nowhere.
    void OnWidgetClicked(const std::shared_ptr<CItemV2Widget>&) override {}
    void FitWidget(const std::shared_ptr<CItemV2Widget>& widget) override;
    // Only while empty; an instance still held elsewhere may come.
    bool CanDrop(const std::shared_ptr<CItemV2Instance>& instance) override;
    bool Take(const std::shared_ptr<CItemV2Instance>& instance, bool fly) override;
    bool DropInstance(const std::shared_ptr<CItemV2Instance>& instance) override;
    int GetAppearanceState() override { return 2; }
    virtual void SetInventory(const std::shared_ptr<CItemV2Inventory>& inventory);

    std::shared_ptr<CItemV2Inventory> GetInventory() const;

private:
    reference_ptr<CItemV2Inventory> m_Inventory;
};

} // namespace Kelvo
