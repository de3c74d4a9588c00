// The thread-safe handle through which a low-level sound drives one sound
// buffer. Positions and lengths are seconds at the buffer's pitch.
#pragma once

#include <cstdint>

namespace Kelvo {

class ISoundControler
{
public:
    virtual ~ISoundControler() = default;
    virtual bool PlayFrom(float seconds) = 0;
    virtual bool Play() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void SetPan(float pan) = 0;
    virtual void SetLooped(bool looped) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsLooped() = 0;
    virtual float GetLength() = 0;
    virtual float GetPosition() = 0;
    // The byte offset in the decoded sound that is being heard; 0 when stopped.
    virtual uint32_t GetPositionBytes() = 0;
    virtual float GetPitch() = 0;
    virtual float GetPan() = 0;
    virtual float GetVolume() = 0;
};

} // namespace Kelvo
