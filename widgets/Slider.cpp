#include "widgets/Slider.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSliderElement, 0)
KELVO_REGISTER_CLASS(CSlider, 0)

namespace {

// Closer than this to its target, the knob counts as resting.
constexpr float kRestDistance = 0.0001f;
// A drop beyond an end of the track still lands inside it.
constexpr float kDropBelowTop = 0.01f;
constexpr float kDropAboveBottom = 0.99f;

constexpr const char* kDragEvents[] = {"OnSliderDragStart", "OnSliderDragUpdate", "OnSliderDragEnd",
                                       "OnSliderDragCancel"};
constexpr const char* kDragFunctions[] = {"DoDragStart", "DoDragUpdate", "DoDragEnd", "DoDragCancel"};

// Drag events carry a pointer to the gesture record.
void RaiseDrag(CWidget& widget, const char* event, SDragGestureEventInfo& info)
{
    SDragGestureEventInfo* argument = &info;
    widget.FireEventWithArgument(event, &argument);
}

} // namespace

bool CSliderElement::DeclareClass(CClassDeclaration<CSliderElement>& c)
{
    for (const char* event : kDragEvents)
        c.Trigger<void(SDragGestureEventInfo*)>(event);
    return true;
}

void CSliderElement::HandleDragStart(SDragGestureEventInfo& info)
{
    RaiseDrag(*this, kDragEvents[0], info);
}

void CSliderElement::HandleDragUpdate(SDragGestureEventInfo& info)
{
    // The slider places the knob; it does not follow the pointer by itself.
    RaiseDrag(*this, kDragEvents[1], info);
}

void CSliderElement::HandleDragEnd(SDragGestureEventInfo& info)
{
    RaiseDrag(*this, kDragEvents[2], info);
}

void CSliderElement::HandleDragCancel(SDragGestureEventInfo& info)
{
    RaiseDrag(*this, kDragEvents[3], info);
}

void CSliderElement::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

bool CSlider::DeclareClass(CClassDeclaration<CSlider>& c)
{
    using C = CSlider;
    c.Field<&C::m_CurrentState>("Current state")
        .Describe("This property specifies the current position of the slider.");
    c.Field<&C::m_SliderType>("Slider type").EditAs(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_StatesCount>("States count").Describe("This property specifies the number of states in the slider.");
    c.Field<&C::m_SetSound>("Set sound").Describe("The sound to be played when the slider is set.");
    c.Field<&C::m_Radius>("Slider radius")
        .Describe("This property specifies the radius of the slider, when moving sinuously.");
    c.Field<&C::m_Speed>("Slider speed").Describe("This property specifies the sliding speed.");
    c.Field<&C::m_Element>("Slider panel");
    c.EventField("OnSliderValueChanged");
    c.Function(kDragFunctions[0], &C::DoDragStart);
    c.Function(kDragFunctions[1], &C::DoDragUpdate);
    c.Function(kDragFunctions[2], &C::DoDragEnd);
    c.Function(kDragFunctions[3], &C::DoDragCancel);
    return true;
}

CSlider::CSlider() = default;
CSlider::~CSlider() = default;

float CSlider::GetStateFraction(int32_t state) const
{
    if (state < 0)
        return 0.0f;
    if (state >= m_StatesCount)
        return 1.0f;
    if (m_StatesCount < 2)
        return 0.0f;
    return float(state) / float(m_StatesCount - 1);
}

int32_t CSlider::NearestState(float fraction) const
{
    if (m_StatesCount < 2)
        return 0;
    // From where the fraction falls: a stored count may be any size, and
    // trying each stop in turn stalled a drop on a huge one. Wide, so that
    // neighbouring stops of a huge count stay apart.
    const double last = static_cast<double>(m_StatesCount) - 1.0;
    const double at = std::clamp(static_cast<double>(fraction), 0.0, 1.0) * last;
    const auto below = static_cast<int32_t>(std::min(std::floor(at), last));
    const auto above = static_cast<int32_t>(std::min(static_cast<double>(below) + 1.0, last));
    // Ties go to the stop nearer the top.
    return at - below <= above - at ? below : above;
}

vec2 CSlider::GetElementOffset(float fraction) const
{
    switch (m_SliderType) {
    case SLIDER_STRAIGHT: return {0.0f, fraction};
    case SLIDER_HALF_SINE: return {m_Radius * std::sin(std::numbers::pi_v<float> * fraction), fraction};
    case SLIDER_FULL_SINE: return {m_Radius * std::sin(2.0f * std::numbers::pi_v<float> * fraction), fraction};
    default: return {0.0f, 0.0f};
    }
}

bool CSlider::IsAtRest() const
{
    return std::fabs(m_Remaining) <= kRestDistance;
}

float CSlider::FractionAt(const vec2& globalPoint)
{
    const float height = GetHeight();
    return GlobalToLocal(globalPoint, true).y / height;
}

void CSlider::PlaceElement(float fraction)
{
    std::shared_ptr<CSliderElement> element = m_Element.Get();
    if (!element)
        return;
    const vec2 offset = GetElementOffset(fraction);
    element->SetPosition({offset.x, offset.y * GetHeight()});
}

void CSlider::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Moving)
        return;
    m_Moving = false;
    if (m_StatesCount <= 1)
        return;
    if (m_CurrentState != m_AppliedState) {
        // Set from outside: the knob jumps, without the event.
        m_AppliedState = m_CurrentState;
        m_KnobPosition = GetStateFraction(m_CurrentState);
        m_Remaining = 0.0f;
        PlaceElement(m_KnobPosition);
        return;
    }
    const float step = m_Speed * seconds;
    const float distance = std::fabs(m_Remaining);
    if (distance > kRestDistance && distance < step) {
        FireActionList("OnSliderValueChanged");
        if (!m_SetSound.empty())
            PlaySoundByName(m_SetSound);
        m_KnobPosition -= m_Remaining;
        m_Remaining = 0.0f;
        PlaceElement(m_KnobPosition);
        return;
    }
    if (m_Remaining > 0.0f) {
        m_Remaining -= step;
        m_KnobPosition -= step;
    } else if (m_Remaining < 0.0f) {
        m_Remaining += step;
        m_KnobPosition += step;
    } else {
        return;
    }
    PlaceElement(m_KnobPosition);
    m_Moving = true;
}

void CSlider::OnLoad()
{
    CPanel::OnLoad();
    IMesk* core = GetMeskInstance();
    if (core && core->IsEditorMode())
        return;
    if (std::shared_ptr<CSliderElement> element = m_Element.Get()) {
        for (size_t i = 0; i < std::size(kDragEvents); ++i)
            element->ConnectTriggerOnce(kDragEvents[i], SelfAs<CSlider>(), kDragFunctions[i]);
    }
    m_KnobPosition = GetStateFraction(m_CurrentState);
    PlaceElement(m_KnobPosition);
    m_AppliedState = m_CurrentState;
}

void CSlider::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    // A slider's picture is its track; the panel's own field reactions stay out.
    CWidget::OnPropertyChanged(field);
    if (IsField<&CSlider::m_CurrentState>(field))
        m_Moving = true;
}

void CSlider::HandleDragStart(SDragGestureEventInfo& info)
{
    DoDragStart(&info);
}

void CSlider::HandleDragUpdate(SDragGestureEventInfo& info)
{
    DoDragUpdate(&info);
}

void CSlider::HandleDragEnd(SDragGestureEventInfo& info)
{
    DoDragEnd(&info);
}

void CSlider::HandleDragCancel(SDragGestureEventInfo& info)
{
    DoDragCancel(&info);
}

void CSlider::DoDragStart(SDragGestureEventInfo* info)
{
    if (!info || !IsAtRest())
        return;
    std::shared_ptr<CSliderElement> element = m_Element.Get();
    if (element && element->HitTest(info->position.x, info->position.y)) {
        m_Dragging = true;
        m_Moving = true;
    }
}

void CSlider::DoDragUpdate(SDragGestureEventInfo* info)
{
    if (!info || !IsAtRest() || !m_Dragging)
        return;
    m_KnobPosition = std::clamp(FractionAt(info->position), 0.0f, 1.0f);
    PlaceElement(m_KnobPosition);
    m_Remaining = 0.0f;
}

void CSlider::Settle(const SDragGestureEventInfo* info)
{
    if (!info || !IsAtRest() || !m_Dragging)
        return;
    float fraction = FractionAt(info->position);
    if (fraction > 1.0f)
        fraction = kDropAboveBottom;
    else if (fraction < 0.0f)
        fraction = kDropBelowTop;
    const int32_t winner = NearestState(fraction);
    m_KnobPosition = fraction;
    m_Remaining = fraction - GetStateFraction(winner);
    m_CurrentState = winner;
    m_AppliedState = winner;
    m_Moving = true;
    m_Dragging = false;
}

void CSlider::DoDragEnd(SDragGestureEventInfo* info)
{
    Settle(info);
}

void CSlider::DoDragCancel(SDragGestureEventInfo* info)
{
    Settle(info);
}

void CSlider::OnClick(int32_t, const vec2& position)
{
    if (!IsAtRest())
        return;
    const float fraction = std::clamp(FractionAt(position), 0.0f, 1.0f);
    float section = float(m_StatesCount) * fraction;
    if (section == float(m_StatesCount))
        section -= 1.0f;
    const int32_t old = m_AppliedState;
    m_KnobPosition = GetStateFraction(old);
    int32_t state = int32_t(std::floor(section));
    if (state == m_StatesCount)
        state = m_StatesCount - 1;
    m_CurrentState = state;
    m_Remaining = GetStateFraction(old) - GetStateFraction(state);
    m_AppliedState = state;
    m_Moving = true;
}

void CSlider::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

} // namespace Kelvo
