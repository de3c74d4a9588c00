// Doubles for the sound, music, location and comment actions: a sound manager
// whose copies record what they are told, a "CLocation" stand-in, the game's
// comment objects, preset holder and a profile with a difficulty, a project
// that can pause the game, and a fixture that installs them.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/CommentTargets.h"
#include "logic/actions/SoundTargets.h"
#include "sound/interface/ISoundManager.h"
#include "tests/logic/actions/GameTargetFakes.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/SoundInstanceStub.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// A started copy of a script; Stop ends it at once, ForceEnd starts its fade-out.
class CFakeSoundCopy : public CSoundInstanceStub
{
public:
    explicit CFakeSoundCopy(std::string name) : m_Name(std::move(name)) {}

    void Play() override { m_Playing = true; }
    void Stop() override;
    void ForceEnd() override;
    bool IsPlaying() override { return m_Playing; }
    void SetVolume(float volume) override { m_Volume = volume; }
    void SetPitch(float pitch) override { m_Pitch = pitch; }
    void SetPan(float pan) override { m_Pan = pan; }

    std::string m_Name;
    bool m_Playing = true;
    bool m_Stopped = false;
    bool m_Fading = false;
    float m_Volume = -1.0f;
    float m_Pitch = -1.0f;
    float m_Pan = -9.0f;
};

// Holds each started copy until it ends, as the engine's manager does.
class CFakeSoundManager : public ISoundManager
{
public:
    // An empty name or one of m_Unknown starts nothing.
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override;
    void StopInstancesByName(const std::string& name, bool fadeOut) override;
    void FadeAmbientVolume(float volume, float seconds) override;
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return false; }

    // Ends the fade-outs: faded copies leave the list.
    void FinishFades();
    std::shared_ptr<CFakeSoundCopy> Copy(size_t index) const;
    // The names of the held copies, joined by blanks.
    std::string Held() const;

    std::vector<std::shared_ptr<CFakeSoundCopy>> m_Copies;
    std::vector<std::string> m_Unknown;
    std::vector<std::string> m_Calls;
};

// "CLocation"
class CLocationStandIn : public CLogicObjectStandIn, public ILocationAudio
{
    KELVO_DECLARE_CLASS(CLocationStandIn, CLogicObjectStandIn)

public:
    // Journalled as "Name:stop", "Name:destroy", "Name:start",
    // "Name:swap(<playlist or nothing>,<force>,<replace>)".
    void StopAmbientSounds(bool destroy) override;
    void StartAmbientSounds() override;
    void SwapPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool forceNewTrack,
                      bool replaceImmediately) override;

    std::weak_ptr<CProject_MusicPlaylist> m_Playlist;
};

// A project that answers whether the game is paused.
class CPausingProject : public CHierarchyObject, public IProjectHook
{
    KELVO_DECLARE_CLASS(CPausingProject, CHierarchyObject)

public:
    bool IsGamePaused() override { return m_Paused; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}

    bool m_Paused = false;
};

// Busy until the map finishes its animations, which runs the callback.
class CBusyObject : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CBusyObject, CHierarchyObject)

public:
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

    bool m_Busy = true;
    std::function<void()> m_OnFinish;
};

// Comment objects by type; showing journals "show(type|preset|text|seconds)"
// and, for a known type, starts the text's voice.
class CFakeCommentObjects : public ICommentObjects
{
public:
    bool ShowCommentOfType(const std::string& type, const std::string& presetName, const std::string& textKey,
                           float seconds, const std::shared_ptr<IHierarchy>& map) override;
    bool GetCommentFont(const std::string& type, const std::string& presetName, std::string& fontName) override;
    // Journalled as "voice(key)".
    void PlayCommentSound(const std::string& textKey) override;
    std::weak_ptr<ISoundInstance> GetCommentSound() override { return m_Voice; }

    // Comment type -> the font its label draws with.
    std::map<std::string, std::string> m_Types;
    std::shared_ptr<CFakeSoundCopy> m_Voice;
};

class CFakePresetHolder : public ICommentPresetHolder
{
public:
    std::optional<SCommentPreset> FindCommentPreset(const std::string& name) override;

    std::vector<std::pair<std::string, SCommentPreset>> m_Presets;
};

class CDifficultyProfile : public IProfile, public IDifficultyProfile
{
public:
    bool IsLeftHandedMode() override { return false; }
    void IncrementProgress(int32_t) override {}
    void SetDifficulty(int32_t difficulty) override { m_Difficulty = difficulty; }
    int32_t GetDifficulty() override { return m_Difficulty; }

    int32_t m_Difficulty = 0;
};

class CFakeProfiles : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Active; }
    bool IsCheatModeOn() override { return false; }

    std::shared_ptr<IProfile> m_Active;
};

// The action fixture with the doubles above installed in the engine core.
class SoundActionTest : public GameActionTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<CFakeSoundManager> m_Sounds = std::make_shared<CFakeSoundManager>();
    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<CFakeCommentObjects> m_Comments = std::make_shared<CFakeCommentObjects>();
    std::shared_ptr<CFakePresetHolder> m_Presets = std::make_shared<CFakePresetHolder>();
    std::shared_ptr<CFakeProfiles> m_Profiles = std::make_shared<CFakeProfiles>();

private:
    SMeskServices m_SavedServices;
};

} // namespace Kelvo::Test
