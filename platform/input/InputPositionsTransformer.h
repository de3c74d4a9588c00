// Window pixels to game coordinates: an offset (the letterbox bars), a scale
// (logical size over window size), a valid rectangle that tells whether the
// last point was inside the game, and a clamp rectangle.
#pragma once

#include "platform/input/IInputPositionsTransformer.h"

namespace Kelvo {

class CInputPositionsTransformer : public IInputPositionsTransformer
{
public:
    void SetOffset(const vec2& offset) override { m_offset = offset; }
    void SetScale(const vec2& scale) override { m_scale = scale; }
    const vec2& GetOffset() override { return m_offset; }
    const vec2& GetScale() override { return m_scale; }
    void SetClampRect(const vec2& minimum, const vec2& maximum) override;
    void SetValidRect(const vec2& minimum, const vec2& maximum) override;
    const vec2& GetClampMin() override { return m_clampMin; }
    const vec2& GetClampMax() override { return m_clampMax; }
    const vec2& GetValidMin() override { return m_validMin; }
    const vec2& GetValidMax() override { return m_validMax; }
    bool WasLastInside() override { return m_lastInside; }
    vec2 Transform(const vec2& windowPosition) override;

private:
    static constexpr float kFar = 100000.0f;

    vec2 m_offset{0.0f, 0.0f};
    vec2 m_scale{1.0f, 1.0f};
    vec2 m_clampMin{-kFar, -kFar};
    vec2 m_clampMax{kFar, kFar};
    vec2 m_validMin{-kFar, -kFar};
    vec2 m_validMax{kFar, kFar};
    bool m_lastInside = false;
};

} // namespace Kelvo
