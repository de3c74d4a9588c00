// The state every node of a sound tree shares: its own volume, pitch and pan,
// the values handed down from above, the fade times with the ones its script
// gave, looping, weight, depth and the playing copy's serial.
#pragma once

#include "sound/interface/ISoundInstance.h"
#include "sound/scripts/SoundMix.h"

#include <cstdint>

namespace Kelvo {

class CContainerContent : public ISoundInstance
{
public:
    int32_t GetWeight() override { return m_Weight; }
    void SetBaseVolume(float volume) override;
    void SetBasePitch(float pitch) override;
    void SetBasePan(float pan) override;
    void SetAmbientVolume(float) override {}

    // The script's own time, kept against the ones handed down; the node
    // hands it on at the next SetFadeInTime, SetFadeOutTime or
    // SetForcedEndTime it receives.
    void GiveTime(ESoundTime time, float seconds) { m_Times.Give(time, seconds); }
    const CSoundTimes& GetTimes() const { return m_Times; }

    float GetVolume() const { return m_Volume; }
    float GetPitch() const { return m_Pitch; }
    float GetPan() const { return m_Pan; }
    float GetBaseVolume() const { return m_BaseVolume; }
    float GetBasePitch() const { return m_BasePitch; }
    float GetBasePan() const { return m_BasePan; }
    bool IsLooped() const { return m_Looped; }
    void SetLooped(bool looped) { m_Looped = looped; }
    void SetWeight(int32_t weight) { m_Weight = weight; }
    int GetDepth() const { return m_Depth; }
    // Also places everything below one level deeper per step.
    virtual void SetDepth(int depth) { m_Depth = static_cast<int16_t>(depth); }
    int GetSerial() const { return m_Serial; }

protected:
    // The keys every node element has: values as they are, times given
    // where present.
    bool LoadCommon(const IXMLNode* element);
    bool SaveCommon(IXMLNode* element) const;
    // Copies the common state into a clone: not playing, serial -1.
    void CopyCommonTo(CContainerContent& copy) const;
    // Stores the time unless given and answers the node's value to hand on.
    float InheritTime(ESoundTime time, float seconds);
    // An information line at this node's serial and depth.
    void Log(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    float m_Pitch = 1.0f;
    float m_Pan = 0.0f;
    float m_Volume = 1.0f;
    float m_BasePitch = 1.0f;
    float m_BasePan = 0.0f;
    float m_BaseVolume = 1.0f;
    CSoundTimes m_Times;
    bool m_Looped = false;
    bool m_Playing = false;
    int32_t m_Weight = 1;
    int16_t m_Depth = 0;
    int16_t m_Serial = -1;
};

} // namespace Kelvo
