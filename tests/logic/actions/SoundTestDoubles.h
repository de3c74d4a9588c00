// Doubles for the sound, music, location and comment actions: a sound manager
// whose copies record what they are told, a recording location, the game's
// comment objects and preset holder, a project that can pause the game, and
// a fixture that installs them.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "game/objects/Location.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/CommentTargets.h"
#include "logic/actions/SoundTargets.h"
#include "sound/interface/ISoundManager.h"
#include "tests/logic/actions/GameTargetFakes.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/PausingProject.h"
#include "tests/support/ProfileDoubles.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// The real location, journalling what the actions ask of it as "Name:stop",
// "Name:destroy", "Name:start", "Name:swap(<playlist or nothing>,<force>,<replace>)".
class CRecordingLocation : public CLocation
{
    KELVO_DECLARE_CLASS(CRecordingLocation, CLocation)

public:
    void StopAmbientSounds(bool destroy) override;
    void StartAmbientSounds() override;
    void SwapPlaylist(const std::shared_ptr<CProject_MusicPlaylist>& playlist, bool forceNewTrack,
                      bool replaceImmediately) override;
};

using test::CPausingProject;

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

using test::CDifficultyProfile;
using test::CFakeProfiles;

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
