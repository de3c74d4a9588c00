#include "platform/win32/FrameTimer.h"

#include "core/base/Clock.h"

#include <algorithm>

namespace Kelvo {

CFrameTimer::CFrameTimer() : CFrameTimer(&GetPerformanceCounter, GetPerformanceFrequency()) {}

CFrameTimer::CFrameTimer(Counter counter, int64_t frequency)
    : m_Counter(std::move(counter)), m_Frequency(std::max<int64_t>(frequency, 1))
{
    const int64_t now = m_Counter();
    m_StartStamp = now;
    m_PauseStamp = now;
    m_LastStamp = now;
}

void CFrameTimer::Start()
{
    m_StartStamp = m_LastStamp = m_Counter();
    m_PauseStamp = 0;
    m_Paused = false;
}

void CFrameTimer::Pause()
{
    if (IsPaused())
        return;
    m_PauseStamp = m_LastStamp = m_Counter();
    m_Paused = true;
}

void CFrameTimer::Resume()
{
    if (!IsPaused())
        return;
    const int64_t now = m_Counter();
    m_StartStamp += now - m_PauseStamp;
    m_LastStamp = now;
    m_PauseStamp = 0;
    m_Paused = false;
}

void CFrameTimer::Tick(double& sinceStart, double& absolute, double& step)
{
    const int64_t now = IsPaused() ? m_PauseStamp : m_Counter();
    const double frequency = static_cast<double>(m_Frequency);
    step = std::max(0.0, static_cast<double>(now - m_LastStamp) / frequency);
    m_LastStamp = now;
    sinceStart = static_cast<double>(now - m_StartStamp) / frequency;
    absolute = static_cast<double>(now) / frequency;
}

} // namespace Kelvo
