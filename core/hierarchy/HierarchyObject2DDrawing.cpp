// The drawables of a 2D object, its drawing order, hit tests and flights.
#include "core/hierarchy/HierarchyObject2D.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/Object2DFlight.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/IGfxScene2D.h"

namespace Kelvo {

namespace {

std::shared_ptr<IGfxRenderer> GetRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

template <class T>
std::shared_ptr<T> CreateWith(std::shared_ptr<T> (IGfxRenderer::*create)())
{
    std::shared_ptr<IGfxRenderer> renderer = GetRenderer();
    return renderer ? (renderer.get()->*create)() : nullptr;
}

} // namespace

// --- Drawables ---

template <class T>
std::shared_ptr<T> CHierarchyObject2D::AdoptDrawable(std::shared_ptr<T> drawable)
{
    if (!drawable)
        return drawable;
    drawable->SetParentObject(SelfAs<CHierarchyObject2D>());
    drawable->SetLayer(m_Layer);
    m_GfxObjects.push_back(drawable);
    if (std::shared_ptr<IGfxScene2D> scene = GetEnclosingGfxScene())
        scene->AddObject(drawable);
    if (m_Hierarchy && m_Hierarchy->AreObjectsStarted())
        drawable->Activate();
    return drawable;
}

std::shared_ptr<IGfxImage2D> CHierarchyObject2D::CreateImage2D()
{
    return AdoptDrawable(CreateWith(&IGfxRenderer::CreateImage2D));
}

std::shared_ptr<IGfxText2D> CHierarchyObject2D::CreateText2D()
{
    return AdoptDrawable(CreateWith(&IGfxRenderer::CreateText2D));
}

std::shared_ptr<IGfxCustom2D> CHierarchyObject2D::CreateCustom2D()
{
    return AdoptDrawable(CreateWith(&IGfxRenderer::CreateCustom2D));
}

std::shared_ptr<IGfxAnimatedCustom2D> CHierarchyObject2D::CreateAnimatedCustom2D()
{
    return AdoptDrawable(CreateWith(&IGfxRenderer::CreateAnimatedCustom2D));
}

std::shared_ptr<IGfxParticleEmitter2D> CHierarchyObject2D::CreateParticleEmitter2D()
{
    return AdoptDrawable(CreateWith(&IGfxRenderer::CreateParticleEmitter2D));
}

std::shared_ptr<IGfxWideImage2D> CHierarchyObject2D::CreateWideImage2D()
{
    return AdoptDrawable(CreateWith(&IGfxRenderer::CreateWideImage2D));
}

std::shared_ptr<IGfxObject2D> CHierarchyObject2D::CreateGraphicObject(int kind)
{
    switch (kind) {
    case 0:
        return CreateImage2D();
    case 1:
        return CreateText2D();
    case 2:
        return CreateCustom2D();
    case 3:
        return CreateParticleEmitter2D();
    default:
        return {};
    }
}

bool CHierarchyObject2D::IsHierarchyBeingDestroyed() const
{
    return m_Hierarchy && m_Hierarchy->IsBeingDestroyed();
}

void CHierarchyObject2D::RemoveGfxObject(const std::shared_ptr<IGfxObject2D>& drawable)
{
    if (IsHierarchyBeingDestroyed())
        return;
    for (auto it = m_GfxObjects.begin(); it != m_GfxObjects.end(); ++it) {
        if (*it == drawable) {
            m_GfxObjects.erase(it);
            return;
        }
    }
}

void CHierarchyObject2D::DetachGraphicObject(const std::shared_ptr<IGfxObject>& drawable)
{
    RemoveGfxObject(std::dynamic_pointer_cast<IGfxObject2D>(drawable));
}

void CHierarchyObject2D::PruneGraphicObjects()
{
    if (!IsHierarchyBeingDestroyed() && GetParentScene())
        SetOwnerScene(nullptr, false);
    m_GfxObjects.clear();
}

void CHierarchyObject2D::Destroy()
{
    if (IsHierarchyBeingDestroyed())
        m_GfxObjects.clear();
    else
        PruneGraphicObjects();
    CVisibleObject::Destroy();
}

void CHierarchyObject2D::SetOwnerScene(const std::shared_ptr<IGfxScene2D>& scene, bool recursive)
{
    std::shared_ptr<IGfxScene2D> current = m_OwnerScene.lock();
    if (scene == current)
        return;
    if (current)
        for (const auto& drawable : m_GfxObjects)
            current->RemoveObject(drawable);
    if (scene)
        for (const auto& drawable : m_GfxObjects)
            scene->AddObject(drawable);
    m_OwnerScene = scene;
    CVisibleObject::SetOwnerScene(scene, recursive);
}

void CHierarchyObject2D::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CVisibleObject::SetHierarchy(hierarchy);
    for (const auto& drawable : m_GfxObjects)
        drawable->SetParentObject(SelfAs<CHierarchyObject2D>());
}

void CHierarchyObject2D::OnVisibilityChanged()
{
    const bool visible = IsVisibleInTree();
    for (const auto& drawable : m_GfxObjects)
        if (drawable)
            drawable->SetVisible(visible);
}

void CHierarchyObject2D::ShowGraphicObjects()
{
    for (const auto& drawable : m_GfxObjects)
        drawable->Activate();
}

void CHierarchyObject2D::HideGraphicObjects()
{
    for (const auto& drawable : m_GfxObjects)
        drawable->Deactivate();
}

void CHierarchyObject2D::ApplyColorToGfxObjects()
{
    const color tint = GetGlobalColor();
    for (const auto& drawable : m_GfxObjects)
        if (drawable)
            drawable->SetColor(tint);
}

void CHierarchyObject2D::SetLayer(int32_t layer)
{
    m_Layer = layer;
    for (const auto& drawable : m_GfxObjects)
        drawable->SetLayer(layer);
}

void CHierarchyObject2D::SetLayerRecursive(int32_t layer)
{
    std::vector<std::shared_ptr<CHierarchyObject>> subtree;
    CollectSubtree(subtree);
    for (const auto& object : subtree)
        if (auto object2D = std::dynamic_pointer_cast<CHierarchyObject2D>(object))
            object2D->SetLayer(layer);
}

// --- Drawing order ---

void CHierarchyObject2D::RenumberGfxObjects(bool)
{
    std::shared_ptr<IGfxRenderer> renderer = GetRenderer();
    if (!renderer)
        return;
    for (const auto& drawable : m_GfxObjects)
        if (drawable)
            drawable->SetRenderOrder(renderer->NextObjectId());
}

void CHierarchyObject2D::SetRenderIndex(int32_t index)
{
    if (index == m_RenderIndex)
        return;
    m_RenderIndex = index;
    RenumberGfxObjects(true);
}

void CHierarchyObject2D::PrepareRender()
{
    if (std::shared_ptr<IGfxRenderer> renderer = GetRenderer()) {
        const int32_t id = renderer->NextObjectId();
        const bool changed = id != m_RenderIndex;
        m_RenderIndex = id;
        RenumberGfxObjects(changed);
    }
    if (m_TransformDirty)
        UpdateWorldMatrix();
    if (m_ColorDirty)
        UpdateGlobalColor();
    CVisibleObject::PrepareRender();
}

void CHierarchyObject2D::Update(float seconds)
{
    if (std::shared_ptr<CObject2DFlight> flight = m_Flight) {
        // Held while it runs: its handlers may replace or drop the object's flight.
        flight->Update(seconds);
        if (m_Flight && !m_Flight->IsRunning())
            m_Flight.reset();
    }
    if (m_TransformDirty)
        UpdateWorldMatrix();
    if (m_ColorDirty)
        UpdateGlobalColor();
    for (const auto& drawable : m_GfxObjects)
        drawable->Update(seconds);
    CVisibleObject::Update(seconds);
}

// --- Hit tests ---

bool CHierarchyObject2D::ContainsPoint(const vec2& point)
{
    const vec2 local = GlobalToLocal(point, true);
    return local.x > 0.0f && local.x < m_Width && local.y > 0.0f && local.y < m_Height;
}

int CHierarchyObject2D::TestPointInside(vec2 point)
{
    return ContainsPoint(point) ? POINT_TEST_INSIDE : POINT_TEST_OUTSIDE;
}

bool CHierarchyObject2D::Overlaps(const std::shared_ptr<CHierarchyObject2D>& other, bool all)
{
    if (!other)
        return false;
    for (const vec2& corner : other->GetGlobalRect()) {
        const vec2 local = GlobalToLocal(corner, true);
        const bool inside = local.x >= 0.0f && local.x < m_Width && local.y >= 0.0f && local.y < m_Height;
        if (all && !inside)
            return false;
        if (!all && inside)
            return true;
    }
    if (all)
        return true;
    for (const vec2& corner : GetGlobalRect()) {
        const vec2 local = other->GlobalToLocal(corner, true);
        if (local.x > 0.0f && local.x < other->GetWidth() && local.y > 0.0f && local.y < other->GetHeight())
            return true;
    }
    return false;
}

// --- Flights ---

bool CHierarchyObject2D::StartFlight(const vec2& start, const vec2& end, float value, bool global, int mode,
                                     std::shared_ptr<CObject2DFlight> flight)
{
    if (!flight)
        flight = std::make_shared<CObject2DFlight>();
    m_Flight = flight;
    const bool started = flight->Start(SelfAs<CHierarchyObject2D>(), start, end, value, global, mode);
    if (!started && m_Flight == flight)
        m_Flight.reset();
    return started;
}

bool CHierarchyObject2D::IsFlying() const
{
    return m_Flight && m_Flight->IsRunning();
}

bool CHierarchyObject2D::IsBusy(float&)
{
    return IsFlying();
}

float CHierarchyObject2D::GetFlightDuration() const
{
    return m_Flight ? m_Flight->GetDuration() : 0.0f;
}

void CHierarchyObject2D::StopFlight()
{
    std::shared_ptr<CObject2DFlight> flight = m_Flight;
    if (!flight)
        return;
    flight->Finish();
    // A handler of the finish may have started a new flight; that one stays.
    if (m_Flight == flight)
        m_Flight.reset();
}

void CHierarchyObject2D::FinishAnimations()
{
    if (IsFlying())
        StopFlight();
}

void CHierarchyObject2D::NotifyFlightFinished()
{
    FireTrigger("OnFlightFinished");
    OnFlightFinished();
}

} // namespace Kelvo
