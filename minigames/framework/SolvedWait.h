// The pause between a solved board and its finish: counted in the frame,
// cut short when animations are finished at once. The board reports busy
// while it runs.
#pragma once

namespace Kelvo {

class CSolvedWait
{
public:
    // (Re)starts the count from 0.
    void Start()
    {
        m_Pending = true;
        m_Seconds = 0.0f;
    }
    bool IsPending() const { return m_Pending; }
    // True when the count passed the delay in this step; the wait is over then.
    bool Advance(float seconds, float delay)
    {
        if (!m_Pending)
            return false;
        m_Seconds += seconds;
        if (m_Seconds <= delay)
            return false;
        m_Pending = false;
        return true;
    }
    // True when a wait was running; it is over.
    bool End()
    {
        const bool was = m_Pending;
        m_Pending = false;
        return was;
    }

private:
    bool m_Pending = false;
    float m_Seconds = 0.0f;
};

} // namespace Kelvo
