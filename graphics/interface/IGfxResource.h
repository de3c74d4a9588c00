// The root of the renderer's shared, named resources (images, fonts).
#pragma once

namespace Kelvo {

class IGfxResource
{
public:
    virtual ~IGfxResource() = default;
};

} // namespace Kelvo
