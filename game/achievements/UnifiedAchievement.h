// One achievement over every outside service that knows it: queries go to
// the first service's achievement, progress and refreshes to all of them.
#pragma once

#include "core/engine/interface/IAchievementServices.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class UnifiedAchievement : public IAchievement
{
public:
    UnifiedAchievement() = default;
    // Each service achievement goes back to the manager that made it.
    ~UnifiedAchievement() override;
    UnifiedAchievement(const UnifiedAchievement&) = delete;
    UnifiedAchievement& operator=(const UnifiedAchievement&) = delete;

    // False for an empty list: the object then must not be used.
    bool Init(std::vector<std::shared_ptr<IAchievement>> achievements);

    void GetManager(std::shared_ptr<IAchievementManager>& manager) override;
    std::string GetIdentifier() override;
    bool IsHidden() override;
    bool IsCompleted() override;
    void Refresh() override;
    void SetProgress(float progress) override;
    float GetProgress() override;

private:
    std::vector<std::shared_ptr<IAchievement>> m_Achievements;
};

} // namespace Kelvo
