#include "minigames/library/collection_a/UntangleMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Property.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "platform/input/GestureEventInfo.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

constexpr float kKnotGlideSeconds = 1.0f;

} // namespace

// ---- the knot ----

KELVO_REGISTER_CLASS(CUntangledKnot, 0)

bool CUntangledKnot::DeclareClass(CClassDeclaration<CUntangledKnot>& c)
{
    using C = CUntangledKnot;
    c.Field<&C::m_Solution>("Solution");
    c.Field<&C::m_SetSolution>("Set solution");
    return true;
}

void CUntangledKnot::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CMinigameObject::OnPropertyChanged(field);
    if (!IsField<&CUntangledKnot::m_SetSolution>(field) || !m_SetSolution)
        return;
    if (std::shared_ptr<IProperty> solution = FindProperty("Solution", ""))
        solution->SetVec2(GetPosition());
    if (std::shared_ptr<IProperty> tick = FindProperty("Set solution", ""))
        tick->SetBool(false);
}

void CUntangledKnot::ShiftWithSolution(const vec2& offset)
{
    SetPosition(GetPosition() + offset);
    m_SkipStart = m_SkipStart + offset;
    if (std::shared_ptr<IProperty> solution = FindProperty("Solution", ""))
        solution->SetVec2(m_Solution + offset);
}

// ---- the thread ----

KELVO_REGISTER_CLASS(CUntangledThread, 0)

bool CUntangledThread::DeclareClass(CClassDeclaration<CUntangledThread>& c)
{
    using C = CUntangledThread;
    c.Field<&C::m_KnotA>("Knot A");
    c.Field<&C::m_KnotB>("Knot B");
    c.Field<&C::m_CollisionTexture>("Collision texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_NoCollisionTexture>("No collision texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    return true;
}

void CUntangledThread::UpdateGeometry()
{
    std::shared_ptr<CHierarchyObject2D> a = m_KnotA.Get();
    std::shared_ptr<CHierarchyObject2D> b = m_KnotB.Get();
    if (!a || !b)
        return;
    const vec2 from = a->GetPosition();
    const vec2 d = b->GetPosition() - from;
    const float length = d.Length();
    float angle = 0.0f;
    if (length > 0.0f) {
        // The angle from (0, 1) to d; clamped, as rounding may step past ±1.
        angle = std::acos(std::clamp(d.y / length, -1.0f, 1.0f));
        if (d.x > 0.0f)
            angle = -angle;
    }
    SetHeight(length);
    SetPosition(from);
    SetRotation(angle);
}

bool CUntangledThread::Crosses(const CUntangledThread& other) const
{
    std::shared_ptr<CHierarchyObject2D> a1 = m_KnotA.Get();
    std::shared_ptr<CHierarchyObject2D> a2 = m_KnotB.Get();
    std::shared_ptr<CHierarchyObject2D> b1 = other.m_KnotA.Get();
    std::shared_ptr<CHierarchyObject2D> b2 = other.m_KnotB.Get();
    if (!a1 || !a2 || !b1 || !b2)
        return false;
    if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2)
        return false;
    const vec2 p1 = a1->GetGlobalPosition();
    const vec2 p2 = a2->GetGlobalPosition();
    const vec2 p3 = b1->GetGlobalPosition();
    const vec2 p4 = b2->GetGlobalPosition();
    const float den = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
    const float na = (p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x);
    const float nb = (p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x);
    if (den == 0.0f)
        return na == 0.0f && nb == 0.0f;
    const float ua = na / den;
    const float ub = nb / den;
    return 0.0f <= ua && ua <= 1.0f && 0.0f <= ub && ub <= 1.0f;
}

void CUntangledThread::SetCrossing(bool crossing)
{
    if (crossing != m_Crossing)
        m_TextureDirty = true;
    m_Crossing = crossing;
}

void CUntangledThread::Update(float seconds)
{
    CPanel::Update(seconds);
    UpdateGeometry();
    if (!m_TextureDirty)
        return;
    SetTextureName(m_Crossing ? m_CollisionTexture : m_NoCollisionTexture);
    m_TextureDirty = false;
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CUntangleMinigame, 0)

bool CUntangleMinigame::DeclareClass(CClassDeclaration<CUntangleMinigame>& c)
{
    using C = CUntangleMinigame;
    c.Function("KnotDragStart", &C::KnotDragStart);
    c.Function("KnotDragUpdate", &C::KnotDragUpdate);
    c.Function("KnotDragEnd", &C::KnotDragEnd);
    return true;
}

void CUntangleMinigame::CollectPieces()
{
    m_Threads = FindSubtreeObjectsOfType<CUntangledThread>(GetSelf());
    m_Knots = FindSubtreeObjectsOfType<CUntangledKnot>(GetSelf());
    UpdateCollisions();
}

void CUntangleMinigame::InitMinigame()
{
    CollectPieces();
}

void CUntangleMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    // Stored knots stand where they were placed, measured from this pivot.
    m_KnotsPivot = GetPivot();
    // A finished board is never set up again, yet its threads, loaded
    // marked as crossing, must show how the knots really lie.
    if (IsFinished())
        CollectPieces();
}

void CUntangleMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    const vec2 pivot = GetPivot();
    if (pivot == m_KnotsPivot)
        return;
    // A child's position runs from its parent's pivot: the knots (and their
    // solutions) move against the pivot, so they stay where they are drawn
    // over the board's rectangle, where the drag reads the pointer.
    const vec2 offset = m_KnotsPivot - pivot;
    m_KnotsPivot = pivot;
    for (const auto& knot : FindSubtreeObjectsOfType<CUntangledKnot>(GetSelf()))
        if (knot->FindParent2D().get() == this)
            knot->ShiftWithSolution(offset);
}

void CUntangleMinigame::OnMinigameStart()
{
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& knot : m_Knots) {
        knot->SetNoInput(false);
        knot->SetPieceFlagA(true);
        knot->SetMoveWithDrag(false);
        knot->ConnectTriggerOnce("OnDragStart", self, "KnotDragStart");
        knot->ConnectTriggerOnce("OnDragUpdate", self, "KnotDragUpdate");
        knot->ConnectTriggerOnce("OnDragEnd", self, "KnotDragEnd");
    }
    UpdateCollisions();
}

void CUntangleMinigame::Destroy()
{
    m_Threads.clear();
    m_Knots.clear();
    CBaseMinigame::Destroy();
}

void CUntangleMinigame::UpdateCollisions()
{
    for (const auto& thread : m_Threads)
        if (thread->IsCrossing())
            thread->SetCrossing(false);
    for (size_t i = 0; i < m_Threads.size(); ++i) {
        for (size_t k = i + 1; k < m_Threads.size(); ++k) {
            if (m_Threads[i]->IsCrossing() && m_Threads[k]->IsCrossing())
                continue;
            if (m_Threads[i]->Crosses(*m_Threads[k])) {
                m_Threads[i]->SetCrossing(true);
                m_Threads[k]->SetCrossing(true);
            }
        }
    }
}

bool CUntangleMinigame::AreThreadsFree() const
{
    return std::none_of(m_Threads.begin(), m_Threads.end(), [](const auto& thread) { return thread->IsCrossing(); });
}

void CUntangleMinigame::DisableKnots()
{
    for (const auto& knot : m_Knots)
        knot->SetNoInput(true);
}

// ---- dragging ----

void CUntangleMinigame::KnotDragStart(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    auto knot = std::dynamic_pointer_cast<CUntangledKnot>(call.m_Sender);
    if (!knot)
        return;
    // The dragged knot keeps its layer, above its siblings.
    if (info)
        info->layer = knot->GetLayer();
    while (knot->MoveDownInParent()) {
    }
}

void CUntangleMinigame::KnotDragUpdate(const SEventCallInfo& call, SDragGestureEventInfo* info)
{
    auto knot = std::dynamic_pointer_cast<CUntangledKnot>(call.m_Sender);
    if (!knot || !info)
        return;
    const vec2 point = info->position + info->grabOffset;
    if (!HitTest(point.x, point.y))
        return;
    knot->SetGlobalPosition(point);
    UpdateCollisions();
}

void CUntangleMinigame::KnotDragEnd(const SEventCallInfo&, SDragGestureEventInfo*)
{
    if (m_Skipping || !AreThreadsFree())
        return;
    DisableKnots();
    FinishMinigame();
}

// ---- skip ----

void CUntangleMinigame::PerformSkip()
{
    DisableKnots();
    m_SkipTime = 0.0f;
    m_Skipping = true;
    for (const auto& knot : m_Knots)
        knot->SetSkipStart(knot->GetPosition());
}

bool CUntangleMinigame::IsBusy(float& key)
{
    if (m_Skipping)
        return true;
    return CBaseMinigame::IsBusy(key);
}

void CUntangleMinigame::EndSkip()
{
    for (const auto& knot : m_Knots)
        knot->SetPosition(knot->GetSolution());
    m_Skipping = false;
    FinishMinigame();
    // A skip cut short ends here, with no frame of the glide left to repaint.
    UpdateCollisions();
}

void CUntangleMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    if (m_Skipping)
        EndSkip();
}

void CUntangleMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (!m_Skipping)
        return;
    m_SkipTime += seconds;
    if (m_SkipTime >= kKnotGlideSeconds) {
        m_SkipTime = kKnotGlideSeconds;
        EndSkip();
        return;
    }
    for (const auto& knot : m_Knots)
        knot->SetPosition(knot->GetSkipStart() + (knot->GetSolution() - knot->GetSkipStart()) * m_SkipTime);
    UpdateCollisions();
}

} // namespace Kelvo
