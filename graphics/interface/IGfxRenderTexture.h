// A render target drawing into a texture that an image of the same name
// shows once the texture is created.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/interface/IGfxRenderTarget.h"

#include <string>

namespace Kelvo {

class IGfxRenderTexture : public virtual IGfxRenderTarget
{
public:
    virtual std::string GetName() = 0;
    virtual bool SetViewMatrix(const matrix4& view) = 0;
    // Makes the back end's texture once; false without a back end.
    virtual bool Create() = 0;
    virtual bool Release() = 0;
    virtual bool IsCreated() = 0;
};

} // namespace Kelvo
