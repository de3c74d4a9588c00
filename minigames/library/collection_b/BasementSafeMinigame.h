// The basement safe: a dial turned by buttons, two to seven symbols left or
// right. When a turn ends every digit not yet set slides along by as many
// symbols and the first of them is set (and shows); once all are set the
// code is judged and "OnGoodCode" or "OnBadCode" runs, which is where the
// map finishes or resets the safe. The safe keeps no code of its own: the
// digits know their accepted symbols.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_b/SafeDigit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CWidget;

class CBasementSafeMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CBasementSafeMinigame, CBaseMinigame)

public:
    // Reflected turn buttons.
    void Rotate2Right() { TurnDial(2, true); }
    void Rotate2Left() { TurnDial(2, false); }
    void Rotate3Right() { TurnDial(3, true); }
    void Rotate3Left() { TurnDial(3, false); }
    void Rotate4Right() { TurnDial(4, true); }
    void Rotate4Left() { TurnDial(4, false); }
    void Rotate7Right() { TurnDial(7, true); }
    void Rotate7Left() { TurnDial(7, false); }

    void TurnDial(int steps, bool right);
    // A dial turn runs or a digit slides.
    bool IsSafeBusy();
    // Every digit shows an accepted symbol; true without digits.
    bool IsCodeCorrect();
    // Turns the dial by delta radians at "Wheel Speed", replacing a running turn.
    void RotateWheel(float delta);
    void OnWheelStopped(int steps, bool right);

    const std::vector<std::shared_ptr<ISafeDigit>>& GetDigits() const { return m_Digits; }
    uint32_t GetCurrentDigitIndex() const { return m_CurrentDigitIndex; }

    void InitMinigame() override;
    void PerformSkip() override;
    void ResetMinigame() override;
    void Update(float seconds) override;

private:
    void CollectDigits(const std::shared_ptr<CHierarchyObject>& object);
    static void PlayWheelSound(int steps);

    // Reflected.
    reference_ptr<CWidget> m_Wheel;
    uint32_t m_LetterCount = 12;
    float m_WheelSpeed = 90.0f;
    reference_ptr<CHierarchyObject> m_CipherParent;
    uint32_t m_CurrentDigitIndex = 0;

    // Run-time state.
    std::shared_ptr<CRotator> m_WheelTurn;
    std::vector<std::shared_ptr<ISafeDigit>> m_Digits;
    int m_LastSteps = 0;
    bool m_LastTurnRight = true;
};

} // namespace Kelvo
