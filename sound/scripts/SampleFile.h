// One audio file of a sample: the only part of a sound tree that touches the
// audio device. It holds a low-level sound, opens the file into it, starts
// and stops it, and works out frame by frame the level it plays at, with a
// fade-in at the start, a fade-out before the end and the soft forced end.
#pragma once

#include "sound/scripts/SoundMix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class ISoundLow;
class IXMLNode;

class CSampleFile
{
public:
    // Makes a closed low-level sound when there is an audio device.
    CSampleFile();
    virtual ~CSampleFile();
    CSampleFile(const CSampleFile&) = delete;
    CSampleFile& operator=(const CSampleFile&) = delete;

    virtual void Play();
    virtual void Stop();
    // Paused or playing.
    virtual bool IsPlaying();
    virtual void Load();
    virtual void Unload();
    virtual bool IsValid();
    // Own values, clamped: volume 0..1, pitch 0.5..2, pan -1..1.
    virtual void SetVolume(float volume);
    virtual void SetPitch(float pitch);
    virtual void SetPan(float pan);
    virtual void SetLooped(bool looped);
    // Handed down by the sample.
    virtual void SetVolumeScale(float scale);
    virtual void SetBasePitch(float pitch);
    virtual void SetBasePan(float pan);
    virtual void SetFadeInTime(float seconds);
    virtual void SetFadeOutTime(float seconds);
    virtual void SetForcedEndTime(float seconds);
    virtual void SetMixVolume(float volume);
    virtual void Update(float seconds);
    virtual void SetPaused(bool paused);
    virtual void ForceEnd();
    virtual float GetLength();
    // Prefers a ".caf" file of the same name when the file system has one.
    virtual void SetFileName(const std::string& name);
    virtual void CollectLoadedSound(std::vector<std::shared_ptr<ISoundLow>>& sounds);
    virtual void CollectFileName(std::vector<std::string>& names);
    virtual bool CreateLowLevelSound();

    // Reads the file's keys from its script element; false without one.
    bool LoadXML(const IXMLNode* element);
    bool SaveXML(IXMLNode* element) const;

    // A copy of the settings with a fresh low-level sound; with share set it
    // plays this file's loaded sound data instead.
    std::shared_ptr<CSampleFile> Copy(bool share) const;

    // The script's own time, kept against the ones handed down.
    void GiveTime(ESoundTime time, float seconds) { m_Times.Give(time, seconds); }
    const CSoundTimes& GetTimes() const { return m_Times; }

    const std::string& GetFileName() const { return m_FileName; }
    const std::shared_ptr<ISoundLow>& GetSound() const { return m_Sound; }
    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    float GetPan() const { return m_Pan; }
    float GetVolumeScale() const { return m_VolumeScale; }
    float GetBasePitch() const { return m_BasePitch; }
    float GetBasePan() const { return m_BasePan; }
    float GetMixVolume() const { return m_MixVolume; }
    bool IsLooped() const { return m_Looped; }
    bool IsPaused() const { return m_Paused; }
    bool IsFading() const { return m_Fading; }
    int GetDepth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = static_cast<int16_t>(depth); }
    int GetSerial() const { return m_Serial; }
    void SetSerial(int serial) { m_Serial = static_cast<int16_t>(serial); }

private:
    void StartFade(float from, float to, float seconds);
    // The running fade's level at its present time.
    float FadeLevel() const;
    void Log(const std::string& message) const;

    std::string m_FileName;
    float m_Length = 0.0f;
    float m_Pitch = 1.0f;
    float m_Pan = 0.0f;
    float m_Volume = 1.0f;
    float m_BasePitch = 1.0f;
    float m_BasePan = 0.0f;
    float m_VolumeScale = 1.0f;
    float m_MixVolume = 1.0f;
    std::shared_ptr<ISoundLow> m_Sound;
    bool m_Looped = false;
    bool m_Fading = false;
    bool m_Playing = false;
    bool m_Paused = false;
    float m_FadeStart = 0.0f;
    float m_FadeEnd = 1.0f;
    float m_FadeLeft = 0.0f;
    float m_FadeTotal = 0.0f;
    CSoundTimes m_Times;
    int16_t m_Depth = 0;
    int16_t m_Serial = 0;
};

} // namespace Kelvo
