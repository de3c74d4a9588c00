#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IHost.h"
#include "core/engine/interface/MeskServices.h"
#include "sound/backend/Audio2Device.h"
#include "sound/SoundFactories.h"
#include "sound/backend/NullDevice.h"
#include "tests/sound/backend/AudioRig.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::CountingWave;

using AudioDevices = Kelvo::Test::AudioDeviceRig;

TEST_F(AudioDevices, TheFirstDeviceStaysAndTheSecondIsRefused)
{
    auto device = MakeDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<CAudio2Device*>(device.get()), nullptr);
    EXPECT_FALSE(CAudio2Device::Create(m_Files, &m_Core, 2));
    EXPECT_EQ(CAudio2Device::GetInstance(), device);
    EXPECT_FALSE(device->CanSyncVideo());

    CAudio2Device::Destroy();
    EXPECT_EQ(CAudio2Device::GetInstance(), nullptr);
    EXPECT_EQ(device->CreateSound(), nullptr) << "shut down";
    EXPECT_EQ(device->CreateMusic(), nullptr);
    EXPECT_EQ(1.0f, device->GetVolume());
    EXPECT_FALSE(device->Initialize(m_Files)) << "never initialised twice";

    EXPECT_FALSE(CAudio2Device::Create(nullptr, &m_Core, 0));
    EXPECT_FALSE(CAudio2Device::Create(m_Files, nullptr, 0));
    EXPECT_EQ(CAudio2Device::GetInstance(), nullptr);
}

TEST_F(AudioDevices, ADeviceThatCannotStartIsNotInstalled)
{
    SetDirectSoundLibraryPresent(false);
    EXPECT_FALSE(CAudio2Device::Create(m_Files, &m_Core, 0));
    EXPECT_EQ(CAudio2Device::GetInstance(), nullptr);
    CAudio2Device loose;
    EXPECT_EQ(loose.CreateSound(), nullptr);
    EXPECT_EQ(1.0f, loose.GetVolume());
}

TEST_F(AudioDevices, TheNullDeviceMakesSilentSoundsThatAcceptEverything)
{
    auto device = MakeDevice(2);
    ASSERT_NE(dynamic_cast<CNullDevice*>(device.get()), nullptr);
    EXPECT_EQ(0.0f, device->GetVolume());
    device->SetVolume(0.3f);
    EXPECT_EQ(0.3f, device->GetVolume());
    std::shared_ptr<ISoundLow> sound = device->CreateSound();
    std::shared_ptr<IMusicLow> music = device->CreateMusic();
    for (ISfxBase* any : {static_cast<ISfxBase*>(sound.get()), static_cast<ISfxBase*>(music.get())}) {
        any->SetVolume(0.2f);
        EXPECT_TRUE(any->Open("whatever.wav"));
        EXPECT_TRUE(any->Play(1.0f));
        EXPECT_TRUE(any->Resume());
        EXPECT_TRUE(any->IsOpen());
        EXPECT_FALSE(any->IsPlaying());
        EXPECT_FALSE(any->IsPaused());
        EXPECT_EQ(1.0f, any->GetVolume());
        EXPECT_EQ(0.0f, any->GetLength());
    }
    EXPECT_EQ(sound->Clone(), nullptr);
}

TEST_F(AudioDevices, ASoundSetUpWhileClosedComesOutAsSetUp)
{
    auto device = MakeDevice();
    AddFile("s.wav", CountingWave(176400));
    auto sound = device->CreateSound();
    ASSERT_NE(sound, nullptr);
    sound->SetVolume(0.5f);
    sound->SetPitch(3.0f);
    sound->SetPan(-5.0f);
    sound->SetLooped(true);
    EXPECT_EQ(2.0f, sound->GetPitch());
    EXPECT_EQ(-1.0f, sound->GetPan());
    EXPECT_FALSE(sound->IsLooped()) << "closed";
    ASSERT_TRUE(sound->Open("s.wav"));
    ASSERT_TRUE(sound->Resume());
    EXPECT_TRUE(sound->IsLooped());
    EXPECT_FLOAT_EQ(0.5f, sound->GetLength());
    EXPECT_EQ(1u, m_System->GetBufferCount());

    sound->SetPitch(0.1f);
    EXPECT_EQ(0.5f, sound->GetPitch());
    EXPECT_FLOAT_EQ(2.0f, sound->GetLength());
    sound->SetVolume(-1.0f);
    EXPECT_EQ(0.0f, sound->GetVolume());
    sound->SetPan(5.0f);
    EXPECT_EQ(1.0f, sound->GetPan());
}

TEST_F(AudioDevices, ResumeStartsFromTheBeginningUnlessPaused)
{
    auto device = MakeDevice();
    AddFile("s.wav", CountingWave(176400));
    auto sound = device->CreateSound();
    ASSERT_TRUE(sound->Open("s.wav"));
    sound->Pause();
    EXPECT_FALSE(sound->IsPaused()) << "not playing: nothing to pause";
    ASSERT_TRUE(sound->Resume());
    EXPECT_EQ(0.0f, sound->GetPosition());
    EXPECT_TRUE(sound->IsPlaying());

    Step(11025);
    sound->Pause();
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_FALSE(sound->IsPlaying());
    Step(11025);
    ASSERT_TRUE(sound->Resume());
    EXPECT_FALSE(sound->IsPaused());
    EXPECT_FLOAT_EQ(0.25f, sound->GetPosition());

    ASSERT_TRUE(sound->Play(0.5f));
    EXPECT_FLOAT_EQ(0.5f, sound->GetPosition());
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(0.0f, sound->GetPosition());
}

TEST_F(AudioDevices, AClonePlaysTheSameSoundWithDefaultSettings)
{
    auto device = MakeDevice();
    AddFile("s.wav", CountingWave(176400));
    auto sound = device->CreateSound();
    EXPECT_EQ(sound->Clone(), nullptr) << "closed";
    ASSERT_TRUE(sound->Open("s.wav"));
    sound->SetVolume(0.5f);
    sound->SetPitch(2.0f);
    sound->SetPan(0.5f);
    sound->SetLooped(true);
    auto clone = sound->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(1.0f, clone->GetVolume());
    EXPECT_EQ(1.0f, clone->GetPitch());
    EXPECT_EQ(0.0f, clone->GetPan());
    EXPECT_FALSE(clone->IsLooped());
    EXPECT_FALSE(clone->IsPaused());
    EXPECT_FLOAT_EQ(sound->GetLength(), clone->GetLength());
    ASSERT_TRUE(clone->Resume());
    Step(4410);
    EXPECT_FLOAT_EQ(0.1f, clone->GetPosition());
    EXPECT_FALSE(sound->IsPlaying());

    CAudio2Device::Destroy();
    EXPECT_EQ(sound->Clone(), nullptr) << "the system is gone";
    EXPECT_FALSE(sound->Open("s.wav"));
}

TEST_F(AudioDevices, AFileThatCannotBeLoadedLeavesTheSoundClosed)
{
    auto device = MakeDevice();
    AddFile("s.wav", CountingWave(4000));
    AddFile("noise.bin", std::vector<uint8_t>(3000, 0x33));
    auto sound = device->CreateSound();
    ASSERT_TRUE(sound->Open("s.wav"));
    Kelvo::Test::CLogCapture log;
    EXPECT_FALSE(sound->Open("noise.bin"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Can't find decoder for file 'noise.bin'",
                                                      "Can't load audio file 'noise.bin'"}));
    EXPECT_FALSE(sound->IsOpen());
    EXPECT_FALSE(sound->Play(0.0f));
    EXPECT_FALSE(sound->Resume());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsLooped());
    EXPECT_EQ(0.0f, sound->GetPosition());
    sound->Stop();
    sound->Pause();
    sound->Close();
}

TEST_F(AudioDevices, TheDeviceFadesAndSetsTheOutput)
{
    auto device = MakeDevice();
    device->SetVolume(0.25f);
    EXPECT_EQ(0.25f, device->GetVolume());
    device->FadeOut(0.0f);
    EXPECT_EQ(0.0f, GetAudioOutputGain());
    device->FadeIn(1.0f);
    for (int i = 0; i < 125; ++i)
        Tick();
    EXPECT_NEAR(0.125f, GetAudioOutputGain(), 1e-4f);
}

TEST_F(AudioDevices, TheInstalledMakersHandOutTheDeviceAndTeardownDestroysIt)
{
    const SEngineHooks saved = EngineHooks();
    InstallSoundFactories();
    std::shared_ptr<IAudioDevice> device = EngineHooks().m_CreateAudioDevice(m_Files, &m_Core, 0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device, CAudio2Device::GetInstance());
    EXPECT_NE(dynamic_cast<CAudio2Device*>(device.get()), nullptr);
    EXPECT_NE(device->CreateSound(), nullptr);
    // Teardown shuts the device down, then releases it.
    EXPECT_TRUE(device->Shutdown());
    EngineHooks().m_ReleaseAudioDevice();
    EXPECT_EQ(CAudio2Device::GetInstance(), nullptr);
    EXPECT_EQ(device->CreateSound(), nullptr);
    EngineHooks() = saved;
}

} // namespace
} // namespace Kelvo
