// The open lists of the graph's path search: the cost-sorted list and a
// binary heap that takes entries out in the same order (cost, then the order
// they went in), so both searches find the same paths.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Kelvo {

class CGraphNode;

struct SGraphOpenEntry
{
    std::weak_ptr<CGraphNode> m_Node;
    int64_t m_Cost = 0;
    uint64_t m_Order = 0;
};

// Kept in ascending cost; an entry goes in behind those of equal cost.
class CGraphSortedOpenList
{
public:
    bool Empty() const { return m_Entries.empty(); }
    void Clear() { m_Entries.clear(); }
    void Insert(const std::weak_ptr<CGraphNode>& node, int64_t cost);
    SGraphOpenEntry TakeFirst();
    // Removes the first entry when it is the node's; an older entry further
    // back stays and improves nothing when taken out.
    void RemoveFirstOf(const std::weak_ptr<CGraphNode>& node);

private:
    std::deque<SGraphOpenEntry> m_Entries;
};

class CGraphHeapOpenList
{
public:
    bool Empty() const { return m_Entries.empty(); }
    void Clear()
    {
        m_Entries.clear();
        m_Next = 0;
    }
    void Insert(const std::weak_ptr<CGraphNode>& node, int64_t cost);
    SGraphOpenEntry TakeFirst();
    // Outdated entries stay, as in the sorted list past its first entry.
    void RemoveFirstOf(const std::weak_ptr<CGraphNode>&) {}

private:
    std::vector<SGraphOpenEntry> m_Entries;
    uint64_t m_Next = 0;
};

} // namespace Kelvo
