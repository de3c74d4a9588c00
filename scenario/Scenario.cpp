#include "scenario/Scenario.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "scenario/TimelineAction.h"
#include "scenario/Track.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CScenario, 0)
KELVO_REGISTER_CLASS(CScenarioEx, 0)

bool CScenario::DeclareClass(CClassDeclaration<CScenario>& c)
{
    using C = CScenario;
    c.Field<&C::m_TimeIndicator>("Time indicator")
        .Describe("Indicates time offset, at which new actions or keys will be added.");
    c.Field<&C::m_ForcedTime>("Forced scenario time")
        .Describe("Set the Force Scenario Time flag to enable. This affects only the events and not the speed, but "
                  "will cut the animation short if set to a lower value, than the actual duration.");
    c.Flag<&C::m_ObjectFlags, SCENARIO_FLAG_AUTO_DELETE>("Auto delete")
        .Describe("When selected, the scenario will be automatically deleted after the playback is finished.");
    c.Flag<&C::m_ObjectFlags, SCENARIO_FLAG_AUTO_LOOP>("Auto loop")
        .Describe("When selected, the scenario will be played in a loop.");
    c.Flag<&C::m_ObjectFlags, SCENARIO_FLAG_FORCE_TIME>("Force scenario time")
        .Describe("When selected, the Forced Scenario Time property is used instead of the actual duration. Forces "
                  "the scenario to have a fixed duration regardless of the actual tracks duration.");
    c.Flag<&C::m_ObjectFlags, SCENARIO_FLAG_FORWARD>("Forward direction")
        .Describe("When selected, the scenario will be played from the beginning to the end. When deselected, the "
                  "scenario will be played backwards.");
    c.Flag<&C::m_ObjectFlags, SCENARIO_FLAG_AUTOSTART>("Autostart")
        .Describe("When selected, the scenario will be automatically started when the location is first entered.");
    c.Flag<&C::m_ObjectFlags, SCENARIO_FLAG_AUTOSTART_ONCE>("Autostart Once")
        .Describe("Select to clear autostart flag after first invoke.");
    c.Flag<&C::m_ObjectFlags, SCENARIO_FLAG_PLAYING>("Playing").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnPlay");
    c.EventField("OnPlayBackward");
    c.EventField("OnEnd");
    c.EventField("OnLoop");
    c.Function("Play", &C::Play);
    c.Function("PlayBackward", &C::PlayBackward);
    c.Function("PlayForward", &C::PlayForward);
    c.Function("ChangeDirection", &C::ChangeDirection);
    c.Function("Pause", &C::Pause);
    c.Function("Unpause", &C::Unpause);
    c.Function("Rewind", &C::Rewind);
    c.Function("Stop", &C::Stop);
    c.Function("Replay", &C::Replay);
    c.Trigger("OnEnd");
    c.Trigger("OnLoop");
    return true;
}

bool CScenarioEx::DeclareClass(CClassDeclaration<CScenarioEx>&)
{
    return true;
}

CScenario::CScenario()
{
    m_ObjectFlags |= SCENARIO_FLAG_FORWARD | SCENARIO_FLAG_AUTOSTART_ONCE;
}

void CScenario::SetFlag(uint32_t flag, bool on)
{
    if (on)
        m_ObjectFlags |= flag;
    else
        m_ObjectFlags &= ~flag;
}

std::shared_ptr<CTrack> CScenario::GetTrack(unsigned index) const
{
    return index < m_Tracks.size() ? m_Tracks[index] : nullptr;
}

std::vector<std::shared_ptr<CTrack>> CScenario::TracksToWalk() const
{
    return m_Tracks;
}

void CScenario::StartTracks(bool forward)
{
    SetFlag(SCENARIO_FLAG_PLAYING, true);
    m_Paused = false;
    for (const auto& track : TracksToWalk())
        track->Start(m_Time, forward);
}

void CScenario::Play()
{
    if (IsPlaying())
        return;
    // Starting tracks may fire keys that remove the scenario.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    UpdateDuration();
    const bool forward = IsForwardDirection();
    m_Time = forward ? 0.0f : m_Duration;
    StartTracks(forward);
    FireActionList(forward ? "OnPlay" : "OnPlayBackward");
}

void CScenario::PlayBackward()
{
    if (IsPlaying())
        return;
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    UpdateDuration();
    SetFlag(SCENARIO_FLAG_FORWARD, false);
    m_Time = HasFlag(SCENARIO_FLAG_FORCE_TIME) ? m_ForcedTime : m_Duration;
    StartTracks(false);
    FireActionList("OnPlayBackward");
}

void CScenario::PlayForward()
{
    if (IsPlaying())
        return;
    SetFlag(SCENARIO_FLAG_FORWARD, true);
    Play();
}

void CScenario::ChangeDirection()
{
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    const bool forward = !IsForwardDirection();
    SetFlag(SCENARIO_FLAG_FORWARD, forward);
    for (const auto& track : TracksToWalk()) {
        if (IsPlaying() && !m_Paused)
            track->Start(m_Time, forward);
        else
            track->SetForward(forward);
    }
}

void CScenario::SetDirection(bool forward)
{
    if (forward != IsForwardDirection())
        ChangeDirection();
}

void CScenario::EvaluateAtTime(float t)
{
    for (const auto& track : m_Tracks)
        track->EvaluateKeysAt(t);
}

void CScenario::SetPaused(bool paused)
{
    if (!IsPlaying())
        return;
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    if (m_Paused != paused)
        for (const auto& track : TracksToWalk())
            track->SetPaused(paused);
    m_Paused = paused;
}

void CScenario::ResetInitState()
{
    for (const auto& track : m_Tracks)
        track->ResetInitState();
}

void CScenario::FireStartAndEndActions()
{
    FireActionList(IsForwardDirection() ? "OnPlay" : "OnPlayBackward");
    FireActionList(IsAutoLoop() ? "OnLoop" : "OnEnd");
}

float CScenario::UpdateDuration()
{
    float duration = 0.0f;
    for (const auto& track : m_Tracks)
        duration = std::max(duration, track->GetDuration());
    m_Duration = duration;
    return duration;
}

float CScenario::EndTime()
{
    return HasFlag(SCENARIO_FLAG_FORCE_TIME) ? m_ForcedTime : UpdateDuration();
}

void CScenario::RaiseEvent(const std::string& name)
{
    FireTrigger(name);
    FireActionList(name);
}

void CScenario::RemoveFromMap()
{
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->RemoveObjectById(GetGUID());
}

void CScenario::EndAndMaybeDelete()
{
    RaiseEvent("OnEnd");
    if (HasFlag(SCENARIO_FLAG_AUTO_DELETE))
        RemoveFromMap();
}

void CScenario::SetTime(float t)
{
    // The keys fired and the events may remove the scenario from its map.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    t = std::max(t, 0.0f);
    const float end = EndTime();
    const bool forward = IsForwardDirection();
    if (forward ? t >= end : t == 0.0f) {
        m_Time = forward ? end : 0.0f;
        for (const auto& track : TracksToWalk())
            track->ApplyEndState(m_Time);
        SetFlag(SCENARIO_FLAG_PLAYING, false);
        RaiseEvent(IsAutoLoop() ? "OnLoop" : "OnEnd");
        return;
    }
    m_Time = t;
    for (const auto& track : TracksToWalk())
        track->SetTime(t);
}

void CScenario::Replay()
{
    if (!IsPlaying())
        return;
    SetFlag(SCENARIO_FLAG_PLAYING, false);
    Play();
}

void CScenario::Stop()
{
    SetFlag(SCENARIO_FLAG_PLAYING, false);
    for (const auto& track : TracksToWalk())
        track->SetPaused(true);
}

void CScenario::ScaleDuration(float newDuration)
{
    UpdateDuration();
    if (GetDuration() == 0.0f)
        return;
    const float factor = newDuration / GetDuration();
    for (const auto& track : m_Tracks) {
        track->BeginKeyEdit();
        for (int i = 0; i < static_cast<int>(track->GetKeyCount()); ++i)
            if (float t = 0.0f; track->GetKeyTime(i, t))
                track->SetKeyTime(i, t * factor);
        track->EndKeyEdit();
    }
    UpdateDuration();
}

std::shared_ptr<CScenario> CScenario::CloneForTarget(const std::shared_ptr<CHierarchyObject>& parent,
                                                     const std::shared_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !parent)
        return nullptr;
    auto copy = std::dynamic_pointer_cast<CScenario>(map->CloneObjectDeep(GetSelf(), parent, nullptr));
    if (copy && target)
        for (int i = 0; i < copy->GetChildCount(); ++i)
            if (auto track = std::dynamic_pointer_cast<CTrack>(copy->GetChild(i)))
                track->SetTargetObject(target->GetGUID());
    return copy;
}

void CScenario::ShiftKeysAfter(float from, float delta)
{
    for (const auto& track : m_Tracks) {
        if (track->GetKeyCount() > 0) {
            track->BeginKeyEdit();
            const int first = track->FindKeyIndex(from) + 1;
            for (int i = first; i < static_cast<int>(track->GetKeyCount()); ++i)
                if (float t = 0.0f; track->GetKeyTime(i, t))
                    track->SetKeyTime(i, std::max(0.0f, t + delta));
            track->EndKeyEdit();
        }
        if (track->GetActionCount() > 0) {
            track->BeginKeyEdit();
            const int first = track->FindActionIndex(from) + 1;
            for (int i = first; i < static_cast<int>(track->GetActionCount()); ++i)
                if (std::shared_ptr<CAction> action = track->GetAction(static_cast<unsigned>(i)))
                    action->SetTimeOffset(std::max(0.0f, action->GetTimeOffset() + delta));
            track->EndKeyEdit();
        }
    }
    UpdateDuration();
}

bool CScenario::SetAutoLoop(bool on)
{
    const bool was = IsAutoLoop();
    SetFlag(SCENARIO_FLAG_AUTO_LOOP, on);
    return was;
}

bool CScenario::GetRemainingTime(float& out)
{
    if (IsAutoLoop())
        return false;
    if (m_CheckSkip) {
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        if (!map || (map->GetFinishReason() & 1) == 0)
            return false;
    }
    if (!IsPlaying())
        return false;
    const float end = EndTime();
    out = IsForwardDirection() ? end - m_Time : m_Time;
    return true;
}

bool CScenario::IsBusy(float& remaining)
{
    return GetRemainingTime(remaining) || CHierarchyObject::IsBusy(remaining);
}

void CScenario::FinishAnimations()
{
    if (float remaining = 0.0f; !GetRemainingTime(remaining))
        return;
    float t = 0.0f;
    int mode = 2;
    if (HasFlag(SCENARIO_FLAG_FORCE_TIME)) {
        t = m_ForcedTime;
    } else {
        t = UpdateDuration();
        mode = IsForwardDirection() ? 1 : 0;
    }
    // The events may remove the scenario from its map.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    for (const auto& track : TracksToWalk())
        track->SkipToEnd(t, mode);
    SetFlag(SCENARIO_FLAG_PLAYING, false);
    EndAndMaybeDelete();
}

void CScenario::Update(float seconds)
{
    // The end handling may remove the scenario from its map.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    CHierarchyObject::Update(seconds);
    if (!IsPlaying() || m_Paused)
        return;
    const bool forward = IsForwardDirection();
    m_Time += forward ? seconds : -seconds;
    const float end = HasFlag(SCENARIO_FLAG_FORCE_TIME) ? m_ForcedTime : m_Duration;
    if (forward ? m_Time <= end : m_Time > 0.0f)
        return;
    const bool loop = IsAutoLoop();
    Stop();
    if (HasFlag(SCENARIO_FLAG_AUTO_DELETE)) {
        EndAndMaybeDelete();
        return;
    }
    if (loop) {
        Play();
        RaiseEvent("OnLoop");
        return;
    }
    RaiseEvent("OnEnd");
}

std::shared_ptr<CClassField> CScenario::GetLegacyField(const std::string& name, const std::string& group,
                                                       bool& wholeValue)
{
    if (name == "Auo loop" && group.empty())
        return FieldOf<&CScenario::m_ObjectFlags, SCENARIO_FLAG_AUTO_LOOP>();
    return CHierarchyObject::GetLegacyField(name, group, wholeValue);
}

void CScenario::OnHierarchyActivated()
{
    CHierarchyObject::OnHierarchyActivated();
    if (!HasFlag(SCENARIO_FLAG_AUTOSTART))
        return;
    Play();
    if (HasFlag(SCENARIO_FLAG_AUTOSTART_ONCE))
        SetFlag(SCENARIO_FLAG_AUTOSTART, false);
}

void CScenario::OnLoad()
{
    CHierarchyObject::OnLoad();
    if (!IsPlaying())
        return;
    SetFlag(SCENARIO_FLAG_PLAYING, false);
    Play();
}

void CScenario::Destroy()
{
    m_Tracks.clear();
    CHierarchyObject::Destroy();
}

void CScenario::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    if (auto track = std::dynamic_pointer_cast<CTrack>(child))
        m_Tracks.push_back(track);
    CHierarchyObject::AppendChild(child);
}

void CScenario::RemoveChildAt(int index)
{
    if (auto track = std::dynamic_pointer_cast<CTrack>(GetChild(index))) {
        auto found = std::find(m_Tracks.begin(), m_Tracks.end(), track);
        if (found != m_Tracks.end())
            m_Tracks.erase(found);
    }
    CHierarchyObject::RemoveChildAt(index);
}

std::shared_ptr<CScenario> CloneScenario(const std::shared_ptr<CScenario>& scenario,
                                         const std::shared_ptr<CHierarchyObject>& parent)
{
    std::shared_ptr<IHierarchy> map = scenario ? scenario->GetHierarchy() : nullptr;
    if (!map)
        return nullptr;
    // The stored form carries the track keys a compiled write packed; the
    // source form would leave the copy without them.
    return std::dynamic_pointer_cast<CScenario>(map->CloneObjectDeep(scenario, parent, nullptr));
}

} // namespace Kelvo
