// What the item-swap and cursor-animation actions need of the game-wide
// inventory beyond IPlayerInventory. The inventory implements it on the same
// object it registers with SetPlayerInventory.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class CHierarchyObject;

class IInventoryExchange
{
public:
    virtual ~IInventoryExchange() = default;
    // Exchanges the held item for this one when neither is collectable;
    // false when nothing is held or one of them is collectable.
    virtual bool InsertItem(const std::shared_ptr<CHierarchyObject>& item) = 0;
    // The inventory's own state; the cursor-animation widget follows the
    // pointer over a held item only in state kInventoryStateFollowing.
    virtual int32_t GetState() = 0;
    // False keeps the held item from being dropped.
    virtual void SetCursorAnimationFlag(bool allowDrop) = 0;

    static constexpr int32_t kInventoryStateFollowing = 1;
};

// The registered inventory when it offers the exchange; empty otherwise.
std::shared_ptr<IInventoryExchange> GetInventoryExchange();

} // namespace Kelvo
