#include "game/achievements/UnifiedAchievement.h"

#include <utility>

namespace Kelvo {

UnifiedAchievement::~UnifiedAchievement()
{
    for (const std::shared_ptr<IAchievement>& achievement : m_Achievements) {
        std::shared_ptr<IAchievementManager> manager;
        achievement->GetManager(manager);
        if (manager)
            manager->ReleaseAchievement(achievement);
    }
}

bool UnifiedAchievement::Init(std::vector<std::shared_ptr<IAchievement>> achievements)
{
    if (achievements.empty())
        return false;
    m_Achievements = std::move(achievements);
    return true;
}

void UnifiedAchievement::GetManager(std::shared_ptr<IAchievementManager>& manager)
{
    m_Achievements.front()->GetManager(manager);
}

std::string UnifiedAchievement::GetIdentifier()
{
    return m_Achievements.front()->GetIdentifier();
}

bool UnifiedAchievement::IsHidden()
{
    return m_Achievements.front()->IsHidden();
}

bool UnifiedAchievement::IsCompleted()
{
    return m_Achievements.front()->IsCompleted();
}

void UnifiedAchievement::Refresh()
{
    for (const std::shared_ptr<IAchievement>& achievement : m_Achievements)
        achievement->Refresh();
}

void UnifiedAchievement::SetProgress(float progress)
{
    for (const std::shared_ptr<IAchievement>& achievement : m_Achievements)
        achievement->SetProgress(progress);
}

float UnifiedAchievement::GetProgress()
{
    return m_Achievements.front()->GetProgress();
}

} // namespace Kelvo
