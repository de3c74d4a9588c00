// Actions that start, stop and pause a map's timers. In probe mode they
// never count as a hit. A "Target Timer" that does not resolve to a timer
// makes them do nothing and answer false.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "scenario/Timer.h"

namespace Kelvo {

class CStartTimerAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStartTimerAction, CActionLogic)

public:
    // Without "Force Reset Timer" only a paused timer is resumed.
    bool Execute() override;
    bool ProbeConditions() override { return false; }
    bool ExecuteProbe() override { return false; }

private:
    reference_ptr<CTimer> m_Target;
    bool m_ForceReset = true;
};

class CStopTimerAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CStopTimerAction, CActionLogic)

public:
    bool Execute() override;
    bool ProbeConditions() override { return false; }
    bool ExecuteProbe() override { return false; }

    reference_ptr<CTimer> m_Target;
};

class CPauseTimerAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPauseTimerAction, CActionLogic)

public:
    // Only a running timer is paused; no event is raised.
    bool Execute() override;
    bool ProbeConditions() override { return false; }
    bool ExecuteProbe() override { return false; }

    reference_ptr<CTimer> m_Target;
};

} // namespace Kelvo
