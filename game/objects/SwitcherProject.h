// What a hierarchy switcher asks of the project, which lives on a higher
// floor. The switcher finds the project through the objects themselves: the
// target node's ancestors, and the project of its own map. A project that
// does not answer leaves the switcher's fallback in force.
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

// The two-tap setting of the object the project tracks.
class ITapPreviewSetting
{
public:
    virtual ~ITapPreviewSetting() = default;
    // True when the project tracks no object.
    virtual bool IsTapPreviewOn() = 0;
};

} // namespace Kelvo
