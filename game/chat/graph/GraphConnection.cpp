#include "game/chat/graph/GraphConnection.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/chat/graph/Graph.h"
#include "game/chat/graph/GraphNode.h"

#include <cmath>
#include <cstdlib>

namespace Kelvo {

KELVO_REGISTER_CLASS(CGraphConnection, 0)

bool CGraphConnection::DeclareClass(CClassDeclaration<CGraphConnection>& c)
{
    using C = CGraphConnection;
    c.Field<&C::m_StartNode>("Start Node");
    c.Field<&C::m_EndNode>("End Node");
    c.Field<&C::m_Active>("Active");
    c.Field<&C::m_Bidirectional>("Bidirectional");
    c.Field<&C::m_CustomDistance>("Custom Distance");
    // A choice among the kinds; tag 0 leaves the list to the class system.
    c.Field<&C::m_Animation>("Animation").Flags(FIELD_FLAG_EDITOR_HINT).Tag(0);
    c.Field<&C::m_CustomAnimation>("Custom Animation");
    return true;
}

CGraphConnection::CGraphConnection() = default;

std::shared_ptr<CGraphNode> CGraphConnection::GetStartNode() const
{
    return m_StartNode.Get();
}

std::shared_ptr<CGraphNode> CGraphConnection::GetEndNode() const
{
    return m_EndNode.Get();
}

uint32_t CGraphConnection::GetDistance() const
{
    if (m_CustomDistance != 0)
        return m_CustomDistance;
    std::shared_ptr<CGraphNode> start = GetStartNode();
    std::shared_ptr<CGraphNode> end = GetEndNode();
    if (!start || !end)
        return kNoDistance;
    const vec2 offset = start->GlobalToLocal(end->GetGlobalPosition(), false);
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    const float s0 = start->GetCharacterScale();
    const float s1 = end->GetCharacterScale();
    const float mean = s0 + (s1 - s0) * 0.5f;
    const float distance = (length + 0.5f) / mean;
    // A mean scale of 0 or less measures nothing sensible: the connection is as far as it gets.
    if (!(distance >= 0.0f) || distance >= 4294967295.0f)
        return kNoDistance;
    return static_cast<uint32_t>(distance);
}

bool CGraphConnection::AutoForward(EGraphAnimationKind& kind) const
{
    std::shared_ptr<CGraphNode> start = GetStartNode();
    std::shared_ptr<CGraphNode> end = GetEndNode();
    if (!start || !end)
        return false;
    const vec2 d = end->GetGlobalPosition() - start->GetGlobalPosition();
    if (std::fabs(d.y) < std::fabs(d.x))
        kind = d.x < 0.0f ? GRAPH_ANIMATION_LEFT : GRAPH_ANIMATION_RIGHT;
    else
        kind = d.y < 0.0f ? GRAPH_ANIMATION_FORWARD : GRAPH_ANIMATION_BACKWARD;
    return true;
}

EGraphAnimationKind CGraphConnection::GetForwardAnimation() const
{
    if (m_Animation != GRAPH_ANIMATION_AUTO)
        return static_cast<EGraphAnimationKind>(m_Animation);
    EGraphAnimationKind kind = GRAPH_ANIMATION_NONE;
    return AutoForward(kind) ? kind : GRAPH_ANIMATION_NONE;
}

EGraphAnimationKind CGraphConnection::GetBackwardAnimation() const
{
    if (m_Animation != GRAPH_ANIMATION_AUTO)
        return MirrorGraphAnimation(static_cast<EGraphAnimationKind>(m_Animation));
    EGraphAnimationKind kind = GRAPH_ANIMATION_NONE;
    return AutoForward(kind) ? MirrorGraphAnimation(kind) : GRAPH_ANIMATION_NONE;
}

void CGraphConnection::SetActiveAnnounced(bool active)
{
    if (m_Active == active)
        return;
    m_Active = active;
    NotifyPropertyChanged(FieldOf<&ThisClass::m_Active>());
}

void CGraphConnection::RefreshGraph()
{
    for (std::shared_ptr<CHierarchyObject> up = GetParent(); up; up = up->GetParent()) {
        if (auto graph = std::dynamic_pointer_cast<CGraph>(up)) {
            graph->RefreshConnection(SelfAs<CGraphConnection>());
            return;
        }
    }
}

void CGraphConnection::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    DrawOverlay();
}

void CGraphConnection::DrawOverlay() const
{
    std::shared_ptr<CGraphNode> start = GetStartNode();
    std::shared_ptr<CGraphNode> end = GetEndNode();
    if (!start || !end)
        return;
    const vec2 a = start->GetGlobalPosition();
    const vec2 b = end->GetGlobalPosition();
    const vec2 p = a + (b - a) * 0.25f;
    const vec2 q = a + (b - a) * 0.75f;
    DrawGraphDebugLine(a, p, 76, 196, 23, start->IsActive() ? 1.0f : 0.3f);
    DrawGraphDebugLine(p, q, 21, 137, 255, m_Active ? 1.0f : 0.3f);
    const float endAlpha = end->IsActive() ? 1.0f : 0.3f;
    if (m_Bidirectional)
        DrawGraphDebugLine(q, b, 76, 196, 23, endAlpha);
    else
        DrawGraphDebugLine(q, b, 246, 34, 23, endAlpha);
}

void CGraphConnection::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (!fromFile)
        RefreshGraph();
}

} // namespace Kelvo
