#include "minigames/library/collection_b/SickleTurns.h"

#include <cmath>

namespace Kelvo {

namespace {

constexpr float kSickleHalfTurn = 3.1415927f;
constexpr float kSickleFullTurn = 6.2831855f;

float SickleSignOf(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

} // namespace

float SweepAngle(const vec2& point, const vec2& pivot)
{
    vec2 d = point - pivot;
    const float length = d.Length();
    if (length > 0.0f)
        d = vec2(d.x / length, d.y / length);
    float angle = std::atan2(-d.y, d.x);
    if (angle < 0.0f)
        angle += kSickleFullTurn;
    return angle;
}

float SweptTurn(float angleNow, float startAngle)
{
    float swept = angleNow - startAngle;
    while (swept > kSickleHalfTurn)
        swept -= kSickleFullTurn;
    while (swept < -kSickleHalfTurn)
        swept += kSickleFullTurn;
    return -swept;
}

bool TurnsAgainstFinal(float turn, float finalAngle)
{
    return SickleSignOf(turn) != SickleSignOf(finalAngle);
}

bool TurnReachesDock(float turn, float finalAngle, float share)
{
    return std::fabs(turn) >= std::fabs(share * finalAngle);
}

bool StandsAtFinal(float rotation, float finalAngle, float slack)
{
    return !(std::fabs(rotation) + slack < std::fabs(finalAngle));
}

} // namespace Kelvo
