// The project's start-up and shutdown: the maps made up front, the start
// node, the start by cheat text, the seeded automatic run and the final save.
#include "game/project/Project.h"

#include "core/base/Log.h"
#include "core/base/Random.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/GameEvent.h"
#include "core/engine/interface/IHost.h"
#include "core/engine/interface/IIOManager.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/GameContent.h"
#include "game/project/ProjectMapDamage.h"
#include "game/project/ZoomNode.h"
#include "game/project/console/Console.h"
#include "game/project/profiles/ProfileManager.h"
#include "graphics/interface/IGfxRenderer.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/sys/window/MessageBox.h"
#include "platform/sys/window/Window.h"
#include "scenario/BaseScene2D.h"
#include "widgets/input/ActiveWidgetsFilter.h"
#include "widgets/input/CursorObject.h"

#include <cstdio>
#include <utility>

namespace Kelvo {
namespace {

constexpr const char* kMainMenuName = "MainMenu";
constexpr const char* kCursorObjectClass = "CCursorObject";
constexpr float kDefaultForceSaveInterval = 600.0f;
constexpr const char* kSaveFailedText = "SAVE_FAILED";

} // namespace

// --- Start-up ---

std::string CProject::GetUserFolderName() const
{
    if (m_Survey)
        return m_GameName + "/Survey";
    return m_GameName + (m_IsCE ? "/CE" : "/SE");
}

void CProject::Initialize()
{
    ApplyResolutionSettings();
    UpdateInputMapping();
    if (std::shared_ptr<IProfileManager> profiles = CurrentProfiles()) {
        if (auto manager = std::dynamic_pointer_cast<CProfileManager>(profiles)) {
            manager->SetUserFolder(GetUserFolderName());
            manager->SetGameFolder(m_CompanyName);
        }
        profiles->LoadProfiles();
        SetAspectCorrection(profiles->IsAspectCorrection());
        SetFullScreen(profiles->IsFullscreen());
    }
    CreateProjectMaps();
    StartStartupJob();
    m_ForceSaveInterval = kDefaultForceSaveInterval;
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr)
        config->GetFloat("FORCE_SAVE", m_ForceSaveInterval);
    m_ForceSaveCountdown = m_ForceSaveInterval;
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->AddListener(GetSelf(), {});
}

void CProject::CreateProjectMaps()
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return;
    const std::shared_ptr<CProject_Hierarchy> start = GetStartupHierarchy();
    for (const std::shared_ptr<CHierarchyObject>& object : ObjectsOfClassInMap(GetHierarchy(), "CProject_Hierarchy")) {
        auto node = std::dynamic_pointer_cast<CProject_Hierarchy>(object);
        // Close-ups load with their locations, contents load their own maps.
        if (!node || std::dynamic_pointer_cast<CProject_Zoom>(node) || node->GetFileName().empty() ||
            HasGameContentAncestor(node))
            continue;
        const std::string& fileName = node->GetFileName();
        std::shared_ptr<IHierarchy> map = core->CreateHierarchy(false);
        if (!map)
            continue;
        map->SetProject(GetSelf());
        map->SetLayerFlag(m_MapLayerFlag ? 1 : 0);
        map->SetName(fileName);
        bool loadNow = node == start;
        if (node->IsMainMenu()) {
            m_MainMenuNode = node;
            loadNow = true;
        } else if (node->GetName().find(kMainMenuName) != std::string::npos) {
            loadNow = true;
        }
        if (std::dynamic_pointer_cast<CProject_Templates>(node))
            loadNow = true;
        if (loadNow)
            map->LoadMapEx(fileName, true);
        ScopedLock lock(m_StartupLock);
        SMapTableRecord& record = m_LoadedMaps.Entry(node);
        record.m_Map = map;
        record.m_FileName = fileName;
        record.m_NotLoadedYet = !loadNow;
        // The start-up job passes over what was loaded here: a dialogs map
        // named for the main menu is registered now.
        if (loadNow)
            RegisterLoadedMap(node, map);
    }
}

std::shared_ptr<IHierarchy> CProject::LoadStartupHierarchy()
{
    m_CaptureCountdown = kCaptureDelay;
    std::shared_ptr<CProject_Hierarchy> start = GetStartupHierarchy();
    if (!start)
        return {};
    if (std::shared_ptr<CProject_GameContent> content = FindGameContent(start)) {
        WaitForStartupJob();
        SetCurrentGameContent(content, true);
        content->Load(false);
        m_StartNodeInContent = true;
    } else {
        // The main menu's objects start and stop once, which readies them.
        std::shared_ptr<IHierarchy> menu;
        {
            ScopedLock lock(m_StartupLock);
            for (const auto& [key, record] : m_LoadedMaps.GetRecords()) {
                std::shared_ptr<CProject_Hierarchy> node = key.lock();
                if (node && node->GetName().find(kMainMenuName) != std::string::npos) {
                    menu = record.m_Map;
                    break;
                }
            }
        }
        if (menu) {
            menu->StartObjects();
            menu->StopObjects();
        }
    }
    m_CurrentNode = start;
    if (start->GetFileName().empty())
        return {};
    {
        ScopedLock lock(m_StartupLock);
        m_CurrentMap = m_LoadedMaps.GetMap(start);
    }
    if (!m_CurrentMap && m_CurrentGameContent)
        m_CurrentMap = m_CurrentGameContent->GetMapFor(start);
    std::shared_ptr<IHierarchy> map = m_CurrentMap;
    if (!map)
        return {};
    if (const EMapDamage damage = GetMapLoadDamage(*map); damage != EMapDamage::None) {
        // What was read of it would be the first thing the player sees.
        Log("project: the start-up map \"%s\" is %s; the game does not start", start->GetFileName().c_str(),
            DescribeMapDamage(damage));
        m_CurrentMap.reset();
        // Nothing was played: nothing is saved at the end.
        m_CurrentNode.reset();
        return {};
    }
    // As a switch into the node would: a start location shows its HUD too.
    if (TakesContentHUD(start))
        AttachContentHUD(true, true);
    CreateCursorObject(map);
    map->StartObjects();
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->FreeUnusedResources(false);
    CollectSwitchers(map);
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearAll();
    map->Activate();
    CConsole::GetInstance()->SetHierarchy(map);
    return map;
}

std::shared_ptr<CHierarchyObject> CProject::GetTopScene(const std::shared_ptr<IHierarchy>& map)
{
    std::shared_ptr<CHierarchyObject> root = map && map->HasRoot() ? map->GetRoot() : nullptr;
    for (int index = root ? root->GetChildCount() - 1 : -1; index >= 0; --index)
        if (std::shared_ptr<CHierarchyObject> child = root->GetChild(index);
            std::dynamic_pointer_cast<CBaseScene2D>(child))
            return child;
    return {};
}

void CProject::CreateCursorObject(const std::shared_ptr<IHierarchy>& map)
{
    // A save made while the map was on screen holds the cursor object of
    // that visit; only the one made now draws.
    for (const std::shared_ptr<CHierarchyObject>& stale : ObjectsOfClassInMap(map, kCursorObjectClass))
        map->RemoveObject(stale);
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    std::shared_ptr<CHierarchyObject> scene = GetTopScene(map);
    std::shared_ptr<CHierarchyObject> object =
        scene ? map->CreateObjectEx(kCursorObjectClass, kCursorObjectClass, scene) : nullptr;
    m_CursorObject = object;
    if (cursor)
        cursor->SetCursorDrawObject(std::dynamic_pointer_cast<CCursorObject>(object));
}

bool CProject::SwitchByCheat(const std::string& text)
{
    std::vector<std::shared_ptr<CProject_Hierarchy>> nodes;
    CollectHierarchyNodes(GetSelf(), nodes);
    for (const std::shared_ptr<CProject_Hierarchy>& node : nodes) {
        if (node->GetCheat() == text || node->GetName() == text || node->GetFullName() == text) {
            m_StartupHierarchy = reference_ptr<CProject_Hierarchy>(node);
            return true;
        }
    }
    return false;
}

void CProject::StartSeededRun(int32_t frameLimit)
{
    char name[32];
    std::snprintf(name, sizeof name, "seed%ld", static_cast<long>(GetEngineRandomSeed()));
    if (std::shared_ptr<IProfileManager> profiles = CurrentProfiles()) {
        if (std::shared_ptr<IProfile> old = profiles->FindProfileByName(name))
            profiles->DeleteProfile(old);
        if (std::shared_ptr<IProfile> profile = profiles->CreateProfile(name))
            profiles->SetActiveProfile(profile);
    }
    m_FrameLimit = frameLimit;
    m_GamePaused = true;
    m_KeepObjectsRunning = false;
    m_FrameLimitActive = true;
}

// --- Saving progress and shutdown ---

void CProject::SaveProgress()
{
    if (m_CurrentNode && IsInGameContent(m_CurrentNode))
        SaveGame(false, false);
    bool anyMap = false;
    {
        ScopedLock lock(m_StartupLock);
        anyMap = !m_LoadedMaps.IsEmpty();
    }
    if (std::shared_ptr<IProfileManager> profiles = CurrentProfiles(); profiles && anyMap)
        profiles->SaveProfiles();
}

void CProject::UnloadCurrentContent()
{
    if (m_CurrentGameContent)
        m_CurrentGameContent->Unload();
    m_CurrentGameContent.reset();
    m_ContentLoaded = false;
}

void CProject::TellSaveFailedBeforeExit()
{
    if (!std::exchange(m_SaveFailureToTell, false))
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    const std::string text = locale ? locale->Translate(kSaveFailedText) : std::string(kSaveFailedText);
    // The box carries the game's title, as the window and the second-copy
    // message do; the window has gone by the final save.
    IHost* host = core ? core->GetHost() : nullptr;
    HWND window = host ? host->GetWindowHandle() : nullptr;
    MessageBox(window, text.c_str(), GetGameTitle().c_str(), MB_OK | MB_ICONWARNING);
}

void CProject::Shutdown(bool)
{
    if (std::shared_ptr<IInput> input = CurrentInput())
        input->ResetInput();
    WaitForStartupJob();
    for (int32_t type = CONTENT_TYPE_STANDARD; type <= CONTENT_TYPE_EXTRAS; ++type)
        if (std::shared_ptr<CProject_GameContent> content = GetGameContent(type))
            content->WaitForJobs();
    const bool inContent = m_CurrentNode && IsInGameContent(m_CurrentNode);
    if (inContent)
        m_CurrentNode->PostProjectMessage(GAME_EVENT_LEAVE, GAME_EVENT_OBJECT_LEVEL, m_CurrentNode, kGameEventNoTime);
    if (inContent && !m_SavingDisabled) {
        SaveGame(false, false);
        UnloadCurrentContent();
    } else if (m_CurrentNode && !inContent && m_StartNodeInContent && !m_SavingDisabled) {
        // Left for a map outside the contents: the content loaded at start
        // is saved as it stands.
        RemoveTrigger("UpdateWorkingThread");
        IMesk* core = GetMeskInstance();
        if (std::shared_ptr<IIOManager> io = core ? core->GetIOManager() : nullptr)
            io->WaitUntilIdle();
        SaveGame(true, false);
        UnloadCurrentContent();
    } else if (m_SavingDisabled && m_StartNodeInContent) {
        UnloadCurrentContent();
    }
    TellSaveFailedBeforeExit();
    m_CurrentNode.reset();
    ScopedLock lock(m_StartupLock);
    if (std::shared_ptr<IProfileManager> profiles = CurrentProfiles(); profiles && !m_LoadedMaps.IsEmpty())
        profiles->SaveProfiles();
    for (auto& [node, record] : m_LoadedMaps.GetRecords())
        if (record.m_Map)
            record.m_Map->Clear();
    m_LoadedMaps.Clear();
    if (std::shared_ptr<IHierarchy> map = std::exchange(m_CurrentMap, nullptr))
        map->Clear();
    if (m_TemplatesMap)
        m_TemplatesMap->Clear();
    m_Switchers.clear();
}

} // namespace Kelvo
