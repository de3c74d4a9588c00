#include "game/achievements/EventAchievement.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CEventAchievement, 0)

bool CEventAchievement::DeclareClass(CClassDeclaration<CEventAchievement>&)
{
    return true;
}

int32_t CEventAchievement::HandleEvent(const std::shared_ptr<CAchievementContainer>&, const SGameEvent& event)
{
    if (event.ObjectKind != GAME_EVENT_OBJECT_ACHIEVEMENT || event.Action != GAME_EVENT_COLLECT ||
        event.Subject.get() != this)
        return ACHIEVEMENT_STATUS_NOTHING;
    SetProgress(1.0f);
    return ACHIEVEMENT_STATUS_COMPLETED;
}

void CEventAchievement::Collect()
{
    if (IsCompleted())
        return;
    PostProjectMessage(GAME_EVENT_COLLECT, GAME_EVENT_OBJECT_ACHIEVEMENT, GetSelf(), kGameEventNoTime);
}

} // namespace Kelvo
