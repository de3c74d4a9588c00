#include "game/chat/graph/GraphCharacter.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/chat/graph/GraphNode.h"
#include "graphics/interface/IGfxObject.h"
#include "widgets/WidgetImage.h"

#include <vector>

namespace Kelvo {

namespace {

// The process-wide default character.
std::weak_ptr<CGraphCharacter>& DefaultCharacter()
{
    static std::weak_ptr<CGraphCharacter> s_Default;
    return s_Default;
}

using AnimationMember = std::string CGraphCharacter::*;

// The name up to its last "."; all of it without one.
std::string WithoutExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace

KELVO_REGISTER_CLASS(CGraphCharacter, 0)

bool CGraphCharacter::DeclareClass(CClassDeclaration<CGraphCharacter>& c)
{
    using C = CGraphCharacter;
    c.Field<&C::m_Graph>("Graph");
    c.Field<&C::m_MovementSpeed>("Movement Speed");
    const std::string suffix = " Animation";
    c.Field<&C::m_ForwardAnimation>(kGraphDirectionNames[0] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BackwardAnimation>(kGraphDirectionNames[1] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_LeftAnimation>(kGraphDirectionNames[2] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_RightAnimation>(kGraphDirectionNames[3] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ForwardLeftAnimation>(kGraphDirectionNames[4] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ForwardRightAnimation>(kGraphDirectionNames[5] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BackwardLeftAnimation>(kGraphDirectionNames[6] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_BackwardRightAnimation>(kGraphDirectionNames[7] + suffix).EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_IdleAnimation>("Idle Animation").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Trigger<void(bool)>("OnMoveEnded");
    return true;
}

CGraphCharacter::CGraphCharacter() = default;

std::shared_ptr<CGraphCharacter> CGraphCharacter::GetDefaultCharacter()
{
    return DefaultCharacter().lock();
}

std::shared_ptr<CGraphCharacter> CGraphCharacter::ResolveOrDefault(const reference_ptr<CGraphCharacter>& target)
{
    if (std::shared_ptr<CGraphCharacter> character = target.Get())
        return character;
    return GetDefaultCharacter();
}

std::shared_ptr<CGraph> CGraphCharacter::GetGraph() const
{
    return m_Graph.Get();
}

void CGraphCharacter::ShowAnimation(const std::string& name, bool looped)
{
    SetTextureName(name);
    SetLooped(looped);
    Play();
}

vec2 CGraphCharacter::NodeInParentSpace(const std::shared_ptr<CGraphNode>& node)
{
    return GlobalToParent(node->GetGlobalPosition(), false);
}

bool CGraphCharacter::MoveTo(const std::shared_ptr<CGraphNode>& node)
{
    bool started = false;
    return MoveToNode(node, started);
}

bool CGraphCharacter::MoveToNode(const std::shared_ptr<CGraphNode>& node, bool& started)
{
    started = true;
    if (!node)
        return false;
    if (!m_CurrentNode.lock()) {
        m_CurrentNode = node;
        SetPosition(NodeInParentSpace(node));
        SetScale({node->GetCharacterScale(), node->GetCharacterScale()});
        ShowAnimation(m_IdleAnimation, true);
        started = false;
        return true;
    }
    if (IsInNode(node)) {
        started = false;
        return true;
    }
    return GoTo(node);
}

bool CGraphCharacter::IsInNode(const std::shared_ptr<CGraphNode>& node) const
{
    if (!node || m_Walking || m_TransitionPlaying)
        return false;
    return m_CurrentNode.lock() == node;
}

bool CGraphCharacter::GoTo(const std::shared_ptr<CGraphNode>& target)
{
    std::shared_ptr<CGraphNode> destination = target ? target : m_Destination.lock();
    if (!destination)
        return false;
    std::shared_ptr<CGraph> graph = GetGraph();
    if (!graph)
        return false;
    if (target) {
        RaiseMoveEnded(true);
        m_Destination = target;
    }
    std::shared_ptr<CGraphNode> current = m_CurrentNode.lock();
    std::shared_ptr<CGraphNode> next = m_Segment.m_Node.lock();
    if (destination == current)
        return destination == next ? true : TurnBack();
    if (destination == next)
        return true;
    std::vector<SGraphPathStep> steps;
    if (!graph->FindPath(current, destination, steps) || steps.empty())
        return false;
    const SGraphPathStep& step = steps.front();
    if (step.m_To == next)
        return true;
    if (m_Walking)
        return TurnBack();

    SGraphSegment segment;
    segment.m_Node = step.m_To;
    const float perUnit = m_MovementSpeed > 0.0f ? 1.0f / m_MovementSpeed : 0.001f;
    segment.m_Duration = static_cast<float>(step.m_Distance) * perUnit;
    segment.m_StartScale = step.m_From->GetCharacterScale();
    segment.m_EndScale = step.m_To->GetCharacterScale();
    segment.m_StartPosition = NodeInParentSpace(step.m_From);
    segment.m_EndPosition = NodeInParentSpace(step.m_To);
    GetAnimationName(step.m_ForwardKind, step.m_CustomAnimation, segment.m_WalkAnimation);
    GetAnimationName(step.m_BackwardKind, step.m_ReverseCustomAnimation, segment.m_ReverseWalkAnimation);
    return StartSegment(segment);
}

bool CGraphCharacter::GetAnimationName(EGraphAnimationKind kind, const std::string& custom, std::string& name) const
{
    static constexpr AnimationMember kDirections[] = {
        &CGraphCharacter::m_ForwardAnimation,     &CGraphCharacter::m_BackwardAnimation,
        &CGraphCharacter::m_LeftAnimation,        &CGraphCharacter::m_RightAnimation,
        &CGraphCharacter::m_ForwardLeftAnimation, &CGraphCharacter::m_ForwardRightAnimation,
        &CGraphCharacter::m_BackwardLeftAnimation, &CGraphCharacter::m_BackwardRightAnimation,
    };
    if (kind <= GRAPH_ANIMATION_BACKWARD_RIGHT) {
        name = this->*kDirections[kind];
        return true;
    }
    switch (kind) {
    case GRAPH_ANIMATION_NONE: name.clear(); return true;
    case GRAPH_ANIMATION_IDLE: name = m_IdleAnimation; return true;
    case GRAPH_ANIMATION_CUSTOM: name = custom; return true;
    default: return false;
    }
}

bool CGraphCharacter::StartSegment(const SGraphSegment& segment)
{
    PrepareTransition(GetTextureName(), segment.m_WalkAnimation);
    m_Segment = segment;
    m_Progress = 0.0f;
    m_Walking = true;
    m_WalkAnimationPending = true;
    return true;
}

bool CGraphCharacter::PrepareTransition(const std::string& from, const std::string& to)
{
    const std::string name = WithoutExtension(from) + "_to_" + WithoutExtension(to) + ExtensionOf(from);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (files && files->FileExists(name)) {
        m_TransitionName = name;
        m_TransitionPlaying = true;
        m_TransitionPending = true;
        return true;
    }
    m_TransitionPlaying = false;
    m_TransitionPending = false;
    return false;
}

void CGraphCharacter::Update(float seconds)
{
    CPanel::Update(seconds);
    if (seconds <= 0.0f)
        return;
    if (m_TransitionPlaying) {
        if (m_TransitionPending) {
            m_TransitionPending = false;
            ShowAnimation(m_TransitionName, false);
            return;
        }
        // A transition that is a still picture never reaches an end: it has
        // been shown for a frame, which is all of it.
        if (IsPlaying())
            return;
        EndTransition();
    }
    if (!m_Walking)
        return;
    if (m_WalkAnimationPending) {
        m_WalkAnimationPending = false;
        ShowAnimation(m_Segment.m_WalkAnimation, true);
        LeaveCurrentNode();
    }
    m_Progress += m_Segment.m_Duration > 0.0f ? seconds / m_Segment.m_Duration : 1.0f;
    const float s0 = m_Segment.m_StartScale;
    const float s1 = m_Segment.m_EndScale;
    if (m_Progress < 1.0f) {
        const float e = m_Progress;
        // The covered share of the way when the speed follows the scale linearly in time.
        const float g = (e * s0 + 0.5f * e * e * (s1 - s0)) / (s0 + 0.5f * (s1 - s0));
        SetPosition(m_Segment.m_StartPosition + (m_Segment.m_EndPosition - m_Segment.m_StartPosition) * g);
        const float scale = s0 + (s1 - s0) * g;
        SetScale({scale, scale});
        return;
    }
    SetPosition(m_Segment.m_EndPosition);
    SetScale({s1, s1});
    FinishSegment();
}

void CGraphCharacter::FinishSegment()
{
    m_Walking = false;
    std::shared_ptr<CGraphNode> node = m_Segment.m_Node.lock();
    m_CurrentNode = node;
    if (node)
        node->RaiseEnter();
    if (node && node == m_Destination.lock())
        Arrive();
    else
        GoTo(nullptr);
}

void CGraphCharacter::Arrive()
{
    if (!PrepareTransition(GetTextureName(), m_IdleAnimation))
        ShowAnimation(m_IdleAnimation, true);
    RaiseMoveEnded(false);
}

bool CGraphCharacter::TurnBack()
{
    if (!m_Walking)
        return false;
    PrepareTransition(m_Segment.m_WalkAnimation, m_Segment.m_ReverseWalkAnimation);
    std::weak_ptr<CGraphNode> current = m_CurrentNode;
    m_CurrentNode = m_Segment.m_Node;
    m_Segment.m_Node = current;
    m_Progress = 1.0f - m_Progress;
    m_WalkAnimationPending = true;
    std::swap(m_Segment.m_WalkAnimation, m_Segment.m_ReverseWalkAnimation);
    std::swap(m_Segment.m_StartPosition, m_Segment.m_EndPosition);
    std::swap(m_Segment.m_StartScale, m_Segment.m_EndScale);
    return true;
}

void CGraphCharacter::HandleAnimationEnd()
{
    CPanel::HandleAnimationEnd();
    if (m_TransitionPlaying)
        EndTransition();
}

void CGraphCharacter::EndTransition()
{
    m_TransitionPlaying = false;
    if (!m_Walking)
        ShowAnimation(m_IdleAnimation, true);
}

void CGraphCharacter::RaiseMoveEnded(bool superseded)
{
    FireEventWithArgument("OnMoveEnded", &superseded);
}

void CGraphCharacter::LeaveCurrentNode()
{
    if (std::shared_ptr<CGraphNode> node = m_CurrentNode.lock())
        node->RaiseLeave();
}

void CGraphCharacter::RenumberGfxObjects(bool changed)
{
    CPanel::RenumberGfxObjects(changed);
    std::shared_ptr<CGraphNode> node = m_CurrentNode.lock();
    if (!node)
        return;
    for (const auto& drawable : GetGfxObjects())
        if (drawable)
            drawable->SetRenderOrder(node->GetRenderIndex());
}

void CGraphCharacter::OnLoad()
{
    CPanel::OnLoad();
    if (!DefaultCharacter().lock())
        DefaultCharacter() = SelfAs<CGraphCharacter>();
}

} // namespace Kelvo
