// Sound trees on a recording audio device: every low-level sound records the
// values it receives, and the test moves its position and ends it by hand.
// The engine core hands out the device, in-memory files and a sound manager
// whose log stream keeps the lines.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/interface/ISoundManager.h"
#include "sound/scripts/Sample.h"
#include "sound/scripts/SoundContainer.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CRecordingSound : public ISoundLow
{
public:
    bool Open(const std::string& fileName) override;
    void Close() override;
    bool Play(float startSeconds) override;
    bool Resume() override;
    void Stop() override;
    void Pause() override;
    bool IsPlaying() override { return m_Playing; }
    bool IsPaused() override { return m_Paused; }
    bool IsOpen() override { return m_Open; }
    bool IsLooped() override { return m_Looped; }
    float GetLength() override { return m_Open ? m_Length : 0.0f; }
    float GetPosition() override { return m_Position; }
    float GetPitch() override { return m_Pitch; }
    float GetPan() override { return m_Pan; }
    float GetVolume() override { return m_Volume; }
    void SetVolume(float volume) override { m_Volume = volume; }
    void SetPitch(float pitch) override { m_Pitch = pitch; }
    void SetPan(float pan) override { m_Pan = pan; }
    void SetLooped(bool looped) override { m_Looped = looped; }
    std::shared_ptr<ISoundLow> Clone() override;

    // Moves a playing sound on; a sound that is not looped ends at its length.
    void Advance(float seconds);

    std::string m_FileName;
    bool m_Open = false;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_Looped = false;
    float m_Length = 10.0f;
    float m_Position = 0.0f;
    float m_Volume = -1.0f;
    float m_Pitch = -1.0f;
    float m_Pan = -9.0f;
    int m_Starts = 0;
    // Stop calls; running out is not one.
    int m_Stops = 0;
    // The sound whose data a clone plays.
    const CRecordingSound* m_DataOf = nullptr;
    std::set<std::string>* m_Missing = nullptr;
};

class CRecordingDevice : public IAudioDevice
{
public:
    bool Initialize(std::shared_ptr<IFileSystem>) override { return true; }
    bool Shutdown() override { return true; }
    std::shared_ptr<ISoundLow> CreateSound() override;
    std::shared_ptr<IMusicLow> CreateMusic() override { return {}; }
    void SetVolume(float) override {}
    float GetVolume() override { return 1.0f; }
    void FadeOut(float) override {}
    void FadeIn(float) override {}
    bool CanSyncVideo() override { return false; }

    void Advance(float seconds);

    std::vector<std::shared_ptr<CRecordingSound>> m_Sounds;
    // Files that fail to open.
    std::set<std::string> m_Missing;
};

class CLoggingSoundManager : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return false; }
    std::shared_ptr<IStreamWriter> GetLogStream() override { return m_Stream; }
    std::shared_ptr<CMemoryStreamWriter> m_Stream = std::make_shared<CMemoryStreamWriter>();
};

class ScriptRig : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The sound a file plays through.
    static CRecordingSound& SoundOf(const CSampleFile& file);
    static CRecordingSound& SoundOf(const std::shared_ptr<CSampleFile>& file) { return SoundOf(*file); }
    // A loaded file of the given name and length.
    std::shared_ptr<CSampleFile> MakeFile(const std::string& name, float length = 10.0f);
    // A sample holding one loaded file per name.
    std::shared_ptr<CSample> MakeSample(const std::vector<std::string>& names, float length = 10.0f);
    // Every log line so far, without line ends.
    std::vector<std::string> LogLines() const;
    // Moves the device's sounds on, then updates the tree; count times.
    template <typename Node>
    void Run(Node& node, float seconds, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            m_Device->Advance(seconds);
            node.Update(seconds);
        }
    }

    CMesk m_Core;
    std::shared_ptr<CRecordingDevice> m_Device = std::make_shared<CRecordingDevice>();
    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<CLoggingSoundManager> m_Manager = std::make_shared<CLoggingSoundManager>();

private:
    IMesk* m_PreviousCore = nullptr;
    SMeskServices m_PreviousServices;
};

} // namespace Kelvo::Test
