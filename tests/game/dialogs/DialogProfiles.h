// The profile side of the dialog tests: profiles kept in memory by a manager
// that behaves as the game's does towards the dialogs (new profiles first,
// blank and taken names refused, corrupted and empty profiles never made
// active, a deleted active profile replaced by the last healthy one), a
// cursor keeping its custom flag and comment voices keeping their switch.
#pragma once

#include "game/project/interface/IProfileManager.h"
#include "scenario/CutsceneServices.h"
#include "tests/game/dialogs/DialogTestSupport.h"
#include "tests/support/CursorStub.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CMemoryProfile : public IProfile
{
public:
    explicit CMemoryProfile(std::string name, bool corrupted = false)
        : m_Name(std::move(name)), m_Corrupted(corrupted)
    {
    }

    std::string GetName() override { return m_Name; }
    float GetSoundVolume() override { return m_SoundVolume; }
    float GetMusicVolume() override { return m_MusicVolume; }
    float GetVoiceoversVolume() override { return m_VoiceoversVolume; }
    bool GetCustomCursor() override { return m_CustomCursor; }
    int32_t GetDifficulty() override { return m_Difficulty; }
    void SetSoundVolume(float volume) override { m_SoundVolume = volume; }
    void SetMusicVolume(float volume) override { m_MusicVolume = volume; }
    void SetVoiceoversVolume(float volume) override { m_VoiceoversVolume = volume; }
    void SetCustomCursor(bool on) override { m_CustomCursor = on; }
    void SetDifficulty(int32_t difficulty) override { m_Difficulty = difficulty; }
    bool IsCorrupted() override { return m_Corrupted; }
    int32_t IncrementProgress(int32_t) override { return 0; }
    void SetVoiceoversEnabled(bool on) override { m_VoiceoversEnabled = on; }
    bool IsVoiceoversEnabled() override { return m_VoiceoversEnabled; }
    void SetTutorialEnabled(bool on) override { m_TutorialEnabled = on; }
    bool IsTutorialEnabled() override { return m_TutorialEnabled; }
    void SetLeftHandedMode(bool on) override { m_LeftHanded = on; }
    bool IsLeftHandedMode() override { return m_LeftHanded; }

    std::string m_Name;
    bool m_Corrupted = false;
    float m_SoundVolume = 0.0f;
    float m_MusicVolume = 0.0f;
    float m_VoiceoversVolume = 0.0f;
    bool m_CustomCursor = false;
    int32_t m_Difficulty = 0;
    bool m_VoiceoversEnabled = false;
    bool m_TutorialEnabled = false;
    bool m_LeftHanded = false;
};

class CMemoryProfiles : public IProfileManager
{
public:
    bool SaveProfiles() override;
    std::shared_ptr<IProfile> CreateProfile(const std::string& name) override;
    void SetActiveProfile(const std::shared_ptr<IProfile>& profile) override;
    int32_t GetProfileCount() override { return static_cast<int32_t>(m_Profiles.size()); }
    std::shared_ptr<IProfile> FindProfileByName(const std::string& name) override;
    std::shared_ptr<IProfile> GetProfile(int32_t index) override;
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Active; }
    bool DeleteProfile(const std::shared_ptr<IProfile>& profile) override;
    void NotifyPlatformService() override { ++m_PlatformNotices; }
    bool IsCheatModeOn() override { return false; }

    // Appended at the end of the list, as a list read from disk holds it.
    std::shared_ptr<CMemoryProfile> Add(const std::string& name, bool corrupted = false);
    std::vector<std::string> Names() const;
    std::string ActiveName() const;

    std::vector<std::shared_ptr<CMemoryProfile>> m_Profiles;
    std::shared_ptr<IProfile> m_Active;
    int m_Saves = 0;
    int m_PlatformNotices = 0;
};

class CFlagCursor : public test::CCursorStub
{
public:
    bool IsCustomPresetActive() override { return m_Custom; }
    void SetCustomPresetActive(bool active) override { m_Custom = active; }

    bool m_Custom = false;
};

class CVoiceSwitch : public ICommentVoices
{
public:
    void SetCommentSoundsAllowed(bool) override {}
    void SetCommentSoundsEnabled(bool enabled) override { m_Enabled = enabled ? 1 : 0; }
    void StopCurrentCommentSound() override {}

    // -1 until set.
    int m_Enabled = -1;
};

// The dialog maps with the profile services installed.
class ProfileServicesTest : public DialogTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<CMemoryProfiles> m_Profiles = std::make_shared<CMemoryProfiles>();
    std::shared_ptr<CFlagCursor> m_Cursor = std::make_shared<CFlagCursor>();
    std::shared_ptr<CVoiceSwitch> m_Voices = std::make_shared<CVoiceSwitch>();
};

} // namespace Kelvo::Test
