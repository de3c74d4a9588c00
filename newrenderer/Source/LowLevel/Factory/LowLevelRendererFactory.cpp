#include "newrenderer/Source/LowLevel/Factory/LowLevelRendererFactory.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Renderer.h"
#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

namespace Kelvo {

std::shared_ptr<IRenderer> CreateLowLevelRenderer(std::int32_t kind)
{
    switch (static_cast<RendererType>(kind)) {
    case RendererType::DirectX9:
    case RendererType::DirectX10:
    case RendererType::DirectX11:
        return CreateD3D9Renderer();
    default:
        return std::make_shared<cNullRenderer>();
    }
}

} // namespace Kelvo
