#include "logic/conditions/Condition.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCondition, CLASS_FLAG_CONDITION)

bool CCondition::DeclareClass(CClassDeclaration<CCondition>& c)
{
    using C = CCondition;
    // Lives in the flag word, so it is saved and loaded with the object.
    c.Flag<&C::m_ObjectFlags, CONDITION_FLAG_REVERSE>("Reverse");
    return true;
}

bool CCondition::Check()
{
    const bool answer = Evaluate();
    return IsReversed() ? !answer : answer;
}

bool CCondition::MatchesProbe()
{
    return false;
}

bool CCondition::Evaluate()
{
    return FailsBothWays();
}

} // namespace Kelvo
