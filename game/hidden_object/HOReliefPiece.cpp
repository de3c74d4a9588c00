#include "game/hidden_object/HOReliefPiece.h"

#include "core/base/MatrixMath.h"
#include "graphics/interface/IGfxObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kelvo {

namespace {

struct SMotionSettings
{
    float MinimumSpeed = 200.0f;
    float MaximumMoveTime = 1.5f;
};

SMotionSettings& Motion()
{
    static SMotionSettings s_Motion;
    return s_Motion;
}

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

void CHOReliefPiece::SetMotionSettings(float speed, float maximumTime)
{
    Motion().MinimumSpeed = std::max(speed, 1.0f);
    Motion().MaximumMoveTime = std::max(maximumTime, 0.1f);
}

float CHOReliefPiece::GetMinimumSpeed()
{
    return Motion().MinimumSpeed;
}

float CHOReliefPiece::GetMaximumMoveTime()
{
    return Motion().MaximumMoveTime;
}

void CHOReliefPiece::SetPosition(const vec2& point)
{
    m_Position = point;
    m_Target = point;
    m_Moving = false;
    m_MoveDistance = 0.0f;
    m_Speed = Motion().MinimumSpeed;
    if (m_Image)
        m_Image->SetTransform(MatrixTranslation({point.x, point.y, 0.0f}));
}

void CHOReliefPiece::MoveTo(const vec2& target)
{
    m_Target = target;
    m_Moving = true;
    m_MoveDistance = Distance(m_Position, target);
    m_Speed = std::max(m_MoveDistance / Motion().MaximumMoveTime, Motion().MinimumSpeed);
}

void CHOReliefPiece::MoveToIfDifferent(const vec2& target)
{
    if (target.x != m_Position.x || target.y != m_Position.y)
        MoveTo(target);
}

void CHOReliefPiece::SwapWith(const std::shared_ptr<CHOReliefPiece>& other)
{
    if (!other || other.get() == this || m_Moving || other->m_Moving)
        return;
    const vec2 mine = m_Position;
    MoveToIfDifferent(other->m_Position);
    other->MoveToIfDifferent(mine);
}

void CHOReliefPiece::Step(float seconds, bool& arrived)
{
    float scale = 1.0f;
    if (m_Moving) {
        const float step = m_Speed * seconds;
        const float remaining = Distance(m_Position, m_Target);
        if (remaining <= step) {
            m_Position = m_Target;
            m_Moving = false;
            arrived = true;
        } else {
            m_Position.x += (m_Target.x - m_Position.x) / remaining * step;
            m_Position.y += (m_Target.y - m_Position.y) / remaining * step;
            // The piece swells to 1.25 times its size halfway and shrinks back.
            if (m_MoveDistance > 0.0f)
                scale = 1.0f + 0.25f * std::sin(std::numbers::pi_v<float> * (step + m_MoveDistance - remaining) /
                                                m_MoveDistance);
        }
    }
    ApplyTransform(scale);
}

void CHOReliefPiece::ApplyTransform(float scale)
{
    if (!m_Image)
        return;
    const float halfWidth = m_CellWidth * 0.5f;
    const float halfHeight = m_CellHeight * 0.5f;
    m_Image->SetTransform(MatrixTranslation({-halfWidth, -halfHeight, 0.0f}) *
                          MatrixScaling({scale, scale, 1.0f}) *
                          MatrixTranslation({m_Position.x + halfWidth, m_Position.y + halfHeight, 0.0f}));
}

} // namespace Kelvo
