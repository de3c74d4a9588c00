// The project's side of the game contents: the start-up job that loads its
// own maps and indexes the contents, the current content, the HUD scene
// lookup, reloaded working-thread maps, the save names and the save.
#include "game/project/Project.h"

#include "core/base/Clock.h"
#include "core/base/IAsyncTask.h"
#include "core/base/Log.h"
#include "core/base/TextConversions.h"
#include "core/engine/interface/IIOManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/Trigger.h"
#include "core/reflection/WithheldRegistrations.h"
#include "game/project/AchievementsNode.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/CutSceneNodes.h"
#include "game/project/GameContent.h"
#include "game/project/StartupJobHooks.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/InputServiceAccess.h"
#include "sound/SoundManager.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <functional>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

constexpr const char* kDeveloperProfile = "developer";

// Set by tests only, before the job starts.
std::function<void()> g_AchievementsHandOverHook;

// The player of a game played without a profile, made at its first save. A
// damaged profile may hold the name; the next free one is taken then, so the
// game can still be saved. The game already running keeps its start and its
// time: loading this save later begins no new game.
std::shared_ptr<IProfile> MakeDeveloperProfile(IProfileManager& profiles, int32_t contentType,
                                               const std::shared_ptr<CProject_GameContent>& running)
{
    std::string name = kDeveloperProfile;
    for (int32_t number = 2;; ++number) {
        std::shared_ptr<IProfile> holder = profiles.FindProfileByName(name);
        if (!holder)
            break;
        if (!holder->IsCorrupted()) {
            profiles.SetActiveProfile(holder);
            return profiles.GetActiveProfile();
        }
        name = FormatString("%s %d", kDeveloperProfile, number);
    }
    if (name != kDeveloperProfile)
        Log("CProject: the profile \"%s\" is damaged, so the game is saved for the new profile \"%s\"",
            kDeveloperProfile, name.c_str());
    std::shared_ptr<IProfile> made =
        running && running->IsLoaded()
            ? profiles.CreateStartedProfile(name, contentType, static_cast<int32_t>(running->GetPlayTime()))
            : profiles.CreateProfile(name);
    // Adding the first profile already made it the active one.
    if (made && profiles.GetActiveProfile() != made)
        profiles.SetActiveProfile(made);
    return profiles.GetActiveProfile();
}

} // namespace

void SetAchievementsHandOverHook(std::function<void()> hook)
{
    g_AchievementsHandOverHook = std::move(hook);
}

// --- The current game content ---

std::shared_ptr<IHierarchy> CProject::GetHUDScene()
{
    std::shared_ptr<CHierarchyObject> scene = m_CurrentGameContent ? m_CurrentGameContent->GetHUDScene() : nullptr;
    return scene ? scene->GetHierarchy() : nullptr;
}

void CProject::SetCurrentGameContent(const std::shared_ptr<CProject_GameContent>& content, bool loaded)
{
    m_CurrentGameContent = content;
    m_ContentLoaded = content && loaded;
}

void CProject::ReleaseGameContent()
{
    if (!m_ContentLoaded)
        return;
    if (m_CurrentGameContent)
        m_CurrentGameContent->Unload();
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->SetBypass(false);
    m_CurrentGameContent.reset();
    m_ContentLoaded = false;
}

void CProject::OnApplicationActivated(bool active)
{
    if (active)
        m_ResetInput = true;
    if (!m_CurrentGameContent)
        return;
    m_CurrentGameContent->SetCountingOff(!active);
    if (active)
        m_CurrentGameContent->SetTickReference(GetTickCountMs());
}

// --- Reloaded maps ---

void CProject::MarkForReload(const std::shared_ptr<CProject_Hierarchy>& node)
{
    if (!std::dynamic_pointer_cast<CProject_CutSceneWorkingThread>(node))
        return;
    ScopedLock lock(m_StartupLock);
    if (SMapTableRecord* record = m_LoadedMaps.Find(node))
        record->m_Reload = true;
}

void CProject::ReloadMarkedMap(const std::shared_ptr<CProject_Hierarchy>& node)
{
    ScopedLock lock(m_StartupLock);
    SMapTableRecord* record = m_LoadedMaps.Find(node);
    if (!record || !record->m_Reload)
        return;
    if (record->m_Map) {
        record->m_Map->StopObjects();
        record->m_Map->Clear();
    }
    IMesk* core = GetMeskInstance();
    record->m_Map = core ? core->CreateHierarchy(false) : nullptr;
    if (record->m_Map) {
        record->m_Map->SetProject(GetSelf());
        if (!node->GetFileName().empty())
            record->m_Map->LoadMapEx(node->GetFileName(), false);
    }
    record->m_Reload = false;
}

// --- The start-up job ---

std::vector<std::shared_ptr<CProject_GameContent>> CProject::CollectGameContents() const
{
    std::vector<std::shared_ptr<CProject_GameContent>> contents;
    for (const std::shared_ptr<CHierarchyObject>& object : ObjectsOfClassInMap(GetHierarchy(), "CProject_GameContent"))
        if (auto content = std::dynamic_pointer_cast<CProject_GameContent>(object))
            contents.push_back(content);
    return contents;
}

void CProject::RunStartupJob()
{
    RunStartupWork(CollectGameContents());
}

void CProject::RunStartupWork(const std::vector<std::shared_ptr<CProject_GameContent>>& contents)
{
    // The maps load outside the lock, so the frames are not held up; only
    // what they read is written under it.
    struct SPendingMap
    {
        std::shared_ptr<CProject_Hierarchy> m_Node;
        std::shared_ptr<IHierarchy> m_Map;
        std::string m_FileName;
    };
    std::vector<SPendingMap> pending;
    {
        ScopedLock lock(m_StartupLock);
        IMesk* core = GetMeskInstance();
        for (auto& [key, record] : m_LoadedMaps.GetRecords()) {
            std::shared_ptr<CProject_Hierarchy> node = key.lock();
            if (!node || !record.m_NotLoadedYet)
                continue;
            if (!record.m_Map && core) {
                record.m_Map = core->CreateHierarchy(false);
                if (record.m_Map)
                    record.m_Map->SetProject(GetSelf());
            }
            if (record.m_Map)
                pending.push_back({node, record.m_Map, record.m_FileName});
        }
    }
    for (const auto& [node, map, fileName] : pending) {
        {
            // The frames reach the map's objects by id only once they are loaded.
            CWithheldRegistrations withheld;
            map->LoadMapEx(fileName, true);
        }
        ScopedLock lock(m_StartupLock);
        if (SMapTableRecord* loaded = m_LoadedMaps.Find(node))
            loaded->m_NotLoadedYet = false;
        RegisterLoadedMap(node, map);
    }
    for (const std::shared_ptr<CProject_GameContent>& content : contents) {
        ScopedLock lock(m_StartupLock);
        content->BuildMapTable();
        SetGameContent(content);
    }
}

void CProject::RegisterLoadedMap(const std::shared_ptr<CProject_Hierarchy>& node, const std::shared_ptr<IHierarchy>& map)
{
    if (auto dialogs = std::dynamic_pointer_cast<CProject_Dialogs>(node))
        m_DialogMaps.emplace(dialogs->GetContentType(), map);
    if (auto achievements = std::dynamic_pointer_cast<CProject_Achievements>(node)) {
        // A frame that saw the node without its map would follow the player
        // into no map, and the container would never register.
        achievements->SetMap(map);
        if (g_AchievementsHandOverHook)
            g_AchievementsHandOverHook();
        ScopedLock lock(m_AchievementsNodeLock);
        m_AchievementsNode = achievements;
    }
    if (std::dynamic_pointer_cast<CProject_Templates>(node) && !m_TemplatesMap)
        SetTemplatesHierarchy(map);
}

void CProject::StartStartupJob()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IIOManager> io = core ? core->GetIOManager() : nullptr;
    std::shared_ptr<IAsyncTask> task = io ? io->CreateAsyncTask() : nullptr;
    // The project's tree is walked here, not on the task's thread.
    std::vector<std::shared_ptr<CProject_GameContent>> contents = CollectGameContents();
    if (task) {
        std::weak_ptr<CProject> weak = SelfAs<CProject>();
        task->SetWork(
            [weak, contents](std::shared_ptr<IAsyncTask>) {
                if (std::shared_ptr<CProject> project = weak.lock())
                    project->RunStartupWork(contents);
            },
            false);
        if (task->Start(0)) {
            m_StartupJob = task;
            return;
        }
    }
    RunStartupWork(contents);
}

void CProject::WaitForStartupJob()
{
    if (std::shared_ptr<IAsyncTask> job = std::exchange(m_StartupJob, nullptr))
        job->Wait();
}

bool CProject::IsStartupJobRunning()
{
    if (m_StartupJob && !m_StartupJob->IsWorking())
        WaitForStartupJob();
    return m_StartupJob != nullptr;
}

bool CProject::IsWorkingThreadBusy() const
{
    std::shared_ptr<CTrigger> trigger = FindTrigger("UpdateWorkingThread");
    return trigger && trigger->GetConnectionCount() > 0;
}

std::shared_ptr<IHierarchy> CProject::GetDialogMap(int32_t contentType) const
{
    ScopedLock lock(m_StartupLock);
    auto found = m_DialogMaps.find(contentType);
    return found == m_DialogMaps.end() ? nullptr : found->second;
}

std::shared_ptr<CProject_Achievements> CProject::GetAchievementsNode() const
{
    ScopedLock lock(m_AchievementsNodeLock);
    return m_AchievementsNode.lock();
}

void CProject::SetContainer(const std::shared_ptr<IAchievementContainer>& container)
{
    if (std::shared_ptr<CProject_Achievements> node = GetAchievementsNode())
        node->SetContainer(container);
}

std::shared_ptr<IProjectMessageQueue> CProject::GetMessageQueue()
{
    return GetAchievementsNode();
}

// --- Saving ---

bool CProject::TakeSaveNames(int32_t contentType, bool createProfile, std::string& folder, std::string& saveName,
                             std::string& backupName)
{
    std::shared_ptr<IProfileManager> profiles = CurrentProfiles();
    if (!profiles) {
        Log("CProject: no profile manager, so no save name");
        return false;
    }
    std::shared_ptr<IProfile> profile = profiles->GetActiveProfile();
    if (!profile && createProfile) {
        std::shared_ptr<CProject_GameContent> running =
            m_CurrentGameContent && m_CurrentGameContent->GetContentType() == contentType ? m_CurrentGameContent
                                                                                         : GetGameContent(contentType);
        profile = MakeDeveloperProfile(*profiles, contentType, running);
    }
    if (!profile) {
        Log("CProject: no active profile and no profile \"%s\" could be made, so no save name", kDeveloperProfile);
        return false;
    }
    saveName = profile->GetSaveName(contentType);
    backupName = profile->GetBackupSaveName(contentType);
    folder = profiles->GetProfileFolder();
    if (saveName.empty()) {
        Log("CProject: the profile \"%s\" has no save slot", profile->GetName().c_str());
        return false;
    }
    return true;
}

bool CProject::SaveGame(bool skipSettle, bool defer)
{
    m_SaveRequested = false;
    // The save shows the place the player is really going to.
    if (!skipSettle && m_CurrentMap && !(m_CurrentGameContent && m_CurrentGameContent->IsFinished()))
        SettleBeforeSave();
    IMesk* core = GetMeskInstance();
    if (auto* sounds = dynamic_cast<CSoundManager*>(core ? core->GetSoundManager().get() : nullptr))
        sounds->ForceEndAll();
    // The profiles carry the time played up to the save, which the content
    // gives the profile only with a save written, so they are written only
    // once the content is: a failed save leaves the player's profile, on the
    // disk and here, with the time of the game last saved. A deferred save's
    // job gives the time and writes the profiles when it has written.
    const bool saved = !m_CurrentGameContent || m_CurrentGameContent->Save(defer);
    std::shared_ptr<IProfileManager> profiles = CurrentProfiles();
    if (saved && profiles)
        profiles->SaveProfiles();
    if (std::shared_ptr<CProject_Achievements> achievements = GetAchievementsNode())
        achievements->SaveAchievements();
    if (!saved)
        TellSaveFailed();
    return saved;
}

} // namespace Kelvo
