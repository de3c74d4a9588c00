// The project's maps by node, for the objects below the project that need a
// location's or a close-up's map (switchers, conditions). The project
// implements it; users cast their project to it.
#pragma once

#include <memory>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;

// The map a project node names, loaded when needed.
class IHierarchyInstanceSource
{
public:
    virtual ~IHierarchyInstanceSource() = default;
    // Empty when the node names no map that can be had.
    virtual std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) = 0;
};

} // namespace Kelvo
