#include "game/chat/graph/Graph.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/chat/graph/GraphConnection.h"
#include "game/chat/graph/GraphNode.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CGraph, 0)

bool CGraph::DeclareClass(CClassDeclaration<CGraph>&)
{
    return true;
}

CGraph::CGraph() = default;
CGraph::~CGraph() = default;

namespace {

std::vector<SGraphEdge>& EdgesAt(CGraph::EdgeMap& edges, const std::shared_ptr<CGraphNode>& node)
{
    return edges[CGraph::NodeKey(node)];
}

} // namespace

void CGraph::CollectConnections(const std::shared_ptr<CHierarchyObject>& object,
                                std::vector<std::shared_ptr<CGraphConnection>>& list)
{
    if (!object)
        return;
    if (auto connection = std::dynamic_pointer_cast<CGraphConnection>(object))
        list.push_back(connection);
    for (int i = 0; i < object->GetChildCount(); ++i)
        CollectConnections(object->GetChild(i), list);
}

void CGraph::Rebuild()
{
    m_Connections.clear();
    m_Edges.clear();
    std::vector<std::shared_ptr<CGraphConnection>> found;
    CollectConnections(GetSelf(), found);
    for (uint32_t i = 0; i < found.size(); ++i) {
        const std::shared_ptr<CGraphConnection>& connection = found[i];
        m_Connections.push_back(connection);
        std::shared_ptr<CGraphNode> start = connection->GetStartNode();
        std::shared_ptr<CGraphNode> end = connection->GetEndNode();
        const uint32_t distance = connection->GetDistance();
        std::vector<SGraphEdge>& fromStart = EdgesAt(m_Edges, start);
        std::vector<SGraphEdge>& fromEnd = EdgesAt(m_Edges, end);
        fromStart.push_back(SGraphEdge{end, distance, i});
        if (connection->IsBidirectional())
            fromEnd.push_back(SGraphEdge{start, distance, i});
    }
    m_IndexStale = true;
}

void CGraph::RefreshConnection(const std::shared_ptr<CGraphConnection>& connection)
{
    if (!connection)
        return;
    uint32_t index = 0;
    bool listed = false;
    for (uint32_t i = 0; i < m_Connections.size(); ++i) {
        if (m_Connections[i].lock() == connection) {
            index = i;
            listed = true;
        }
    }
    if (!listed)
        return;
    m_IndexStale = true;
    std::shared_ptr<CGraphNode> start = connection->GetStartNode();
    std::shared_ptr<CGraphNode> end = connection->GetEndNode();
    const uint32_t distance = connection->GetDistance();
    std::vector<SGraphEdge>& fromStart = EdgesAt(m_Edges, start);
    std::vector<SGraphEdge>& fromEnd = EdgesAt(m_Edges, end);
    for (SGraphEdge& edge : fromStart) {
        if (edge.m_Connection == index) {
            edge.m_Distance = distance;
            break;
        }
    }
    bool hadEdge = false;
    for (auto it = fromEnd.begin(); it != fromEnd.end(); ++it) {
        if (it->m_Connection != index)
            continue;
        hadEdge = true;
        if (!connection->IsBidirectional()) {
            fromEnd.erase(it);
            break;
        }
        it->m_Distance = distance;
    }
    if (!hadEdge && connection->IsBidirectional())
        fromEnd.push_back(SGraphEdge{start, distance, index});
}

std::shared_ptr<CGraphConnection> CGraph::GetConnection(uint32_t index) const
{
    return index < m_Connections.size() ? m_Connections[index].lock() : nullptr;
}

void CGraph::BuildIndex()
{
    m_IndexedNodes.clear();
    m_IndexedEdges.clear();
    m_NodeNumbers.clear();
    std::map<NodeKey, uint32_t, std::owner_less<NodeKey>> numbers;
    auto number = [&](const NodeKey& node) {
        auto [at, added] = numbers.emplace(node, static_cast<uint32_t>(m_IndexedNodes.size()));
        if (added) {
            std::shared_ptr<CGraphNode> object = node.lock();
            m_IndexedNodes.push_back(SIndexedNode{node, object.get(), 0, 0});
            if (object)
                m_NodeNumbers[object.get()] = at->second;
        }
        return at->second;
    };
    for (const auto& [node, edges] : m_Edges)
        number(node);
    for (const auto& [node, edges] : m_Edges) {
        const uint32_t from = numbers.at(node);
        m_IndexedNodes[from].m_FirstEdge = static_cast<uint32_t>(m_IndexedEdges.size());
        for (const SGraphEdge& edge : edges) {
            // An edge whose connection is not listed can never be walked.
            if (edge.m_Connection < m_Connections.size())
                m_IndexedEdges.push_back(SIndexedEdge{number(edge.m_Node), edge.m_Distance, edge.m_Connection});
        }
        m_IndexedNodes[from].m_EndEdge = static_cast<uint32_t>(m_IndexedEdges.size());
    }
    m_IndexedConnections.clear();
    for (const std::weak_ptr<CGraphConnection>& connection : m_Connections)
        m_IndexedConnections.push_back(SIndexedConnection{connection, connection.lock().get()});
    m_Records.assign(m_IndexedNodes.size(), SIndexedRecord{});
    m_Search = 0;
    m_IndexStale = false;
}

uint32_t CGraph::IndexOf(const std::shared_ptr<CGraphNode>& node) const
{
    auto found = m_NodeNumbers.find(node.get());
    // The address may be a newer object's, where an indexed node died.
    if (found == m_NodeNumbers.end() || m_IndexedNodes[found->second].m_Node.lock() != node)
        return kNotIndexed;
    return found->second;
}

bool CGraph::FindPath(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                      std::vector<SGraphPathStep>& steps)
{
    if (!from || !to || from == to || !from->IsActive() || !to->IsActive())
        return false;
    if (m_IndexStale)
        BuildIndex();
    const uint32_t start = IndexOf(from);
    const uint32_t target = IndexOf(to);
    if (start == kNotIndexed || target == kNotIndexed)
        return false;
    // A new number empties the records; when the numbers run out, they are emptied for real.
    if (++m_Search == 0) {
        m_Records.assign(m_Records.size(), SIndexedRecord{});
        m_Search = 1;
    }
    m_HeapOpen.Clear();
    m_HeapOpen.Insert(start, 0);
    m_Records[start] = SIndexedRecord{0, kNotIndexed, kNotIndexed, m_Search};
    while (!m_HeapOpen.Empty()) {
        const SGraphHeapEntry entry = m_HeapOpen.TakeFirst();
        if (entry.m_Node == target)
            break;
        // Left behind by a cheaper entry of its node, it would improve nothing.
        if (entry.m_Cost > m_Records[entry.m_Node].m_Cost)
            continue;
        const SIndexedNode& node = m_IndexedNodes[entry.m_Node];
        for (uint32_t e = node.m_FirstEdge; e < node.m_EndEdge; ++e) {
            const SIndexedEdge& edge = m_IndexedEdges[e];
            const int64_t cost = entry.m_Cost + static_cast<int64_t>(edge.m_Distance);
            SIndexedRecord& record = m_Records[edge.m_Node];
            // The skips have no effects, so the cheap one goes first: most
            // edges lead back to nodes already reached more cheaply, and
            // reading the objects' flags is what costs.
            if (record.m_Search == m_Search && record.m_Cost <= cost)
                continue;
            // Nothing runs during the search, so an object alive at the check stays alive.
            const SIndexedNode& next = m_IndexedNodes[edge.m_Node];
            if (next.m_Node.expired() || !next.m_Object->IsActive())
                continue;
            const SIndexedConnection& connection = m_IndexedConnections[edge.m_Connection];
            if (connection.m_Connection.expired() || !connection.m_Object->IsActive())
                continue;
            record = SIndexedRecord{cost, entry.m_Node, edge.m_Connection, m_Search};
            m_HeapOpen.Insert(edge.m_Node, cost);
        }
    }
    m_HeapOpen.Clear();
    if (m_Records[target].m_Search != m_Search)
        return false;
    const size_t first = steps.size();
    std::shared_ptr<CGraphNode> current = to;
    for (uint32_t at = target; at != start;) {
        const SIndexedRecord& record = m_Records[at];
        std::shared_ptr<CGraphNode> predecessor = m_IndexedNodes[record.m_Predecessor].m_Node.lock();
        steps.push_back(MakeStep(predecessor, current, record.m_Connection));
        current = std::move(predecessor);
        at = record.m_Predecessor;
    }
    std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
    return true;
}

bool CGraph::FindPathSortedList(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                                std::vector<SGraphPathStep>& steps)
{
    if (!from || !to || from == to || !from->IsActive() || !to->IsActive())
        return false;
    m_Visited.clear();
    m_SortedOpen.Clear();
    m_SortedOpen.Insert(from, 0);
    m_Visited[from] = SSearchRecord{};
    const NodeKey target(to);
    while (!m_SortedOpen.Empty()) {
        SGraphOpenEntry entry = m_SortedOpen.TakeFirst();
        if (!entry.m_Node.owner_before(target) && !target.owner_before(entry.m_Node)) {
            m_SortedOpen.Clear();
            break;
        }
        auto edges = m_Edges.find(entry.m_Node);
        if (edges == m_Edges.end())
            continue;
        for (const SGraphEdge& edge : edges->second) {
            std::shared_ptr<CGraphNode> node = edge.m_Node.lock();
            if (!node || !node->IsActive())
                continue;
            // An edge whose connection is gone cannot be checked, so it is not walked.
            std::shared_ptr<CGraphConnection> connection = GetConnection(edge.m_Connection);
            if (!connection || !connection->IsActive())
                continue;
            const int64_t cost = entry.m_Cost + static_cast<int64_t>(edge.m_Distance);
            auto record = m_Visited.find(edge.m_Node);
            if (record != m_Visited.end()) {
                if (record->second.m_Cost <= cost)
                    continue;
                record->second = SSearchRecord{entry.m_Node, edge.m_Connection, cost};
                m_SortedOpen.RemoveFirstOf(edge.m_Node);
            } else {
                m_Visited.emplace(edge.m_Node, SSearchRecord{entry.m_Node, edge.m_Connection, cost});
            }
            m_SortedOpen.Insert(edge.m_Node, cost);
        }
    }
    if (m_Visited.find(target) == m_Visited.end())
        return false;
    BuildSteps(from, to, steps);
    m_Visited.clear();
    m_SortedOpen.Clear();
    return true;
}

void CGraph::BuildSteps(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                        std::vector<SGraphPathStep>& steps) const
{
    const size_t first = steps.size();
    std::shared_ptr<CGraphNode> current = to;
    while (current && current != from) {
        auto record = m_Visited.find(current);
        if (record == m_Visited.end())
            break;
        steps.push_back(MakeStep(record->second.m_Predecessor.lock(), current, record->second.m_Connection));
        current = steps.back().m_From;
    }
    std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
}

SGraphPathStep CGraph::MakeStep(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                                uint32_t index) const
{
    SGraphPathStep step;
    step.m_From = from;
    step.m_To = to;
    if (std::shared_ptr<CGraphConnection> connection = GetConnection(index)) {
        step.m_Distance = connection->GetDistance();
        if (connection->GetEndNode() == to) {
            step.m_ForwardKind = connection->GetForwardAnimation();
            step.m_BackwardKind = connection->GetBackwardAnimation();
            step.m_CustomAnimation = connection->GetCustomAnimation();
            step.m_ReverseCustomAnimation = connection->GetReverseCustomAnimation();
        } else {
            step.m_ForwardKind = connection->GetBackwardAnimation();
            step.m_BackwardKind = connection->GetForwardAnimation();
            step.m_CustomAnimation = connection->GetReverseCustomAnimation();
            step.m_ReverseCustomAnimation = connection->GetCustomAnimation();
        }
    }
    return step;
}

bool CGraph::RebuildsOnChildChange() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

void CGraph::RemoveChildAt(int index)
{
    CHierarchyObject::RemoveChildAt(index);
    if (RebuildsOnChildChange())
        Rebuild();
}

void CGraph::OnLoad()
{
    CHierarchyObject::OnLoad();
    Rebuild();
}

void CGraph::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    CHierarchyObject::AppendChild(child);
    if (RebuildsOnChildChange())
        Rebuild();
}

} // namespace Kelvo
