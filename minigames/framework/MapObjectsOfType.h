// Every object of a class (or derived from it) in a whole map, in the map's
// order, as shared pointers of that class.
#pragma once

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"

#include <memory>
#include <vector>

namespace Kelvo {

template <class T>
std::vector<std::shared_ptr<T>> FindMapObjectsOfType(const std::shared_ptr<IHierarchy>& map)
{
    std::vector<std::shared_ptr<T>> objects;
    std::shared_ptr<IHierarchyObjectCollection> found = map ? map->FindObjectsByType(T::GetStaticTypeInfo()) : nullptr;
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (auto object = std::dynamic_pointer_cast<T>(found->GetAt(i)))
            objects.push_back(object);
    return objects;
}

} // namespace Kelvo
