// First touch: any touch going down, reported once.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CFirstTouchGestureRecognizer : public IGestureRecognizer
{
public:
    CFirstTouchGestureRecognizer();

    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t) override {}
    void Reset() override;
    void Accept() override;
    void Cancel() override { Fail(); }

private:
    vec2 m_position;
};

} // namespace Kelvo
