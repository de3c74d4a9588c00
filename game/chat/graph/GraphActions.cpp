#include "game/chat/graph/GraphActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/chat/graph/GraphCharacter.h"
#include "game/chat/graph/GraphConnection.h"
#include "game/chat/graph/GraphNode.h"
#include "core/reflection/DropDownList.h"

namespace Kelvo {

// The field lists that several classes share.
template <class C>
void DeclareCharacterAndNode(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_TargetCharacter>("Target Character");
    c.template Field<&C::m_TargetNode>("Target Node");
}

template <class C>
void DeclareTargetNode(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_TargetNode>("Target Node");
}

template <class C>
void DeclareTargetConnection(CClassDeclaration<C>& c)
{
    c.template Field<&C::m_TargetConnection>("Target Connection");
}

namespace {

bool SetNodeActive(const reference_ptr<CGraphNode>& target, bool active)
{
    std::shared_ptr<CGraphNode> node = target.Get();
    if (!node)
        return false;
    node->SetActiveAnnounced(active);
    return true;
}

bool SetConnectionActive(const reference_ptr<CGraphConnection>& target, bool active)
{
    std::shared_ptr<CGraphConnection> connection = target.Get();
    if (!connection)
        return false;
    connection->SetActiveAnnounced(active);
    return true;
}

} // namespace

KELVO_REGISTER_CLASS(CMoveCharacterToNodeAction, 0)
KELVO_REGISTER_CLASS(CInvokeActionInNode, 0)
KELVO_REGISTER_CLASS(CPlayCharacterAnimationAction, 0)
KELVO_REGISTER_CLASS(CActivateGraphNodeAction, 0)
KELVO_REGISTER_CLASS(CDeactivateGraphNodeAction, 0)
KELVO_REGISTER_CLASS(CActivateGraphConnectionAction, 0)
KELVO_REGISTER_CLASS(CDeactivateGraphConnectionAction, 0)
KELVO_REGISTER_CLASS(CIsCharacterInNodeCondition, 0)

bool CMoveCharacterToNodeAction::DeclareClass(CClassDeclaration<CMoveCharacterToNodeAction>& c)
{
    DeclareCharacterAndNode(c);
    return true;
}

bool CMoveCharacterToNodeAction::Execute()
{
    std::shared_ptr<CGraphCharacter> character = CGraphCharacter::ResolveOrDefault(m_TargetCharacter);
    std::shared_ptr<CGraphNode> node = m_TargetNode.Get();
    if (!character || !node)
        return false;
    return character->MoveTo(node);
}

bool CInvokeActionInNode::DeclareClass(CClassDeclaration<CInvokeActionInNode>& c)
{
    DeclareCharacterAndNode(c);
    DeclareListField(c.Type(), "Actions", ActionListTag());
    c.Function("OnActionEnded", &CInvokeActionInNode::OnActionEnded);
    return true;
}

bool CInvokeActionInNode::Execute()
{
    std::shared_ptr<CGraphCharacter> character = CGraphCharacter::ResolveOrDefault(m_TargetCharacter);
    std::shared_ptr<CGraphNode> node = m_TargetNode.Get();
    if (!character || !node)
        return false;
    bool started = false;
    const bool moved = character->MoveToNode(node, started);
    if (moved && started)
        character->ConnectTriggerOnce("OnMoveEnded", GetSelf(), "OnActionEnded");
    else if (moved)
        FireActionList("Actions");
    return moved;
}

void CInvokeActionInNode::OnActionEnded(const SEventCallInfo& call, bool superseded)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("OnMoveEnded", GetSelf(), "OnActionEnded");
    if (!superseded)
        FireActionList("Actions");
}

bool CPlayCharacterAnimationAction::DeclareClass(CClassDeclaration<CPlayCharacterAnimationAction>& c)
{
    DeclareCharacterAndNode(c);
    c.Field<&CPlayCharacterAnimationAction::m_Animation>("Animation");
    return true;
}

bool CPlayCharacterAnimationAction::Execute()
{
    return false;
}

bool CActivateGraphNodeAction::DeclareClass(CClassDeclaration<CActivateGraphNodeAction>& c)
{
    DeclareTargetNode(c);
    return true;
}

bool CActivateGraphNodeAction::Execute()
{
    return SetNodeActive(m_TargetNode, true);
}

bool CDeactivateGraphNodeAction::DeclareClass(CClassDeclaration<CDeactivateGraphNodeAction>& c)
{
    DeclareTargetNode(c);
    return true;
}

bool CDeactivateGraphNodeAction::Execute()
{
    return SetNodeActive(m_TargetNode, false);
}

bool CActivateGraphConnectionAction::DeclareClass(CClassDeclaration<CActivateGraphConnectionAction>& c)
{
    DeclareTargetConnection(c);
    return true;
}

bool CActivateGraphConnectionAction::Execute()
{
    return SetConnectionActive(m_TargetConnection, true);
}

bool CDeactivateGraphConnectionAction::DeclareClass(CClassDeclaration<CDeactivateGraphConnectionAction>& c)
{
    DeclareTargetConnection(c);
    return true;
}

bool CDeactivateGraphConnectionAction::Execute()
{
    return SetConnectionActive(m_TargetConnection, false);
}

bool CIsCharacterInNodeCondition::DeclareClass(CClassDeclaration<CIsCharacterInNodeCondition>& c)
{
    DeclareCharacterAndNode(c);
    return true;
}

bool CIsCharacterInNodeCondition::Evaluate()
{
    std::shared_ptr<CGraphCharacter> character = CGraphCharacter::ResolveOrDefault(m_TargetCharacter);
    std::shared_ptr<CGraphNode> node = m_TargetNode.Get();
    return character && node && character->IsInNode(node);
}

} // namespace Kelvo
