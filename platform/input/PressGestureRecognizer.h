// Press and long press: a touch held near where it went down, at once or
// after a while; both end when the finger is lifted there.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CHeldTouchGestureRecognizer : public CSingleTouchGestureRecognizer
{
public:
    static constexpr float kMaxDistanceCm = 0.5f;

    void Accept() override;
    void Cancel() override;

    const SGestureEventInfo& GetInfo() const { return m_info; }

protected:
    CHeldTouchGestureRecognizer();

    void ResetAs(int32_t kind);
    bool IsTooFar(const STouchInfo& touch) const;
    // The finger lifted: ends a gesture that began near the press, cancels
    // one that began farther away, fails one not yet begun.
    void End(const STouchInfo& touch);

    SGestureEventInfo m_info; // its position is the press position
    float m_maxDistance;
};

class CLongPressGestureRecognizer : public CHeldTouchGestureRecognizer
{
public:
    static constexpr uint32_t kHoldTime = 300;

    CLongPressGestureRecognizer() { Reset(); }

    GestureKindSet GetRequiredFailures() const override { return {GESTURE_TAP}; }
    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t time) override;
    void Reset() override;

private:
    uint32_t m_pressTime = 0;
};

class CPressGestureRecognizer : public CHeldTouchGestureRecognizer
{
public:
    CPressGestureRecognizer() { Reset(); }

    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t) override {}
    void Reset() override { ResetAs(GESTURE_PRESS); }
};

} // namespace Kelvo
