#include "logic/actions/CustomAction.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ActionProbe.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCustomAction, 0)
KELVO_REGISTER_CLASS(CTriggerAction, 0)

bool CCustomAction::DeclareClass(CClassDeclaration<CCustomAction>& c)
{
    using C = CCustomAction;
    c.EventField("OnTrigger");
    c.Flag<&C::m_ObjectFlags, CUSTOM_ACTION_FLAG_ONLY_ONCE>("Only Once");
    c.Flag<&C::m_ObjectFlags, CUSTOM_ACTION_FLAG_WAS_EXECUTED>("Was executed");
    return true;
}

bool CCustomAction::Trigger(bool probing)
{
    const bool onlyOnce = (m_ObjectFlags & CUSTOM_ACTION_FLAG_ONLY_ONCE) != 0;
    if (onlyOnce && (m_ObjectFlags & CUSTOM_ACTION_FLAG_WAS_EXECUTED))
        return false;
    const bool result = FireActionList("OnTrigger");
    if (!probing && onlyOnce)
        m_ObjectFlags |= CUSTOM_ACTION_FLAG_WAS_EXECUTED;
    return result;
}

bool CTriggerAction::DeclareClass(CClassDeclaration<CTriggerAction>& c)
{
    using C = CTriggerAction;
    c.Field<&C::m_CustomAction>("Custom action").Describe("Select a CustomAction to be fired by this action.");
    return true;
}

bool CTriggerAction::Execute()
{
    std::shared_ptr<CCustomAction> custom = m_CustomAction.Get();
    return custom && custom->Trigger(IsActionProbeMode());
}

bool CTriggerAction::ExecuteProbe()
{
    return CTriggerAction::Execute();
}

} // namespace Kelvo
