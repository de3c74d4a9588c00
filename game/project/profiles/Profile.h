// One player's profile: name, volumes, choices, the save slot, the
// per-edition progress, game-started marks and played time, the unlocked
// content and the recent objectives. A checksum over the guarded values marks
// a profile file changed outside the game as corrupted.
//
// Profile.cpp holds the record and its file; ProfileSaves.cpp the save
// files of its slot.
#pragma once

#include "game/project/interface/IProfileManager.h"
#include "game/project/interface/IProfileMonitor.h"
#include "logic/actions/CommentTargets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IXMLNode;

class CProfile : public IProfile, public IDifficultyProfile
{
public:
    // Profiles live in shared pointers: a profile hands itself to observers.
    static std::shared_ptr<CProfile> Create();

    std::string GetName() override { return m_Name; }
    float GetSoundVolume() override { return m_SoundVolume; }
    float GetMusicVolume() override { return m_MusicVolume; }
    float GetVoiceoversVolume() override { return m_VoiceoversVolume; }
    bool GetCustomCursor() override { return m_CustomCursor; }
    int32_t GetDifficulty() override { return m_Difficulty; }
    void SetSoundVolume(float volume) override { m_SoundVolume = volume; }
    void SetMusicVolume(float volume) override { m_MusicVolume = volume; }
    void SetVoiceoversVolume(float volume) override { m_VoiceoversVolume = volume; }
    void SetCustomCursor(bool custom) override { m_CustomCursor = custom; }
    void SetDifficulty(int32_t difficulty) override;
    // "Save_", "SaveCE_" (kind 1) or "SaveExtras_" (kind 2) and the slot in
    // at least two digits.
    std::string GetSaveName(int32_t saveKind) override;
    std::string GetBackupSaveName(int32_t saveKind) override;
    bool IsCorrupted() override { return m_Corrupted; }
    int32_t GetProgress(int32_t edition) override;
    int32_t IncrementProgress(int32_t edition) override;
    void SetGameStarted(int32_t edition) override;
    void ClearGameStarted(int32_t edition) override;
    bool IsGameStarted(int32_t edition) override;
    bool IsCEContentEnabled() override { return m_CEContentEnabled; }
    bool IsExtrasEnabled() override { return m_ExtrasEnabled; }
    void EnableCEContent() override { m_CEContentEnabled = true; }
    void EnableExtras() override { m_ExtrasEnabled = true; }
    void SetVoiceoversEnabled(bool enabled) override { m_VoiceoversEnabled = enabled; }
    bool IsVoiceoversEnabled() override { return m_VoiceoversEnabled; }
    void SetTutorialEnabled(bool enabled) override { m_TutorialEnabled = enabled; }
    bool IsTutorialEnabled() override { return m_TutorialEnabled; }
    void SetLeftHandedMode(bool on) override { m_LeftHandedMode = on; }
    bool IsLeftHandedMode() override { return m_LeftHandedMode; }
    int32_t GetPlayedTime(int32_t edition) override;
    void SetPlayedTime(int32_t edition, int32_t milliseconds) override;
    // Only objectives with "Use in live tile" set: the entry is "Description",
    // ":" and "Associated live tile graphic".
    void AddLastObjective(const std::shared_ptr<CHierarchyObject>& objective) override;
    // Removes the oldest entry that contains the objective's "Description".
    void RemoveLastObjective(const std::shared_ptr<CHierarchyObject>& objective) override;

    void SetName(const std::string& name) { m_Name = name; }
    // The mark and played time of a game already running in the edition, set
    // without telling the observers: no new game begins.
    void SetGameInProgress(int32_t edition, int32_t milliseconds);
    // Negative: the profile has no save slot.
    int32_t GetSaveDataIndex() const { return m_SaveDataIndex; }
    void SetSaveDataIndex(int32_t index) { m_SaveDataIndex = index; }
    const std::vector<std::string>& GetLastObjectives() const { return m_LastObjectives; }

    // Reads folder + file name through the file system: false when it does not
    // open. A file that does not parse, lacks keys, fails its checksum or
    // whose slot holds a damaged save gives a corrupted profile.
    bool Load(const std::string& fileName, const std::string& folder);
    // Writes folder + "/" + file name; false (and a log line) when it could
    // not be written.
    bool Save(const std::string& fileName, const std::string& folder);
    // The file the profile was last read from or written to; empty before.
    const std::string& GetFileName() const { return m_FileName; }
    // The values of the document, the defaults for missing keys; corrupted
    // when the stored "Hash" does not match.
    void ReadDocument(const IXMLNode& root);
    // The keys in file order, "Hash" last.
    void WriteDocument(IXMLNode& root) const;
    // The keyed checksum over the name and the guarded values.
    uint32_t ComputeHash() const;

    // --- The save files of the slot (ProfileSaves.cpp) ---

    // A kind is damaged when its save or backup exists and neither is an
    // intact package.
    bool HasDamagedSave(const std::string& folder) const;
    // Any save or backup of the slot lies in the folder.
    bool HasSaveFiles(const std::string& folder) const;
    // The slot's save and backup packages that lie in the folder (names
    // without the folder and the ".mes" extension), by whether they read.
    struct SSlotFiles
    {
        std::vector<std::string> m_Readable;
        std::vector<std::string> m_Damaged;
    };
    SSlotFiles FindSaveFiles(const std::string& folder) const;

private:
    CProfile() = default;
    // Empty (or "_bak" alone) without a save slot.
    std::string SaveName(int32_t saveKind, bool backup) const;
    // Tells every observer of the profile manager.
    void NotifyObservers(const std::function<void(IProfileMonitor&, const std::shared_ptr<IProfile>&)>& notice);

    std::weak_ptr<CProfile> m_Self;
    std::string m_Name;
    std::string m_FileName;
    float m_SoundVolume = 0.7f;
    float m_MusicVolume = 0.7f;
    float m_VoiceoversVolume = 0.7f;
    bool m_CustomCursor = true;
    int32_t m_Difficulty = 0;
    int32_t m_SaveDataIndex = -1;
    bool m_Corrupted = false;
    int32_t m_Progress[2] = {0, 0};
    bool m_GameStarted[2] = {false, false};
    int32_t m_PlayedTime[2] = {0, 0};
    bool m_TutorialEnabled = true;
    bool m_LeftHandedMode = false;
    bool m_ExtrasEnabled = false;
    bool m_CEContentEnabled = false;
    bool m_VoiceoversEnabled = true;
    std::vector<std::string> m_LastObjectives;
};

} // namespace Kelvo
