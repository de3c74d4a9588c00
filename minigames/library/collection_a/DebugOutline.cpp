#include "minigames/library/collection_a/DebugOutline.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"

#include <cmath>
#include <memory>

namespace Kelvo {

namespace {

constexpr int kOutlineSegments = 20;
constexpr float kOutlineFullTurn = 6.2831855f;

} // namespace

IGfxRenderer* EditorOverlayRenderer(const CHierarchyObject2D& object)
{
    std::shared_ptr<IHierarchy> map = object.GetHierarchy();
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    if (!map || !map->IsEditorHierarchy() || !core)
        return nullptr;
    return core->GetRenderer().get();
}

void DrawLocalEllipse(CHierarchyObject2D& object, float rx, float ry, const color& colour, bool addPivot)
{
    IGfxRenderer* renderer = EditorOverlayRenderer(object);
    if (!renderer)
        return;
    auto vertex = [&](int i) {
        const float t = static_cast<float>(i) * kOutlineFullTurn / static_cast<float>(kOutlineSegments);
        return object.LocalToGlobal(vec2(rx * std::cos(t), ry * std::sin(t)), !addPivot);
    };
    vec2 previous = vertex(0);
    for (int i = 1; i <= kOutlineSegments; ++i) {
        const vec2 next = vertex(i);
        renderer->DrawDebugLine(previous, next, colour);
        previous = next;
    }
}

void DrawLocalPolygon(CHierarchyObject2D& object, const std::vector<vec2>& points, const color& colour)
{
    IGfxRenderer* renderer = EditorOverlayRenderer(object);
    if (!renderer || points.empty())
        return;
    for (size_t i = 0; i < points.size(); ++i)
        renderer->DrawDebugLine(object.LocalToGlobal(points[i], true),
                                object.LocalToGlobal(points[(i + 1) % points.size()], true), colour);
}

} // namespace Kelvo
