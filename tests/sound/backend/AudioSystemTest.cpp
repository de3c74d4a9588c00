#include "tests/support/AudioFixtures.h"
#include "tests/sound/backend/AudioRig.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::AudioRig;
using Kelvo::Test::CLogCapture;
using Kelvo::Test::CountingWave;
using Lines = std::vector<std::string>;

using AudioSystem = AudioRig;

TEST_F(AudioSystem, AFadeMovesByTheTickAndTurnsBackFromWhereItIs)
{
    m_System->FadeOut(2.0f);
    int ticks = 0;
    while (m_System->GetFadeLevel() > 0.0f && ticks < 1000) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(500, ticks);

    // A fade in issued halfway through a fade out turns back from there.
    m_System->FadeIn(0.0f);
    m_System->FadeOut(2.0f);
    for (int i = 0; i < 250; ++i)
        Tick();
    EXPECT_NEAR(0.5f, m_System->GetFadeLevel(), 1e-4f);
    m_System->FadeIn(2.0f);
    Tick();
    EXPECT_NEAR(0.502f, m_System->GetFadeLevel(), 1e-4f);
    m_System->FadeOut(0.0f);

    m_System->FadeIn(2.0f);
    for (int i = 0; i < 250; ++i)
        Tick();
    EXPECT_NEAR(0.5f, m_System->GetFadeLevel(), 1e-4f);
    m_System->FadeOut(2.0f);
    for (int i = 0; i < 100; ++i)
        Tick();
    EXPECT_NEAR(0.3f, m_System->GetFadeLevel(), 1e-4f);

    m_System->FadeOut(0.0f);
    EXPECT_EQ(0.0f, m_System->GetFadeLevel());
    EXPECT_EQ(0.0f, GetAudioOutputGain());
    m_System->FadeIn(0.0f);
    EXPECT_EQ(1.0f, GetAudioOutputGain());
}

TEST_F(AudioSystem, OnlyOneSystemIsCurrentAtATime)
{
    CLogCapture log;
    EXPECT_EQ(GetCurrentAudioSystem(), m_System);
    // Already current: refused without a word.
    EXPECT_FALSE(m_System->Initialize(m_Window));
    EXPECT_EQ(MakeSystem(), nullptr);
    EXPECT_EQ(GetCurrentAudioSystem(), m_System) << "a refused system leaves the current one";
    EXPECT_EQ(log.Lines(), Lines());

    m_System->FadeOut(0.0f);
    m_System->Shutdown();
    EXPECT_EQ(GetCurrentAudioSystem(), nullptr);
    EXPECT_EQ(m_System->CreateSoundControler("any.wav", false), nullptr);
    EXPECT_FALSE(AudioThreadTick(m_System)) << "the thread ends at its next tick";
    auto second = MakeSystem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetCurrentAudioSystem(), second);
    EXPECT_EQ(1.0f, GetAudioOutputGain()) << "the faded-out system's gain is gone";
    second->Shutdown();
}

TEST_F(AudioSystem, StartUpFailuresAreLoggedAndLeaveNoSystem)
{
    m_System->Shutdown();
    {
        CLogCapture log;
        auto system = std::make_shared<cDSAudioSystem>();
        system->SetSelf(system);
        EXPECT_FALSE(system->Initialize(nullptr));
        EXPECT_EQ(log.Lines(), Lines{"Invalid handle passed to 'Initialize' function"});
        EXPECT_FALSE(system->IsRunning());
        EXPECT_EQ(GetCurrentAudioSystem(), nullptr);
    }
    {
        CLogCapture log;
        SetDirectSoundLibraryPresent(false);
        auto system = std::make_shared<cDSAudioSystem>();
        system->SetSelf(system);
        EXPECT_FALSE(system->Initialize(m_Window));
        EXPECT_EQ(log.Lines(), Lines{"Can't load direct sound dll"});
        SetDirectSoundLibraryPresent(true);
    }
    {
        CLogCapture log;
        auto system = std::make_shared<cDSAudioSystem>();
        EXPECT_FALSE(system->Initialize(m_Window)) << "without its self reference";
        EXPECT_EQ(log.Lines(), Lines());
    }
}

TEST_F(AudioSystem, AFileNoDecoderTakesIsLoggedTwice)
{
    CLogCapture log;
    AddFile("noise.bin", std::vector<uint8_t>(5000, 0x5A));
    EXPECT_EQ(Open("noise.bin"), nullptr);
    EXPECT_EQ(log.Lines(), (Lines{"Can't find decoder for file 'noise.bin'", "Can't load audio file 'noise.bin'"}));
    log.Clear();
    EXPECT_EQ(Open("missing.wav"), nullptr);
    EXPECT_EQ(log.Lines(), Lines{"Can't load audio file 'missing.wav'"});
    EXPECT_EQ(0u, m_System->GetBufferCount());
}

TEST_F(AudioSystem, DecodersAreTriedInTheirOrderAndEmptyOnesAreIgnored)
{
    m_System->RegisterDecoder(nullptr);
    Kelvo::Test::SWaveLayout layout;
    AddFile("wave.ogg", Kelvo::Test::WaveFile(layout, std::vector<uint8_t>(400, 1)));
    AddFile("vorbis.wav", Kelvo::Test::VorbisFile(2, 22050, 3000));
    auto wave = Open("wave.ogg");
    auto vorbis = Open("vorbis.wav");
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(vorbis, nullptr);
    EXPECT_EQ(400u, BufferOf(wave)->GetTotal());
    EXPECT_EQ(12000u, BufferOf(vorbis)->GetTotal());
}

TEST_F(AudioSystem, ASoundClosedWhilePlayingLeavesTheBufferListThenThePlayingList)
{
    AddFile("s.wav", CountingWave(40000));
    auto controler = Open("s.wav");
    ASSERT_TRUE(controler->Play());
    std::weak_ptr<cDSSoundBuffer> buffer = BufferOf(controler);
    EXPECT_EQ(1u, m_System->GetBufferCount());
    EXPECT_EQ(1u, m_System->GetPlayingCount());
    controler.reset();
    Tick();
    EXPECT_EQ(0u, m_System->GetBufferCount());
    EXPECT_EQ(1u, m_System->GetPlayingCount());
    EXPECT_TRUE(buffer.expired());
    Tick();
    EXPECT_EQ(0u, m_System->GetPlayingCount());
}

TEST_F(AudioSystem, ASoundThatEndsLeavesThePlayingListRewound)
{
    AddFile("s.wav", CountingWave(4000));
    auto controler = Open("s.wav");
    ASSERT_TRUE(controler->Play());
    ASSERT_TRUE(controler->Play()) << "listed once however often it starts";
    EXPECT_EQ(1u, m_System->GetPlayingCount());
    Step(999);
    Tick();
    EXPECT_EQ(1u, m_System->GetPlayingCount());
    Step(10);
    Tick();
    EXPECT_EQ(0u, m_System->GetPlayingCount());
    EXPECT_FALSE(controler->IsPlaying());
    dsound::DWORD cursor = 1;
    BufferOf(controler)->GetDevice()->GetCurrentPosition(&cursor, nullptr);
    EXPECT_EQ(0u, cursor);
    EXPECT_EQ(1u, m_System->GetBufferCount());
}

TEST_F(AudioSystem, ShutDownReleasesEveryBuffer)
{
    AddFile("s.wav", CountingWave(4000));
    auto controler = Open("s.wav");
    ASSERT_TRUE(controler->Play());
    m_System->Shutdown();
    EXPECT_EQ(0u, m_System->GetBufferCount());
    EXPECT_EQ(0u, m_System->GetPlayingCount());
    EXPECT_EQ(nullptr, BufferOf(controler)->GetDevice());
    EXPECT_FALSE(controler->Play());
    EXPECT_FALSE(controler->IsPlaying());
    EXPECT_EQ(0.0f, controler->GetLength());
}

} // namespace
} // namespace Kelvo
