#include "game/items/HeldItemGestures.h"

#include "game/items/Inventory.h"

namespace Kelvo {

namespace HeldItemGestures {

void DragStart(SDragGestureEventInfo& info, const std::shared_ptr<CWidget>& object, const std::shared_ptr<CItem>& item)
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->StartDragFromObject(info, object, item);
}

void DragUpdate(SDragGestureEventInfo& info)
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->UpdateDragFromObject(info);
}

void DragEnd(SDragGestureEventInfo& info)
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->EndDragFromObject(info);
}

void DragCancel()
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->CancelDragFromObject();
}

void GrabStart(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object, const std::shared_ptr<CItem>& item)
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->StartGrabFromObject(info, object, item);
}

void GrabUpdate(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object)
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->UpdateGrabFromObject(info, object);
}

void GrabEnd(SGrabGestureEventInfo& info, const std::shared_ptr<CWidget>& object)
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->EndGrabFromObject(info, object);
}

void GrabCancel()
{
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        inventory->DropHeldItem();
}

} // namespace HeldItemGestures

} // namespace Kelvo
