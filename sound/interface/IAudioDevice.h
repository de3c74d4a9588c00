// The audio output device: the one object through which the engine makes
// sound. Sound effects and music open low-level sounds through it.
#pragma once

#include "sound/interface/ISoundLow.h"

#include <memory>

namespace Kelvo {

class IFileSystem;

class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;
    virtual bool Initialize(std::shared_ptr<IFileSystem> fileSystem) = 0;
    virtual bool Shutdown() = 0;
    // Empty when the device cannot make sounds.
    virtual std::shared_ptr<ISoundLow> CreateSound() = 0;
    // A sound that streams its file when it is long enough.
    virtual std::shared_ptr<IMusicLow> CreateMusic() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual void FadeOut(float seconds) = 0;
    virtual void FadeIn(float seconds) = 0;
    virtual bool CanSyncVideo() = 0;
};

} // namespace Kelvo
