#include "game/achievements/AchievementsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementContainer.h"
#include "game/achievements/AchievementItemPanel.h"
#include "game/achievements/BasicAchievement.h"
#include "game/achievements/EventAchievement.h"
#include "game/achievements/FinishAchievements.h"
#include "game/achievements/FinishGameAchievement.h"

namespace Kelvo {

void InstallAchievements()
{
    AddEngineClasses({
        &CAchievement::GetStaticTypeInfo,
        &CAchievementContainer::GetStaticTypeInfo,
        &CAchievementItemPanel::GetStaticTypeInfo,
        &CFinishGameAchievement::GetStaticTypeInfo,
        &CFinishMiniGameAchievement::GetStaticTypeInfo,
        &CFinishHiddenObjectAchievement::GetStaticTypeInfo,
        &CFinishHOMiniGameAchievement::GetStaticTypeInfo,
        &CBasicAchievement::GetStaticTypeInfo,
        &CEventAchievement::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
