#include "scenario/TimelineAction.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "scenario/Track.h"
#include "scenario/TrackValues.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CAction, 0)

bool CAction::DeclareClass(CClassDeclaration<CAction>& c)
{
    using C = CAction;
    c.Field<&C::m_Duration>("Duration").Describe("Duration of the action.");
    c.Field<&C::m_TimeOffset>("Time Offset").Describe("Delay of the action in relation to the start of the scenario.");
    c.Field<&C::m_PlayingTime>("Playing Time").Flags(FIELD_FLAG_MARKED);
    c.Flag<&C::m_ObjectFlags, TIMELINE_ACTION_PLAYING>("Playing").Flags(FIELD_FLAG_MARKED);
    c.Trigger("OnFinished");
    return true;
}

void CAction::SetDuration(float seconds)
{
    if (std::shared_ptr<IProperty> property = FindProperty("Duration", ""))
        property->SetFloat(seconds);
}

void CAction::SetTimeOffset(float seconds)
{
    if (std::shared_ptr<IProperty> property = FindProperty("Time Offset", ""))
        property->SetFloat(seconds);
}

void CAction::ApplyProgress(double, double) {}

bool CAction::BindTargetProperty()
{
    std::shared_ptr<CTrack> track = GetOwnerTrack();
    m_Bound = track ? track->GetTargetProperty() : nullptr;
    return m_Bound != nullptr;
}

bool CAction::Start()
{
    if (!BindTargetProperty())
        return false;
    SetPlaying(true);
    m_PlayingTime = 0.0f;
    return true;
}

void CAction::SetPaused(bool paused)
{
    SetPlaying(!paused);
}

std::string CAction::GetTargetPropertyName()
{
    return BindTargetProperty() ? m_Bound->GetName() : std::string();
}

std::shared_ptr<CTrack> CAction::GetOwnerTrack() const
{
    return std::dynamic_pointer_cast<CTrack>(GetParent());
}

void CAction::SeekToTime(float t)
{
    m_PlayingTime = t;
    if (!IsPlaying())
        return;
    const float end = m_TimeOffset + m_Duration;
    if (t >= end)
        ApplyProgress(-(t - m_TimeOffset - m_Duration), 1.0);
    else if (t >= m_TimeOffset)
        ApplyProgress(0.0, (t - m_TimeOffset) / m_Duration);
}

void CAction::Update(float seconds)
{
    CActionKey::Update(seconds);
    if (!IsPlaying())
        return;
    m_PlayingTime += seconds;
    if (m_PlayingTime >= m_TimeOffset + m_Duration) {
        ApplyProgress(seconds - (m_PlayingTime - m_TimeOffset - m_Duration), 1.0);
        SetPlaying(false);
        FireTrigger("OnFinished");
    } else if (m_PlayingTime >= m_TimeOffset) {
        ApplyProgress(seconds, (m_PlayingTime - m_TimeOffset) / m_Duration);
    }
}

void CAction::OnLoad()
{
    CActionKey::OnLoad();
    if (IsPlaying() && !BindTargetProperty())
        SetPlaying(false);
}

void CAction::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CActionKey::OnPropertyChanged(field);
    if (!IsField<&CAction::m_TimeOffset>(field))
        return;
    if (std::shared_ptr<CTrack> track = GetOwnerTrack())
        track->SortKeys();
}

std::shared_ptr<IProperty> CAction::WritableProperty(int kind, int otherKind) const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && map->IsEditorHierarchy()) || !m_Bound)
        return {};
    const int bound = GetPropertyValueKind(*m_Bound);
    return bound == kind || (otherKind != 0 && bound == otherKind) ? m_Bound : nullptr;
}

void CAction::SetPlaying(bool on)
{
    if (on)
        m_ObjectFlags |= TIMELINE_ACTION_PLAYING;
    else
        m_ObjectFlags &= ~TIMELINE_ACTION_PLAYING;
}

} // namespace Kelvo
