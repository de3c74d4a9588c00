#include "sound/backend/Audio2Device.h"
#include "sound/backend/AudioCrashLog.h"
#include "tests/support/AudioFixtures.h"
#include "tests/sound/backend/AudioRig.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Kelvo {
namespace {

using Kelvo::Test::AudioRig;
using Kelvo::Test::CountingWave;
namespace fs = std::filesystem;

constexpr uint32_t kThreadHalf = cDSSoundBuffer::kHalfBytes;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the test inside a fresh folder, the crash logs' "./Out" below it.
class InFreshFolder
{
public:
    InFreshFolder() : m_Previous(fs::current_path()) { fs::current_path(m_Folder.Path()); }
    ~InFreshFolder() { fs::current_path(m_Previous); }
    InFreshFolder(const InFreshFolder&) = delete;
    InFreshFolder& operator=(const InFreshFolder&) = delete;

private:
    Kelvo::Test::TempFolder m_Folder;
    fs::path m_Previous;
};

TEST(AudioCrashLog, LogsAreNumberedFromZeroAndNeverOverwritten)
{
    InFreshFolder here;
    Kelvo::Test::CLogCapture log;
    EXPECT_FALSE(WriteAudioCrashLog("no folder")) << "Out is not created";
    EXPECT_FALSE(fs::exists("Out"));
    EXPECT_FALSE(log.Lines().empty()) << "the lines still reach the engine log";

    fs::create_directory("Out");
    EXPECT_EQ("./Out/AudioCrash000.txt", FirstFreeAudioCrashLogName());
    std::ofstream("Out/AudioCrash000.txt") << "older";
    EXPECT_EQ("./Out/AudioCrash001.txt", FirstFreeAudioCrashLogName());
    EXPECT_TRUE(WriteAudioCrashLog("decoder fault"));
    EXPECT_TRUE(WriteAudioCrashLog("second fault"));
    EXPECT_EQ("older", ReadText("Out/AudioCrash000.txt"));
    EXPECT_EQ(0u, ReadText("Out/AudioCrash001.txt").rfind("\n\ndecoder fault\ncallstack:\n", 0));
    EXPECT_EQ(0u, ReadText("Out/AudioCrash002.txt").rfind("\n\nsecond fault\ncallstack:\n", 0));
    EXPECT_EQ("./Out/AudioCrash003.txt", FirstFreeAudioCrashLogName());
}

// A folder standing at a log's name is passed over like a log; an "Out"
// folder that takes no new file gets none, and the call answers so.
TEST(AudioCrashLog, AFolderAtALogsNameIsPassedOverAndAFolderThatTakesNoFileGetsNone)
{
    InFreshFolder here;
    Kelvo::Test::CLogCapture log;
    fs::create_directories("Out/AudioCrash000.txt/inside");
    EXPECT_TRUE(WriteAudioCrashLog("decoder fault"));
    EXPECT_TRUE(fs::is_directory("Out/AudioCrash000.txt/inside"));
    EXPECT_EQ(0u, ReadText("Out/AudioCrash001.txt").rfind("\n\ndecoder fault\ncallstack:\n", 0));

    Kelvo::Test::CImmutableFile locked("Out");
    if (!locked.Held())
        GTEST_SKIP() << locked.Why();
    EXPECT_FALSE(WriteAudioCrashLog("second fault"));
    EXPECT_FALSE(fs::exists("Out/AudioCrash002.txt"));
    EXPECT_FALSE(log.Lines().empty()) << "the lines still reach the engine log";
}

// The working thread really runs here, on the manual clock.
class AudioThread : public AudioRig
{
protected:
    void SetUp() override
    {
        AudioRig::SetUp();
        m_System->Shutdown();
        m_System.reset();
        SetAudioThreadByHand(false);
        m_System = MakeSystem();
        ASSERT_NE(m_System, nullptr);
    }

    // True once the condition holds, within a few seconds.
    template <typename Condition>
    static bool WaitFor(Condition condition)
    {
        for (int i = 0; i < 1000; ++i) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }
};

TEST_F(AudioThread, RefillsStreamedSoundsAndRetiresClosedOnes)
{
    AddFile("song.wav", CountingWave(4 * cSoundBuffer::kStreamBytes));
    auto song = Open("song.wav", true);
    auto buffer = BufferOf(song);
    ASSERT_TRUE(song->Play());
    const uint32_t start = song->GetPositionBytes();
    Step(kThreadHalf / 4 + 100);
    EXPECT_TRUE(WaitFor([&] {
        ScopedLock lock(AudioLock());
        return buffer->GetStreamOffset() == cSoundBuffer::kStreamBytes + kThreadHalf;
    }));
    EXPECT_GT(song->GetPositionBytes(), start);
    buffer.reset();
    song.reset();
    EXPECT_TRUE(WaitFor([&] { return m_System->GetBufferCount() == 0 && m_System->GetPlayingCount() == 0; }));
}

TEST_F(AudioThread, AFaultLeavesACrashLogAndEndsTheThread)
{
    InFreshFolder here;
    fs::create_directory("Out");
    Kelvo::Test::CLogCapture log;
    AddFile("song.wav", CountingWave(4 * cSoundBuffer::kStreamBytes));
    auto song = Open("song.wav", true);
    auto buffer = BufferOf(song);
    ASSERT_TRUE(song->Play());
    m_Files->m_Throw = true;
    // Into the second half: the refill opens the file and the files throw.
    Step(kThreadHalf / 4 + 100);
    ASSERT_TRUE(WaitFor([] { return fs::exists("Out/AudioCrash000.txt"); }));
    EXPECT_TRUE(WaitFor([] { return ReadText("Out/AudioCrash000.txt").find("callstack:") != std::string::npos; }));
    EXPECT_EQ(0u, ReadText("Out/AudioCrash000.txt").rfind("\n\nthe files are gone\n", 0));

    // No tick any more: the stream stays where the fault left it.
    m_Files->m_Throw = false;
    uint32_t offset = 0;
    {
        ScopedLock lock(AudioLock());
        offset = buffer->GetStreamOffset();
    }
    Step(kThreadHalf / 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ScopedLock lock(AudioLock());
    EXPECT_EQ(offset, buffer->GetStreamOffset());
    EXPECT_FALSE(fs::exists("Out/AudioCrash001.txt"));
}

// The ThreadSanitizer run's case: streamed sounds play, seek, loop and stop
// on the main thread while the working thread refills them.
TEST_F(AudioThread, StreamedSoundsPlaySeekAndStopWhileItTicks)
{
    AddFile("song.wav", CountingWave(3 * cSoundBuffer::kStreamBytes));
    // Vorbis decoding on the working thread's own stack.
    AddFile("long.ogg", Kelvo::Test::VorbisFile(2, 44100, 44100 * 3));
    AddFile("short.wav", CountingWave(20000));
    auto song = Open("song.wav", true);
    auto other = Open("long.ogg", true);
    ASSERT_NE(other, nullptr);
    auto copy = m_System->DuplicateSoundControler(song);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(song->Play());
    ASSERT_TRUE(other->PlayFrom(1.0f));
    for (int round = 0; round < 120; ++round) {
        Step(1500 + 37 * (round % 11));
        switch (round % 8) {
        case 0:
            song->PlayFrom(0.5f * static_cast<float>(round % 5));
            break;
        case 1:
            other->SetLooped(round % 3 == 0);
            break;
        case 2:
            copy->Play();
            break;
        case 3: {
            auto effect = Open("short.wav");
            effect->Play();
            break;
        }
        case 4:
            other->Stop();
            other->PlayFrom(0.25f);
            break;
        case 5:
            m_System->FadeOut(0.5f);
            break;
        case 6:
            m_System->FadeIn(0.5f);
            copy->Stop();
            break;
        default:
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            break;
        }
        EXPECT_LE(song->GetPosition(), song->GetLength() + 1.0f);
        other->IsPlaying();
    }
    song->Stop();
    other->Stop();
    EXPECT_TRUE(WaitFor([&] { return m_System->GetPlayingCount() == 0; }));
}

} // namespace
} // namespace Kelvo
