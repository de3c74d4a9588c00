// Simple touch: follows one touch from going down to being lifted.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CSimpleTouchGestureRecognizer : public CSingleTouchGestureRecognizer
{
public:
    CSimpleTouchGestureRecognizer();

    GestureKindSet GetSimultaneousGestures() const override
    {
        return {GESTURE_TAP, GESTURE_DRAG, GESTURE_GRAB, GESTURE_FIRST_TOUCH, GESTURE_FLICK, GESTURE_LONG_PRESS,
                GESTURE_PRESS};
    }
    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t) override {}
    void Reset() override;
    void Accept() override;
    void Cancel() override;

    const SGestureEventInfo& GetInfo() const { return m_info; }

private:
    SGestureEventInfo m_info; // its position is the current position
    vec2 m_beginPosition;
};

} // namespace Kelvo
