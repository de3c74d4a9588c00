#include "game/hidden_object/HOInventory.h"

#include "core/engine/interface/GameEvent.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOItemFindLogic.h"
#include "game/hidden_object/HOMechanics.h"
#include "game/hidden_object/HOEffects.h"
#include "game/hidden_object/HOPlugins.h"
#include "game/hidden_object/HOProfile.h"
#include "game/project/interface/IExtrasContentCheck.h"
#include "logic/actions/MinigameTargets.h"

namespace Kelvo {

bool CHOInventory::EnterInstance(const std::shared_ptr<CHOInstance>& instance)
{
    if (std::shared_ptr<CHOInstance> held = GetHOInstance()) {
        held->PauseHoGame();
        m_Instance.reset();
    }
    ShowDirect();
    if (m_SizeMechanics)
        m_SizeMechanics->OnEnter();
    m_Instance = instance;
    m_Items.clear();
    if (instance->IsItemsAssigned()) {
        instance->GetItemsToCollect(m_Items);
    } else {
        if (!m_FindLogic)
            m_FindLogic = std::make_shared<CHOItemFindLogic>(SelfAs<CHOInventory>());
        if (m_UseOldLogic) {
            m_FindLogic->SelectItemsOldLogic(instance, m_Items);
        } else {
            m_FindLogic->AssignItemsForMap(instance->GetHierarchy());
            instance->GetItemsToCollect(m_Items);
        }
    }
    StartItems();
    if (m_Effects)
        m_Effects->UpdateList(m_Items, nullptr, {});
    FireTrigger("On HO Game Start");
    FireActionList("OnHoEnter");
    if (std::shared_ptr<CPanel> hint = m_ImageHintPanel.Get())
        hint->Hide();
    EndPunishment();
    PostProjectMessage(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_HIDDEN_OBJECT, instance, kGameEventNoTime);
    PostProjectMessage(GAME_EVENT_START, GAME_EVENT_OBJECT_HIDDEN_OBJECT, instance, kGameEventNoTime);
    PlayMechanicsSound("HO_Enter");
    return true;
}

void CHOInventory::StartItems()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    const bool first = instance && instance->IsFirstTimeStarted();
    for (const std::weak_ptr<CHOItemBase>& entry : m_Items)
        if (std::shared_ptr<CHOItemBase> item = entry.lock())
            item->StartInScene(first);
}

void CHOInventory::HandleItemFound(const std::shared_ptr<CHOItemBase>& item)
{
    if (IsPunishing())
        return;
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (!item || !instance || !instance->IsActive() || item->GetHOInstance() != instance)
        return;
    EndPunishment();
    if (!instance->GetFindingSound().empty())
        PlaySoundByName(instance->GetFindingSound());
    else
        PlayMechanicsSound("HO_Finding");
    FireActionList("OnHoItemFound");
    instance->AddPendingItem();
    if (m_SizeMechanics)
        m_SizeMechanics->OnItemFound();
    const bool callback = m_ShowVisualsOnItemFound && m_Effects &&
                          m_Effects->PlayItemFoundEffects(item, item, "PerformOnFinishedFlightToInventory",
                                                          m_ParticlesOnHitmap);
    if (!callback)
        item->PerformOnFinishedFlightToInventory();
    if (!instance->IsHoMinigameReady())
        PostProjectMessageEx(GAME_EVENT_MOVE, GAME_EVENT_OUTCOME_GOOD, GAME_EVENT_OBJECT_ACTION, instance, kGameEventNoTime);
}

void CHOInventory::OnItemCollected(const std::shared_ptr<CHOItemBase>& item)
{
    if (IsActive() && m_TypeMechanics)
        m_TypeMechanics->OnItemFound(item);
}

bool CHOInventory::IsOpenItemOfScene(const std::shared_ptr<CHOItemBase>& item)
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    return item && instance && instance->IsActive() && item->GetHOInstance() == instance && !item->IsItemFound() &&
           item->BlocksInput();
}

void CHOInventory::RefreshForItem(const std::shared_ptr<CHOItemBase>& item)
{
    if (IsOpenItemOfScene(item) && m_Effects)
        m_Effects->UpdateList(m_Items, nullptr, {});
}

void CHOInventory::InventoryEffectsOnItemFoundFinished()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (!instance)
        return;
    instance->CountFoundItem();
    FinishWhenComplete();
}

void CHOInventory::FinishWhenComplete()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (!instance)
        return;
    bool allow = true;
    if (instance->IsReady())
        if (std::shared_ptr<IMinigameControl> linked = instance->FindLinkedMinigame())
            allow = linked->IsHudVisible();
    bool busy = false;
    if (instance->IsReady() && instance->HasHoMinigame() && instance->IsHoMinigameActive()) {
        std::shared_ptr<IHOMinigame> minigame = instance->GetHoMinigameControl();
        busy = minigame && !minigame->IsPaused();
    }
    if (instance->IsRequiredCountReached(false) && allow && !busy)
        Finish(false);
}

void CHOInventory::Leave()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    PostProjectMessageEx(GAME_EVENT_FINISH, GAME_EVENT_OUTCOME_CANCEL, GAME_EVENT_OBJECT_HIDDEN_OBJECT, instance, kGameEventNoTime);
    PostProjectMessage(GAME_EVENT_LEAVE, GAME_EVENT_OBJECT_HIDDEN_OBJECT, instance, kGameEventNoTime);
    if (m_SizeMechanics)
        m_SizeMechanics->OnLeave();
    if (m_TypeMechanics)
        m_TypeMechanics->OnLeave();
    FireTrigger("On HO Game Paused");
    FireActionList("OnHoLeave");
    Hide();
}

void CHOInventory::Finish(bool fromHostingMinigame)
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (fromHostingMinigame)
        PostProjectMessageEx(GAME_EVENT_FINISH, GAME_EVENT_OUTCOME_SKIP, GAME_EVENT_OBJECT_HIDDEN_OBJECT, instance, kGameEventNoTime);
    else
        PostProjectMessage(GAME_EVENT_FINISH, GAME_EVENT_OBJECT_HIDDEN_OBJECT, instance, kGameEventNoTime);
    PostProjectMessage(GAME_EVENT_LEAVE, GAME_EVENT_OBJECT_HIDDEN_OBJECT, instance, kGameEventNoTime);
    if (instance)
        instance->Win();
    FireTrigger("On HO Game Finished");
    FireActionList("OnHoFinished");
    if (m_TypeMechanics)
        m_TypeMechanics->OnLeave();
    if (m_SizeMechanics)
        m_SizeMechanics->OnFinish();
    m_Instance.reset();
    PlayMechanicsSound("HO_Finishing");
    if (auto project = std::dynamic_pointer_cast<IExtrasContentCheck>(GetOwnerProject()))
        project->IsExtrasContent();
    if (m_Effects)
        m_Effects->HideElements(m_Items);
}

void CHOInventory::FinishEffectsIfRunning()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (m_Mini && IsActive() && instance && !instance->IsRequiredCountReached(false) && m_Effects)
        m_Effects->FinishAll();
}

std::shared_ptr<CHOItemBase> CHOInventory::FindRandomRemainingItem()
{
    std::shared_ptr<CHOInventory> list = GetActive();
    std::shared_ptr<CHOInstance> instance = list ? list->GetHOInstance() : nullptr;
    return instance ? instance->FindRandomRemainingItem() : nullptr;
}

void CHOInventory::CheatFindAllItems()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    if (IsHOCheatModeOn() && IsActive() && instance)
        instance->CheatFindAllItems();
}

} // namespace Kelvo
