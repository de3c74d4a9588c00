#include "scenario/TapIndicator.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CTapIndicator, 0)

bool CTapIndicator::DeclareClass(CClassDeclaration<CTapIndicator>& c)
{
    using C = CTapIndicator;
    c.Field<&C::m_EndEventSource>("End event source");
    c.EventField("OnPlay");
    c.Function("OnTargetEnd", &C::OnTargetEnd);
    return true;
}

CTapIndicator::CTapIndicator() = default;

CTapIndicator::~CTapIndicator() = default;

void CTapIndicator::Play()
{
    FireActionList("OnPlay");
}

void CTapIndicator::OnTargetEnd()
{
    m_Finished = true;
}

void CTapIndicator::BindEndEvent()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        return;
    auto source = std::dynamic_pointer_cast<CHierarchyObject>(m_EndEventSource.Get());
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    if (!source || !self) {
        m_Finished = true;
        return;
    }
    // Made at run time only; the map keeps no record of it.
    if (!source->ConnectTriggerOnce("OnEnd", self, "OnTargetEnd") &&
        !source->ConnectTriggerOnce("OnStop", self, "OnTargetEnd"))
        m_Finished = true;
}

void CTapIndicator::OnLoad()
{
    CHierarchyObject2D::OnLoad();
    BindEndEvent();
}

void CTapIndicator::Update(float seconds)
{
    CHierarchyObject2D::Update(seconds);
    if (!m_Finished)
        return;
    // The parent's update walk holds the indicator while it runs here.
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->RemoveObject(GetSelf());
}

} // namespace Kelvo
