// One concrete item of the second item model, made from a definition. It is
// held by at most one owner and shown by one widget. Two process-wide
// references name the instance scripts act on: the current one (an item in
// use) and the dragged one (an item widget carried by the pointer).
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"
#include "logic/conditions/ConditionTargets.h"

#include <memory>
#include <string>

namespace Kelvo {

class CItemV2Def;
class CItemV2Owner;
class CItemV2Widget;
class CItemV2Inventory;

class CItemV2Instance : public CHierarchyObject, public IItemV2InstanceDefinition
{
    KELVO_DECLARE_CLASS(CItemV2Instance, CHierarchyObject)

public:
    CItemV2Instance();
    ~CItemV2Instance() override;

    // False, changing nothing, for an empty definition or when one is bound already.
    virtual bool SetDefinition(const std::shared_ptr<CItemV2Def>& definition);
    virtual bool AcceptObject(const std::shared_ptr<CHierarchyObject>&) { return false; }
    virtual bool OfferObject(const std::shared_ptr<CHierarchyObject>&) { return false; }
    virtual bool IsAlive() { return m_IsAlive; }
    virtual std::shared_ptr<CItemV2Def> GetItemDefinition();
    virtual std::shared_ptr<CItemV2Owner> GetOwner();
    // The definition's "Item Name"; an empty text without a definition.
    virtual const std::string& GetItemName();
    virtual bool CanBePicked() { return true; }
    // Whether the hint search leaves the instance out when it looks for an
    // item to use on an object: an ordinary instance is left out.
    virtual bool IsExcludedFromHintUse() { return true; }
    virtual void SetOwner(const std::shared_ptr<CItemV2Owner>& owner);
    // The first inventory of the instance's map; empty when it has none.
    virtual std::shared_ptr<CItemV2Inventory> FindInventory();
    virtual void MakeCurrent();
    virtual void ClearCurrent();

    // The condition catalogue's view of "Definition".
    std::shared_ptr<CHierarchyObject> GetDefinition() override;

    // Made below the instance when asked to and missing; empty when that fails.
    std::shared_ptr<CItemV2Widget> GetWidget(bool create);

    // The dragged instance while it resolves, else the current one.
    static std::shared_ptr<CItemV2Instance> GetActiveInstance();
    static std::shared_ptr<CItemV2Instance> GetCurrentInstance();
    static void ClearCurrentInstance();
    static std::shared_ptr<CItemV2Instance> GetDraggedInstance();
    static void SetDraggedInstance(const std::shared_ptr<CItemV2Instance>& instance);
    // Takes the instance out of the game: the references to it are cleared,
    // its owner is told, its widget goes to the project for removal after
    // the running input handler and the instance leaves its map at once.
    static void DestroyItemInstance(const std::shared_ptr<CItemV2Instance>& instance);

private:
    reference_ptr<CItemV2Def> m_Definition;
    reference_ptr<CItemV2Widget> m_Widget;
    reference_ptr<CItemV2Owner> m_ItemOwner;
    bool m_IsAlive = false;
};

// "__ItemV2Instance_%X_%X_%X_%X" from the first four 32-bit words of the id as stored.
std::string ItemV2InstanceName(const MESK_GUID& id);

} // namespace Kelvo
