// Time-parametrised paths that path walkers move minigame pieces along: a
// path tells how far from its start a piece is after some time, and how long
// it takes.
#pragma once

#include "core/base/MathTypes.h"

namespace Kelvo {

class CPath
{
public:
    virtual ~CPath() = default;
    // The displacement from the path's start after that time.
    virtual vec2 GetOffsetAt(float time) const = 0;
    virtual float GetDuration() const = 0;
};

// A straight line walked at constant speed.
class CLinePath : public CPath
{
public:
    // The duration must be positive; a zero displacement gives a path of
    // duration 0, which walkers ignore.
    CLinePath(float duration, const vec2& displacement);

    vec2 GetOffsetAt(float time) const override;
    float GetDuration() const override;

private:
    vec2 m_Velocity;
    float m_Duration = 0.0f;
};

// The displacement between two times of the path, each clamped to its end.
vec2 GetPathDisplacement(const CPath& path, float from, float to);

} // namespace Kelvo
