// The mixer-side owner of everything that sounds: decoders, sound buffers,
// the working thread that streams and retires them, and the output volume
// with its fade.
#pragma once

#include "platform/sys/window/WindowTypes.h"
#include "sound/backend/IAudioFile.h"
#include "sound/backend/IDecoder.h"
#include "sound/backend/ISoundControler.h"

#include <memory>

namespace Kelvo {

class IAudioSystem
{
public:
    virtual ~IAudioSystem() = default;
    virtual bool Initialize(HWND window) = 0;
    virtual bool Shutdown() = 0;
    // Empty when the file cannot be loaded or the system is not running.
    virtual std::shared_ptr<ISoundControler> CreateSoundControler(const char* fileName, bool stream) = 0;
    // A second controller over the same sound data.
    virtual std::shared_ptr<ISoundControler> DuplicateSoundControler(
        const std::shared_ptr<ISoundControler>& controler) = 0;
    virtual void SetFileSystem(std::shared_ptr<IAudioFileSystem> fileSystem) = 0;
    virtual void RegisterDecoder(std::shared_ptr<IDecoder> decoder) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual void FadeOut(float seconds) = 0;
    virtual void FadeIn(float seconds) = 0;
};

} // namespace Kelvo
