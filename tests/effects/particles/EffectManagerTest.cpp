// The effect manager: one cached definition per name without its extension,
// each compiled file read at most once, entries that stay once made.
#include "effects/particles/EffectInstance2D.h"
#include "tests/effects/particles/EffectObjectTestSupport.h"

namespace Kelvo::Test {
namespace {

class EffectManagerTest : public EffectWorldTest
{
protected:
    static std::string TwoEmitters()
    {
        SEmitterDesc first;
        first.m_Texture = "fx/flame.png";
        SEmitterDesc second;
        second.m_Texture = "fx/smoke.png";
        return EffectFile(VersionedEffectHeader(0.5f, {}, ""), {EffectEmitter(first), EffectEmitter(second)});
    }

    CEffectManager& Manager() { return *CEffectManager::GetInstance(); }
};

TEST_F(EffectManagerTest, NamesOfOneKeyShareOneEntryAndTheFileIsReadOnce)
{
    PutEffect("fire.kelvoeffect", TwoEmitters());
    const std::shared_ptr<CEffectInstance2D> first = Manager().LoadDefinition("fire.kelvoeffect", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "fire");
    EXPECT_EQ(first->GetEmitterCount(), 2);
    EXPECT_EQ(first->GetStartOffset(), 0.5f);
    for (const char* name : {"fire.mesk_effect", "FIRE", "Fire.KELVOEFFECT"})
        EXPECT_EQ(Manager().LoadDefinition(name, true), first) << name;
    EXPECT_EQ(Opened("fire.kelvoeffect"), 1);
    EXPECT_EQ(m_Files->m_Opened.size(), 1u);
    EXPECT_EQ(Manager().GetCachedCount(), 1u);

    // The engine core's view: the emitters' textures.
    const std::shared_ptr<IParticleEffect> effect = EffectManagerInstance()->LoadEffect("fire", true);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetEmitterCount(), 2);
    EXPECT_EQ(effect->GetEmitterFileName(1), "fx/smoke.png");
}

TEST_F(EffectManagerTest, TheKeyEndsAtTheLastDotWhereverItIs)
{
    PutEffect("a.kelvoeffect", TwoEmitters());
    const std::shared_ptr<CEffectInstance2D> definition = Manager().LoadDefinition("a.b/fire", true);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->GetName(), "a");
    EXPECT_EQ(definition->GetEmitterCount(), 2);
    EXPECT_EQ(m_Files->m_Opened, std::vector<std::string>{"a.kelvoeffect"});
}

TEST_F(EffectManagerTest, AnEntryMadeWithoutLoadingOrFromNoFileIsKeptAndNotReadAgain)
{
    PutEffect("smoke.kelvoeffect", TwoEmitters());
    const std::shared_ptr<CEffectInstance2D> bare = Manager().LoadDefinition("smoke", false);
    ASSERT_TRUE(bare);
    EXPECT_EQ(Manager().LoadDefinition("smoke.kelvoeffect", true), bare);
    EXPECT_EQ(bare->GetEmitterCount(), 0);

    const std::shared_ptr<CEffectInstance2D> missing = Manager().LoadDefinition("gone", true);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->GetEmitterCount(), 0);
    PutEffect("gone.kelvoeffect", TwoEmitters());
    EXPECT_EQ(Manager().LoadDefinition("gone", true), missing);
    EXPECT_EQ(missing->GetEmitterCount(), 0);
    // Without a compiled file the name as asked for was tried as the editor form.
    EXPECT_EQ(m_Files->m_Opened, (std::vector<std::string>{"gone.kelvoeffect", "gone"}));
}

TEST_F(EffectManagerTest, AnEmptyNameOrABareExtensionGivesNoEntry)
{
    for (const char* name : {"", ".kelvoeffect", "."})
        EXPECT_FALSE(Manager().LoadDefinition(name, true)) << name;
    EXPECT_EQ(Manager().GetCachedCount(), 0u);
    EXPECT_TRUE(m_Files->m_Opened.empty());
}

TEST_F(EffectManagerTest, EffectsKeepTheirDefinitionsAfterTheManagerGoes)
{
    PutEffect("fire.kelvoeffect", TwoEmitters());
    auto effect = MakeEffect("Fire", "fire.kelvoeffect");
    const std::weak_ptr<CEffectInstance2D> definition = effect->GetDefinition();
    EffectManagerInstance().reset();
    EXPECT_FALSE(CEffectManager::GetInstance());
    ASSERT_FALSE(definition.expired());
    effect->Play();
    effect->Update(0.1f);
    EXPECT_FALSE(effect->GetState().m_Emitters.at(0).m_Drawn.empty());
    // Without a manager a new file name gives no definition.
    SetProperty(effect, "Effect File", std::string("other"));
    EXPECT_FALSE(effect->GetDefinition());
    EXPECT_TRUE(definition.expired()) << "nothing else held it";
}

} // namespace
} // namespace Kelvo::Test
