#include "sound/backend/Audio2Sound.h"

#include "sound/backend/AudioSystem.h"

#include <algorithm>

namespace Kelvo {

CAudio2Sound::CAudio2Sound(std::weak_ptr<cAudioSystem> system) : m_System(std::move(system)) {}

CAudio2Sound::~CAudio2Sound() = default;

bool CAudio2Sound::Open(const std::string& fileName)
{
    std::shared_ptr<cAudioSystem> system = m_System.lock();
    if (!system)
        return false;
    // The old controller goes without being stopped.
    m_Controler = system->CreateSoundControler(fileName.c_str(), m_StreamRequest);
    if (!m_Controler)
        return false;
    m_Length = m_Controler->GetLength();
    return true;
}

void CAudio2Sound::Close()
{
    m_Controler.reset();
}

void CAudio2Sound::ApplySettings()
{
    m_Controler->SetVolume(m_Volume);
    m_Controler->SetPitch(m_Pitch);
    m_Length = m_Controler->GetLength();
    m_Controler->SetPan(m_Pan);
}

bool CAudio2Sound::Play(float startSeconds)
{
    if (!m_Controler)
        return false;
    m_Paused = false;
    m_Controler->SetLooped(m_Looped);
    m_Controler->PlayFrom(startSeconds);
    ApplySettings();
    return true;
}

bool CAudio2Sound::Resume()
{
    if (!m_Controler)
        return false;
    m_Controler->SetLooped(m_Looped);
    if (m_Paused)
        m_Controler->PlayFrom(m_PausePosition);
    else
        m_Controler->Play();
    ApplySettings();
    m_Paused = false;
    return true;
}

void CAudio2Sound::Stop()
{
    if (!m_Controler)
        return;
    m_Paused = false;
    m_Controler->Stop();
}

void CAudio2Sound::Pause()
{
    if (!m_Controler || m_Paused || !m_Controler->IsPlaying())
        return;
    m_PausePosition = m_Controler->GetPosition();
    m_Paused = true;
    m_Controler->Stop();
}

bool CAudio2Sound::IsPlaying()
{
    return m_Controler && m_Controler->IsPlaying();
}

bool CAudio2Sound::IsLooped()
{
    return m_Controler && m_Controler->IsLooped();
}

float CAudio2Sound::GetPosition()
{
    return m_Controler ? m_Controler->GetPosition() : 0.0f;
}

void CAudio2Sound::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Controler)
        m_Controler->SetVolume(m_Volume);
}

void CAudio2Sound::SetPitch(float pitch)
{
    m_Pitch = std::clamp(pitch, 0.5f, 2.0f);
    if (!m_Controler)
        return;
    m_Controler->SetPitch(m_Pitch);
    m_Length = m_Controler->GetLength();
}

void CAudio2Sound::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    if (m_Controler)
        m_Controler->SetPan(m_Pan);
}

void CAudio2Sound::SetLooped(bool looped)
{
    m_Looped = looped;
    if (m_Controler)
        m_Controler->SetLooped(looped);
}

std::shared_ptr<ISoundLow> CAudio2Sound::Clone()
{
    std::shared_ptr<cAudioSystem> system = m_System.lock();
    if (!system || !m_Controler)
        return {};
    std::shared_ptr<ISoundControler> controler = system->DuplicateSoundControler(m_Controler);
    if (!controler)
        return {};
    auto clone = std::make_shared<CAudio2Sound>(m_System);
    clone->m_Controler = std::move(controler);
    clone->m_Length = m_Length;
    clone->m_StreamRequest = m_StreamRequest;
    return clone;
}

} // namespace Kelvo
