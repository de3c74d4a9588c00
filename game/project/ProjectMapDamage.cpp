#include "game/project/ProjectMapDamage.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/Project.h"

namespace Kelvo {

EMapDamage GetNodeMapDamage(CProject& project, const std::shared_ptr<CProject_Hierarchy>& node)
{
    std::shared_ptr<IHierarchy> map = node ? project.GetHierarchyInstance(node) : nullptr;
    return map ? GetMapLoadDamage(*map) : EMapDamage::None;
}

bool RefusesDamagedMap(CProject& project, const std::shared_ptr<CProject_Hierarchy>& node)
{
    const EMapDamage damage = GetNodeMapDamage(project, node);
    if (damage == EMapDamage::None)
        return false;
    Log("project: the map \"%s\" of \"%s\" is %s; the switch to it is not made", node->GetFileName().c_str(),
        node->GetName().c_str(), DescribeMapDamage(damage));
    return true;
}

bool IsStartupMapDamaged(CProject& project)
{
    return GetNodeMapDamage(project, project.GetStartupHierarchy()) != EMapDamage::None;
}

} // namespace Kelvo
