// The platform-neutral part of the audio system: its lists, the output volume
// with its fade, and the working thread's tick.
//
// Lock order: the global audio lock first, then the decode-buffer pool's lock
// or the DirectSound mixer's lock; never the other way round. The audio lock
// guards the lists, every controller operation and each whole tick.
#pragma once

#include "core/base/Threads.h"
#include "sound/backend/IAudioSystem.h"

#include <memory>
#include <vector>

namespace Kelvo {

class cSoundBuffer;

class cAudioSystem : public IAudioSystem
{
public:
    cAudioSystem() = default;
    cAudioSystem(const cAudioSystem&) = delete;
    cAudioSystem& operator=(const cAudioSystem&) = delete;

    std::shared_ptr<ISoundControler> DuplicateSoundControler(
        const std::shared_ptr<ISoundControler>& controler) override;
    void SetFileSystem(std::shared_ptr<IAudioFileSystem> fileSystem) override;
    void RegisterDecoder(std::shared_ptr<IDecoder> decoder) override;
    void SetVolume(float volume) override;
    float GetVolume() override;
    void FadeOut(float seconds) override;
    void FadeIn(float seconds) override;

    // Only a pointer to this very object is kept.
    void SetSelf(const std::shared_ptr<cAudioSystem>& self);
    // Level 0 is progress and is dropped; 1 (a file that cannot be loaded)
    // and 2 (a start-up failure) go to the engine log.
    void Log(unsigned level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // One tick of the working thread; the caller holds the audio lock.
    void Update();
    virtual bool IsRunning() = 0;
    virtual void ApplyVolume(float volume) = 0;

    // The first registered decoder that takes the file, as a prototype.
    std::shared_ptr<IDecoder> FindDecoder(const std::shared_ptr<IAudioFile>& file);
    std::shared_ptr<IAudioFile> OpenFile(const char* name);
    // The tick watches the buffer until it stops; a buffer is listed once.
    void AddPlaying(const std::shared_ptr<cSoundBuffer>& buffer);

    size_t GetPlayingCount();
    size_t GetBufferCount();
    float GetFadeLevel();

protected:
    // Keeps the buffer until the tick retires it and wraps it in a controller.
    std::shared_ptr<ISoundControler> Adopt(std::shared_ptr<cSoundBuffer> buffer);
    // Shut-down: decoders closed, lists emptied, buffers released.
    void ReleaseAll();
    std::weak_ptr<cAudioSystem> GetSelf() const { return m_Self; }
    bool HasFileSystem() const { return m_FileSystem != nullptr; }
    const std::vector<std::shared_ptr<cSoundBuffer>>& Buffers() const { return m_Buffers; }

private:
    void Fade(float target, float seconds);

    std::shared_ptr<IAudioFileSystem> m_FileSystem;
    std::weak_ptr<cAudioSystem> m_Self;
    std::vector<std::weak_ptr<cSoundBuffer>> m_Playing;
    std::vector<std::shared_ptr<cSoundBuffer>> m_Buffers;
    std::vector<std::shared_ptr<IDecoder>> m_Decoders;
    float m_FadeLevel = 1.0f;
    float m_FadeTarget = 1.0f;
    float m_FadeSpeed = 1.0f; // level per second
    float m_Volume = 1.0f;
};

// The one recursive lock of the audio back end.
CriticalSection& AudioLock();

// The system that initialised last, or empty.
std::shared_ptr<cAudioSystem> GetCurrentAudioSystem();
// An empty pointer clears it.
void SetCurrentAudioSystem(const std::shared_ptr<cAudioSystem>& system);

// Multiplies every buffer's volume on its way to the device.
float GetAudioOutputGain();
void SetAudioOutputGain(float gain);

// Seconds of one tick, by which a fade moves.
constexpr float kAudioTickSeconds = 0.004f;

} // namespace Kelvo
