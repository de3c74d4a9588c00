// A location's walking graph: the connections anywhere below it turned into
// per-node edge lists, and the cheapest-path search over them.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassRegistration.h"
#include "game/chat/graph/GraphAnimation.h"
#include "game/chat/graph/GraphOpenList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kelvo {

class CGraphConnection;
class CGraphNode;

struct SGraphEdge
{
    std::weak_ptr<CGraphNode> m_Node;
    uint32_t m_Distance = 0;
    // Into the graph's connection list.
    uint32_t m_Connection = 0;
};

// One step of a found path; the forward kind and custom name serve walking
// it from m_From to m_To, the backward ones the other way.
struct SGraphPathStep
{
    std::shared_ptr<CGraphNode> m_From;
    std::shared_ptr<CGraphNode> m_To;
    uint32_t m_Distance = 0;
    EGraphAnimationKind m_ForwardKind = GRAPH_ANIMATION_AUTO;
    EGraphAnimationKind m_BackwardKind = GRAPH_ANIMATION_AUTO;
    std::string m_CustomAnimation;
    std::string m_ReverseCustomAnimation;
};

class CGraph : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CGraph, CHierarchyObject)

public:
    using NodeKey = std::weak_ptr<CGraphNode>;
    using EdgeMap = std::map<NodeKey, std::vector<SGraphEdge>, std::owner_less<NodeKey>>;

    CGraph();
    ~CGraph() override;

    void Rebuild();
    // The object's connections and its descendants', depth first, the object before its children.
    static void CollectConnections(const std::shared_ptr<CHierarchyObject>& object,
                                   std::vector<std::shared_ptr<CGraphConnection>>& list);
    // Recomputes the edges of one connection of the list; nothing for another.
    void RefreshConnection(const std::shared_ptr<CGraphConnection>& connection);

    // The cheapest walk over active nodes and connections; steps (passed
    // empty) run from from to to. Costs are summed in 64 bits. Searches the
    // numbered edge lists with a heap.
    bool FindPath(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                  std::vector<SGraphPathStep>& steps);
    // The same search, plainly: over the edge map, with a visited map and the
    // cost-sorted open list; the reference FindPath is checked against.
    bool FindPathSortedList(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                            std::vector<SGraphPathStep>& steps);

    const EdgeMap& GetEdges() const { return m_Edges; }
    // Empty when the index is out of the list or its connection is gone.
    std::shared_ptr<CGraphConnection> GetConnection(uint32_t index) const;

    void RemoveChildAt(int index) override;
    void OnLoad() override;
    void AppendChild(const std::shared_ptr<CHierarchyObject>& child) override;

private:
    struct SSearchRecord
    {
        NodeKey m_Predecessor;
        uint32_t m_Connection = 0xFFFFFFFFu;
        int64_t m_Cost = 0;
    };

    // The edge lists as FindPath walks them: nodes numbered, each node's
    // edges one run of a flat array, with the objects' addresses beside
    // their weak references so that a living one is read without a lock.
    struct SIndexedNode
    {
        std::weak_ptr<CGraphNode> m_Node;
        const CGraphNode* m_Object = nullptr;
        uint32_t m_FirstEdge = 0;
        uint32_t m_EndEdge = 0;
    };
    struct SIndexedConnection
    {
        std::weak_ptr<CGraphConnection> m_Connection;
        const CGraphConnection* m_Object = nullptr;
    };
    struct SIndexedEdge
    {
        uint32_t m_Node = 0;
        uint32_t m_Distance = 0;
        uint32_t m_Connection = 0;
    };
    // Counts as absent unless m_Search is the running search's number.
    struct SIndexedRecord
    {
        int64_t m_Cost = 0;
        uint32_t m_Predecessor = 0;
        uint32_t m_Connection = 0;
        uint32_t m_Search = 0;
    };
    static constexpr uint32_t kNotIndexed = 0xFFFFFFFFu;

    bool SearchSortedList(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                          std::vector<SGraphPathStep>& steps);
    void BuildSteps(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                    std::vector<SGraphPathStep>& steps) const;
    // The step from from to to over the connection at the index, as the connection is now.
    SGraphPathStep MakeStep(const std::shared_ptr<CGraphNode>& from, const std::shared_ptr<CGraphNode>& to,
                            uint32_t connection) const;
    void BuildIndex();
    uint32_t IndexOf(const std::shared_ptr<CGraphNode>& node) const;
    bool RebuildsOnChildChange() const;

    std::vector<std::weak_ptr<CGraphConnection>> m_Connections;
    EdgeMap m_Edges;
    std::map<NodeKey, SSearchRecord, std::owner_less<NodeKey>> m_Visited;
    CGraphSortedOpenList m_SortedOpen;

    // Made from m_Edges and m_Connections at the first search after they change.
    bool m_IndexStale = true;
    std::vector<SIndexedNode> m_IndexedNodes;
    std::vector<SIndexedEdge> m_IndexedEdges;
    std::vector<SIndexedConnection> m_IndexedConnections;
    std::unordered_map<const CGraphNode*, uint32_t> m_NodeNumbers;
    std::vector<SIndexedRecord> m_Records;
    uint32_t m_Search = 0;
    CGraphHeapOpenList m_HeapOpen;
};

} // namespace Kelvo
