#include "game/chat/ChatsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/chat/Chat.h"
#include "game/chat/ChatActions.h"
#include "game/chat/ChatPanel.h"

namespace Kelvo {

void InstallChats()
{
    AddEngineClasses({
        &CChat::GetStaticTypeInfo,
        &CChatState::GetStaticTypeInfo,
        &CChatOption::GetStaticTypeInfo,
        &CChatPanel::GetStaticTypeInfo,
        &CInvokeChatAction::GetStaticTypeInfo,
        &CIsChatStateReachedCondition::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
