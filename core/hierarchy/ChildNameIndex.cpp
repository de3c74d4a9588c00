#include "core/hierarchy/ChildNameIndex.h"

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

CChildNameIndex::CChildNameIndex(const std::vector<std::shared_ptr<CHierarchyObject>>& children)
{
    m_Counts.reserve(children.size());
    for (const auto& child : children)
        Add(child->GetName());
}

CChildNameIndex::CChildNameIndex(const CHierarchyObject& parent, size_t more)
{
    const int count = parent.GetChildCount();
    m_Counts.reserve(static_cast<size_t>(count) + more);
    for (int i = 0; i < count; ++i)
        Add(parent.GetChild(i)->GetName());
}

bool CChildNameIndex::Remove(const std::string& name)
{
    auto it = m_Counts.find(name);
    if (it == m_Counts.end())
        return false;
    if (--it->second == 0)
        m_Counts.erase(it);
    --m_Total;
    return true;
}

} // namespace Kelvo
