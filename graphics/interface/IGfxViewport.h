// The part of a render target a render pass draws into, as fractions of the
// target's size, and how that part is cleared first.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

class IGfxViewport
{
public:
    virtual ~IGfxViewport() = default;
    virtual float GetX() = 0;
    virtual float GetY() = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual bool SetRect(float x, float y, float width, float height) = 0;
    virtual bool IsClearEnabled() = 0;
    virtual bool SetClearEnabled(bool clear) = 0;
    virtual const color& GetClearColor() = 0;
    virtual bool SetClearColor(const color& clearColor) = 0;
};

} // namespace Kelvo
