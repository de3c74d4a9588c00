// The audio system on DirectSound: start-up, shut-down, sound buffers and the
// working thread that ticks every 4 ms under the audio lock.
#pragma once

#include "platform/sys/dsound/DirectSound.h"
#include "sound/backend/AudioSystem.h"

#include <memory>

namespace Kelvo {

class cDSAudioSystem : public cAudioSystem
{
public:
    cDSAudioSystem() = default;
    // Shuts down and waits for the working thread.
    ~cDSAudioSystem() override;

    bool Initialize(HWND window) override;
    bool Shutdown() override;
    std::shared_ptr<ISoundControler> CreateSoundControler(const char* fileName, bool stream) override;
    bool IsRunning() override;
    void ApplyVolume(float volume) override;

    dsound::IDirectSound8* GetDirectSound();

private:
    bool StartWorkingThread();

    dsound::IDirectSound8* m_DirectSound = nullptr;
    ThreadHandle m_Thread;
};

// For tests: without the library Initialize fails as on a machine without
// DirectSound.
void SetDirectSoundLibraryPresent(bool present);
// For tests: Initialize starts no working thread and the test ticks by hand
// with AudioThreadTick.
void SetAudioThreadByHand(bool byHand);

// One turn of the working thread: under the audio lock, the system's tick
// while it runs. False when the thread is to end.
bool AudioThreadTick(const std::weak_ptr<cAudioSystem>& system);

} // namespace Kelvo
