#include "tests/effects/particles/ParticleTestSupport.h"
#include "tests/support/TestData.h"

#include "core/filesystem/MemoryStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Kelvo::Test {
namespace {

std::vector<float> Slices(float seconds)
{
    std::vector<float> slices;
    CEffectInstance2D::ForEachSlice(seconds, [&](float dt) { slices.push_back(dt); });
    return slices;
}

TEST(EffectSlices, AreAtMostAStepLongWithTheRestLast)
{
    struct SCase
    {
        float seconds;
        size_t fullSteps;
        float rest;
        float tolerance;
    };
    const SCase cases[] = {
        {0.12f, 2, 0.02f, 1e-6f}, {0.1f, 1, 0.05f, 0.0f}, {0.05f, 0, 0.05f, 0.0f},
        {0.3f, 6, 7.5e-9f, 1e-9f}, {0.0f, 0, 0.0f, 0.0f},  {-0.2f, 0, -0.2f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        const std::vector<float> slices = Slices(c.seconds);
        ASSERT_EQ(slices.size(), c.fullSteps + 1) << c.seconds;
        for (size_t i = 0; i < c.fullSteps; ++i)
            EXPECT_EQ(slices[i], 0.05f) << c.seconds;
        EXPECT_NEAR(slices.back(), c.rest, c.tolerance) << c.seconds;
    }
}

TEST(EffectSlices, AnEndlessTimeEndsAtTheLongestAdvance)
{
    // From 2^20 s on, taking 0.05 away no longer changes a float.
    for (float seconds : {2e6f, 1e30f, std::numeric_limits<float>::infinity()}) {
        const std::vector<float> slices = Slices(seconds);
        // Each slice rounds at the size of 600 s, so the count is near, not exact.
        EXPECT_NEAR(static_cast<double>(slices.size()), CEffectInstance2D::kLongestAdvance / 0.05, 120.0) << seconds;
    }
    EXPECT_EQ(Slices(-std::numeric_limits<float>::infinity()),
              std::vector<float>{-CEffectInstance2D::kLongestAdvance});
}

TEST(EffectAdvance, RunsEverySliceOnTheState)
{
    SEmitterDesc emitter;
    emitter.m_InitialSpeed.m_Value = 100.0f;
    emitter.m_LifeTime.m_Value = 10.0f;
    SEffectRun run({emitter});
    run.Advance(0.12f);
    EXPECT_NEAR(run.state.m_Time, 0.12f, 1e-6f);
    // The first particle, born in the first slice, moved through all three.
    EXPECT_NEAR(run.Emitter().m_Drawn.front().y, 12.0f, 1e-4f);
    EXPECT_NEAR(run.Emitter().m_Motion.front().m_Age, 0.12f, 1e-6f);
}

TEST(EffectAdvance, ReportsAChangeOnTheFirstAdvanceAfterAReset)
{
    SEffectRun run;
    EXPECT_TRUE(run.Advance(0.05f));
    EXPECT_FALSE(run.Advance(0.05f));
    EXPECT_EQ(run.state.m_VersionSeen, run.definition.GetVersion());
    run.Restart();
    EXPECT_EQ(run.Live(), 0u);
    EXPECT_EQ(run.state.m_Time, 0.0f);
    EXPECT_TRUE(run.Advance(0.0f));
}

TEST(EffectEmission, TheDefaultEmitterOpensWithOneThenEmitsEverySecondStep)
{
    SEffectRun run;
    size_t born = 0;
    for (int step = 1; step <= 19; ++step) {
        run.Advance(0.05f);
        const size_t expected = step == 1 ? 1 : (step % 2 == 0 ? 1 : 0);
        EXPECT_EQ(run.BornInLastStep(0.05f), expected) << step;
        born += run.BornInLastStep(0.05f);
    }
    EXPECT_EQ(born, 10u);
    // Step 20 ends at about 1.0, on one side of the window's end or the other.
    run.Advance(0.05f);
    for (int step = 21; step <= 60 && run.Live() > 0; ++step) {
        run.Advance(0.05f);
        EXPECT_EQ(run.BornInLastStep(0.05f), 0u) << step;
        // Alive up to the step in which the last particle dies, and not after.
        EXPECT_EQ(run.state.m_Alive, run.Live() > 0) << step;
    }
    EXPECT_EQ(run.Live(), 0u);
    EXPECT_FALSE(run.state.m_Alive);
}

TEST(EffectEmission, CarriesTheFractionAndKeepsToTheCap)
{
    struct SCase
    {
        const char* name;
        float frequency;
        int32_t maxParticles;
        std::vector<size_t> births;
    };
    const SCase cases[] = {
        {"frequency 30", 30.0f, 100, {1, 2, 1, 2, 1, 2}},
        {"frequency 10", 10.0f, 100, {1, 1, 0, 1, 0, 1}},
        {"frequency 0", 0.0f, 100, {1, 0, 0, 0, 0, 0}},
        {"negative frequency", -40.0f, 100, {1, 0, 0, 0, 0, 0}},
        {"max 0", 10.0f, 0, {1, 0, 0, 0, 0, 0}},
        {"max 3", 40.0f, 3, {2, 1, 0, 0, 0, 0}},
        {"negative max", 40.0f, -5, {1, 0, 0, 0, 0, 0}},
        {"more than can be drawn", 400000.0f, INT32_MAX, {16384, 0, 0, 0, 0, 0}},
    };
    for (const SCase& c : cases) {
        SEmitterDesc emitter;
        emitter.m_ParticleFrequency = c.frequency;
        emitter.m_MaxParticles = c.maxParticles;
        emitter.m_LifeTime.m_Value = 100.0f;
        emitter.m_Duration = 0.0f;
        SEffectRun run({emitter});
        std::vector<size_t> births;
        for (size_t step = 0; step < c.births.size(); ++step) {
            const size_t before = run.Live();
            run.Advance(0.05f);
            births.push_back(run.Live() - before);
        }
        EXPECT_EQ(births, c.births) << c.name;
    }
}

// Compiled effects whose emitters ask for up to 2^31 - 1 particles at
// frequencies up to 1e35 a second: played for a few seconds, no emitter
// holds more than the drawable draws (and the one its opening gives).
TEST(EffectEmission, EffectFilesAskingForMoreThanCanBeDrawnStayWithinTheCap)
{
    for (const char* name : {"effect-2147483647-particles-308-bytes.kelvoeffect", "effect-fuzzer-oom-15fb18d3.kelvoeffect",
                             "effect-fuzzer-oom-56aae602.kelvoeffect", "effect-fuzzer-oom-6294b56a.kelvoeffect",
                             "effect-fuzzer-oom-dfbf956e.kelvoeffect", "effect-fuzzer-oom-eee70c8a.kelvoeffect",
                             "effect-fuzzer-timeout-ff7ab334.kelvoeffect"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = TestDataBytes(std::string("outside-bytes/") + name);
        ASSERT_FALSE(bytes.empty());
        SEffectRun run(std::vector<SEmitterDesc>{});
        CMemoryStreamReader stream(bytes.data(), static_cast<uint32_t>(bytes.size()), name);
        run.definition.Read(stream);
        run.Restart();
        run.definition.WarmUp(run.state, run.world);
        for (int frame = 0; frame < 30; ++frame)
            run.Advance(1.0f / 30.0f);
        run.Advance(2.0f);
        for (size_t i = 0; i < run.state.m_Emitters.size(); ++i)
            EXPECT_LE(run.Live(i), size_t(CEffectInstance2D::kMostLiveParticles) + 1) << i;
    }
}

TEST(EffectEmission, EveryOpeningOfTheWindowGivesOneParticleEvenWithoutRoom)
{
    SEmitterDesc emitter;
    emitter.m_MaxParticles = 0;
    emitter.m_LifeTime.m_Value = 100.0f;
    SEffectRun run({emitter});
    for (int opening = 0; opening < 3; ++opening) {
        run.Restart();
        for (int step = 0; step < 10; ++step)
            run.Advance(0.05f);
        EXPECT_EQ(run.Live(), 1u) << opening;
    }
}

TEST(EffectEmission, StepsThatDoNotMoveTheTimeOpenNoWindow)
{
    SEmitterDesc emitter;
    emitter.m_MaxParticles = 2;
    emitter.m_LifeTime.m_Value = 100.0f;
    SEffectRun run({emitter});
    // A time multiplier of 0: every frame advances by nothing.
    for (int frame = 0; frame < 50; ++frame)
        run.Advance(0.0f);
    EXPECT_EQ(run.Live(), 0u);
    EXPECT_TRUE(run.state.m_Alive);
    run.Advance(-0.05f);
    EXPECT_EQ(run.Live(), 0u);
    run.Restart();
    run.Advance(0.05f);
    ASSERT_EQ(run.Live(), 1u);
    for (int frame = 0; frame < 50; ++frame)
        run.Advance(0.0f);
    EXPECT_EQ(run.Live(), 1u);
}

TEST(EffectEmission, BirthsFallInsideTheWindowOnly)
{
    SEmitterDesc emitter;
    emitter.m_StartOffset = 2.0f;
    emitter.m_Duration = 1.0f;
    emitter.m_LifeTime.m_Value = 100.0f;
    SEffectRun run({emitter});
    bool opened = false;
    for (int step = 0; step < 80; ++step) {
        run.Advance(0.05f);
        const float t1 = run.state.m_Time;
        const size_t born = run.BornInLastStep(0.05f);
        if (t1 < 2.0f || t1 > 3.0f) {
            EXPECT_EQ(born, 0u) << t1;
        } else if (!opened) {
            EXPECT_GE(born, 1u) << t1;
            opened = true;
        }
    }
    EXPECT_TRUE(opened);
    EXPECT_NEAR(static_cast<double>(run.Live()), 11.0, 1.0);
}

TEST(EffectEmission, AWindowWithoutLengthNeverClosesButStoppedEmittersLetTheEffectEnd)
{
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SEmitterDesc emitter;
        emitter.m_Duration = duration;
        emitter.m_LifeTime.m_Value = 0.5f;
        SEffectRun run({emitter});
        for (int step = 0; step < 200; ++step)
            run.Advance(0.05f);
        EXPECT_TRUE(run.state.m_Alive) << duration;
        EXPECT_EQ(run.BornInLastStep(0.05f), 1u) << duration;

        run.state.m_EmittersStopped = true;
        int steps = 0;
        while (run.state.m_Alive && steps < 100) {
            const size_t before = run.Live();
            run.Advance(0.05f);
            EXPECT_LE(run.Live(), before) << duration;
            ++steps;
        }
        EXPECT_FALSE(run.state.m_Alive) << duration;
        EXPECT_EQ(run.Live(), 0u) << duration;
        EXPECT_GE(steps, 9) << duration;
        EXPECT_LE(steps, 11) << duration;
    }
}

TEST(EffectStep, DoesNothingOnAStateThatIsNotAlive)
{
    SEffectRun run;
    run.Advance(0.05f);
    run.state.m_Alive = false;
    const SDrawnParticle before = run.Emitter().m_Drawn.front();
    run.Advance(0.3f);
    EXPECT_EQ(run.state.m_Time, 0.05f);
    ASSERT_EQ(run.Live(), 1u);
    EXPECT_EQ(std::memcmp(&before, &run.Emitter().m_Drawn.front(), sizeof before), 0);
}

TEST(EffectStep, AnEffectWithoutEmittersRunsOutInItsFirstStep)
{
    SEffectRun run(std::vector<SEmitterDesc>{});
    EXPECT_TRUE(run.Advance(0.12f));
    EXPECT_FALSE(run.state.m_Alive);
    // The first slice moved the time; the later ones found the effect dead.
    EXPECT_EQ(run.state.m_Time, 0.05f);
}

TEST(EffectWarmUp, RunsAFreshStateAheadToTheStartOffset)
{
    SEmitterDesc emitter;
    emitter.m_LifeTime.m_Value = 10.0f;
    SEffectRun run({emitter});
    run.definition.SetStartOffset(0.32f);
    run.definition.WarmUp(run.state, run.world);
    EXPECT_NEAR(run.state.m_Time, 0.32f, 1e-6f);
    EXPECT_EQ(run.Live(), 4u);
    EXPECT_EQ(run.state.m_VersionSeen, run.definition.GetVersion());
    // Already there: nothing more.
    run.definition.WarmUp(run.state, run.world);
    EXPECT_NEAR(run.state.m_Time, 0.32f, 1e-6f);

    run.definition.SetStartOffset(0.0f);
    run.Restart();
    run.definition.WarmUp(run.state, run.world);
    EXPECT_EQ(run.state.m_Time, 0.0f);
    EXPECT_EQ(run.state.m_VersionSeen, 0);
}

// Byte images of every live particle of every emitter, to compare runs.
std::vector<std::vector<uint8_t>> Particles(const SEffectState& state)
{
    std::vector<std::vector<uint8_t>> images;
    for (const SEmitterState& emitter : state.m_Emitters) {
        std::vector<uint8_t> bytes(emitter.m_Drawn.size() * sizeof(SDrawnParticle) +
                                   emitter.m_Motion.size() * sizeof(SParticleMotion));
        if (!emitter.m_Drawn.empty())
            std::memcpy(bytes.data(), emitter.m_Drawn.data(), emitter.m_Drawn.size() * sizeof(SDrawnParticle));
        if (!emitter.m_Motion.empty())
            std::memcpy(bytes.data() + emitter.m_Drawn.size() * sizeof(SDrawnParticle), emitter.m_Motion.data(),
                        emitter.m_Motion.size() * sizeof(SParticleMotion));
        images.push_back(std::move(bytes));
    }
    return images;
}

SEmitterDesc Distinct(float speed)
{
    SEmitterDesc emitter;
    emitter.m_InitialSpeed.m_Value = speed;
    emitter.m_LifeTime.m_Value = 10.0f;
    emitter.m_Duration = 0.0f;
    return emitter;
}

TEST(EffectRefit, AnEditIsSeenAtTheNextAdvanceAndMatchesStatesByIndex)
{
    SEffectRun run({Distinct(10.0f), Distinct(20.0f)});
    for (int step = 0; step < 6; ++step)
        run.Advance(0.05f);
    // An advance of no time keeps every particle as it is.
    EXPECT_FALSE(run.Advance(0.0f));
    const auto before = Particles(run.state);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_FALSE(before[0].empty());

    run.definition.AppendEmitter();
    EXPECT_TRUE(run.Advance(0.0f));
    auto after = Particles(run.state);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_TRUE(after[2].empty());

    // Removing the first record drops the last state: the survivors stay by index.
    ASSERT_TRUE(run.definition.RemoveEmitter(0));
    EXPECT_TRUE(run.Advance(0.0f));
    after = Particles(run.state);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(run.definition.GetEmitter(0)->m_InitialSpeed.m_Value, 20.0f);

    EXPECT_TRUE(run.definition.MoveEmitter(1, 0));
    EXPECT_TRUE(run.Advance(0.0f));
    EXPECT_EQ(Particles(run.state), after);
    EXPECT_EQ(run.definition.GetEmitter(1)->m_InitialSpeed.m_Value, 20.0f);
}

TEST(EffectRefit, EditsOutOfRangeChangeNothing)
{
    SEffectRun run({Distinct(1.0f), Distinct(2.0f), Distinct(3.0f)});
    run.Advance(0.05f);
    const int32_t version = run.definition.GetVersion();
    EXPECT_FALSE(run.definition.RemoveEmitter(3));
    EXPECT_FALSE(run.definition.RemoveEmitter(-1));
    EXPECT_FALSE(run.definition.MoveEmitter(0, 3));
    EXPECT_FALSE(run.definition.MoveEmitter(-1, 0));
    EXPECT_TRUE(run.definition.MoveEmitter(1, 1));
    EXPECT_EQ(run.definition.GetVersion(), version);
    EXPECT_EQ(run.definition.GetEmitter(3), nullptr);
    EXPECT_FALSE(run.Advance(0.0f));

    // Moves take the record out and put it back at the target of the shortened list.
    struct SCase
    {
        int from, to;
        std::vector<float> order;
    };
    const SCase moves[] = {{0, 2, {2, 3, 1}}, {2, 0, {3, 1, 2}}, {0, 1, {2, 1, 3}}};
    for (const SCase& move : moves) {
        CEffectInstance2D definition;
        for (float speed : {1.0f, 2.0f, 3.0f}) {
            definition.AppendEmitter();
            definition.GetEmitter(definition.GetEmitterCount() - 1)->m_InitialSpeed.m_Value = speed;
        }
        ASSERT_TRUE(definition.MoveEmitter(move.from, move.to));
        std::vector<float> order;
        for (int i = 0; i < definition.GetEmitterCount(); ++i)
            order.push_back(definition.GetEmitter(i)->m_InitialSpeed.m_Value);
        EXPECT_EQ(order, move.order) << move.from << " to " << move.to;
        EXPECT_EQ(definition.GetVersion(), 5);
    }
}

TEST(EffectDisplacement, IsTheWorldMoveInTheEffectsOwnAxes)
{
    struct SCase
    {
        const char* name;
        matrix4 world;
        vec2 last;
        vec2 expected;
    };
    const SCase cases[] = {
        {"moved", MatrixTranslation({30, 0, 0}), {0, 0}, {30, 0}},
        {"moved from", MatrixTranslation({30, 5, 0}), {10, 5}, {20, 0}},
        {"scaled by 2", MatrixScaling({2, 2, 1}) * MatrixTranslation({30, 0, 0}), {0, 0}, {15, 0}},
        {"turned a quarter", MatrixRotationZ(1.5707964f) * MatrixTranslation({30, 0, 0}), {0, 0}, {0, -30}},
        {"flattened", MatrixScaling({0, 1, 1}) * MatrixTranslation({30, 0, 0}), {0, 0}, {0, 0}},
    };
    for (const SCase& c : cases) {
        const vec2 local = CEffectInstance2D::LocalDisplacement(c.world, c.last);
        EXPECT_NEAR(local.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(local.y, c.expected.y, 1e-4f) << c.name;
    }
}

TEST(EffectDisplacement, BirthsOfOneStepSpreadAlongTheMove)
{
    SEmitterDesc emitter;
    emitter.m_ParticleFrequency = 80.0f;
    emitter.m_InitialSpeed.m_Value = 0.0f;
    SEffectRun run({emitter});
    // A move of (16, 0) under a scale of 2 is (8, 0) in the effect's axes.
    run.world = MatrixScaling({2, 2, 1}) * MatrixTranslation({16, 0, 0});
    run.Advance(0.05f);
    ASSERT_EQ(run.Live(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(run.Emitter().m_Drawn[i].x, 2.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(run.state.m_LastPosition, (vec2{16, 0}));
    // Standing still: no spread.
    run.Advance(0.05f);
    for (size_t i = 4; i < run.Live(); ++i)
        EXPECT_EQ(run.Emitter().m_Drawn[i].x, 0.0f) << i;
}

TEST(EffectDeterminism, OneSeedGivesBitIdenticalParticles)
{
    SEmitterDesc emitter;
    emitter.m_Shape = EMITTER_SHAPE_RECTANGLE;
    emitter.m_EmitOnEdge = false;
    emitter.m_ParticleFrequency = 200.0f;
    for (SFloatParam* param : {&emitter.m_InitialSpeed, &emitter.m_LifeTime}) {
        param->m_UseRandom = true;
        param->m_Min = 0.5f;
        param->m_Max = 2.0f;
    }
    emitter.m_Color.m_UseRandom = true;
    emitter.m_Color.m_Min = {0, 0, 0, 0};
    emitter.m_Size.m_UseRandom = true;
    emitter.m_Size.m_Max = {30, 40};
    const auto runOnce = [&](uint32_t seed) {
        SEffectRun run({emitter, emitter}, seed);
        for (int step = 0; step < 30; ++step)
            run.Advance(0.05f);
        return Particles(run.state);
    };
    EXPECT_EQ(runOnce(7), runOnce(7));
    EXPECT_NE(runOnce(7), runOnce(8));
}

} // namespace
} // namespace Kelvo::Test
