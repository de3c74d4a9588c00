#include "game/objects/SwitcherProject.h"

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

std::shared_ptr<IHierarchy> GetNodeHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node)
{
    for (std::shared_ptr<CHierarchyObject> object = node; object; object = object->GetParent())
        if (auto* project = dynamic_cast<IHierarchyInstanceSource*>(object.get()))
            return project->GetHierarchyInstance(node);
    if (auto* project = dynamic_cast<IHierarchyInstanceSource*>(node ? node->GetOwnerProject().get() : nullptr))
        return project->GetHierarchyInstance(node);
    return {};
}

} // namespace Kelvo
