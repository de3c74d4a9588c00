// The simpler safe dial: the player presses on the dial, turns it around
// its centre in snapped digit steps and releases; the release enters the
// direction and the digit at the mark on the next of five labels. Each
// press turns one way only: the first movement chooses the first symbol's
// direction and after every symbol the required direction alternates.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/MinigameObject.h"

#include <array>
#include <cstdint>
#include <string>

namespace Kelvo {

class CLabel;

class CSafeLock : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CSafeLock, CMinigameObject)

public:
    static constexpr int kPlaces = 5;

    CSafeLock();
    ~CSafeLock() override;

    // Reflected. Back to 0 at once with no sequence entered.
    void Reset();
    // Digit 0..10 (10 counts as 0); direction 1 clockwise, 2 counter-clockwise.
    void EnterSymbol(int32_t digit, int32_t direction);
    void SnapToPosition();
    // The position index nearest to the wrapped dial angle (lower on a tie).
    int32_t NearestPosition() const;

    bool IsPressed() const { return m_Pressed; }
    int32_t GetDialPosition() const { return m_Position; }
    int32_t GetDirection() const { return m_Direction; }
    int32_t GetEnteredCount() const { return m_EnteredCount; }
    bool IsCorrupted() const { return m_Corrupted; }

    void Update(float seconds) override;
    void OnLoad() override;
    void OnMouseButtonDown(int32_t keyCode) override;

private:
    template <int I>
    static reference_ptr<CLabel>* LabelField(CRttiClass* object);
    template <int I>
    static int32_t* SolutionField(CRttiClass* object);

    // Run-time state.
    bool m_Pressed = false;
    vec2 m_PointerPos;
    int32_t m_PositionCount = 10;
    float m_Angle = 0.0f;
    int32_t m_Position = 0;

    // Reflected.
    std::array<reference_ptr<CLabel>, kPlaces> m_Labels;
    int32_t m_FirstRotation = 1;
    std::array<int32_t, kPlaces> m_Solutions{};
    std::string m_StepSound;
    // The code entered so far, stored so that a loaded game goes on with it:
    // the symbols on the labels, whether one was wrong, and the direction
    // the next symbol must turn (0 before the first).
    int32_t m_EnteredCount = 0;
    bool m_Corrupted = false;
    int32_t m_Direction = 0;
};

} // namespace Kelvo
