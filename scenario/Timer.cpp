#include "scenario/Timer.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CTimer, 0)

bool CTimer::DeclareClass(CClassDeclaration<CTimer>& c)
{
    using C = CTimer;
    c.Field<&C::m_Active>("Active").Describe("When selected, the Timer is active and counting.");
    c.Field<&C::m_Period>("Timer").Describe("Time in seconds until the Timer stops or loops.");
    c.Field<&C::m_IntervalVar>("Interval Var");
    c.Field<&C::m_RepeatCount>("Repeat Count");
    c.Field<&C::m_Looped>("Looped").Describe("When selected, the timer will re-activate itself automatically.");
    c.Field<&C::m_TimeLeft>("TimeLeft").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RepeatLeft>("Repeat Left").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Paused>("TimerPaused").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FastForward>("Use Fast Forward");
    c.EventField("OnStart");
    c.EventField("OnStop");
    c.EventField("OnTimer");
    c.Function("StartTimer", &C::StartTimer);
    c.Function("StopTimer", &C::StopTimer);
    c.Trigger("OnStart");
    c.Trigger("OnStop");
    c.Trigger("OnTimer");
    return true;
}

float CTimer::DrawPeriod() const
{
    return RandomRange(m_Period, m_Period + m_IntervalVar);
}

bool CTimer::InTools() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

void CTimer::RaiseEvent(const char* name)
{
    FireTrigger(name);
    FireActionList(name);
}

bool CTimer::Start(bool reset)
{
    if (!reset) {
        if (!m_Paused)
            return false;
        m_Active = true;
        m_Paused = false;
        return true;
    }
    m_TimeLeft = DrawPeriod();
    m_Active = true;
    m_Paused = false;
    m_RepeatLeft = m_RepeatCount;
    if (!InTools())
        RaiseEvent("OnStart");
    return true;
}

bool CTimer::StopTimer()
{
    m_Active = false;
    if (!InTools())
        RaiseEvent("OnStop");
    return true;
}

void CTimer::Update(float seconds)
{
    // The lists run may remove the timer from its map.
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    CHierarchyObject::Update(seconds);
    if (!m_Active || m_Paused || InTools())
        return;
    m_TimeLeft -= seconds;
    if (m_TimeLeft > 0.0f)
        return;
    RaiseEvent("OnTimer");
    m_Active = false;
    if (m_Looped) {
        if (m_RepeatCount == 0) {
            m_Active = true;
        } else if (m_RepeatLeft != 0) {
            --m_RepeatLeft;
            m_Active = true;
        }
    }
    if (m_Active)
        m_TimeLeft = DrawPeriod();
}

bool CTimer::IsBusy(float& remaining)
{
    if (m_Active && !m_Paused && !m_Looped && m_FastForward)
        return true;
    return CHierarchyObject::IsBusy(remaining);
}

void CTimer::FinishAnimations()
{
    CHierarchyObject::FinishAnimations();
    if (float remaining = 0.0f; !IsBusy(remaining))
        return;
    const std::shared_ptr<CHierarchyObject> self = GetSelf();
    RaiseEvent("OnTimer");
    m_Active = false;
    if (m_RepeatCount != 0 && m_RepeatLeft != 0) {
        m_RepeatLeft = 0;
        m_Active = true;
    }
}

void CTimer::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    if (IsField<&CTimer::m_Active>(field)) {
        if (m_Active)
            Start(true);
        else
            StopTimer();
    } else if (IsField<&CTimer::m_Period>(field)) {
        m_TimeLeft = m_Period;
    }
}

} // namespace Kelvo
