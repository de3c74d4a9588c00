// A slot of an inventory bar. Placed in the object tree it registers with the
// nearest bar above it (again on every re-parenting); when its map is
// activated it makes the child panel that shows the picture of its content.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/MovablePanel.h"

#include <memory>
#include <string>

namespace Kelvo {

class CInventoryBase;

// A child panel of that name and the owner's size, taking no input and
// blending its picture normally, on which slots and item boxes show their
// item; empty without a map or when the map makes none.
std::shared_ptr<CPanel> MakeItemDisplayPanel(CHierarchyObject2D& owner, const char* name);

class CSlotBase : public CMovablePanel
{
    KELVO_DECLARE_CLASS(CSlotBase, CMovablePanel)

public:
    static constexpr const char* kDisplayPanelName = "__Slot_Display_Panel";

    CSlotBase();
    ~CSlotBase() override;

    virtual bool HasItem() { return false; }
    // Drops what the slot holds without handing it anywhere: a copy made of a
    // filled slot must not claim its original's item.
    virtual void ForgetContent() {}
    // Empty when unset or gone.
    virtual std::shared_ptr<CPanel> GetDisplayPanel();
    // Shows the texture in the display panel; an empty name hides the panel.
    virtual void SetDisplayImage(const std::string& textureName);

    void OnHierarchyActivated() override;
    // The link-storing form, which every attach and move of the map runs.
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    using CMovablePanel::SetParent;
    void Destroy() override;

    // Empty when the slot is in no bar.
    std::shared_ptr<CInventoryBase> GetOwner() const { return m_Owner.lock(); }

private:
    void LeaveOwner();

    std::weak_ptr<CInventoryBase> m_Owner;
    reference_ptr<CPanel> m_DisplayPanel;
};

} // namespace Kelvo
