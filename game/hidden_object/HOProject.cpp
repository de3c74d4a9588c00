#include "game/hidden_object/HOProject.h"

#include "core/hierarchy/HierarchyObject.h"
#include "logic/actions/ObjectStateTargets.h"

namespace Kelvo {

std::shared_ptr<IHOProject> FindHOProject(const CHierarchyObject& object)
{
    return std::dynamic_pointer_cast<IHOProject>(object.GetOwnerProject());
}

bool IsPlayingExtras(const CHierarchyObject& object)
{
    constexpr int32_t kExtrasContent = 2;
    auto holder = std::dynamic_pointer_cast<IGameContentHolder>(object.GetOwnerProject());
    int32_t type = 0;
    return holder && holder->GetCurrentContentType(type) && type == kExtrasContent;
}

} // namespace Kelvo
