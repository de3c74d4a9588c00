#include "logic/actions/CallActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCallFunctionAction, 0)
KELVO_REGISTER_CLASS(CSendValueAction, 0)

bool CCallFunctionAction::DeclareClass(CClassDeclaration<CCallFunctionAction>& c)
{
    using C = CCallFunctionAction;
    c.Field<&C::m_Object>("Object");
    c.Field<&C::m_Function>("Function").Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CCallFunctionAction::Execute()
{
    std::shared_ptr<CHierarchyObject> object = m_Object.Get();
    return object && CallReflectedFunction(*object, m_Function, LockSelf());
}

bool CSendValueAction::DeclareClass(CClassDeclaration<CSendValueAction>& c)
{
    using C = CSendValueAction;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Value>("Value");
    return true;
}

bool CSendValueAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Target.Get();
    Function<void(std::string)> receiver;
    if (target && target->BindFunction("ReceiveCustomValue", receiver)) {
        // The receiver gets its own copy: it may change the action's fields.
        std::string value = m_Value;
        SEventCallInfo record{LockSelf(), nullptr};
        void* arguments[] = {&record, &value};
        receiver.Invoke(2, arguments);
    }
    return true;
}

bool CSendValueAction::ProbeConditions()
{
    return false;
}

} // namespace Kelvo
