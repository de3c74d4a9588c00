#include "newrenderer/Source/LowLevel/Factory/LowLevelRendererFactory.h"

#include "core/base/Log.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

namespace Kelvo {

std::shared_ptr<IRenderer> CreateLowLevelRenderer(std::int32_t kind)
{
    switch (static_cast<RendererType>(kind)) {
    case RendererType::DirectX9:
    case RendererType::DirectX10:
    case RendererType::DirectX11:
        Log("Renderer kind %d needs the Direct3D 9 back end, which this build does not have", kind);
        return {};
    default:
        return std::make_shared<cNullRenderer>();
    }
}

} // namespace Kelvo
