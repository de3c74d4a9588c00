#include "minigames/framework/QuarterTurn.h"

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject2D.h"

namespace Kelvo {

namespace {

// Spread before the first and after the last key of the eased turn.
constexpr float kEaseMargin = 0.02f;

} // namespace

int32_t CQuarterTurn::StartNext(float currentAngle, int32_t state, float initialRotation)
{
    // Compared before the step: a state stored past the turns, up to the
    // largest, comes round to 0 without overflowing.
    const int32_t next = state >= 3 ? 0 : state + 1;
    StartTo(currentAngle, next, initialRotation);
    if (m_Target < m_Start)
        m_Target += kFullTurn;
    return next;
}

void CQuarterTurn::StartTo(float currentAngle, int32_t state, float initialRotation)
{
    m_Time = 0.0f;
    m_Start = currentAngle;
    m_Target = static_cast<float>(state) * kQuarterTurn + initialRotation;
}

bool CQuarterTurn::Advance(float seconds, float duration, float& angle)
{
    if (!IsTurning())
        return false;
    m_Time += seconds;
    if (duration <= m_Time) {
        m_Time = -1.0f;
        if (m_Target >= kFullTurn)
            m_Target -= kFullTurn;
        angle = m_Target;
        return true;
    }
    const float eased = CatmullRom(-kEaseMargin, 0.0f, duration, duration + kEaseMargin, m_Time / duration);
    angle = m_Start + (m_Target - m_Start) * eased / duration;
    return false;
}

bool CQuarterTurn::Finish(float& angle)
{
    if (!IsTurning())
        return false;
    m_Time = -1.0f;
    angle = m_Target;
    return true;
}

bool CQuarterTurn::AdvancePiece(CHierarchyObject2D& piece, float seconds, float duration)
{
    if (!IsTurning())
        return false;
    float angle = 0.0f;
    const bool ended = Advance(seconds, duration, angle);
    piece.SetRotation(angle);
    return ended;
}

bool CQuarterTurn::FinishPiece(CHierarchyObject2D& piece)
{
    float angle = 0.0f;
    if (!Finish(angle))
        return false;
    piece.SetRotation(angle);
    return true;
}

} // namespace Kelvo
