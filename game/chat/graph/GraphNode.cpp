#include "game/chat/graph/GraphNode.h"

#include "core/hierarchy/VisibleObject.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/chat/graph/GraphAnimation.h"
#include "game/chat/graph/GraphCharacter.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CGraphNode, 0)

bool CGraphNode::DeclareClass(CClassDeclaration<CGraphNode>& c)
{
    using C = CGraphNode;
    c.Field<&C::m_Active>("Active");
    c.Field<&C::m_CharacterScale>("Character Scale");
    for (const char* name : {"OnEnter", "OnLeave"}) {
        c.EventField(name);
        c.Trigger(name);
    }
    return true;
}

CGraphNode::CGraphNode() = default;

void CGraphNode::SetActiveAnnounced(bool active)
{
    if (m_Active == active)
        return;
    m_Active = active;
    NotifyPropertyChanged(FieldOf<&ThisClass::m_Active>());
}

void CGraphNode::Raise(const char* eventName)
{
    FireTrigger(eventName);
    FireActionList(eventName);
}

void CGraphNode::RaiseEnter()
{
    Raise("OnEnter");
}

void CGraphNode::RaiseLeave()
{
    Raise("OnLeave");
}

void CGraphNode::Update(float seconds)
{
    CWidget::Update(seconds);
    DrawOverlay();
}

void CGraphNode::DrawOverlay()
{
    const vec2 position = GetGlobalPosition();
    const vec2 c{std::trunc(position.x + 0.5f), std::trunc(position.y + 0.5f)};
    const bool noInput = (GetObjectFlags() & OBJECT_FLAG_NO_INPUT) != 0;
    const int red = noInput ? 246 : 251;
    const int green = noInput ? 101 : 185;
    const int blue = noInput ? 171 : 23;
    const float alpha = m_Active ? 1.0f : 0.3f;
    const vec2 right{c.x + 10.0f, c.y}, left{c.x - 10.0f, c.y};
    const vec2 down{c.x, c.y + 10.0f}, up{c.x, c.y - 10.0f};
    DrawGraphDebugLine(right, down, red, green, blue, alpha);
    DrawGraphDebugLine(left, down, red, green, blue, alpha);
    DrawGraphDebugLine(right, up, red, green, blue, alpha);
    DrawGraphDebugLine(left, up, red, green, blue, alpha);
}

void CGraphNode::OnClick(int32_t kind, const vec2& position)
{
    CWidget::OnClick(kind, position);
    if (std::shared_ptr<CGraphCharacter> character = CGraphCharacter::GetDefaultCharacter())
        character->MoveTo(SelfAs<CGraphNode>());
}

} // namespace Kelvo
