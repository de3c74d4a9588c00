#include "effects/particles/EffectParams.h"

#include "core/base/Random.h"
#include "core/engine/interface/ICurve.h"

namespace Kelvo {

float DrawUnit()
{
    // The range 0 to 1 hands the draw back unchanged: 0 + r × 1 is r.
    return RandomRange(0.0f, 1.0f);
}

namespace {

float DrawOne(float value, float min, float max, bool random)
{
    return random ? Between(min, max, DrawUnit()) : value;
}

} // namespace

float SFloatParam::Draw() const
{
    return DrawOne(m_Value, m_Min, m_Max, m_UseRandom);
}

float SFloatCurveParam::Draw() const
{
    return DrawOne(m_Value, m_Min, m_Max, m_UseRandom);
}

vec2 SVec2CurveParam::Draw() const
{
    if (!m_UseRandom)
        return m_Value;
    if (m_ProportionalRandom) {
        const float r = DrawUnit();
        return {Between(m_Min.x, m_Max.x, r), Between(m_Min.y, m_Max.y, r)};
    }
    const float x = Between(m_Min.x, m_Max.x, DrawUnit());
    const float y = Between(m_Min.y, m_Max.y, DrawUnit());
    return {x, y};
}

color SColorCurveParam::Draw() const
{
    if (!m_UseRandom)
        return m_Value;
    if (m_ProportionalRandom) {
        const float r = DrawUnit();
        return {Between(m_Min.r, m_Max.r, r), Between(m_Min.g, m_Max.g, r), Between(m_Min.b, m_Max.b, r),
                Between(m_Min.a, m_Max.a, r)};
    }
    const float red = Between(m_Min.r, m_Max.r, DrawUnit());
    const float green = Between(m_Min.g, m_Max.g, DrawUnit());
    const float blue = Between(m_Min.b, m_Max.b, DrawUnit());
    const float alpha = Between(m_Min.a, m_Max.a, DrawUnit());
    return {red, green, blue, alpha};
}

} // namespace Kelvo
