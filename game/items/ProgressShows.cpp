#include "game/items/ProgressShows.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "scenario/Scenario.h"

#include <cmath>

namespace Kelvo {

float ClampProgress(float progress)
{
    if (!(progress > 0.0f))
        return 0.0f;
    return progress < 1.0f ? progress : 1.0f;
}

float ScenarioLength(const reference_ptr<CScenario>& scenario)
{
    // Asked of the tracks: a scenario that never played has no length stored yet.
    std::shared_ptr<CScenario> resolved = scenario.Get();
    return resolved ? resolved->UpdateDuration() : 0.0f;
}

void PoseScenarioAt(const reference_ptr<CScenario>& scenario, float progress)
{
    std::shared_ptr<CScenario> resolved = scenario.Get();
    if (!resolved)
        return;
    const float time = resolved->UpdateDuration() * ClampProgress(progress);
    resolved->SetTime(time);
    resolved->EvaluateAtTime(time);
}

void BlendTargetColor(const std::shared_ptr<CHierarchyObject>& target, const color& start, const color& end,
                      float progress)
{
    auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(target);
    if (!object)
        return;
    const float p = ClampProgress(progress);
    auto blend = [p](float from, float to) { return from + p * (to - from); };
    object->SetColor({blend(start.r, end.r), blend(start.g, end.g), blend(start.b, end.b), blend(start.a, end.a)});
}

} // namespace Kelvo
