// The profile manager: the ordered list of the players' profiles, the active
// one, the folder of the profile and save files, the profile list with the
// player's display settings, the observers of profile events, and cheat mode.
// One manager exists, made by engine creation and released at teardown.
#pragma once

#include "game/project/interface/IProfileListener.h"
#include "game/project/interface/IProfileManager.h"
#include "game/project/interface/IProfileMonitor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CProfile;

class CProfileManager : public IProfileManager, public IProfileObserverList
{
public:
    // Reads "PROFILES_IN_GAME_DIR" from the engine core's configuration.
    CProfileManager();
    ~CProfileManager() override;

    bool LoadProfiles() override;
    bool SaveProfiles() override;
    std::shared_ptr<IProfile> CreateProfile(const std::string& name) override;
    void SetActiveProfile(const std::shared_ptr<IProfile>& profile) override;
    int32_t GetProfileCount() override { return static_cast<int32_t>(m_Profiles.size()); }
    std::shared_ptr<IProfile> FindProfileByName(const std::string& name) override;
    std::shared_ptr<IProfile> GetProfile(int32_t index) override;
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_ActiveProfile; }
    bool IsNameAvailable(const std::string& name) override;
    bool DeleteProfile(const std::shared_ptr<IProfile>& profile) override;
    bool DeleteSave(const std::shared_ptr<IProfile>& profile, int32_t saveKind) override;
    bool RemoveDamagedProfile(const std::shared_ptr<IProfile>& profile, int32_t position) override;
    bool IsFullscreen() override { return m_FullScreen; }
    bool IsAspectCorrection() override { return m_AspectCorrection; }
    // "profile/" in the game's folder with "PROFILES_IN_GAME_DIR" or before a
    // listener registered; otherwise "program_data:" + company + "/" + game
    // data folder + "/profile/".
    std::string GetProfileFolder() override;
    void SetListener(const std::shared_ptr<IProfileListener>& listener) override { m_Listener = listener; }
    std::shared_ptr<IProfileListener> GetListener() override { return m_Listener.lock(); }
    bool IsFirstRun() override { return m_FirstRun; }
    void NotifyPlatformService() override;
    void AddObserver(const std::shared_ptr<IProfileMonitor>& observer) override;
    void RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer) override;
    bool IsCheatModeOn() override;
    std::shared_ptr<IProfile> CreateStartedProfile(const std::string& name, int32_t edition,
                                                   int32_t playedTime) override;

    // -1 when no profile is active or the active one is not in the list.
    int32_t GetActiveProfileIndex() const;
    // The game's name and edition folder ("Game/SE"), then the company's name.
    // "/", "\" and ".." inside the names become "_": the names come from the
    // project file and must not place profiles outside the user's folder.
    void SetUserFolder(const std::string& folder) { m_UserFolder = folder; }
    void SetGameFolder(const std::string& folder) { m_GameFolder = folder; }

    // Calls every observer on a copy of the list, in the order they were
    // added, so that an observer may add or remove observers.
    void ForEachObserver(const std::function<void(IProfileMonitor&)>& call);

    // Beyond this many profiles no new one is made: later profile files
    // would never be read back.
    static constexpr int32_t kMaxProfiles = 100;

private:
    // How the list changed since its files were last written: profiles from
    // the index on moved one file number up (an insert) or down (a removal).
    struct SListChange
    {
        enum EKind { None, Inserted, Removed } m_Kind = None;
        size_t m_Index = 0;
    };
    enum class EWrite { Written, NotWritten, Failed };

    // Volumes, cursor, voice-over switch and cheat mode of the profile.
    void ApplyProfileSettings(IProfile& profile);
    int32_t FindIndex(const IProfile* profile) const;
    // CreateProfile with the new profile's values set before it is stored.
    std::shared_ptr<IProfile> AddProfile(const std::string& name, const std::function<void(CProfile&)>& prepare);
    // The lowest slot no profile holds and no save file lies in.
    int32_t FreeSaveSlot(CProfile& candidate, const std::string& folder) const;
    // Takes the profile at the index out of the list and rewrites the files;
    // the active profile passes on when it was that one.
    bool RemoveFromList(const std::shared_ptr<IProfile>& profile, int32_t index, EWrite* written = nullptr);
    // The player a delete is started for, kept on disk until the profile
    // files no longer list it; false when it could not be written.
    bool MarkDeletion(CProfile& profile, const std::string& folder) const;
    // A delete the last run started and did not see through (its player's
    // saves gone, the files still listing it) is finished: the player asked
    // for it.
    void FinishStoppedDeletion(const std::string& folder);
    // The profile files, the list, then the removal of the files past the
    // count; stops at the first write that fails.
    EWrite WriteProfiles(const SListChange& change);
    // The list indexes in the order their files are written.
    std::vector<size_t> WriteOrder(const SListChange& change) const;
    // An earlier profile of the list has the same name and save slot; one
    // without a slot repeats none.
    bool RepeatsEarlierProfile(CProfile& profile) const;
    // Temporary files of writes that were stopped.
    void RemoveLeftoverFiles(const std::string& folder);

    std::vector<std::shared_ptr<CProfile>> m_Profiles;
    std::shared_ptr<IProfile> m_ActiveProfile;
    bool m_FullScreen = true;
    bool m_AspectCorrection = false;
    bool m_FirstRun = true;
    std::vector<std::shared_ptr<IProfileMonitor>> m_Observers;
    bool m_ProfilesInGameFolder = false;
    std::weak_ptr<IProfileListener> m_Listener;
    std::string m_UserFolder;
    std::string m_GameFolder;
    // The list could not be read at load: files past the count may be
    // profiles it no longer names, so none is deleted in this run.
    bool m_KeepFilesPastCount = false;
};

// Makes the manager and keeps it as the one the game reaches.
std::shared_ptr<CProfileManager> CreateProfileManager();
// Empty before engine creation and after teardown.
std::shared_ptr<CProfileManager> GetProfileManager();
// Forgets the manager and clears cheat mode; the manager goes with its last holder.
void ReleaseProfileManager();
// Set while the active profile is one of the cheat profiles.
bool IsCheatModeOn();
// On when the name is a cheat profile's code, letter case ignored; off otherwise.
void UpdateCheatMode(const std::string& name);

} // namespace Kelvo
