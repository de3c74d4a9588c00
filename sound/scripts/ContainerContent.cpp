#include "sound/scripts/ContainerContent.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IXMLNode.h"
#include "sound/scripts/ScriptAttributes.h"
#include "sound/scripts/SoundLog.h"

#include <algorithm>
#include <cstdarg>

namespace Kelvo {

void CContainerContent::SetBaseVolume(float volume)
{
    m_BaseVolume = std::clamp(volume, 0.0f, 100.0f);
    SetVolume(m_Volume);
}

void CContainerContent::SetBasePitch(float pitch)
{
    m_BasePitch = pitch;
    SetPitch(m_Pitch);
}

void CContainerContent::SetBasePan(float pan)
{
    m_BasePan = std::clamp(pan, -1.0f, 1.0f);
    SetPan(m_Pan);
}

bool CContainerContent::LoadCommon(const IXMLNode* element)
{
    if (!element)
        return false;
    m_Pan = ReadFloatAttribute(*element, "Pan", 0.0f);
    m_Pitch = ReadFloatAttribute(*element, "Pitch", 1.0f);
    m_Volume = ReadFloatAttribute(*element, "Volume", 1.0f);
    m_Weight = ReadIntAttribute(*element, "Weight", 1);
    m_Looped = ReadBoolAttribute(*element, "Looped", false);
    // The marks come from this script alone: a node read again keeps no
    // time its script no longer gives as its own.
    for (ESoundTime time : kSoundTimes) {
        bool present = false;
        const float seconds = ReadFloatAttribute(*element, SoundTimeKey(time), 0.0f, &present);
        if (present)
            m_Times.Give(time, seconds);
        else
            m_Times.Forget(time);
    }
    return true;
}

bool CContainerContent::SaveCommon(IXMLNode* element) const
{
    if (!element)
        return false;
    WriteFloatAttribute(*element, "Pan", m_Pan);
    WriteFloatAttribute(*element, "Pitch", m_Pitch);
    WriteFloatAttribute(*element, "Volume", m_Volume);
    WriteIntAttribute(*element, "Weight", m_Weight);
    WriteBoolAttribute(*element, "Looped", m_Looped);
    return true;
}

void CContainerContent::CopyCommonTo(CContainerContent& copy) const
{
    copy.m_Pitch = m_Pitch;
    copy.m_Pan = m_Pan;
    copy.m_Volume = m_Volume;
    copy.m_BasePitch = m_BasePitch;
    copy.m_BasePan = m_BasePan;
    copy.m_BaseVolume = m_BaseVolume;
    copy.m_Times = m_Times;
    copy.m_Looped = m_Looped;
    copy.m_Weight = m_Weight;
    copy.m_Depth = m_Depth;
    copy.m_Playing = false;
    copy.m_Serial = -1;
}

float CContainerContent::InheritTime(ESoundTime time, float seconds)
{
    m_Times.Inherit(time, seconds);
    return m_Times.Get(time);
}

void CContainerContent::Log(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    const std::string message = FormatStringV(format, args);
    va_end(args);
    SoundLogText(SoundNodeLine('I', m_Serial, m_Depth, message));
}

} // namespace Kelvo
