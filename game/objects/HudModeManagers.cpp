#include "game/objects/HudModeManagers.h"

#include "core/hierarchy/VisibleObject.h"
#include "game/objects/HUD.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/Scenario.h"

#include <algorithm>

namespace Kelvo {

cInventoryHudModeManager::cInventoryHudModeManager() : cHudModeManager(CHUD::HUD_MODE_INVENTORY) {}

void cInventoryHudModeManager::Enter(CHUD& /*hud*/, bool /*argument*/)
{
    if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
        inventory->FullShow();
}

void cInventoryHudModeManager::Leave(CHUD& /*hud*/, bool /*argument*/)
{
    if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
        inventory->FullHide();
}

cMinigameHudModeManager::cMinigameHudModeManager() : cHudModeManager(CHUD::HUD_MODE_MINIGAME) {}

void cMinigameHudModeManager::Enter(CHUD& hud, bool /*argument*/)
{
    hud.ShowMgButtons(true);
    hud.DisableSkipMinigameButton();
    if (std::shared_ptr<CScenario> bar = hud.GetMgProgressBarScenario()) {
        const float delay = hud.GetSkipDelay();
        bar->ScaleDuration(delay);
        bar->Play();
        // Connected before the bar is wound on: a restored time at its end
        // raises the end at once, which must still free the skip button.
        bar->ConnectTriggerOnce("OnEnd", hud.GetSelf(), "EnableSkipMinigameButton");
        const float saved = hud.GetSavedSkipProgress();
        if (hud.IsRestoreSkipTime() && saved > 0.0f)
            bar->SetTime(std::min(saved, delay - CHUD::kRestoredSkipMargin));
    }
    if (std::shared_ptr<CScenario> show = hud.GetShowSkipScenario()) {
        show->SetDirection(true);
        show->Play();
        // Also drops the hiding connection an earlier leave made.
        show->RemoveTrigger("OnEnd");
    }
}

void cMinigameHudModeManager::Leave(CHUD& hud, bool argument)
{
    hud.ForgetMinigame();
    hud.DisableSkipMinigameButton();
    if (std::shared_ptr<CScenario> bar = hud.GetMgProgressBarScenario())
        bar->Stop();
    if (std::shared_ptr<CScenario> show = hud.GetShowSkipScenario()) {
        if (show->IsPlaying())
            show->FinishAnimations();
        show->SetDirection(false);
        show->Play();
        show->ConnectTriggerOnce("OnEnd", hud.GetSelf(), "HideMgButtons");
        if (argument)
            show->Rewind();
    } else {
        hud.ShowMgButtons(false);
    }
    hud.ShowHelp(false, "");
}

cHOHudModeManager::cHOHudModeManager() : cHudModeManager(CHUD::HUD_MODE_HIDDEN_OBJECT) {}

void cHOHudModeManager::Enter(CHUD& /*hud*/, bool /*argument*/) {}

void cHOHudModeManager::Leave(CHUD& /*hud*/, bool /*argument*/) {}

cIHOSHudModeManager::cIHOSHudModeManager() : cHudModeManager(CHUD::HUD_MODE_INVENTORY_HIDDEN_OBJECT) {}

void cIHOSHudModeManager::Enter(CHUD& /*hud*/, bool /*argument*/) {}

void cIHOSHudModeManager::Leave(CHUD& hud, bool /*argument*/)
{
    std::vector<std::shared_ptr<CHierarchyObject>> lists = ObjectsOfClassInMap(hud.GetHierarchy(), "CIHOSInventory");
    if (lists.empty())
        return;
    if (auto list = std::dynamic_pointer_cast<CVisibleObject>(lists.front()))
        list->Hide();
}

} // namespace Kelvo
