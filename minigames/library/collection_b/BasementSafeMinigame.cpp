#include "minigames/library/collection_b/BasementSafeMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ActionLogic.h"
#include "widgets/Widget.h"

#include <cmath>
#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBasementSafeMinigame, 0)

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// The reset turns the dial back with this turn's sound, whatever the angle.
constexpr int kResetSoundSteps = 4;

} // namespace

bool CBasementSafeMinigame::DeclareClass(CClassDeclaration<CBasementSafeMinigame>& c)
{
    using C = CBasementSafeMinigame;
    c.Field<&C::m_Wheel>("Wheel");
    c.Field<&C::m_LetterCount>("Letter count");
    c.Field<&C::m_WheelSpeed>("Wheel Speed");
    c.Field<&C::m_CipherParent>("Cipher parent");
    c.Field<&C::m_CurrentDigitIndex>("Current digit index").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnBadCode");
    c.EventField("OnGoodCode");
    c.Function("Rotate3Right", &C::Rotate3Right);
    c.Function("Rotate3Left", &C::Rotate3Left);
    c.Function("Rotate2Right", &C::Rotate2Right);
    c.Function("Rotate2Left", &C::Rotate2Left);
    c.Function("Rotate4Right", &C::Rotate4Right);
    c.Function("Rotate4Left", &C::Rotate4Left);
    c.Function("Rotate7Right", &C::Rotate7Right);
    c.Function("Rotate7Left", &C::Rotate7Left);
    return true;
}

void CBasementSafeMinigame::CollectDigits(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object)
        return;
    if (auto digit = TargetAs<ISafeDigit>(object, kSafeDigitClass))
        m_Digits.push_back(digit);
    for (int i = 0; i < object->GetChildCount(); ++i)
        CollectDigits(object->GetChild(i));
}

void CBasementSafeMinigame::InitMinigame()
{
    // Not cleared: a second set-up appends the digits again, as the safe
    // always did; the entry then walks the longer list.
    CollectDigits(m_CipherParent.Get());
    if (!IsFirstTimeInitialized())
        return;
    for (const auto& digit : m_Digits)
        digit->HideDigit();
}

void CBasementSafeMinigame::TurnDial(int steps, bool right)
{
    if (!IsActive() || IsSafeBusy())
        return;
    if (!m_Wheel.Get() || m_CurrentDigitIndex >= m_Digits.size())
        return;
    // A dial of no symbols has no step angle.
    if (m_LetterCount == 0)
        return;
    m_LastSteps = steps;
    m_LastTurnRight = right;
    const float angle = kTwoPi / static_cast<float>(m_LetterCount) * static_cast<float>(steps);
    RotateWheel(right ? angle : -angle);
    PlayWheelSound(steps);
}

void CBasementSafeMinigame::RotateWheel(float delta)
{
    if (m_WheelTurn)
        m_WheelTurn->Detach();
    std::shared_ptr<CWidget> wheel = m_Wheel.Get();
    if (!wheel) {
        m_WheelTurn.reset();
        return;
    }
    // A speed of 0 would never arrive: the dial turns at once instead.
    const float degreesPerSecond = m_WheelSpeed * kPi / 180.0f;
    const float seconds = degreesPerSecond == 0.0f ? 0.0f : std::fabs(delta / degreesPerSecond);
    m_WheelTurn = RotateObject(wheel, delta, seconds, 0.0f);
}

void CBasementSafeMinigame::PlayWheelSound(int steps)
{
    PlaySoundByName("minigame_BasementSafe_RotateWheel_" + std::to_string(steps) + ".snd");
}

bool CBasementSafeMinigame::IsSafeBusy()
{
    if (m_WheelTurn)
        return true;
    for (const auto& digit : m_Digits)
        if (digit->IsDigitMoving())
            return true;
    return false;
}

bool CBasementSafeMinigame::IsCodeCorrect()
{
    for (const auto& digit : m_Digits)
        if (!digit->IsDigitCorrect())
            return false;
    return true;
}

void CBasementSafeMinigame::OnWheelStopped(int steps, bool right)
{
    if (steps <= 0)
        return;
    for (size_t i = m_CurrentDigitIndex; i < m_Digits.size(); ++i) {
        if (right)
            m_Digits[i]->SlideDigitUp(steps);
        else
            m_Digits[i]->SlideDigitDown(steps);
        if (i == m_CurrentDigitIndex)
            m_Digits[i]->FadeDigitIn();
    }
    ++m_CurrentDigitIndex;
}

void CBasementSafeMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (m_WheelTurn && m_WheelTurn->IsFinished()) {
        m_WheelTurn.reset();
        OnWheelStopped(m_LastSteps, m_LastTurnRight);
    }
    // Only a safe in play judges its code: a won one, whose load collects
    // no digits, would pass again every frame.
    if (!IsActive() || IsFinished() || IsSafeBusy() || m_CurrentDigitIndex < m_Digits.size())
        return;
    m_CurrentDigitIndex = 0;
    FireActionList(IsCodeCorrect() ? "OnGoodCode" : "OnBadCode");
}

void CBasementSafeMinigame::ResetMinigame()
{
    if (!IsActive())
        return;
    m_CurrentDigitIndex = 0;
    m_LastSteps = 0;
    for (const auto& digit : m_Digits) {
        digit->FinishDigitAnimations();
        digit->MoveDigitToStart();
        digit->FadeDigitOut();
    }
    float rotation = 0.0f;
    if (std::shared_ptr<CWidget> wheel = m_Wheel.Get())
        rotation = wheel->GetRotation();
    // A broken or huge angle would keep the loop below from ending.
    if (!std::isfinite(rotation))
        rotation = 0.0f;
    else if (std::fabs(rotation) > 1000.0f * kTwoPi)
        rotation = std::fmod(rotation, kTwoPi);
    while (rotation <= -kPi || rotation > kPi)
        rotation += rotation < 0.0f ? kTwoPi : -kTwoPi;
    RotateWheel(-rotation);
    PlayWheelSound(kResetSoundSteps);
}

void CBasementSafeMinigame::PerformSkip()
{
    for (const auto& digit : m_Digits) {
        digit->FinishDigitAnimations();
        digit->MoveDigitToSolution();
        digit->FadeDigitIn();
    }
    m_CurrentDigitIndex = static_cast<uint32_t>(m_Digits.size());
}

} // namespace Kelvo
