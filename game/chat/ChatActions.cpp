#include "game/chat/ChatActions.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CInvokeChatAction, 0)
KELVO_REGISTER_CLASS(CIsChatStateReachedCondition, 0)

bool CInvokeChatAction::DeclareClass(CClassDeclaration<CInvokeChatAction>& c)
{
    c.Field<&CInvokeChatAction::m_TargetChat>("Target Chat");
    return true;
}

bool CInvokeChatAction::Execute()
{
    std::shared_ptr<CChat> chat = m_TargetChat.Get();
    return chat && chat->Start();
}

bool CIsChatStateReachedCondition::DeclareClass(CClassDeclaration<CIsChatStateReachedCondition>& c)
{
    c.Field<&CIsChatStateReachedCondition::m_TargetState>("Target State");
    return true;
}

bool CIsChatStateReachedCondition::Evaluate()
{
    std::shared_ptr<CChatState> state = m_TargetState.Get();
    return state && state->IsReached();
}

} // namespace Kelvo
