// The open lists of the graph's path search: the cost-sorted list and a
// binary heap that takes entries out in the same order (cost, then the order
// they went in), so both searches find the same paths.
#pragma once

#include <algorithm>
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

// Entries name nodes by their number in the graph's search index.
struct SGraphHeapEntry
{
    int64_t m_Cost = 0;
    uint64_t m_Order = 0;
    uint32_t m_Node = 0;
};

// Inline, as they run once or more for every node a search reaches.
class CGraphHeapOpenList
{
public:
    bool Empty() const { return m_Entries.empty(); }
    // Keeps the memory for the next search.
    void Clear()
    {
        m_Entries.clear();
        m_Next = 0;
    }
    void Insert(uint32_t node, int64_t cost)
    {
        m_Entries.push_back(SGraphHeapEntry{cost, m_Next++, node});
        std::push_heap(m_Entries.begin(), m_Entries.end(), SLater{});
    }
    SGraphHeapEntry TakeFirst()
    {
        std::pop_heap(m_Entries.begin(), m_Entries.end(), SLater{});
        const SGraphHeapEntry first = m_Entries.back();
        m_Entries.pop_back();
        return first;
    }

private:
    // The heap's order: a later entry (higher cost, or equal cost and
    // inserted later) sinks.
    struct SLater
    {
        bool operator()(const SGraphHeapEntry& a, const SGraphHeapEntry& b) const
        {
            return a.m_Cost != b.m_Cost ? a.m_Cost > b.m_Cost : a.m_Order > b.m_Order;
        }
    };

    std::vector<SGraphHeapEntry> m_Entries;
    uint64_t m_Next = 0;
};

} // namespace Kelvo
