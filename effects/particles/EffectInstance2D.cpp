#include "effects/particles/EffectInstance2D.h"

#include "effects/particles/SpawnContext.h"

#include "core/base/MathUtils.h"
#include "core/base/MatrixMath.h"
#include "scenario/HitmapImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kelvo {
namespace {

// At most 1 first, then at least 0.
float ClampUnit(float value)
{
    value = value > 1.0f ? 1.0f : value;
    return value < 0.0f ? 0.0f : value;
}

// A size, gravity or damping born in world space: turned by the matrix's
// upper-left 2 x 2 part, so a turned or mirrored effect gives mixed or
// negative values.
vec2 Turn(const vec2& v, const matrix4& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0], v.x * m.m[0][1] + v.y * m.m[1][1]};
}

} // namespace

SEmitterDesc* CEffectInstance2D::GetEmitter(int index)
{
    return index >= 0 && index < GetEmitterCount() ? &m_Emitters[static_cast<size_t>(index)] : nullptr;
}

const SEmitterDesc* CEffectInstance2D::GetEmitter(int index) const
{
    return index >= 0 && index < GetEmitterCount() ? &m_Emitters[static_cast<size_t>(index)] : nullptr;
}

std::string CEffectInstance2D::GetEmitterFileName(int index) const
{
    const SEmitterDesc* emitter = GetEmitter(index);
    return emitter ? emitter->m_Texture : std::string();
}

void CEffectInstance2D::SetEmitterCount(int count)
{
    m_Emitters.resize(static_cast<size_t>(std::max(count, 0)));
}

void CEffectInstance2D::AppendEmitter()
{
    RaiseVersion();
    m_Emitters.emplace_back();
}

bool CEffectInstance2D::RemoveEmitter(int index)
{
    if (!GetEmitter(index))
        return false;
    RaiseVersion();
    m_Emitters.erase(m_Emitters.begin() + index);
    return true;
}

bool CEffectInstance2D::MoveEmitter(int from, int to)
{
    if (!GetEmitter(from) || !GetEmitter(to))
        return false;
    if (from == to)
        return true;
    RaiseVersion();
    // The record taken out at from and put back at to of the shortened list.
    const auto first = m_Emitters.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    return true;
}

void CEffectInstance2D::ResetState(SEffectState& state, const matrix4& world) const
{
    state.m_Emitters.assign(m_Emitters.size(), SEmitterState{});
    state.m_VersionSeen = 0;
    state.m_Time = 0.0f;
    state.m_LastPosition = {world.m[3][0], world.m[3][1]};
}

void CEffectInstance2D::WarmUp(SEffectState& state, const matrix4& world) const
{
    const float ahead = m_StartOffset - state.m_Time;
    if (ahead > 0.0f)
        Advance(state, world, ahead);
}

bool CEffectInstance2D::Advance(SEffectState& state, const matrix4& world, float seconds) const
{
    bool changed = false;
    if (state.m_VersionSeen != m_Version) {
        // Matched by index: surplus states go with their particles, the
        // others keep theirs under the changed records.
        state.m_Emitters.resize(m_Emitters.size());
        state.m_VersionSeen = m_Version;
        changed = true;
    }
    // Every slice lays its births along the movement of the whole advance.
    const vec2 displacement = LocalDisplacement(world, state.m_LastPosition);
    state.m_LastPosition = {world.m[3][0], world.m[3][1]};
    ForEachSlice(seconds, [&](float dt) { Step(state, displacement, world, dt); });
    return changed;
}

vec2 CEffectInstance2D::LocalDisplacement(const matrix4& world, const vec2& lastPosition)
{
    const vec3 d{world.m[3][0] - lastPosition.x, world.m[3][1] - lastPosition.y, world.m[3][2]};
    const matrix4 inverse = MatrixInverse(world);
    const auto& i = inverse.m;
    return {d.x * i[0][0] + d.y * i[1][0] + d.z * i[2][0], d.x * i[0][1] + d.y * i[1][1] + d.z * i[2][1]};
}

void CEffectInstance2D::Step(SEffectState& state, const vec2& displacement, const matrix4& world, float dt) const
{
    if (!state.m_Alive)
        return;
    const float t0 = state.m_Time;
    SSpawnContext context;
    context.m_Displacement = displacement;
    context.m_WorldMatrix = world;
    const bool overridden = !state.m_GenMapNameOverride.empty();
    context.m_GenMapName = overridden ? state.m_GenMapNameOverride : m_GenMapName;
    context.m_GenMapSize = overridden ? state.m_GenMapSizeOverride : m_GenMapSize;

    bool alive = false;
    const size_t count = std::min(m_Emitters.size(), state.m_Emitters.size());
    for (size_t i = 0; i < count; ++i)
        alive = RunEmitter(m_Emitters[i], state.m_Emitters[i], state.m_EmittersStopped, t0, dt, context) || alive;
    state.m_Time = t0 + dt;
    state.m_Alive = alive;
}

bool CEffectInstance2D::RunEmitter(const SEmitterDesc& emitter, SEmitterState& state, bool stopped, float t0,
                                   float dt, SSpawnContext& context) const
{
    const float t1 = t0 + dt;
    const float start = emitter.m_StartOffset;
    const float end = emitter.WindowEnd();
    const bool wasOpen = start < t0 && t0 <= end;
    const bool isOpen = start <= t1 && t1 <= end;
    const bool notEnded = t1 < end;

    float amount = std::min(emitter.m_ParticleFrequency, kMostParticlesPerSecond) * dt;
    if (emitter.m_Shape == EMITTER_SHAPE_GENMAP)
        amount = ScaleByGenMap(amount, context);
    // A negative frequency or GenMap size (or a step back in time) owes nothing.
    if (!(amount > 0.0f))
        amount = 0.0f;
    if (isOpen)
        state.m_Accumulator += amount;
    int64_t owed = TruncateToInt64(state.m_Accumulator);
    state.m_Accumulator -= static_cast<float>(owed);

    const int64_t cap = std::min<int64_t>(emitter.m_MaxParticles, kMostLiveParticles);
    const int64_t room = std::max<int64_t>(cap - int64_t(state.m_Drawn.size()), 0);
    owed = std::min(owed, room);
    // The window opening in this slice gives one particle even past the cap;
    // a slice that does not move the time opens nothing, or a paused effect
    // would add one particle a frame without end.
    if (!wasOpen && isOpen && t1 > t0)
        owed = std::max<int64_t>(owed, 1);
    if (!stopped && owed > 0)
        SpawnParticles(emitter, state, static_cast<uint32_t>(owed), context);
    UpdateParticles(emitter, state, dt);
    return !state.m_Drawn.empty() || (notEnded && !stopped);
}

float CEffectInstance2D::ScaleByGenMap(float amount, SSpawnContext& context) const
{
    const std::shared_ptr<CHitmapImage> map = context.GetGenMap();
    if (!map)
        return amount;
    const uint32_t area = static_cast<uint32_t>(map->GetWidth()) * static_cast<uint32_t>(map->GetHeight());
    const float density =
        area == 0 ? 1.0f : static_cast<float>(static_cast<uint32_t>(map->GetSetPixelCount())) / static_cast<float>(area);
    const float ownArea = m_GenMapSize.x * m_GenMapSize.y;
    const float ratio = ownArea > 0.0f ? context.m_GenMapSize.x * context.m_GenMapSize.y / ownArea : 1.0f;
    return amount * ratio * density;
}

void CEffectInstance2D::SpawnParticles(const SEmitterDesc& emitter, SEmitterState& state, uint32_t count,
                                       SSpawnContext& context)
{
    for (uint32_t i = 0; i < count; ++i) {
        vec2 offset = emitter.DrawBirthOffset(context);
        const vec2 velocity = emitter.DrawInitialVelocity(offset);
        // Births of one slice spread along the effect's movement.
        offset = offset + context.m_Displacement * (static_cast<float>(i) / static_cast<float>(count));
        const color tint = emitter.m_Color.Draw();
        vec2 size = emitter.m_Size.Draw();
        const float rotationSpeed = emitter.m_RotationSpeed.Draw();
        vec2 gravity = emitter.m_Gravity.Draw();
        vec2 damping = emitter.m_Damping.Draw();
        const float lifeTime = emitter.m_LifeTime.Draw();

        vec3 position{offset.x, offset.y, 0.0f};
        vec3 motion{velocity.x, velocity.y, 0.0f};
        if (emitter.m_WorldSpace) {
            const auto& m = context.m_WorldMatrix.m;
            position = {offset.x * m[0][0] + offset.y * m[1][0] + m[3][0],
                        offset.x * m[0][1] + offset.y * m[1][1] + m[3][1],
                        offset.x * m[0][2] + offset.y * m[1][2] + m[3][2]};
            motion = {velocity.x * m[0][0] + velocity.y * m[1][0], velocity.x * m[0][1] + velocity.y * m[1][1],
                      velocity.x * m[0][2] + velocity.y * m[1][2]};
            size = Turn(size, context.m_WorldMatrix);
            gravity = Turn(gravity, context.m_WorldMatrix);
            damping = Turn(damping, context.m_WorldMatrix);
        }

        SDrawnParticle& drawn = state.m_Drawn.emplace_back();
        drawn.x = position.x;
        drawn.y = position.y;
        drawn.depth = position.z;
        drawn.width = size.x;
        drawn.height = size.y;
        drawn.red = tint.r;
        drawn.green = tint.g;
        drawn.blue = tint.b;
        drawn.alpha = tint.a;
        state.m_Motion.push_back({lifeTime, size, tint, rotationSpeed, gravity, damping, 0.0f, motion});
    }
}

void CEffectInstance2D::UpdateParticles(const SEmitterDesc& emitter, SEmitterState& state, float dt)
{
    // One pass that slides the survivors forward: the order an erase per
    // death would give, without moving the tail once per death.
    std::vector<SDrawnParticle>& drawn = state.m_Drawn;
    std::vector<SParticleMotion>& motion = state.m_Motion;
    const size_t count = std::min(drawn.size(), motion.size());
    // The curves' tables once for the whole step: no lock per value.
    const SEmitterCurves curves = SEmitterCurves::Snapshot(emitter);
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!UpdateParticle(emitter, curves, drawn[i], motion[i], dt))
            continue;
        if (kept != i) {
            drawn[kept] = drawn[i];
            motion[kept] = motion[i];
        }
        ++kept;
    }
    drawn.resize(kept);
    motion.resize(kept);
}

namespace {

vec2 Shaped(const SVec2CurveParam& param, const SCurveLookup (&curves)[2], const vec2& value, float t)
{
    if (!param.m_UseCurve)
        return value;
    const float x = value.x * curves[0].Factor(t);
    const float y = value.y * curves[1].Factor(t);
    return {x, y};
}

} // namespace

bool CEffectInstance2D::UpdateParticle(const SEmitterDesc& emitter, SDrawnParticle& drawn, SParticleMotion& motion,
                                       float dt)
{
    return UpdateParticle(emitter, SEmitterCurves::Live(emitter), drawn, motion, dt);
}

bool CEffectInstance2D::UpdateParticle(const SEmitterDesc& emitter, const SEmitterCurves& curves,
                                       SDrawnParticle& drawn, SParticleMotion& motion, float dt)
{
    motion.m_Age += dt;
    // A life time that is not a number never ends.
    if (motion.m_LifeTime <= motion.m_Age)
        return false;
    const float t = motion.m_Age / motion.m_LifeTime;

    const SColorCurveParam& tint = emitter.m_Color;
    if (tint.m_UseCurve) {
        drawn.red = ClampUnit(motion.m_Color.r * curves.color[0].Factor(t));
        drawn.green = ClampUnit(motion.m_Color.g * curves.color[1].Factor(t));
        drawn.blue = ClampUnit(motion.m_Color.b * curves.color[2].Factor(t));
        drawn.alpha = ClampUnit(motion.m_Color.a * curves.color[3].Factor(t));
    }
    if (emitter.m_Size.m_UseCurve) {
        const vec2 size = Shaped(emitter.m_Size, curves.size, motion.m_Size, t);
        drawn.width = size.x;
        drawn.height = size.y;
    }
    float spin = motion.m_RotationSpeed;
    if (emitter.m_RotationSpeed.m_UseCurve)
        spin *= curves.rotationSpeed.Factor(t);
    const vec2 gravity = Shaped(emitter.m_Gravity, curves.gravity, motion.m_Gravity, t);
    const vec2 damping = Shaped(emitter.m_Damping, curves.damping, motion.m_Damping, t);

    vec3& v = motion.m_Velocity;
    v.x += gravity.x * dt;
    v.y += gravity.y * dt;
    // Damping slows a particle down to a stop and never turns it round.
    float dx = damping.x * dt;
    float dy = damping.y * dt;
    dx = dx > 0.0f ? dx : 0.0f;
    dy = dy > 0.0f ? dy : 0.0f;
    const float ax = std::fabs(v.x);
    const float ay = std::fabs(v.y);
    float mx = 0.0f;
    float my = 0.0f;
    if (emitter.m_PerAxis) {
        mx = std::min(dx, ax);
        my = std::min(dy, ay);
    } else {
        // Along the direction of motion, by the damping vector's length.
        const float along = std::sqrt(dx * dx + dy * dy);
        const float speed = std::sqrt(ax * ax + ay * ay);
        const float ux = speed != 0.0f ? ax / speed * along : 0.0f;
        const float uy = speed != 0.0f ? ay / speed * along : 0.0f;
        mx = std::min(ux, ax);
        my = std::min(uy, ay);
    }
    v.x -= SignOf(v.x) * mx;
    v.y -= SignOf(v.y) * my;

    drawn.angle += spin * dt;
    drawn.x += v.x * dt;
    drawn.y += v.y * dt;
    drawn.depth += v.z * dt;
    return true;
}

} // namespace Kelvo
