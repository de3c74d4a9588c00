// A place that holds one item instance of the second item model: the base of
// pickups, inventory slots and hidden-object item slots. The owner keeps the
// instance and its widget below itself and hands them on to other owners.
// The slot is the plain owner that maps place.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/ObjectStateTargets.h"
#include "widgets/Widget.h"

#include <memory>

namespace Kelvo {

class CItemV2Def;
class CItemV2Instance;
class CItemV2Widget;

class CItemV2Owner : public CWidget, public IItemOwnerActivation
{
    KELVO_DECLARE_CLASS(CItemV2Owner, CWidget)

public:
    CItemV2Owner();
    ~CItemV2Owner() override;

    // A click on the held instance's widget sends it to the inventory.
    virtual void OnWidgetClicked(const std::shared_ptr<CItemV2Widget>& widget);
    // Snaps the widget into the owner with the owner's appearance state.
    virtual void FitWidget(const std::shared_ptr<CItemV2Widget>& widget);
    virtual void OnInstanceDestroyed(const std::shared_ptr<CItemV2Instance>&) {}
    virtual bool CanAccept(const std::shared_ptr<CItemV2Instance>& instance, bool ignoreHeld, bool ignoreOtherOwner);
    virtual bool CanAcceptInstance(const std::shared_ptr<CItemV2Instance>& instance);
    // "Active" and visible in the tree.
    virtual bool IsUsable();
    virtual bool CanPick() { return false; }
    virtual bool CanDrop(const std::shared_ptr<CItemV2Instance>&) { return false; }
    virtual bool IsHintable() { return false; }
    // Moves the instance and its widget (made on first need) below the owner;
    // the widget flies in or snaps into place.
    virtual bool Take(const std::shared_ptr<CItemV2Instance>& instance, bool fly);
    // Hands the held instance to the target; with allowSwap the target's
    // instance comes here first.
    virtual bool TransferTo(const std::shared_ptr<CItemV2Instance>& instance, const std::shared_ptr<CItemV2Owner>& target,
                            bool fly, bool allowSwap);
    virtual bool Pick() { return false; }
    virtual bool DropInstance(const std::shared_ptr<CItemV2Instance>&) { return false; }
    virtual bool SendToInventory(bool fly);
    virtual bool IsActive() { return m_Active; }
    // The close-up content holding the owner is the open one and is active.
    virtual bool IsInOpenZoom();
    void SetActive(bool active) override;
    virtual void PrepareInstance() {}
    virtual std::shared_ptr<CItemV2Instance> GetItemInstance();
    virtual std::shared_ptr<CItemV2Widget> GetItemWidget();
    virtual std::shared_ptr<CItemV2Def> GetDefinition();
    virtual bool HasInstance();
    virtual int GetAppearanceState() { return 1; }

protected:
    void ForgetItemWidget() { m_ItemWidget.Reset(); }

private:
    // Renames the object when another child of the owner bears its name.
    void MakeRoomFor(const std::shared_ptr<CHierarchyObject>& object);

    bool m_Active = true;
    reference_ptr<CItemV2Instance> m_ItemInstance;
    reference_ptr<CItemV2Widget> m_ItemWidget;
};

class CItemV2Slot : public CItemV2Owner
{
    KELVO_DECLARE_CLASS(CItemV2Slot, CItemV2Owner)

public:
    CItemV2Slot();
    ~CItemV2Slot() override;
};

} // namespace Kelvo
