// Counts a period of seconds down while active and then raises "OnTimer";
// a looped timer re-arms itself, a limited or unlimited number of times.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>

namespace Kelvo {

class CTimer : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTimer, CHierarchyObject)

public:
    // With reset a new run (true); without, resumes a paused timer and says whether it did.
    bool Start(bool reset);
    virtual void StartTimer() { Start(true); }
    // Raises "OnStop" also when the timer was not running.
    virtual bool StopTimer();

    bool IsActive() const { return m_Active; }
    bool IsTimerPaused() const { return m_Paused; }
    float GetTimeLeft() const { return m_TimeLeft; }
    int32_t GetRepeatLeft() const { return m_RepeatLeft; }
    // Paused timers keep their time left; the caller checks the timer is running.
    void PauseTimer() { m_Paused = true; }

    // A running one-shot timer with fast forward counts as ending at once.
    bool IsBusy(float& remaining) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    float DrawPeriod() const;
    // Timers of maps loaded by the tools neither count down nor raise events.
    bool InTools() const;
    void RaiseEvent(const char* name);

    bool m_Active = false;
    float m_Period = 10.0f;
    float m_IntervalVar = 0.0f;
    int32_t m_RepeatCount = 0;
    bool m_Looped = false;
    float m_TimeLeft = 0.0f;
    int32_t m_RepeatLeft = 0;
    bool m_Paused = false;
    bool m_FastForward = true;
};

} // namespace Kelvo
