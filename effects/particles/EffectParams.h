// The parameters of an emitter description: a fixed value, or a value drawn
// per particle between two bounds, optionally shaped over the particle's life
// by one curve per component.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>

namespace Kelvo {

class ICurve;

// One draw of the engine generator: 0 to 0.9999 in steps of 0.0001.
float DrawUnit();
// a + r × (b − a), the form every draw of the particles takes; not clamped,
// so a Min above Max runs from Min down towards Max.
inline float Between(float a, float b, float r)
{
    return a + r * (b - a);
}
// −1, 0 or +1 (0 for a value that is not a number).
inline float SignOf(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

struct SFloatParam
{
    float m_Value = 0.0f;
    float m_Min = 0.0f;
    float m_Max = 0.0f;
    bool m_UseRandom = false;
    bool m_ProportionalRandom = false;

    // One draw when random.
    float Draw() const;
};

struct SFloatCurveParam
{
    float m_Value = 0.0f;
    float m_Min = 0.0f;
    float m_Max = 0.0f;
    bool m_UseCurve = false;
    bool m_UseRandom = false;
    bool m_ProportionalRandom = false;
    std::shared_ptr<ICurve> m_Curve;

    float Draw() const;
};

struct SVec2CurveParam
{
    vec2 m_Value;
    vec2 m_Min;
    vec2 m_Max;
    bool m_UseCurve = false;
    bool m_UseRandom = false;
    bool m_ProportionalRandom = false;
    std::shared_ptr<ICurve> m_Curves[2] = {};

    // Random: one draw for both components when proportional, else x then y.
    vec2 Draw() const;
};

struct SColorCurveParam
{
    color m_Value;
    color m_Min;
    color m_Max;
    bool m_UseCurve = false;
    bool m_UseRandom = false;
    bool m_ProportionalRandom = false;
    std::shared_ptr<ICurve> m_Curves[4] = {};

    // Random: one draw for all four channels when proportional, else red,
    // green, blue, alpha.
    color Draw() const;
};

} // namespace Kelvo
