#include "minigames/library/minigames1/LinkedSlidersMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/LinkedStations.h"
#include "minigames/framework/PointerOverCursor.h"
#include "minigames/framework/SegmentMath.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr float kCrossHalf = 5.0f;
constexpr color kEndColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr color kCorrectColour{0.0f, 0.0f, 1.0f, 1.0f};
constexpr color kStartColour{1.0f, 0.0f, 0.0f, 1.0f};

float SquaredDistance(const vec2& a, const vec2& b)
{
    const vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

// ---- the slider ----

KELVO_REGISTER_CLASS(CLinkedSlider, 0)

bool CLinkedSlider::DeclareClass(CClassDeclaration<CLinkedSlider>& c)
{
    using C = CLinkedSlider;
    c.Field<&C::m_LinkedSliders>("Linked Sliders");
    c.Field<&C::m_ReverseLinkedSliders>("Reverse Linked Sliders");
    c.Field<&C::m_TopPosition>("Top Position");
    c.Field<&C::m_BottomPosition>("Bottom Position");
    c.Field<&C::m_CorrectPercentage>("Correct Percentage");
    c.Field<&C::m_StartPercentage>("Start Percentage");
    c.Field<&C::m_Tolerance>("Tolerance in pixels");
    for (const char* name : {"OnCorrectPosition", "OnIncorrectPosition", "OnSliderPickedUp", "OnSliderDropped"})
        c.EventField(name);
    c.Field<&C::m_Cursor>("Cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

CLinkedSlider::CLinkedSlider() = default;

CLinkedSlider::~CLinkedSlider() = default;

std::shared_ptr<CLinkedSlidersMinigame> CLinkedSlider::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

vec2 CLinkedSlider::TrackPoint(float fraction) const
{
    return m_TopPosition + (m_BottomPosition - m_TopPosition) * fraction;
}

bool CLinkedSlider::IsInCorrectPosition()
{
    return vec2::Distance(GetPosition(), TrackPoint(m_CorrectPercentage)) <= m_Tolerance;
}

void CLinkedSlider::UpdatePositionState()
{
    const bool correct = IsInCorrectPosition();
    const bool was = std::exchange(m_WasCorrect, correct);
    if (was && !correct)
        FireActionList("OnIncorrectPosition");
    else if (!was && correct)
        FireActionList("OnCorrectPosition");
}

void CLinkedSlider::PlaceAtFraction(float fraction)
{
    SetPosition(TrackPoint(fraction));
    UpdatePositionState();
}

void CLinkedSlider::PlaceAtStart()
{
    PlaceAtFraction(m_StartPercentage);
}

void CLinkedSlider::PlaceAtCorrect()
{
    PlaceAtFraction(m_CorrectPercentage);
}

void CLinkedSlider::MoveAlongTrack(float distance, bool towardsTop)
{
    const float length = vec2::Distance(m_TopPosition, m_BottomPosition);
    if (length == 0.0f) {
        UpdatePositionState();
        return;
    }
    const float at = vec2::Distance(m_TopPosition, GetPosition()) / length;
    const float step = distance / length;
    PlaceAtFraction(towardsTop ? std::max(at - step, 0.0f) : std::min(at + step, 1.0f));
}

void CLinkedSlider::MoveTowardsTop(float distance)
{
    MoveAlongTrack(distance, true);
}

void CLinkedSlider::MoveTowardsBottom(float distance)
{
    MoveAlongTrack(distance, false);
}

void CLinkedSlider::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = kDragRenderGroup;
    std::shared_ptr<CLinkedSlidersMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->CanPickUp() || !minigame->IsActive())
        return;
    minigame->SetCanPickUp(false);
    m_OffsetTaken = false;
    m_Dragging = true;
    m_GrabOffset = info.position;
    FireActionList("OnSliderPickedUp");
}

void CLinkedSlider::HandleDragUpdate(SDragGestureEventInfo& info)
{
    std::shared_ptr<CLinkedSlidersMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || !m_Dragging)
        return;
    // The slider keeps the place where it was taken under the pointer: the
    // offset runs from the pick-up point to the slider's own point, so the
    // first move does not pull its position to the pointer.
    if (!m_OffsetTaken) {
        m_GrabOffset = ParentToGlobal(GetPosition(), false) - m_GrabOffset;
        m_OffsetTaken = true;
    }
    const vec2 target = GlobalToParent(m_GrabOffset + info.position, false);
    const vec2 reached = ClosestPointOnSegment(target, m_TopPosition, m_BottomPosition);
    const vec2 old = GetPosition();
    const float moved = vec2::Distance(reached, old);
    SetPosition(reached);
    const bool towardsTop = SquaredDistance(old, m_TopPosition) > SquaredDistance(reached, m_TopPosition);
    // A move reaches the dragged slider's own lists only, not their links.
    for (const auto& link : m_LinkedSliders)
        if (std::shared_ptr<CLinkedSlider> slider = link.Get())
            slider->MoveAlongTrack(moved, towardsTop);
    for (const auto& link : m_ReverseLinkedSliders)
        if (std::shared_ptr<CLinkedSlider> slider = link.Get())
            slider->MoveAlongTrack(moved, !towardsTop);
    UpdatePositionState();
}

void CLinkedSlider::HandleDragEnd(SDragGestureEventInfo&)
{
    std::shared_ptr<CLinkedSlidersMinigame> minigame = GetMinigame();
    if (!minigame || !m_Dragging)
        return;
    // The hold ends even when the minigame stopped meanwhile: otherwise no
    // slider could be picked up after it starts again.
    minigame->SetCanPickUp(true);
    m_Dragging = false;
    if (!minigame->IsActive())
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    minigame->CheckAllCorrect();
    FireActionList("OnSliderDropped");
}

void CLinkedSlider::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    RequestPieceCursor(*this, m_Cursor, std::string());
}

void CLinkedSlider::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    ReleasePieceCursor(m_Cursor);
}

void CLinkedSlider::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_DRAG);
}

void CLinkedSlider::PrepareRender()
{
    CPanel::PrepareRender();
    std::shared_ptr<IGfxRenderer> renderer = EditorMapRenderer(*this);
    if (!renderer)
        return;
    auto line = [&](const vec2& from, const vec2& to, const color& colour) {
        renderer->DrawDebugLine(ParentToGlobal(from, false), ParentToGlobal(to, false), colour);
    };
    auto cross = [&](const vec2& at, const color& colour) {
        line(vec2(at.x + kCrossHalf, at.y + kCrossHalf), vec2(at.x - kCrossHalf, at.y - kCrossHalf), colour);
        line(vec2(at.x + kCrossHalf, at.y - kCrossHalf), vec2(at.x - kCrossHalf, at.y + kCrossHalf), colour);
    };
    const vec2 correct = TrackPoint(m_CorrectPercentage);
    cross(m_TopPosition, kEndColour);
    cross(m_BottomPosition, kEndColour);
    cross(correct, kCorrectColour);
    cross(TrackPoint(m_StartPercentage), kStartColour);
    const float length = vec2::Distance(m_TopPosition, m_BottomPosition);
    if (length > 0.0f) {
        line(correct, TrackPoint(m_CorrectPercentage + m_Tolerance / length), kCorrectColour);
        line(correct, TrackPoint(m_CorrectPercentage - m_Tolerance / length), kCorrectColour);
    }
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CLinkedSlidersMinigame, 0)

bool CLinkedSlidersMinigame::DeclareClass(CClassDeclaration<CLinkedSlidersMinigame>& c)
{
    using C = CLinkedSlidersMinigame;
    c.Field<&C::m_LoadedFromSave>("loadedfromsave").Flags(FIELD_FLAG_MARKED);
    c.Function("ResetSliders", &C::ResetSliders);
    return true;
}

CLinkedSlidersMinigame::CLinkedSlidersMinigame() = default;

CLinkedSlidersMinigame::~CLinkedSlidersMinigame() = default;

void CLinkedSlidersMinigame::CollectSliders()
{
    CollectWeakDescendants(m_Sliders, *this);
}

void CLinkedSlidersMinigame::InitMinigame()
{
    m_Sliders.clear();
    CollectSliders();
    if (m_LoadedFromSave) {
        // The last answers are not stored: without them a slider saved in
        // its place would never say it left it.
        for (const auto& kept : m_Sliders)
            if (std::shared_ptr<CLinkedSlider> slider = kept.lock())
                slider->RecallPositionState();
        return;
    }
    for (const auto& kept : m_Sliders)
        if (std::shared_ptr<CLinkedSlider> slider = kept.lock())
            slider->PlaceAtStart();
    m_LoadedFromSave = true;
}

void CLinkedSlidersMinigame::ResetSliders()
{
    if (!IsActive())
        return;
    for (const auto& kept : m_Sliders)
        if (std::shared_ptr<CLinkedSlider> slider = kept.lock())
            slider->PlaceAtStart();
}

void CLinkedSlidersMinigame::CheckAllCorrect()
{
    if (m_Sliders.empty())
        return;
    for (const auto& kept : m_Sliders)
        if (std::shared_ptr<CLinkedSlider> slider = kept.lock(); slider && !slider->IsInCorrectPosition())
            return;
    FinishMinigame();
}

void CLinkedSlidersMinigame::PerformSkip()
{
    for (const auto& kept : m_Sliders)
        if (std::shared_ptr<CLinkedSlider> slider = kept.lock())
            slider->PlaceAtCorrect();
    FinishMinigame();
}

void CLinkedSlidersMinigame::Destroy()
{
    m_Sliders.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
