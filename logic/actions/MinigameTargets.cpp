#include "logic/actions/MinigameTargets.h"

#include "core/hierarchy/HierarchyObject.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

bool StartNextMinigameStage(CHierarchyObject& staged, IStageList& stages)
{
    const std::vector<std::shared_ptr<CHierarchyObject>> list = stages.GetStages();
    std::vector<std::shared_ptr<IMinigameControl>> controls;
    for (const auto& stage : list)
        controls.push_back(TargetAs<IMinigameControl>(stage, "CBaseMinigame"));
    // A running stage anywhere in the list holds the next one back.
    for (const auto& stage : controls)
        if (stage && stage->IsActive())
            return false;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i] || controls[i]->IsFinished())
            continue;
        staged.FireActionList("OnStageStarted_" + std::to_string(i + 1));
        controls[i]->StartMinigame();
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
