#include "logic/actions/LogDebugInfoAction.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLogDebugInfoAction, 0)

bool CLogDebugInfoAction::DeclareClass(CClassDeclaration<CLogDebugInfoAction>& c)
{
    using C = CLogDebugInfoAction;
    c.Field<&C::m_LogLevel>("Log level").Describe("An arbitrary number to be associated with the log message.");
    c.Field<&C::m_LogText>("Log text").Describe("Message text to be logged, when this action is invoked.");
    return true;
}

bool CLogDebugInfoAction::Execute()
{
    return true;
}

} // namespace Kelvo
