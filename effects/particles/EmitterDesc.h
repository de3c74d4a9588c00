// One emitter of a particle effect definition: where, how often and in which
// time window it gives birth, and what its particles are like over their
// lives. Plain data that every running copy of the effect reads.
#pragma once

#include "effects/particles/EffectParams.h"

#include "core/base/MathTypes.h"

#include <cstdint>
#include <string>

namespace Kelvo {

struct SSpawnContext;

enum EEmitterShape : int32_t
{
    EMITTER_SHAPE_POINT = 0,
    EMITTER_SHAPE_LINE = 1,
    EMITTER_SHAPE_CIRCLE = 2,
    EMITTER_SHAPE_ELLIPSE = 3,
    EMITTER_SHAPE_RECTANGLE = 4,
    EMITTER_SHAPE_GENMAP = 5,
};

enum EInitialDirectionType : int32_t
{
    INITIAL_DIRECTION_OUTWARD = 0,
    INITIAL_DIRECTION_INWARD = 1,
    INITIAL_DIRECTION_FIXED = 2,
};

struct SEmitterDesc
{
    std::string m_Texture;
    SFloatParam m_InitialSpeed{1.0f, 1.0f, 1.0f};
    // Radians.
    SFloatParam m_InitialDirection;
    // Where the emitter's drawable sits in the effect when not in world space.
    vec2 m_Position;
    float m_Rotation = 0.0f;
    bool m_WorldSpace = false;
    int32_t m_BlendMode = 1;
    int32_t m_InitialDirectionType = INITIAL_DIRECTION_OUTWARD;
    int32_t m_Shape = EMITTER_SHAPE_POINT;
    int32_t m_MaxParticles = 100;
    // Particles per second.
    float m_ParticleFrequency = 10.0f;
    // Effect time at which the window opens.
    float m_StartOffset = 0.0f;
    // Zero or less: the window never closes.
    float m_Duration = 1.0f;
    bool m_EmitOnEdge = true;
    vec2 m_FieldSize{20.0f, 20.0f};
    // Seconds.
    SFloatParam m_LifeTime{1.0f, 1.0f, 1.0f};
    bool m_PerAxis = true;
    SVec2CurveParam m_Size{{10.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, 10.0f}};
    SVec2CurveParam m_Gravity;
    // Loss of speed per second.
    SVec2CurveParam m_Damping;
    // Radians per second.
    SFloatCurveParam m_RotationSpeed;
    SColorCurveParam m_Color;

    // The effect time at which the window closes; the largest float when it
    // never does.
    float WindowEnd() const;

    // A new particle's offset from the emitter's origin, by the shape.
    vec2 DrawBirthOffset(SSpawnContext& context) const;
    // Its velocity, drawn right after the offset: along the fixed angle for
    // the point shape and direction type 2, else outward or inward through
    // the offset (zero at the origin).
    vec2 DrawInitialVelocity(const vec2& offset) const;
};

} // namespace Kelvo
