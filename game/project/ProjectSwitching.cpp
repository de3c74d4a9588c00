// Map switching: the intake of switch requests, the fades, the switch itself
// with the game contents it enters and leaves, the HUD that follows the
// player, back switchers, and the switches a save plays out first.
#include "game/project/Project.h"

#include "core/base/Log.h"
#include "core/base/TextConversions.h"
#include "core/engine/interface/GameEvent.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/VisibleObject.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/Trigger.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/CutSceneNodes.h"
#include "game/project/GameContent.h"
#include "game/project/ProjectMapDamage.h"
#include "game/project/SettingsNodes.h"
#include "game/project/ZoomNode.h"
#include "game/project/console/Console.h"
#include "game/project/interface/IKelvoApp.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/FaderScenario.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <utility>

namespace Kelvo {
namespace {

constexpr const char* kCurrentTopSceneName = "TopScene2D";

bool IsExactly(const std::shared_ptr<CHierarchyObject>& object, const char* className)
{
    return object && object->GetClassName() == className;
}

} // namespace

void CProject::MoveToBack(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object)
        return;
    while (object->MoveDownInParent()) {
    }
}

// --- Intake ---

bool CProject::TakeSwitchIntake()
{
    bool taken = false;
    if (std::shared_ptr<CProject_Hierarchy> target = m_PendingTarget.lock()) {
        m_SwitchRequest = {};
        m_SwitchRequest.m_Target = target;
        m_PendingTarget.reset();
        taken = true;
    } else if (m_MainMenuRequest) {
        m_SwitchRequest = {};
        m_PendingTarget.reset();
        m_SwitchRequest.m_Target = m_MainMenuNode.lock();
        if (!m_SwitchRequest.m_Target)
            m_MainMenuRequest = false;
        taken = m_SwitchRequest.m_Target != nullptr;
    } else if (m_CurrentMap && !m_SwitchRequest.m_Switcher.lock()) {
        taken = TakeSwitchRequest(m_SwitchRequest, false);
    }
    // Refused before the fade-out, so the player goes on seeing the map.
    if (!taken || !RefusesDamagedMap(*this, m_SwitchRequest.m_Target))
        return taken;
    // Outside the game's contents (the title, the menu) there is no way on
    // without the map: the program ends and says the data is corrupted.
    if (!IsInGameContent(m_SwitchRequest.m_Target) && m_Application)
        m_Application->EndForDamagedData();
    if (m_SwitchRequest.m_Target == m_MainMenuNode.lock())
        m_MainMenuRequest = false;
    m_SwitchRequest = {};
    return false;
}

bool CProject::TakeSwitchRequest(SSwitchRequest& request, bool requireGameContent)
{
    if (IsWorkingThreadBusy())
        return false;
    // A copy: clearing "Active" may run scripts.
    const std::vector<std::weak_ptr<CHierarchySwitcher>> switchers = m_Switchers;
    for (const std::weak_ptr<CHierarchySwitcher>& entry : switchers) {
        std::shared_ptr<CHierarchySwitcher> switcher = entry.lock();
        std::shared_ptr<IProperty> active = switcher ? switcher->FindProperty("Active", "") : nullptr;
        if (!active || !active->GetBoolValue())
            continue;
        request.m_ActionActivated = switcher->IsActiveSwitchMarked();
        // Through the property: the switcher hears of it and drops its mark.
        active->SetBool(false);
        request.m_Switcher = switcher;
        request.m_Target = std::dynamic_pointer_cast<CProject_Hierarchy>(switcher->GetTargetReference());
        if (request.m_Target) {
            if (!requireGameContent || IsInGameContent(request.m_Target))
                return true;
        } else if (switcher->IsExitGame()) {
            return true;
        }
        request.m_Target.reset();
        request.m_Switcher.reset();
    }
    return false;
}

// --- Fades ---

int CProject::GetNodeCategory(const std::shared_ptr<CProject_Hierarchy>& node)
{
    if (std::dynamic_pointer_cast<CProject_CutScene>(node))
        return 1;
    if (node && (node->GetClassName() == "CProject_MainMenu" || StringIEquals(node->GetName(), "mainmenu")))
        return 2;
    return 0;
}

void CProject::PlayTransition(int direction, const std::shared_ptr<CProject_Hierarchy>& node)
{
    std::shared_ptr<CFaderScenario> scenario = node ? GetFaderScenario(direction, GetNodeCategory(node)) : nullptr;
    std::shared_ptr<CHierarchyObject> parent = scenario ? scenario->GetParent() : nullptr;
    MoveToBack(parent);
    // A fader of another map never blocks: the switch goes on at once.
    const bool playable = scenario && m_CurrentMap && scenario->GetHierarchy() == m_CurrentMap;
    if (direction == 0) {
        if (playable)
            scenario->Play();
        return;
    }
    m_FadeOutRunning = true;
    if (!playable) {
        NotifyOnFadeOutEnd({});
        return;
    }
    scenario->ConnectTriggerOnce("OnEnd", GetSelf(), "NotifyOnFadeOutEnd");
    if (auto visible = std::dynamic_pointer_cast<CVisibleObject>(parent))
        visible->ShowDirect();
    scenario->Play();
}

void CProject::NotifyOnFadeOutEnd(const SEventCallInfo& call)
{
    if (call.m_Sender) {
        call.m_Sender->DisconnectTrigger("OnEnd", GetSelf(), "NotifyOnFadeOutEnd");
        if (std::shared_ptr<CTrigger> end = call.m_Sender->FindTrigger("OnEnd"); end && end->GetConnectionCount() == 0)
            call.m_Sender->RemoveTrigger("OnEnd");
    }
    m_FadeOutRunning = false;
    m_SwitchArmed = ConnectTrigger("SwitchMap", GetSelf(), "DoSwitchMap");
}

// --- The switch ---

void CProject::DoSwitchMap()
{
    m_SwitchArmed = false;
    std::shared_ptr<CHierarchySwitcher> switcher = m_SwitchRequest.m_Switcher.lock();
    if (switcher && switcher->IsExitGame()) {
        m_SwitchRequest = {};
        if (m_Application)
            m_Application->RequestClose();
        return;
    }
    if (m_CurrentNode && IsInGameContent(m_CurrentNode))
        PrepareZoomSceneForLeave(m_SwitchRequest.m_Target);
    std::shared_ptr<CProject_Hierarchy> target = std::exchange(m_SwitchRequest, {}).m_Target;
    if (!target)
        return;
    const std::shared_ptr<CProject_Hierarchy> left = m_CurrentNode;
    m_MainMenuActive = target->IsMainMenu();
    m_OpenedFromMainMenu = left && left->IsMainMenu();
    const bool menuRequested = m_MainMenuRequest;
    if (target == m_MainMenuNode.lock())
        m_MainMenuRequest = false;
    const bool forceNewGame = switcher && switcher->IsForceNewGame();
    if (std::shared_ptr<IHierarchy> map = m_CurrentMap)
        LeaveMapForSwitch(*map);
    // Contents go back where they came from unless the target shows them on.
    const bool targetInContent = IsInGameContent(target);
    const bool targetHasOwn = static_cast<bool>(target->GetCustomZoomScene());
    PrepareZoomSceneForSwitch(!(left && IsInGameContent(left)) ||
                              (targetInContent && !targetHasOwn &&
                               (!IsExactly(target, "CProject_CutScene") || target->IsOverlay())));
    RemoveCursorObject();
    if (left && IsInGameContent(left))
        left->PostProjectMessage(GAME_EVENT_LEAVE, GAME_EVENT_OBJECT_LEVEL, left, kGameEventNoTime);
    const std::shared_ptr<CProject_GameContent> contentBefore = m_CurrentGameContent;
    const bool contentLoadedBefore = m_ContentLoaded;
    const std::shared_ptr<CProject_Hierarchy> backTargetBefore = m_BackTarget;
    target = SwitchGameContents(target, left, forceNewGame, menuRequested);
    m_CurrentMap.reset();
    m_Switchers.clear();
    // A content's maps are read only now: when the map to enter did not load
    // whole, the content goes again and the player returns to the map left.
    if (m_CurrentGameContent && m_CurrentGameContent != contentBefore && RefusesDamagedMap(*this, target)) {
        ReleaseGameContent();
        SetCurrentGameContent(contentBefore, contentLoadedBefore);
        m_BackTarget = backTargetBefore;
        m_MainMenuActive = left && left->IsMainMenu();
        if (left)
            EnterMap(left, nullptr);
        m_CaptureCountdown = kCaptureDelay;
        return;
    }
    if (contentBefore && contentLoadedBefore && m_CurrentGameContent && m_CurrentGameContent != contentBefore)
        contentBefore->Unload();
    EnterMap(target, switcher);
    m_CaptureCountdown = kCaptureDelay;
}

void CProject::LeaveMapForSwitch(IHierarchy& map)
{
    LeaveMap(map);
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearAll();
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->FreeUnusedResources(false);
}

void CProject::LeaveMap(IHierarchy& map)
{
    map.FinishAnimations(2);
    map.Deactivate();
    map.FinishAnimations(4);
    map.StopObjects();
}

void CProject::RemoveCursorObject()
{
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursorDrawObject({});
    std::shared_ptr<CHierarchyObject> object = std::exchange(m_CursorObject, {}).lock();
    if (std::shared_ptr<IHierarchy> map = object ? object->GetHierarchy() : nullptr; map && map == m_CurrentMap)
        map->RemoveObjectById(object->GetGUID());
}

std::shared_ptr<CProject_Hierarchy> CProject::SwitchGameContents(const std::shared_ptr<CProject_Hierarchy>& target,
                                                                 const std::shared_ptr<CProject_Hierarchy>& left,
                                                                 bool forceNewGame, bool menuRequested)
{
    std::shared_ptr<CProject_GameContent> content = FindGameContent(target);
    const bool changesContent = content != m_CurrentGameContent && !target->IsOverlay();
    if (changesContent && content) {
        // A content left for another is saved as when it is left for a map
        // outside; it is let go once the other has loaded (DoSwitchMap).
        if (m_CurrentGameContent && m_ContentLoaded && !m_SavingDisabled && !menuRequested)
            SaveGame(false, false);
        m_BackTarget.reset();
        SetCurrentGameContent(content, true);
        const bool restore = !forceNewGame && !m_SavingDisabled;
        // The player continues where the save left off.
        std::shared_ptr<CProject_Hierarchy> resume = content->Load(restore);
        return restore && resume ? resume : target;
    }
    if (changesContent) {
        // Leaving the content, for the main menu or another map outside.
        const bool save = !m_SavingDisabled && !menuRequested;
        if (save && std::dynamic_pointer_cast<CProject_CutSceneWorkingThread>(target)) {
            // The working-thread node writes the content in the background.
            SaveGame(false, true);
        } else {
            if (save)
                SaveGame(false, false);
            ReleaseGameContent();
        }
        m_BackTarget.reset();
        return target;
    }
    if (!content && !target->IsOverlay())
        m_BackTarget.reset();
    else if (left && !left->IsForceNoBack())
        m_BackTarget = left;
    return target;
}

bool CProject::TakesContentHUD(const std::shared_ptr<CProject_Hierarchy>& node)
{
    return node && !IsExactly(node, "CProject_Hierarchy") && !IsExactly(node, "CProject_CutScene") &&
           IsInGameContent(node);
}

void CProject::EnterMap(const std::shared_ptr<CProject_Hierarchy>& target,
                        const std::shared_ptr<CHierarchySwitcher>& switcher)
{
    m_CurrentNode = target;
    ReloadMarkedMap(target);
    m_CurrentMap = GetHierarchyInstance(target);
    std::shared_ptr<IHierarchy> map = m_CurrentMap;
    if (!map)
        return;
    if (TakesContentHUD(target))
        AttachContentHUD(true, true);
    CreateCursorObject(map);
    if (!m_GamePaused || m_KeepObjectsRunning)
        map->StartObjects();
    CollectSwitchers(map);
    UpdateBackSwitchers();
    if (switcher && switcher->GetHierarchy())
        switcher->FireTrigger("AfterEnterTarget");
    if (!m_SavingDisabled && m_SaveRequested && !m_GamePaused) {
        SaveGame(true, false);
        m_SaveRequested = false;
    }
    if (IsInGameContent(target))
        target->PostProjectMessage(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL, target, kGameEventNoTime);
    target->Activate(m_CurrentGameContent);
    // Each visit of a working-thread node starts from the map as authored.
    MarkForReload(target);
    map->Activate();
    m_ResetInput = true;
    if (!switcher || !switcher->IsNoFade())
        PlayTransition(0, target);
    CConsole::GetInstance()->SetHierarchy(map);
}

void CProject::UpdateBackSwitchers()
{
    std::vector<std::shared_ptr<CHierarchySwitcher>> backSwitchers;
    for (const std::weak_ptr<CHierarchySwitcher>& entry : m_Switchers)
        if (std::shared_ptr<CHierarchySwitcher> switcher = entry.lock(); switcher && switcher->IsBack())
            backSwitchers.push_back(switcher);
    if (!m_BackTarget) {
        for (const std::shared_ptr<CHierarchySwitcher>& switcher : backSwitchers) {
            if (auto target = std::dynamic_pointer_cast<CProject_Hierarchy>(switcher->GetTargetReference())) {
                m_BackTarget = target;
                break;
            }
        }
    }
    if (!m_BackTarget || m_BackTarget == m_CurrentNode)
        return;
    for (const std::shared_ptr<CHierarchySwitcher>& switcher : backSwitchers)
        switcher->SetTarget(m_BackTarget);
}

void CProject::AttachContentHUD(bool loadIfMissing, bool restoreZooms)
{
    std::shared_ptr<CProject_GameContent> content = m_CurrentGameContent;
    std::shared_ptr<IHierarchy> map = m_CurrentMap;
    if (!content || !map)
        return;
    if (std::shared_ptr<CHierarchyObject> hud = content->GetHUDScene()) {
        std::shared_ptr<IHierarchy> holder = hud->GetHierarchy();
        if (holder != map) {
            // A HUD the map will not take stays in its own map, which is kept.
            if (holder && !holder->MoveObject(hud, map->GetRoot(), false)) {
                Log("CProject: the map refuses the HUD \"%s\"; it stays in its own map", hud->GetName().c_str());
            } else {
                MoveToBack(map->FindObjectByPath(kCurrentTopSceneName));
                if (content->GetHUDMap())
                    content->DropHUDMap();
            }
        }
        if (restoreZooms)
            RestoreCurrentZoomGroups();
        return;
    }
    if (loadIfMissing) {
        content->LoadHUDScene();
        AttachContentHUD(false, restoreZooms);
    }
}

// --- Requests ---

void CProject::RequestSaveAtNextSwitch()
{
    if (GetCurrentContentType() != CONTENT_TYPE_EXTRAS && !m_GamePaused)
        m_SaveRequested = true;
}

bool CProject::IsExtrasContent()
{
    if (GetCurrentContentType() == CONTENT_TYPE_EXTRAS)
        return true;
    RequestSaveAtNextSwitch();
    return false;
}

void CProject::LeaveToMainMenu()
{
    if (!m_CurrentGameContent)
        return;
    m_CurrentGameContent->WaitForJobs();
    // The dialogs open on the map go at once, cancelled.
    if (CHierarchy* map = CurrentModalMap())
        map->CloseModals(nullptr, true, 0.0f);
    m_MainMenuRequest = true;
}

int32_t CProject::GetCurrentNodeKind() const
{
    const std::shared_ptr<CProject_Hierarchy>& node = m_CurrentNode;
    if (!node)
        return 8;
    if (std::dynamic_pointer_cast<CProject_Location>(node))
        return 0;
    if (std::dynamic_pointer_cast<CProject_HOGame>(node))
        return 1;
    if (std::dynamic_pointer_cast<CProject_CutScene>(node))
        return 2;
    if (std::dynamic_pointer_cast<CProject_MiniGame>(node))
        return 3;
    if (std::dynamic_pointer_cast<CProject_Diary>(node))
        return 4;
    if (std::dynamic_pointer_cast<CProject_Zoom>(node))
        return 5;
    if (node->IsMainMenu())
        return MAP_KIND_MAIN_MENU;
    if (std::dynamic_pointer_cast<CProject_Dialogs>(node))
        return 7;
    return 8;
}

// --- Settling before a save ---

void CProject::SettleBeforeSave()
{
    LeaveMap(*m_CurrentMap);
    SSwitchRequest request;
    bool taken = false;
    if (m_SwitchRequest.m_Switcher.lock() && m_SwitchRequest.m_Target && IsInGameContent(m_SwitchRequest.m_Target)) {
        request = m_SwitchRequest;
        taken = true;
    } else {
        taken = TakeSwitchRequest(request, true);
    }
    m_PlayingOutSaveSwitches = true;
    while (taken && request.m_Target) {
        const std::shared_ptr<CProject_Hierarchy> target = request.m_Target;
        const bool toCutScene = IsExactly(target, "CProject_CutScene");
        bool follow = request.m_ActionActivated;
        if (IsExactly(m_CurrentNode, "CProject_CutScene") || IsExactly(m_CurrentNode, "CProject_HOGame") ||
            IsExactly(m_CurrentNode, "CProject_MiniGame"))
            follow = true;
        else if (IsExactly(m_CurrentNode, "CProject_Location") && toCutScene)
            follow = true;
        // The switch itself will not enter a map that did not load whole.
        if (!follow || GetNodeMapDamage(*this, target) != EMapDamage::None)
            break;
        PrepareZoomSceneForSwitch(IsInGameContent(target) && !target->GetCustomZoomScene() && !toCutScene);
        m_CurrentNode = target;
        if (!target->GetFileName().empty())
            m_CurrentMap = GetHierarchyInstance(target);
        m_Switchers.clear();
        CollectSwitchers(m_CurrentMap);
        if (!toCutScene)
            AttachContentHUD(true, true);
        PlayTransition(0, m_CurrentNode);
        if (std::shared_ptr<IHierarchy> map = m_CurrentMap) {
            map->Activate();
            map->FinishAnimations(3);
            map->Deactivate();
            map->FinishAnimations(5);
        }
        request = {};
        taken = TakeSwitchRequest(request, true);
    }
    m_PlayingOutSaveSwitches = false;
}

} // namespace Kelvo
