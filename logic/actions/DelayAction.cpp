#include "logic/actions/DelayAction.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "logic/actions/ActionProbe.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDelayAction, 0)

namespace {

// More probes of one delay action in one pass are taken for a loop.
constexpr int32_t kMaxProbeRepeats = 10;

} // namespace

bool CDelayAction::DeclareClass(CClassDeclaration<CDelayAction>& c)
{
    using C = CDelayAction;
    c.Field<&C::m_Delay>("Delay");
    c.Field<&C::m_IntervalConst>("Interval const");
    c.Field<&C::m_IntervalVar>("Interval var");
    c.Field<&C::m_ReplayNumber>("Replay number");
    c.Flag<&C::m_ObjectFlags, DELAY_FLAG_LOOPED>("Looped");
    DeclareListField(c.Type(), "Actions", ActionListTag());
    c.Field<&C::m_TimeLeftToFire>("m_TimeLeftToFire");
    c.Flag<&C::m_ObjectFlags, DELAY_FLAG_COUNTING>("m_Counting");
    c.Field<&C::m_ReplaysLeft>("m_ReplaysLeft");
    return true;
}

CDelayAction::CDelayAction() = default;

void CDelayAction::SetCounting(bool on)
{
    if (on)
        m_ObjectFlags |= DELAY_FLAG_COUNTING;
    else
        m_ObjectFlags &= ~DELAY_FLAG_COUNTING;
}

bool CDelayAction::Execute()
{
    if (IsCounting())
        FinishAnimations();
    ++m_Starts;
    m_ReplaysLeft = m_ReplayNumber;
    if (m_Delay == 0.0f) {
        OnDelayElapsed();
    } else {
        SetCounting(true);
        m_TimeLeftToFire = m_Delay;
    }
    return true;
}

bool CDelayAction::ExecuteProbe()
{
    if (NoteActionProbeRepeat(GetSelf()) > kMaxProbeRepeats)
        return false;
    FireActions();
    return true;
}

void CDelayAction::Update(float seconds)
{
    CActionLogic::Update(seconds);
    if (!IsCounting())
        return;
    m_TimeLeftToFire -= seconds;
    if (m_TimeLeftToFire <= 0.0f)
        OnDelayElapsed();
}

bool CDelayAction::IsBusy(float& timeLeft)
{
    if (!IsCounting())
        return CActionLogic::IsBusy(timeLeft);
    timeLeft = m_TimeLeftToFire;
    return true;
}

void CDelayAction::FinishAnimations()
{
    if (!IsCounting())
        return;
    // A start made by the list itself ends the finishing: its repeats are
    // not this firing's.
    const uint32_t starts = m_Starts;
    do
        OnDelayElapsed();
    while (IsCounting() && m_ReplaysLeft > 0 && m_Starts == starts);
    SetCounting(false);
}

void CDelayAction::OnDelayElapsed()
{
    // Cleared before the list runs: an action of the list that fires this
    // delay again starts it anew instead of finishing this very firing over
    // and over, and that restart stands.
    SetCounting(false);
    FireActions();
    if (IsCounting())
        return;
    if (!(m_ObjectFlags & DELAY_FLAG_LOOPED))
        return;
    if (m_ReplayNumber > 0) {
        if (m_ReplaysLeft <= 0)
            return;
        --m_ReplaysLeft;
    }
    SetCounting(true);
    const float fraction = static_cast<float>(NextRandom() % 10000) / 10000.0f;
    m_TimeLeftToFire = m_IntervalConst + fraction * m_IntervalVar;
}

void CDelayAction::FireActions()
{
    FireActionList("Actions");
}

} // namespace Kelvo
