#include "minigames/library/gears_on_pins/Gear2PinAndArea.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "scenario/BaseScene2D.h"

namespace Kelvo {

// ---- the pin ----

KELVO_REGISTER_CLASS(CGear2Pin, 0)

bool CGear2Pin::DeclareClass(CClassDeclaration<CGear2Pin>& c)
{
    using C = CGear2Pin;
    c.Field<&C::m_AllowedGearsMask>("Allowed Gears Mask");
    c.EventField("OnGearAttached");
    c.EventField("OnGearDetached");
    return true;
}

CGear2Pin::CGear2Pin() = default;

CGear2Pin::~CGear2Pin() = default;

void CGear2Pin::PreloadResources(bool listOnly)
{
    CPanel::PreloadResources(listOnly);
    if (!listOnly)
        SetPivotInCenter(true);
}

// ---- the put-down area ----

KELVO_REGISTER_CLASS(CGear2PutDownArea, 0)

bool CGear2PutDownArea::DeclareClass(CClassDeclaration<CGear2PutDownArea>&)
{
    return true;
}

CGear2PutDownArea::CGear2PutDownArea() = default;

CGear2PutDownArea::~CGear2PutDownArea() = default;

bool CGear2PutDownArea::GetSceneSize(vec2& size) const
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    if (!scene)
        return false;
    size = scene->ScreenToSceneVector(vec2{GetWidth(), GetHeight()});
    return true;
}

void CGear2PutDownArea::PrepareRender()
{
    CHierarchyObject2D::PrepareRender();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    vec2 size;
    if (!map || !map->IsEditorHierarchy() || !renderer || !GetSceneSize(size))
        return;
    const vec2 centre = GetGlobalPosition();
    const vec2 half = size * 0.5f;
    const vec2 corners[4] = {{centre.x - half.x, centre.y - half.y},
                             {centre.x + half.x, centre.y - half.y},
                             {centre.x + half.x, centre.y + half.y},
                             {centre.x - half.x, centre.y + half.y}};
    const color green(0.0f, 1.0f, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        renderer->DrawDebugLine(corners[i], corners[(i + 1) % 4], green);
}

void CGear2PutDownArea::PreloadResources(bool listOnly)
{
    CHierarchyObject2D::PreloadResources(listOnly);
    if (!listOnly)
        SetPivotInCenter(true);
}

} // namespace Kelvo
