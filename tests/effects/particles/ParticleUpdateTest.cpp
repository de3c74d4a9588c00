#include "tests/effects/particles/ParticleTestSupport.h"

#include "core/engine/Curve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Kelvo::Test {
namespace {

// One live particle at the origin with the given velocity, long-lived.
struct SOneParticle
{
    SDrawnParticle drawn;
    SParticleMotion motion;

    explicit SOneParticle(vec2 velocity, float lifeTime = 10.0f)
    {
        motion.m_LifeTime = lifeTime;
        motion.m_Velocity = {velocity.x, velocity.y, 0.0f};
    }
};

TEST(ParticleUpdate, MovesUnderGravityAndDamping)
{
    struct SCase
    {
        const char* name;
        vec2 velocity;
        vec2 gravity;
        vec2 damping;
        bool perAxis;
        float dt;
        vec2 expectedVelocity;
        vec2 expectedPosition;
    };
    const SCase cases[] = {
        {"moving", {0, 100}, {}, {}, true, 0.05f, {0, 100}, {0, 5}},
        {"falling from rest: velocity first, then position", {0, 0}, {0, 10}, {}, true, 0.05f, {0, 0.5f}, {0, 0.025f}},
        {"per axis", {3, -0.2f}, {}, {10, 10}, true, 0.05f, {2.5f, 0}, {0.125f, 0}},
        {"along the motion", {6, 8}, {}, {3, 4}, false, 0.1f, {5.7f, 7.6f}, {0.57f, 0.76f}},
        {"along the motion, backwards", {-6, -8}, {}, {3, 4}, false, 0.1f, {-5.7f, -7.6f}, {-0.57f, -0.76f}},
        {"along the motion, to a stop", {0.1f, 0.1f}, {}, {3, 4}, false, 0.1f, {0, 0}, {0, 0}},
        {"at rest along the motion", {0, 0}, {}, {3, 4}, false, 0.1f, {0, 0}, {0, 0}},
        {"negative damping does nothing", {3, 4}, {}, {-5, -5}, true, 0.1f, {3, 4}, {0.3f, 0.4f}},
        {"a step back in time", {0, 100}, {}, {}, true, -0.05f, {0, 100}, {0, -5}},
    };
    for (const SCase& c : cases) {
        SEmitterDesc emitter;
        emitter.m_PerAxis = c.perAxis;
        SOneParticle p(c.velocity);
        p.motion.m_Gravity = c.gravity;
        p.motion.m_Damping = c.damping;
        ASSERT_TRUE(CEffectInstance2D::UpdateParticle(emitter, p.drawn, p.motion, c.dt)) << c.name;
        EXPECT_NEAR(p.motion.m_Velocity.x, c.expectedVelocity.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.motion.m_Velocity.y, c.expectedVelocity.y, 1e-5f) << c.name;
        EXPECT_NEAR(p.drawn.x, c.expectedPosition.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.drawn.y, c.expectedPosition.y, 1e-5f) << c.name;
        EXPECT_EQ(p.motion.m_Age, c.dt) << c.name;
    }
}

TEST(ParticleUpdate, ASteadyParticleMovesEveryStepUntilItsAgeReachesItsLife)
{
    SEmitterDesc emitter;
    emitter.m_MaxParticles = 0;
    emitter.m_InitialSpeed.m_Value = 100.0f;
    SEffectRun run({emitter});
    int step = 0;
    while (run.Live() > 0 || step == 0) {
        run.Advance(0.05f);
        ++step;
        if (run.Live() == 0)
            break;
        // Born in the first step and already moved by it.
        EXPECT_NEAR(run.Emitter().m_Drawn.front().y, 5.0f * static_cast<float>(step), 1e-3f) << step;
        ASSERT_LT(step, 30);
    }
    EXPECT_GE(step, 19);
    EXPECT_LE(step, 21);
}

TEST(ParticleUpdate, LifeTimesEndAsTheyCome)
{
    struct SCase
    {
        float lifeTime;
        bool survivesAStep;
    };
    const SCase cases[] = {{0.0f, false}, {-1.0f, false}, {0.05f, false}, {0.06f, true},
                           {std::numeric_limits<float>::quiet_NaN(), true}};
    for (const SCase& c : cases) {
        SOneParticle p({0, 1}, c.lifeTime);
        const SDrawnParticle before = p.drawn;
        const bool alive = CEffectInstance2D::UpdateParticle(SEmitterDesc{}, p.drawn, p.motion, 0.05f);
        EXPECT_EQ(alive, c.survivesAStep) << c.lifeTime;
        if (!alive) {
            EXPECT_EQ(std::memcmp(&before, &p.drawn, sizeof before), 0) << "a dying particle is not moved";
        }
    }
}

// Live particles whose life is their birth number, with their x as a mark.
SEmitterState Numbered(const std::vector<float>& lifeTimes)
{
    SEmitterState state;
    for (size_t i = 0; i < lifeTimes.size(); ++i) {
        SDrawnParticle drawn;
        drawn.x = static_cast<float>(i);
        SParticleMotion motion;
        motion.m_LifeTime = lifeTimes[i];
        state.m_Drawn.push_back(drawn);
        state.m_Motion.push_back(motion);
    }
    return state;
}

TEST(ParticleUpdate, TheDeadLeaveAndTheRestKeepTheirBirthOrder)
{
    SEmitterState state = Numbered({1.0f, 0.01f, 2.0f, 0.01f, 0.01f, 3.0f, 0.01f});
    CEffectInstance2D::UpdateParticles(SEmitterDesc{}, state, 0.05f);
    ASSERT_EQ(state.m_Drawn.size(), 3u);
    ASSERT_EQ(state.m_Motion.size(), 3u);
    const float marks[] = {0, 2, 5};
    const float lives[] = {1, 2, 3};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(state.m_Drawn[i].x, marks[i]);
        EXPECT_EQ(state.m_Motion[i].m_LifeTime, lives[i]);
    }
    SEmitterState empty;
    CEffectInstance2D::UpdateParticles(SEmitterDesc{}, empty, 0.05f);
    EXPECT_TRUE(empty.m_Drawn.empty());
}

TEST(ParticleUpdate, RemovingInOnePassEqualsErasingEachDeath)
{
    SEmitterDesc emitter;
    emitter.m_ParticleFrequency = 600.0f;
    emitter.m_MaxParticles = 400;
    emitter.m_Duration = 0.0f;
    emitter.m_LifeTime.m_UseRandom = true;
    emitter.m_LifeTime.m_Min = 0.05f;
    emitter.m_LifeTime.m_Max = 0.6f;
    emitter.m_Gravity.m_Value = {0, 30};
    SEffectRun run({emitter});
    for (int step = 0; step < 20; ++step)
        run.Advance(0.05f);
    SEmitterState passed = run.Emitter();
    SEmitterState erased = passed;
    ASSERT_GT(passed.m_Drawn.size(), 100u);
    for (int step = 0; step < 5; ++step) {
        CEffectInstance2D::UpdateParticles(emitter, passed, 0.05f);
        for (size_t i = 0; i < erased.m_Drawn.size();) {
            if (CEffectInstance2D::UpdateParticle(emitter, erased.m_Drawn[i], erased.m_Motion[i], 0.05f)) {
                ++i;
                continue;
            }
            erased.m_Drawn.erase(erased.m_Drawn.begin() + static_cast<std::ptrdiff_t>(i));
            erased.m_Motion.erase(erased.m_Motion.begin() + static_cast<std::ptrdiff_t>(i));
        }
        ASSERT_EQ(passed.m_Drawn.size(), erased.m_Drawn.size());
        ASSERT_EQ(std::memcmp(passed.m_Drawn.data(), erased.m_Drawn.data(),
                              passed.m_Drawn.size() * sizeof(SDrawnParticle)), 0);
        ASSERT_EQ(std::memcmp(passed.m_Motion.data(), erased.m_Motion.data(),
                              passed.m_Motion.size() * sizeof(SParticleMotion)), 0);
    }
}

TEST(ParticleCurves, ShapeColourSizeSpinGravityAndDampingOverTheLife)
{
    struct SCase
    {
        const char* name;
        void (*setUp)(SEmitterDesc&);
        // Read back from the particle after one step.
        float (*result)(const SDrawnParticle&, const SParticleMotion&);
        float expected;
    };
    const SCase cases[] = {
        {"colour above 1 is clamped",
         [](SEmitterDesc& e) {
             e.m_Color.m_UseCurve = true;
             for (auto& curve : e.m_Color.m_Curves)
                 curve = Constant(2.0f);
         },
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.red + d.green + d.blue + d.alpha; }, 4.0f},
        {"colour below 0 is clamped",
         [](SEmitterDesc& e) {
             e.m_Color.m_UseCurve = true;
             for (auto& curve : e.m_Color.m_Curves)
                 curve = Constant(-1.0f);
         },
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.red + d.green + d.blue + d.alpha; }, 0.0f},
        {"colour inside is scaled",
         [](SEmitterDesc& e) {
             e.m_Color.m_UseCurve = true;
             e.m_Color.m_Curves[1] = Constant(0.5f);
         },
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.green; }, 0.4f},
        {"colour curves off leave the drawn colour",
         [](SEmitterDesc& e) { e.m_Color.m_Curves[0] = Constant(0.0f); },
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.red; }, 0.8f},
        {"size",
         [](SEmitterDesc& e) {
             e.m_Size.m_UseCurve = true;
             e.m_Size.m_Curves[0] = Constant(0.5f);
             e.m_Size.m_Curves[1] = Constant(3.0f);
         },
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.width * 1000 + d.height; }, 5000 + 60},
        {"a missing size curve counts as 1",
         [](SEmitterDesc& e) { e.m_Size.m_UseCurve = true; },
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.width * 1000 + d.height; }, 10000 + 20},
        {"spin",
         [](SEmitterDesc&) {},
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.angle; }, 0.1f},
        {"spin shaped",
         [](SEmitterDesc& e) {
             e.m_RotationSpeed.m_UseCurve = true;
             e.m_RotationSpeed.m_Curve = Constant(0.5f);
         },
         [](const SDrawnParticle& d, const SParticleMotion&) { return d.angle; }, 0.05f},
        {"gravity shaped",
         [](SEmitterDesc& e) {
             e.m_Gravity.m_UseCurve = true;
             e.m_Gravity.m_Curves[0] = Constant(0.0f);
             e.m_Gravity.m_Curves[1] = Constant(2.0f);
         },
         [](const SDrawnParticle&, const SParticleMotion& m) { return m.m_Velocity.x * 1000 + m.m_Velocity.y; },
         0 + 2.0f},
        {"damping shaped",
         [](SEmitterDesc& e) {
             e.m_Damping.m_UseCurve = true;
             e.m_Damping.m_Curves[0] = Constant(0.0f);
             e.m_Damping.m_Curves[1] = Constant(0.0f);
         },
         [](const SDrawnParticle&, const SParticleMotion& m) { return m.m_Velocity.x * 1000 + m.m_Velocity.y; },
         0 + 1.0f},
    };
    for (const SCase& c : cases) {
        SEmitterDesc emitter;
        c.setUp(emitter);
        SOneParticle p({0, 0}, 0.2f);
        p.motion.m_Color = {0.8f, 0.8f, 0.8f, 0.8f};
        p.drawn.red = p.drawn.green = p.drawn.blue = p.drawn.alpha = 0.8f;
        p.motion.m_Size = {10, 20};
        p.drawn.width = 10;
        p.drawn.height = 20;
        p.motion.m_RotationSpeed = 2.0f;
        p.motion.m_Gravity = {0, 20};
        p.motion.m_Damping = {100, 100};
        if (std::string(c.name).rfind("damping", 0) != 0)
            p.motion.m_Damping = {};
        ASSERT_TRUE(CEffectInstance2D::UpdateParticle(emitter, p.drawn, p.motion, 0.05f)) << c.name;
        EXPECT_NEAR(c.result(p.drawn, p.motion), c.expected, 1e-4f) << c.name;
    }
}

TEST(ParticleCurves, AreAskedAtTheNormalisedAgeInTheirOrder)
{
    std::vector<std::string> calls;
    const auto curve = [&](const char* name) { return std::make_shared<CConstantCurve>(1.0f, &calls, name); };
    SEmitterDesc emitter;
    emitter.m_Color.m_UseCurve = true;
    emitter.m_Color.m_Curves[0] = curve("red");
    emitter.m_Color.m_Curves[1] = curve("green");
    emitter.m_Color.m_Curves[2] = curve("blue");
    emitter.m_Color.m_Curves[3] = curve("alpha");
    emitter.m_Size.m_UseCurve = true;
    emitter.m_Size.m_Curves[0] = curve("width");
    emitter.m_Size.m_Curves[1] = curve("height");
    emitter.m_RotationSpeed.m_UseCurve = true;
    emitter.m_RotationSpeed.m_Curve = curve("spin");
    emitter.m_Gravity.m_UseCurve = true;
    emitter.m_Gravity.m_Curves[0] = curve("gravity x");
    emitter.m_Gravity.m_Curves[1] = curve("gravity y");
    emitter.m_Damping.m_UseCurve = true;
    emitter.m_Damping.m_Curves[0] = curve("damping x");
    emitter.m_Damping.m_Curves[1] = curve("damping y");
    auto asked = std::static_pointer_cast<CConstantCurve>(emitter.m_Gravity.m_Curves[1]);

    SOneParticle p({0, 0}, 0.2f);
    ASSERT_TRUE(CEffectInstance2D::UpdateParticle(emitter, p.drawn, p.motion, 0.05f));
    EXPECT_EQ(calls, (std::vector<std::string>{"red", "green", "blue", "alpha", "width", "height", "spin", "gravity x",
                                               "gravity y", "damping x", "damping y"}));
    ASSERT_EQ(asked->m_Asked.size(), 1u);
    EXPECT_FLOAT_EQ(asked->m_Asked.front(), 0.25f);

    // Without curves in use, none is asked.
    calls.clear();
    for (auto* param : {&emitter.m_Size, &emitter.m_Gravity, &emitter.m_Damping})
        param->m_UseCurve = false;
    emitter.m_Color.m_UseCurve = false;
    emitter.m_RotationSpeed.m_UseCurve = false;
    ASSERT_TRUE(CEffectInstance2D::UpdateParticle(emitter, p.drawn, p.motion, 0.05f));
    EXPECT_TRUE(calls.empty());
}

// A spline that counts how its values are read.
class CCountedSpline : public CCatmulRomSpline
{
public:
    CCountedSpline(std::initializer_list<vec2> points) : CCatmulRomSpline("counted", "test.curves")
    {
        for (const vec2& point : points)
            AddPoint(point);
        Refresh(true);
    }
    float GetValue(float x) override
    {
        ++values;
        return CCatmulRomSpline::GetValue(x);
    }
    std::shared_ptr<const SCurveTable> GetTable() override
    {
        ++tables;
        return CCatmulRomSpline::GetTable();
    }

    std::atomic<int> values{0};
    std::atomic<int> tables{0};
};

// An emitter whose every curve is a spline of its own shape.
SEmitterDesc CurvedEmitter()
{
    SEmitterDesc emitter;
    emitter.m_ParticleFrequency = 2000.0f;
    emitter.m_MaxParticles = 300;
    emitter.m_Duration = 0.0f;
    emitter.m_LifeTime = {0.0f, 0.1f, 0.7f, true, false};
    emitter.m_InitialSpeed = {0.0f, 10.0f, 60.0f, true, false};
    emitter.m_RotationSpeed.m_Value = 1.5f;
    emitter.m_Gravity.m_Value = {3.0f, 40.0f};
    emitter.m_Damping.m_Value = {6.0f, 2.0f};
    emitter.m_PerAxis = false;
    int shape = 0;
    const auto spline = [&shape]() -> std::shared_ptr<ICurve> {
        const float k = static_cast<float>(++shape);
        return std::make_shared<CCountedSpline>(std::initializer_list<vec2>{
            {0.0f, 0.1f * k}, {0.3f, 1.3f - 0.07f * k}, {0.65f, 0.4f + 0.05f * k}, {1.0f, 0.02f * k}});
    };
    const auto curved = [&spline](auto& parameter) {
        parameter.m_UseCurve = true;
        for (auto& curve : parameter.m_Curves)
            curve = spline();
    };
    curved(emitter.m_Color);
    curved(emitter.m_Size);
    emitter.m_RotationSpeed.m_UseCurve = true;
    emitter.m_RotationSpeed.m_Curve = spline();
    curved(emitter.m_Gravity);
    curved(emitter.m_Damping);
    return emitter;
}

std::vector<CCountedSpline*> Splines(const SEmitterDesc& emitter)
{
    std::vector<CCountedSpline*> splines;
    for (const auto* curves : {&emitter.m_Color.m_Curves[0], &emitter.m_Color.m_Curves[1],
                               &emitter.m_Color.m_Curves[2], &emitter.m_Color.m_Curves[3], &emitter.m_Size.m_Curves[0],
                               &emitter.m_Size.m_Curves[1], &emitter.m_RotationSpeed.m_Curve,
                               &emitter.m_Gravity.m_Curves[0], &emitter.m_Gravity.m_Curves[1],
                               &emitter.m_Damping.m_Curves[0], &emitter.m_Damping.m_Curves[1]})
        splines.push_back(static_cast<CCountedSpline*>(curves->get()));
    return splines;
}

TEST(ParticleCurves, AStepTakesEachTableOnceAndAsksNoValue)
{
    SEffectRun run({CurvedEmitter()});
    run.Advance(0.3f);
    const std::vector<CCountedSpline*> splines = Splines(*run.definition.GetEmitter(0));
    for (CCountedSpline* spline : splines) {
        spline->values = 0;
        spline->tables = 0;
    }
    ASSERT_GT(run.Live(), 100u);
    // A frame of 0.12 s: slices of 0.05, 0.05 and 0.02 s, each one step.
    run.Advance(0.12f);
    for (CCountedSpline* spline : splines) {
        EXPECT_EQ(spline->values.load(), 0);
        EXPECT_EQ(spline->tables.load(), 3);
    }
}

TEST(ParticleCurves, TablesTakenOnceGiveWhatAskingEachCurveGives)
{
    const SEmitterDesc emitter = CurvedEmitter();
    SEffectRun run({emitter});
    run.Advance(0.5f);
    SEmitterState taken = run.Emitter();
    SEmitterState asked = taken;
    ASSERT_GT(taken.m_Drawn.size(), 100u);
    for (int step = 0; step < 12; ++step) {
        CEffectInstance2D::UpdateParticles(emitter, taken, 0.05f);
        UpdateAskingEachCurve(emitter, asked, 0.05f);
        ASSERT_EQ(taken.m_Drawn.size(), asked.m_Drawn.size());
        ASSERT_EQ(std::memcmp(taken.m_Drawn.data(), asked.m_Drawn.data(), taken.m_Drawn.size() * sizeof(SDrawnParticle)),
                  0);
        ASSERT_EQ(std::memcmp(taken.m_Motion.data(), asked.m_Motion.data(),
                              taken.m_Motion.size() * sizeof(SParticleMotion)),
                  0);
    }
}

TEST(ParticleCurves, StepsRunWhileTheirCurvesAreEdited)
{
    SEffectRun run({CurvedEmitter()});
    const std::vector<CCountedSpline*> splines = Splines(*run.definition.GetEmitter(0));
    std::atomic<bool> done{false};
    // An editor drags the points of every curve on its own thread.
    std::thread editor([&] {
        for (int i = 0; i < 200; ++i) {
            for (CCountedSpline* spline : splines) {
                spline->SetPoint(1, {0.3f, 0.5f + 0.004f * static_cast<float>(i)}, true);
                if (i % 7 == 0)
                    spline->Refresh(true);
            }
        }
        done.store(true);
    });
    int frames = 0;
    while (!done.load() || frames < 5) {
        run.Advance(1.0f / 60.0f);
        ++frames;
    }
    editor.join();
    for (const SDrawnParticle& drawn : run.Emitter().m_Drawn) {
        ASSERT_TRUE(std::isfinite(drawn.x) && std::isfinite(drawn.y) && std::isfinite(drawn.width));
        ASSERT_GE(drawn.alpha, 0.0f);
        ASSERT_LE(drawn.alpha, 1.0f);
    }
}

} // namespace
} // namespace Kelvo::Test
