// CInventory: using the held item on a scene object, after probing whether
// the object would take it.
#include "game/items/Inventory.h"
#include "core/engine/interface/GameEvent.h"
#include "game/items/Item.h"
#include "game/items/ItemLogicSettings.h"
#include "game/objects/GameObject.h"
#include "logic/actions/ActionProbe.h"
#include "widgets/Widget.h"

namespace Kelvo {

bool CInventory::EvaluateDropTarget(const std::shared_ptr<CHierarchyObject>& target, const std::shared_ptr<CItem>& item)
{
    auto object = std::dynamic_pointer_cast<CGameObject>(target);
    if (!object)
        return false;
    int32_t outcome = GAME_EVENT_OUTCOME_WRONG;
    SetActionProbeMode(true);
    if (object->IsItemUseAvailable()) {
        outcome = GAME_EVENT_OUTCOME_GOOD;
    } else {
        ResetActionProbe();
        object->TestUseOnObject();
        if (GetActionProbeResult())
            outcome = GAME_EVENT_OUTCOME_GOOD;
    }
    SetActionProbeMode(false);
    // Without a time of its own: the project stamps the play time.
    PostProjectMessageEx(GAME_EVENT_USE, outcome, GAME_EVENT_OBJECT_ITEM, item, kGameEventNoTime);
    return outcome == GAME_EVENT_OUTCOME_GOOD;
}

void CInventory::UseItemOnObject(const std::shared_ptr<CHierarchyObject>& target,
                                 const std::shared_ptr<CHierarchyObject>& dropped)
{
    auto item = std::dynamic_pointer_cast<CItem>(dropped);
    if (!item || !target)
        return;
    if (item->GetObjectState() != ITEM_STATE_IN_HAND) {
        if (!item->IsCollectable()) {
            // Clicking its owner is how such an item gets into the hand.
            if (auto owner = std::dynamic_pointer_cast<CGameObject>(item->GetOwnerObject()))
                owner->OnClick(CLICK_LEFT, vec2{0.0f, 0.0f});
        } else {
            PickFromInventory(item);
        }
    }
    if (item->GetObjectState() != ITEM_STATE_IN_HAND)
        return;
    bool usable = false;
    if (!UseHeldItemOn(target, usable, false))
        return;
    if (!usable && CItemLogicSettings::IsDropItemOnWrongMove())
        DropSelected(false);
}

} // namespace Kelvo
