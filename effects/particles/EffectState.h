// The running copy of a particle effect: its clock, whether it is alive,
// and per emitter the fraction of a particle it still owes and its live
// particles, each in two parallel lists (what is drawn, how it moves).
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/interface/GfxParticle2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

// Kept in the drawable's own form, so the list is handed over as it is.
using SDrawnParticle = SGfxParticle2D;

// The simulation side of one particle, what was drawn at its birth.
struct SParticleMotion
{
    float m_LifeTime = 0.0f;
    vec2 m_Size;
    color m_Color;
    float m_RotationSpeed = 0.0f;
    vec2 m_Gravity;
    vec2 m_Damping;
    float m_Age = 0.0f;
    vec3 m_Velocity;
};

struct SEmitterState
{
    float m_Accumulator = 0.0f;
    // Element j of both lists is the same particle, in birth order.
    std::vector<SDrawnParticle> m_Drawn;
    std::vector<SParticleMotion> m_Motion;
};

struct SEffectState
{
    // No births while set; the living particles go on.
    bool m_EmittersStopped = false;
    // A step on a state that is not alive does nothing.
    bool m_Alive = false;
    // Seconds since the last reset.
    float m_Time = 0.0f;
    // The world position at the last reset or advance.
    vec2 m_LastPosition;
    // The definition version the emitter states were fitted to; 0 after a
    // reset, so the next advance reports a change.
    int32_t m_VersionSeen = 0;
    // When the name is set, this effect's GenMap emitters use this pair in
    // place of the definition's.
    vec2 m_GenMapSizeOverride;
    std::string m_GenMapNameOverride;
    // Element i runs emitter record i of the definition.
    std::vector<SEmitterState> m_Emitters;
};

} // namespace Kelvo
