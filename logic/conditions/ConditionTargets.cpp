#include "logic/conditions/ConditionTargets.h"

#include "core/base/WeakServiceSlot.h"
#include "logic/actions/ItemTargets.h"

namespace Kelvo {

std::shared_ptr<CHierarchyObject> GetHeldItemV2Instance()
{
    std::shared_ptr<IItemV2Instances> instances = GetItemV2Instances();
    return instances ? instances->GetCurrentItemV2Instance() : nullptr;
}

void SetRunningHOScene(const std::shared_ptr<IRunningHOScene>& scenes)
{
    WeakServiceSlot<IRunningHOScene>() = scenes;
}

std::shared_ptr<CHierarchyObject> GetRunningHOInstance()
{
    std::shared_ptr<IRunningHOScene> scenes = WeakServiceSlot<IRunningHOScene>().lock();
    return scenes ? scenes->GetRunningHOInstance() : nullptr;
}

} // namespace Kelvo
