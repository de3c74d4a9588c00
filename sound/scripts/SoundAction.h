// The steps of a container's queue: a wait, or the playing of the children
// the container's kind chooses.
#pragma once

namespace Kelvo {

class CSoundContainer;

class CSoundAction
{
public:
    virtual ~CSoundAction() = default;
    // True while the step still runs.
    virtual bool Run(float seconds) = 0;
};

class CSoundActionWait : public CSoundAction
{
public:
    explicit CSoundActionWait(float seconds) : m_TimeLeft(seconds) {}
    bool Run(float seconds) override;
    float GetTimeLeft() const { return m_TimeLeft; }

private:
    float m_TimeLeft;
};

class CSoundActionPlay : public CSoundAction
{
public:
    // The container owns its queue, so it outlives its steps.
    explicit CSoundActionPlay(CSoundContainer& container) : m_Container(container) {}
    // Starts the children on the first run; runs until none plays.
    bool Run(float seconds) override;
    bool IsStarted() const { return m_Started; }

private:
    CSoundContainer& m_Container;
    bool m_Started = false;
};

} // namespace Kelvo
