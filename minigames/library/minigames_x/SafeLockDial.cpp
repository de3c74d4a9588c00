#include "minigames/library/minigames_x/SafeLockDial.h"

#include "core/base/MathUtils.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/minigames_x/LibraryServices.h"
#include "widgets/Label.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Kelvo {

KELVO_REGISTER_CLASS(CNewSafeLockMinigame, 0)

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kResetDone = 0.01f;
constexpr float kTickPause = 0.1f;

// The steps from one digit to the next: 0..9 upwards for "L", 0..-9 down for "R".
int32_t DialStepBetween(int32_t previous, int32_t digit, bool left)
{
    int32_t step = digit - previous;
    if (left) {
        if (step < 0)
            step += CNewSafeLockMinigame::kDigits;
    } else if (step > 0) {
        step -= CNewSafeLockMinigame::kDigits;
    }
    return step;
}

} // namespace

template <int I>
reference_ptr<CLabel>* CNewSafeLockMinigame::LabelField(CRttiClass* object)
{
    return &static_cast<CNewSafeLockMinigame*>(object)->m_Labels[I];
}

template <int I>
std::string* CNewSafeLockMinigame::SolutionField(CRttiClass* object)
{
    return &static_cast<CNewSafeLockMinigame*>(object)->m_Solutions[I];
}

template <int I>
std::string* CNewSafeLockMinigame::LeftTextField(CRttiClass* object)
{
    return &static_cast<CNewSafeLockMinigame*>(object)->m_LeftTexts[I];
}

template <int I>
std::string* CNewSafeLockMinigame::RightTextField(CRttiClass* object)
{
    return &static_cast<CNewSafeLockMinigame*>(object)->m_RightTexts[I];
}

template <int I>
int32_t* CNewSafeLockMinigame::SolutionStepField(CRttiClass* object)
{
    return &static_cast<CNewSafeLockMinigame*>(object)->m_SolutionSteps[I];
}

bool CNewSafeLockMinigame::DeclareClass(CClassDeclaration<CNewSafeLockMinigame>& c)
{
    using C = CNewSafeLockMinigame;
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
    c.Group("Left Texts");
    c.Field<&C::LeftTextField<0>>("Text1").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<1>>("Text2").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<2>>("Text3").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<3>>("Text4").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<4>>("Text5").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<5>>("Text6").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<6>>("Text7").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<7>>("Text8").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<8>>("Text9").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::LeftTextField<9>>("Text10").Flags(FIELD_FLAG_STRING_14);
    c.Group("Right Texts");
    c.Field<&C::RightTextField<0>>("Text1").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<1>>("Text2").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<2>>("Text3").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<3>>("Text4").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<4>>("Text5").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<5>>("Text6").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<6>>("Text7").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<7>>("Text8").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<8>>("Text9").Flags(FIELD_FLAG_STRING_14);
    c.Field<&C::RightTextField<9>>("Text10").Flags(FIELD_FLAG_STRING_14);
    c.Group("");
    c.Field<&C::m_StepSound>("Step sound").Flags(FIELD_FLAG_FILE_NAME).FileFilter("");
    c.Field<&C::m_ResetSound>("Reset sound").Flags(FIELD_FLAG_FILE_NAME).FileFilter("");
    c.Field<&C::m_IsLocked>("Is locked").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::SolutionStepField<0>>("Solution2_0").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::SolutionStepField<1>>("Solution2_1").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::SolutionStepField<2>>("Solution2_2").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::SolutionStepField<3>>("Solution2_3").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::SolutionStepField<4>>("Solution2_4").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LastSymbol>("LastSymbol").Flags(FIELD_FLAG_MARKED);
    c.Function("Reset", &C::Reset);
    c.Function("ForceSolve", &C::ForceSolve);
    c.EventField("OnCorrectSymbolSet");
    c.EventField("OnIncorrectSymbolSet");
    c.EventField("OnSequenceCompleted");
    c.EventField("OnWrongSequenceCompleted");
    c.EventField("OnSequenceCorrupted");
    // For the map's own use: the dial never raises it.
    c.EventField("OnSafeBlocked");
    c.EventField("OnClickWhenAllSet");
    c.Field<&C::m_EnteredLength>("Entered Length").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SequenceCorrupted>("Sequence Corrupted").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentStep>("Current Step").Flags(FIELD_FLAG_MARKED);
    return true;
}

CNewSafeLockMinigame::CNewSafeLockMinigame() = default;

CNewSafeLockMinigame::~CNewSafeLockMinigame() = default;

void CNewSafeLockMinigame::OnLoad()
{
    CMinigameObject::OnLoad();
    // Stored values from outside: the next symbol goes on one of the
    // labels, and the dial stands on one of its digits.
    m_EnteredLength = std::clamp(m_EnteredLength, 0, static_cast<int32_t>(kPlaces));
    m_CurrentStep = (m_CurrentStep % kDigits + kDigits) % kDigits;
    SetRotation(-static_cast<float>(m_CurrentStep) * kStep);
    DeriveSolutionSteps();
    // The solved mark is not stored, but a stored locked sequence of five
    // uncorrupted symbols is a solved one: "Reset" must leave it as it is.
    m_Solved = m_IsLocked && !m_SequenceCorrupted && m_EnteredLength >= kPlaces;
}

void CNewSafeLockMinigame::DeriveSolutionSteps()
{
    // "L" steps count 0..9 upwards from the previous digit, "R" 0..-9 down.
    int32_t previous = 0;
    for (int place = 0; place < kPlaces; ++place) {
        const std::string& solution = m_Solutions[static_cast<size_t>(place)];
        int32_t& step = m_SolutionSteps[static_cast<size_t>(place)];
        if (solution.size() < 2) {
            step = 0;
            continue;
        }
        const int32_t digit = solution[1] - '0';
        step = DialStepBetween(previous, digit, solution[0] == 'L');
        previous = digit;
    }
}

// ---- gestures ----

bool CNewSafeLockMinigame::BeginGesture(bool& flag, bool other)
{
    if (m_Resetting || other || m_IsLocked || m_Snapping)
        return false;
    flag = true;
    m_GestureStartAngle = GetRotation();
    m_GestureAngle = 0.0f;
    m_LastTickAngle = 0.0f;
    return true;
}

void CNewSafeLockMinigame::EndGesture(bool& flag, bool other)
{
    if (!flag || m_Snapping || other || m_IsLocked)
        return;
    flag = false;
    const float steps = GetRotation() / kStep;
    const float down = (std::floor(steps) - steps) * kStep;
    const float up = (steps - std::ceil(steps)) * kStep;
    // The dial turns by minus this: down to the digit below when nearer,
    // else up; an exact half goes up (clockwise).
    const float snap = down > up ? -down : up;
    m_SnapRemaining = snap;
    m_SnapDelta = snap;
    m_Snapping = true;
}

void CNewSafeLockMinigame::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = GetLayer();
    if (BeginGesture(m_Dragging, m_Rotating))
        m_PointerPos = info.position;
}

void CNewSafeLockMinigame::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!m_Dragging || m_Snapping || m_Rotating || m_IsLocked)
        return;
    const float turn = PointerTurnAbout(GetGlobalPosition(), m_PointerPos, info.position);
    m_PointerPos = info.position;
    TurnBy(turn);
}

void CNewSafeLockMinigame::HandleDragEnd(SDragGestureEventInfo& /*info*/)
{
    EndGesture(m_Dragging, m_Rotating);
}

void CNewSafeLockMinigame::HandleRotateStart(SRotationGestureEventInfo& /*info*/)
{
    BeginGesture(m_Rotating, m_Dragging);
}

void CNewSafeLockMinigame::HandleRotateUpdate(SRotationGestureEventInfo& info)
{
    if (m_Rotating && !m_Snapping && !m_Dragging && !m_IsLocked)
        TurnBy(info.rotationChange);
}

void CNewSafeLockMinigame::HandleRotateEnd(SRotationGestureEventInfo& /*info*/)
{
    EndGesture(m_Rotating, m_Dragging);
}

void CNewSafeLockMinigame::TurnBy(float angle)
{
    if (std::fabs(angle) >= kPi)
        return;
    m_GestureAngle += angle;
    if (m_Direction == 0) {
        if (m_GestureAngle > 0.0f)
            m_Direction = kDialClockwise;
        else if (m_GestureAngle < 0.0f)
            m_Direction = kDialCounterClockwise;
    }
    RotateBy(angle);
}

void CNewSafeLockMinigame::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds = {GESTURE_DRAG, GESTURE_ROTATION};
}

void CNewSafeLockMinigame::OnMouseButtonDown(int32_t keyCode)
{
    CWidget::OnMouseButtonDown(keyCode);
}

void CNewSafeLockMinigame::OnClick(int32_t kind, const vec2& position)
{
    CMinigameObject::OnClick(kind, position);
    if (m_IsLocked)
        FireActionList("OnClickWhenAllSet");
}

// ---- frames ----

void CNewSafeLockMinigame::PlayStepSound()
{
    if (!m_StepSound.empty())
        PlayLibrarySound(m_StepSound);
}

void CNewSafeLockMinigame::StepReset(float turn)
{
    if (std::fabs(m_ResetRemaining) < kResetDone) {
        SetRotation(0.0f);
        m_Resetting = false;
        m_AtZero = true;
        m_ResetRemaining = 0.0f;
        return;
    }
    const float step = std::copysign(std::min(turn, std::fabs(m_ResetRemaining)), m_ResetRemaining);
    const int before = static_cast<int>(m_ResetRemaining / kStep);
    const int after = static_cast<int>((m_ResetRemaining - step) / kStep);
    if (before != after)
        PlayStepSound();
    m_ResetRemaining -= step;
    RotateBy(step);
}

void CNewSafeLockMinigame::StepSnap(float turn)
{
    if (m_SnapRemaining > 0.0f) {
        const float part = std::min(turn, m_SnapRemaining);
        RotateBy(-part);
        m_SnapRemaining -= part;
    } else if (m_SnapRemaining < 0.0f) {
        const float part = std::min(turn, -m_SnapRemaining);
        RotateBy(part);
        m_SnapRemaining += part;
    }
    if (m_SnapRemaining == 0.0f) {
        m_Snapping = false;
        EvaluateTurn();
    }
    // The snap completed a step in the direction of travel.
    if ((m_SnapDelta < 0.0f && m_Direction == kDialClockwise) || (m_SnapDelta > 0.0f && m_Direction == kDialCounterClockwise))
        PlayStepSound();
    m_SnapDelta = 0.0f;
}

void CNewSafeLockMinigame::Update(float seconds)
{
    // The dial turns at half a turn a second.
    const float turn = seconds * kPi;
    if (m_Resetting) {
        StepReset(turn);
        return;
    }
    CMinigameObject::Update(seconds);
    if (m_Snapping && !m_Dragging && !m_Rotating)
        StepSnap(turn);
    if (!m_Dragging && !m_Rotating)
        return;
    if (m_TickTimer > 0.0f)
        m_TickTimer -= seconds;
    if (m_TickTimer <= 0.0f && std::fabs(m_LastTickAngle - m_GestureAngle) >= m_TickAngleDegrees / 180.0f * kPi) {
        m_LastTickAngle = m_GestureAngle;
        if (!m_StepSound.empty()) {
            PlayLibrarySound(m_StepSound);
            m_TickTimer = kTickPause;
        }
    }
}

void CNewSafeLockMinigame::EvaluateTurn()
{
    int32_t steps = static_cast<int32_t>(SnapToInteger((m_GestureStartAngle - GetRotation()) / kStep));
    if (steps != 0) {
        steps %= kDigits;
        if (steps != 0)
            m_AtZero = false;
        m_CurrentStep = ((m_CurrentStep + steps) % kDigits + kDigits) % kDigits;
        if (m_CurrentStep == 0)
            m_AtZero = true;
        m_Direction = m_GestureAngle < 0.0f ? kDialCounterClockwise : kDialClockwise;
        EnterSymbol(m_CurrentStep, m_Direction);
    }
    m_GestureAngle = 0.0f;
    m_Direction = 0;
}

bool CNewSafeLockMinigame::IsBusy(float& key)
{
    // The spin back is a running turn too: a settled map ends it on 0.
    return IsSnapping() || m_Resetting || CMinigameObject::IsBusy(key);
}

void CNewSafeLockMinigame::FinishAnimations()
{
    CMinigameObject::FinishAnimations();
    if (m_Resetting) {
        SetRotation(0.0f);
        m_ResetRemaining = 0.0f;
        m_Resetting = false;
        m_AtZero = true;
    }
    if (m_Snapping) {
        // The rest of the snap at once, so the dial stands on its digit.
        RotateBy(-m_SnapRemaining);
        m_SnapRemaining = 0.0f;
        m_Snapping = false;
        EvaluateTurn();
    }
}

// ---- symbols ----

void CNewSafeLockMinigame::EnterSymbol(int32_t digit, int32_t direction)
{
    if (digit == kDigits)
        digit = 0;
    if (m_EnteredLength >= kPlaces || digit < 0 || digit >= kDigits)
        return;
    const size_t place = static_cast<size_t>(m_EnteredLength);
    const bool left = direction == kDialCounterClockwise;
    const std::string symbol = DialSymbol(digit, direction);
    const std::string& text = (left ? m_LeftTexts : m_RightTexts)[static_cast<size_t>(digit)];
    SetDialLabel(m_Labels[place], text.empty() ? symbol : text);
    if (!m_SequenceCorrupted && symbol != m_Solutions[place]) {
        m_SequenceCorrupted = true;
        FireActionList("OnSequenceCorrupted");
    }
    const int32_t step = DialStepBetween(m_LastSymbol, digit, left);
    m_LastSymbol = digit;
    FireActionList(step == m_SolutionSteps[place] ? "OnCorrectSymbolSet" : "OnIncorrectSymbolSet");
    if (++m_EnteredLength < kPlaces)
        return;
    m_IsLocked = true;
    if (m_SequenceCorrupted) {
        FireActionList("OnWrongSequenceCompleted");
    } else {
        FireActionList("OnSequenceCompleted");
        m_Solved = true;
    }
}

void CNewSafeLockMinigame::ForceSolve()
{
    m_EnteredLength = 0;
    m_SequenceCorrupted = false;
    // The entered steps count from 0 again, as the solution's do.
    m_LastSymbol = 0;
    for (const std::string& solution : m_Solutions) {
        if (solution.size() != 2)
            continue;
        const bool digit = solution[1] >= '0' && solution[1] <= '9';
        EnterSymbol(digit ? solution[1] - '0' : 0, solution[0] == 'L' ? kDialCounterClockwise : kDialClockwise);
    }
}

void CNewSafeLockMinigame::Reset()
{
    if (m_Solved)
        return;
    if (!m_AtZero && !m_ResetSound.empty() && m_CurrentStep != 0)
        PlayLibrarySound(m_ResetSound);
    float rotation = std::fmod(GetRotation(), kDialFullTurn);
    if (rotation < 0.0f)
        rotation += kDialFullTurn;
    m_ResetRemaining = rotation < kPi ? -rotation : kDialFullTurn - rotation;
    m_Resetting = true;
    m_Direction = 0;
    m_CurrentStep = 0;
    m_EnteredLength = 0;
    ClearDialLabels(m_Labels);
    m_Snapping = false;
    m_GestureAngle = 0.0f;
    m_Dragging = false;
    m_Rotating = false;
    m_SequenceCorrupted = false;
    m_IsLocked = false;
    m_SnapRemaining = 0.0f;
    m_AtZero = true;
    m_LastSymbol = 0;
}

void CNewSafeLockMinigame::CollectFontTexts(FontTextList& texts)
{
    CMinigameObject::CollectFontTexts(texts);
    std::set<std::string> fonts;
    for (const auto& reference : m_Labels)
        if (std::shared_ptr<CLabel> label = reference.Get())
            fonts.insert(label->GetFontName());
    for (const std::string& font : fonts) {
        texts.emplace_back(font, "LR0123456789");
        for (const auto* group : {&m_LeftTexts, &m_RightTexts})
            for (const std::string& text : *group)
                if (!text.empty())
                    texts.emplace_back(font, text);
    }
}

} // namespace Kelvo
