#include "tests/sound/backend/AudioRig.h"

#include "core/base/Log.h"
#include "platform/sys/dsound/DsoundOutput.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"
#include "core/engine/interface/MeskServices.h"
#include "sound/backend/Audio2Device.h"
#include "sound/backend/Audio2File.h"
#include "sound/backend/SoundControler.h"
#include "tests/support/AudioFixtures.h"

#include <stdexcept>

namespace Kelvo::Test {

std::vector<uint8_t> CountingPcm(uint32_t bytes)
{
    std::vector<uint8_t> pcm(bytes);
    for (uint32_t i = 0; i < bytes; ++i)
        pcm[i] = static_cast<uint8_t>((i / 4) >> (8 * (i % 4)));
    return pcm;
}

uint32_t FrameIndexAt(const std::vector<uint8_t>& bytes, uint32_t offset)
{
    uint32_t index = 0;
    for (int i = 3; i >= 0; --i)
        index = index << 8 | bytes[offset + i];
    return index;
}

std::vector<uint8_t> CountingWave(uint32_t bytes)
{
    SWaveLayout layout;
    layout.rate = 44100;
    return WaveFile(layout, CountingPcm(bytes));
}

std::shared_ptr<IStreamReader> CAudioRigFiles::OpenFileEx(const std::string& name, bool defaultOnly)
{
    if (m_Throw)
        throw std::runtime_error("the files are gone");
    return CMemoryFileSystem::OpenFileEx(name, defaultOnly);
}

namespace {

LRESULT AudioRigWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

HWND AudioRig::MakeWindow()
{
    SelectWindowBackend(WindowBackend::Headless);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &AudioRigWindowProcedure;
    windowClass.lpszClassName = "AudioRig";
    RegisterClass(&windowClass);
    return CreateWindowEx(0, "AudioRig", "Audio", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
}

void AudioRig::SetUp()
{
    m_Window = MakeWindow();
    ASSERT_NE(m_Window, nullptr);
    dsound::SelectDsoundOutput(dsound::DsoundOutput::Manual);
    SetAudioThreadByHand(true);
    m_Files = std::make_shared<CAudioRigFiles>();
    m_System = MakeSystem();
    ASSERT_NE(m_System, nullptr);
}

void AudioRig::TearDown()
{
    m_System.reset();
    SetAudioThreadByHand(false);
    SetDirectSoundLibraryPresent(true);
    dsound::SelectDsoundOutput(dsound::DsoundOutput::Device);
    SelectWindowBackend(WindowBackend::Headless);
}

std::shared_ptr<cDSAudioSystem> AudioRig::MakeSystem()
{
    auto system = std::make_shared<cDSAudioSystem>();
    system->SetSelf(system);
    if (!system->Initialize(m_Window))
        return nullptr;
    system->SetFileSystem(std::make_shared<CAudio2FileSystem>(m_Files));
    return system;
}

void AudioRig::AddFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    m_Files->File(name) = bytes;
}

std::shared_ptr<ISoundControler> AudioRig::Open(const std::string& name, bool stream)
{
    return m_System->CreateSoundControler(name.c_str(), stream);
}

std::shared_ptr<cDSSoundBuffer> AudioRig::BufferOf(const std::shared_ptr<ISoundControler>& controler)
{
    auto* own = dynamic_cast<cSoundControler*>(controler.get());
    return own ? std::dynamic_pointer_cast<cDSSoundBuffer>(own->GetBuffer()) : nullptr;
}

std::vector<uint8_t> AudioRig::DeviceBytes(cDSSoundBuffer& buffer, uint32_t offset, uint32_t bytes)
{
    std::vector<uint8_t> copy;
    void* memory = nullptr;
    dsound::DWORD locked = 0;
    dsound::IDirectSoundBuffer8* device = buffer.GetDevice();
    if (!device || dsound::FAILED(device->Lock(offset, bytes, &memory, &locked, nullptr, nullptr, 0)))
        return copy;
    copy.assign(static_cast<uint8_t*>(memory), static_cast<uint8_t*>(memory) + locked);
    device->Unlock(memory, 0, nullptr, 0);
    return copy;
}

uint32_t AudioRig::FrameHeard(cDSSoundBuffer& buffer)
{
    dsound::DWORD cursor = 0;
    buffer.GetDevice()->GetCurrentPosition(&cursor, nullptr);
    const std::vector<uint8_t> bytes = DeviceBytes(buffer, cursor, 4);
    return bytes.size() == 4 ? FrameIndexAt(bytes, 0) : UINT32_MAX;
}

void AudioRig::Step(uint32_t frames)
{
    ASSERT_EQ(dsound::DS_OK, dsound::StepDsoundClock(m_System->GetDirectSound(), frames, nullptr));
}

void AudioRig::Tick()
{
    AudioThreadTick(m_System);
}

void AudioRig::Run(uint32_t slices, uint32_t framesPerSlice)
{
    for (uint32_t i = 0; i < slices; ++i) {
        Step(framesPerSlice);
        Tick();
    }
}

void AudioDeviceRig::SetUp()
{
    AudioRig::SetUp();
    m_System->Shutdown();
    m_System.reset();
    m_Host.m_Window = m_Window;
    m_PreviousHost = MeskServices().m_Host;
    MeskServices().m_Host = &m_Host;
}

void AudioDeviceRig::TearDown()
{
    CAudio2Device::Destroy();
    MeskServices().m_Host = m_PreviousHost;
    AudioRig::TearDown();
}

std::shared_ptr<IAudioDevice> AudioDeviceRig::MakeDevice(int32_t kind)
{
    EXPECT_TRUE(CAudio2Device::Create(m_Files, &m_Core, kind));
    std::shared_ptr<IAudioDevice> device = CAudio2Device::GetInstance();
    if (auto* own = dynamic_cast<CAudio2Device*>(device.get()))
        m_System = std::dynamic_pointer_cast<cDSAudioSystem>(own->GetAudioSystem());
    return device;
}

} // namespace Kelvo::Test
