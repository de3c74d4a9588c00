// A project map with songs and playlists over a stand-in audio device whose
// music objects play on a clock the test steps, for the music tests.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/music/MapSwitchState.h"
#include "sound/music/MusicManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// A music object that plays on the test's clock: Advance moves a playing
// song on, a song that is not looped stops at its end.
class CClockedMusic : public IMusicLow
{
public:
    explicit CClockedMusic(const std::map<std::string, float>& files) : m_Files(files) {}

    bool Open(const std::string& fileName) override;
    void Close() override {}
    bool Play(float startSeconds) override;
    bool Resume() override;
    void Stop() override;
    void Pause() override;
    bool IsPlaying() override { return m_Playing; }
    bool IsPaused() override { return m_Paused; }
    bool IsOpen() override { return m_Length > 0.0f; }
    bool IsLooped() override { return m_Looped; }
    float GetLength() override { return m_Length; }
    float GetPosition() override { return m_Position; }
    float GetPitch() override { return 1.0f; }
    float GetPan() override { return 0.0f; }
    float GetVolume() override { return m_Volume; }
    void SetVolume(float volume) override { m_Volume = volume; }
    void SetPitch(float) override {}
    void SetPan(float) override {}
    void SetLooped(bool looped) override { m_Looped = looped; }

    void Advance(float seconds);

    const std::map<std::string, float>& m_Files;
    std::string m_Name;
    float m_Length = 0.0f;
    float m_Position = 0.0f;
    float m_Volume = 1.0f;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_Looped = false;
    // Every Play, with its start position.
    std::vector<float> m_Starts;
};

// Makes clocked music objects for the files it knows (name to length in seconds).
class CClockedDevice : public IAudioDevice
{
public:
    bool Initialize(std::shared_ptr<IFileSystem>) override { return true; }
    bool Shutdown() override { return true; }
    std::shared_ptr<ISoundLow> CreateSound() override { return {}; }
    std::shared_ptr<IMusicLow> CreateMusic() override;
    void SetVolume(float) override {}
    float GetVolume() override { return 1.0f; }
    void FadeOut(float) override {}
    void FadeIn(float) override {}
    bool CanSyncVideo() override { return false; }

    void Advance(float seconds);

    std::map<std::string, float> m_Files;
    std::vector<std::weak_ptr<CClockedMusic>> m_Made;
};

// The project root of the rig's map, with a map-switch flag the test sets.
class CHoldingRoot : public CHierarchyRoot, public IMapSwitchState
{
    KELVO_DECLARE_CLASS(CHoldingRoot, CHierarchyRoot)

public:
    bool IsSwitchingMap() const override { return m_Switching; }
    bool m_Switching = false;
};

class MusicRig : public ::testing::Test
{
protected:
    // One fixed update: the step the project hands to its tree and the music.
    static constexpr float kStep = 1.0f / 16.0f;

    void SetUp() override;
    void TearDown() override;

    // A song of a file of that length (no file when the length is 0).
    std::shared_ptr<CProject_Song> MakeSong(const std::string& name, float length);
    // A playlist linking the songs in order, with weight 1 each unless given.
    std::shared_ptr<CProject_MusicPlaylist> MakePlaylist(const std::string& name,
                                                         const std::vector<std::shared_ptr<CProject_Song>>& songs,
                                                         float fadeIn, float fadeOut, float delay,
                                                         const std::vector<float>& weights = {});
    // Loads what was made since the last call, as loading a project map does.
    void Load();
    void SetPlatform(int platform);

    // Steps the project (its songs, then the music manager) and the device.
    void Run(float seconds);
    // Steps until the condition holds or the time runs out; the seconds taken.
    template <class F>
    float RunUntil(F condition, float limit)
    {
        float taken = 0.0f;
        while (!condition() && taken < limit) {
            Run(kStep);
            taken += kStep;
        }
        return taken;
    }

    static CClockedMusic* MusicOf(const std::shared_ptr<CProject_Song>& song);
    static bool Sounding(const std::shared_ptr<CProject_Song>& song);

    CMesk m_Core;
    std::shared_ptr<CClockedDevice> m_Device = std::make_shared<CClockedDevice>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHoldingRoot> m_Project;
    std::shared_ptr<CMusicManager> m_Manager;
    std::vector<std::shared_ptr<CProject_Song>> m_Songs;
    std::vector<std::shared_ptr<CHierarchyObject>> m_Unloaded;
};

} // namespace Kelvo::Test
