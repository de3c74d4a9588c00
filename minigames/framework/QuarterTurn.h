// The eased quarter turn of a piece turned by clicks (pipes, circuit
// connectors): each turn runs one way, eases in and out over its duration,
// and keeps the resting angle below a full turn past the piece's start.
#pragma once

#include <cstdint>

namespace Kelvo {

class CHierarchyObject2D;

class CQuarterTurn
{
public:
    static constexpr float kQuarterTurn = 1.5707964f;
    static constexpr float kFullTurn = 6.2831855f;

    bool IsTurning() const { return m_Time >= 0.0f; }
    // A quarter on from the state, always the positive way; answers the new
    // state (0 after 3 and after any state above it).
    int32_t StartNext(float currentAngle, int32_t state, float initialRotation);
    // Straight to the state's angle, whichever way that is.
    void StartTo(float currentAngle, int32_t state, float initialRotation);
    // Advances a running turn; true when it ended in this step. The angle is
    // the eased one, or at the end the target less a full turn when it
    // reached one. A duration of 0 or less ends the turn on its first step.
    bool Advance(float seconds, float duration, float& angle);
    // Ends a running turn at its target as it stands; false when idle.
    bool Finish(float& angle);
    // The same on the turning piece itself: it takes the angle of the step.
    bool AdvancePiece(CHierarchyObject2D& piece, float seconds, float duration);
    bool FinishPiece(CHierarchyObject2D& piece);

    float GetTargetAngle() const { return m_Target; }

private:
    float m_Time = -1.0f;
    float m_Start = 0.0f;
    float m_Target = 0.0f;
};

} // namespace Kelvo
