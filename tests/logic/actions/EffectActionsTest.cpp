#include "core/base/Random.h"
#include "effects/particles/EffectManager.h"
#include "effects/cloth/Cloth2D.h"
#include "effects/particles/ParticleEffect2D.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/EffectActions.h"
#include "tests/logic/actions/EffectTargetFakes.h"

#include <cmath>

namespace Kelvo::Test {
namespace {

class EffectActionsTest : public EffectActionTest
{
protected:
    float DampingTime(const std::shared_ptr<CFader>& fader)
    {
        float value = -1.0f;
        Property(fader, "Damping time")->GetFloat(value);
        return value;
    }

    // The names of the parent's children in order, joined by blanks.
    static std::string Order(const std::shared_ptr<CHierarchyObject>& parent)
    {
        std::string text;
        for (int i = 0; i < parent->GetChildCount(); ++i)
            text += (i ? " " : "") + parent->GetChild(i)->GetName();
        return text;
    }
};

TEST_F(EffectActionsTest, PlayAfterStoppingTheEmittersEmitsAgain)
{
    // An effect file that holds nothing still gives a definition to drain.
    EffectManagerInstance() = CEffectManager::Create();
    auto effect = Make<CParticleEffect2D>("Sparks");
    Property(effect, "Effect File")->SetString("sparks.kelvoeffect");
    EffectManagerInstance().reset();
    ASSERT_TRUE(effect->GetDefinition());
    effect->Play();
    auto stop = Make<CStopFXAction>("Stop");
    stop->m_Particle = Ref<CHierarchyObject>(effect);
    Property(stop, "Stop only emitters")->SetBool(true);
    auto play = Make<CPlayFXAction>("Play");
    play->m_Particle = Ref<CHierarchyObject>(effect);

    EXPECT_TRUE(Fire(stop));
    EXPECT_FALSE(effect->IsPlaying());
    // Draining: still playing while the living particles finish.
    EXPECT_TRUE(effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_TRUE(Fire(play));
    EXPECT_TRUE(effect->IsPlaying());

    // A full stop ends it at once.
    Property(stop, "Stop only emitters")->SetBool(false);
    EXPECT_TRUE(Fire(stop));
    EXPECT_FALSE(effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_TRUE(effect->GetState().m_Emitters.empty());
}

TEST_F(EffectActionsTest, TargetsOfAnotherClassOrGoneAnswerFalse)
{
    auto waver = Make<CWaverStandIn>("Waver");
    auto cloth = Make<CCloth2D>("Cloth");
    auto play = Make<CPlayFXAction>("Play");
    auto stop = Make<CStopFXAction>("Stop");
    auto wave = Make<CTriggerWaverAction>("Wave");
    auto reshape = Make<CChangeClothParams>("Reshape");
    auto push = Make<CForceImpulseAction>("Push");
    auto glimmer = Make<CToggleGlimmeringAction>("Glimmer");
    auto fade = Make<CTriggerFaderAction>("Fade");
    auto move = Make<CMoveObjectAction>("Move");

    // None set.
    for (const std::shared_ptr<CHierarchyObject>& action :
         std::initializer_list<std::shared_ptr<CHierarchyObject>>{play, stop, wave, reshape, push, glimmer, fade, move})
        EXPECT_FALSE(Fire(action)) << action->GetName();

    // Another class: a cloth is no effect, waver or physics object; a waver
    // is no cloth; a cloth is no game object.
    play->m_Particle = Ref<CHierarchyObject>(cloth);
    stop->m_Particle = Ref<CHierarchyObject>(waver);
    wave->m_Waver = Ref<CHierarchyObject>(cloth);
    reshape->m_Target = Ref<CHierarchyObject>(waver);
    push->m_Target = Ref<CHierarchyObject>(cloth);
    glimmer->m_TargetObject = Ref<CHierarchyObject>(cloth);
    for (const std::shared_ptr<CHierarchyObject>& action :
         std::initializer_list<std::shared_ptr<CHierarchyObject>>{play, stop, wave, reshape, push, glimmer})
        EXPECT_FALSE(Fire(action)) << action->GetName();
    // Every game object switches its glimmering.
    glimmer->m_TargetObject = Ref<CHierarchyObject>(Make<CGameObjectStandIn>("Tree"));
    EXPECT_TRUE(Fire(glimmer));

    // Removed from the map.
    play->m_Particle = Dangling<CParticleEffect2D>();
    move->m_Target = Dangling<CHierarchyObject>();
    EXPECT_FALSE(Fire(play));
    EXPECT_FALSE(Fire(move));
    EXPECT_EQ(JournalText(), "");
    // The cloth was never reshaped.
    EXPECT_FALSE(cloth->IsIncremental());
}

TEST_F(EffectActionsTest, FaderSwitchesEveryTimeAndStoresTheChosenValuesAsGiven)
{
    const struct
    {
        bool activate, setFade, setDamping;
        bool active;
        float min, max, damping;
    } cases[] = {
        // Only switched off: the values stay.
        {false, false, false, false, 0.25f, 0.75f, 3.0f},
        {true, false, false, true, 0.25f, 0.75f, 3.0f},
        // Stored without clamping or ordering.
        {true, true, false, true, 2.0f, -1.0f, 3.0f},
        {false, false, true, false, 0.25f, 0.75f, -4.0f},
        {true, true, true, true, 2.0f, -1.0f, -4.0f},
    };
    for (const auto& c : cases) {
        auto fader = Make<CFader>("Fader");
        fader->SetActive(!c.activate);
        fader->SetMinFade(0.25f);
        fader->SetMaxFade(0.75f);
        fader->SetDampingTime(3.0f);
        auto action = Make<CTriggerFaderAction>("Fade");
        action->m_Fader = Ref<CFader>(fader);
        Property(action, "Activate")->SetBool(c.activate);
        Property(action, "Set Fade")->SetBool(c.setFade);
        Property(action, "Minimum Fade")->SetFloat(2.0f);
        Property(action, "Maximum Fade")->SetFloat(-1.0f);
        Property(action, "Set Damping")->SetBool(c.setDamping);
        Property(action, "Damping Time")->SetFloat(-4.0f);

        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(fader->IsActive(), c.active);
        EXPECT_EQ(fader->GetMinFade(), c.min);
        EXPECT_EQ(fader->GetMaxFade(), c.max);
        EXPECT_EQ(DampingTime(fader), c.damping);
        m_Map->RemoveObject(action);
        m_Map->RemoveObject(fader);
    }
}

TEST_F(EffectActionsTest, WaverQueuesOneRecordForTheChosenValues)
{
    const struct
    {
        bool amplitude, frequency, clear, activate;
        const char* journal;
    } cases[] = {
        {false, true, false, true, "Waver:active(true) Waver:add(1)"},
        {true, false, false, true, "Waver:active(true) Waver:add(2)"},
        {true, true, true, false, "Waver:active(false) Waver:clear Waver:add(3)"},
        // Nothing queued, but the switch and the clearing still apply.
        {false, false, true, false, "Waver:active(false) Waver:clear"},
        {false, false, false, true, "Waver:active(true)"},
    };
    for (const auto& c : cases) {
        auto waver = Make<CWaverStandIn>("Waver");
        waver->m_Changes.push_back(SWaverChange{});
        auto action = Make<CTriggerWaverAction>("Wave");
        action->m_Waver = Ref<CHierarchyObject>(waver);
        Property(action, "Activate")->SetBool(c.activate);
        Property(action, "Change Amplitude")->SetBool(c.amplitude);
        Property(action, "Change Frequency")->SetBool(c.frequency);
        Property(action, "Clear waver changes")->SetBool(c.clear);
        Property(action, "Amplitude")->SetFloat(5.0f);
        Property(action, "Frequency")->SetFloat(2.5f);
        Property(action, "Change Time")->SetFloat(1.5f);
        Property(action, "Change Delay")->SetFloat(0.5f);
        Journal().clear();

        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(JournalText(), c.journal);
        const bool queued = c.amplitude || c.frequency;
        ASSERT_EQ(waver->m_Changes.size(), (c.clear ? 0u : 1u) + (queued ? 1u : 0u));
        if (queued) {
            const SWaverChange& change = waver->m_Changes.back();
            EXPECT_EQ(change.m_Time, 1.5f);
            EXPECT_EQ(change.m_Frequency, 2.5f);
            EXPECT_EQ(change.m_Amplitude, 5.0f);
            EXPECT_EQ(change.m_Delay, 0.5f);
        }
        m_Map->RemoveObject(action);
        m_Map->RemoveObject(waver);
    }
}

TEST_F(EffectActionsTest, ClothTakesTheNewDescription)
{
    auto cloth = Make<CCloth2D>("Cloth");
    auto action = Make<CChangeClothParams>("Reshape");
    action->m_Target = Ref<CHierarchyObject>(cloth);
    Property(action, "Points Description Relative")->SetString("0 0;1 0;1 1");
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(cloth->GetRelativeDescription(), "0 0;1 0;1 1");
    // From now on the cloth moves by the change of its waves.
    EXPECT_TRUE(cloth->IsIncremental());
}

TEST_F(EffectActionsTest, AFixedDirectionOfAnyLengthCarriesExactlyTheValue)
{
    const struct
    {
        vec2 direction;
        vec2 force;
    } cases[] = {
        {{3.0f, 4.0f}, {600.0f, 800.0f}},
        {{0.0f, -0.25f}, {0.0f, -1000.0f}},
        {{250.0f, 0.0f}, {1000.0f, 0.0f}},
        // No direction: a zero force, still applied.
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    auto body = MakePhysicsObject("Body");
    auto action = Make<CForceImpulseAction>("Push");
    action->m_Target = Ref<CHierarchyObject>(body);
    Property(action, "Value")->SetFloat(1000.0f);
    for (const auto& c : cases) {
        Property(action, "Direction")->SetVec2(c.direction);
        // A step spends the forces of the case before.
        body->Update(1.0f);
        EXPECT_TRUE(Fire(action));
        const std::vector<vec2> forces = ForcesOn(body);
        ASSERT_EQ(forces.size(), 1u);
        EXPECT_NEAR(forces[0].x, c.force.x, 1e-3f);
        EXPECT_NEAR(forces[0].y, c.force.y, 1e-3f);
    }
}

TEST_F(EffectActionsTest, RandomForcesFollowTheEngineSequence)
{
    auto body = MakePhysicsObject("Body");
    auto action = Make<CForceImpulseAction>("Push");
    action->m_Target = Ref<CHierarchyObject>(body);
    Property(action, "Randomize value")->SetBool(true);
    Property(action, "Randomize direction")->SetBool(true);
    // Counted down from the minimum when the bounds are swapped.
    Property(action, "Min value")->SetFloat(500.0f);
    Property(action, "Max value")->SetFloat(100.0f);

    for (uint32_t seed : {1u, 7u, 12345u}) {
        SeedRandom(seed);
        const float t1 = static_cast<float>(NextRandom() % 10000) / 10000.0f;
        const float t2 = static_cast<float>(NextRandom() % 10000) / 10000.0f;
        const float magnitude = 500.0f + (100.0f - 500.0f) * t1;
        const float angle = t2 * 6.2831855f;

        SeedRandom(seed);
        body->Update(1.0f);
        EXPECT_TRUE(Fire(action));
        ASSERT_EQ(ForcesOn(body).size(), 1u);
        const vec2 force = ForcesOn(body)[0];
        EXPECT_NEAR(force.Length(), magnitude, 1e-2f) << seed;
        EXPECT_GT(force.Length(), 100.0f);
        EXPECT_LE(force.Length(), 500.0f);
        EXPECT_NEAR(force.x, std::cos(angle) * magnitude, 1e-2f);
        EXPECT_NEAR(force.y, std::sin(angle) * magnitude, 1e-2f);

        // The same seed, the same push.
        SeedRandom(seed);
        Fire(action);
        EXPECT_EQ(ForcesOn(body)[1].x, force.x);
        EXPECT_EQ(ForcesOn(body)[1].y, force.y);
    }

    // A random value along a fixed direction draws once.
    Property(action, "Randomize direction")->SetBool(false);
    Property(action, "Direction")->SetVec2({0.0f, 2.0f});
    SeedRandom(3);
    const float t = static_cast<float>(NextRandom() % 10000) / 10000.0f;
    SeedRandom(3);
    body->Update(1.0f);
    Fire(action);
    EXPECT_NEAR(ForcesOn(body)[0].y, 500.0f - 400.0f * t, 1e-2f);
    EXPECT_EQ(ForcesOn(body)[0].x, 0.0f);
}

TEST_F(EffectActionsTest, MovesAmongSiblingsUntilAnEndAndStillCounts)
{
    const struct
    {
        const char* target;
        int32_t count;
        const char* order;
    } cases[] = {
        {"B", 3, "A C B"},  {"B", 1, "A C B"},  {"B", -1, "B A C"}, {"A", -1, "A B C"},
        {"C", -5, "C A B"}, {"C", 2, "A B C"},  {"B", 0, "A B C"},
    };
    for (const auto& c : cases) {
        auto parent = Make<CHierarchyObject>("Parent");
        for (const char* name : {"A", "B", "C"})
            Make<CHierarchyObject>(name, parent);
        auto action = Make<CMoveObjectAction>("Move");
        action->m_Target = Ref<CHierarchyObject>(parent->FindChild(c.target));
        Property(action, "Moves Count")->SetInt(c.count);
        EXPECT_TRUE(Fire(action)) << c.target << c.count;
        EXPECT_EQ(Order(parent), c.order) << c.target << c.count;
        m_Map->RemoveObject(action);
        m_Map->RemoveObject(parent);
    }
}

TEST_F(EffectActionsTest, GlimmeringFollowsTheSwitch)
{
    auto object = Make<CGlimmeringObjectStandIn>("Vase");
    auto action = Make<CToggleGlimmeringAction>("Glimmer");
    action->m_TargetObject = Ref<CHierarchyObject>(object);
    EXPECT_TRUE(Fire(action));
    EXPECT_FALSE(object->m_Glimmering);
    // Already off stays off.
    EXPECT_TRUE(Fire(action));
    EXPECT_FALSE(object->m_Glimmering);
    Property(action, "Enable Glimmering")->SetBool(true);
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(object->m_Glimmering);
}

TEST_F(EffectActionsTest, ProbingIsAHitThatChangesNothing)
{
    auto effect = Make<CParticleEffect2D>("Sparks");
    auto play = Make<CPlayFXAction>("Play");
    play->m_Particle = Ref<CHierarchyObject>(effect);
    auto body = MakePhysicsObject("Body");
    auto push = Make<CForceImpulseAction>("Push");
    push->m_Target = Ref<CHierarchyObject>(body);
    SetActionProbeMode(true);
    EXPECT_TRUE(Fire(play));
    EXPECT_TRUE(Fire(push));
    EXPECT_FALSE(effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_TRUE(ForcesOn(body).empty());
    EXPECT_EQ(JournalText(), "");
}

} // namespace
} // namespace Kelvo::Test
