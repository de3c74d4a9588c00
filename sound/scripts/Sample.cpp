#include "sound/scripts/Sample.h"

#include "core/engine/interface/IXMLNode.h"

#include <algorithm>

namespace Kelvo {

void CSample::Play()
{
    if (!m_Files.empty())
        m_Files.front()->Play();
}

void CSample::Stop()
{
    if (!m_Files.empty())
        m_Files.front()->Stop();
}

void CSample::ForceEnd()
{
    for (const auto& file : m_Files)
        file->ForceEnd();
}

bool CSample::IsPlaying()
{
    return std::any_of(m_Files.begin(), m_Files.end(), [](const auto& file) { return file->IsPlaying(); });
}

void CSample::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 100.0f);
    for (const auto& file : m_Files)
        file->SetVolumeScale(m_Volume * m_BaseVolume);
}

void CSample::SetPitch(float pitch)
{
    m_Pitch = pitch;
    for (const auto& file : m_Files)
        file->SetBasePitch(m_BasePitch * m_Pitch);
}

void CSample::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    for (const auto& file : m_Files)
        file->SetBasePan(CombinePan(m_BasePan, m_Pan));
}

void CSample::CollectLoadedSounds(std::vector<std::shared_ptr<ISoundLow>>& sounds)
{
    for (const auto& file : m_Files)
        file->CollectLoadedSound(sounds);
}

void CSample::CollectFileNames(std::vector<std::string>& names)
{
    for (const auto& file : m_Files)
        file->CollectFileName(names);
}

void CSample::Update(float seconds)
{
    for (const auto& file : m_Files)
        file->Update(seconds);
}

void CSample::LoadSamples()
{
    for (const auto& file : m_Files)
        file->Load();
}

void CSample::UnloadSamples()
{
    for (const auto& file : m_Files)
        file->Unload();
}

std::shared_ptr<ISoundInstance> CSample::Clone(bool share)
{
    auto copy = std::make_shared<CSample>();
    CopyCommonTo(*copy);
    for (const auto& file : m_Files)
        copy->m_Files.push_back(file->Copy(share));
    return copy;
}

bool CSample::Load(const std::shared_ptr<IXMLNode>& element, bool)
{
    if (!LoadCommon(element.get()))
        return false;
    RemoveFiles();
    // Every child element is a file, whatever its name.
    for (int index = 0; index < element->GetChildCount(); ++index) {
        auto file = std::make_shared<CSampleFile>();
        file->LoadXML(element->GetChild(index).get());
        file->SetDepth(m_Depth + 1);
        file->SetSerial(m_Serial);
        m_Files.push_back(file);
    }
    return true;
}

bool CSample::Save(const std::shared_ptr<IXMLNode>& element)
{
    if (!SaveCommon(element.get()))
        return false;
    for (const auto& file : m_Files) {
        const std::shared_ptr<IXMLNode> fileElement = element->AddChild();
        fileElement->SetName("CSampleFile");
        file->SaveXML(fileElement.get());
    }
    return true;
}

void CSample::StopLooping()
{
    for (const auto& file : m_Files)
        file->SetLooped(false);
}

void CSample::SetPaused(bool paused)
{
    for (const auto& file : m_Files)
        file->SetPaused(paused);
}

void CSample::SetFadeInTime(float seconds)
{
    HandDownTime(ESoundTime::FadeIn, seconds);
}

void CSample::SetFadeOutTime(float seconds)
{
    HandDownTime(ESoundTime::FadeOut, seconds);
}

void CSample::SetForcedEndTime(float seconds)
{
    HandDownTime(ESoundTime::ForcedEnd, seconds);
}

void CSample::HandDownTime(ESoundTime time, float seconds)
{
    const float own = InheritTime(time, seconds);
    for (const auto& file : m_Files)
        SetSoundTime(*file, time, own);
}

void CSample::SetMixVolume(float volume)
{
    for (const auto& file : m_Files)
        file->SetMixVolume(volume);
}

void CSample::SetSerial(int serial)
{
    m_Serial = static_cast<int16_t>(serial);
    for (const auto& file : m_Files)
        file->SetSerial(serial);
}

void CSample::SetDepth(int depth)
{
    CContainerContent::SetDepth(depth);
    for (const auto& file : m_Files)
        file->SetDepth(depth + 1);
}

void CSample::AddFile(const std::shared_ptr<CSampleFile>& file)
{
    if (!file)
        return;
    file->SetDepth(m_Depth + 1);
    file->SetSerial(m_Serial);
    for (ESoundTime time : kSoundTimes)
        SetSoundTime(*file, time, m_Times.Get(time));
    file->SetVolumeScale(m_Volume * m_BaseVolume);
    file->SetBasePitch(m_BasePitch * m_Pitch);
    file->SetBasePan(CombinePan(m_BasePan, m_Pan));
    m_Files.push_back(file);
}

} // namespace Kelvo
