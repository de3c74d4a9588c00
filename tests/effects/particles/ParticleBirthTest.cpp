#include "tests/effects/particles/ParticleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Kelvo::Test {
namespace {

SEmitterDesc Shaped(int32_t shape, vec2 field, bool onEdge = true)
{
    SEmitterDesc emitter;
    emitter.m_Shape = shape;
    emitter.m_FieldSize = field;
    emitter.m_EmitOnEdge = onEdge;
    return emitter;
}

TEST(ParticleBirth, EveryShapePlacesItsParticlesOnItsArea)
{
    struct SCase
    {
        const char* name;
        SEmitterDesc emitter;
        // True when the offset lies where the shape allows.
        bool (*fits)(float x, float y);
    };
    const SCase cases[] = {
        {"point", Shaped(EMITTER_SHAPE_POINT, {30, 40}), [](float x, float y) { return x == 0 && y == 0; }},
        {"line", Shaped(EMITTER_SHAPE_LINE, {100, 0}),
         [](float x, float y) { return y == 0 && x >= -50.0f && x <= 49.99f + 1e-4f; }},
        {"diagonal line", Shaped(EMITTER_SHAPE_LINE, {100, 50}),
         [](float x, float y) { return std::fabs(y - x / 2) < 1e-4f && x >= -50.0f && x < 50.0f; }},
        {"circle edge", Shaped(EMITTER_SHAPE_CIRCLE, {30, 40}),
         [](float x, float y) { return std::fabs(std::hypot(x, y) - 25.0f) < 1e-3f; }},
        {"disc", Shaped(EMITTER_SHAPE_CIRCLE, {30, 40}, false),
         [](float x, float y) { return std::hypot(x, y) <= 25.0f + 1e-3f; }},
        {"ellipse edge", Shaped(EMITTER_SHAPE_ELLIPSE, {20, 10}),
         [](float x, float y) { return std::fabs(std::hypot(x / 10, y / 5) - 1.0f) < 1e-4f; }},
        {"ellipse area", Shaped(EMITTER_SHAPE_ELLIPSE, {20, 10}, false),
         [](float x, float y) { return std::hypot(x / 10, y / 5) <= 1.0f + 1e-4f; }},
        {"rectangle edge", Shaped(EMITTER_SHAPE_RECTANGLE, {10, 30}),
         [](float x, float y) {
             const bool across = std::fabs(std::fabs(y) - 15) < 1e-4f && std::fabs(x) <= 5;
             const bool down = std::fabs(std::fabs(x) - 5) < 1e-4f && std::fabs(y) <= 15;
             // The one draw in 10000 that picks neither side lies on the middle line.
             return across || down || x == 0 || y == 0;
         }},
        {"rectangle area", Shaped(EMITTER_SHAPE_RECTANGLE, {10, 30}, false),
         [](float x, float y) { return x >= -5 && x < 5 && y >= -15 && y < 15; }},
        {"unknown shape", Shaped(9, {30, 40}), [](float x, float y) { return x == 0 && y == 0; }},
    };
    for (const SCase& c : cases) {
        const SEmitterState state = Spawn(c.emitter, 2000);
        ASSERT_EQ(state.m_Drawn.size(), 2000u) << c.name;
        for (const SDrawnParticle& p : state.m_Drawn)
            ASSERT_TRUE(c.fits(p.x, p.y)) << c.name << " at " << p.x << ", " << p.y;
    }
}

TEST(ParticleBirth, TheRectangleOutlineIsCoveredByTheGeneratorsShares)
{
    // A draw is v mod 10000 of v in 0 to 32767, so draws below 0.2768 come a
    // third more often than the rest: the top and bottom edges (a draw below
    // 0.25) get 10000 / 32768 of the particles, not a quarter, and a side
    // (a draw below 0.5) 17768 / 32768.
    const double acrossShare = 10000.0 / 32768.0;
    const double firstSideShare = 17768.0 / 32768.0;
    const SEmitterState state = Spawn(Shaped(EMITTER_SHAPE_RECTANGLE, {10, 30}), 4000);
    int across = 0, left = 0;
    for (const SDrawnParticle& p : state.m_Drawn) {
        across += std::fabs(std::fabs(p.y) - 15) < 1e-4f && std::fabs(p.x) < 5 ? 1 : 0;
        left += p.x == -5 ? 1 : 0;
    }
    EXPECT_NEAR(across / 4000.0, acrossShare, 0.03);
    EXPECT_NEAR(left / 4000.0, (1 - acrossShare) * firstSideShare, 0.03);
}

TEST(ParticleBirth, VelocityFollowsTheDirectionType)
{
    struct SCase
    {
        const char* name;
        SEmitterDesc emitter;
        // The expected velocity from the birth offset.
        vec2 (*expected)(float x, float y);
    };
    SEmitterDesc point = Shaped(EMITTER_SHAPE_POINT, {});
    point.m_InitialDirection.m_Value = 1.5708f;
    SEmitterDesc fixed = Shaped(EMITTER_SHAPE_CIRCLE, {30, 40});
    fixed.m_InitialDirectionType = INITIAL_DIRECTION_FIXED;
    fixed.m_InitialDirection.m_Value = 3.1415927f;
    SEmitterDesc inward = Shaped(EMITTER_SHAPE_RECTANGLE, {10, 30}, false);
    inward.m_InitialDirectionType = INITIAL_DIRECTION_INWARD;
    SEmitterDesc outward = Shaped(EMITTER_SHAPE_CIRCLE, {30, 40});
    SEmitterDesc unknown = Shaped(EMITTER_SHAPE_CIRCLE, {30, 40});
    unknown.m_InitialDirectionType = 5;
    const SCase cases[] = {
        {"point turns by the angle whatever the type", point, [](float, float) { return vec2{-3, 0}; }},
        {"fixed angle", fixed, [](float, float) { return vec2{0, -3}; }},
        {"inward", inward, [](float x, float y) { return vec2{x, y} * (-3.0f / std::hypot(x, y)); }},
        {"outward", outward, [](float x, float y) { return vec2{x, y} * (3.0f / 25.0f); }},
        {"unknown type", unknown, [](float, float) { return vec2{0, 3}; }},
    };
    for (SCase c : cases) {
        c.emitter.m_InitialSpeed.m_Value = 3.0f;
        const SEmitterState state = Spawn(c.emitter, 200);
        for (size_t i = 0; i < state.m_Drawn.size(); ++i) {
            const SDrawnParticle& p = state.m_Drawn[i];
            const vec3& v = state.m_Motion[i].m_Velocity;
            const vec2 expected = c.expected(p.x, p.y);
            ASSERT_NEAR(v.x, expected.x, 1e-4f) << c.name;
            ASSERT_NEAR(v.y, expected.y, 1e-4f) << c.name;
            ASSERT_EQ(v.z, 0.0f) << c.name;
        }
    }
}

TEST(ParticleBirth, BirthsSpreadAlongTheDisplacementAfterTheirVelocity)
{
    // Born at the origin, so outward gives no velocity, also after the spread.
    SEmitterDesc emitter = Shaped(EMITTER_SHAPE_LINE, {0, 0});
    const SEmitterState state = Spawn(emitter, 4, 1, matrix4{}, {8, 0});
    ASSERT_EQ(state.m_Drawn.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(state.m_Drawn[i].x, 2.0f * static_cast<float>(i));
        EXPECT_EQ(state.m_Drawn[i].y, 0.0f);
        EXPECT_EQ(state.m_Motion[i].m_Velocity, (vec3{0, 0, 0}));
    }
    EXPECT_TRUE(Spawn(emitter, 0).m_Drawn.empty());
}

TEST(ParticleBirth, ANewParticleStartsFromTheDrawnValues)
{
    SEmitterDesc emitter;
    emitter.m_Color.m_Value = {0.1f, 0.2f, 0.3f, 0.4f};
    emitter.m_Size.m_Value = {7, 9};
    emitter.m_RotationSpeed.m_Value = 2;
    emitter.m_Gravity.m_Value = {0, 5};
    emitter.m_Damping.m_Value = {1, 2};
    emitter.m_LifeTime.m_Value = 3;
    const SEmitterState state = Spawn(emitter, 1);
    const SDrawnParticle& drawn = state.m_Drawn.front();
    const SParticleMotion& motion = state.m_Motion.front();
    EXPECT_EQ(drawn.angle, 0.0f);
    EXPECT_EQ(drawn.depth, 0.0f);
    EXPECT_EQ((vec2{drawn.width, drawn.height}), (vec2{7, 9}));
    EXPECT_EQ((color{drawn.red, drawn.green, drawn.blue, drawn.alpha}), emitter.m_Color.m_Value);
    EXPECT_EQ((std::vector<float>{drawn.left, drawn.top, drawn.right, drawn.bottom}),
              (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(motion.m_LifeTime, 3.0f);
    EXPECT_EQ(motion.m_Size, (vec2{7, 9}));
    EXPECT_EQ(motion.m_Color, emitter.m_Color.m_Value);
    EXPECT_EQ(motion.m_RotationSpeed, 2.0f);
    EXPECT_EQ(motion.m_Gravity, (vec2{0, 5}));
    EXPECT_EQ(motion.m_Damping, (vec2{1, 2}));
    EXPECT_EQ(motion.m_Age, 0.0f);
}

// The generator's draws from a seed, as the particles take them.
std::vector<float> Draws(uint32_t seed, size_t count)
{
    SeedRandom(seed);
    std::vector<float> draws;
    for (size_t i = 0; i < count; ++i)
        draws.push_back(static_cast<float>(NextRandom() % 10000) / 10000.0f);
    return draws;
}

TEST(ParticleBirth, DrawsComeInTheirFixedOrder)
{
    // Every parameter random from 0 to a scale of its own, so each value
    // names the draw it took.
    SEmitterDesc emitter = Shaped(EMITTER_SHAPE_RECTANGLE, {2, 3}, false);
    emitter.m_InitialDirectionType = INITIAL_DIRECTION_FIXED;
    const auto random = [](auto& param, auto min, auto max) {
        param.m_UseRandom = true;
        param.m_Min = min;
        param.m_Max = max;
    };
    random(emitter.m_InitialSpeed, 0.0f, 5.0f);
    random(emitter.m_InitialDirection, 0.0f, 7.0f);
    random(emitter.m_Color, color{0, 0, 0, 0}, color{11, 13, 17, 19});
    random(emitter.m_Size, vec2{}, vec2{23, 29});
    random(emitter.m_RotationSpeed, 0.0f, 31.0f);
    random(emitter.m_Gravity, vec2{}, vec2{37, 41});
    random(emitter.m_Damping, vec2{}, vec2{43, 47});
    random(emitter.m_LifeTime, 0.0f, 53.0f);
    const std::vector<float> r = Draws(5, 32);
    const SEmitterState state = Spawn(emitter, 2, 5);
    for (size_t i = 0; i < 2; ++i) {
        const float* d = &r[i * 16];
        const SDrawnParticle& drawn = state.m_Drawn[i];
        const SParticleMotion& motion = state.m_Motion[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn.x, (d[0] - 0.5f) * 2);
        EXPECT_EQ(drawn.y, (d[1] - 0.5f) * 3);
        const float speed = d[2] * 5;
        const float angle = d[3] * 7;
        EXPECT_EQ(motion.m_Velocity.x, -speed * std::sin(angle));
        EXPECT_EQ(motion.m_Velocity.y, speed * std::cos(angle));
        EXPECT_EQ(motion.m_Color, (color{d[4] * 11, d[5] * 13, d[6] * 17, d[7] * 19}));
        EXPECT_EQ(motion.m_Size, (vec2{d[8] * 23, d[9] * 29}));
        EXPECT_EQ(motion.m_RotationSpeed, d[10] * 31);
        EXPECT_EQ(motion.m_Gravity, (vec2{d[11] * 37, d[12] * 41}));
        EXPECT_EQ(motion.m_Damping, (vec2{d[13] * 43, d[14] * 47}));
        EXPECT_EQ(motion.m_LifeTime, d[15] * 53);
    }
}

TEST(ParticleBirth, ProportionalRandomUsesOneDrawForEveryComponent)
{
    SEmitterDesc emitter;
    emitter.m_Size.m_UseRandom = true;
    emitter.m_Size.m_ProportionalRandom = true;
    emitter.m_Size.m_Min = {10, 20};
    emitter.m_Size.m_Max = {20, 40};
    emitter.m_Color.m_UseRandom = true;
    emitter.m_Color.m_ProportionalRandom = true;
    emitter.m_Color.m_Min = {0, 0, 0, 1};
    emitter.m_Color.m_Max = {1, 0.5f, 0.25f, 0};
    const SEmitterState together = Spawn(emitter, 300);
    for (const SParticleMotion& motion : together.m_Motion) {
        ASSERT_NEAR(motion.m_Size.y, 2 * motion.m_Size.x, 1e-4f);
        ASSERT_GE(motion.m_Size.x, 10.0f);
        ASSERT_LT(motion.m_Size.x, 20.0f);
        ASSERT_NEAR(motion.m_Color.g, motion.m_Color.r / 2, 1e-6f);
        ASSERT_NEAR(motion.m_Color.b, motion.m_Color.r / 4, 1e-6f);
        // Min above Max runs down from Min.
        ASSERT_NEAR(motion.m_Color.a, 1 - motion.m_Color.r, 1e-6f);
    }
    emitter.m_Size.m_ProportionalRandom = false;
    const SEmitterState apart = Spawn(emitter, 300);
    int unequal = 0;
    for (const SParticleMotion& motion : apart.m_Motion)
        unequal += std::fabs(motion.m_Size.y - 2 * motion.m_Size.x) > 1e-3f ? 1 : 0;
    EXPECT_GT(unequal, 250);
}

TEST(ParticleBirth, WorldSpaceParticlesAreBornTurnedAndPlacedByTheEffect)
{
    SEmitterDesc emitter;
    emitter.m_WorldSpace = true;
    emitter.m_Size.m_Value = {10, 20};
    emitter.m_Gravity.m_Value = {0, 10};
    emitter.m_Damping.m_Value = {1, 3};
    emitter.m_InitialSpeed.m_Value = 2;
    const matrix4 world = MatrixRotationZ(1.5707964f) * MatrixTranslation({100, 50, 7});
    const SEmitterState state = Spawn(emitter, 1, 1, world);
    const SDrawnParticle& drawn = state.m_Drawn.front();
    const SParticleMotion& motion = state.m_Motion.front();
    EXPECT_NEAR(drawn.width, -20, 1e-5f);
    EXPECT_NEAR(drawn.height, 10, 1e-5f);
    EXPECT_NEAR(motion.m_Size.x, -20, 1e-5f);
    EXPECT_EQ((vec3{drawn.x, drawn.y, drawn.depth}), (vec3{100, 50, 7}));
    // (0, 2) and (0, 10) turn a quarter onto the negative x axis.
    EXPECT_NEAR(motion.m_Velocity.x, -2, 1e-5f);
    EXPECT_NEAR(motion.m_Velocity.y, 0, 1e-5f);
    EXPECT_NEAR(motion.m_Gravity.x, -10, 1e-5f);
    EXPECT_NEAR(motion.m_Gravity.y, 0, 1e-5f);
    EXPECT_NEAR(motion.m_Damping.x, -3, 1e-5f);
    EXPECT_NEAR(motion.m_Damping.y, 1, 1e-5f);

    // Later moves of the effect do not carry the particle along.
    SEffectRun run({emitter});
    run.world = world;
    run.Restart();
    run.Advance(0.05f);
    const SDrawnParticle born = run.Emitter().m_Drawn.front();
    run.world = MatrixTranslation({500, 500, 0});
    run.Advance(0.05f);
    EXPECT_NEAR(run.Emitter().m_Drawn.front().x, born.x + run.Emitter().m_Motion.front().m_Velocity.x * 0.05f, 1e-3f);
    EXPECT_NEAR(run.Emitter().m_Drawn.front().y, born.y, 1e-3f);
}

} // namespace
} // namespace Kelvo::Test
