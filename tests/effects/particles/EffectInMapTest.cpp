// An effect as a player meets it: placed in a map that is written and read
// again, started by the map's activation, drawn over real frames, stopped by
// a click that goes through the input queue, and kept across a save of its
// map in the middle of playing.
#include "tests/effects/particles/EffectObjectTestSupport.h"

#include "tests/support/InputServiceDouble.h"
#include "tests/support/MapForms.h"
#include "tests/support/QueuedPointer.h"

#include "effects/particles/EffectInstance2D.h"
#include "platform/input/IInput.h"
#include "widgets/Widget.h"
#include "widgets/input/WidgetInputFactories.h"

namespace Kelvo::Test {
namespace {

class EffectInMapTest : public EffectWorldTest, public ::testing::WithParamInterface<EMapForm>
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        EffectWorldTest::SetUp();
        m_Input = test::InstallQueuedInput(m_Source);
        ASSERT_TRUE(m_Input);
        SEmitterDesc sparks;
        sparks.m_Texture = "fx/spark.png";
        sparks.m_Duration = 2.0f;
        sparks.m_ParticleFrequency = 20.0f;
        sparks.m_LifeTime = {0.5f, 0.5f, 0.5f};
        PutEffect("fx/sparks.kelvoeffect", EffectFile(VersionedEffectHeader(0.0f, {}, ""), {EffectEmitter(sparks)}));
    }
    void TearDown() override
    {
        if (m_Loaded) {
            m_Loaded->Deactivate();
            m_Loaded->Clear();
        }
        m_Input->SetLowLevelInputSource(nullptr);
        MeskServices().m_Input.reset();
        EffectWorldTest::TearDown();
    }

    // A looped sparks effect that starts with its map, and a 100 x 100
    // button at (400, 300) whose click calls the effect's function.
    void PlaceEffectAndButton(const std::string& function = "Stop")
    {
        auto effect = MakeEffect<CParticleEffect2D>("Sparks", "fx/sparks.kelvoeffect");
        ASSERT_TRUE(effect);
        effect->SetPosition({200.0f, 150.0f});
        SetProperty(effect, "Autostart", true);
        SetProperty(effect, "Looped", true);
        auto button = std::dynamic_pointer_cast<CWidget>(
            m_Map->CreateObject("Button", CWidget::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(button);
        button->SetPosition({400.0f, 300.0f});
        button->SetWidth(100.0f);
        button->SetHeight(100.0f);
        ASSERT_TRUE(button->ConnectTrigger("OnClick", effect, function));
    }
    // The map written in the test's form and read into a new map; the old
    // one is gone, as a loaded save replaces it.
    void WriteAndRead()
    {
        const std::vector<uint8_t> bytes = WriteMapForm(*(m_Loaded ? m_Loaded : m_Map), GetParam());
        ASSERT_FALSE(bytes.empty());
        if (m_Loaded) {
            m_Loaded->Deactivate();
            m_Loaded->Clear();
        }
        m_Map->Clear();
        m_Loaded = ReadMapForm(bytes, GetParam());
        m_Effect = std::dynamic_pointer_cast<CParticleEffect2D>(m_Loaded->FindObjectByPath("Sparks"));
        ASSERT_TRUE(m_Effect);
    }
    // What the project does before it saves a map: the map's animations end
    // and the map is left.
    void Settle()
    {
        m_Loaded->FinishAnimations(2);
        m_Loaded->Deactivate();
        m_Loaded->FinishAnimations(4);
    }
    void Frame()
    {
        m_Input->ProcessInput(m_Loaded);
        m_Loaded->Update(0.05f);
        m_Loaded->PrepareRender();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Click(const vec2& at)
    {
        test::CQueuedPointer(m_Input, [this] { Frame(); }).Click(at);
    }
    size_t Simulated() const
    {
        size_t count = 0;
        for (const SEmitterState& emitter : m_Effect->GetState().m_Emitters)
            count += emitter.m_Drawn.size();
        return count;
    }
    size_t Drawn() const
    {
        size_t count = 0;
        for (const auto& drawable : m_Effect->GetEmitterDrawables())
            count += static_cast<CGfxParticleEmitter2D&>(*drawable).GetParticles().size();
        return count;
    }

    std::shared_ptr<test::FakeSource> m_Source = std::make_shared<test::FakeSource>();
    std::shared_ptr<IInput> m_Input;
    std::shared_ptr<CHierarchy> m_Loaded;
    std::shared_ptr<CParticleEffect2D> m_Effect;
};

TEST_P(EffectInMapTest, AnEffectReadWithItsMapPlaysWithTheMapAndAClickStopsIt)
{
    PlaceEffectAndButton();
    WriteAndRead();
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    ASSERT_TRUE(m_Effect->GetDefinition());
    EXPECT_EQ(m_Effect->GetDefinition()->GetEmitterCount(), 1);

    m_Loaded->Activate();
    EXPECT_TRUE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_AUTOSTART)) << "started once";
    Frames(10);
    ASSERT_EQ(m_Effect->GetEmitterDrawables().size(), 1u);
    EXPECT_GT(Simulated(), 0u);
    EXPECT_EQ(Drawn(), Simulated()) << "every live particle reaches the drawable";

    Click({450.0f, 350.0f});
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_EQ(Simulated(), 0u);
    EXPECT_EQ(Drawn(), 0u) << "the particles leave the screen with the click";
    Frames(5);
    EXPECT_EQ(Drawn(), 0u);
}

TEST_P(EffectInMapTest, AnEffectSavedWhilePlayingStartsAgainFromItsBeginningAfterTheLoad)
{
    PlaceEffectAndButton();
    WriteAndRead();
    m_Loaded->Activate();
    Frames(30);
    ASSERT_TRUE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    Settle();
    EXPECT_TRUE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING)) << "a looped effect does not end by itself";

    WriteAndRead();
    EXPECT_TRUE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_AUTOSTART));
    EXPECT_EQ(m_Effect->GetState().m_Time, 0.0f);
    EXPECT_TRUE(m_Effect->GetState().m_Alive);
    m_Loaded->Activate();
    Frames(4);
    EXPECT_NEAR(m_Effect->GetState().m_Time, 0.2f, 1e-4f);
    EXPECT_GT(Drawn(), 0u);
    EXPECT_EQ(Drawn(), Simulated());
}

TEST_P(EffectInMapTest, AnEffectThatEndsBySelfIsStoppedBeforeTheSaveAndStaysStopped)
{
    PlaceEffectAndButton();
    SetProperty(m_Map->FindObjectByPath("Sparks"), "Looped", false);
    WriteAndRead();
    m_Loaded->Activate();
    Frames(4);
    ASSERT_GT(Drawn(), 0u);
    Settle();
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_EQ(Drawn(), 0u);

    WriteAndRead();
    m_Loaded->Activate();
    Frames(4);
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_EQ(Drawn(), 0u);
}

// Emitters stopped (a fire put out) and the map saved before the last sparks
// die: the stored effect must not burn again after the load.
TEST_P(EffectInMapTest, AnEffectWhoseEmittersWereStoppedIsNotStoredAsPlaying)
{
    PlaceEffectAndButton("StopEmitters");
    WriteAndRead();
    m_Loaded->Activate();
    Frames(10);
    Click({450.0f, 350.0f});
    EXPECT_TRUE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING)) << "draining";
    EXPECT_FALSE(m_Effect->IsPlaying());
    ASSERT_GT(Drawn(), 0u);
    float busyKey = 0.0f;
    EXPECT_TRUE(m_Effect->IsBusy(busyKey)) << "a draining effect ends by itself";
    Settle();
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    EXPECT_EQ(Drawn(), 0u);

    WriteAndRead();
    EXPECT_FALSE(m_Effect->HasFlag(PARTICLE_EFFECT_FLAG_PLAYING));
    m_Loaded->Activate();
    Frames(10);
    EXPECT_EQ(Simulated(), 0u);
    EXPECT_EQ(Drawn(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Forms, EffectInMapTest, ::testing::Values(EMapForm::Source, EMapForm::Compiled),
                         [](const ::testing::TestParamInfo<EMapForm>& info) {
                             return info.param == EMapForm::Source ? std::string("Source") : std::string("Compiled");
                         });

} // namespace
} // namespace Kelvo::Test
