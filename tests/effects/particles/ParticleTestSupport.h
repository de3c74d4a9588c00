// Doubles and short-hands of the particle tests: a curve that answers one
// value and remembers where it was asked, and an effect run step by step.
#pragma once

#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/SpawnContext.h"

#include "core/base/MatrixMath.h"
#include "core/base/Random.h"
#include "core/engine/interface/ICurve.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CConstantCurve : public ICurve
{
public:
    explicit CConstantCurve(float value, std::vector<std::string>* calls = nullptr, std::string name = {})
        : m_Value(value), m_Calls(calls), m_Name(std::move(name))
    {
    }

    float GetValue(float x) override
    {
        m_Asked.push_back(x);
        if (m_Calls)
            m_Calls->push_back(m_Name);
        return m_Value;
    }
    // The particles read the value table only.
    float Evaluate(float) override { return 0.0f; }
    const std::string& GetName() override { return m_Name; }
    std::string GetPackName() override { return {}; }
    int32_t GetType() override { return 0; }
    float GetMinX() override { return 0.0f; }
    float GetMaxX() override { return 1.0f; }
    float GetMinY() override { return m_Value; }
    float GetMaxY() override { return m_Value; }
    void BuildTable(uint32_t) override {}
    void Load(std::shared_ptr<IStreamReader>) override {}
    void Save(std::shared_ptr<IStreamWriter>) override {}
    void AddPoint(const vec2&) override {}
    void SetPoint(uint32_t, const vec2&, bool) override {}
    void RemovePoint(uint32_t) override {}
    const vec2& GetPoint(uint32_t) override { return m_Point; }
    uint32_t GetPointCount() override { return 0; }
    void Refresh(bool) override {}

    std::vector<float> m_Asked;

private:
    float m_Value;
    std::vector<std::string>* m_Calls;
    std::string m_Name;
    vec2 m_Point;
};

inline std::shared_ptr<CConstantCurve> Constant(float value)
{
    return std::make_shared<CConstantCurve>(value);
}

// A definition of the given emitters and a state started on it, as an effect
// object starts its effect.
struct SEffectRun
{
    CEffectInstance2D definition;
    SEffectState state;
    matrix4 world;

    explicit SEffectRun(std::vector<SEmitterDesc> emitters = {SEmitterDesc{}}, uint32_t seed = 1)
    {
        SeedRandom(seed);
        definition.SetEmitterCount(static_cast<int>(emitters.size()));
        for (size_t i = 0; i < emitters.size(); ++i)
            *definition.GetEmitter(static_cast<int>(i)) = emitters[i];
        Restart();
    }

    void Restart()
    {
        definition.ResetState(state, world);
        state.m_EmittersStopped = false;
        state.m_Alive = true;
    }

    bool Advance(float seconds) { return definition.Advance(state, world, seconds); }

    const SEmitterState& Emitter(size_t index = 0) const { return state.m_Emitters.at(index); }
    size_t Live(size_t index = 0) const { return Emitter(index).m_Drawn.size(); }
    // Particles of the emitter born in the last step of length dt (their age is that step).
    size_t BornInLastStep(float dt, size_t index = 0) const
    {
        size_t born = 0;
        for (const SParticleMotion& motion : Emitter(index).m_Motion)
            born += motion.m_Age == dt ? 1 : 0;
        return born;
    }
};

// Particles of one emitter spawned in one call, with an empty context but
// for the given displacement and matrix.
inline SEmitterState Spawn(const SEmitterDesc& emitter, uint32_t count, uint32_t seed = 1,
                           const matrix4& world = matrix4{}, vec2 displacement = {})
{
    SeedRandom(seed);
    SEmitterState state;
    SSpawnContext context;
    context.m_Displacement = displacement;
    context.m_WorldMatrix = world;
    CEffectInstance2D::SpawnParticles(emitter, state, count, context);
    return state;
}

// The step as it was before it took the curves' tables: each particle asks
// each curve for each value. The reference the one-pass step must match.
inline void UpdateAskingEachCurve(const SEmitterDesc& emitter, SEmitterState& state, float dt)
{
    size_t kept = 0;
    for (size_t i = 0; i < state.m_Drawn.size(); ++i) {
        if (!CEffectInstance2D::UpdateParticle(emitter, state.m_Drawn[i], state.m_Motion[i], dt))
            continue;
        state.m_Drawn[kept] = state.m_Drawn[i];
        state.m_Motion[kept] = state.m_Motion[i];
        ++kept;
    }
    state.m_Drawn.resize(kept);
    state.m_Motion.resize(kept);
}

} // namespace Kelvo::Test
