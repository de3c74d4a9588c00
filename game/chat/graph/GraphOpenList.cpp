#include "game/chat/graph/GraphOpenList.h"

#include <algorithm>

namespace Kelvo {

namespace {

bool SameNode(const std::weak_ptr<CGraphNode>& a, const std::weak_ptr<CGraphNode>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

void CGraphSortedOpenList::Insert(const std::weak_ptr<CGraphNode>& node, int64_t cost)
{
    auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), cost,
                               [](int64_t value, const SGraphOpenEntry& entry) { return value < entry.m_Cost; });
    m_Entries.insert(at, SGraphOpenEntry{node, cost});
}

SGraphOpenEntry CGraphSortedOpenList::TakeFirst()
{
    SGraphOpenEntry first = std::move(m_Entries.front());
    m_Entries.pop_front();
    return first;
}

void CGraphSortedOpenList::RemoveFirstOf(const std::weak_ptr<CGraphNode>& node)
{
    if (!m_Entries.empty() && SameNode(m_Entries.front().m_Node, node))
        m_Entries.pop_front();
}

} // namespace Kelvo
