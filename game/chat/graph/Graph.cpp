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

bool CGraph::FindPath(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                      std::vector<SGraphPathStep>& steps)
{
    return Search(from, to, steps, m_HeapOpen);
}

bool CGraph::FindPathSortedList(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                                std::vector<SGraphPathStep>& steps)
{
    return Search(from, to, steps, m_SortedOpen);
}

template <class OpenList>
bool CGraph::Search(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                    std::vector<SGraphPathStep>& steps, OpenList& open)
{
    if (!from || !to || from == to || !from->IsActive() || !to->IsActive())
        return false;
    m_Visited.clear();
    open.Clear();
    open.Insert(from, 0);
    m_Visited[from] = SSearchRecord{};
    const NodeKey target(to);
    while (!open.Empty()) {
        SGraphOpenEntry entry = open.TakeFirst();
        if (!entry.m_Node.owner_before(target) && !target.owner_before(entry.m_Node)) {
            open.Clear();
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
                open.RemoveFirstOf(edge.m_Node);
            } else {
                m_Visited.emplace(edge.m_Node, SSearchRecord{entry.m_Node, edge.m_Connection, cost});
            }
            open.Insert(edge.m_Node, cost);
        }
    }
    if (m_Visited.find(target) == m_Visited.end())
        return false;
    BuildSteps(from, to, steps);
    m_Visited.clear();
    open.Clear();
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
        SGraphPathStep step;
        step.m_From = record->second.m_Predecessor.lock();
        step.m_To = current;
        if (std::shared_ptr<CGraphConnection> connection = GetConnection(record->second.m_Connection)) {
            step.m_Distance = connection->GetDistance();
            if (connection->GetEndNode() == current) {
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
        current = step.m_From;
        steps.push_back(std::move(step));
    }
    std::reverse(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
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
