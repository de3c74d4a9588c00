#include "logic/actions/ImageActionTargets.h"

#include "logic/actions/ItemTargets.h"

namespace Kelvo {

std::shared_ptr<IInventoryExchange> GetInventoryExchange()
{
    return std::dynamic_pointer_cast<IInventoryExchange>(GetPlayerInventory());
}

} // namespace Kelvo
