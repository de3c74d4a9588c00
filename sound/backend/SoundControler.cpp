#include "sound/backend/SoundControler.h"

#include "sound/backend/AudioSystem.h"
#include "sound/backend/SoundBuffer.h"

namespace Kelvo {

cSoundControler::cSoundControler(std::shared_ptr<cSoundBuffer> buffer) : m_Buffer(std::move(buffer)) {}

cSoundControler::~cSoundControler()
{
    // The tick may be looking at the buffer's use count.
    ScopedLock lock(AudioLock());
    m_Buffer.reset();
}

bool cSoundControler::StartAt(uint32_t bytes)
{
    // A position past the end leaves the buffer where it stands.
    m_Buffer->SetPosition(bytes);
    if (!m_Buffer->Play())
        return false;
    if (std::shared_ptr<cAudioSystem> system = GetCurrentAudioSystem())
        system->AddPlaying(m_Buffer);
    return true;
}

bool cSoundControler::PlayFrom(float seconds)
{
    ScopedLock lock(AudioLock());
    const double bytes = static_cast<double>(seconds) *
                         (static_cast<double>(m_Buffer->GetPitch()) * m_Buffer->GetBytesPerSecond());
    // Only the low 32 bits of the truncated value count.
    return StartAt(static_cast<uint32_t>(static_cast<int64_t>(bytes)));
}

bool cSoundControler::Play()
{
    ScopedLock lock(AudioLock());
    return StartAt(0);
}

void cSoundControler::Stop()
{
    ScopedLock lock(AudioLock());
    m_Buffer->Stop();
}

void cSoundControler::SetVolume(float volume)
{
    ScopedLock lock(AudioLock());
    m_Buffer->SetVolume(volume);
}

void cSoundControler::SetPitch(float pitch)
{
    ScopedLock lock(AudioLock());
    m_Buffer->SetPitch(pitch);
}

void cSoundControler::SetPan(float pan)
{
    ScopedLock lock(AudioLock());
    m_Buffer->SetPan(pan);
}

void cSoundControler::SetLooped(bool looped)
{
    ScopedLock lock(AudioLock());
    m_Buffer->SetLooped(looped);
}

bool cSoundControler::IsPlaying()
{
    ScopedLock lock(AudioLock());
    return m_Buffer->UpdatePlaying();
}

bool cSoundControler::IsLooped()
{
    ScopedLock lock(AudioLock());
    return m_Buffer->IsLooped();
}

float cSoundControler::Seconds(uint32_t bytes) const
{
    const double perSecond = static_cast<double>(m_Buffer->GetPitch()) * m_Buffer->GetBytesPerSecond();
    return perSecond > 0 ? static_cast<float>(bytes / perSecond) : 0.0f;
}

float cSoundControler::GetLength()
{
    ScopedLock lock(AudioLock());
    return Seconds(m_Buffer->GetTotal());
}

float cSoundControler::GetPosition()
{
    ScopedLock lock(AudioLock());
    return Seconds(GetPositionBytes());
}

uint32_t cSoundControler::GetPositionBytes()
{
    ScopedLock lock(AudioLock());
    return m_Buffer->IsPlayingFlag() ? m_Buffer->GetStreamPosition() : 0;
}

float cSoundControler::GetPitch()
{
    ScopedLock lock(AudioLock());
    return m_Buffer->GetPitch();
}

float cSoundControler::GetPan()
{
    ScopedLock lock(AudioLock());
    return m_Buffer->GetPan();
}

float cSoundControler::GetVolume()
{
    ScopedLock lock(AudioLock());
    return m_Buffer->GetVolume();
}

} // namespace Kelvo
