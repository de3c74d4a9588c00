// Fires its "Actions" list after a delay, and when looped again after each
// interval. The timer lives in the action's own fields and runs only while
// its map is updated.
#pragma once

#include "logic/actions/ActionLogic.h"

#include <cstdint>

namespace Kelvo {

enum EDelayActionFlags : uint32_t
{
    DELAY_FLAG_LOOPED = 0x80,
    // A firing is pending.
    DELAY_FLAG_COUNTING = 0x4000000,
};

class CDelayAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDelayAction, CActionLogic)

public:
    CDelayAction();

    // Starts the delay anew; a pending firing is finished first.
    bool Execute() override;
    // Fires the list at once; within one probe pass at most eleven times.
    bool ExecuteProbe() override;
    void Update(float seconds) override;
    // Answers the time left while a firing is pending.
    bool IsBusy(float& timeLeft) override;
    // Fires a pending firing (and the repeats a limited loop has left) at once.
    void FinishAnimations() override;

    // Fires, then decides whether and when to fire again.
    virtual void OnDelayElapsed();
    // Fires the "Actions" list once.
    virtual void FireActions();

    bool IsCounting() const { return (m_ObjectFlags & DELAY_FLAG_COUNTING) != 0; }

private:
    void SetCounting(bool on);

    float m_Delay = 0.0f;
    float m_TimeLeftToFire = 0.0f;
    int32_t m_ReplaysLeft = 0;
    float m_IntervalVar = 0.0f;
    float m_IntervalConst = 0.0f;
    // 0 or less: repeat forever.
    int32_t m_ReplayNumber = 0;
    // Counts the starts, so that finishing notices a start made by the list.
    uint32_t m_Starts = 0;
};

} // namespace Kelvo
