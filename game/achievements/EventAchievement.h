// An achievement completed by a script: collecting it posts an Achievement /
// Collect game event about it, and the event completes it when the container
// delivers it, a frame later.
#pragma once

#include "game/achievements/Achievement.h"
#include "logic/actions/GuideTargets.h"

namespace Kelvo {

class CEventAchievement : public CAchievement, public ICollectableAchievement
{
    KELVO_DECLARE_CLASS(CEventAchievement, CAchievement)

public:
    int32_t HandleEvent(const std::shared_ptr<CAchievementContainer>& container, const SGameEvent& event) override;
    // Nothing when it is completed already.
    void Collect() override;
};

} // namespace Kelvo
