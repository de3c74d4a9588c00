#include "sound/scripts/SampleFile.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/interface/ISoundLow.h"
#include "core/engine/interface/IXMLNode.h"
#include "sound/scripts/ScriptAttributes.h"
#include "sound/scripts/SoundLog.h"

#include <algorithm>

namespace Kelvo {

namespace {

float ClampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
float ClampPitch(float pitch) { return std::clamp(pitch, 0.5f, 2.0f); }
float ClampPan(float pan) { return std::clamp(pan, -1.0f, 1.0f); }

// The name with the four characters from its last '.' on replaced by ".caf".
std::string CafCandidate(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    const size_t rest = std::min(name.size(), dot + 4);
    return name.substr(0, dot) + ".caf" + name.substr(rest);
}

} // namespace

CSampleFile::CSampleFile()
{
    CreateLowLevelSound();
}

CSampleFile::~CSampleFile()
{
    if (m_Sound)
        m_Sound->Close();
}

void CSampleFile::Play()
{
    if (IsPlaying())
        return;
    if (!m_Sound) {
        Log(FormatString("Can't play '%s' - there is no sample loaded", m_FileName.c_str()));
        return;
    }
    float level = m_VolumeScale * m_Volume;
    const float fadeIn = m_Times.Get(ESoundTime::FadeIn);
    if (fadeIn != 0.0f) {
        StartFade(0.0f, level, fadeIn);
        level = 0.0f;
    }
    Log(FormatString("CSampleFile::Play sample='%s' , vol=%f , pitch=%f , pan=%f", m_FileName.c_str(),
                     static_cast<double>(m_Volume), static_cast<double>(m_Pitch), static_cast<double>(m_Pan)));
    m_Sound->SetVolume(m_MixVolume * level);
    SetPan(m_Pan);
    SetPitch(m_Pitch);
    SetLooped(m_Looped);
    m_Sound->Resume();
    m_Playing = true;
    m_Paused = false;
}

void CSampleFile::Stop()
{
    if (m_Sound)
        m_Sound->Stop();
    m_Paused = false;
    m_Fading = false;
    m_Playing = false;
}

bool CSampleFile::IsPlaying()
{
    return m_Paused || m_Playing;
}

void CSampleFile::Load()
{
    if (!m_Sound)
        CreateLowLevelSound();
    if (m_Sound && !m_Sound->Open(m_FileName))
        SoundNodeLog('E', m_Serial, m_Depth, "Can't load sample file '%s'", m_FileName.c_str());
    SetVolume(m_Volume);
    SetPan(m_Pan);
    SetPitch(m_Pitch);
    SetLooped(m_Looped);
    m_Fading = false;
    if (m_Sound)
        m_Length = m_Sound->GetLength();
}

void CSampleFile::Unload()
{
    if (!m_Sound)
        return;
    m_Paused = false;
    m_Fading = false;
    m_Playing = false;
    m_Sound->Close();
}

bool CSampleFile::IsValid()
{
    return true;
}

void CSampleFile::SetVolume(float volume)
{
    m_Volume = ClampVolume(volume);
    if (m_Sound)
        m_Sound->SetVolume(m_Volume * m_VolumeScale * m_MixVolume);
}

void CSampleFile::SetPitch(float pitch)
{
    m_Pitch = ClampPitch(pitch);
    if (m_Sound)
        m_Sound->SetPitch(ClampPitch(m_Pitch * m_BasePitch));
}

void CSampleFile::SetPan(float pan)
{
    m_Pan = ClampPan(pan);
    if (m_Sound)
        m_Sound->SetPan(CombinePan(m_BasePan, m_Pan));
}

void CSampleFile::SetLooped(bool looped)
{
    m_Looped = looped;
    if (m_Sound)
        m_Sound->SetLooped(looped);
}

void CSampleFile::SetVolumeScale(float scale)
{
    m_VolumeScale = ClampVolume(scale);
    SetVolume(m_Volume);
}

void CSampleFile::SetBasePitch(float pitch)
{
    m_BasePitch = ClampPitch(pitch);
    SetPitch(m_Pitch);
}

void CSampleFile::SetBasePan(float pan)
{
    m_BasePan = ClampPan(pan);
    SetPan(m_Pan);
}

void CSampleFile::SetFadeInTime(float seconds)
{
    m_Times.Inherit(ESoundTime::FadeIn, seconds);
}

void CSampleFile::SetFadeOutTime(float seconds)
{
    m_Times.Inherit(ESoundTime::FadeOut, seconds);
}

void CSampleFile::SetForcedEndTime(float seconds)
{
    m_Times.Inherit(ESoundTime::ForcedEnd, seconds);
}

void CSampleFile::SetMixVolume(float volume)
{
    m_MixVolume = volume;
    // A running fade takes the new mix volume at its next step.
    if (m_Sound && IsPlaying() && !m_Fading)
        m_Sound->SetVolume(m_Volume * m_VolumeScale * m_MixVolume);
}

void CSampleFile::Update(float seconds)
{
    if (!IsPlaying() || !m_Sound)
        return;
    const float fadeOut = m_Times.Get(ESoundTime::FadeOut);
    // Only a sound still playing nears its end: a stopped or closed one
    // answers position 0, which a file shorter than its fade-out would take
    // for the end again after each fade, and never stop.
    if (!m_Looped && !m_Fading && fadeOut > 0.0f && m_Sound->IsPlaying()) {
        const float position = m_Sound->GetPosition();
        if (m_Sound->GetLength() - fadeOut < position)
            StartFade(m_VolumeScale * m_Volume, 0.0f, fadeOut);
    }
    m_Playing = m_Fading || m_Sound->IsPlaying();
    if (!m_Fading)
        return;
    m_FadeLeft -= seconds;
    float level = FadeLevel();
    // A fade of no length is over at once.
    if (m_FadeTotal <= 0.0f || (m_FadeTotal - m_FadeLeft) / m_FadeTotal >= 1.0f) {
        m_Fading = false;
        level = m_FadeEnd;
    }
    m_Sound->SetVolume(m_MixVolume * level);
    if (!m_Fading && level == 0.0f)
        m_Sound->Stop();
}

void CSampleFile::SetPaused(bool paused)
{
    if (!IsPlaying() || paused == m_Paused)
        return;
    m_Paused = paused;
    if (!m_Sound)
        return;
    if (paused)
        m_Sound->Pause();
    else
        m_Sound->Resume();
}

void CSampleFile::ForceEnd()
{
    if (m_Playing && !m_Paused && (!m_Sound || m_Sound->IsPlaying())) {
        Log("CSampleFile::ForceEnd()");
        SetLooped(false);
        float from = m_VolumeScale * m_Volume;
        const float forcedEnd = m_Times.Get(ESoundTime::ForcedEnd);
        if (m_Fading) {
            // A fade-out that ends sooner than the forced end is left alone.
            if (!(forcedEnd < m_FadeLeft || m_FadeEnd > 0.0f))
                return;
            from = FadeLevel();
        }
        StartFade(from, 0.0f, forcedEnd);
        return;
    }
    m_Paused = false;
    m_Playing = false;
    m_Looped = false;
    if (m_Sound)
        m_Sound->Stop();
}

float CSampleFile::GetLength()
{
    return m_Length;
}

void CSampleFile::SetFileName(const std::string& name)
{
    const std::string candidate = CafCandidate(name);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    m_FileName = (files && files->FileExists(candidate)) ? candidate : name;
    if (!m_Sound)
        CreateLowLevelSound();
}

void CSampleFile::CollectLoadedSound(std::vector<std::shared_ptr<ISoundLow>>& sounds)
{
    if (m_FileName.empty())
        return;
    if (!m_Sound)
        Load();
    sounds.push_back(m_Sound);
}

void CSampleFile::CollectFileName(std::vector<std::string>& names)
{
    if (!m_FileName.empty())
        names.push_back(m_FileName);
}

bool CSampleFile::CreateLowLevelSound()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IAudioDevice> device = core ? core->GetAudioDevice() : nullptr;
    if (device)
        m_Sound = device->CreateSound();
    return m_Sound != nullptr;
}

bool CSampleFile::LoadXML(const IXMLNode* element)
{
    if (!element)
        return false;
    const float pan = ReadFloatAttribute(*element, "Pan", 0.0f);
    const float pitch = ReadFloatAttribute(*element, "Pitch", 1.0f);
    const float volume = ReadFloatAttribute(*element, "Volume", 1.0f);
    const std::string name = ReadTextAttribute(*element, "FileName");
    const bool looped = ReadBoolAttribute(*element, "Looped", false);
    for (ESoundTime time : kSoundTimes) {
        bool present = false;
        const float seconds = ReadFloatAttribute(*element, SoundTimeKey(time), CSoundTimes().Get(time), &present);
        if (present)
            m_Times.Give(time, seconds);
        else
            m_Times.Inherit(time, seconds);
    }
    SetFileName(name);
    SetVolume(volume);
    SetPan(pan);
    SetPitch(pitch);
    SetLooped(looped);
    return true;
}

bool CSampleFile::SaveXML(IXMLNode* element) const
{
    if (!element)
        return false;
    WriteFloatAttribute(*element, "Pan", m_Pan);
    WriteFloatAttribute(*element, "Pitch", m_Pitch);
    WriteFloatAttribute(*element, "Volume", m_Volume);
    element->SetAttribute("FileName", m_FileName);
    WriteBoolAttribute(*element, "Looped", m_Looped);
    return true;
}

std::shared_ptr<CSampleFile> CSampleFile::Copy(bool share) const
{
    auto copy = std::make_shared<CSampleFile>();
    copy->m_FileName = m_FileName;
    copy->m_Length = m_Length;
    copy->m_Pitch = m_Pitch;
    copy->m_Pan = m_Pan;
    copy->m_Volume = m_Volume;
    copy->m_BasePitch = m_BasePitch;
    copy->m_BasePan = m_BasePan;
    copy->m_VolumeScale = m_VolumeScale;
    copy->m_MixVolume = m_MixVolume;
    copy->m_Looped = m_Looped;
    copy->m_Times = m_Times;
    copy->m_Depth = m_Depth;
    copy->m_Serial = m_Serial;
    copy->SetFileName(m_FileName);
    if (share && m_Sound)
        copy->m_Sound = m_Sound->Clone();
    return copy;
}

void CSampleFile::StartFade(float from, float to, float seconds)
{
    m_Fading = true;
    m_FadeStart = from;
    m_FadeEnd = to;
    m_FadeLeft = seconds;
    m_FadeTotal = seconds;
}

float CSampleFile::FadeLevel() const
{
    if (m_FadeTotal <= 0.0f)
        return m_FadeEnd;
    return m_FadeStart + (m_FadeEnd - m_FadeStart) * (m_FadeTotal - m_FadeLeft) / m_FadeTotal;
}

void CSampleFile::Log(const std::string& message) const
{
    SoundLogText(SoundNodeLine('I', m_Serial, m_Depth, message));
}

} // namespace Kelvo
