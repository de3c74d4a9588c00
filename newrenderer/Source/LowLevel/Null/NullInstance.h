// Null resources are made only while a null renderer is the renderer
// instance.
#pragma once

#include "newrenderer/Source/LowLevel/RendererCommon.h"

namespace Kelvo {

inline bool IsNullRendererInstance()
{
    cRendererCommon* renderer = cRendererCommon::GetInstance();
    return renderer && renderer->GetRendererType() == RendererType::Null;
}

} // namespace Kelvo
