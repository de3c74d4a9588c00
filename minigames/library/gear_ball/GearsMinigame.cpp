#include "minigames/library/gear_ball/GearsMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/Pathpoint.h"
#include "minigames/framework/SegmentMath.h"
#include "minigames/library/gear_ball/Gear.h"
#include "platform/input/IInput.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

// Within this share of an edge's length of an end point the puzzle is won.
constexpr float kWinReach = 0.05f;

bool EdgeEnds(const CGearsMinigame::SEdge& edge, vec2& a, vec2& b)
{
    std::shared_ptr<CPathpoint> first = edge.first.lock();
    std::shared_ptr<CPathpoint> second = edge.second.lock();
    if (!first || !second)
        return false;
    a = first->GetGlobalPosition();
    b = second->GetGlobalPosition();
    return true;
}

float EdgeLength(const CGearsMinigame::SEdge& edge)
{
    vec2 a;
    vec2 b;
    return EdgeEnds(edge, a, b) ? vec2::Distance(a, b) : 0.0f;
}

} // namespace

KELVO_REGISTER_CLASS(CGearsMinigame, 0)

bool CGearsMinigame::DeclareClass(CClassDeclaration<CGearsMinigame>& c)
{
    using C = CGearsMinigame;
    c.Field<&C::m_Ball>("Ball");
    c.Field<&C::m_BallSpeed>("ball_speed").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_EdgeFirst>("ball_edge_first").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_EdgeSecond>("ball_edge_second").Flags(FIELD_FLAG_MARKED);
    return true;
}

CGearsMinigame::CGearsMinigame() = default;

CGearsMinigame::~CGearsMinigame() = default;

std::shared_ptr<CWidget> CGearsMinigame::Ball() const
{
    return m_Ball.Get();
}

vec2 CGearsMinigame::PointerPosition() const
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    return input ? input->GetPointerPosition() : vec2{};
}

// ---- the network ----

void CGearsMinigame::CollectPathpoints()
{
    m_Pathpoints.clear();
    for (const std::shared_ptr<CPathpoint>& pathpoint : FindMapObjectsOfType<CPathpoint>(GetHierarchy())) {
        m_Pathpoints.push_back(pathpoint);
        if (pathpoint->IsStartPathpoint())
            m_StartPathpoint = pathpoint;
        if (pathpoint->IsEndPathpoint())
            m_EndPathpoint = pathpoint;
    }
}

void CGearsMinigame::BuildEdges()
{
    m_Edges.clear();
    for (const std::weak_ptr<CPathpoint>& entry : m_Pathpoints) {
        std::shared_ptr<CPathpoint> pathpoint = entry.lock();
        if (!pathpoint)
            continue;
        for (unsigned j = 0; j < pathpoint->GetNextPathpointsCount(); ++j) {
            std::shared_ptr<CPathpoint> next = pathpoint->GetNextPathpoint(static_cast<int>(j));
            if (next && !FindEdge(pathpoint, next))
                m_Edges.push_back(std::make_shared<SEdge>(SEdge{pathpoint, next}));
        }
    }
}

std::shared_ptr<CGearsMinigame::SEdge> CGearsMinigame::FindEdgeWith(const std::shared_ptr<CPathpoint>& pathpoint) const
{
    return FindPathEdgeWith(m_Edges, pathpoint);
}

std::shared_ptr<CGearsMinigame::SEdge> CGearsMinigame::FindEdge(const std::shared_ptr<CPathpoint>& a,
                                                                const std::shared_ptr<CPathpoint>& b) const
{
    return FindPathEdge(m_Edges, a, b);
}

float CGearsMinigame::ProjectOnEdge(const vec2& point, const SEdge& edge) const
{
    vec2 a;
    vec2 b;
    if (!EdgeEnds(edge, a, b))
        return 0.0f;
    // Two linked points at one place give 0: nothing to divide by.
    return ProjectOnSegmentLine(point, a, b);
}

void CGearsMinigame::PlaceBallOnEdge(const SEdge& edge, float t)
{
    std::shared_ptr<CWidget> ball = Ball();
    vec2 a;
    vec2 b;
    if (ball && EdgeEnds(edge, a, b))
        ball->SetGlobalPosition(a + (b - a) * t);
}

// ---- play ----

std::shared_ptr<CGearsMinigame::SEdge> CGearsMinigame::NearestEdge(const vec2& point) const
{
    std::shared_ptr<SEdge> nearest;
    float nearestDistance = 0.0f;
    for (const std::shared_ptr<SEdge>& edge : m_Edges) {
        vec2 a;
        vec2 b;
        if (!EdgeEnds(*edge, a, b))
            continue;
        const float t = std::clamp(ProjectOnEdge(point, *edge), 0.0f, 1.0f);
        const vec2 d = a + (b - a) * t - point;
        const float distance = d.x * d.x + d.y * d.y;
        if (!nearest || distance < nearestDistance) {
            nearest = edge;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CGearsMinigame::SetCurrentEdge(const std::shared_ptr<SEdge>& edge)
{
    m_CurrentEdge = edge;
    m_EdgeFirst = reference_ptr<CPathpoint>(edge ? edge->first.lock() : nullptr);
    m_EdgeSecond = reference_ptr<CPathpoint>(edge ? edge->second.lock() : nullptr);
}

bool CGearsMinigame::ResumeRoll()
{
    std::shared_ptr<CWidget> ball = Ball();
    if (!ball)
        return false;
    std::shared_ptr<CPathpoint> first = m_EdgeFirst.Get();
    if (std::shared_ptr<SEdge> edge = first ? FindEdge(first, m_EdgeSecond.Get()) : nullptr) {
        // The network runs the edge the other way round: so does the speed.
        if (edge->first.lock() != first)
            m_BallSpeed = -m_BallSpeed;
        SetCurrentEdge(edge);
        return true;
    }
    std::shared_ptr<SEdge> edge = NearestEdge(ball->GetGlobalPosition());
    if (!edge)
        return false;
    m_BallSpeed = 0.0f;
    SetCurrentEdge(edge);
    return true;
}

void CGearsMinigame::StartSetUp()
{
    CollectPathpoints();
    BuildEdges();
    const bool resumed = !m_SetUpSinceLoad && !IsFirstTimeStarted();
    m_SetUpSinceLoad = true;
    m_Started = true;
    if (resumed && ResumeRoll())
        return;
    std::shared_ptr<CPathpoint> start = m_StartPathpoint.lock();
    SetCurrentEdge(FindEdgeWith(start));
    std::shared_ptr<CWidget> ball = Ball();
    if (ball && start)
        ball->SetGlobalPosition(start->GetGlobalPosition());
}

void CGearsMinigame::OnMinigameStart()
{
    CBaseMinigame::OnMinigameStart();
    StartSetUp();
}

void CGearsMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsFinished())
        return;
    if (IsActive() && !QueryHoState() && !m_Started)
        StartSetUp();
    std::shared_ptr<SEdge> edge = m_CurrentEdge.lock();
    std::shared_ptr<CWidget> ball = Ball();
    if (!edge || !ball)
        return;
    const float leftover = MoveBall(edge, seconds);
    float t = ProjectOnEdge(ball->GetGlobalPosition(), *edge);
    std::shared_ptr<CPathpoint> first = edge->first.lock();
    std::shared_ptr<CPathpoint> second = edge->second.lock();
    // A frame that wins may still pass the end point it ran onto.
    if ((t < kWinReach && first && first->IsEndPathpoint()) ||
        (t > 1.0f - kWinReach && second && second->IsEndPathpoint()))
        FinishMinigame();
    if (leftover <= 0.0f)
        return;
    // An edge without length is passed at once, at the end its speed points to.
    if (EdgeLength(*edge) == 0.0f)
        t = m_BallSpeed >= 0.0f ? 1.0f : 0.0f;
    PassPathpoint(t);
}

float CGearsMinigame::MoveBall(const std::shared_ptr<SEdge>& edge, float seconds)
{
    std::shared_ptr<CWidget> ball = Ball();
    if (!edge || !ball)
        return 0.0f;
    const vec2 ballAt = ball->GetGlobalPosition();
    const vec2 pointer = PointerPosition();
    const float tb = ProjectOnEdge(ballAt, *edge);
    const float tp = ProjectOnEdge(pointer, *edge);
    const float length = EdgeLength(*edge);

    float acceleration = kAcceleration * seconds;
    if (tp < tb)
        acceleration = -acceleration;
    m_BallSpeed += acceleration;
    // Ever slower as the pointer comes within reach of the ball.
    const float reach = std::clamp(vec2::Distance(pointer, ballAt), 0.0f, kTopSpeedDistance);
    const float cap = kTopSpeed * reach / kTopSpeedDistance;
    if (m_BallSpeed > cap)
        m_BallSpeed = cap;
    if (m_BallSpeed < -cap)
        m_BallSpeed = -cap;

    if (length == 0.0f) {
        PlaceBallOnEdge(*edge, m_BallSpeed >= 0.0f ? 1.0f : 0.0f);
        return seconds;
    }
    const float step = m_BallSpeed * seconds / length;
    const float tn = tb + step;
    if (tn >= 0.0f && tn <= 1.0f) {
        PlaceBallOnEdge(*edge, tn);
        return 0.0f;
    }
    const float overshoot = tn > 1.0f ? tn - 1.0f : tn;
    const float leftover = seconds * std::fabs(overshoot / step);
    PlaceBallOnEdge(*edge, std::clamp(tn, 0.0f, 1.0f));
    return leftover;
}

void CGearsMinigame::PassPathpoint(float t)
{
    std::shared_ptr<SEdge> current = m_CurrentEdge.lock();
    if (!current)
        return;
    std::shared_ptr<CPathpoint> reached = (t < 0.01f ? current->first : current->second).lock();
    if (!reached || reached->IsBlocked())
        return;
    const vec2 at = reached->GetGlobalPosition();

    std::shared_ptr<SEdge> best = current;
    float bestScore = std::numeric_limits<float>::lowest();
    if (reached->GetNextPathpointsCount() >= 2) {
        const vec2 toPointer = PointerPosition() - at;
        for (unsigned j = 0; j < reached->GetNextPathpointsCount(); ++j) {
            std::shared_ptr<SEdge> edge = FindEdge(reached, reached->GetNextPathpoint(static_cast<int>(j)));
            if (!edge)
                continue;
            std::shared_ptr<CPathpoint> other = (edge->first.lock() == reached ? edge->second : edge->first).lock();
            if (!other)
                continue;
            // Not normalised: a longer edge the same way scores higher.
            const vec2 way = other->GetGlobalPosition() - at;
            const float score = way.x * toPointer.x + way.y * toPointer.y;
            if (score > bestScore) {
                best = edge;
                bestScore = score;
            }
        }
    }

    std::shared_ptr<CPathpoint> other = (best->second.lock() == reached ? best->first : best->second).lock();
    const float diff = (other ? other->GetProgress() : 0.0f) - reached->GetProgress();
    reached->FireActionList(diff < 0.0f ? "OnPathpointPassedBackward" : "OnPathpointPassedForward");
    reached->FireActionList("OnPathpointPassed");

    if (best == current)
        m_BallSpeed = 0.0f;
    // Away from the point on the new edge, whichever way it runs.
    if (best->second.lock() == current->second.lock() || best->first.lock() == current->first.lock())
        m_BallSpeed = -m_BallSpeed;
    SetCurrentEdge(best);
}

void CGearsMinigame::PerformSkip()
{
    std::vector<std::shared_ptr<CGear>> gears;
    CollectDescendants(gears);
    for (const std::shared_ptr<CGear>& gear : gears)
        gear->ShowSolution();
    std::shared_ptr<CWidget> ball = Ball();
    std::shared_ptr<CPathpoint> end = m_EndPathpoint.lock();
    if (ball && end)
        ball->SetGlobalPosition(end->GetGlobalPosition());
    FinishMinigame();
}

} // namespace Kelvo
