// An image resource of the renderer.
#pragma once

#include <cstdint>

namespace Kelvo {

class IGfxImage
{
public:
    virtual ~IGfxImage() = default;
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
};

} // namespace Kelvo
