// The audio device over the DirectSound audio system, and the device
// singleton that the engine core creates at start-up and destroys at
// teardown. Used from the main thread only.
#pragma once

#include "sound/interface/IAudioDevice.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class IMesk;
class cAudioSystem;

class CAudio2Device : public IAudioDevice
{
public:
    // Kind 2 makes the silent null device; every other kind this one.
    // False when a device exists already or the new one cannot initialise.
    static bool Create(std::shared_ptr<IFileSystem> fileSystem, IMesk* core, int32_t kind);
    static std::shared_ptr<IAudioDevice> GetInstance();
    static void Destroy();

    CAudio2Device() = default;
    ~CAudio2Device() override;
    CAudio2Device(const CAudio2Device&) = delete;
    CAudio2Device& operator=(const CAudio2Device&) = delete;

    bool Initialize(std::shared_ptr<IFileSystem> fileSystem) override;
    bool Shutdown() override;
    std::shared_ptr<ISoundLow> CreateSound() override;
    std::shared_ptr<IMusicLow> CreateMusic() override;
    void SetVolume(float volume) override;
    float GetVolume() override;
    void FadeOut(float seconds) override;
    void FadeIn(float seconds) override;
    bool CanSyncVideo() override { return false; }

    const std::shared_ptr<cAudioSystem>& GetAudioSystem() const { return m_AudioSystem; }

private:
    // Set once Initialize succeeded; a device shut down is never initialised again.
    std::shared_ptr<IFileSystem> m_FileSystem;
    std::shared_ptr<cAudioSystem> m_AudioSystem;
};

} // namespace Kelvo
