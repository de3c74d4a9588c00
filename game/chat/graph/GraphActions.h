// The script actions and the condition over a character graph: send a
// character to a node (and run actions once it stands there), switch nodes
// and connections on and off, ask whether a character stands in a node.
#pragma once

#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "game/chat/graph/GraphCharacter.h"
#include "game/chat/graph/GraphConnection.h"
#include "game/chat/graph/GraphNode.h"
#include "logic/actions/ActionLogic.h"
#include "logic/conditions/Condition.h"

#include <string>

namespace Kelvo {

struct SEventCallInfo;

class CMoveCharacterToNodeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CMoveCharacterToNodeAction, CActionLogic)

public:
    bool Execute() override;

private:
    template <class C>
    friend void DeclareCharacterAndNode(CClassDeclaration<C>& c);
    reference_ptr<CGraphCharacter> m_TargetCharacter;
    reference_ptr<CGraphNode> m_TargetNode;
};

// Sends the character and runs "Actions" once it stands in the node; a newer
// move of the character before it arrives cancels them.
class CInvokeActionInNode : public CActionLogic
{
    KELVO_DECLARE_CLASS(CInvokeActionInNode, CActionLogic)

public:
    bool Execute() override;
    void OnActionEnded(const SEventCallInfo& call, bool superseded);

private:
    template <class C>
    friend void DeclareCharacterAndNode(CClassDeclaration<C>& c);
    reference_ptr<CGraphCharacter> m_TargetCharacter;
    reference_ptr<CGraphNode> m_TargetNode;
};

// Placed by maps, but has no effect: firing reports false.
class CPlayCharacterAnimationAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPlayCharacterAnimationAction, CActionLogic)

public:
    bool Execute() override;

private:
    template <class C>
    friend void DeclareCharacterAndNode(CClassDeclaration<C>& c);
    reference_ptr<CGraphCharacter> m_TargetCharacter;
    reference_ptr<CGraphNode> m_TargetNode;
    std::string m_Animation;
};

class CActivateGraphNodeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CActivateGraphNodeAction, CActionLogic)

public:
    bool Execute() override;

private:
    template <class C>
    friend void DeclareTargetNode(CClassDeclaration<C>& c);
    reference_ptr<CGraphNode> m_TargetNode;
};

class CDeactivateGraphNodeAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDeactivateGraphNodeAction, CActionLogic)

public:
    bool Execute() override;

private:
    template <class C>
    friend void DeclareTargetNode(CClassDeclaration<C>& c);
    reference_ptr<CGraphNode> m_TargetNode;
};

class CActivateGraphConnectionAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CActivateGraphConnectionAction, CActionLogic)

public:
    bool Execute() override;

private:
    template <class C>
    friend void DeclareTargetConnection(CClassDeclaration<C>& c);
    reference_ptr<CGraphConnection> m_TargetConnection;
};

class CDeactivateGraphConnectionAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CDeactivateGraphConnectionAction, CActionLogic)

public:
    bool Execute() override;

private:
    template <class C>
    friend void DeclareTargetConnection(CClassDeclaration<C>& c);
    reference_ptr<CGraphConnection> m_TargetConnection;
};

class CIsCharacterInNodeCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsCharacterInNodeCondition, CCondition)

protected:
    bool Evaluate() override;

private:
    template <class C>
    friend void DeclareCharacterAndNode(CClassDeclaration<C>& c);
    reference_ptr<CGraphCharacter> m_TargetCharacter;
    reference_ptr<CGraphNode> m_TargetNode;
};

} // namespace Kelvo
