// The combination dial of a safe: ten digits turned by dragging around the
// dial or by a rotation gesture. Each gesture that moves the dial by at
// least half a digit snaps to the nearest digit and enters one symbol, the
// direction ("L" counter-clockwise, "R" clockwise) and the digit at the
// mark, on the next of five labels. The symbols are checked against five
// solution symbols; after the fifth the dial locks until "Reset".
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/MinigameObject.h"
#include "minigames/library/minigames_x/SafeDial.h"

#include <array>
#include <cstdint>
#include <string>

namespace Kelvo {

class CLabel;

class CNewSafeLockMinigame : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CNewSafeLockMinigame, CMinigameObject)

public:
    static constexpr int kPlaces = 5;
    static constexpr int kDigits = 10;
    // One digit of the dial, as the float the dial turns by.
    static constexpr float kStep = 0.62831855f;

    CNewSafeLockMinigame();
    ~CNewSafeLockMinigame() override;

    virtual bool IsSnapping() const { return m_Snapping; }
    // Reflected. Enters the solution symbols without turning the dial.
    virtual void ForceSolve();
    // Reflected. Spins back to 0 and clears the labels; nothing once solved.
    void Reset();
    // Digit 0..10 (10 counts as 0); direction 1 clockwise, 2 counter-clockwise.
    void EnterSymbol(int32_t digit, int32_t direction);
    void EvaluateTurn();
    void TurnBy(float angle);

    int32_t GetCurrentStep() const { return m_CurrentStep; }
    int32_t GetEnteredLength() const { return m_EnteredLength; }
    bool IsLocked() const { return m_IsLocked; }
    bool IsResetting() const { return m_Resetting; }
    bool IsSequenceCorrupted() const { return m_SequenceCorrupted; }
    int32_t GetSolutionStep(int place) const { return m_SolutionSteps[static_cast<size_t>(place)]; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void CollectFontTexts(FontTextList& texts) override;
    void OnLoad() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void HandleRotateStart(SRotationGestureEventInfo& info) override;
    void HandleRotateUpdate(SRotationGestureEventInfo& info) override;
    void HandleRotateEnd(SRotationGestureEventInfo& info) override;
    void HandleRotateCancel(SRotationGestureEventInfo& info) override { HandleRotateEnd(info); }
    void OnMouseButtonDown(int32_t keyCode) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    template <int I>
    static reference_ptr<CLabel>* LabelField(CRttiClass* object);
    template <int I>
    static std::string* SolutionField(CRttiClass* object);
    template <int I>
    static std::string* LeftTextField(CRttiClass* object);
    template <int I>
    static std::string* RightTextField(CRttiClass* object);
    template <int I>
    static int32_t* SolutionStepField(CRttiClass* object);

    // Refused while resetting, snapping, locked or turned by the other gesture.
    bool BeginGesture(bool& flag, bool other);
    void EndGesture(bool& flag, bool other);
    void DeriveSolutionSteps();
    void StepReset(float turn);
    void StepSnap(float turn);
    void PlayStepSound();

    // Reflected.
    std::array<reference_ptr<CLabel>, kPlaces> m_Labels;
    std::array<std::string, kPlaces> m_Solutions;
    std::array<std::string, kDigits> m_LeftTexts;
    std::array<std::string, kDigits> m_RightTexts;
    std::string m_StepSound;
    std::string m_ResetSound;
    bool m_IsLocked = false;
    std::array<int32_t, kPlaces> m_SolutionSteps{};
    int32_t m_LastSymbol = 0;
    int32_t m_EnteredLength = 0;
    bool m_SequenceCorrupted = false;
    int32_t m_CurrentStep = 0;

    // Run-time state.
    bool m_Dragging = false;
    bool m_Rotating = false;
    bool m_Snapping = false;
    bool m_Solved = false;
    bool m_Resetting = false;
    bool m_AtZero = true;
    vec2 m_PointerPos;
    int32_t m_Direction = 0;
    float m_SnapRemaining = 0.0f;
    float m_GestureStartAngle = 0.0f;
    float m_GestureAngle = 0.0f;
    float m_LastTickAngle = 0.0f;
    float m_TickAngleDegrees = 36.0f;
    float m_ResetRemaining = 0.0f;
    float m_SnapDelta = 0.0f;
    float m_TickTimer = 0.0f;
};

} // namespace Kelvo
