// A character that walks a character graph: a panel showing its animations,
// sent to nodes by clicks and script actions, walking the cheapest path
// segment by segment with scale, speed, animation and drawing depth changing
// as it goes.
#pragma once

#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "game/chat/graph/Graph.h"
#include "game/chat/graph/GraphNode.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>

namespace Kelvo {

// The piece of walk in progress.
struct SGraphSegment
{
    std::weak_ptr<CGraphNode> m_Node;
    float m_Duration = 0.0f;
    float m_StartScale = 1.0f;
    float m_EndScale = 1.0f;
    vec2 m_StartPosition;
    vec2 m_EndPosition;
    std::string m_WalkAnimation;
    std::string m_ReverseWalkAnimation;
};

class CGraphCharacter : public CPanel
{
    KELVO_DECLARE_CLASS(CGraphCharacter, CPanel)

public:
    CGraphCharacter();

    // The first character loaded while no other lived; empty once it is gone.
    static std::shared_ptr<CGraphCharacter> GetDefaultCharacter();
    // The reference's character, else the default one.
    static std::shared_ptr<CGraphCharacter> ResolveOrDefault(const reference_ptr<CGraphCharacter>& target);

    // Sends the character to the node; started is false when it was placed
    // at once or already stood there. False for a missing node, a missing
    // graph or an unreachable node.
    bool MoveToNode(const std::shared_ptr<CGraphNode>& node, bool& started);
    bool MoveTo(const std::shared_ptr<CGraphNode>& node);
    // Standing (not walking, no transition playing) on that node.
    bool IsInNode(const std::shared_ptr<CGraphNode>& node) const;

    std::shared_ptr<CGraph> GetGraph() const;
    std::shared_ptr<CGraphNode> GetCurrentNode() const { return m_CurrentNode.lock(); }
    bool IsWalking() const { return m_Walking; }
    bool IsTransitionPlaying() const { return m_TransitionPlaying; }
    float GetProgress() const { return m_Progress; }
    const SGraphSegment& GetSegment() const { return m_Segment; }

    void Update(float seconds) override;
    void OnLoad() override;
    void RenumberGfxObjects(bool changed) override;
    void HandleAnimationEnd() override;

private:
    bool GoTo(const std::shared_ptr<CGraphNode>& target);
    bool StartSegment(const SGraphSegment& segment);
    bool TurnBack();
    void FinishSegment();
    void Arrive();
    bool PrepareTransition(const std::string& from, const std::string& to);
    // The transition is over: the walk goes on, or the idle animation follows.
    void EndTransition();
    bool GetAnimationName(EGraphAnimationKind kind, const std::string& custom, std::string& name) const;
    void RaiseMoveEnded(bool superseded);
    void LeaveCurrentNode();
    void ShowAnimation(const std::string& name, bool looped);
    vec2 NodeInParentSpace(const std::shared_ptr<CGraphNode>& node);

    reference_ptr<CGraph> m_Graph;
    float m_MovementSpeed = 120.0f;
    std::string m_ForwardAnimation;
    std::string m_BackwardAnimation;
    std::string m_LeftAnimation;
    std::string m_RightAnimation;
    std::string m_ForwardLeftAnimation;
    std::string m_ForwardRightAnimation;
    std::string m_BackwardLeftAnimation;
    std::string m_BackwardRightAnimation;
    std::string m_IdleAnimation;

    std::weak_ptr<CGraphNode> m_CurrentNode;
    std::weak_ptr<CGraphNode> m_Destination;
    SGraphSegment m_Segment;
    std::string m_TransitionName;
    float m_Progress = 0.0f;
    bool m_Walking = false;
    bool m_TransitionPlaying = false;
    bool m_WalkAnimationPending = false;
    bool m_TransitionPending = false;
};

} // namespace Kelvo
