// Low-level sounds: one opened audio file played through the audio device.
// Volume runs from 0 to 1, pitch from 0.5 to 2, pan from -1 (left) to 1
// (right); times are seconds.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class ISfxBase
{
public:
    virtual ~ISfxBase() = default;
    virtual bool Open(const std::string& fileName) = 0;
    virtual void Close() = 0;
    virtual bool Play(float startSeconds) = 0;
    // Continues a paused sound, or starts from the beginning.
    virtual bool Resume() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsOpen() = 0;
    virtual bool IsLooped() = 0;
    // At the current pitch.
    virtual float GetLength() = 0;
    virtual float GetPosition() = 0;
    virtual float GetPitch() = 0;
    virtual float GetPan() = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void SetPan(float pan) = 0;
    virtual void SetLooped(bool looped) = 0;
};

// A sound effect.
class ISoundLow : public ISfxBase
{
public:
    // A second sound over the same sound data with default settings; empty
    // when this sound is closed or the audio system is gone.
    virtual std::shared_ptr<ISoundLow> Clone() = 0;
};

// A song.
class IMusicLow : public ISfxBase
{
};

} // namespace Kelvo
