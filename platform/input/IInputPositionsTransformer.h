// Maps window pixel positions to game coordinates.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

class IInputPositionsTransformer
{
public:
    virtual ~IInputPositionsTransformer() = default;
    virtual void SetOffset(const vec2& offset) = 0;
    virtual void SetScale(const vec2& scale) = 0;
    virtual const vec2& GetOffset() = 0;
    virtual const vec2& GetScale() = 0;
    virtual void SetClampRect(const vec2& minimum, const vec2& maximum) = 0;
    virtual void SetValidRect(const vec2& minimum, const vec2& maximum) = 0;
    virtual const vec2& GetClampMin() = 0;
    virtual const vec2& GetClampMax() = 0;
    virtual const vec2& GetValidMin() = 0;
    virtual const vec2& GetValidMax() = 0;
    // Whether the last transformed point lay in the valid rectangle.
    virtual bool WasLastInside() = 0;
    virtual vec2 Transform(const vec2& windowPosition) = 0;
};

} // namespace Kelvo
