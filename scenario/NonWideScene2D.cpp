#include "scenario/NonWideScene2D.h"

#include "core/reflection/ClassDeclaration.h"
#include "scenario/IScene2DProject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CNonWideScene2D, 0)

bool CNonWideScene2D::DeclareClass(CClassDeclaration<CNonWideScene2D>& c)
{
    using C = CNonWideScene2D;
    using R = SZoomRectangle;
    c.Group("Visible rect");
    c.Field<&RecordField<C, &C::m_Rect, &R::m_TopLeft>>("Top left");
    c.Field<&RecordField<C, &C::m_Rect, &R::m_BottomRight>>("Bottom right");
    c.Field<&RecordField<C, &C::m_Rect, &R::m_AllowDeformation>>("Allow deformation");
    c.Field<&RecordField<C, &C::m_Rect, &R::m_StartPositionAlign>>("Start position align");
    c.Group("Zooming options");
    c.Field<&RecordField<C, &C::m_Rect, &R::m_MaxZoom>>("Max zoom").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&RecordField<C, &C::m_Rect, &R::m_MaxZoomFactor>>("Max zoom factor");
    c.Field<&RecordField<C, &C::m_Rect, &R::m_AllowUserDragging>>("Allow user dragging");
    c.Field<&RecordField<C, &C::m_Rect, &R::m_AllowUserZooming>>("Allow user zooming");
    c.Group("");
    return true;
}

bool CNonWideScene2D::IsDeformationAllowed()
{
    IScene2DProject* project = GetScene2DProject();
    return (project && project->IsSceneDeformationOverridden()) || CBaseScene2D::IsDeformationAllowed();
}

} // namespace Kelvo
