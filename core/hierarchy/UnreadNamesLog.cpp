#include "core/hierarchy/UnreadNamesLog.h"

#include "core/base/Log.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/UnreadNames.h"

namespace Kelvo {

std::string StoredObjectPath(const std::shared_ptr<CHierarchyObject>& parent, const std::string& name)
{
    std::string path = name;
    // Bounded as the stored trees are, should a parent chain ever loop.
    int depth = 0;
    for (std::shared_ptr<CHierarchyObject> above = parent; above && depth < 1024; above = above->GetParent(), ++depth)
        path = above->GetName() + "." + path;
    return path;
}

void LogUnknownClass(const std::string& file, const std::string& path, const std::string& className,
                     uint32_t below)
{
    const std::string skipped = below == 0 ? std::string()
                                : below == 1 ? std::string(", nor the 1 object under it")
                                             : ", nor the " + std::to_string(below) + " objects under it";
    Log("Map %s: object \"%s\" is of the class \"%s\", which does not exist; it is not loaded%s", file.c_str(),
        path.c_str(), className.c_str(), skipped.c_str());
}

void LogUnreadNames(const std::string& file, const CHierarchyObject& object, const SUnreadNames& names)
{
    if (names.Empty())
        return;
    const std::string path = StoredObjectPath(object.GetParent(), object.GetName());
    const std::string& className = object.GetClassName();
    for (const std::string& field : names.Fields)
        Log("Map %s: object \"%s\" of the class \"%s\" has no field \"%s\"; its value is not used", file.c_str(),
            path.c_str(), className.c_str(), field.c_str());
    for (const std::string& event : names.Events)
        Log("Map %s: object \"%s\" of the class \"%s\" has no event \"%s\"; its connections are not used",
            file.c_str(), path.c_str(), className.c_str(), event.c_str());
}

} // namespace Kelvo
