// The frame clock of the main loop: seconds since start and the step between
// two ticks, on the performance counter. Paused time does not count.
#pragma once

#include <cstdint>
#include <functional>

namespace Kelvo {

class CFrameTimer
{
public:
    // The counter and its counts per second; tests drive their own.
    using Counter = std::function<int64_t()>;

    CFrameTimer();
    // A new timer is paused until Start.
    CFrameTimer(Counter counter, int64_t frequency);

    void Start();
    void Pause();
    void Resume();
    // The step is never negative: a counter that went back gives 0, and the
    // next step is measured from its new value.
    void Tick(double& sinceStart, double& absolute, double& step);

    bool IsPaused() const { return m_Paused; }

private:
    Counter m_Counter;
    int64_t m_Frequency = 1;
    int64_t m_StartStamp = 0;
    int64_t m_PauseStamp = 0;
    // Its own flag: a counter may well read 0.
    bool m_Paused = true;
    int64_t m_LastStamp = 0;
};

} // namespace Kelvo
