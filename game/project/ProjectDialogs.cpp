// The dialogs the project opens and watches: the first dialog on a map of a
// running game holds the game side, the in-game menu holds the game while
// it runs, the keys close dialogs or open the menu, and a trip to the
// background keeps the permanent dialogs.
#include "game/project/Project.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/hierarchy/VisibleObject.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RTTISystem.h"
#include "game/items/Inventory.h"
#include "game/items/NewObjectPanel.h"
#include "game/map/GameMap.h"
#include "game/map/TutorialObject.h"
#include "game/objects/GameObjectServices.h"
#include "game/project/CutSceneNodes.h"
#include "game/project/GameContent.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/DiaryTargets.h"
#include "logic/actions/ItemTargets.h"
#include "platform/input/ICursor.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/CutsceneInvoker.h"
#include "scenario/SceneGameHooks.h"
#include "sound/interface/ISoundManager.h"
#include "widgets/Widget.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>

namespace Kelvo {
namespace {

constexpr float kDialogFadeSeconds = 0.125f;
// The cursor request made while a dialog holds the game.
constexpr int32_t kDialogCursorPriority = 17;
// The filter layer that lets every scene object through while the in-game
// menu is open.
constexpr int32_t kInGameMenuFilterLayer = 11;

std::shared_ptr<ISoundManager> CurrentSounds()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetSoundManager() : nullptr;
}

bool IsFading(const std::shared_ptr<CHierarchyObject>& object)
{
    auto* widget = dynamic_cast<IWidgetHook*>(object.get());
    return widget && widget->IsFading();
}

// The first playing cut-scene of the map.
std::shared_ptr<CCutsceneInvoker> FindPlayingCutscene(const std::shared_ptr<IHierarchy>& map)
{
    for (const std::shared_ptr<CHierarchyObject>& object : ObjectsOfClassInMap(map, "CCutsceneInvoker"))
        if (auto invoker = std::dynamic_pointer_cast<CCutsceneInvoker>(object); invoker && invoker->IsPlaying())
            return invoker;
    return {};
}

} // namespace

CHierarchy* CProject::CurrentModalMap() const
{
    return dynamic_cast<CHierarchy*>(m_CurrentMap.get());
}

bool CProject::IsCurrentNodeInGameContent() const
{
    return m_CurrentNode && IsInGameContent(m_CurrentNode);
}

bool CProject::IsCurrentNodeHOGame() const
{
    return m_CurrentNode && m_CurrentNode->IsExactType(CProject_HOGame::GetStaticTypeInfo());
}

// --- Finding dialogs ---

std::shared_ptr<CHierarchyObject> CProject::FindDialog(const std::string& className)
{
    if (!FindClassByName(className))
        return {};
    for (int32_t type = m_CurrentGameContent ? m_CurrentGameContent->GetContentType() : 0; type >= 0; --type) {
        std::vector<std::shared_ptr<CHierarchyObject>> found = ObjectsOfClassInMap(GetDialogMap(type), className);
        if (found.empty())
            continue;
        // Of a class that is no dialog nothing is opened.
        return dynamic_cast<IGameDialog*>(found.front().get()) ? found.front() : nullptr;
    }
    return {};
}

std::shared_ptr<CHierarchyObject> CProject::GetInGameMenuDialog()
{
    return FindDialog(m_InGameMenuClassName);
}

void CProject::OpenDialogOverCurrentMap(const std::shared_ptr<CHierarchyObject>& dialog)
{
    if (auto* opened = dynamic_cast<IGameDialog*>(dialog.get()); opened && m_CurrentMap)
        opened->OpenOver(m_CurrentMap, kDialogFadeSeconds);
}

void CProject::ShowBadScreenSizeDialog()
{
    OpenDialogOverCurrentMap(FindDialog("CInfoBadScreenSizeDialog"));
}

void CProject::ShowSaveFailure()
{
    // A dialog opened over a map being left would go with it; the
    // working-thread node switches on by itself.
    if (!m_SaveFailureToTell || !m_CurrentMap || m_FadeOutRunning || m_SwitchArmed || m_SwitchRequest.m_Target ||
        std::dynamic_pointer_cast<CProject_CutSceneWorkingThread>(m_CurrentNode))
        return;
    m_SaveFailureToTell = false;
    OpenDialogOverCurrentMap(FindDialog("CInfoSaveFailedDialog"));
}

// --- The modal stack ---

void CProject::OnModalPushed(bool wasEmpty)
{
    // A switch made due before the dialog opened is dropped.
    m_Switchers.clear();
    if (m_CurrentMap)
        CollectSwitchers(m_CurrentMap);
    if (!wasEmpty)
        return;
    if (!IsCurrentNodeInGameContent()) {
        FireTrigger("OnShowDialog");
        return;
    }
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kDialogCursorPriority, "Default");
    FireTrigger("OnOpenDialog");
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager(); widgets && m_CurrentMap)
        widgets->RequestReset();
    if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
        inventory->DropSelected(true);
    if (std::shared_ptr<ISoundManager> sounds = CurrentSounds())
        sounds->SetActive(false);
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->SetBypass(true);
}

void CProject::OnModalStackChanged(bool empty)
{
    if (!empty)
        return;
    if (IsCurrentNodeInGameContent()) {
        if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
            filter->SetBypass(false);
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->RemoveRequest(kDialogCursorPriority);
        if (std::shared_ptr<ISoundManager> sounds = CurrentSounds())
            sounds->SetActive(true);
    }
    FireTrigger("OnHideDialog");
}

bool CProject::UpdateOpenDialogs(float seconds)
{
    CHierarchy* map = CurrentModalMap();
    if (!map)
        return false;
    const bool inContent = IsCurrentNodeInGameContent();
    std::vector<std::shared_ptr<CHierarchyObject>> menuAndAbove;
    map->CollectModalsFrom(m_InGameMenuClassName, true, menuAndAbove);
    if (!menuAndAbove.empty()) {
        if (seconds != 0.0f && inContent)
            for (const std::shared_ptr<CHierarchyObject>& object : menuAndAbove)
                object->Update(seconds);
        return inContent;
    }
    if (std::shared_ptr<CHierarchyObject> top = map->GetTopModal(); top && seconds != 0.0f && inContent)
        top->Update(seconds);
    std::vector<std::shared_ptr<CHierarchyObject>> dialogs;
    map->CollectModalsFrom("CDialog", false, dialogs);
    for (const std::shared_ptr<CHierarchyObject>& object : dialogs)
        if (auto* dialog = dynamic_cast<IGameDialog*>(object.get()); dialog && dialog->IsUpdatedInBackground())
            return inContent;
    return false;
}

// --- The in-game menu ---

void CProject::ShowInGameMenu(bool instant)
{
    if (!m_CurrentGameContent || !m_CurrentNode)
        return;
    if (CHierarchy* map = CurrentModalMap(); map && map->GetTopModal())
        return;
    if (!m_CurrentNode->IsInGameMenuEnabled() || m_FadeOutRunning)
        return;
    if (std::dynamic_pointer_cast<CProject_CutScene>(m_CurrentNode))
        return;
    std::shared_ptr<CHierarchyObject> menu = GetInGameMenuDialog();
    auto* dialog = dynamic_cast<IGameDialog*>(menu.get());
    if (!dialog || !m_CurrentMap)
        return;
    dialog->OpenOver(m_CurrentMap, instant ? 0.0f : kDialogFadeSeconds);
    menu->ConnectTrigger("OnHide", LockSelf(), "OnInGameMenuDialogHide");
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->AddAllowedClass("CHierarchyObject", kInGameMenuFilterLayer);
}

void CProject::OnInGameMenuDialogHide(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("OnHide", LockSelf(), "OnInGameMenuDialogHide");
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearEntry(kInGameMenuFilterLayer);
}

// --- Keys ---

void CProject::HandleKey(int32_t keyCode, int32_t)
{
    if (keyCode != KEY_ENTER && keyCode != KEY_ESCAPE && keyCode != KEY_EMULATED_PAGE_UP)
        return;
    CHierarchy* map = CurrentModalMap();
    std::shared_ptr<CHierarchyObject> top = map ? map->GetTopModal() : nullptr;
    auto* topDialog = dynamic_cast<IGameDialog*>(top.get());
    if (keyCode == KEY_ENTER) {
        if (topDialog && !IsFading(top) && topDialog->ClosesOnAcceptKey())
            topDialog->CloseDialog(true, kDialogFadeSeconds);
        return;
    }
    const bool back = keyCode == KEY_EMULATED_PAGE_UP;
    std::shared_ptr<CCutsceneInvoker> cutscene = FindPlayingCutscene(m_CurrentMap);
    if (top) {
        if (topDialog && topDialog->ClosesOnCancelKey() && !IsFading(top))
            topDialog->CloseDialog(false, kDialogFadeSeconds);
        return;
    }
    if (back && cutscene && (GetCurrentNodeKind() == 2 || (cutscene->IsShowSkip() && cutscene->IsShowBlackbars()))) {
        cutscene->SkipCutscene();
        return;
    }
    if (GetCurrentNodeKind() == 2 && back)
        return;
    if (CTutorialObject::IsAnyTutorialActive())
        return;
    if (back && RunBackKeySteps())
        return;
    if (m_CurrentGameContent) {
        if (m_CurrentNode && m_CurrentNode->IsInGameMenuEnabled())
            ShowInGameMenu(false);
        return;
    }
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPlatformService> platform = core ? core->GetPlatformService() : nullptr;
    if (platform && platform->TakesBackKey()) {
        platform->HandleBackKey();
        return;
    }
    if (GetCurrentNodeKind() == MAP_KIND_MAIN_MENU)
        OpenDialogOverCurrentMap(FindDialog("CQuestionQuitDialog"));
}

bool CProject::RunBackKeySteps()
{
    if (m_CurrentGameContent)
        if (std::shared_ptr<CGameMap> gameMap = FindGameMap(m_CurrentMap); gameMap && gameMap->IsShown()) {
            gameMap->Hide(false);
            return true;
        }
    if (std::shared_ptr<ISceneDiary> diary = FindSceneGameHook<ISceneDiary>(); diary && diary->IsShown()) {
        auto* owner = dynamic_cast<IDiaryButtonOwner*>(diary.get());
        std::shared_ptr<CWidget> button = owner ? owner->GetDiaryButton() : nullptr;
        // A button busy with its scenarios takes the key all the same.
        if (auto* opener = dynamic_cast<IDiaryOpener*>(button.get()); opener && !opener->IsOpenOrClosePlaying())
            opener->CloseDiary();
        return true;
    }
    if (std::shared_ptr<IHiddenObjectBackStep> scene = HiddenObjectBackStepSlot().lock();
        scene && scene->HandleBackKey())
        return true;
    if (std::shared_ptr<CInventory> inventory = CInventory::GetInstance())
        if (std::shared_ptr<CNewObjectPanel> window = inventory->GetNewObjectPanel();
            window && window->IsShown() && window->HasPendingItems()) {
            window->DropToInventory();
            return true;
        }
    if (m_CurrentGameContent) {
        std::shared_ptr<IOpenZoomSource> zooms = GetOpenZoomSource();
        if (zooms && zooms->GetOpenZoomContent()) {
            if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
                inventory->DropSelected(true);
            return HideOpenZoomContent();
        }
    }
    return false;
}

bool CProject::HideOpenZoomContent()
{
    std::shared_ptr<IOpenZoomSource> zooms = GetOpenZoomSource();
    std::shared_ptr<CHierarchyObject> content = zooms ? zooms->GetOpenZoomContent() : nullptr;
    if (!content)
        return false;
    if (auto visible = std::dynamic_pointer_cast<CVisibleObject>(content))
        visible->Hide();
    return true;
}

// --- The background ---

void CProject::EnterBackground(bool showMenu)
{
    m_RememberedDialogs.clear();
    if (CHierarchy* map = CurrentModalMap()) {
        std::vector<std::shared_ptr<CHierarchyObject>> dialogs;
        map->CollectModalsFrom("CDialog", false, dialogs);
        // Up to the topmost permanent dialog; the ones above it close with the game.
        auto permanent = std::find_if(dialogs.rbegin(), dialogs.rend(), [](const auto& object) {
            auto* dialog = dynamic_cast<IGameDialog*>(object.get());
            return dialog && dialog->IsPermanent();
        });
        for (auto it = dialogs.begin(); it != permanent.base(); ++it)
            if (dynamic_cast<IGameDialog*>(it->get()))
                m_RememberedDialogs.push_back(*it);
    }
    // Saved first: the save settles the map, which closes its dialogs, and
    // the menu shown for the return must stay open. The remembered dialogs
    // come back when the game leaves the background.
    SaveProgress();
    if (showMenu && m_RememberedDialogs.empty()) {
        ShowInGameMenu(true);
        Update(0.0);
        Render();
        ShowInGameMenu(false);
        Update(0.0);
    }
}

void CProject::LeaveBackground(bool showMenu)
{
    if (CHierarchy* map = CurrentModalMap()) {
        map->StartObjects();
        map->Activate();
        if (map->GetTopModal()) {
            m_RememberedDialogs.clear();
            showMenu = false;
        }
        for (const std::weak_ptr<CHierarchyObject>& entry : m_RememberedDialogs) {
            std::shared_ptr<CHierarchyObject> object = entry.lock();
            auto* dialog = dynamic_cast<IGameDialog*>(object.get());
            if (!dialog)
                break;
            dialog->OpenOver(m_CurrentMap, 0.0f);
        }
    }
    if (showMenu && m_RememberedDialogs.empty())
        ShowInGameMenu(true);
    m_RememberedDialogs.clear();
}

} // namespace Kelvo
