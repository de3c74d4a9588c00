#include "logic/actions/SuddenZoomActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ZoomTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSuddenZoomAction, 0)
KELVO_REGISTER_CLASS(CStartSuddenZoomAction, 0)

namespace {

// Written the negated way so that a NaN is raised too.
float UsableZoomTime(float time)
{
    return time >= CSuddenZoomAction::kShortestZoomTime ? time : CSuddenZoomAction::kShortestZoomTime;
}

} // namespace

bool CSuddenZoomAction::DeclareClass(CClassDeclaration<CSuddenZoomAction>& c)
{
    using C = CSuddenZoomAction;
    c.Field<&C::m_ZoomTarget>("Zoom target");
    c.Field<&C::m_StartScale>("Start scale");
    c.Field<&C::m_EndScale>("End scale");
    c.Field<&C::m_ZoomTime>("Zoom time");
    return true;
}

bool CSuddenZoomAction::Execute()
{
    if (!m_ZoomTarget.Get())
        return false;
    m_Running = true;
    m_ZoomTime = UsableZoomTime(m_ZoomTime);
    m_Elapsed = 0.0f;
    return true;
}

void CSuddenZoomAction::Update(float seconds)
{
    CActionLogic::Update(seconds);
    if (!m_Running)
        return;
    std::shared_ptr<CHierarchyObject2D> target = m_ZoomTarget.Get();
    if (!target) {
        // The target went away mid-animation: nothing is left to scale.
        m_Running = false;
        return;
    }
    // An edit may have lowered "Zoom time" since the firing.
    const float duration = UsableZoomTime(m_ZoomTime);
    m_Elapsed += seconds;
    if (m_Elapsed >= duration) {
        m_Running = false;
        m_Elapsed = duration;
    }
    const float t = m_Elapsed / duration;
    target->SetScale(m_StartScale + (m_EndScale - m_StartScale) * t);
}

bool CStartSuddenZoomAction::DeclareClass(CClassDeclaration<CStartSuddenZoomAction>& c)
{
    c.Field<&CStartSuddenZoomAction::m_Target>("Target");
    return true;
}

bool CStartSuddenZoomAction::Execute()
{
    auto suddenZoom = TargetAs<ISuddenZoomStarter>(m_Target.Get(), "CSuddenZoom");
    return suddenZoom && suddenZoom->Start();
}

} // namespace Kelvo
