#include "scenario/ZoomingRectangle.h"

#include "core/reflection/ClassDeclaration.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IScene2DProject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CZoomingRectangle, 0)

bool CZoomingRectangle::DeclareClass(CClassDeclaration<CZoomingRectangle>& c)
{
    using C = CZoomingRectangle;
    c.Group("Zooming options");
    c.Field<&RecordField<C, &C::m_Rect, &SZoomRectangle::m_AllowDeformation>>("Allow deformation");
    c.Group("");
    return true;
}

// Stored maps write "Allow deformation" only when it differs from this default.
CZoomingRectangle::CZoomingRectangle()
{
    m_Rect.m_AllowDeformation = false;
    m_Rect.m_AllowUserZooming = false;
}

void CZoomingRectangle::UpdateRect()
{
    auto scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
    const vec2 position = GetGlobalPosition();
    const vec2 topLeft = scene ? scene->ScreenToScene(position) : position;
    m_Rect.m_TopLeft = topLeft;
    m_Rect.m_BottomRight = topLeft + vec2{m_Width, m_Height};
    auto* project = dynamic_cast<IScene2DProject*>(GetOwnerProject().get());
    if (!scene || !project || !project->IsSceneDeformationOverridden())
        return;
    const vec2 own = scene->GetDefaultZoomRect().GetSize();
    if (own.y == 0.0f)
        return;
    SViewRect rect = m_Rect.GetRect();
    rect.FitAspect(own.x / own.y, false);
    m_Rect.SetRect(rect);
}

void CZoomingRectangle::PreloadResources(bool fromFile)
{
    CHierarchyObject2D::PreloadResources(fromFile);
    if (!fromFile)
        UpdateRect();
}

void CZoomingRectangle::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    UpdateRect();
}

void CZoomingRectangle::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    using C = CZoomingRectangle;
    CHierarchyObject2D::OnPropertyChanged(field);
    if (IsField<&C::m_Width>(field) || IsField<&C::m_Height>(field))
        UpdateRect();
    else if (IsField<&C::m_Rotation>(field))
        SetGlobalRotation(0.0f);
}

void CZoomingRectangle::OnTransformChanged()
{
    CHierarchyObject2D::OnTransformChanged();
    UpdateRect();
}

} // namespace Kelvo
