#include "game/project/AchievementsNode.h"

#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/project/GameContent.h"
#include "game/project/Project.h"
#include "game/project/interface/IProfileManager.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Achievements, CLASS_FLAG_PROJECT_NODE)

namespace {

std::shared_ptr<IProfileManager> CurrentProfileManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

std::shared_ptr<IFileSystem> CurrentFileSystem()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

// The content counts milliseconds.
float PlaySeconds(const std::shared_ptr<CProject_GameContent>& content)
{
    return content ? static_cast<float>(static_cast<double>(content->GetPlayTime()) * 0.001) : 0.0f;
}

} // namespace

// Holds its node weakly: the profile manager may outlive it.
class CProject_Achievements::ProfileMonitor : public CProfileMonitorBase
{
public:
    explicit ProfileMonitor(std::weak_ptr<CProject_Achievements> node) : m_Node(std::move(node)) {}

    void OnGameStarted(const std::shared_ptr<IProfile>& profile, int32_t) override
    {
        if (std::shared_ptr<CProject_Achievements> node = m_Node.lock())
            node->OnGameStarted(profile);
    }
    void OnProfilesSaved() override
    {
        if (std::shared_ptr<CProject_Achievements> node = m_Node.lock())
            node->SaveAchievements();
    }
    void OnProfileDeleted(const std::shared_ptr<IProfile>& profile) override
    {
        if (std::shared_ptr<CProject_Achievements> node = m_Node.lock())
            node->OnProfileDeleted(profile);
    }
    void OnDifficultyChanged(const std::shared_ptr<IProfile>& profile, int32_t difficulty) override
    {
        if (std::shared_ptr<CProject_Achievements> node = m_Node.lock())
            node->PostDifficultyEvent(profile, difficulty);
    }

private:
    std::weak_ptr<CProject_Achievements> m_Node;
};

bool CProject_Achievements::DeclareClass(CClassDeclaration<CProject_Achievements>& c)
{
    c.Field<&CProject_Achievements::m_PrimaryType>("Primary Type").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

// --- Scene object ---

void CProject_Achievements::Destroy()
{
    WithdrawProfileMonitor();
    CProject_Hierarchy::Destroy();
}

void CProject_Achievements::PreloadResources(bool fromFile)
{
    CProject_Hierarchy::PreloadResources(fromFile);
    if (!fromFile)
        RegisterProfileMonitor();
}

void CProject_Achievements::OnLoad()
{
    CProject_Hierarchy::OnLoad();
    RegisterProfileMonitor();
}

void CProject_Achievements::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    if (IsField<&CProject_Achievements::m_PrimaryType>(field)) {
        const int32_t wanted = m_PrimaryType;
        // The achievements are written under the type they were kept for.
        m_PrimaryType = m_PreviousPrimaryType;
        SaveAchievements();
        m_Owner.clear();
        TearDownMap();
        m_PrimaryType = wanted;
        m_PreviousPrimaryType = wanted;
        m_Owner = GetOwnerName();
        LoadAchievements();
        if (m_Container)
            m_Container->PushAllProgress();
    }
    CProject_Hierarchy::OnPropertyChanged(field);
}

// --- The map and the profiles ---

void CProject_Achievements::SetMap(const std::shared_ptr<IHierarchy>& map)
{
    ScopedLock lock(m_Lock);
    m_Map = map;
}

std::shared_ptr<IHierarchy> CProject_Achievements::GetMap() const
{
    ScopedLock lock(m_Lock);
    return m_Map.lock();
}

std::shared_ptr<IProfileObserverList> CProject_Achievements::ProfileObservers() const
{
    return std::dynamic_pointer_cast<IProfileObserverList>(CurrentProfileManager());
}

void CProject_Achievements::WithdrawProfileMonitor()
{
    std::shared_ptr<IProfileMonitor> monitor = std::exchange(m_ProfileMonitor, nullptr);
    if (!monitor)
        return;
    if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers())
        observers->RemoveObserver(monitor);
}

void CProject_Achievements::RegisterProfileMonitor()
{
    WithdrawProfileMonitor();
    m_ProfileMonitor = std::make_shared<ProfileMonitor>(SelfAs<CProject_Achievements>());
    if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers())
        observers->AddObserver(m_ProfileMonitor);
}

std::string CProject_Achievements::GetOwnerName() const
{
    std::shared_ptr<IProfileManager> profiles = CurrentProfileManager();
    std::shared_ptr<IProfile> active = profiles ? profiles->GetActiveProfile() : nullptr;
    if (!active || active == m_DeletedProfile)
        return kDefaultOwner;
    std::string name = active->GetName();
    return name.empty() ? std::string(kDefaultOwner) : name;
}

std::string CProject_Achievements::GetFileName(const std::string& owner)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(owner.size() * 2 + 4);
    for (unsigned char byte : owner) {
        name += kDigits[byte >> 4];
        name += kDigits[byte & 15];
    }
    return name + kFileExtension;
}

void CProject_Achievements::TearDownMap()
{
    if (std::shared_ptr<IHierarchy> map = GetMap())
        map->DestroyObjects();
}

void CProject_Achievements::SyncWithActiveProfile()
{
    std::string wanted = GetOwnerName();
    if (wanted == m_Owner)
        return;
    // A game played without a player makes one at its first save, after the
    // achievements won so far; the default owner's are never written, so a
    // player with none of their own takes them over instead of losing them.
    if (m_Owner == kDefaultOwner && !HasAchievementsFile(wanted)) {
        m_Owner = std::move(wanted);
        SaveAchievements();
        if (m_Container)
            m_Container->PushAllProgress();
        return;
    }
    SaveAchievements();
    m_Owner.clear();
    TearDownMap();
    m_Owner = std::move(wanted);
    LoadAchievements();
    if (m_Container)
        m_Container->PushAllProgress();
}

void CProject_Achievements::SaveAchievements()
{
    std::shared_ptr<CProject> project = GetContextObject();
    if (project && project->IsSavingDisabled())
        return;
    std::shared_ptr<IHierarchy> map = GetMap();
    if (m_Owner.empty() || m_Owner == kDefaultOwner || !m_Container || !map)
        return;
    std::shared_ptr<IProfileManager> profiles = CurrentProfileManager();
    if (!profiles)
        return;
    const std::string fileName = GetFileName(m_Owner);
    if (!map->SaveXmlFile(fileName, profiles->GetProfileFolder(), map->GetRoot(), true))
        Log("Achievements: %s could not be written", fileName.c_str());
}

std::string CProject_Achievements::GetFilePath(const std::string& owner)
{
    std::shared_ptr<IProfileManager> profiles = CurrentProfileManager();
    return profiles ? profiles->GetProfileFolder() + GetFileName(owner) : std::string();
}

bool CProject_Achievements::HasAchievementsFile(const std::string& owner)
{
    const std::string path = GetFilePath(owner);
    std::shared_ptr<IFileSystem> files = CurrentFileSystem();
    return !path.empty() && files && files->OpenFileEx(path, false);
}

void CProject_Achievements::LoadAchievements()
{
    std::shared_ptr<IHierarchy> map = GetMap();
    if (m_Owner.empty() || !map)
        return;
    if (HasAchievementsFile(m_Owner)) {
        map->DestroyObjects();
        map->LoadMapEx(GetFilePath(m_Owner), true);
        return;
    }
    // A new player starts from the achievements as authored.
    ReloadDefaultMap();
}

void CProject_Achievements::ReloadDefaultMap()
{
    std::shared_ptr<IHierarchy> map = GetMap();
    if (!map)
        return;
    map->DestroyObjects();
    map->LoadMapEx(CProject_Hierarchy::GetFileName(), true);
}

void CProject_Achievements::OnProfileDeleted(const std::shared_ptr<IProfile>& profile)
{
    if (!profile)
        return;
    const std::string name = profile->GetName();
    std::shared_ptr<IProfileManager> profiles = CurrentProfileManager();
    if (std::shared_ptr<IFileSystem> files = CurrentFileSystem(); files && profiles) {
        const std::string folder = profiles->GetProfileFolder();
        if (files->DeleteFile(folder, GetFileName(name)))
            Log("Achievements: %s%s of the removed player \"%s\" is deleted", folder.c_str(),
                GetFileName(name).c_str(), name.c_str());
    }
    if (name == m_Owner) {
        m_Owner.clear();
        TearDownMap();
    }
    // The manager still holds the profile as active while it tells of the
    // deletion; following it would write the deleted player's file again.
    m_DeletedProfile = profile;
    SyncWithActiveProfile();
    m_DeletedProfile.reset();
}

// --- Game events ---

float CProject_Achievements::GetPlayTime() const
{
    std::shared_ptr<CProject> project = GetContextObject();
    return PlaySeconds(project ? project->GetCurrentGameContent() : nullptr);
}

void CProject_Achievements::PostEvent(const SGameEvent& event)
{
    std::shared_ptr<CProject> project = GetContextObject();
    std::shared_ptr<CProject_GameContent> content = project ? project->GetCurrentGameContent() : nullptr;
    // No achievement progresses while the extras are played.
    if (content && content->GetContentType() == kExtrasContentType)
        return;
    SGameEvent stamped = event;
    if (!stamped.TimeGiven) {
        stamped.Time = PlaySeconds(content);
        stamped.TimeGiven = true;
    }
    ScopedLock lock(m_Lock);
    m_Events.push_back(std::move(stamped));
}

void CProject_Achievements::PostDifficultyEvent(const std::shared_ptr<IProfile>&, int32_t)
{
    SGameEvent event;
    event.ObjectKind = GAME_EVENT_OBJECT_DIFFICULTY;
    event.Action = GAME_EVENT_CHANGE;
    event.Time = GetPlayTime();
    event.TimeGiven = true;
    PostEvent(event);
}

void CProject_Achievements::OnGameStarted(const std::shared_ptr<IProfile>& profile)
{
    ScopedLock lock(m_Lock);
    m_NewGameProfile = profile;
    m_NewGamePending = true;
}

void CProject_Achievements::Update()
{
    SyncWithActiveProfile();
    std::deque<SGameEvent> events;
    std::shared_ptr<IProfile> newGame;
    {
        ScopedLock lock(m_Lock);
        events.swap(m_Events);
        if (std::exchange(m_NewGamePending, false))
            newGame = m_NewGameProfile.lock();
        m_NewGameProfile.reset();
    }
    if (m_Owner.empty())
        return;
    if (newGame && m_Container) {
        std::shared_ptr<IProfileManager> profiles = CurrentProfileManager();
        if (profiles && profiles->GetActiveProfile() == newGame)
            m_Container->ResetUncompletedForNewGame();
    }
    bool changed = false;
    for (const SGameEvent& event : events)
        if (m_Container && m_Container->HandleEvent(event))
            changed = true;
    if (changed)
        SaveAchievements();
}

} // namespace Kelvo
