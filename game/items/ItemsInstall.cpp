#include "game/items/ItemsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/items/Inventory.h"
#include "game/items/InventoryBase.h"
#include "game/items/InventorySlot.h"
#include "game/items/InventorySlideArea.h"
#include "game/items/Item.h"
#include "game/items/ItemBox.h"
#include "game/items/ItemFlight.h"
#include "game/items/ItemLogicSettings.h"
#include "game/items/ItemObject.h"
#include "game/items/LevelActions.h"
#include "game/items/MovablePanel.h"
#include "game/items/NewObjectPanel.h"
#include "game/items/NoInputButton.h"
#include "game/items/SlotBase.h"

namespace Kelvo {

void InstallItems()
{
    AddEngineClasses({
        &CNoInputButton::GetStaticTypeInfo,
        &CInventorySlideArea::GetStaticTypeInfo,
        &CMovablePanel::GetStaticTypeInfo,
        &CSlotBase::GetStaticTypeInfo,
        &CInventoryBase::GetStaticTypeInfo,
        &CInventory::GetStaticTypeInfo,
        &CInventorySlot::GetStaticTypeInfo,
        &CItem::GetStaticTypeInfo,
        &CLevelActions::GetStaticTypeInfo,
        &CItemLogicSettings::GetStaticTypeInfo,
        &CItemObject::GetStaticTypeInfo,
        &CItemBox::GetStaticTypeInfo,
        &CItemFlight::GetStaticTypeInfo,
        &CNewObjectPanel::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
