#include "sound/scripts/SoundContainer.h"

#include "core/base/Random.h"
#include "core/base/TextConversions.h"
#include "core/engine/interface/IXMLNode.h"
#include "sound/scripts/ScriptAttributes.h"
#include "sound/scripts/SoundLog.h"
#include "sound/scripts/SoundNodeKinds.h"

#include <algorithm>

namespace Kelvo {

std::shared_ptr<ISoundInstance> CSoundContainer::GetChild(int index)
{
    if (index < 0 || index >= GetChildCount())
        return {};
    return m_Children[static_cast<size_t>(index)];
}

void CSoundContainer::Play()
{
    if (m_Playing)
        return;
    m_Actions.clear();
    Log("%s::Play()", GetTypeName());
    m_Playing = true;
    std::string notes;
    const float delay = DrawBetween(m_DelayMin, m_DelayMax);
    if (delay > 0.0f) {
        m_Actions.push_back(std::make_shared<CSoundActionWait>(delay));
        notes += FormatString(" wait before play = %f", static_cast<double>(delay));
    }
    m_Actions.push_back(std::make_shared<CSoundActionPlay>(*this));
    const float wait = QueueWaitAfter();
    if (wait != 0.0f)
        notes += FormatString(" wait after play = %f", static_cast<double>(wait));
    if (!notes.empty())
        Log("%s", notes.c_str());
}

void CSoundContainer::Stop()
{
    m_Actions.clear();
    for (const auto& child : m_Children)
        child->Stop();
    m_Playing = false;
}

void CSoundContainer::ForceEnd()
{
    Log("CSoundContainer::ForceEnd()");
    for (const auto& child : m_Children)
        child->ForceEnd();
    m_Looped = false;
    // Only a running play step stays, to let the children fade out; one not
    // started yet would start what was asked to stop.
    const auto* play = m_Actions.empty() ? nullptr : dynamic_cast<CSoundActionPlay*>(m_Actions.front().get());
    if (play && play->IsStarted())
        m_Actions.resize(1);
    else
        m_Actions.clear();
}

void CSoundContainer::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 100.0f);
    for (const auto& child : m_Children)
        child->SetBaseVolume(m_BaseVolume * m_Volume);
}

void CSoundContainer::SetPitch(float pitch)
{
    m_Pitch = pitch;
    for (const auto& child : m_Children)
        child->SetBasePitch(m_BasePitch * m_Pitch);
}

void CSoundContainer::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    for (const auto& child : m_Children)
        child->SetBasePan(CombinePan(m_BasePan, m_Pan));
}

void CSoundContainer::CollectLoadedSounds(std::vector<std::shared_ptr<ISoundLow>>& sounds)
{
    for (const auto& child : m_Children)
        child->CollectLoadedSounds(sounds);
}

void CSoundContainer::CollectFileNames(std::vector<std::string>& names)
{
    for (const auto& child : m_Children)
        child->CollectFileNames(names);
}

void CSoundContainer::Update(float seconds)
{
    m_Playing = !m_Actions.empty();
    if (!m_Playing)
        return;
    const std::shared_ptr<CSoundAction> step = m_Actions.front();
    if (!step->Run(seconds)) {
        auto found = std::find(m_Actions.begin(), m_Actions.end(), step);
        if (found != m_Actions.end())
            m_Actions.erase(found);
    }
    m_Playing = !m_Actions.empty();
    if (!m_Playing)
        RestartIfLooped();
}

void CSoundContainer::LoadSamples()
{
    for (const auto& child : m_Children)
        child->LoadSamples();
}

void CSoundContainer::UnloadSamples()
{
    for (const auto& child : m_Children)
        child->UnloadSamples();
}

std::shared_ptr<ISoundInstance> CSoundContainer::Clone(bool share)
{
    std::shared_ptr<CSoundContainer> copy = MakeEmpty();
    CopyCommonTo(*copy);
    copy->m_DelayMin = m_DelayMin;
    copy->m_DelayMax = m_DelayMax;
    copy->m_WaitAfterMin = m_WaitAfterMin;
    copy->m_WaitAfterMax = m_WaitAfterMax;
    for (const auto& child : m_Children)
        copy->m_Children.push_back(child->Clone(share));
    return copy;
}

namespace {

// A pair of bounds read from "<key>", "<key>Min" and "<key>Max".
std::pair<float, float> ReadBounds(const IXMLNode& element, const std::string& key)
{
    const float both = ReadFloatAttribute(element, key.c_str(), 0.0f);
    return {ReadFloatAttribute(element, (key + "Min").c_str(), both),
            ReadFloatAttribute(element, (key + "Max").c_str(), both)};
}

} // namespace

bool CSoundContainer::Load(const std::shared_ptr<IXMLNode>& element, bool flag)
{
    if (!LoadCommon(element.get()))
        return false;
    RemoveChildren();
    const auto [delayMin, delayMax] = ReadBounds(*element, "Delay");
    SetDelay(delayMin, delayMax);
    const auto [waitMin, waitMax] = ReadBounds(*element, "WaitAfter");
    SetWaitAfter(waitMin, waitMax);
    for (int index = 0; index < element->GetChildCount(); ++index) {
        const std::shared_ptr<IXMLNode> childElement = element->GetChild(index);
        if (!childElement)
            continue;
        const std::shared_ptr<ISoundInstance> child = MakeSoundNode(childElement->GetName());
        if (!child) {
            const char* name = childElement->GetName();
            SoundLogText(SoundNodeLine('E', m_Serial, m_Depth,
                                       FormatString("Unknown container type '%s' found during load of sound script",
                                                    name ? name : "")));
            continue;
        }
        if (auto* node = dynamic_cast<CContainerContent*>(child.get()))
            node->SetDepth(m_Depth + 1);
        child->SetSerial(m_Serial);
        // A child that fails to read keeps its defaults.
        child->Load(childElement, flag);
        m_Children.push_back(child);
        for (ESoundTime time : kSoundTimes)
            SetSoundTime(*child, time, m_Times.Get(time));
    }
    SetPan(m_Pan);
    SetPitch(m_Pitch);
    SetVolume(m_Volume);
    return true;
}

bool CSoundContainer::Save(const std::shared_ptr<IXMLNode>& element)
{
    if (!SaveCommon(element.get()))
        return false;
    WriteFloatAttribute(*element, "DelayMin", m_DelayMin);
    WriteFloatAttribute(*element, "DelayMax", m_DelayMax);
    WriteFloatAttribute(*element, "WaitAfterMin", m_WaitAfterMin);
    WriteFloatAttribute(*element, "WaitAfterMax", m_WaitAfterMax);
    for (const auto& child : m_Children) {
        const std::shared_ptr<IXMLNode> childElement = element->AddChild();
        childElement->SetName(child->GetTypeName());
        child->Save(childElement);
    }
    return true;
}

void CSoundContainer::StopLooping()
{
    m_Looped = false;
    for (const auto& child : m_Children)
        child->StopLooping();
}

void CSoundContainer::SetPaused(bool paused)
{
    for (const auto& child : m_Children)
        child->SetPaused(paused);
}

void CSoundContainer::SetFadeInTime(float seconds)
{
    HandDownTime(ESoundTime::FadeIn, seconds);
}

void CSoundContainer::SetFadeOutTime(float seconds)
{
    HandDownTime(ESoundTime::FadeOut, seconds);
}

void CSoundContainer::SetForcedEndTime(float seconds)
{
    HandDownTime(ESoundTime::ForcedEnd, seconds);
}

void CSoundContainer::HandDownTime(ESoundTime time, float seconds)
{
    const float own = InheritTime(time, seconds);
    for (const auto& child : m_Children)
        SetSoundTime(*child, time, own);
}

void CSoundContainer::SetMixVolume(float volume)
{
    for (const auto& child : m_Children)
        child->SetMixVolume(volume);
}

void CSoundContainer::SetSerial(int serial)
{
    m_Serial = static_cast<int16_t>(serial);
    for (const auto& child : m_Children)
        child->SetSerial(serial);
}

void CSoundContainer::SetDepth(int depth)
{
    CContainerContent::SetDepth(depth);
    for (const auto& child : m_Children)
        if (auto* node = dynamic_cast<CContainerContent*>(child.get()))
            node->SetDepth(depth + 1);
}

void CSoundContainer::RestartIfLooped()
{
    if (m_Looped)
        Play();
}

void CSoundContainer::ExecutePlay()
{
    Log("CSoundContainer::ExecutePlay() on %d samples", GetChildCount());
    for (const auto& child : m_Children)
        child->Play();
}

bool CSoundContainer::UpdateChildren(float seconds)
{
    bool playing = false;
    for (const auto& child : m_Children) {
        child->Update(seconds);
        playing = child->IsPlaying() || playing;
    }
    return playing;
}

void CSoundContainer::AddChild(const std::shared_ptr<ISoundInstance>& child)
{
    if (!child)
        return;
    if (auto* node = dynamic_cast<CContainerContent*>(child.get()))
        node->SetDepth(m_Depth + 1);
    child->SetSerial(m_Serial);
    m_Children.push_back(child);
    for (ESoundTime time : kSoundTimes)
        SetSoundTime(*child, time, m_Times.Get(time));
    child->SetBaseVolume(m_BaseVolume * m_Volume);
    child->SetBasePitch(m_BasePitch * m_Pitch);
    child->SetBasePan(CombinePan(m_BasePan, m_Pan));
}

void CSoundContainer::SetDelay(float shortest, float longest)
{
    m_DelayMin = shortest;
    m_DelayMax = std::max(shortest, longest);
}

void CSoundContainer::SetWaitAfter(float shortest, float longest)
{
    m_WaitAfterMin = shortest;
    m_WaitAfterMax = std::max(shortest, longest);
}

std::shared_ptr<CSoundContainer> CSoundContainer::MakeEmpty() const
{
    return std::make_shared<CSoundContainer>();
}

float CSoundContainer::DrawBetween(float shortest, float longest)
{
    return shortest + (longest - shortest) * RandomUnit();
}

float CSoundContainer::QueueWaitAfter()
{
    const float wait = DrawBetween(m_WaitAfterMin, m_WaitAfterMax);
    if (wait != 0.0f)
        m_Actions.push_back(std::make_shared<CSoundActionWait>(wait));
    return wait;
}

} // namespace Kelvo
