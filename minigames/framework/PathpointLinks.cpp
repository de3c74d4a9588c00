#include "minigames/framework/PathpointLinks.h"

#include "graphics/interface/IGfxRenderer.h"

namespace Kelvo {

void DrawPathpointLine(IGfxRenderer& renderer, const vec2& from, const vec2& to)
{
    renderer.DrawDebugLine(from, to, color(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace Kelvo
