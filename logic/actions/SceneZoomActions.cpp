#include "logic/actions/SceneZoomActions.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSetZoomingRectangleAction, 0)
KELVO_REGISTER_CLASS(CEnsureSceneZoomAction, 0)

std::shared_ptr<CBaseScene2D> ResolveTargetScene(const CHierarchyObject& action,
                                                 const reference_ptr<CBaseScene2D>& target)
{
    if (std::shared_ptr<CBaseScene2D> scene = target.Get())
        return scene;
    return std::dynamic_pointer_cast<CBaseScene2D>(action.GetParentScene());
}

bool CSetZoomingRectangleAction::DeclareClass(CClassDeclaration<CSetZoomingRectangleAction>& c)
{
    using C = CSetZoomingRectangleAction;
    c.Field<&C::m_TargetScene>("Target Scene");
    c.Field<&C::m_Rectangle>("ZoomingRectangle to set");
    c.Field<&C::m_Time>("Time of action");
    return true;
}

bool CEnsureSceneZoomAction::DeclareClass(CClassDeclaration<CEnsureSceneZoomAction>& c)
{
    using C = CEnsureSceneZoomAction;
    c.Field<&C::m_TargetScene>("Target Scene");
    c.Field<&C::m_ZoomFactor>("Zoom Factor");
    c.Field<&C::m_Time>("Time");
    c.Field<&C::m_ZoomShouldBeGreater>("Zoom Should Be Greater")
        .Describe("If checked zooming will be performed if actual scene have factor less than Zoom Factor "
                  "property, otherwise if greater");
    return true;
}

bool CSetZoomingRectangleAction::Execute()
{
    std::shared_ptr<CBaseScene2D> scene = ResolveTargetScene(*this, m_TargetScene);
    if (!scene)
        return false;
    scene->SetZoomingRectangle(m_Rectangle.Get(), m_Time);
    return true;
}

bool CEnsureSceneZoomAction::Execute()
{
    std::shared_ptr<CBaseScene2D> scene = ResolveTargetScene(*this, m_TargetScene);
    if (!scene)
        return false;
    const SZoomRectangle& zoom = scene->ResolveZoomRect();
    const float current = zoom.GetSize().y / scene->GetViewportSize().y;
    if (m_ZoomShouldBeGreater == (m_ZoomFactor < current))
        return true;
    scene->ZoomTo(zoom.GetRect().GetCentre(), m_Time, {m_ZoomFactor, m_ZoomFactor}, true);
    return true;
}

} // namespace Kelvo
