#include "minigames/framework/LinkedStations.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"

#include <string>

namespace Kelvo {

namespace {

constexpr float kArrowSideOffset = 5.0f;
constexpr float kArrowHeadLength = 15.0f;
constexpr color kShaftColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr color kHeadColour{1.0f, 0.0f, 0.0f, 1.0f};

// A zero vector stays zero.
vec2 UnitOf(const vec2& v)
{
    const float length = v.Length();
    return length == 0.0f ? v : vec2(v.x / length, v.y / length);
}

float DotOf(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

std::shared_ptr<ICursor> CursorService()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetCursor() : nullptr;
}

} // namespace

std::shared_ptr<IGfxRenderer> EditorMapRenderer(const CHierarchyObject& object)
{
    return EditorMapRenderer(object, GetMeskInstance());
}

std::shared_ptr<IGfxRenderer> EditorMapRenderer(const CHierarchyObject& object, IMesk* core)
{
    std::shared_ptr<IHierarchy> map = object.GetHierarchy();
    if (!map || !map->IsEditorHierarchy() || !core)
        return nullptr;
    return core->GetRenderer();
}

void DrawLinkArrow(IGfxRenderer& renderer, const vec2& from, const vec2& to)
{
    const vec2 n = UnitOf(to - from);
    const vec2 side = vec2(-n.y, n.x) * kArrowSideOffset;
    const vec2 tip = to + side;
    const vec2 back = to - n * kArrowHeadLength;
    renderer.DrawDebugLine(from + side, tip, kShaftColour);
    renderer.DrawDebugLine(tip, back, kHeadColour);
    renderer.DrawDebugLine(tip, back + side * 2.0f, kHeadColour);
}

void RequestMoverCursor(int32_t cursorId)
{
    std::shared_ptr<ICursor> cursor = CursorService();
    if (cursorId != 0 && cursor)
        cursor->SetCursorById(kMoverCursorPriority, cursorId);
}

void ReleaseMoverCursor(int32_t cursorId)
{
    std::shared_ptr<ICursor> cursor = CursorService();
    if (cursorId != 0 && cursor)
        cursor->SetCursor(kMoverCursorPriority, std::string());
}

vec2 PointAlongLink(const vec2& pointer, const vec2& a, const vec2& b)
{
    const vec2 d = b - a;
    const vec2 u = UnitOf(d);
    const float along = std::max(std::min(DotOf(pointer - a, u), d.Length()), 0.0f);
    return a + u * along;
}

bool TurnsBackHome(const vec2& origin, const vec2& goal, const vec2& at)
{
    const float total = vec2::Distance(goal, origin);
    const float rest = vec2::Distance(goal, at);
    return total != 0.0f && rest / total > 0.5f;
}

bool SailTowards(CHierarchyObject2D& mover, const vec2& goal, float step)
{
    const vec2 at = mover.GetGlobalPosition();
    if (vec2::Distance(goal, at) < step) {
        mover.SetGlobalPosition(goal);
        return true;
    }
    mover.SetGlobalPosition(at + UnitOf(goal - at) * step);
    return false;
}

} // namespace Kelvo
