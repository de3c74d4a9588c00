#include "minigames/framework/PathpointLinks.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/IHierarchy.h"
#include "graphics/interface/IGfxRenderer.h"

namespace Kelvo {

std::shared_ptr<IGfxRenderer> PathpointLineRenderer(const CHierarchyObject& point, IMesk* core)
{
    std::shared_ptr<IHierarchy> map = point.GetHierarchy();
    if (!map || !map->IsEditorHierarchy() || !core)
        return nullptr;
    return core->GetRenderer();
}

void DrawPathpointLine(IGfxRenderer& renderer, const vec2& from, const vec2& to)
{
    renderer.DrawDebugLine(from, to, color(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace Kelvo
