// An image resource of the renderer.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/interface/IGfxResource.h"

#include <cstdint>

namespace Kelvo {

// Virtual base: an image implementation is a resource through its own
// resource base as well, and both must be one object.
class IGfxImage : public virtual IGfxResource
{
public:
    ~IGfxImage() override = default;
    // The logical size, used for layout.
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
    // The size of the picture in texture pixels.
    virtual uint32_t GetOriginalWidth() { return GetWidth(); }
    virtual uint32_t GetOriginalHeight() { return GetHeight(); }
    // Texture coordinates of a point given in 0..1 image space.
    virtual void MapTexCoords(vec2& out, const vec2& in) { out = in; }
    // The texture holds the picture turned by 90 degrees.
    virtual bool IsRotated() { return false; }
};

} // namespace Kelvo
