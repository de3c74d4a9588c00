#include "core/engine/interface/MeskServices.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/EngineHooks.h"
#include "sound/SoundManager.h"
#include "sound/interface/ISoundLow.h"
#include "sound/scripts/SoundInstance.h"
#include "sound/scripts/Sample.h"
#include "sound/scripts/SequenceContainer.h"
#include "tests/sound/backend/AudioRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Kelvo::Test::CountingWave;

// Sound trees over the DirectSound audio device on the manual clock: each
// frame steps the output, ticks the working thread and updates the tree.
class DeviceTrees : public Kelvo::Test::AudioDeviceRig
{
protected:
    void SetUp() override
    {
        AudioDeviceRig::SetUp();
        m_PreviousCore = GetMeskInstance();
        m_PreviousServices = MeskServices();
        MeskServices().m_AudioDevice = MakeDevice();
        MeskServices().m_FileSystem = m_Files;
        SetMeskInstance(&m_Core);
    }
    void TearDown() override
    {
        SetMeskInstance(m_PreviousCore);
        MeskServices() = m_PreviousServices;
        AudioDeviceRig::TearDown();
    }
    // One frame of 50 ms.
    void Frame(ISoundInstance& tree)
    {
        Step(2205);
        Tick();
        tree.Update(0.05f);
    }
    std::shared_ptr<CSample> Sample(const std::string& name)
    {
        auto sample = std::make_shared<CSample>();
        auto file = std::make_shared<CSampleFile>();
        file->SetFileName(name);
        sample->AddFile(file);
        return sample;
    }

    IMesk* m_PreviousCore = nullptr;
    SMeskServices m_PreviousServices;
};

TEST_F(DeviceTrees, ASequencePlaysItsFilesInTurnAndEnds)
{
    AddFile("a.wav", CountingWave(44100)); // 0.25 s
    AddFile("b.wav", CountingWave(44100));
    CSequenceContainer sequence;
    sequence.SetWaitAfter(0.1f, 0.1f);
    sequence.AddChild(Sample("a.wav"));
    sequence.AddChild(Sample("b.wav"));
    sequence.LoadSamples();
    auto fileOf = [&](int index) {
        return std::dynamic_pointer_cast<CSample>(sequence.GetChild(index))->GetFiles()[0];
    };
    ASSERT_TRUE(fileOf(0)->GetSound()->IsOpen());
    EXPECT_FLOAT_EQ(fileOf(1)->GetLength(), 0.25f);

    sequence.Play();
    int firstEnded = -1;
    int secondStarted = -1;
    int frames = 0;
    while (sequence.IsPlaying() && frames < 100) {
        Frame(sequence);
        ++frames;
        if (firstEnded < 0 && frames > 1 && !fileOf(0)->IsPlaying())
            firstEnded = frames;
        if (secondStarted < 0 && fileOf(1)->GetSound()->IsPlaying())
            secondStarted = frames;
    }
    EXPECT_FALSE(sequence.IsPlaying());
    ASSERT_GT(firstEnded, 0);
    EXPECT_GE(firstEnded, 5) << "a quarter second of sound";
    EXPECT_GT(secondStarted, firstEnded + 1) << "the wait lies between";
    EXPECT_LT(frames, 30);
    EXPECT_FALSE(fileOf(1)->GetSound()->IsPlaying());
}

TEST_F(DeviceTrees, ForceEndFadesALoopedFileOutOnTheDevice)
{
    AddFile("loop.wav", CountingWave(44100));
    auto sample = Sample("loop.wav");
    const auto& file = sample->GetFiles()[0];
    file->SetLooped(true);
    sample->SetForcedEndTime(0.5f);
    sample->LoadSamples();
    sample->Play();
    for (int i = 0; i < 20; ++i)
        Frame(*sample);
    ASSERT_TRUE(file->GetSound()->IsPlaying()) << "a second of a looped quarter-second sound";
    EXPECT_FLOAT_EQ(file->GetSound()->GetVolume(), 1.0f);

    sample->ForceEnd();
    Frame(*sample);
    EXPECT_FLOAT_EQ(file->GetSound()->GetVolume(), 0.9f);
    for (int i = 0; i < 9; ++i)
        Frame(*sample);
    EXPECT_FALSE(file->GetSound()->IsPlaying()) << "stopped at 0";
    Frame(*sample);
    EXPECT_FALSE(sample->IsPlaying());
}

// A forced end drops a play step that has not started: a sequence asked to
// stop in the frame it was asked to play, or after its wait and before its
// next file, plays nothing more and stops.
TEST_F(DeviceTrees, AForcedEndBeforeAPlayStepStartsPlaysNothing)
{
    AddFile("a.wav", CountingWave(44100)); // 0.25 s
    AddFile("b.wav", CountingWave(44100));
    for (const bool betweenFiles : {false, true}) {
        SCOPED_TRACE(betweenFiles ? "after the wait, before the next file" : "in the frame of the play");
        CSequenceContainer sequence;
        sequence.SetWaitAfter(0.1f, 0.1f);
        sequence.AddChild(Sample("a.wav"));
        sequence.AddChild(Sample("b.wav"));
        sequence.LoadSamples();
        auto soundOf = [&](int index) {
            return std::dynamic_pointer_cast<CSample>(sequence.GetChild(index))->GetFiles()[0]->GetSound();
        };
        sequence.Play();
        int silent = 0;
        if (betweenFiles) {
            for (int frames = 0; frames < 20 && !(frames > 1 && !soundOf(0)->IsPlaying()); ++frames)
                Frame(sequence);
            ASSERT_FALSE(soundOf(0)->IsPlaying()) << "the first file ended";
            // Updates of no time end the first file's step and leave the wait;
            // the wait runs out in one update, and the next file would start
            // at the one after.
            sequence.Update(0.0f);
            sequence.Update(0.0f);
            sequence.Update(0.2f);
            ASSERT_FALSE(soundOf(1)->IsPlaying());
            silent = 1;
        }
        sequence.ForceEnd();
        bool started = false;
        for (int i = 0; i < 20; ++i) {
            Frame(sequence);
            started = started || soundOf(silent)->IsPlaying();
        }
        EXPECT_FALSE(started) << "a sound asked to stop before it started";
        EXPECT_FALSE(sequence.IsPlaying());
    }
}

// Frames of 50 ms a tree plays before it counts as stuck: two seconds.
constexpr int kStuckFrames = 40;

// The frames the tree played until it stopped; kStuckFrames when it did not.
int FramesUntilStopped(const std::function<void()>& frame, const std::function<bool()>& playing)
{
    int frames = 0;
    while (playing() && frames < kStuckFrames) {
        frame();
        ++frames;
    }
    return frames;
}

struct SShortFileCase
{
    const char* name;
    // Bytes of 44.1 kHz stereo 16-bit sound; none: the file is missing.
    uint32_t bytes;
    float fadeOut;
};

void PrintTo(const SShortFileCase& row, std::ostream* out)
{
    *out << row.name;
}

class DeviceShortFiles : public DeviceTrees, public ::testing::WithParamInterface<SShortFileCase>
{
protected:
    // The case's sample, its own fade-out given as a script gives it, loaded.
    std::shared_ptr<CSample> ShortSample(const std::string& name)
    {
        const SShortFileCase& row = GetParam();
        if (row.bytes > 0)
            AddFile(name, CountingWave(row.bytes));
        auto sample = Sample(name);
        sample->GiveTime(ESoundTime::FadeOut, row.fadeOut);
        sample->SetFadeOutTime(row.fadeOut);
        sample->LoadSamples();
        return sample;
    }
};

// A file shorter than its fade-out, or one that does not open, fades out
// and stops; it is not started again by the next frame.
TEST_P(DeviceShortFiles, AFileShorterThanItsFadeOutStops)
{
    auto sample = ShortSample("short.wav");
    sample->Play();
    const int frames = FramesUntilStopped([&] { Frame(*sample); }, [&] { return sample->IsPlaying(); });
    EXPECT_LT(frames, kStuckFrames) << "still playing after two seconds";
    EXPECT_FALSE(sample->GetFiles()[0]->GetSound()->IsPlaying());
    for (int i = 0; i < 5; ++i)
        Frame(*sample);
    EXPECT_FALSE(sample->IsPlaying()) << "started again";
}

// A sequence moves on past such a file to the next.
TEST_P(DeviceShortFiles, ASequenceMovesOnToItsNextFile)
{
    AddFile("next.wav", CountingWave(17640)); // 0.1 s
    CSequenceContainer sequence;
    sequence.AddChild(ShortSample("short.wav"));
    sequence.AddChild(Sample("next.wav"));
    sequence.LoadSamples();
    const auto next = std::dynamic_pointer_cast<CSample>(sequence.GetChild(1))->GetFiles()[0];
    sequence.Play();
    bool nextPlayed = false;
    const int frames = FramesUntilStopped(
        [&] {
            Frame(sequence);
            nextPlayed = nextPlayed || next->GetSound()->IsPlaying();
        },
        [&] { return sequence.IsPlaying(); });
    EXPECT_TRUE(nextPlayed) << "the sequence reaches its next file";
    EXPECT_LT(frames, kStuckFrames);
}

// Played through the sound manager, again and again: each copy retires once
// silent and gives its device buffer back, so the copy limit never refuses
// a play.
TEST_P(DeviceShortFiles, ManagedCopiesRetireAndTheCopyLimitIsNotEaten)
{
    struct SFactoriesBack
    {
        SMeskFactories m_Previous = MeskFactories();
        ~SFactoriesBack() { MeskFactories() = m_Previous; }
    } factoriesBack;
    MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(stream, 0);
        return document;
    };
    auto sounds = std::make_shared<CSoundManager>();
    MeskServices().m_SoundManager = sounds;
    const SShortFileCase& row = GetParam();
    if (row.bytes > 0)
        AddFile("click.wav", CountingWave(row.bytes));
    const std::string script = "<s><CSample FadeOutTime=\"" + std::to_string(row.fadeOut) +
                               "\"><f FileName=\"click.wav\"/></CSample></s>";
    AddFile("click.snd", std::vector<uint8_t>(script.begin(), script.end()));
    const auto frame = [&] {
        Step(2205);
        Tick();
        sounds->Update(0.05f);
    };
    for (int play = 0; play < 2 * CSoundManager::kMaxCopies; ++play) {
        ASSERT_TRUE(sounds->PlaySound("click.snd", true)) << "play " << play << " refused";
        const int frames = FramesUntilStopped(frame, [&] { return sounds->GetInstanceCount() > 0; });
        ASSERT_LT(frames, kStuckFrames) << "play " << play << " never retired";
    }
    EXPECT_EQ(m_System->GetPlayingCount(), 0u);
    sounds->StopAll();
    MeskServices().m_SoundManager.reset();
    sounds.reset();
    Tick();
    EXPECT_EQ(m_System->GetBufferCount(), 0u);
}

const SShortFileCase kShortFileCases[] = {
    {"Missing", 0, 0.2f},
    {"ShorterThanItsFadeOut", 17640, 0.5f}, // 0.1 s
    {"ClickShorterThanItsFadeOut", 35280, 0.5f}, // 0.2 s
};

INSTANTIATE_TEST_SUITE_P(Files, DeviceShortFiles, ::testing::ValuesIn(kShortFileCases),
                         [](const ::testing::TestParamInfo<SShortFileCase>& info) { return info.param.name; });


// Through the sound manager on the device, frame by frame: a fade-in holds
// while the window is inactive, and a sound stopped with a fade in the middle
// of its fade-in falls from the level reached, leaves the manager when silent
// and gives its device buffer back once nobody holds it.
TEST_F(DeviceTrees, AManagedSoundStoppedMidFadeFallsFromItsLevelAndIsRetired)
{
    // Given back however the test ends.
    struct SFactoriesBack
    {
        SMeskFactories m_Previous = MeskFactories();
        ~SFactoriesBack() { MeskFactories() = m_Previous; }
    } factoriesBack;
    MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(stream, 0);
        return document;
    };
    auto sounds = std::make_shared<CSoundManager>();
    MeskServices().m_SoundManager = sounds;
    AddFile("hum.wav", CountingWave(44100 * 4));
    const std::string script =
        "<s><CSample FadeInTime=\"1\" ForcedEndTime=\"0.5\"><f FileName=\"hum.wav\" Looped=\"1\"/></CSample></s>";
    AddFile("hum.snd", std::vector<uint8_t>(script.begin(), script.end()));
    std::shared_ptr<CSoundInstance> copy = sounds->PlaySound("hum.snd", true);
    ASSERT_TRUE(copy);
    std::shared_ptr<ISoundLow> sound = std::dynamic_pointer_cast<CSample>(copy->GetChild(0))->GetFiles()[0]->GetSound();
    ASSERT_TRUE(sound);
    const auto frame = [&] {
        Step(2205);
        Tick();
        sounds->Update(0.05f);
    };
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_NEAR(sound->GetVolume(), 0.5f * 0.7f, 1e-4f) << "half the fade-in at the sound volume";

    sounds->SetActive(false);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_NEAR(sound->GetVolume(), 0.35f, 1e-4f) << "the fade holds";
    sounds->SetActive(true);
    frame();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_NEAR(sound->GetPosition(), 0.5f, 0.01f) << "on from where it stood";
    EXPECT_NEAR(sound->GetVolume(), 0.55f * 0.7f, 1e-4f);

    sounds->StopInstancesByName("hum.snd", true);
    frame();
    EXPECT_NEAR(sound->GetVolume(), 0.55f * 0.9f * 0.7f, 1e-4f) << "down from the level reached over half a second";
    int frames = 1;
    while (sounds->GetInstanceCount() > 0 && frames < 40) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 11) << "silent after ten frames, dropped at the next";
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(m_System->GetPlayingCount(), 0u);
    copy.reset();
    sound.reset();
    Tick();
    EXPECT_EQ(m_System->GetBufferCount(), 0u);
    MeskServices().m_SoundManager.reset();
}

} // namespace
} // namespace Kelvo
