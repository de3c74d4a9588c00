// One saturated particle emitter of 1,000, 10,000 and 100,000 particles under
// gravity, damping and size and colour curves, advanced by a frame of 1/60 s
// and by 0.3 s (six slices of 0.05 s and a sliver). Each slice refills the
// emitter to its cap, then ages, moves and removes its particles by one of
// three passes that all keep the survivors in birth order:
//   OnePass: the engine's update, which takes the curves' tables once per
//            step and slides the survivors forward once;
//   Locked:  the same pass asking each curve for each value (GetValue, a lock
//            per lookup), as the step did before it took the tables;
//   Erase:   the reference, which erases each dead particle from both lists
//            where it stands, moving the later ones forward every time (with
//            the tables taken once, as the one pass).
// All are first checked to leave bit-identical records. Prints the ns per
// particle-step of each pass, the ratio of the erase's time to the one pass's
// and of the locked pass's to the one pass's (above 1: the one pass is
// faster). Births cost the same in all.
#include "core/base/Random.h"
#include "core/engine/Curve.h"
#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/EmitterCurves.h"
#include "effects/particles/SpawnContext.h"

#include "bench/RatioReporter.h"
#include "tests/effects/particles/ParticleTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace Kelvo {
namespace {

constexpr uint32_t kSeed = 12345;
constexpr int kCounts[] = {1000, 10000, 100000};

struct SAdvance
{
    const char* name;
    float seconds;
};
constexpr SAdvance kAdvances[] = {{"frame", 1.0f / 60.0f}, {"0.3s", 0.3f}};

std::shared_ptr<ICurve> Curve(float start, float middle, float end)
{
    auto curve = std::make_shared<CCatmulRomSpline>("bench", "bench.curves");
    curve->AddPoint({0.0f, start});
    curve->AddPoint({0.5f, middle});
    curve->AddPoint({1.0f, end});
    curve->Refresh(true);
    return curve;
}

SEmitterDesc Emitter(int count)
{
    SEmitterDesc emitter;
    emitter.m_Shape = EMITTER_SHAPE_CIRCLE;
    emitter.m_EmitOnEdge = false;
    emitter.m_FieldSize = {100.0f, 100.0f};
    emitter.m_MaxParticles = count;
    emitter.m_InitialSpeed = {0.0f, 20.0f, 80.0f, true, false};
    emitter.m_LifeTime = {0.0f, 1.0f, 3.0f, true, false};
    emitter.m_RotationSpeed.m_Value = 1.5f;
    emitter.m_Gravity.m_Value = {0.0f, 50.0f};
    emitter.m_Damping.m_Value = {5.0f, 5.0f};
    emitter.m_PerAxis = false;
    emitter.m_Size.m_UseCurve = true;
    emitter.m_Size.m_Curves[0] = Curve(0.5f, 1.5f, 0.2f);
    emitter.m_Size.m_Curves[1] = Curve(0.5f, 1.2f, 0.4f);
    emitter.m_Color.m_UseCurve = true;
    emitter.m_Color.m_Curves[0] = Curve(1.0f, 0.8f, 0.3f);
    emitter.m_Color.m_Curves[1] = Curve(1.0f, 0.6f, 0.2f);
    emitter.m_Color.m_Curves[2] = Curve(1.0f, 0.4f, 0.1f);
    emitter.m_Color.m_Curves[3] = Curve(0.0f, 1.0f, 0.0f);
    return emitter;
}

void UpdateInOnePass(const SEmitterDesc& emitter, SEmitterState& state, float dt)
{
    CEffectInstance2D::UpdateParticles(emitter, state, dt);
}

void UpdateByErasing(const SEmitterDesc& emitter, SEmitterState& state, float dt)
{
    const SEmitterCurves curves = SEmitterCurves::Snapshot(emitter);
    for (size_t i = 0; i < state.m_Drawn.size();) {
        if (CEffectInstance2D::UpdateParticle(emitter, curves, state.m_Drawn[i], state.m_Motion[i], dt)) {
            ++i;
            continue;
        }
        state.m_Drawn.erase(state.m_Drawn.begin() + static_cast<std::ptrdiff_t>(i));
        state.m_Motion.erase(state.m_Motion.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

using UpdatePass = void (*)(const SEmitterDesc&, SEmitterState&, float);

// One advance: per slice, births up to the cap, then the pass. Returns the
// particle-steps done.
int64_t Advance(const SEmitterDesc& emitter, SEmitterState& state, float seconds, UpdatePass pass)
{
    int64_t particleSteps = 0;
    CEffectInstance2D::ForEachSlice(seconds, [&](float dt) {
        SSpawnContext context;
        const size_t live = state.m_Drawn.size();
        const size_t cap = static_cast<size_t>(emitter.m_MaxParticles);
        if (live < cap)
            CEffectInstance2D::SpawnParticles(emitter, state, static_cast<uint32_t>(cap - live), context);
        particleSteps += static_cast<int64_t>(state.m_Drawn.size());
        pass(emitter, state, dt);
    });
    return particleSteps;
}

// A full emitter whose particles are of every age: two and a half seconds
// run from empty.
SEmitterState Saturated(const SEmitterDesc& emitter)
{
    SeedRandom(kSeed);
    SEmitterState state;
    for (int slice = 0; slice < 50; ++slice)
        Advance(emitter, state, 0.05f, UpdateInOnePass);
    return state;
}

void Measure(benchmark::State& state, int count, float seconds, UpdatePass pass)
{
    const SEmitterDesc emitter = Emitter(count);
    SEmitterState particles = Saturated(emitter);
    int64_t particleSteps = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        particleSteps += Advance(emitter, particles, seconds, pass);
        benchmark::DoNotOptimize(particles.m_Drawn.data());
    }
    state.counters["particles"] = static_cast<double>(count);
    state.counters["s_per_particle_step"] =
        benchmark::Counter(static_cast<double>(particleSteps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::string Name(const char* pass, int count, const SAdvance& advance)
{
    return std::string(pass) + "/" + std::to_string(count) + "/" + advance.name;
}

bool SameRecords(const SEmitterState& a, const SEmitterState& b)
{
    return a.m_Drawn.size() == b.m_Drawn.size() && a.m_Motion.size() == b.m_Motion.size() &&
           std::memcmp(a.m_Drawn.data(), b.m_Drawn.data(), a.m_Drawn.size() * sizeof(SDrawnParticle)) == 0 &&
           std::memcmp(a.m_Motion.data(), b.m_Motion.data(), a.m_Motion.size() * sizeof(SParticleMotion)) == 0;
}

// All passes from one saturated start and one seed, through advances of
// both lengths: the times mean nothing unless the records agree to the bit.
bool PassesAgree()
{
    for (int count : {1000, 10000}) {
        const SEmitterDesc emitter = Emitter(count);
        SEmitterState onePass = Saturated(emitter);
        SEmitterState locked = onePass;
        SEmitterState erased = onePass;
        for (int round = 0; round < 6; ++round) {
            const float seconds = kAdvances[round % 2].seconds;
            SeedRandom(kSeed + static_cast<uint32_t>(round));
            Advance(emitter, onePass, seconds, UpdateInOnePass);
            SeedRandom(kSeed + static_cast<uint32_t>(round));
            Advance(emitter, locked, seconds, Test::UpdateAskingEachCurve);
            SeedRandom(kSeed + static_cast<uint32_t>(round));
            Advance(emitter, erased, seconds, UpdateByErasing);
            if (!SameRecords(onePass, erased) || !SameRecords(onePass, locked)) {
                std::fprintf(stderr, "%d particles, round %d: the passes disagree\n", count, round);
                return false;
            }
        }
    }
    return true;
}

void RegisterAll()
{
    for (int count : kCounts) {
        for (const SAdvance& advance : kAdvances) {
            benchmark::RegisterBenchmark(Name("OnePass", count, advance).c_str(), Measure, count, advance.seconds,
                                         UpdateInOnePass)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Name("Locked", count, advance).c_str(), Measure, count, advance.seconds,
                                         Test::UpdateAskingEachCurve)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Name("Erase", count, advance).c_str(), Measure, count, advance.seconds,
                                         UpdateByErasing)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

void PrintRatios(const Bench::CRatioReporter& reporter)
{
    std::printf("\nns per particle-step; erase time / one-pass time and locked time / one-pass time "
                "(above 1: the one pass is faster)\n");
    std::printf("  %-9s %-7s %10s %10s %10s %8s %8s\n", "particles", "advance", "one pass", "locked", "erase",
                "erase", "locked");
    for (int count : kCounts) {
        for (const SAdvance& advance : kAdvances) {
            const std::string onePass = Name("OnePass", count, advance);
            const std::string locked = Name("Locked", count, advance);
            const std::string erase = Name("Erase", count, advance);
            const double onePassTime = reporter.Time(onePass);
            const double lockedTime = reporter.Time(locked);
            const double eraseTime = reporter.Time(erase);
            if (onePassTime <= 0.0 || lockedTime <= 0.0 || eraseTime <= 0.0)
                continue;
            std::printf("  %-9d %-7s %10.2f %10.2f %10.2f %8.2f %8.2f\n", count, advance.name,
                        reporter.Counter(onePass, "s_per_particle_step") * 1e9,
                        reporter.Counter(locked, "s_per_particle_step") * 1e9,
                        reporter.Counter(erase, "s_per_particle_step") * 1e9, eraseTime / onePassTime,
                        lockedTime / onePassTime);
        }
    }
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    if (!Kelvo::PassesAgree())
        return 1;
    Kelvo::RegisterAll();
    return Kelvo::Bench::RunAndSummarise(argc, argv, Kelvo::PrintRatios);
}
