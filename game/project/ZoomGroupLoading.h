// Loading a close-up map into a zoom group of another map, shared by the
// game contents' locations and the strategy guide. The zoom group's class
// lives below the project and is reached by its name and fields.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;

// A new zoom group of that name in the map, under the parent (the map's top
// without one), holding the file's objects and naming the file; empty, with
// nothing loaded, when the map makes no zoom group.
std::shared_ptr<CHierarchyObject> LoadZoomGroup(IHierarchy& map, const std::string& name,
                                                const std::shared_ptr<CHierarchyObject>& parent,
                                                const std::string& fileName);
// The close-up file a zoom group holds.
std::string GetZoomGroupFile(const std::shared_ptr<CHierarchyObject>& group);

} // namespace Kelvo
