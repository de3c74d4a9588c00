#include "tests/game/chat/ChatTestSupport.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CChatTestCondition, 0)

bool CChatTestCondition::DeclareClass(CClassDeclaration<CChatTestCondition>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CChatConditionProbe, 0)

bool CChatConditionProbe::DeclareClass(CClassDeclaration<CChatConditionProbe>&)
{
    return true;
}

bool CChatConditionProbe::Fire()
{
    ObjectsJournal().push_back(GetName() + (m_Condition && m_Condition->Check() ? " holds" : " fails"));
    return true;
}

} // namespace Kelvo::test
