// Grab: a tap picks an object up, dragging moves it, and a second tap or the
// end of a drag puts it down (unless the listener keeps grabbing).
#pragma once

#include "platform/input/DragGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"

namespace Kelvo {

class CGrabGestureRecognizer : public CSingleTouchGestureRecognizer
{
public:
    CGrabGestureRecognizer();

    GestureKindSet GetBlockedGestures() const override { return {GESTURE_TAP}; }
    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t time) override { m_tap.Update(time); }
    void Reset() override;
    void Accept() override;
    void Cancel() override;

    const SGrabGestureEventInfo& GetInfo() const { return m_info; }

private:
    void WhilePossible(const STouchInfo& touch);
    void WhileRunning(const STouchInfo& touch);
    // Moves the record to the touch and reports the state; an end the
    // listener refuses leaves the grab running.
    void Step(const STouchInfo& touch, int32_t state, int32_t step);

    SGrabGestureEventInfo m_info;
    CTapGestureRecognizer m_tap;
    CDragGestureRecognizer m_drag;
};

} // namespace Kelvo
