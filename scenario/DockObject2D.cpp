#include "scenario/DockObject2D.h"

#include "core/reflection/ClassDeclaration.h"
#include "scenario/BaseScene2D.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CDockObject2D, 0)

namespace {

// Closer than this the dock counts as in place; rounding in the global
// position must not make it move again at every recomputation.
constexpr float kInPlace = 1.0e-3f;

float AlignedOffset(float freeSpace, int32_t align, int32_t centre, int32_t far)
{
    if (align == centre)
        return freeSpace * 0.5f;
    if (align == far)
        return freeSpace;
    return 0.0f;
}

} // namespace

bool CDockObject2D::DeclareClass(CClassDeclaration<CDockObject2D>& c)
{
    using C = CDockObject2D;
    c.Field<&C::m_HorizontalAlign>("Horizontal Align").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_VerticalAlign>("Vertical Align").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CDockObject2D::CDockObject2D() = default;

CDockObject2D::~CDockObject2D() = default;

vec2 CDockObject2D::DockPointIn(const CBaseScene2D& scene) const
{
    // The rectangle in force: a scene held to an external zooming rectangle
    // keeps its docks at that rectangle's edges.
    const SZoomRectangle& rect = scene.ResolveZoomRect();
    const vec2 freeSpace = rect.GetSize() - vec2{m_Width, m_Height};
    return rect.m_TopLeft + vec2{AlignedOffset(freeSpace.x, m_HorizontalAlign, DOCK_HORIZONTAL_CENTRE, DOCK_RIGHT),
                                 AlignedOffset(freeSpace.y, m_VerticalAlign, DOCK_VERTICAL_CENTRE, DOCK_BOTTOM)};
}

bool CDockObject2D::ComputeDockPoint(vec2& out) const
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    if (!scene)
        return false;
    out = DockPointIn(*scene);
    return true;
}

void CDockObject2D::ApplyDock()
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    if (!scene)
        return;
    const vec2 target = scene->SceneToScreen(DockPointIn(*scene));
    const vec2 offset = target - GetGlobalPosition();
    if (std::fabs(offset.x) <= kInPlace && std::fabs(offset.y) <= kInPlace)
        return;
    SetGlobalPosition(target);
    // Recomputed now, so whoever asked for the transform gets the docked one;
    // the nested application finds the dock in place and stops.
    GetWorldMatrix();
}

void CDockObject2D::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    ApplyDock();
}

void CDockObject2D::PreloadResources(bool fromFile)
{
    CHierarchyObject2D::PreloadResources(fromFile);
    if (!fromFile)
        ApplyDock();
}

void CDockObject2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CDockObject2D;
    CHierarchyObject2D::OnPropertyChanged(field);
    if (IsField<&C::m_HorizontalAlign>(field) || IsField<&C::m_VerticalAlign>(field))
        ApplyDock();
}

void CDockObject2D::OnTransformChanged()
{
    CHierarchyObject2D::OnTransformChanged();
    ApplyDock();
}

} // namespace Kelvo
