#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/FileSystem.h"
#include "sound/backend/Audio2Device.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/sound/backend/AudioRig.h"
#include "tests/sound/music/MusicRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Kelvo {
namespace {

// The back end's rig as a helper: its window, in-memory files and manual clock.
class CDeviceRig : public Test::AudioRig
{
public:
    using AudioRig::AddFile;
    using AudioRig::m_Files;
    using AudioRig::m_System;
    using AudioRig::m_Window;
    using AudioRig::SetUp;
    using AudioRig::Step;
    using AudioRig::TearDown;
    using AudioRig::Tick;
    void TestBody() override {}
};

// Songs in Ogg Vorbis through the DirectSound device on its manual clock.
class MusicOnDevice : public Test::MusicRig
{
protected:
    static constexpr uint32_t kRate = 44100;
    static constexpr uint32_t kFramesPerUpdate = kRate / 20;

    void SetUp() override
    {
        MusicRig::SetUp();
        m_Rig.SetUp();
        m_Rig.m_System->Shutdown();
        m_Rig.m_System.reset();
        m_Host.m_Window = m_Rig.m_Window;
        m_PreviousHost = MeskServices().m_Host;
        MeskServices().m_Host = &m_Host;
        ASSERT_TRUE(CAudio2Device::Create(m_Rig.m_Files, &m_Core, 0));
        MeskServices().m_AudioDevice = CAudio2Device::GetInstance();
        // The rig's clock and ticks drive the device's own system.
        auto* device = dynamic_cast<CAudio2Device*>(MeskServices().m_AudioDevice.get());
        ASSERT_TRUE(device);
        m_Rig.m_System = std::dynamic_pointer_cast<cDSAudioSystem>(device->GetAudioSystem());
        ASSERT_TRUE(m_Rig.m_System);
    }
    void TearDown() override
    {
        m_Songs.clear();
        m_Map->Clear();
        m_Manager.reset();
        CMusicManager::Shutdown();
        MeskServices().m_AudioDevice.reset();
        CAudio2Device::Destroy();
        MeskServices().m_Host = m_PreviousHost;
        m_Rig.TearDown();
        MusicRig::TearDown();
    }
    // A song of a Vorbis tone of that many seconds.
    std::shared_ptr<CProject_Song> OggSong(const std::string& name, float seconds)
    {
        auto song = MakeSong(name, 0.0f);
        song->SetFileField(name + ".ogg");
        m_Rig.AddFile(name + ".ogg", Kelvo::Test::VorbisFile(2, kRate, static_cast<uint32_t>(seconds * kRate)));
        return song;
    }
    // Fixed updates of a twentieth of a second: the device's clock and its
    // thread, then the project's songs and the music.
    float RunDevice(float seconds, const std::function<bool()>& until = nullptr)
    {
        float taken = 0.0f;
        const float step = static_cast<float>(kFramesPerUpdate) / kRate;
        while (taken < seconds - step / 2 && !(until && until())) {
            m_Rig.Step(kFramesPerUpdate);
            m_Rig.Tick();
            m_Project->Update(step);
            UpdateMusicManager(step);
            taken += step;
        }
        return taken;
    }
    bool Plays(const std::shared_ptr<CProject_Song>& song) { return song->GetMusic() && song->GetMusic()->IsPlaying(); }

    CDeviceRig m_Rig;
    Kelvo::Test::CRigHost m_Host;
    IHost* m_PreviousHost = nullptr;
};

TEST_F(MusicOnDevice, APlaylistOfOggSongsPlaysThroughAndEnds)
{
    auto a = OggSong("A", 3.0f);
    auto b = OggSong("B", 3.0f);
    auto playlist = MakePlaylist("List", {a, b}, 0.0f, 1.0f, 0.5f);
    playlist->SetOrder(false, false);
    Load();
    m_Manager->PlayPlaylist(playlist, false, false);
    m_Manager->PlayCurrentPlaylist();
    ASSERT_TRUE(m_Manager->IsPlaying());
    ASSERT_TRUE(a->GetMusic());
    EXPECT_NEAR(a->GetMusic()->GetLength(), 3.0f, 0.01f);

    EXPECT_NEAR(RunDevice(2.0f, [&] { return Plays(a); }), 0.5f, 0.06f);
    RunDevice(1.0f);
    EXPECT_NEAR(m_Manager->GetSongPosition(), 1.0f, 0.06f) << "the device's clock";
    EXPECT_NEAR(RunDevice(3.0f, [&] { return a->IsFadingOut(); }), 1.0f, 0.06f);
    EXPECT_NEAR(RunDevice(2.0f, [&] { return Plays(b); }), 0.5f, 0.06f);
    EXPECT_LT(a->GetMusic()->GetVolume(), 0.7f) << "fading while the next song starts";
    RunDevice(6.0f, [&] { return !m_Manager->IsPlaying(); });
    EXPECT_FALSE(m_Manager->IsPlaying());
    EXPECT_EQ(m_Manager->GetSongPosition(), 0.0f);
}

TEST_F(MusicOnDevice, ASongWhoseFileIsDamagedLeavesTheManagerIdle)
{
    auto broken = MakeSong("Broken", 0.0f);
    broken->SetFileField("broken.ogg");
    m_Rig.AddFile("broken.ogg", {'O', 'g', 'g', 'S', 0, 1, 2, 3});
    auto missing = MakeSong("Missing", 0.0f);
    missing->SetFileField("missing.ogg");
    auto playlist = MakePlaylist("List", {broken, missing}, 0.0f, 1.0f, 0.0f);
    Load();
    m_Manager->PlayPlaylist(playlist, false, false);
    m_Manager->PlayCurrentPlaylist();
    EXPECT_FALSE(m_Manager->IsPlaying());
    EXPECT_FALSE(broken->GetMusic());
    RunDevice(1.0f);
    EXPECT_FALSE(m_Manager->IsPlaying());
}

// Songs read from a real data folder: a file missing, empty, not audio or
// with a folder at its name gives its song no music object, and a playlist
// of them leaves the manager idle; a song in a sub-folder plays by its bare
// name.
TEST_F(MusicOnDevice, SongsWhoseFilesCannotBeReadFromTheDiskLeaveTheManagerIdle)
{
    Kelvo::Test::TempFolder folder;
    const std::string game = folder / "Game";
    folder.Write("Game/empty.ogg", "");
    folder.Write("Game/noise.ogg", std::string(3000, '\x33'));
    std::filesystem::create_directories(game + "/in_the_way.ogg/inside");
    const std::vector<uint8_t> tone = Kelvo::Test::VorbisFile(2, kRate, kRate / 2);
    folder.Write("Game/music/deep/tone.ogg", std::string(tone.begin(), tone.end()));
    auto host = std::make_shared<Kelvo::Test::CTestFileSystemHost>();
    host->m_Config->m_Values["FileSystem.RootPaths"] = game;
    auto files = std::make_shared<CFileSystem>(host);
    ASSERT_TRUE(files->Initialize(false, false));
    MeskServices().m_AudioDevice.reset();
    CAudio2Device::Destroy();
    ASSERT_TRUE(CAudio2Device::Create(files, &m_Core, 0));
    MeskServices().m_AudioDevice = CAudio2Device::GetInstance();
    auto* device = dynamic_cast<CAudio2Device*>(MeskServices().m_AudioDevice.get());
    ASSERT_TRUE(device);
    m_Rig.m_System = std::dynamic_pointer_cast<cDSAudioSystem>(device->GetAudioSystem());

    std::vector<std::pair<std::shared_ptr<CProject_Song>, std::shared_ptr<CProject_MusicPlaylist>>> unread;
    for (const char* file : {"missing.ogg", "empty.ogg", "noise.ogg", "in_the_way.ogg"}) {
        auto song = MakeSong(file, 0.0f);
        song->SetFileField(file);
        unread.emplace_back(song, MakePlaylist(std::string("List ") + file, {song}, 0.0f, 1.0f, 0.0f));
    }
    auto tune = MakeSong("Tone", 0.0f);
    tune->SetFileField("tone.ogg");
    auto tuneList = MakePlaylist("Tune", {tune}, 0.0f, 1.0f, 0.0f);
    Load();
    for (const auto& [song, list] : unread) {
        SCOPED_TRACE(song->GetName());
        Kelvo::Test::CLogCapture log;
        m_Manager->PlayPlaylist(list, false, false);
        m_Manager->PlayCurrentPlaylist();
        EXPECT_FALSE(m_Manager->IsPlaying());
        RunDevice(0.5f);
        EXPECT_FALSE(m_Manager->IsPlaying());
        EXPECT_FALSE(song->GetMusic());
        const std::vector<std::string> lines = log.Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Can't load audio file '" + song->GetName() + "'"),
                  lines.end())
            << ::testing::PrintToString(lines);
    }

    m_Manager->PlayPlaylist(tuneList, false, false);
    m_Manager->PlayCurrentPlaylist();
    RunDevice(0.2f);
    EXPECT_TRUE(Plays(tune));
    EXPECT_TRUE(m_Manager->IsPlaying());
}

// A window deactivated near the end of a song pauses the streamed song on
// the device; on activation it goes on from where it stood to its fade-out.
TEST_F(MusicOnDevice, ASongPausedNearItsEndGoesOnFromThereWhenTheWindowComesBack)
{
    auto a = OggSong("A", 3.0f);
    auto b = OggSong("B", 3.0f);
    auto playlist = MakePlaylist("List", {a, b}, 0.0f, 0.5f, 0.5f);
    playlist->SetOrder(false, false);
    Load();
    m_Manager->PlayPlaylist(playlist, false, false);
    m_Manager->PlayCurrentPlaylist();
    RunDevice(2.0f, [&] { return Plays(a); });
    RunDevice(1.8f);
    const float paused = m_Manager->GetSongPosition();
    EXPECT_NEAR(paused, 1.8f, 0.06f);
    m_Manager->SetActive(false);
    RunDevice(0.5f);
    EXPECT_FALSE(Plays(a));
    m_Manager->SetActive(true);
    float last = 0.0f;
    const float heard = RunDevice(3.0f, [&] {
        if (m_Manager->GetCurrentSong() != a || !Plays(a))
            return true;
        EXPECT_GE(m_Manager->GetSongPosition() + 0.001f, last) << "no part of the song is heard again";
        last = m_Manager->GetSongPosition();
        return false;
    });
    EXPECT_NEAR(heard, 0.7f, 0.11f) << "the rest of the song up to its fade-out";
    EXPECT_GE(last, 2.4f);
}

} // namespace
} // namespace Kelvo
