#include "minigames/library/minigames_x/SimpleSafeLock.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_x/LibraryServices.h"
#include "minigames/library/minigames_x/SafeDial.h"
#include "platform/input/IInput.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSafeLock, 0)

namespace {

// The input's key code of the left mouse button.
constexpr uint32_t kLeftButtonKey = 1;

// Into 0..2 pi; a broken angle counts as 0. A stored angle can be huge,
// where taking a turn off at a time changes nothing.
float WrapDialAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    if (angle > kDialFullTurn || angle < 0.0f)
        angle = std::fmod(angle, kDialFullTurn);
    if (angle < 0.0f)
        angle += kDialFullTurn;
    return angle;
}

} // namespace

template <int I>
reference_ptr<CLabel>* CSafeLock::LabelField(CRttiClass* object)
{
    return &static_cast<CSafeLock*>(object)->m_Labels[I];
}

template <int I>
int32_t* CSafeLock::SolutionField(CRttiClass* object)
{
    return &static_cast<CSafeLock*>(object)->m_Solutions[I];
}

bool CSafeLock::DeclareClass(CClassDeclaration<CSafeLock>& c)
{
    using C = CSafeLock;
    c.Field<&C::LabelField<0>>("Label1");
    c.Field<&C::LabelField<1>>("Label2");
    c.Field<&C::LabelField<2>>("Label3");
    c.Field<&C::LabelField<3>>("Label4");
    c.Field<&C::LabelField<4>>("Label5");
    c.Field<&C::SolutionField<0>>("Solution1");
    c.Field<&C::SolutionField<1>>("Solution2");
    c.Field<&C::SolutionField<2>>("Solution3");
    c.Field<&C::SolutionField<3>>("Solution4");
    c.Field<&C::SolutionField<4>>("Solution5");
    c.Field<&C::m_StepSound>("Step sound");
    c.Field<&C::m_FirstRotation>("FirstRotation");
    c.Function("Reset", &C::Reset);
    c.EventField("OnCorrectSymbolSet");
    c.EventField("OnIncorrectSymbolSet");
    c.EventField("OnSequenceCompleted");
    c.EventField("OnSequenceCorrupted");
    c.Field<&C::m_EnteredCount>("Entered Count").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Corrupted>("Sequence Corrupted").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Direction>("Direction").Flags(FIELD_FLAG_MARKED);
    return true;
}

CSafeLock::CSafeLock() = default;

CSafeLock::~CSafeLock() = default;

void CSafeLock::OnLoad()
{
    CMinigameObject::OnLoad();
    m_Angle = GetRotation();
    // The stored rotation is the digit the dial shows; a release without a
    // turn enters that one, so the snapped position follows it.
    m_Position = NearestPosition();
    // Stored values from outside: a count past the labels or an unknown
    // direction would index nothing or never let the dial turn.
    m_EnteredCount = std::clamp(m_EnteredCount, 0, static_cast<int32_t>(kPlaces));
    if (m_Direction != kDialClockwise && m_Direction != kDialCounterClockwise)
        m_Direction = 0;
}

void CSafeLock::OnMouseButtonDown(int32_t keyCode)
{
    CWidget::OnMouseButtonDown(keyCode);
    if (static_cast<uint32_t>(keyCode) != kLeftButtonKey)
        return;
    m_Pressed = true;
    m_PointerPos = LibraryPointer(GetGlobalPosition());
}

void CSafeLock::Update(float seconds)
{
    CMinigameObject::Update(seconds);
    std::shared_ptr<IInput> input = LibraryInput();
    if (m_Pressed && input && input->WasReleased(kLeftButtonKey)) {
        m_Pressed = false;
        m_Angle = GetRotation();
        if (m_Direction == 0)
            m_Direction = kDialCounterClockwise;
        EnterSymbol(m_PositionCount - m_Position, m_Direction);
    }
    if (!m_Pressed)
        return;
    const vec2 pointer = LibraryPointer(m_PointerPos);
    const float turn = PointerTurnAbout(GetGlobalPosition(), m_PointerPos, pointer);
    m_PointerPos = pointer;
    if (m_Direction == 0) {
        if (turn < 0.0f)
            m_Direction = kDialCounterClockwise;
        else if (turn > 0.0f)
            m_Direction = kDialClockwise;
    }
    // Only movement in the required direction turns the dial.
    if ((turn < 0.0f && m_Direction == kDialCounterClockwise) || (turn > 0.0f && m_Direction == kDialClockwise)) {
        m_Angle += turn;
        SnapToPosition();
    }
}

int32_t CSafeLock::NearestPosition() const
{
    const float angle = WrapDialAngle(m_Angle);
    const float spacing = kDialFullTurn / static_cast<float>(m_PositionCount);
    int32_t nearest = 0;
    // A full turn is the zero mark again: an angle just below it snaps to
    // position 0, not to the last position a step away.
    for (int32_t i = 1; i <= m_PositionCount; ++i)
        if (std::fabs(spacing * static_cast<float>(i) - angle) < std::fabs(spacing * static_cast<float>(nearest) - angle))
            nearest = i;
    return nearest % m_PositionCount;
}

void CSafeLock::SnapToPosition()
{
    m_Angle = WrapDialAngle(m_Angle);
    const int32_t nearest = NearestPosition();
    const float spacing = kDialFullTurn / static_cast<float>(m_PositionCount);
    SetRotation(spacing * static_cast<float>(nearest));
    if (nearest != m_Position && !m_StepSound.empty())
        PlayLibrarySound(m_StepSound);
    m_Position = nearest;
}

void CSafeLock::EnterSymbol(int32_t digit, int32_t direction)
{
    if (digit == m_PositionCount)
        digit = 0;
    if (m_EnteredCount >= kPlaces)
        return;
    const size_t place = static_cast<size_t>(m_EnteredCount);
    SetDialLabel(m_Labels[place], DialSymbol(digit, direction));
    if (m_EnteredCount == 0 && direction != m_FirstRotation) {
        m_Corrupted = true;
        FireActionList("OnSequenceCorrupted");
    }
    if (m_Corrupted) {
        FireActionList("OnIncorrectSymbolSet");
    } else {
        if (digit != m_Solutions[place]) {
            m_Corrupted = true;
            FireActionList("OnSequenceCorrupted");
        }
        FireActionList(m_Corrupted ? "OnIncorrectSymbolSet" : "OnCorrectSymbolSet");
    }
    if (++m_EnteredCount == kPlaces && !m_Corrupted)
        FireActionList("OnSequenceCompleted");
    m_Direction = direction == kDialCounterClockwise ? kDialClockwise : kDialCounterClockwise;
}

void CSafeLock::Reset()
{
    m_Direction = 0;
    SetRotation(0.0f);
    m_Angle = 0.0f;
    m_Position = 0;
    m_EnteredCount = 0;
    ClearDialLabels(m_Labels);
    m_Corrupted = false;
}

} // namespace Kelvo
