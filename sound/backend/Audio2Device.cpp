#include "sound/backend/Audio2Device.h"

#include "core/engine/interface/IHost.h"
#include "core/engine/interface/IMesk.h"
#include "sound/backend/Audio2File.h"
#include "sound/backend/Audio2Sound.h"
#include "sound/backend/DSAudioSystem.h"
#include "sound/backend/NullDevice.h"

namespace Kelvo {

namespace {

constexpr int32_t kNullDeviceKind = 2;

std::shared_ptr<IAudioDevice> g_AudioDevice;
// The core whose host gives the window; set by Create, cleared by Destroy.
IMesk* g_AudioDeviceCore = nullptr;

} // namespace

bool CAudio2Device::Create(std::shared_ptr<IFileSystem> fileSystem, IMesk* core, int32_t kind)
{
    if (!fileSystem || g_AudioDevice || !core)
        return false;
    std::shared_ptr<IAudioDevice> device;
    if (kind == kNullDeviceKind)
        device = std::make_shared<CNullDevice>();
    else
        device = std::make_shared<CAudio2Device>();
    g_AudioDeviceCore = core;
    if (!device->Initialize(std::move(fileSystem)))
        return false;
    g_AudioDevice = std::move(device);
    return true;
}

std::shared_ptr<IAudioDevice> CAudio2Device::GetInstance()
{
    return g_AudioDevice;
}

void CAudio2Device::Destroy()
{
    if (!g_AudioDevice)
        return;
    g_AudioDeviceCore = nullptr;
    g_AudioDevice->Shutdown();
    g_AudioDevice.reset();
}

CAudio2Device::~CAudio2Device() = default;

bool CAudio2Device::Initialize(std::shared_ptr<IFileSystem> fileSystem)
{
    if (!fileSystem || m_FileSystem || !g_AudioDeviceCore)
        return false;
    auto system = std::make_shared<cDSAudioSystem>();
    system->SetSelf(system);
    m_AudioSystem = system;
    IHost* host = g_AudioDeviceCore->GetHost();
    if (!system->Initialize(host ? host->GetWindowHandle() : nullptr))
        return false;
    system->SetFileSystem(std::make_shared<CAudio2FileSystem>(fileSystem));
    m_FileSystem = std::move(fileSystem);
    return true;
}

bool CAudio2Device::Shutdown()
{
    if (m_AudioSystem)
        m_AudioSystem->Shutdown();
    m_AudioSystem.reset();
    return true;
}

std::shared_ptr<ISoundLow> CAudio2Device::CreateSound()
{
    if (!m_AudioSystem || !m_FileSystem)
        return {};
    return std::make_shared<CAudio2Sound>(m_AudioSystem);
}

std::shared_ptr<IMusicLow> CAudio2Device::CreateMusic()
{
    if (!m_AudioSystem || !m_FileSystem)
        return {};
    auto music = std::make_shared<CAudio2Sound>(m_AudioSystem);
    music->SetStreamed(true);
    return music;
}

void CAudio2Device::SetVolume(float volume)
{
    if (m_AudioSystem)
        m_AudioSystem->SetVolume(volume);
}

float CAudio2Device::GetVolume()
{
    return m_AudioSystem ? m_AudioSystem->GetVolume() : 1.0f;
}

void CAudio2Device::FadeOut(float seconds)
{
    if (m_AudioSystem)
        m_AudioSystem->FadeOut(seconds);
}

void CAudio2Device::FadeIn(float seconds)
{
    if (m_AudioSystem)
        m_AudioSystem->FadeIn(seconds);
}

} // namespace Kelvo
