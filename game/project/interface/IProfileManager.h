// Player profiles: the profile manager owns the ordered list of profiles, the
// active one and the folder of the profile and save files; a profile is one
// player's record.
//
// The game's profile manager and profiles implement every slot; the bodies
// here answer as a missing profile would, so that doubles override only the
// slots they watch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class IProfileListener;

// Edition indexes (0 standard, 1 collector's edition) address the progress
// counters, game-started marks and played times; save kinds (0 standard,
// 1 collector's edition, 2 extras) address the saves.
class IProfile
{
public:
    virtual ~IProfile() = default;

    virtual std::string GetName() { return {}; }
    virtual float GetSoundVolume() { return 0.0f; }
    virtual float GetMusicVolume() { return 0.0f; }
    virtual float GetVoiceoversVolume() { return 0.0f; }
    virtual bool GetCustomCursor() { return false; }
    virtual int32_t GetDifficulty() { return 0; }
    // The setters only store; nothing is applied or saved.
    virtual void SetSoundVolume(float) {}
    virtual void SetMusicVolume(float) {}
    virtual void SetVoiceoversVolume(float) {}
    virtual void SetCustomCursor(bool) {}
    // A changed value is told to the manager's observers.
    virtual void SetDifficulty(int32_t difficulty) = 0;
    // The save's name without folder and extension; empty without a save slot.
    virtual std::string GetSaveName(int32_t) { return {}; }
    virtual std::string GetBackupSaveName(int32_t) { return {}; }
    // A corrupted profile is never made active.
    virtual bool IsCorrupted() { return false; }
    virtual int32_t GetProgress(int32_t) { return 0; }
    // Counts one step of the edition's progress and answers the new value;
    // other indexes count nothing and answer 0.
    virtual int32_t IncrementProgress(int32_t edition) = 0;
    // Marks and clears tell the manager's observers when they change.
    virtual void SetGameStarted(int32_t) {}
    virtual void ClearGameStarted(int32_t) {}
    virtual bool IsGameStarted(int32_t) { return false; }
    virtual bool IsCEContentEnabled() { return false; }
    virtual bool IsExtrasEnabled() { return false; }
    // Unlocks stay: nothing clears them.
    virtual void EnableCEContent() {}
    virtual void EnableExtras() {}
    virtual void SetVoiceoversEnabled(bool) {}
    virtual bool IsVoiceoversEnabled() { return false; }
    virtual void SetTutorialEnabled(bool) {}
    virtual bool IsTutorialEnabled() { return false; }
    virtual void SetLeftHandedMode(bool) {}
    virtual bool IsLeftHandedMode() = 0;
    // Milliseconds played in the edition's content.
    virtual int32_t GetPlayedTime(int32_t) { return 0; }
    virtual void SetPlayedTime(int32_t, int32_t) {}
    // A diary objective, read by its fields "Description", "Use in live
    // tile" and "Associated live tile graphic".
    virtual void AddLastObjective(const std::shared_ptr<CHierarchyObject>&) {}
    virtual void RemoveLastObjective(const std::shared_ptr<CHierarchyObject>&) {}
};

class IProfileManager
{
public:
    virtual ~IProfileManager() = default;

    // Reads the profile list and the profile files; false without a list.
    virtual bool LoadProfiles() { return false; }
    // Writes the profile list and every profile file; false without a
    // listener or when a file could not be written.
    virtual bool SaveProfiles() { return false; }
    // Empty when the name is not available.
    virtual std::shared_ptr<IProfile> CreateProfile(const std::string&) { return {}; }
    // Applies the profile's volumes, cursor and voice-over switch; an empty or
    // corrupted profile changes nothing.
    virtual void SetActiveProfile(const std::shared_ptr<IProfile>&) {}
    virtual int32_t GetProfileCount() { return 0; }
    // Exact, case-sensitive match; the first in list order.
    virtual std::shared_ptr<IProfile> FindProfileByName(const std::string&) { return {}; }
    virtual std::shared_ptr<IProfile> GetProfile(int32_t) { return {}; }
    // Empty when no profile is active.
    virtual std::shared_ptr<IProfile> GetActiveProfile() = 0;
    // False for a name of blanks, tabs and line feeds only and for a name in use.
    virtual bool IsNameAvailable(const std::string&) { return false; }
    // Deletes the profile's saves too; false when it is not in the list.
    virtual bool DeleteProfile(const std::shared_ptr<IProfile>&) { return false; }
    // Removes a profile the profile check found damaged (position: its place
    // in the list the check read, from 1, for the log). Unlike DeleteProfile
    // it keeps every save file that still reads under its name; only
    // damaged ones go.
    virtual bool RemoveDamagedProfile(const std::shared_ptr<IProfile>& profile, int32_t) { return DeleteProfile(profile); }
    // True when the save or its backup was mounted; both files go either way.
    virtual bool DeleteSave(const std::shared_ptr<IProfile>&, int32_t) { return false; }
    virtual bool IsFullscreen() { return true; }
    virtual bool IsAspectCorrection() { return false; }
    // Ends in '/'.
    virtual std::string GetProfileFolder() { return "profile/"; }
    // Kept weakly.
    virtual void SetListener(const std::shared_ptr<IProfileListener>&) {}
    virtual std::shared_ptr<IProfileListener> GetListener() { return {}; }
    // True until a profile list written by the game has been read.
    virtual bool IsFirstRun() { return true; }
    // Hands the project's "Default Credentials" to the platform services.
    virtual void NotifyPlatformService() {}
    // The developer-profile flag.
    virtual bool IsCheatModeOn() = 0;
    // As CreateProfile, for a game already running in the edition: the
    // profile is stored with its game-started mark and played time from the
    // start, and no observer hears of a new game.
    virtual std::shared_ptr<IProfile> CreateStartedProfile(const std::string&, int32_t, int32_t) { return {}; }
};

} // namespace Kelvo
