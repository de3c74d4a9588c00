#include "tests/sound/scripts/ScriptRig.h"


namespace Kelvo {
namespace {

using Test::CRecordingSound;
using Test::ScriptRig;

using SampleFiles = ScriptRig;

TEST_F(SampleFiles, FadeInRisesLinearlyToTheFileLevel)
{
    auto file = MakeFile("a.ogg");
    file->SetVolume(0.8f);
    file->SetMixVolume(0.7f);
    file->SetFadeInTime(1.0f);
    file->Play();
    CRecordingSound& sound = SoundOf(file);
    EXPECT_TRUE(sound.m_Playing);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.0f);
    EXPECT_TRUE(file->IsFading());

    Run(*file, 0.5f);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.28f);
    Run(*file, 0.5f);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.56f);
    EXPECT_FALSE(file->IsFading());
    Run(*file, 0.5f);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.56f);
    EXPECT_TRUE(file->IsPlaying());
}

TEST_F(SampleFiles, WithoutFadeTheSoundStartsAtItsLevelWithItsSettings)
{
    auto file = MakeFile("a.ogg");
    file->SetVolume(0.5f);
    file->SetVolumeScale(0.5f);
    file->SetMixVolume(0.5f);
    file->SetPitch(1.5f);
    file->SetPan(-0.25f);
    file->SetLooped(true);
    file->Play();
    CRecordingSound& sound = SoundOf(file);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.125f);
    EXPECT_FLOAT_EQ(sound.m_Pitch, 1.5f);
    EXPECT_FLOAT_EQ(sound.m_Pan, -0.25f);
    EXPECT_TRUE(sound.m_Looped);
    EXPECT_EQ(sound.m_Starts, 1);

    file->Play();
    EXPECT_EQ(sound.m_Starts, 1) << "a playing file does not start again";

    // The mix volume reaches a playing file at once.
    file->SetMixVolume(1.0f);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.25f);
}

TEST_F(SampleFiles, OwnValuesAreClampedAndPitchProductsToo)
{
    auto file = MakeFile("a.ogg");
    struct Case { float given, volume, pitch, pan; };
    const Case cases[] = {{3.0f, 1.0f, 2.0f, 1.0f}, {-3.0f, 0.0f, 0.5f, -1.0f}, {0.75f, 0.75f, 0.75f, 0.75f}};
    for (const Case& c : cases) {
        file->SetVolume(c.given);
        file->SetPitch(c.given);
        file->SetPan(c.given);
        EXPECT_EQ(file->GetVolume(), c.volume);
        EXPECT_EQ(file->GetPitch(), c.pitch);
        EXPECT_EQ(file->GetPan(), c.pan);
    }
    file->SetPitch(1.6f);
    file->SetBasePitch(1.5f);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Pitch, 2.0f);
    file->SetBasePitch(9.0f);
    EXPECT_EQ(file->GetBasePitch(), 2.0f);
    file->SetVolumeScale(4.0f);
    EXPECT_EQ(file->GetVolumeScale(), 1.0f);
    file->SetBasePan(-4.0f);
    EXPECT_EQ(file->GetBasePan(), -1.0f);
}

TEST_F(SampleFiles, FadesOutBeforeTheEndAndStopsAtZero)
{
    auto file = MakeFile("a.ogg", 10.0f);
    file->SetFadeOutTime(2.0f);
    file->Play();
    CRecordingSound& sound = SoundOf(file);
    Run(*file, 0.5f, 16);
    EXPECT_FALSE(file->IsFading()) << "at 8 s the fade has not begun";
    EXPECT_FLOAT_EQ(sound.m_Volume, 1.0f);
    Run(*file, 0.5f);
    EXPECT_TRUE(file->IsFading()) << "the first update after 8 s";
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.75f);
    Run(*file, 0.5f, 2);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.25f);
    EXPECT_EQ(sound.m_Stops, 0);
    Run(*file, 0.5f);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.0f);
    EXPECT_EQ(sound.m_Stops, 1);
    EXPECT_TRUE(file->IsPlaying()) << "the update that ends the fade still counts it playing";
    Run(*file, 0.5f);
    EXPECT_FALSE(file->IsPlaying());
}

TEST_F(SampleFiles, ALoopedFileFadesOnlyOnForceEnd)
{
    auto file = MakeFile("a.ogg", 3.0f);
    file->SetFadeOutTime(2.0f);
    file->SetLooped(true);
    file->Play();
    CRecordingSound& sound = SoundOf(file);
    Run(*file, 0.5f, 20);
    EXPECT_FALSE(file->IsFading());
    EXPECT_TRUE(sound.m_Playing);

    file->ForceEnd();
    EXPECT_FALSE(file->IsLooped());
    EXPECT_FALSE(sound.m_Looped);
    ASSERT_TRUE(file->IsFading());
    Run(*file, 0.5f, 3);
    EXPECT_FLOAT_EQ(sound.m_Volume, 0.25f) << "over the forced-end time of 2 s";
    Run(*file, 0.5f);
    EXPECT_EQ(sound.m_Stops, 1);
    Run(*file, 0.5f);
    EXPECT_FALSE(file->IsPlaying());
}

TEST_F(SampleFiles, ForceEndTakesItsGivenTime)
{
    auto file = MakeFile("a.ogg");
    file->GiveTime(ESoundTime::ForcedEnd, 0.5f);
    file->SetForcedEndTime(3.0f);
    file->Play();
    file->ForceEnd();
    Run(*file, 0.25f);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.5f);
    Run(*file, 0.25f);
    EXPECT_EQ(SoundOf(file).m_Stops, 1);
}

TEST_F(SampleFiles, AForcedEndTimeOfZeroStopsAtTheNextUpdate)
{
    auto file = MakeFile("a.ogg");
    file->SetForcedEndTime(0.0f);
    file->Play();
    file->ForceEnd();
    file->Update(0.0f);
    EXPECT_EQ(SoundOf(file).m_Volume, 0.0f) << "no fade of no length divides by it";
    EXPECT_EQ(SoundOf(file).m_Stops, 1);
    EXPECT_FALSE(file->IsFading());
}

TEST_F(SampleFiles, ForceEndLeavesAShorterFadeOutAlone)
{
    auto file = MakeFile("a.ogg", 10.0f);
    file->SetFadeOutTime(2.0f);
    file->Play();
    Run(*file, 0.5f, 19);
    ASSERT_TRUE(file->IsFading());
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.25f) << "0.5 s left";
    file->ForceEnd();
    Run(*file, 0.5f);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.0f);
    EXPECT_EQ(SoundOf(file).m_Stops, 1);
}

TEST_F(SampleFiles, ForceEndCutsALongerFadeOutShortFromItsLevel)
{
    auto file = MakeFile("a.ogg", 10.0f);
    file->SetFadeOutTime(4.0f);
    file->SetForcedEndTime(1.0f);
    file->Play();
    Run(*file, 0.5f, 13);
    ASSERT_TRUE(file->IsFading());
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.875f) << "3.5 s left";
    file->ForceEnd();
    Run(*file, 0.5f);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.4375f);
    Run(*file, 0.5f);
    EXPECT_EQ(SoundOf(file).m_Stops, 1);
}

TEST_F(SampleFiles, ForceEndDuringFadeInFallsFromTheLevelReached)
{
    auto file = MakeFile("a.ogg");
    file->SetFadeInTime(1.0f);
    file->SetForcedEndTime(3.0f);
    file->Play();
    Run(*file, 0.25f);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.25f);
    file->ForceEnd();
    Run(*file, 1.5f);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.125f);
    Run(*file, 1.5f);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Volume, 0.0f);
    EXPECT_EQ(SoundOf(file).m_Stops, 1);
}

TEST_F(SampleFiles, ForceEndOnAPausedOrStoppedFileStopsAtOnce)
{
    auto paused = MakeFile("a.ogg");
    paused->SetLooped(true);
    paused->Play();
    paused->SetPaused(true);
    EXPECT_TRUE(paused->IsPlaying());
    paused->ForceEnd();
    EXPECT_FALSE(paused->IsPlaying());
    EXPECT_FALSE(paused->IsPaused());
    EXPECT_FALSE(paused->IsLooped());
    EXPECT_FALSE(paused->IsFading());
    EXPECT_EQ(SoundOf(paused).m_Stops, 1);

    // The low-level sound ran out between two updates.
    auto ended = MakeFile("b.ogg", 1.0f);
    ended->Play();
    m_Device->Advance(2.0f);
    ended->ForceEnd();
    EXPECT_FALSE(ended->IsPlaying());
    EXPECT_FALSE(ended->IsFading());
}

TEST_F(SampleFiles, PauseAppliesOnlyToAPlayingFile)
{
    auto file = MakeFile("a.ogg");
    file->SetPaused(true);
    EXPECT_FALSE(file->IsPaused());
    file->SetPaused(false);
    EXPECT_FALSE(SoundOf(file).m_Playing) << "resuming a file that never played starts nothing";

    file->Play();
    Run(*file, 1.0f);
    file->SetPaused(true);
    EXPECT_TRUE(SoundOf(file).m_Paused);
    Run(*file, 1.0f);
    EXPECT_TRUE(file->IsPlaying());
    EXPECT_FLOAT_EQ(SoundOf(file).m_Position, 1.0f);
    file->SetPaused(false);
    EXPECT_TRUE(SoundOf(file).m_Playing);
    EXPECT_FLOAT_EQ(SoundOf(file).m_Position, 1.0f) << "resumed where it was";
    EXPECT_EQ(SoundOf(file).m_Starts, 1);
}

TEST_F(SampleFiles, StopAndUnloadEndTheFile)
{
    auto file = MakeFile("a.ogg");
    file->SetFadeInTime(1.0f);
    file->Play();
    file->Stop();
    EXPECT_FALSE(file->IsPlaying());
    EXPECT_FALSE(file->IsFading());
    EXPECT_FALSE(SoundOf(file).m_Playing);

    file->Play();
    file->Unload();
    EXPECT_FALSE(file->IsPlaying());
    EXPECT_FALSE(SoundOf(file).m_Open);
    EXPECT_EQ(file->GetLength(), 10.0f) << "the length read at loading stays";
}

TEST_F(SampleFiles, AWaveNameGivesWayToACafFileOfTheSameName)
{
    m_Files->File("sfx/door.caf") = {1};
    m_Files->File("sfx/x.cafe") = {1};
    struct Case { const char* given; const char* stored; };
    const Case cases[] = {
        {"sfx/door.wav", "sfx/door.caf"}, {"sfx/bell.wav", "sfx/bell.wav"}, {"sfx/door.ogg", "sfx/door.caf"},
        {"sfx/x.wave", "sfx/x.cafe"},     {"sfx/door", "sfx/door"},          {"sfx/door.w", "sfx/door.caf"},
    };
    for (const Case& c : cases) {
        CSampleFile file;
        file.SetFileName(c.given);
        EXPECT_EQ(file.GetFileName(), c.stored) << c.given;
    }
    auto file = MakeFile("sfx/door.wav");
    EXPECT_EQ(SoundOf(file).m_FileName, "sfx/door.caf");
}

TEST_F(SampleFiles, AFileThatCannotOpenLogsAndEndsAtTheNextUpdate)
{
    m_Device->m_Missing.insert("gone.ogg");
    auto file = MakeFile("gone.ogg");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"E:[0,0]  Can't load sample file 'gone.ogg'"}));
    EXPECT_EQ(file->GetLength(), 0.0f);
    file->Play();
    EXPECT_TRUE(file->IsPlaying());
    Run(*file, 0.1f);
    EXPECT_FALSE(file->IsPlaying());
}

TEST_F(SampleFiles, WithoutAnAudioDeviceFilesStaySilent)
{
    MeskServices().m_AudioDevice.reset();
    CSampleFile file;
    EXPECT_EQ(file.GetSound(), nullptr);
    file.SetFileName("a.ogg");
    file.Load();
    file.Play();
    EXPECT_FALSE(file.IsPlaying());
    std::vector<std::shared_ptr<ISoundLow>> sounds;
    file.CollectLoadedSound(sounds);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], nullptr);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"I:[0,0]  Can't play 'a.ogg' - there is no sample loaded"}));
}

TEST_F(SampleFiles, LinesCarrySerialAndDepthAndKeepPercentSigns)
{
    auto file = std::make_shared<CSampleFile>();
    file->SetSerial(3);
    file->SetDepth(2);
    file->SetFileName("100%d.ogg");
    m_Device->m_Missing.insert("100%d.ogg");
    file->Load();
    m_Device->m_Missing.clear();
    file->Load();
    file->SetVolume(0.5f);
    file->Play();
    file->ForceEnd();
    const std::vector<std::string> expected = {
        "E:[3,2]     Can't load sample file '100%d.ogg'",
        "I:[3,2]     CSampleFile::Play sample='100%d.ogg' , vol=0.500000 , pitch=1.000000 , pan=0.000000",
        "I:[3,2]     CSampleFile::ForceEnd()",
    };
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(SampleFiles, ASamplePlaysItsFirstFileButWatchesAll)
{
    auto sample = MakeSample({"a.ogg", "b.ogg"}, 2.0f);
    const auto& first = sample->GetFiles()[0];
    const auto& second = sample->GetFiles()[1];
    sample->Play();
    EXPECT_TRUE(SoundOf(first).m_Playing);
    EXPECT_FALSE(SoundOf(second).m_Playing);

    // The second file started by other means still keeps the sample playing.
    second->Play();
    m_Device->Advance(1.0f);
    SoundOf(first).m_Length = 1.0f;
    m_Device->Advance(0.5f);
    sample->Update(1.5f);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(sample->IsPlaying());
    sample->Stop();
    EXPECT_TRUE(second->IsPlaying()) << "Stop reaches the first file only";
    sample->ForceEnd();
    Run(*sample, 1.0f, 2);
    EXPECT_TRUE(sample->IsPlaying()) << "the fade ended at 0 in this update";
    Run(*sample, 1.0f);
    EXPECT_FALSE(sample->IsPlaying()) << "ForceEnd reaches every file";
}

} // namespace
} // namespace Kelvo
