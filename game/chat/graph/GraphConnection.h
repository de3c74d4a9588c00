// A connection of a character graph: joins two nodes, walkable both ways or
// from start to end only, with a measured or fixed distance and the
// animation a character walks it with.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "game/chat/graph/GraphAnimation.h"
#include "game/chat/graph/GraphNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CGraphConnection : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CGraphConnection, CHierarchyObject)

public:
    // Without a node the distance is the largest value.
    static constexpr uint32_t kNoDistance = 0xFFFFFFFFu;

    CGraphConnection();

    std::shared_ptr<CGraphNode> GetStartNode() const;
    std::shared_ptr<CGraphNode> GetEndNode() const;
    // "Custom Distance" when set, else the nodes' distance in units of an unscaled character.
    uint32_t GetDistance() const;
    EGraphAnimationKind GetForwardAnimation() const;
    EGraphAnimationKind GetBackwardAnimation() const;
    // The custom names for walking start to end and end to start; no field
    // sets the second, so it stays empty.
    const std::string& GetCustomAnimation() const { return m_CustomAnimation; }
    const std::string& GetReverseCustomAnimation() const { return m_ReverseCustomAnimation; }
    bool IsActive() const { return m_Active; }
    bool IsBidirectional() const { return m_Bidirectional; }
    // Writes "Active" and announces the change; an unchanged flag announces nothing.
    void SetActiveAnnounced(bool active);

    // Has the nearest graph above recompute this connection's edges.
    void RefreshGraph();

    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;

private:
    // The "Auto" kind from start to end; false without both nodes.
    bool AutoForward(EGraphAnimationKind& kind) const;
    void DrawOverlay() const;

    reference_ptr<CGraphNode> m_StartNode;
    reference_ptr<CGraphNode> m_EndNode;
    bool m_Active = true;
    bool m_Bidirectional = true;
    uint32_t m_CustomDistance = 0;
    uint32_t m_Animation = GRAPH_ANIMATION_AUTO;
    std::string m_CustomAnimation;
    std::string m_ReverseCustomAnimation;
};

} // namespace Kelvo
