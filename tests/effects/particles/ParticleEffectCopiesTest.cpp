// Copies of effect templates under another object, and the effects of a
// subtree in tree order.
#include "tests/effects/particles/EffectObjectTestSupport.h"

#include "widgets/Label.h"
#include "widgets/Panel.h"

namespace Kelvo::Test {
namespace {

using ParticleEffectCopiesTest = EffectWorldTest;

TEST_F(ParticleEffectCopiesTest, AnEffectIsCopiedUnderTheParentAndAnythingElseIsNot)
{
    auto panel = m_Map->CreateObject("Slot", CPanel::GetStaticTypeInfo(), nullptr);
    auto effect = MakeEffect<CParticleEffect2D>("fx", "", panel);
    auto label = m_Map->CreateObject("Caption", CLabel::GetStaticTypeInfo(), panel);
    SetProperty(effect, "Looped", true);

    const std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(panel, effect);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, effect);
    EXPECT_EQ(copy->GetName(), "fx_cloned");
    EXPECT_EQ(copy->GetParent(), panel);
    EXPECT_TRUE(copy->HasFlag(PARTICLE_EFFECT_FLAG_LOOPED));
    EXPECT_EQ(effect->GetName(), "fx") << "the source keeps its name";

    EXPECT_FALSE(CreateParticleEffect2D(panel, label));
    EXPECT_EQ(panel->GetChildCount(), 3) << "no copy of the label was left behind";
    EXPECT_FALSE(CreateParticleEffect2D(nullptr, effect));
    EXPECT_FALSE(CreateParticleEffect2D(panel, nullptr));
    // A parent outside any map has nobody to make the copy.
    EXPECT_FALSE(CreateParticleEffect2D(std::make_shared<CPanel>(), effect));
}

TEST_F(ParticleEffectCopiesTest, EffectsOfASubtreeAreCollectedOuterFirst)
{
    auto outer = MakeEffect<CParticleEffect2D>("Outer");
    auto panel = m_Map->CreateObject("Panel", CPanel::GetStaticTypeInfo(), outer);
    auto inner = MakeEffect<CParticleEffect2D>("Inner", "", panel);
    auto deepest = MakeEffect<CParticleEffect2D>("Deepest", "", inner);
    auto last = MakeEffect<CParticleEffect2D>("Last", "", outer);

    const std::vector<std::shared_ptr<CParticleEffect2D>> expected = {outer, inner, deepest, last};
    EXPECT_EQ(CollectParticleEffects(outer), expected);
    EXPECT_EQ(CollectParticleEffects(panel), (std::vector<std::shared_ptr<CParticleEffect2D>>{inner, deepest}));
    EXPECT_TRUE(CollectParticleEffects(nullptr).empty());
}

} // namespace
} // namespace Kelvo::Test
