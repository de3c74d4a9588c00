#include "minigames/library/minigames_xi/match_many/MMMeterScenario.h"

#include "scenario/Scenario.h"

namespace Kelvo {

void PoseScenarioAtRatio(const std::shared_ptr<CScenario>& scenario, float ratio)
{
    if (!scenario)
        return;
    scenario->EvaluateAtTime(scenario->UpdateDuration() * ratio);
}

} // namespace Kelvo
