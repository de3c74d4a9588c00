// The particle effect object: starting and stopping with their events,
// autostart, loops and draining, time scaling, layers, auto delete, loading a
// playing effect, and the drawables it feeds on the null renderer.
#include "tests/effects/particles/EffectObjectTestSupport.h"

#include "core/base/MatrixMath.h"
#include "logic/actions/EffectActions.h"

namespace Kelvo::Test {
namespace {

class ParticleEffect2DTest : public EffectWorldTest
{
protected:
    // An emitter that emits for duration seconds, particles living life.
    static SEmitterDesc Burst(float duration, float life, const std::string& texture = "fx/spark.png")
    {
        SEmitterDesc e;
        e.m_Texture = texture;
        e.m_Duration = duration;
        e.m_LifeTime = {life, life, life};
        e.m_ParticleFrequency = 20.0f;
        return e;
    }
    void PutBurst(const std::string& file, float duration, float life, float startOffset = 0.0f)
    {
        PutEffect(file, EffectFile(VersionedEffectHeader(startOffset, {}, ""),
                                   {EffectEmitter(Burst(duration, life))}));
    }
    // Frames of dt until the effect stops playing, at most limit.
    static int RunUntilStopped(CParticleEffect2D& effect, float dt, int limit = 200)
    {
        int frames = 0;
        while (effect.HasFlag(PARTICLE_EFFECT_FLAG_PLAYING) && frames < limit) {
            effect.Update(dt);
            ++frames;
        }
        return frames;
    }
    static size_t Particles(const CParticleEffect2D& effect)
    {
        size_t count = 0;
        for (const SEmitterState& emitter : effect.GetState().m_Emitters)
            count += emitter.m_Drawn.size();
        return count;
    }
};

TEST_F(ParticleEffect2DTest, AnEffectPlacedAtRunTimeHasItsDefaultsAndLoadsItsFile)
{
    auto effect = MakeEffect("Sparks");
    for (const uint32_t flag : {PARTICLE_EFFECT_FLAG_LOOPED, PARTICLE_EFFECT_FLAG_AUTOSTART, PARTICLE_EFFECT_FLAG_PLAYING,
                                PARTICLE_EFFECT_FLAG_AUTO_DELETE, PARTICLE_EFFECT_FLAG_OFFSET_START,
                                PARTICLE_EFFECT_FLAG_ON_TOP})
        EXPECT_FALSE(effect->HasFlag(flag)) << flag;
    EXPECT_TRUE(effect->HasFlag(PARTICLE_EFFECT_FLAG_AUTOSTART_ONCE));
    EXPECT_EQ(effect->GetWidth(), 50.0f);
    EXPECT_EQ(effect->GetHeight(), 50.0f);
    EXPECT_EQ(effect->GetTimeMultiplier(), 1.0f);
    EXPECT_FALSE(effect->GetDefinition()) << "no file named";

    PutBurst("sparks.kelvoeffect", 1.0f, 1.0f);
    SetProperty(effect, "Effect File", std::string("sparks.kelvoeffect"));
    ASSERT_TRUE(effect->GetDefinition());
    EXPECT_EQ(effect->GetState().m_Emitters.size(), 1u) << "the state is fitted at once";
    EXPECT_FALSE(effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
}

TEST_F(ParticleEffect2DTest, ThePivotAndTheBoxAreMarkedNotApplicableInAMap)
{
    auto effect = MakeEffect("Sparks");
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsPropertySuppressed("Pivot", "Transformation"));
    for (const char* name : {"Width", "Height", "Pivot In Center"})
        EXPECT_TRUE(effect->IsPropertySuppressed(name, "")) << name;
    EXPECT_FALSE(effect->IsPropertySuppressed("Effect File", ""));
    EXPECT_FALSE(effect->IsPropertySuppressed("Position", "Transformation"));
}

TEST_F(ParticleEffect2DTest, PlayAndStopRaiseTheirEventsOnce)
{
    PutBurst("sparks.kelvoeffect", 1.0f, 1.0f);
    auto effect = MakeEffect("Sparks", "sparks.kelvoeffect");
    effect->Stop();
    EXPECT_EQ(effect->TakeEvents(), "") << "an idle effect does not stop";
    effect->Play();
    effect->Play();
    EXPECT_EQ(effect->TakeEvents(), "OnPlay");
    EXPECT_TRUE(effect->IsPlaying());
    effect->Update(0.2f);
    EXPECT_GT(Particles(*effect), 0u);
    effect->Stop();
    effect->Stop();
    EXPECT_EQ(effect->TakeEvents(), "OnStop");
    EXPECT_EQ(Particles(*effect), 0u);
    EXPECT_FALSE(effect->GetState().m_Alive);
    EXPECT_TRUE(m_Renderer->m_Emitters.at(0)->GetParticles().empty()) << "the drawable is emptied at once";
}

TEST_F(ParticleEffect2DTest, AutostartOnceStartsOnTheFirstActivationOnly)
{
    auto once = MakeEffect("Once");
    auto every = MakeEffect("Every");
    SetProperty(once, "Autostart", true);
    SetProperty(every, "Autostart", true);
    SetProperty(every, "Autostart Once", false);

    m_Map->Activate();
    EXPECT_EQ(once->TakeEvents(), "OnPlay");
    EXPECT_EQ(every->TakeEvents(), "OnPlay");
    EXPECT_FALSE(once->HasFlag(PARTICLE_EFFECT_FLAG_AUTOSTART));
    EXPECT_TRUE(every->HasFlag(PARTICLE_EFFECT_FLAG_AUTOSTART));

    once->Stop();
    every->Stop();
    once->TakeEvents();
    every->TakeEvents();
    m_Map->Deactivate();
    m_Map->Activate();
    EXPECT_EQ(once->TakeEvents(), "");
    EXPECT_EQ(every->TakeEvents(), "OnPlay");
}

TEST_F(ParticleEffect2DTest, ALoopedEffectLoopsUntilItsEmittersStopThenDrainsAndStops)
{
    PutBurst("burst.kelvoeffect", 0.2f, 0.3f);
    auto effect = MakeEffect("Burst", "burst.kelvoeffect");
    effect->SetLooped(true);
    EXPECT_TRUE(effect->HasFlag(PARTICLE_EFFECT_FLAG_LOOPED));
    effect->Play();
    for (int frame = 0; frame < 12; ++frame)
        effect->Update(0.05f);
    EXPECT_EQ(effect->TakeEvents(), "OnPlay OnLoop");

    effect->Update(0.05f);
    ASSERT_GT(Particles(*effect), 0u);
    effect->StopEmitters();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING)) << "draining";
    effect->Update(0.05f);
    EXPECT_GT(Particles(*effect), 0u) << "the living particles go on";
    EXPECT_LT(RunUntilStopped(*effect, 0.05f), 200);
    EXPECT_EQ(effect->TakeEvents(), "OnStop");
}

TEST_F(ParticleEffect2DTest, RestartingEmittersPlaysAnIdleEffectAndResumesADrainingOne)
{
    PutBurst("burst.kelvoeffect", 1.0f, 1.0f);
    auto effect = MakeEffect("Burst", "burst.kelvoeffect");
    effect->RestartEmitters();
    EXPECT_EQ(effect->TakeEvents(), "OnPlay");
    effect->Update(0.1f);
    effect->StopEmitters();
    effect->Update(0.1f);
    const size_t drained = Particles(*effect);
    effect->RestartEmitters();
    EXPECT_EQ(effect->TakeEvents(), "") << "resumed without a new start";
    EXPECT_TRUE(effect->IsPlaying());
    effect->Update(0.1f);
    EXPECT_GT(Particles(*effect), drained);
    EXPECT_NEAR(effect->GetState().m_Time, 0.3f, 1e-5f) << "the clock was not reset";
}

TEST_F(ParticleEffect2DTest, ThePlayActionStartsAnIdleEffectAndResumesADrainingOne)
{
    PutBurst("burst.kelvoeffect", 1.0f, 1.0f);
    auto effect = MakeEffect("Burst", "burst.kelvoeffect");
    auto play = std::dynamic_pointer_cast<CPlayFXAction>(
        m_Map->CreateObject("Play", CPlayFXAction::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(play);
    play->m_Particle = reference_ptr<CHierarchyObject>(std::static_pointer_cast<CHierarchyObject>(effect));
    EXPECT_TRUE(play->Execute());
    EXPECT_EQ(effect->TakeEvents(), "OnPlay");
    effect->StopEmitters();
    EXPECT_TRUE(play->Execute());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->TakeEvents(), "");
}

TEST_F(ParticleEffect2DTest, TheTimeMultiplierScalesEveryFrameButNotTheWarmUp)
{
    PutBurst("slow.kelvoeffect", 10.0f, 10.0f, 1.0f);
    const struct
    {
        float multiplier;
        bool offsetStart;
        float after;
    } cases[] = {
        {1.0f, false, 0.1f},
        {2.0f, false, 0.2f},
        {0.5f, false, 0.05f},
        {2.0f, true, 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        auto effect = MakeEffect("Slow", "slow.kelvoeffect");
        SetProperty(effect, "Time Multiplier", c.multiplier);
        SetProperty(effect, "Offset Start", c.offsetStart);
        effect->Play();
        EXPECT_NEAR(effect->GetState().m_Time, c.offsetStart ? 1.0f : 0.0f, 1e-5f);
        effect->Update(0.0f);
        EXPECT_NEAR(effect->GetState().m_Time, c.offsetStart ? 1.0f : 0.0f, 1e-5f) << "a frame of 0 s does nothing";
        effect->Update(0.1f);
        EXPECT_NEAR(effect->GetState().m_Time, c.after, 1e-5f);
        m_Map->RemoveObjectById(effect->GetGUID());
    }
}

TEST_F(ParticleEffect2DTest, OnTopTakesEffectFromTheNextPlay)
{
    PutBurst("sparks.kelvoeffect", 1.0f, 1.0f);
    auto effect = MakeEffect("Sparks", "sparks.kelvoeffect");
    effect->Play();
    effect->Update(0.05f);
    ASSERT_EQ(m_Renderer->m_Emitters.size(), 1u);
    EXPECT_EQ(effect->GetLayer(), CParticleEffect2D::kLayer);
    EXPECT_EQ(m_Renderer->m_Emitters[0]->GetLayer(), 7);

    SetProperty(effect, "On Top", true);
    effect->Update(0.05f);
    EXPECT_EQ(m_Renderer->m_Emitters[0]->GetLayer(), 7) << "not while it plays";
    effect->Stop();
    effect->Play();
    EXPECT_EQ(effect->GetLayer(), CParticleEffect2D::kTopLayer);
    EXPECT_EQ(m_Renderer->m_Emitters[0]->GetLayer(), 15);
}

TEST_F(ParticleEffect2DTest, AutoDeleteRemovesTheEffectHoweverItStops)
{
    PutBurst("burst.kelvoeffect", 0.1f, 0.1f);
    const struct
    {
        const char* how;
        void (*stop)(CParticleEffect2D&);
    } ways[] = {
        {"Stop", [](CParticleEffect2D& effect) { effect.Stop(); }},
        {"running out", [](CParticleEffect2D& effect) { RunUntilStopped(effect, 0.05f); }},
        {"FinishAnimations", [](CParticleEffect2D& effect) { effect.FinishAnimations(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        auto holder = m_Map->CreateObject("Holder", CHierarchyObject2D::GetStaticTypeInfo(), nullptr);
        auto effect = MakeEffect("Burst", "burst.kelvoeffect", holder);
        effect->SetDestroyOnStop(true);
        effect->Play();
        way.stop(*effect);
        EXPECT_EQ(effect->TakeEvents(), "OnPlay OnStop");
        EXPECT_EQ(holder->GetChildCount(), 0);
        m_Map->RemoveObjectById(holder->GetGUID());
    }
    // Without a map the object stays where it is.
    auto loose = std::make_shared<CParticleEffect2D>();
    loose->SetDestroyOnStop(true);
    loose->Play();
    loose->Stop();
    EXPECT_FALSE(loose->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
}

TEST_F(ParticleEffect2DTest, BusyWhilePlayingAnEffectThatEnds)
{
    PutBurst("finite.kelvoeffect", 1.0f, 1.0f);
    PutBurst("endless.kelvoeffect", -1.0f, 1.0f);
    const struct
    {
        const char* file;
        bool looped;
        bool busy;
    } cases[] = {
        {"finite.kelvoeffect", false, true},
        {"finite.kelvoeffect", true, false},
        {"endless.kelvoeffect", false, false},
        // No definition counts as finite.
        {"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.looped ? " looped" : ""));
        auto effect = MakeEffect("Effect", c.file);
        effect->SetLooped(c.looped);
        float key = 0.0f;
        EXPECT_FALSE(effect->IsBusy(key)) << "idle";
        effect->Play();
        EXPECT_EQ(effect->IsBusy(key), c.busy);
        effect->FinishAnimations();
        EXPECT_EQ(effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING), !c.busy) << "finishing stops what was busy";
        m_Map->RemoveObjectById(effect->GetGUID());
    }
}

TEST_F(ParticleEffect2DTest, AnEffectWithoutEmittersRunsOutAtEveryUpdate)
{
    auto looped = MakeEffect("Looped", "missing.kelvoeffect");
    auto single = MakeEffect("Single", "missing.kelvoeffect");
    ASSERT_TRUE(looped->GetDefinition());
    looped->SetLooped(true);
    looped->Play();
    single->Play();
    looped->Update(0.05f);
    looped->Update(0.05f);
    single->Update(0.05f);
    EXPECT_EQ(looped->TakeEvents(), "OnPlay OnLoop OnLoop");
    EXPECT_EQ(single->TakeEvents(), "OnPlay OnStop");
}

TEST_F(ParticleEffect2DTest, ALoadedPlayingEffectRestartsWithoutOnPlay)
{
    PutBurst("sparks.kelvoeffect", 1.0f, 1.0f, 0.5f);
    auto holder = m_Map->CreateObject("Holder", CHierarchyObject2D::GetStaticTypeInfo(), nullptr);
    auto effect = MakeEffect("Sparks", "sparks.kelvoeffect", holder);
    SetProperty(effect, "Offset Start", true);
    SetProperty(effect, "On Top", true);
    effect->Play();
    effect->Update(0.3f);

    auto copy = std::dynamic_pointer_cast<CJournalingEffect>(m_Map->CloneObjectArgs(effect, holder));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_EQ(copy->GetDefinition(), effect->GetDefinition());
    EXPECT_NEAR(copy->GetState().m_Time, 0.5f, 1e-5f) << "from time 0, warmed up to the offset";
    EXPECT_TRUE(copy->GetState().m_Alive);
    EXPECT_EQ(copy->GetLayer(), CParticleEffect2D::kTopLayer);
    EXPECT_EQ(copy->TakeEvents(), "");
}

TEST_F(ParticleEffect2DTest, EachEmitterDrawableGetsItsParticlesEveryFrame)
{
    SEmitterDesc local = Burst(5.0f, 5.0f, "fx/a.png");
    local.m_Position = {10.0f, 20.0f};
    local.m_Rotation = 0.5f;
    local.m_BlendMode = 2;
    SEmitterDesc world = Burst(5.0f, 5.0f, "fx/b.png");
    world.m_WorldSpace = true;
    world.m_ParticleFrequency = 40.0f;
    PutEffect("pair.kelvoeffect", EffectFile(LegacyEffectHeader(0.0f), {EffectEmitter(local), EffectEmitter(world)}));
    auto effect = MakeEffect("Pair", "pair.kelvoeffect");
    effect->SetPosition({100.0f, 50.0f});
    effect->Play();
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        effect->Update(0.1f);
        ASSERT_EQ(m_Renderer->m_Emitters.size(), 2u);
        for (size_t j = 0; j < 2; ++j)
            EXPECT_EQ(m_Renderer->m_Emitters[j]->GetParticles().size(), effect->GetState().m_Emitters[j].m_Drawn.size());
    }
    EXPECT_GT(m_Renderer->m_Emitters[1]->GetParticles().size(), m_Renderer->m_Emitters[0]->GetParticles().size());

    const std::shared_ptr<CGfxParticleEmitter2D>& a = m_Renderer->m_Emitters[0];
    const std::shared_ptr<CGfxParticleEmitter2D>& b = m_Renderer->m_Emitters[1];
    EXPECT_EQ(a->GetTextureName(), "fx/a.png");
    EXPECT_EQ(b->GetTextureName(), "fx/b.png");
    EXPECT_EQ(a->GetBlendMode(), 2);
    EXPECT_FALSE(a->IsAbsolute());
    const matrix4 expected = MatrixRotationZ(0.5f) * MatrixTranslation({10.0f, 20.0f, 0.0f});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(a->GetTransform().m[r][c], expected.m[r][c]) << r << "," << c;
    EXPECT_FLOAT_EQ(a->GetTransform().m[0][1], std::sin(0.5f)) << "rows (cos, sin), (-sin, cos)";
    EXPECT_TRUE(b->IsAbsolute());
    EXPECT_EQ(b->GetTransform().m[3][0], 0.0f) << "world-space particles need no transform";
    EXPECT_EQ(effect->GetGfxObjects().size(), 2u);
}

TEST_F(ParticleEffect2DTest, WithoutARendererTheParticlesRunUndrawnUntilOneIsThere)
{
    PutBurst("sparks.kelvoeffect", 5.0f, 5.0f);
    m_Renderer->m_MakesEmitters = false;
    auto effect = MakeEffect("Sparks", "sparks.kelvoeffect");
    effect->Play();
    effect->Update(0.1f);
    EXPECT_GT(Particles(*effect), 0u);
    EXPECT_TRUE(effect->GetEmitterDrawables().empty());
    m_Renderer->m_MakesEmitters = true;
    effect->Update(0.1f);
    ASSERT_EQ(m_Renderer->m_Emitters.size(), 1u);
    EXPECT_EQ(m_Renderer->m_Emitters[0]->GetParticles().size(), Particles(*effect));
}

TEST_F(ParticleEffect2DTest, TheHitBoxIsCentredAndItsEdgesAreOutside)
{
    auto effect = MakeEffect("Box");
    effect->SetPosition({100.0f, 100.0f});
    const struct
    {
        vec2 point;
        bool inside;
    } cases[] = {
        {{100.0f, 100.0f}, true}, {{124.0f, 76.0f}, true},  {{125.0f, 100.0f}, false},
        {{75.0f, 100.0f}, false}, {{100.0f, 125.0f}, false}, {{126.0f, 100.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(effect->ContainsPoint(c.point), c.inside);
        EXPECT_EQ(effect->TestPointInside(c.point), c.inside ? POINT_TEST_INSIDE : POINT_TEST_OUTSIDE);
    }
}

TEST_F(ParticleEffect2DTest, APivotMovesTheEffectAndTheSizeMovesNothing)
{
    auto effect = MakeEffect("Moved");
    effect->SetPosition({30.0f, 40.0f});
    std::shared_ptr<IProperty> pivot = effect->FindProperty("Pivot", "Transformation");
    ASSERT_TRUE(pivot);
    pivot->SetVec2({10.0f, 5.0f});
    EXPECT_EQ(effect->GetPosition(), vec2(40.0f, 45.0f));
    EXPECT_EQ(effect->GetPivot(), vec2());

    SetProperty(effect, "Pivot In Center", true);
    const vec2 before = effect->GetPosition();
    SetProperty(effect, "Width", 80.0f);
    EXPECT_EQ(effect->GetPosition(), before);
    EXPECT_EQ(effect->GetWidth(), 80.0f);
}

TEST_F(ParticleEffect2DTest, TheGenMapOverrideOutlivesPlayAndStop)
{
    PutBurst("sparks.kelvoeffect", 1.0f, 1.0f);
    auto effect = MakeEffect("Sparks", "sparks.kelvoeffect");
    effect->SetGenMapName("items/key_hit.png");
    effect->SetGenMapSize({64.0f, 32.0f});
    effect->Play();
    effect->Update(0.1f);
    effect->Stop();
    EXPECT_EQ(effect->GetState().m_GenMapNameOverride, "items/key_hit.png");
    EXPECT_EQ(effect->GetState().m_GenMapSizeOverride, vec2(64.0f, 32.0f));
}

} // namespace
} // namespace Kelvo::Test
