// The clock a movie follows to stay in step with the current song.
#pragma once

namespace Kelvo {

class IAVSyncTimer
{
public:
    virtual ~IAVSyncTimer() = default;
    // Seconds: the song position plus the timer's offset, never below 0.
    virtual float GetTime() = 0;
    // Whether the followed music still plays; a movie drops a timer that is not.
    virtual bool IsActive() = 0;
};

class CAVSyncTimer : public IAVSyncTimer
{
public:
    explicit CAVSyncTimer(float offset) : m_Offset(offset) {}
    float GetTime() override;
    bool IsActive() override;

private:
    float m_Offset = 0.0f;
};

} // namespace Kelvo
