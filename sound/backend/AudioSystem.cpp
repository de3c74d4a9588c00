#include "sound/backend/AudioSystem.h"

#include "core/base/Log.h"
#include "sound/backend/SoundBuffer.h"
#include "sound/backend/SoundControler.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdarg>

namespace Kelvo {

namespace {

std::weak_ptr<cAudioSystem> g_CurrentAudioSystem; // under the audio lock
std::atomic<float> g_AudioOutputGain{1.0f};
constexpr float kFadeStepSlack = 1.05f;

} // namespace

CriticalSection& AudioLock()
{
    static CriticalSection lock;
    return lock;
}

std::shared_ptr<cAudioSystem> GetCurrentAudioSystem()
{
    ScopedLock lock(AudioLock());
    return g_CurrentAudioSystem.lock();
}

void SetCurrentAudioSystem(const std::shared_ptr<cAudioSystem>& system)
{
    ScopedLock lock(AudioLock());
    g_CurrentAudioSystem = system;
}

float GetAudioOutputGain()
{
    return g_AudioOutputGain.load(std::memory_order_relaxed);
}

void SetAudioOutputGain(float gain)
{
    g_AudioOutputGain.store(gain, std::memory_order_relaxed);
}

std::shared_ptr<ISoundControler> cAudioSystem::DuplicateSoundControler(
    const std::shared_ptr<ISoundControler>& controler)
{
    ScopedLock lock(AudioLock());
    auto* source = dynamic_cast<cSoundControler*>(controler.get());
    if (!source || !source->GetBuffer())
        return {};
    std::shared_ptr<cSoundBuffer> duplicate = source->GetBuffer()->Duplicate(this);
    if (!duplicate)
        return {};
    return Adopt(std::move(duplicate));
}

std::shared_ptr<ISoundControler> cAudioSystem::Adopt(std::shared_ptr<cSoundBuffer> buffer)
{
    m_Buffers.push_back(buffer);
    return std::make_shared<cSoundControler>(std::move(buffer));
}

void cAudioSystem::SetFileSystem(std::shared_ptr<IAudioFileSystem> fileSystem)
{
    ScopedLock lock(AudioLock());
    m_FileSystem = std::move(fileSystem);
}

void cAudioSystem::RegisterDecoder(std::shared_ptr<IDecoder> decoder)
{
    ScopedLock lock(AudioLock());
    if (decoder)
        m_Decoders.push_back(std::move(decoder));
}

void cAudioSystem::SetVolume(float volume)
{
    ScopedLock lock(AudioLock());
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(m_Volume * m_FadeLevel);
}

float cAudioSystem::GetVolume()
{
    ScopedLock lock(AudioLock());
    return m_Volume;
}

float cAudioSystem::GetFadeLevel()
{
    ScopedLock lock(AudioLock());
    return m_FadeLevel;
}

// Under the lock, unlike the original single-float writes, so the tick never
// sees the speed of one fade with the target of another.
void cAudioSystem::Fade(float target, float seconds)
{
    ScopedLock lock(AudioLock());
    if (seconds <= 0) {
        m_FadeLevel = target;
        m_FadeTarget = target;
        m_FadeSpeed = 1.0f;
        SetVolume(m_Volume);
        return;
    }
    m_FadeSpeed = 1.0f / seconds;
    m_FadeTarget = target;
}

void cAudioSystem::FadeOut(float seconds)
{
    Fade(0.0f, seconds);
}

void cAudioSystem::FadeIn(float seconds)
{
    Fade(1.0f, seconds);
}

void cAudioSystem::SetSelf(const std::shared_ptr<cAudioSystem>& self)
{
    if (self.get() == this)
        m_Self = self;
}

void cAudioSystem::Log(unsigned level, const char* format, ...)
{
    if (level == 0)
        return;
    va_list arguments;
    va_start(arguments, format);
    LogV(format, arguments);
    va_end(arguments);
}

std::shared_ptr<IDecoder> cAudioSystem::FindDecoder(const std::shared_ptr<IAudioFile>& file)
{
    if (!file)
        return {};
    ScopedLock lock(AudioLock());
    for (const std::shared_ptr<IDecoder>& decoder : m_Decoders)
        if (decoder->CanDecode(file))
            return decoder;
    Log(1, "Can't find decoder for file '%s'", file->GetName());
    return {};
}

std::shared_ptr<IAudioFile> cAudioSystem::OpenFile(const char* name)
{
    ScopedLock lock(AudioLock());
    if (!name || !m_FileSystem)
        return {};
    return m_FileSystem->Open(name);
}

void cAudioSystem::AddPlaying(const std::shared_ptr<cSoundBuffer>& buffer)
{
    ScopedLock lock(AudioLock());
    if (!buffer || buffer->IsInPlayingList())
        return;
    m_Playing.push_back(buffer);
    buffer->SetInPlayingList(true);
}

size_t cAudioSystem::GetPlayingCount()
{
    ScopedLock lock(AudioLock());
    return m_Playing.size();
}

size_t cAudioSystem::GetBufferCount()
{
    ScopedLock lock(AudioLock());
    return m_Buffers.size();
}

void cAudioSystem::Update()
{
    ScopedLock lock(AudioLock());
    for (size_t i = 0; i < m_Playing.size();) {
        std::shared_ptr<cSoundBuffer> buffer = m_Playing[i].lock();
        if (!buffer) {
            m_Playing.erase(m_Playing.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (buffer->UpdatePlaying()) {
            if (buffer->IsStreamed())
                buffer->Update();
            ++i;
            continue;
        }
        buffer->Stop();
        m_Playing.erase(m_Playing.begin() + static_cast<std::ptrdiff_t>(i));
        buffer->SetInPlayingList(false);
    }

    for (size_t i = 0; i < m_Buffers.size();) {
        if (m_Buffers[i].use_count() == 1) {
            m_Buffers[i]->Release();
            m_Buffers.erase(m_Buffers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    if (m_FadeLevel != m_FadeTarget && m_FadeSpeed != 0) {
        const float step = m_FadeSpeed * kAudioTickSeconds;
        // Rounding of the many small steps must not cost a tick of its own.
        if (std::fabs(m_FadeTarget - m_FadeLevel) <= step * kFadeStepSlack)
            m_FadeLevel = m_FadeTarget;
        else if (m_FadeLevel < m_FadeTarget)
            m_FadeLevel = std::min(m_FadeLevel + step, m_FadeTarget);
        else
            m_FadeLevel = std::max(m_FadeLevel - step, m_FadeTarget);
        SetVolume(m_Volume);
    }
}

void cAudioSystem::ReleaseAll()
{
    ScopedLock lock(AudioLock());
    for (const std::shared_ptr<IDecoder>& decoder : m_Decoders)
        decoder->Close();
    m_Decoders.clear();
    m_Playing.clear();
    for (const std::shared_ptr<cSoundBuffer>& buffer : m_Buffers)
        buffer->Release();
    m_Buffers.clear();
}

} // namespace Kelvo
