// The objects of a class in a subtree in tree order: the root first, then
// each child's subtree in child order.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <memory>
#include <vector>

namespace Kelvo {

template <class T>
void CollectObjectsInTree(const std::shared_ptr<CHierarchyObject>& object, std::vector<std::shared_ptr<T>>& out)
{
    if (!object)
        return;
    if (auto found = std::dynamic_pointer_cast<T>(object))
        out.push_back(found);
    for (int i = 0; i < object->GetChildCount(); ++i)
        CollectObjectsInTree(object->GetChild(i), out);
}

} // namespace Kelvo
