#include "sound/scripts/SoundInstance.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IXMLNode.h"
#include "sound/scripts/ScriptAttributes.h"
#include "sound/scripts/SoundLog.h"

namespace Kelvo {

CSoundInstance::CSoundInstance() : m_CopyCount(std::make_shared<int>(1))
{
}

CSoundInstance::~CSoundInstance()
{
    --*m_CopyCount;
}

void CSoundInstance::Play()
{
    SoundLogText(FormatString("W:[%d,%d]%*c CSoundInstance::Play() file = '%s'", m_Serial, m_Depth, 2 * m_Depth, ' ',
                              m_Name.c_str()));
    CSoundContainer::Play();
}

void CSoundInstance::Update(float seconds)
{
    if (m_ManualPause || !IsPlaying())
        return;
    CSoundContainer::Update(seconds);
    if (!IsPlaying() && IsLooped())
        Play();
}

void CSoundInstance::SetPaused(bool paused)
{
    if (paused || !m_ManualPause)
        CSoundContainer::SetPaused(paused);
}

void CSoundInstance::SetManualPause(bool paused)
{
    m_ManualPause = paused;
    CSoundContainer::SetPaused(paused);
}

void CSoundInstance::SetMixVolume(float volume)
{
    m_MixVolume = volume;
    SendMixVolume();
}

void CSoundInstance::SetAmbientVolume(float volume)
{
    if (m_ScriptAmbient)
        m_AmbientVolume = volume;
    SendMixVolume();
}

void CSoundInstance::SendMixVolume()
{
    CSoundContainer::SetMixVolume(m_MixVolume * m_AmbientVolume);
}

bool CSoundInstance::Load(const std::shared_ptr<IXMLNode>& element, bool flag)
{
    if (!CSoundContainer::Load(element, flag))
        return false;
    m_Looped = ReadBoolAttribute(*element, "Looped", false);
    m_ScriptAmbient = ReadBoolAttribute(*element, "Ambient", false);
    m_Volume = 1.0f;
    m_Pan = 0.0f;
    m_Pitch = 1.0f;
    m_BaseVolume = ReadFloatAttribute(*element, "Volume", 1.0f);
    m_BasePan = ReadFloatAttribute(*element, "Pan", 0.0f);
    m_BasePitch = ReadFloatAttribute(*element, "Pitch", 1.0f);
    SetPan(0.0f);
    SetPitch(1.0f);
    SetVolume(1.0f);
    return true;
}

bool CSoundInstance::Save(const std::shared_ptr<IXMLNode>& element)
{
    if (!CSoundContainer::Save(element))
        return false;
    WriteBoolAttribute(*element, "Looped", m_Looped);
    WriteBoolAttribute(*element, "Ambient", m_ScriptAmbient);
    return true;
}

std::shared_ptr<ISoundInstance> CSoundInstance::Clone(bool share)
{
    std::shared_ptr<ISoundInstance> copy = CSoundContainer::Clone(share);
    if (auto* root = dynamic_cast<CSoundInstance*>(copy.get())) {
        // The copy leaves the counter it was made with and joins this one.
        --*root->m_CopyCount;
        root->m_CopyCount = m_CopyCount;
        ++*m_CopyCount;
        root->m_Name = m_Name;
        root->m_ManualPause = m_ManualPause;
        root->m_ScriptAmbient = m_ScriptAmbient;
        root->m_VoiceOver = m_VoiceOver;
        root->m_MixVolume = m_MixVolume;
        root->m_AmbientVolume = m_AmbientVolume;
    }
    return copy;
}

std::shared_ptr<CSoundContainer> CSoundInstance::MakeEmpty() const
{
    return std::make_shared<CSoundInstance>();
}

} // namespace Kelvo
