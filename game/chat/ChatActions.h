// How scripts reach chats: an action that starts one, and a condition that
// asks whether a chat state was ever shown.
#pragma once

#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "game/chat/Chat.h"
#include "logic/actions/ActionLogic.h"
#include "logic/conditions/Condition.h"

namespace Kelvo {

// Starts "Target Chat" from its starting state, also when it is on show.
class CInvokeChatAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CInvokeChatAction, CActionLogic)

public:
    bool Execute() override;

private:
    reference_ptr<CChat> m_TargetChat;
};

// Holds once "Target State" has been shown; nothing clears that.
class CIsChatStateReachedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsChatStateReachedCondition, CCondition)

protected:
    bool Evaluate() override;

private:
    reference_ptr<CChatState> m_TargetState;
};

} // namespace Kelvo
