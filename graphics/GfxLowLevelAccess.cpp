#include "graphics/GfxLowLevelAccess.h"

#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo {
namespace {

GfxLowLevelRendererSource g_LowLevelRendererSource = nullptr;

} // namespace

void SetGfxLowLevelRendererSource(GfxLowLevelRendererSource source)
{
    g_LowLevelRendererSource = source;
}

std::shared_ptr<IRenderer> GetGfxLowLevelRenderer()
{
    return g_LowLevelRendererSource ? g_LowLevelRendererSource() : nullptr;
}

} // namespace Kelvo
