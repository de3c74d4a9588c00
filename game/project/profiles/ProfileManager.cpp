#include "game/project/profiles/ProfileManager.h"

#include "core/base/Log.h"
#include "core/base/TextConversions.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/FileSystemIterator.h"
#include "core/filesystem/IFileSystem.h"
#include "game/project/profiles/Profile.h"
#include "game/project/profiles/ProfileDocuments.h"
#include "platform/input/ICursor.h"
#include "scenario/CutsceneServices.h"
#include "sound/interface/ISoundManager.h"
#include "sound/music/MusicManager.h"

#include <algorithm>
#include <atomic>

namespace Kelvo {
namespace {

std::shared_ptr<CProfileManager>& ManagerSlot()
{
    static std::shared_ptr<CProfileManager> s_Manager;
    return s_Manager;
}

std::atomic<bool> g_CheatMode{false};

// The two developer profiles' names.
constexpr const char* kCheatProfileCodes[] = {"k8nolv", "wumpsax"};
// Names the player being deleted, by name and save slot, as a profile
// document; no profile list reads it.
constexpr const char* kDeletingProfileFileName = "DeletingProfile.prf";

// One folder name of the user's folder: no separators, no climbing out.
std::string SafeFolderName(std::string name)
{
    for (size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at))
        name.replace(at, 2, "_");
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
    return name;
}

// "Game name/Edition": the last separator is the edition's own.
std::string SafeUserFolder(const std::string& folder)
{
    const size_t last = folder.rfind('/');
    if (last == std::string::npos)
        return SafeFolderName(folder);
    return SafeFolderName(folder.substr(0, last)) + "/" + SafeFolderName(folder.substr(last + 1));
}

bool IsBlankOnly(const std::string& name)
{
    return name.find_first_not_of(" \t\n") == std::string::npos;
}

IMesk* Core()
{
    return GetMeskInstance();
}

// The engine path of a profile folder, without its closing '/'.
std::string FolderPath(const std::string& folder)
{
    return folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
}

// Whether anything, a file or a folder, stands at the name in the folder.
bool FolderHolds(const std::string& folder, const std::string& name)
{
    CFileSystemIterator entries(FolderPath(folder), true);
    for (SFolderEntry entry; entries.Next(entry);)
        if (entry.name == name)
            return true;
    return false;
}

} // namespace

// --- The one manager and cheat mode ---

std::shared_ptr<CProfileManager> CreateProfileManager()
{
    ManagerSlot() = std::make_shared<CProfileManager>();
    return ManagerSlot();
}

std::shared_ptr<CProfileManager> GetProfileManager()
{
    return ManagerSlot();
}

void ReleaseProfileManager()
{
    ManagerSlot().reset();
    // A later engine starts without the last run's developer profile.
    g_CheatMode = false;
}

bool IsCheatModeOn()
{
    return g_CheatMode;
}

void UpdateCheatMode(const std::string& name)
{
    g_CheatMode = std::any_of(std::begin(kCheatProfileCodes), std::end(kCheatProfileCodes),
                              [&](const char* code) { return StringIEquals(name, code); });
}

// --- The manager ---

CProfileManager::CProfileManager()
{
    IMesk* core = Core();
    if (std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr)
        config->GetBool("PROFILES_IN_GAME_DIR", m_ProfilesInGameFolder);
}

CProfileManager::~CProfileManager() = default;

bool CProfileManager::IsCheatModeOn()
{
    return Kelvo::IsCheatModeOn();
}

std::string CProfileManager::GetProfileFolder()
{
    if (m_ProfilesInGameFolder || !m_Listener.lock())
        return "profile/";
    return "program_data:" + SafeFolderName(m_GameFolder) + "/" + SafeUserFolder(m_UserFolder) + "/profile/";
}

std::shared_ptr<IProfile> CProfileManager::FindProfileByName(const std::string& name)
{
    for (const std::shared_ptr<CProfile>& profile : m_Profiles)
        if (profile->GetName() == name)
            return profile;
    return {};
}

std::shared_ptr<IProfile> CProfileManager::GetProfile(int32_t index)
{
    if (index < 0 || index >= GetProfileCount())
        return {};
    return m_Profiles[static_cast<size_t>(index)];
}

int32_t CProfileManager::FindIndex(const IProfile* profile) const
{
    for (size_t i = 0; i < m_Profiles.size(); ++i)
        if (m_Profiles[i].get() == profile)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CProfileManager::GetActiveProfileIndex() const
{
    return m_ActiveProfile ? FindIndex(m_ActiveProfile.get()) : -1;
}

bool CProfileManager::IsNameAvailable(const std::string& name)
{
    return !IsBlankOnly(name) && !FindProfileByName(name);
}

std::shared_ptr<IProfile> CProfileManager::CreateProfile(const std::string& name)
{
    return AddProfile(name, {});
}

std::shared_ptr<IProfile> CProfileManager::CreateStartedProfile(const std::string& name, int32_t edition,
                                                                int32_t playedTime)
{
    return AddProfile(name, [&](CProfile& profile) { profile.SetGameInProgress(edition, playedTime); });
}

std::shared_ptr<IProfile> CProfileManager::AddProfile(const std::string& name,
                                                      const std::function<void(CProfile&)>& prepare)
{
    if (!IsNameAvailable(name))
        return {};
    if (GetProfileCount() >= kMaxProfiles) {
        Log("Profiles: no new profile \"%s\": the list holds %d already", name.c_str(), kMaxProfiles);
        return {};
    }
    std::shared_ptr<CProfile> profile = CProfile::Create();
    profile->SetName(name);
    profile->SetSaveDataIndex(FreeSaveSlot(*profile, GetProfileFolder()));
    if (prepare)
        prepare(*profile);
    m_Profiles.insert(m_Profiles.begin(), profile);
    if (WriteProfiles({SListChange::Inserted, 0}) == EWrite::Failed) {
        m_Profiles.erase(m_Profiles.begin());
        Log("Profiles: the new profile \"%s\" could not be stored, so it is not made", name.c_str());
        return {};
    }
    if (!m_ActiveProfile)
        SetActiveProfile(profile);
    return profile;
}

int32_t CProfileManager::FreeSaveSlot(CProfile& candidate, const std::string& folder) const
{
    // Save files without a profile may still be a player's: a profile that
    // was damaged before its slot could be read leaves them behind.
    for (int32_t slot = 1;; ++slot) {
        candidate.SetSaveDataIndex(slot);
        const bool held = std::any_of(m_Profiles.begin(), m_Profiles.end(), [slot](const std::shared_ptr<CProfile>& other) {
            return other->GetSaveDataIndex() == slot;
        });
        if (!held && !candidate.HasSaveFiles(folder))
            return slot;
    }
}

void CProfileManager::ApplyProfileSettings(IProfile& profile)
{
    if (std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance())
        music->SetMusicVolume(profile.GetMusicVolume());
    IMesk* core = Core();
    if (std::shared_ptr<ISoundManager> sound = core ? core->GetSoundManager() : nullptr) {
        sound->SetSoundVolume(profile.GetSoundVolume());
        sound->SetAmbientVolume(profile.GetVoiceoversVolume());
    }
    if (std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr)
        cursor->SetCustomPresetActive(profile.GetCustomCursor());
    if (std::shared_ptr<ICommentVoices> voices = GetCommentVoices())
        voices->SetCommentSoundsEnabled(profile.IsVoiceoversEnabled());
    UpdateCheatMode(profile.GetName());
}

void CProfileManager::SetActiveProfile(const std::shared_ptr<IProfile>& profile)
{
    if (!profile || profile->IsCorrupted())
        return;
    m_ActiveProfile = profile;
    ApplyProfileSettings(*profile);
    ForEachObserver([&](IProfileMonitor& observer) { observer.OnActiveProfileChanged(profile); });
}

bool CProfileManager::DeleteProfile(const std::shared_ptr<IProfile>& profile)
{
    if (!profile)
        return false;
    // Marked first: a run stopped after the saves went and before the files
    // were rewritten would bring the player back without them.
    const std::string folder = GetProfileFolder();
    const int32_t listed = FindIndex(profile.get());
    const bool marked = listed >= 0 && MarkDeletion(*m_Profiles[static_cast<size_t>(listed)], folder);
    ForEachObserver([&](IProfileMonitor& observer) { observer.OnProfileDeleted(profile); });
    for (int32_t kind = 0; kind <= 2; ++kind)
        DeleteSave(profile, kind);
    EWrite written = EWrite::NotWritten;
    const bool removed = RemoveFromList(profile, FindIndex(profile.get()), &written);
    if (marked && written == EWrite::Written)
        if (IMesk* core = Core())
            if (std::shared_ptr<IFileSystem> files = core->GetFileSystem())
                files->DeleteFile(folder, kDeletingProfileFileName);
    return removed;
}

bool CProfileManager::MarkDeletion(CProfile& profile, const std::string& folder) const
{
    std::shared_ptr<IXMLNode> document = NewProfileDocument();
    AddProfileValue(*document, "Name", profile.GetName());
    AddProfileInt(*document, "SaveDataIndex", profile.GetSaveDataIndex());
    return WriteProfileDocumentFile(*document, kDeletingProfileFileName, folder);
}

void CProfileManager::FinishStoppedDeletion(const std::string& folder)
{
    std::shared_ptr<IXMLNode> marker = ReadProfileDocumentFile(folder + kDeletingProfileFileName);
    if (!marker)
        return;
    const std::string name = ReadProfileText(*marker, "Name");
    const int32_t slot = ReadProfileInt(*marker, "SaveDataIndex", -1);
    auto found = std::find_if(m_Profiles.begin(), m_Profiles.end(), [&](const std::shared_ptr<CProfile>& profile) {
        return slot >= 0 && profile->GetSaveDataIndex() == slot && profile->GetName() == name;
    });
    if (found == m_Profiles.end()) {
        // The delete came through: only the mark was left.
        if (IMesk* core = Core())
            if (std::shared_ptr<IFileSystem> files = core->GetFileSystem())
                files->DeleteFile(folder, kDeletingProfileFileName);
        return;
    }
    Log("Profiles: the deletion of \"%s\" stopped before the profile files were rewritten; it is finished now",
        name.c_str());
    const std::shared_ptr<CProfile> profile = *found;
    DeleteProfile(profile);
}

bool CProfileManager::RemoveDamagedProfile(const std::shared_ptr<IProfile>& profile, int32_t position)
{
    const int32_t index = FindIndex(profile.get());
    if (index < 0)
        return false;
    CProfile& record = *m_Profiles[static_cast<size_t>(index)];
    const std::string folder = GetProfileFolder();
    const CProfile::SSlotFiles saves = record.FindSaveFiles(folder);
    IMesk* core = Core();
    if (std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr)
        for (const std::string& save : saves.m_Damaged)
            files->DeletePackage(folder + save);
    // A damaged name may be another listed player's; the achievements filed
    // under it are then that player's.
    const std::string name = profile->GetName();
    const bool nameHeld = std::any_of(m_Profiles.begin(), m_Profiles.end(), [&](const std::shared_ptr<CProfile>& other) {
        return other != profile && other->GetName() == name;
    });
    if (!nameHeld)
        ForEachObserver([&](IProfileMonitor& observer) { observer.OnProfileDeleted(profile); });
    auto listed = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& entry : names)
            text += (text.empty() ? "" : ", ") + entry + ".mes";
        return text.empty() ? std::string("none") : text;
    };
    Log("Profiles: the damaged profile at position %d, read as \"%s\" (%s%s), is removed; its saves that still "
        "read stay on disk and are not offered again: %s; damaged saves deleted: %s",
        position, name.c_str(), folder.c_str(), record.GetFileName().c_str(), listed(saves.m_Readable).c_str(),
        listed(saves.m_Damaged).c_str());
    return RemoveFromList(profile, index);
}

bool CProfileManager::RemoveFromList(const std::shared_ptr<IProfile>& profile, int32_t index, EWrite* written)
{
    if (index < 0)
        return false;
    m_Profiles.erase(m_Profiles.begin() + index);
    if (m_ActiveProfile == profile) {
        // The last healthy profile takes over quietly: nothing is applied and
        // no observer is told.
        m_ActiveProfile.reset();
        for (const std::shared_ptr<CProfile>& other : m_Profiles)
            if (!other->IsCorrupted())
                m_ActiveProfile = other;
        // Cheat mode follows the profile now active, so deleting a developer
        // profile does not leave it on for a player's profile.
        UpdateCheatMode(m_ActiveProfile ? m_ActiveProfile->GetName() : std::string());
    }
    const EWrite write = WriteProfiles({SListChange::Removed, static_cast<size_t>(index)});
    if (written)
        *written = write;
    if (write == EWrite::Failed) {
        Log("Profiles: the profile files could not be rewritten without \"%s\"", profile->GetName().c_str());
        return false;
    }
    return true;
}

bool CProfileManager::DeleteSave(const std::shared_ptr<IProfile>& profile, int32_t saveKind)
{
    if (!profile)
        return false;
    ForEachObserver([&](IProfileMonitor& observer) { observer.OnSaveDeleted(profile, saveKind); });
    IMesk* core = Core();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    const std::string save = profile->GetSaveName(saveKind);
    if (!files || save.empty())
        return false;
    const std::string folder = GetProfileFolder();
    const bool saveMounted = files->DeletePackage(folder + save);
    const bool backupMounted = files->DeletePackage(folder + profile->GetBackupSaveName(saveKind));
    return saveMounted || backupMounted;
}

bool CProfileManager::LoadProfiles()
{
    const std::string folder = GetProfileFolder();
    RemoveLeftoverFiles(folder);
    std::shared_ptr<IXMLNode> document = ReadProfileDocumentFile(folder + kProfileListFileName);
    if (!document) {
        // Something that does not open stands at the list's name: the
        // players' files are read all the same, as with a list that does not
        // read, so that a new player never takes the number of one of them.
        if (!FolderHolds(folder, kProfileListFileName))
            return false;
        document = NewProfileDocument();
    }
    SProfileList list;
    list.Read(*document);
    m_FullScreen = list.m_FullScreen;
    m_AspectCorrection = list.m_AspectCorrection;
    m_FirstRun = list.m_FirstRun;
    int32_t files = kMaxProfileFiles;
    if (HasProfileValue(*document, "Profiles_count")) {
        // One past the count: an insert stopped before the list was rewritten
        // leaves its last profile there.
        files = std::clamp(list.m_ProfilesCount + 1, kMinProfileFiles, kMaxProfileFiles);
    } else {
        Log("Profiles: %s%s cannot be read; every profile file up to %d is tried", folder.c_str(),
            kProfileListFileName, kMaxProfileFiles);
        m_KeepFilesPastCount = true;
    }
    for (int32_t i = 0; i < files; ++i) {
        std::shared_ptr<CProfile> profile = CProfile::Create();
        // A missing file is skipped; the numbers after it keep their meaning.
        if (!profile->Load(ProfileFileName(i + 1), folder))
            continue;
        // A renumbering that stopped halfway leaves a profile under its old
        // and its new number.
        if (RepeatsEarlierProfile(*profile)) {
            Log("Profiles: %s repeats the profile \"%s\" of save slot %d and is left out",
                ProfileFileName(i + 1).c_str(), profile->GetName().c_str(), profile->GetSaveDataIndex());
            continue;
        }
        m_Profiles.push_back(profile);
        if (!profile->IsCorrupted() && i == list.m_ActiveProfileIndex)
            SetActiveProfile(profile);
    }
    if (!m_ActiveProfile) {
        auto healthy = std::find_if(m_Profiles.begin(), m_Profiles.end(),
                                    [](const std::shared_ptr<CProfile>& profile) { return !profile->IsCorrupted(); });
        if (healthy != m_Profiles.end())
            SetActiveProfile(*healthy);
    }
    FinishStoppedDeletion(folder);
    return true;
}

bool CProfileManager::RepeatsEarlierProfile(CProfile& profile) const
{
    // Every profile the game made has a slot; files that did not read all
    // come back with no slot and the same stand-in name, and are each a
    // damaged player of their own.
    if (profile.GetSaveDataIndex() < 0)
        return false;
    return std::any_of(m_Profiles.begin(), m_Profiles.end(), [&](const std::shared_ptr<CProfile>& earlier) {
        return earlier->GetName() == profile.GetName() && earlier->GetSaveDataIndex() == profile.GetSaveDataIndex();
    });
}

void CProfileManager::RemoveLeftoverFiles(const std::string& folder)
{
    IMesk* core = Core();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return;
    std::vector<std::string> leftovers;
    CFileSystemIterator entries(FolderPath(folder), true);
    for (SFolderEntry entry; entries.Next(entry);)
        if (!entry.isFolder && (entry.name.ends_with(".prf.tmp") || entry.name.ends_with("_tmp.mes")))
            leftovers.push_back(entry.name);
    for (const std::string& name : leftovers)
        files->DeleteFile(folder, name);
    if (!leftovers.empty())
        Log("Profiles: %zu temporary files of stopped writes removed from %s", leftovers.size(), folder.c_str());
}

bool CProfileManager::SaveProfiles()
{
    return WriteProfiles({}) == EWrite::Written;
}

std::vector<size_t> CProfileManager::WriteOrder(const SListChange& change) const
{
    // Each moved profile is written under its new number before the file
    // under its old number is overwritten, so a stop after any write leaves
    // every profile on disk, at worst twice (which the load drops). After an
    // insert that is the highest number first; after a removal the lowest.
    const size_t count = m_Profiles.size();
    const size_t first = std::min(change.m_Index, count);
    std::vector<size_t> order;
    if (change.m_Kind == SListChange::Inserted) {
        for (size_t i = count; i-- > first;)
            order.push_back(i);
    } else {
        for (size_t i = first; i < count; ++i)
            order.push_back(i);
    }
    for (size_t i = 0; i < first; ++i)
        order.push_back(i);
    return order;
}

CProfileManager::EWrite CProfileManager::WriteProfiles(const SListChange& change)
{
    std::shared_ptr<IProfileListener> listener = m_Listener.lock();
    IMesk* core = Core();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!listener || !files)
        return EWrite::NotWritten;
    const std::string folder = GetProfileFolder();
    // The writer logs the file that failed; the files after it keep what
    // they held, which still loads to the players before this change.
    for (const size_t i : WriteOrder(change))
        if (!m_Profiles[i]->Save(ProfileFileName(static_cast<int32_t>(i) + 1), folder))
            return EWrite::Failed;

    SProfileList list;
    list.m_FullScreen = listener->IsFullScreen();
    list.m_AspectCorrection = listener->IsAspectCorrection();
    list.m_FirstRun = false;
    list.m_ActiveProfileIndex = GetActiveProfileIndex();
    list.m_ProfilesCount = GetProfileCount();
    std::shared_ptr<IXMLNode> document = NewProfileDocument();
    list.Write(*document);
    if (!WriteProfileDocumentFile(*document, kProfileListFileName, folder))
        return EWrite::Failed;
    // Files of removed profiles must not come back at the next start; they
    // go last, once the list no longer counts them.
    if (!m_KeepFilesPastCount)
        for (int32_t number = GetProfileCount() + 1; number <= kMaxProfileFiles; ++number)
            files->DeleteFile(folder, ProfileFileName(number));
    ForEachObserver([](IProfileMonitor& observer) { observer.OnProfilesSaved(); });
    return EWrite::Written;
}

void CProfileManager::NotifyPlatformService()
{
    IMesk* core = Core();
    std::shared_ptr<IPlatformService> service = core ? core->GetPlatformService() : nullptr;
    std::shared_ptr<IProfileListener> listener = m_Listener.lock();
    if (!service || !listener)
        return;
    const int32_t credentials = listener->GetDefaultCredentials();
    if (std::shared_ptr<IPlatformCredentialsHandler> handler = service->GetCredentialsHandler(credentials))
        handler->Authenticate(credentials, [] {});
}

void CProfileManager::AddObserver(const std::shared_ptr<IProfileMonitor>& observer)
{
    m_Observers.push_back(observer);
}

void CProfileManager::RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer)
{
    std::erase(m_Observers, observer);
}

void CProfileManager::ForEachObserver(const std::function<void(IProfileMonitor&)>& call)
{
    const std::vector<std::shared_ptr<IProfileMonitor>> observers = m_Observers;
    for (const std::shared_ptr<IProfileMonitor>& observer : observers)
        if (observer)
            call(*observer);
}

} // namespace Kelvo
