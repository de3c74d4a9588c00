// What an item needs of the inventory and of the slot that shows it. The
// inventory and its slots implement these interfaces; an item reaches the
// inventory through the game-wide player inventory and its slot through its
// owner.
#pragma once

#include "logic/actions/ItemTargets.h"

#include <memory>

namespace Kelvo {

class CItem;

// How the new-object window took an item it was asked to show.
enum class ENewObjectWindowAnswer
{
    // The inventory has no new-object window.
    NoWindow,
    Shown,
    // Busy with another item, or it takes no more; the item goes its ordinary way.
    Refused,
};

class IItemInventory
{
public:
    virtual ~IItemInventory() = default;
    // Takes a picked item: counts its pending flight and gives it a slot, or
    // puts a non-collectable item into the player's hand. False refuses it.
    virtual bool CollectItem(const std::shared_ptr<CItem>& item) = 0;
    // The ordinary flight from the request's source into the item's slot.
    virtual void StartPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) = 0;
    // The flight from the pointer into the item's slot.
    virtual void FlyItemToSlot(const std::shared_ptr<CItem>& item, const SPickUpRequest& request) = 0;
    virtual ENewObjectWindowAnswer ShowInNewObjectWindow(const std::shared_ptr<CItem>& item,
                                                         const SPickUpRequest& request) = 0;
    // A non-collectable item read back in the hand: held again when the hand
    // is free.
    virtual void RestoreHeldItem(const std::shared_ptr<CItem>&) {}
};

// The player inventory when it takes items; empty otherwise.
std::shared_ptr<IItemInventory> GetItemInventory();

// "CInventorySlot": the slot of the bar that holds one item.
class IItemSlot
{
public:
    virtual ~IItemSlot() = default;
    // Shows the item's icon and counter afresh.
    virtual void RefreshItemDisplay() = 0;
    virtual void PlayDockParticle() = 0;
};

} // namespace Kelvo
