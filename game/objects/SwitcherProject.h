// What a hierarchy switcher and a current-location notifier ask of the
// project, which lives on a higher floor. They find the project through the
// objects themselves: a node's ancestors, and the project of a map. A
// project that does not answer leaves their fallbacks in force.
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

// The map of a project node: asked of the first of the node and its
// ancestors that can answer, else of the project of the node's own map.
// Empty when none answers.
std::shared_ptr<IHierarchy> GetNodeHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node);

// The two-tap setting of the object the project tracks.
class ITapPreviewSetting
{
public:
    virtual ~ITapPreviewSetting() = default;
    // True when the project tracks no object.
    virtual bool IsTapPreviewOn() = 0;
};

} // namespace Kelvo
