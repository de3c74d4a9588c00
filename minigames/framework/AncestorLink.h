// A piece's link to the nearest ancestor of one class (its minigame, its
// row): found on first use by walking up the parents and kept weakly.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <memory>

namespace Kelvo {

// The nearest ancestor of class T (or one derived from it); empty when none.
template <class T>
std::shared_ptr<T> FindAncestorOfClass(const CHierarchyObject& object)
{
    for (auto ancestor = object.GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (ancestor->IsKindOfType(T::GetStaticTypeInfo()))
            return std::static_pointer_cast<T>(ancestor);
    return {};
}

// The kept ancestor while it lives; else a new walk, whose answer (empty
// too) is kept.
template <class T>
std::shared_ptr<T> KeptAncestorOfClass(std::weak_ptr<T>& kept, const CHierarchyObject& object)
{
    if (std::shared_ptr<T> alive = kept.lock())
        return alive;
    std::shared_ptr<T> found = FindAncestorOfClass<T>(object);
    kept = found;
    return found;
}

// Weak pointers to the objects of class T in the root's subtree, pre-order,
// the root first, appended to the list.
template <class T>
void CollectWeakDescendants(std::vector<std::weak_ptr<T>>& out, CHierarchyObject& root)
{
    std::vector<std::shared_ptr<T>> found;
    root.CollectDescendants(found);
    out.insert(out.end(), found.begin(), found.end());
}

} // namespace Kelvo
