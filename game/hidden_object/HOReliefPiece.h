// One piece of a picture puzzle: a plain record with its home cell, its own
// image on the renderer and its move. Moves are never slower than the
// module-wide minimum speed and never take longer than the maximum move time.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class IGfxImage2D;

class CHOReliefPiece
{
public:
    // Stores max(speed, 1) pixels per second and max(maximum time, 0.1) seconds.
    static void SetMotionSettings(float speed, float maximumTime);
    static float GetMinimumSpeed();
    static float GetMaximumMoveTime();

    // Placed at once: not moving, the image translated to the point.
    void SetPosition(const vec2& point);
    void MoveTo(const vec2& target);
    void MoveToIfDifferent(const vec2& target);
    // Each piece moves to the other's place; nothing while either moves.
    void SwapWith(const std::shared_ptr<CHOReliefPiece>& other);
    // Advances the move; arrived is set when the piece lands. The image's
    // transform is rebuilt on every call.
    void Step(float seconds, bool& arrived);

    int32_t m_Id = 0;
    int32_t m_HomeColumn = 0;
    int32_t m_HomeRow = 0;
    float m_CellWidth = 0.0f;
    float m_CellHeight = 0.0f;
    std::shared_ptr<IGfxImage2D> m_Image;
    bool m_Moving = false;
    float m_MoveDistance = 0.0f;
    float m_Speed = 0.0f;
    vec2 m_Position;
    vec2 m_Target;

private:
    void ApplyTransform(float scale);
};

} // namespace Kelvo
