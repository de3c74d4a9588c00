// An inventory slot of an interactive hidden-object scene: it lists one
// definition, shows its help picture and name while it waits, accepts only
// an instance of that definition, and becomes free again when its item
// leaves or is destroyed.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items2/ItemV2InvSlot.h"

#include <memory>

namespace Kelvo {

class CIHOSItemDef;
class CItemV2Appearance;

class CIHOSItemSlot : public CItemV2InvSlot
{
    KELVO_DECLARE_CLASS(CIHOSItemSlot, CItemV2InvSlot)

public:
    CIHOSItemSlot();
    ~CIHOSItemSlot() override;

    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    // The found item replaces the help picture.
    void FitWidget(const std::shared_ptr<CItemV2Widget>& widget) override;
    // Frees the slot and refills the inventory's slots.
    void OnInstanceDestroyed(const std::shared_ptr<CItemV2Instance>& instance) override;
    bool CanAccept(const std::shared_ptr<CItemV2Instance>& instance, bool ignoreHeld, bool ignoreOtherOwner) override;
    // Found items come only through the inventory.
    bool CanDrop(const std::shared_ptr<CItemV2Instance>&) override { return false; }
    // A successful hand-over frees the slot without a refill.
    bool TransferTo(const std::shared_ptr<CItemV2Instance>& instance, const std::shared_ptr<CItemV2Owner>& target,
                    bool fly, bool allowSwap) override;
    virtual void DropHelpAppearance();

    // Shows a copy of the definition's state-3 appearance scaled to the slot.
    void SetDefinition(const std::shared_ptr<CIHOSItemDef>& definition);
    std::shared_ptr<CIHOSItemDef> GetSlotDefinition() const;
    std::shared_ptr<CItemV2Appearance> GetHelpAppearance() const;

private:
    reference_ptr<CIHOSItemDef> m_Definition;
    reference_ptr<CItemV2Appearance> m_HelpAppearance;
};

} // namespace Kelvo
