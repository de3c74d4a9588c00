#include "game/hidden_object/HOProject.h"

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

std::shared_ptr<IHOProject> FindHOProject(const CHierarchyObject& object)
{
    return std::dynamic_pointer_cast<IHOProject>(object.GetOwnerProject());
}

} // namespace Kelvo
