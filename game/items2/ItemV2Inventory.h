// The inventory of the second item model: a widget that names the template
// its slots are copied from, knows the layout they stand in and takes the
// instances item owners send it. The plain inventory takes nothing; the
// hidden-object inventory gives the hooks their behaviour.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Widget.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CItemInvSlotsLayout;
class CItemV2Instance;

class CItemV2Inventory : public CWidget
{
    KELVO_DECLARE_CLASS(CItemV2Inventory, CWidget)

public:
    CItemV2Inventory();
    ~CItemV2Inventory() override;

    virtual void OnItemArrived(const std::shared_ptr<CItemV2Instance>&) {}
    virtual bool CanAcceptInstance(const std::shared_ptr<CItemV2Instance>&) { return false; }
    virtual bool AddInstance(const std::shared_ptr<CItemV2Instance>&, bool /*fly*/) { return false; }
    // Appends the instance of every layout slot that holds one; true when any came.
    virtual bool CollectInstances(std::vector<std::shared_ptr<CItemV2Instance>>& out);
    virtual bool IsReady() { return true; }

    // "Slot Template"; without one a far-off green panel is made once and kept.
    std::shared_ptr<CWidget> GetSlotTemplate();
    std::shared_ptr<CItemInvSlotsLayout> GetLayout() const;

protected:
    void SetLayout(const std::shared_ptr<CItemInvSlotsLayout>& layout);

private:
    reference_ptr<CWidget> m_SlotTemplate;
    reference_ptr<CItemInvSlotsLayout> m_Layout;
};

} // namespace Kelvo
