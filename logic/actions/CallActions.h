// Actions that reach another object by the name of one of its reflected
// functions: a call without arguments, or a text value sent to the object's
// "ReceiveCustomValue".
#pragma once

#include "core/reflection/ReflectedCall.h"
#include "logic/actions/ActionLogic.h"

#include <string>

namespace Kelvo {

class CCallFunctionAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CCallFunctionAction, CActionLogic)

public:
    // True when the call was made; false when the object or the function is missing.
    bool Execute() override;

private:
    reference_ptr<CHierarchyObject> m_Object;
    std::string m_Function;
};

class CSendValueAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSendValueAction, CActionLogic)

public:
    // True also when there is no target or it takes no value.
    bool Execute() override;
    // Never a probe hit by its conditions alone.
    bool ProbeConditions() override;

private:
    reference_ptr<CHierarchyObject> m_Target;
    std::string m_Value;
};

} // namespace Kelvo
