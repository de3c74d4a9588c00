// Every object of a class (or derived from it) in a whole map, in the map's
// order, or in an object's subtree (the object first, then depth first), as
// shared pointers of that class; and the living objects of a weak list.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"

#include <memory>
#include <vector>

namespace Kelvo {

template <class T>
std::vector<std::shared_ptr<T>> ObjectsOfTypeIn(const std::shared_ptr<IHierarchyObjectCollection>& found)
{
    std::vector<std::shared_ptr<T>> objects;
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (auto object = std::dynamic_pointer_cast<T>(found->GetAt(i)))
            objects.push_back(object);
    return objects;
}

template <class T>
std::vector<std::shared_ptr<T>> FindMapObjectsOfType(const std::shared_ptr<IHierarchy>& map)
{
    return ObjectsOfTypeIn<T>(map ? map->FindObjectsByType(T::GetStaticTypeInfo()) : nullptr);
}

template <class T>
std::vector<std::shared_ptr<T>> FindSubtreeObjectsOfType(const std::shared_ptr<CHierarchyObject>& root)
{
    return ObjectsOfTypeIn<T>(root ? root->CollectObjects(T::GetStaticTypeInfo()) : nullptr);
}

// The objects of a list of weak pointers that still exist, in list order.
template <class T>
std::vector<std::shared_ptr<T>> LockedObjects(const std::vector<std::weak_ptr<T>>& list)
{
    std::vector<std::shared_ptr<T>> living;
    for (const auto& weak : list)
        if (std::shared_ptr<T> object = weak.lock())
            living.push_back(object);
    return living;
}

} // namespace Kelvo
