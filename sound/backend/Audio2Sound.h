// A low-level sound over a sound controller of the audio system. It keeps its
// own volume, pitch, pan and loop flag and applies them whenever playback
// starts, so a sound set up before it is opened comes out as set up. One
// object serves as a sound effect and as a song.
#pragma once

#include "sound/interface/ISoundLow.h"

#include <memory>

namespace Kelvo {

class cAudioSystem;
class ISoundControler;

class CAudio2Sound : public ISoundLow, public IMusicLow
{
public:
    explicit CAudio2Sound(std::weak_ptr<cAudioSystem> system);
    ~CAudio2Sound() override;
    CAudio2Sound(const CAudio2Sound&) = delete;
    CAudio2Sound& operator=(const CAudio2Sound&) = delete;

    bool Open(const std::string& fileName) override;
    void Close() override;
    bool Play(float startSeconds) override;
    bool Resume() override;
    void Stop() override;
    void Pause() override;
    bool IsPlaying() override;
    bool IsPaused() override { return m_Paused; }
    bool IsOpen() override { return m_Controler != nullptr; }
    bool IsLooped() override;
    float GetLength() override { return m_Length; }
    float GetPosition() override;
    float GetPitch() override { return m_Pitch; }
    float GetPan() override { return m_Pan; }
    float GetVolume() override { return m_Volume; }
    void SetVolume(float volume) override;
    void SetPitch(float pitch) override;
    void SetPan(float pan) override;
    void SetLooped(bool looped) override;
    std::shared_ptr<ISoundLow> Clone() override;
    // Long sounds opened from now on stream.
    void SetStreamed(bool streamed) { m_StreamRequest = streamed; }

private:
    // Volume, pitch, refreshed length and pan after a start.
    void ApplySettings();

    std::shared_ptr<ISoundControler> m_Controler;
    std::weak_ptr<cAudioSystem> m_System;
    float m_Length = 0.0f;
    float m_Volume = 1.0f;
    float m_Pan = 0.0f;
    float m_Pitch = 1.0f;
    bool m_Paused = false;
    bool m_StreamRequest = false;
    bool m_Looped = false;
    float m_PausePosition = 0.0f;
};

} // namespace Kelvo
