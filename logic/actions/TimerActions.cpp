#include "logic/actions/TimerActions.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStartTimerAction, 0)
KELVO_REGISTER_CLASS(CStopTimerAction, 0)
KELVO_REGISTER_CLASS(CPauseTimerAction, 0)

namespace {

// The stop and pause actions hold only the target.
template <class C>
bool DeclareTargetOnly(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_Target>("Target Timer");
    return true;
}

} // namespace

bool CStartTimerAction::DeclareClass(CClassDeclaration<CStartTimerAction>& c)
{
    using C = CStartTimerAction;
    c.Field<&C::m_Target>("Target Timer");
    c.Field<&C::m_ForceReset>("Force Reset Timer");
    return true;
}

bool CStopTimerAction::DeclareClass(CClassDeclaration<CStopTimerAction>& c)
{
    return DeclareTargetOnly(c);
}

bool CPauseTimerAction::DeclareClass(CClassDeclaration<CPauseTimerAction>& c)
{
    return DeclareTargetOnly(c);
}

bool CStartTimerAction::Execute()
{
    std::shared_ptr<CTimer> timer = m_Target.Get();
    return timer && timer->Start(m_ForceReset);
}

bool CStopTimerAction::Execute()
{
    std::shared_ptr<CTimer> timer = m_Target.Get();
    return timer && timer->StopTimer();
}

bool CPauseTimerAction::Execute()
{
    std::shared_ptr<CTimer> timer = m_Target.Get();
    if (!timer || !timer->IsActive() || timer->IsTimerPaused())
        return false;
    timer->PauseTimer();
    return true;
}

} // namespace Kelvo
