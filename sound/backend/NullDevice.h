// The silent audio device and its sounds, which accept every call.
#pragma once

#include "sound/interface/IAudioDevice.h"

namespace Kelvo {

class CNullDevice : public IAudioDevice
{
public:
    bool Initialize(std::shared_ptr<IFileSystem>) override { return true; }
    bool Shutdown() override { return true; }
    std::shared_ptr<ISoundLow> CreateSound() override;
    std::shared_ptr<IMusicLow> CreateMusic() override;
    void SetVolume(float volume) override { m_Volume = volume; }
    float GetVolume() override { return m_Volume; }
    void FadeOut(float) override {}
    void FadeIn(float) override {}
    bool CanSyncVideo() override { return false; }

private:
    float m_Volume = 0.0f;
};

class CNullSound : public ISoundLow, public IMusicLow
{
public:
    bool Open(const std::string&) override { return true; }
    void Close() override {}
    bool Play(float) override { return true; }
    bool Resume() override { return true; }
    void Stop() override {}
    void Pause() override {}
    bool IsPlaying() override { return false; }
    bool IsPaused() override { return false; }
    bool IsOpen() override { return true; }
    bool IsLooped() override { return false; }
    float GetLength() override { return 0.0f; }
    float GetPosition() override { return 0.0f; }
    float GetPitch() override { return 0.0f; }
    float GetPan() override { return 0.0f; }
    float GetVolume() override { return 1.0f; }
    void SetVolume(float) override {}
    void SetPitch(float) override {}
    void SetPan(float) override {}
    void SetLooped(bool) override {}
    std::shared_ptr<ISoundLow> Clone() override { return {}; }
};

} // namespace Kelvo
