#include "game/map/SuddenZoom.h"

#include "core/reflection/ClassDeclaration.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IScene2DProject.h"
#include "scenario/WideScene2D.h"
#include "widgets/input/ActiveWidgetsFilter.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSuddenZoom, 0)

namespace {

constexpr const char* kScenarioEnd = "OnScenarioEnd";

} // namespace

bool CSuddenZoom::DeclareClass(CClassDeclaration<CSuddenZoom>& c)
{
    using C = CSuddenZoom;
    c.Field<&C::m_ZoomingPoint>("Zooming Point");
    c.Field<&C::m_Magnification>("Magnification");
    c.Field<&C::m_Scenario>("Sudden Zoom Scenario");
    c.EventField("OnEnd");
    c.Function(kScenarioEnd, &C::OnScenarioEnd);
    c.Trigger("OnEnd");
    return true;
}

CSuddenZoom::CSuddenZoom() = default;
CSuddenZoom::~CSuddenZoom() = default;

std::shared_ptr<CBaseScene2D> CSuddenZoom::FindOutermostScene() const
{
    std::shared_ptr<CBaseScene2D> outermost;
    for (std::shared_ptr<CHierarchyObject> object = GetParent(); object; object = object->GetParent())
        if (auto scene = std::dynamic_pointer_cast<CBaseScene2D>(object))
            outermost = scene;
    return outermost;
}

bool CSuddenZoom::Start()
{
    if (m_Running)
        return false;
    std::shared_ptr<CBaseScene2D> scene = FindOutermostScene();
    if (!scene)
        return false;
    std::shared_ptr<CScenario> scenario = m_Scenario.Get();
    if (!scenario)
        return false;

    // Running before the scenario plays: one that ends at once ends the zoom
    // through OnScenarioEnd, which must find the input to give back.
    m_SavedOffset = scene->GetViewportOffset();
    m_SavedSize = scene->GetViewportSize();
    m_Running = true;
    m_Scene = scene;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetRequestVisible(kCursorPriority, false);
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->AddBlockedClass("CWidget", kFilterKey);

    scenario->ConnectTriggerOnce("OnEnd", GetSelf(), kScenarioEnd);
    scenario->Play();
    return true;
}

vec2 CSuddenZoom::ZoomPoint(const CBaseScene2D& scene) const
{
    vec2 point{0.0f, 0.0f};
    if (dynamic_cast<const CWideScene2D*>(&scene)) {
        const auto* project = dynamic_cast<const IScene2DProject*>(GetOwnerProject().get());
        if (project && !project->IsWidescreenActive())
            point.x = -kNarrowProjectShift;
    }
    return point + m_ZoomingPoint;
}

void CSuddenZoom::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    if (!m_Running)
        return;
    if (std::shared_ptr<CBaseScene2D> scene = m_Scene.lock())
        scene->ZoomTo(ZoomPoint(*scene), 0.0f, {m_Magnification, m_Magnification}, false);
}

void CSuddenZoom::OnScenarioEnd()
{
    if (std::shared_ptr<CScenario> scenario = m_Scenario.Get())
        scenario->DisconnectTrigger("OnEnd", GetSelf(), kScenarioEnd);
    if (std::shared_ptr<CBaseScene2D> scene = m_Scene.lock()) {
        scene->SetViewportOffset(m_SavedOffset);
        scene->SetViewportSize(m_SavedSize);
    }
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->RemoveRequest(kCursorPriority);
    if (IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter())
        filter->ClearEntry(kFilterKey);
    m_Running = false;
    FireTrigger("OnEnd");
    FireActionList("OnEnd");
}

} // namespace Kelvo
