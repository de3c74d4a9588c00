#include "logic/actions/ViewZoomActions.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBlockZoomingAction, 0)
KELVO_REGISTER_CLASS(CUnblockZoomingAction, 0)
KELVO_REGISTER_CLASS(CUnzoomAction, 0)
KELVO_REGISTER_CLASS(CZoomToPointAction, 0)

namespace {

template <class C>
void DeclareTargetScene(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_Target>("Target").Describe("The scene to apply the zoom to.");
}

template <class C>
void DeclareTime(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_Time>("Time").Describe("Duration of the zooming effect.");
}

template <class C>
void DeclareBlockZooming(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_BlockZooming>("Block zooming")
        .Describe("When selected, zooming will be disabled after the animation ends.");
}

bool LockScene(const reference_ptr<CBaseScene2D>& target, bool locked)
{
    std::shared_ptr<CBaseScene2D> scene = target.Get();
    if (!scene)
        return false;
    scene->SetUserInputLocked(locked);
    return true;
}

} // namespace

bool CBlockZoomingAction::DeclareClass(CClassDeclaration<CBlockZoomingAction>& c)
{
    DeclareTargetScene(c);
    return true;
}

bool CBlockZoomingAction::Execute()
{
    return LockScene(m_Target, true);
}

bool CUnblockZoomingAction::DeclareClass(CClassDeclaration<CUnblockZoomingAction>& c)
{
    DeclareTargetScene(c);
    return true;
}

bool CUnblockZoomingAction::Execute()
{
    return LockScene(m_Target, false);
}

bool CUnzoomAction::DeclareClass(CClassDeclaration<CUnzoomAction>& c)
{
    DeclareTargetScene(c);
    DeclareTime(c);
    DeclareBlockZooming(c);
    return true;
}

bool CUnzoomAction::Execute()
{
    std::shared_ptr<CBaseScene2D> scene = m_Target.Get();
    if (!scene)
        return false;
    scene->ResetZoom(m_Time);
    if (m_BlockZooming)
        scene->SetUserInputLocked(true);
    return true;
}

bool CZoomToPointAction::DeclareClass(CClassDeclaration<CZoomToPointAction>& c)
{
    DeclareTargetScene(c);
    c.Field<&CZoomToPointAction::m_Position>("Position")
        .Describe("Select a position on the screen that should be in the center after zooming.");
    DeclareTime(c);
    DeclareBlockZooming(c);
    return true;
}

bool CZoomToPointAction::Execute()
{
    std::shared_ptr<CBaseScene2D> scene = m_Target.Get();
    if (!scene)
        return false;
    scene->ZoomToMax(m_Position, m_Time);
    if (m_BlockZooming)
        scene->SetUserInputLocked(true);
    return true;
}

} // namespace Kelvo
