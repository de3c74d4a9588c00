#include "game/hidden_object/HOInventory.h"

#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOItemFindLogic.h"
#include "game/hidden_object/HOMechanics.h"
#include "game/hidden_object/HOPlugins.h"
#include "game/hidden_object/HOProfile.h"
#include "game/project/interface/IExtrasContentCheck.h"
#include "logic/actions/MinigameTargets.h"

namespace Kelvo {

namespace {

// The project messages of a scene's life: kind and argument.
constexpr int32_t kSceneArgument = 5;
constexpr int32_t kEnterKind = 1;
constexpr int32_t kEnteredKind = 3;
constexpr int32_t kLeaveKind = 4;
constexpr int32_t kLeftKind = 2;
constexpr int32_t kLeaveExtra = 768;
constexpr int32_t kHostedFinishExtra = 512;
// A found item: kind 8 with its extra word, argument 2.
constexpr int32_t kActionKind = 8;
constexpr int32_t kFoundExtra = 1024;
constexpr int32_t kActionArgument = 2;

} // namespace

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
        // The map-wide assignment is not built yet: every list selects the old way.
        if (!m_FindLogic)
            m_FindLogic = std::make_shared<CHOItemFindLogic>(SelfAs<CHOInventory>());
        m_FindLogic->SelectItemsOldLogic(instance, m_Items);
    }
    StartItems();
    if (m_Effects)
        m_Effects->UpdateList(m_Items, nullptr, {});
    FireTrigger("On HO Game Start");
    FireActionList("OnHoEnter");
    if (std::shared_ptr<CPanel> hint = m_ImageHintPanel.Get())
        hint->Hide();
    EndPunishment();
    PostProjectMessage(kEnterKind, kSceneArgument, instance, kDefaultDelay);
    PostProjectMessage(kEnteredKind, kSceneArgument, instance, kDefaultDelay);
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
    const bool callback = m_ShowVisualsOnItemFound && m_Effects && m_Effects->PlayItemFoundEffects(item, m_ParticlesOnHitmap);
    if (!callback)
        item->PerformOnFinishedFlightToInventory();
    if (!instance->IsHoMinigameReady())
        PostProjectMessageEx(kActionKind, kFoundExtra, kActionArgument, instance, kDefaultDelay);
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
    PostProjectMessageEx(kLeaveKind, kLeaveExtra, kSceneArgument, instance, kDefaultDelay);
    PostProjectMessage(kLeftKind, kSceneArgument, instance, kDefaultDelay);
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
        PostProjectMessageEx(kLeaveKind, kHostedFinishExtra, kSceneArgument, instance, kDefaultDelay);
    else
        PostProjectMessage(kLeaveKind, kSceneArgument, instance, kDefaultDelay);
    PostProjectMessage(kLeftKind, kSceneArgument, instance, kDefaultDelay);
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
        m_Effects->OnListFinished(m_Items);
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
