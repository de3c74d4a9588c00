// What the item and inventory actions need of the items, item boxes, game
// objects and inventories. Those subsystems implement these interfaces on
// their classes; the actions find the classes by their registered names
// (given at each interface) and then call through the interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;

enum EPickUpFlags : uint32_t
{
    PICKUP_INSTANT = 0x2,
    PICKUP_FROM_CURSOR = 0x4,
    // The ordinary collection, when neither of the two above is asked.
    PICKUP_COLLECT = 0x8,
    PICKUP_CUSTOM_TEXTURE = 0x10,
};

struct SPickUpRequest
{
    uint32_t m_Flags = 0;
    std::shared_ptr<CHierarchyObject> m_Object;
    std::string m_Texture;
};

// "CItem"
class IPickableItem
{
public:
    virtual ~IPickableItem() = default;
    virtual bool IsCollectable() = 0;
    virtual void PickUp(const SPickUpRequest& request) = 0;
    // The "Item name" text.
    virtual std::string GetItemName() = 0;
};

// "CItemObject": an object in a location that gives an item.
class IItemSource
{
public:
    virtual ~IItemSource() = default;
    // Empty when it holds none.
    virtual std::shared_ptr<CHierarchyObject> GetItem() = 0;
    virtual void OnPickup(bool instant) = 0;
};

// "CItemBox"
class IItemBoxSlot
{
public:
    virtual ~IItemBoxSlot() = default;
    // False when the item does not fit.
    virtual bool PlaceItem(const std::shared_ptr<CHierarchyObject>& item) = 0;
};

// "CGameObject"
class IDeactivatable
{
public:
    virtual ~IDeactivatable() = default;
    virtual void Deactivate() = 0;
};

// The game-wide inventory and its bar.
class IPlayerInventory
{
public:
    virtual ~IPlayerInventory() = default;
    // The item in the player's hand; empty when none.
    virtual std::shared_ptr<CHierarchyObject> GetSelectedItem() = 0;
    // Takes the item out of the hand when held and uses one instance of it up.
    virtual void InventoryDeselectItem(const std::shared_ptr<CHierarchyObject>& item) = 0;
    virtual void DropSelected(bool flag) = 0;
    // The bar stays blocked while any blocker remains.
    virtual void Block(const std::shared_ptr<CHierarchyObject>& blocker) = 0;
    virtual void Unblock(const std::shared_ptr<CHierarchyObject>& blocker) = 0;
    virtual void Close() = 0;
    virtual void Freeze(bool freeze, bool asSlidIn) = 0;
    virtual void SetAutoHiding(bool enable) = 0;
    // The bar shown or hidden whole, as the HUD's inventory mode asks.
    virtual void FullShow() = 0;
    virtual void FullHide() = 0;
    // The label font of the new-object panel; empty when there is no panel
    // or its font is unknown.
    virtual std::string GetItemLabelFontName() = 0;
};

// The inventory registers itself while it exists; empty otherwise.
void SetPlayerInventory(const std::shared_ptr<IPlayerInventory>& inventory);
std::shared_ptr<IPlayerInventory> GetPlayerInventory();
// The item in the player's hand; empty without an inventory or a held item.
std::shared_ptr<CHierarchyObject> GetHeldItem();

// The second item system's current instance.
class IItemV2Instances
{
public:
    virtual ~IItemV2Instances() = default;
    // Empty when there is none.
    virtual std::shared_ptr<CHierarchyObject> GetCurrentItemV2Instance() = 0;
    virtual void DestroyItemV2Instance(const std::shared_ptr<CHierarchyObject>& instance) = 0;
};

void SetItemV2Instances(const std::shared_ptr<IItemV2Instances>& instances);
std::shared_ptr<IItemV2Instances> GetItemV2Instances();

// "CIHOSInstance": an inventory hidden-object scene.
class IInventoryHOScene
{
public:
    virtual ~IInventoryHOScene() = default;
    // False when it is running or finished already.
    virtual bool Start() = 0;
    virtual void Finish() = 0;
};

// "CIHOSInventory"
class IInventoryHOBar
{
public:
    virtual ~IInventoryHOBar() = default;
    virtual void Close() = 0;
};

} // namespace Kelvo
