// The slot of the inventory bar that holds one item: it shows the item's
// icon, a counter for items of several parts or instances and a particle
// when an item docks; it offers the "Hand" cursor and the item's name while
// the pointer is over a takeable item, and hands clicks, drops, drags and
// grabs on to the inventory.
#pragma once

#include "core/reflection/Reference.h"
#include "game/items/HeldItemGestures.h"
#include "game/items/Item.h"
#include "game/items/ItemInventory.h"
#include "game/items/SlotBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CInventory;
class CItem;
class IGfxText2D;

class CInventorySlot : public cHeldItemGestures<CSlotBase>, public IItemSlot
{
    KELVO_DECLARE_CLASS(CInventorySlot, CSlotBase)

public:
    static constexpr int32_t kHoverCursorPriority = 11;
    static constexpr const char* kHoverCursor = "Hand";
    static constexpr const char* kDockParticlePrefix = "____ITEM__DOCK__PARTCLE_";

    CInventorySlot();
    ~CInventorySlot() override;

    // "Item", empty when unset or gone.
    std::shared_ptr<CItem> GetItem() const;
    // The bar the slot is in, when it is the inventory.
    std::shared_ptr<CInventory> GetInventory() const;
    // The icon, then the counter.
    void RefreshItemDisplay() override;
    void UpdateCounter();
    // The counter into the slot's bottom-right corner, "Counter Offset" in from it.
    virtual void PlaceCounter();
    // A copy of the inventory's "Flight end Particle", played on the slot.
    void PlayDockParticle() override;
    // The player takes the slot's item.
    virtual void UseObject(bool flag);
    // The player drops the held item on the slot.
    virtual void UseOnObject(const std::shared_ptr<CItem>& item);
    // True when the slot holds the item now (also when it held it already).
    bool AssignItem(const std::shared_ptr<CItem>& item);
    // Empty when the slot was empty; compact closes the gap in the strip.
    std::shared_ptr<CItem> TakeItem(bool compact);
    bool SwapItems(const std::shared_ptr<CInventorySlot>& other);
    // The uniform scale that shrinks the item to its inventory icon.
    vec2 GetItemFitScale(const std::shared_ptr<CItem>& item);
    bool IsItemInFlight();
    bool HasItem() override { return GetItem() != nullptr; }
    // The item stays where it is owned; this slot no longer shows or counts it.
    void ForgetContent() override;
    const vec2& GetCounterOffset() const { return m_CounterOffset; }
    const std::shared_ptr<IGfxText2D>& GetCounterText() const { return m_Counter; }

    void Update(float seconds) override;
    void PrepareRender() override;
    bool LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text) override;
    void OnHierarchyActivated() override;
    void OnVisibilityChanged() override;
    void Destroy() override;
    std::shared_ptr<CItem> GetGestureItem() override { return GetItem(); }
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    // The reflected "UseObject" and "UseOnObject".
    void UseObjectByName(bool flag) { UseObject(flag); }
    void UseOnObjectByName(const std::shared_ptr<CItem>& item) { UseOnObject(item); }
    // An item in the slot that may be taken now.
    std::shared_ptr<CItem> TakeableItem() const;
    // The inventory when its items may be taken now.
    std::shared_ptr<CInventory> EnabledInventory() const;
    // A takeable item in a slot at rest.
    bool IsTakeable() const;
    void ShowCounterByRule();
    // While the item may be taken and none is held: the "Hand" cursor and
    // the item's name.
    void ShowTakeableHover();

    bool m_ContentFlight = false;
    reference_ptr<CItem> m_Item;
    vec2 m_CounterOffset{0.0f, 0.0f};
    std::shared_ptr<IGfxText2D> m_Counter;
    bool m_CounterPending = true;
    // Whether the last frame found the slot's item could be grabbed.
    bool m_WasGrabbable = false;
    // The mouse is over the slot (between its enter and its leave).
    bool m_Hovered = false;
};

} // namespace Kelvo
