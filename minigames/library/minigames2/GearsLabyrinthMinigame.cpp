#include "minigames/library/minigames2/GearsLabyrinthMinigame.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/SegmentMath.h"
#include "minigames/library/minigames2/GearsLabyrinthGear.h"
#include "minigames/library/minigames2/GearsLabyrinthPathAndHandle.h"
#include "scenario/BaseScene2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

// Seconds a released handle keeps coasting.
constexpr float kHandleCoastTime = 2.0f;
constexpr float kHandleAcceleration = 800.0f;
constexpr float kHandleMaxSpeed = 200.0f;
// Within this many pixels of the pointer the handle slows down.
constexpr float kHandleSlowDownDistance = 20.0f;

float DotOf(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

float SquaredDistance(const vec2& a, const vec2& b)
{
    return DotOf(a - b, a - b);
}

template <class T>
void CollectMapObjectsOfType(const std::shared_ptr<IHierarchy>& map, std::vector<std::weak_ptr<T>>& list)
{
    list.clear();
    std::shared_ptr<IHierarchyObjectCollection> found = map ? map->FindObjectsByType(T::GetStaticTypeInfo()) : nullptr;
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (auto object = std::dynamic_pointer_cast<T>(found->GetAt(i)))
            list.push_back(object);
}

bool IsBlockedEnd(const std::shared_ptr<CGLPathpoint>& pathpoint)
{
    return pathpoint && pathpoint->IsBlocked();
}

bool IsSpecialEnd(const std::shared_ptr<CGLPathpoint>& pathpoint)
{
    return pathpoint && pathpoint->IsSpecial();
}

} // namespace

KELVO_REGISTER_CLASS(CGearsLabyrinthMinigame, 0)

bool CGearsLabyrinthMinigame::DeclareClass(CClassDeclaration<CGearsLabyrinthMinigame>& c)
{
    using C = CGearsLabyrinthMinigame;
    c.Field<&C::m_Handle1>("Handle 1");
    c.Field<&C::m_Handle2>("Handle 2");
    c.Field<&C::m_StartPathpoint1>("Start Pathpoint 1");
    c.Field<&C::m_StartPathpoint2>("Start Pathpoint 2");
    c.Field<&C::m_CurrentPathpoint1>("current pathpoint 1").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PreviousPathpoint1>("previous pathpoint 1").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentPathpoint2>("current pathpoint 2").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PreviousPathpoint2>("previous pathpoint 2").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Initialized>("is initialized mg").Flags(FIELD_FLAG_MARKED);
    return true;
}

CGearsLabyrinthMinigame::~CGearsLabyrinthMinigame() = default;

// ---- geometry ----

std::shared_ptr<CBaseScene2D> CGearsLabyrinthMinigame::Scene()
{
    std::shared_ptr<CBaseScene2D> scene = m_Scene.lock();
    if (!scene) {
        scene = std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
        m_Scene = scene;
    }
    return scene;
}

vec2 CGearsLabyrinthMinigame::ToScreen(const vec2& scenePoint)
{
    std::shared_ptr<CBaseScene2D> scene = Scene();
    return scene ? scene->SceneToScreen(scenePoint) : scenePoint;
}

vec2 CGearsLabyrinthMinigame::ToScene(const vec2& screenPoint)
{
    std::shared_ptr<CBaseScene2D> scene = Scene();
    return scene ? scene->ScreenToScene(screenPoint) : screenPoint;
}

bool CGearsLabyrinthMinigame::SegmentEnds(const SSegment& segment, vec2& a, vec2& b)
{
    std::shared_ptr<CGLPathpoint> first = segment.first.lock();
    std::shared_ptr<CGLPathpoint> second = segment.second.lock();
    if (!first || !second)
        return false;
    a = ToScreen(first->GetGlobalPosition());
    b = ToScreen(second->GetGlobalPosition());
    return true;
}

float CGearsLabyrinthMinigame::ProjectOnSegment(const vec2& screenPoint, const SSegment& segment)
{
    vec2 a;
    vec2 b;
    if (!SegmentEnds(segment, a, b))
        return 0.0f;
    return ProjectOnSegmentLine(screenPoint, a, b);
}

void CGearsLabyrinthMinigame::PlaceHandleOnSegment(const std::shared_ptr<SSegment>& segment, float t, int handle)
{
    std::shared_ptr<CGearsLabyrinthHandle> piece = Handle(handle);
    vec2 a;
    vec2 b;
    if (!segment || !piece || !SegmentEnds(*segment, a, b))
        return;
    piece->SetGlobalPosition(ToScene(a + (b - a) * t));
}

vec2 CGearsLabyrinthMinigame::TargetOnScreen(CGearsLabyrinthHandle& handle)
{
    return ToScreen(handle.GetLastDragPoint());
}

// ---- graph ----

std::shared_ptr<CGearsLabyrinthMinigame::SSegment> CGearsLabyrinthMinigame::FindSegment(
    const std::shared_ptr<CGLPathpoint>& a, const std::shared_ptr<CGLPathpoint>& b) const
{
    return FindPathEdge(m_Segments, a, b);
}

std::shared_ptr<CGearsLabyrinthMinigame::SSegment> CGearsLabyrinthMinigame::FindSegmentTouching(
    const std::shared_ptr<CGLPathpoint>& pathpoint) const
{
    return FindPathEdgeWith(m_Segments, pathpoint);
}

void CGearsLabyrinthMinigame::CollectPathpoints()
{
    CollectMapObjectsOfType(GetHierarchy(), m_Pathpoints);
}

void CGearsLabyrinthMinigame::BuildSegments()
{
    m_Segments.clear();
    for (const std::weak_ptr<CGLPathpoint>& entry : m_Pathpoints) {
        std::shared_ptr<CGLPathpoint> pathpoint = entry.lock();
        if (!pathpoint)
            continue;
        for (int j = 0; j < pathpoint->GetLinkedCount(); ++j) {
            std::shared_ptr<CGLPathpoint> next = pathpoint->GetLinkedPathpoint(j);
            if (next && !FindSegment(pathpoint, next))
                m_Segments.push_back(std::make_shared<SSegment>(SSegment{pathpoint, next}));
        }
    }
}

// ---- handles ----

std::shared_ptr<CGearsLabyrinthHandle> CGearsLabyrinthMinigame::Handle(int handle) const
{
    return (handle == 0 ? m_Handle1 : m_Handle2).Get();
}

std::shared_ptr<CGearsLabyrinthMinigame::SSegment> CGearsLabyrinthMinigame::GetHandleSegment(int handle) const
{
    return m_HandleSegment[static_cast<size_t>(handle)].lock();
}

float CGearsLabyrinthMinigame::GetHandleSpeed(int handle) const
{
    return m_HandleSpeed[static_cast<size_t>(handle)];
}

std::shared_ptr<CGLPathpoint> CGearsLabyrinthMinigame::GetCurrentPathpoint(int handle) const
{
    return (handle == 0 ? m_CurrentPathpoint1 : m_CurrentPathpoint2).Get();
}

std::shared_ptr<CGLPathpoint> CGearsLabyrinthMinigame::GetPreviousPathpoint(int handle) const
{
    return (handle == 0 ? m_PreviousPathpoint1 : m_PreviousPathpoint2).Get();
}

void CGearsLabyrinthMinigame::InitMinigame()
{
    CollectPathpoints();
    BuildSegments();
    const bool restored = m_Initialized;
    for (int i = 0; i < kHandles; ++i) {
        reference_ptr<CGLPathpoint>& current = i == 0 ? m_CurrentPathpoint1 : m_CurrentPathpoint2;
        reference_ptr<CGLPathpoint>& previous = i == 0 ? m_PreviousPathpoint1 : m_PreviousPathpoint2;
        const reference_ptr<CGLPathpoint>& start = i == 0 ? m_StartPathpoint1 : m_StartPathpoint2;
        std::shared_ptr<CGLPathpoint> place = (restored ? current : start).Get();
        m_HandleSegment[static_cast<size_t>(i)] = FindSegmentTouching(place);
        std::shared_ptr<CGearsLabyrinthHandle> piece = Handle(i);
        if (piece && place)
            piece->SetGlobalPosition(place->GetGlobalPosition());
        if (!restored) {
            current = start;
            previous = current;
        }
    }
    m_Initialized = true;
    CollectMapObjectsOfType(GetHierarchy(), m_Gears);
}

void CGearsLabyrinthMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsFinished())
        return;
    for (int i = 0; i < kHandles; ++i) {
        const size_t at = static_cast<size_t>(i);
        std::shared_ptr<SSegment> segment = m_HandleSegment[at].lock();
        std::shared_ptr<CGearsLabyrinthHandle> piece = Handle(i);
        if (!segment || !piece)
            continue;
        m_HandleIdleTime[at] += seconds;
        if (piece->IsDragging())
            m_HandleIdleTime[at] = 0.0f;
        if (piece->IsDragging() || m_HandleIdleTime[at] < kHandleCoastTime) {
            if (AdvanceHandle(segment, seconds, i) > 0.0f)
                OnHandleReachedPathpoint(i);
        }
        SnapHandle(i);
    }
}

float CGearsLabyrinthMinigame::AdvanceHandle(const std::shared_ptr<SSegment>& segment, float seconds, int handle)
{
    std::shared_ptr<CGearsLabyrinthHandle> piece = Handle(handle);
    vec2 a;
    vec2 b;
    if (!segment || !piece || !SegmentEnds(*segment, a, b))
        return 0.0f;
    const size_t at = static_cast<size_t>(handle);
    const vec2 h = ToScreen(piece->GetGlobalPosition());
    const float tCur = ProjectOnSegment(h, *segment);
    const vec2 p = TargetOnScreen(*piece);
    const float tTarget = ProjectOnSegment(p, *segment);
    const float length = std::max(1.0f, (b - a).Length());

    float acceleration = kHandleAcceleration * seconds;
    if (tTarget < tCur)
        acceleration = -acceleration;
    float v = m_HandleSpeed[at] + acceleration;
    // No damping while dragged; a standstill two seconds after release.
    v = v * 0.5f * std::max(0.0f, kHandleCoastTime - m_HandleIdleTime[at]);
    const float closeness = std::clamp((p - h).Length(), 0.0f, kHandleSlowDownDistance) / (kHandleSlowDownDistance + 1.0f);
    v = closeness * std::clamp(v, -kHandleMaxSpeed * closeness, kHandleMaxSpeed * closeness);
    m_HandleSpeed[at] = v;

    const float step = v * seconds / length;
    const float tNew = tCur + step;
    if (tNew >= 0.0f && tNew <= 1.0f) {
        PlaceHandleOnSegment(segment, tNew, handle);
        return 0.0f;
    }
    const float over = tNew > 1.0f ? tNew - 1.0f : tNew;
    PlaceHandleOnSegment(segment, std::clamp(tNew, 0.0f, 1.0f), handle);
    return std::fabs(over / step) * seconds;
}

void CGearsLabyrinthMinigame::OnHandleReachedPathpoint(int handle)
{
    const size_t at = static_cast<size_t>(handle);
    std::shared_ptr<SSegment> segment = m_HandleSegment[at].lock();
    std::shared_ptr<CGearsLabyrinthHandle> piece = Handle(handle);
    vec2 a;
    vec2 b;
    if (!segment || !piece || !SegmentEnds(*segment, a, b))
        return;
    const vec2 p = TargetOnScreen(*piece);
    const vec2 h = ToScreen(piece->GetGlobalPosition());
    // A tie goes to the second end.
    std::shared_ptr<CGLPathpoint> reached =
        SquaredDistance(h, a) < SquaredDistance(h, b) ? segment->first.lock() : segment->second.lock();
    // The handle waits at the end, keeping its speed.
    if (!reached || reached->IsBlocked())
        return;

    std::shared_ptr<SSegment> best = segment;
    float bestDistance = std::numeric_limits<float>::max();
    if (reached->GetLinkedCount() >= 2) {
        for (int j = 0; j < reached->GetLinkedCount(); ++j) {
            std::shared_ptr<SSegment> candidate = FindSegment(reached, reached->GetLinkedPathpoint(j));
            vec2 ca;
            vec2 cb;
            if (!candidate || !SegmentEnds(*candidate, ca, cb))
                continue;
            const std::shared_ptr<CGLPathpoint> first = candidate->first.lock();
            const std::shared_ptr<CGLPathpoint> second = candidate->second.lock();
            if ((IsBlockedEnd(first) || IsBlockedEnd(second)) && (IsSpecialEnd(first) || IsSpecialEnd(second)))
                continue;
            const float distance = (p - ClosestPointOnSegment(p, ca, cb)).Length();
            // Ties keep the earlier candidate.
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }

    reference_ptr<CGLPathpoint>& current = handle == 0 ? m_CurrentPathpoint1 : m_CurrentPathpoint2;
    reference_ptr<CGLPathpoint>& previous = handle == 0 ? m_PreviousPathpoint1 : m_PreviousPathpoint2;
    if (current.Get() != reached) {
        previous = current;
        current = reference_ptr<CGLPathpoint>(reached);
        const std::shared_ptr<CGLPathpoint> before = previous.Get();
        // Copied: a gear's actions may change the map.
        const std::vector<std::weak_ptr<CGearsLabyrinthGear>> gears = m_Gears;
        for (const std::weak_ptr<CGearsLabyrinthGear>& entry : gears)
            if (std::shared_ptr<CGearsLabyrinthGear> gear = entry.lock())
                gear->OnHandlePassed(before, reached);
    }
    reached->FireActionList("OnPathpointPassed");

    if (best == segment)
        m_HandleSpeed[at] = 0.0f;
    if (best->second.lock() == segment->second.lock() || best->first.lock() == segment->first.lock())
        m_HandleSpeed[at] = -m_HandleSpeed[at];
    m_HandleSegment[at] = best;
}

void CGearsLabyrinthMinigame::SnapHandle(int handle)
{
    std::shared_ptr<SSegment> segment = m_HandleSegment[static_cast<size_t>(handle)].lock();
    std::shared_ptr<CGearsLabyrinthHandle> piece = Handle(handle);
    if (!segment || !piece)
        return;
    const std::shared_ptr<CGLPathpoint> first = segment->first.lock();
    const std::shared_ptr<CGLPathpoint> second = segment->second.lock();
    const bool blocked = IsBlockedEnd(first) || IsBlockedEnd(second);
    if (!blocked)
        return;
    if (IsSpecialEnd(second))
        piece->SetGlobalPosition(second->GetGlobalPosition());
    else if (IsSpecialEnd(first))
        piece->SetGlobalPosition(first->GetGlobalPosition());
}

void CGearsLabyrinthMinigame::PerformSkip()
{
    for (int i = 0; i < kHandles; ++i)
        if (std::shared_ptr<CGearsLabyrinthHandle> piece = Handle(i))
            piece->MoveToSkipPathpoint();
    for (const std::weak_ptr<CGearsLabyrinthGear>& entry : m_Gears)
        if (std::shared_ptr<CGearsLabyrinthGear> gear = entry.lock())
            gear->ApplySkipRotation();
    FinishMinigame();
}

} // namespace Kelvo
