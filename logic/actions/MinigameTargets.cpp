#include "logic/actions/MinigameTargets.h"

#include "core/hierarchy/HierarchyObject.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

bool StartNextMinigameStage(CHierarchyObject& staged, IStageList& stages)
{
    const std::vector<std::shared_ptr<CHierarchyObject>> list = stages.GetStages();
    for (size_t i = 0; i < list.size(); ++i) {
        auto stage = TargetAs<IMinigameControl>(list[i], "CBaseMinigame");
        if (!stage)
            continue;
        if (stage->IsActive())
            return false;
        if (stage->IsFinished())
            continue;
        staged.FireActionList("OnStageStarted_" + std::to_string(i + 1));
        stage->StartMinigame();
        return true;
    }
    return false;
}

bool ResetHOInstancesOfHierarchy(const std::shared_ptr<IHierarchy>& map)
{
    bool any = false;
    for (const auto& object : ObjectsOfClassInMap(map, "CHOInstance")) {
        if (auto scene = std::dynamic_pointer_cast<IResettableScene>(object)) {
            scene->Reset();
            any = true;
        }
    }
    return any;
}

} // namespace Kelvo
