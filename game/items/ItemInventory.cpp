#include "game/items/ItemInventory.h"

namespace Kelvo {

std::shared_ptr<IItemInventory> GetItemInventory()
{
    return std::dynamic_pointer_cast<IItemInventory>(GetPlayerInventory());
}

} // namespace Kelvo
