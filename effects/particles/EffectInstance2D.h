// A particle effect definition: a few effect-wide values and the ordered
// emitter descriptions, shared by every effect object that shows the effect.
// It runs each object's own state: reset, warm-up and advance in slices.
#pragma once

#include "effects/interface/IEffectManager.h"
#include "effects/particles/EffectState.h"
#include "effects/particles/EmitterCurves.h"
#include "effects/particles/EmitterDesc.h"

#include "core/base/MathTypes.h"
#include "graphics/GfxParticleEmitter2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;
struct SSpawnContext;

class CEffectInstance2D : public IParticleEffect
{
public:
    // The longest step the particle integration sees.
    static constexpr float kMaxStep = 0.05f;
    // The most one advance simulates, either way: a longer time would cost
    // that many steps more (and from 2^20 s on the slices stop shrinking it).
    static constexpr float kLongestAdvance = 600.0f;
    // The most live particles an emitter keeps, whatever its record asks
    // for: the emitter drawable draws no more than these.
    static constexpr int64_t kMostLiveParticles = kMaxParticleQuads;
    // The highest particle frequency: enough to fill the emitter in one step.
    static constexpr float kMostParticlesPerSecond = static_cast<float>(kMostLiveParticles) / kMaxStep;

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    // Effect time the warm-up runs ahead to, seconds.
    float GetStartOffset() const { return m_StartOffset; }
    void SetStartOffset(float seconds) { m_StartOffset = seconds; }
    const std::string& GetGenMapName() const { return m_GenMapName; }
    void SetGenMapName(const std::string& name) { m_GenMapName = name; }
    const vec2& GetGenMapSize() const { return m_GenMapSize; }
    void SetGenMapSize(const vec2& size) { m_GenMapSize = size; }

    // The edit counter: running states refit themselves when it differs
    // from the one they saw.
    int32_t GetVersion() const { return m_Version; }
    void RaiseVersion() { ++m_Version; }

    int GetEmitterCount() const override { return static_cast<int>(m_Emitters.size()); }
    std::string GetEmitterFileName(int index) const override;
    // Null out of range.
    SEmitterDesc* GetEmitter(int index);
    const SEmitterDesc* GetEmitter(int index) const;
    // A reader's resize: drops records at the end or appends default ones,
    // without a new version.
    void SetEmitterCount(int count);
    // Edits seen by the running states: each raises the version.
    void AppendEmitter();
    // False (and no new version) out of range.
    bool RemoveEmitter(int index);
    bool MoveEmitter(int from, int to);

    // Fills the definition from a compiled effect file (".kelvoeffect").
    // A file that lies about a count or a length, or ends early, is logged
    // and leaves no emitters; false then. The version stays as it is.
    bool Read(IStreamReader& stream);

    // Empty emitter states, one per record; time 0 at the matrix's position.
    void ResetState(SEffectState& state, const matrix4& world) const;
    // Runs a fresh state ahead to the start offset.
    void WarmUp(SEffectState& state, const matrix4& world) const;
    // Refits the emitter states after an edit and steps the state by the
    // seconds in slices of at most kMaxStep; true when it refitted.
    bool Advance(SEffectState& state, const matrix4& world, float seconds) const;
    // One slice over every emitter.
    void Step(SEffectState& state, const vec2& displacement, const matrix4& world, float dt) const;

    // Appends count particles, each born completely before the next.
    static void SpawnParticles(const SEmitterDesc& emitter, SEmitterState& state, uint32_t count,
                               SSpawnContext& context);
    // Ages, moves and removes the particles, keeping the survivors in order.
    static void UpdateParticles(const SEmitterDesc& emitter, SEmitterState& state, float dt);
    // One particle's share of that; false (nothing moved) when it dies now.
    // The curves are read as given: a step reads its emitter's curve tables
    // taken once (SEmitterCurves::Snapshot); without them each value is asked
    // of its curve.
    static bool UpdateParticle(const SEmitterDesc& emitter, const SEmitterCurves& curves, SDrawnParticle& drawn,
                               SParticleMotion& motion, float dt);
    static bool UpdateParticle(const SEmitterDesc& emitter, SDrawnParticle& drawn, SParticleMotion& motion, float dt);

    // The seconds cut as the advance cuts them: steps of kMaxStep while more
    // is left, then the rest (0 or less when the seconds were). Seconds that
    // are not a number run one slice of 0; beyond kLongestAdvance they are cut.
    template <typename F>
    static void ForEachSlice(float seconds, F&& step)
    {
        seconds = std::isnan(seconds) ? 0.0f : std::clamp(seconds, -kLongestAdvance, kLongestAdvance);
        while (seconds > kMaxStep) {
            step(kMaxStep);
            seconds -= kMaxStep;
        }
        step(seconds);
    }
    // The world position's move from the last position, in the effect's own
    // axes; (0, 0) under a matrix that cannot be inverted.
    static vec2 LocalDisplacement(const matrix4& world, const vec2& lastPosition);

private:
    // How many particles the emitter owes in the slice t0 to t1, and its
    // births, update and whether it keeps the effect alive.
    bool RunEmitter(const SEmitterDesc& emitter, SEmitterState& state, bool stopped, float t0, float dt,
                    SSpawnContext& context) const;
    // The amount thinned by the share of set pixels in the generation map
    // and grown by an overriding GenMap size; unchanged without a map.
    float ScaleByGenMap(float amount, SSpawnContext& context) const;

    float m_StartOffset = 0.0f;
    vec2 m_GenMapSize;
    std::string m_GenMapName;
    std::vector<SEmitterDesc> m_Emitters;
    std::string m_Name;
    int32_t m_Version = 1;
};

} // namespace Kelvo
