#include "tests/game/items2/ItemsV2TestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "game/items2/ItemV2Appearance.h"
#include "tests/widgets/input/RecordingRenderer.h"

namespace Kelvo::Test {
namespace {

class ItemV2AppearanceTest : public ItemsV2Fixture
{
protected:
    void SetUp() override
    {
        ItemsV2Fixture::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        m_Def = MakeDef("Def");
        SetText(m_Def, "Default Texture Name", "key.png");
    }
    void TearDown() override
    {
        ItemsV2Fixture::TearDown();
        MeskServices().m_Renderer.reset();
    }

    std::shared_ptr<CItemAppearancePreset> Preset(const std::string& name, int32_t state, const std::string& texture,
                                                  const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto preset = Make<CItemAppearancePreset>(name, "CItemAppearancePreset", parent);
        SetInt(preset, "AppearanceState", state);
        SetText(preset, "TextureName", texture);
        return preset;
    }
    int SimpleAppearances() const
    {
        int count = 0;
        for (int i = 0; i < m_Def->GetChildCount(); ++i)
            count += m_Def->GetChild(i)->IsKindOfType(CItemV2SimpleAppearance::GetStaticTypeInfo());
        return count;
    }
    static std::string Texture(const std::shared_ptr<CItemV2Appearance>& appearance)
    {
        auto simple = std::dynamic_pointer_cast<CItemV2SimpleAppearance>(appearance);
        return simple ? simple->GetTextureName() : "(not simple)";
    }
    static std::shared_ptr<test::CRecordedDrawable> Image(const std::shared_ptr<CItemV2Appearance>& appearance)
    {
        auto simple = std::dynamic_pointer_cast<CItemV2SimpleAppearance>(appearance);
        return simple ? std::dynamic_pointer_cast<test::CRecordedDrawable>(simple->GetImage()) : nullptr;
    }

    std::shared_ptr<test::CRecordingRenderer> m_Renderer = std::make_shared<test::CRecordingRenderer>();
    std::shared_ptr<CItemV2Def> m_Def;
};

TEST_F(ItemV2AppearanceTest, WithoutPresetsOneHiddenDefaultAppearanceIsMadeAndKept)
{
    std::shared_ptr<CItemV2Appearance> appearance = m_Def->GetDefaultAppearance();
    ASSERT_TRUE(appearance);
    EXPECT_EQ(appearance->GetName(), "__DefAppearance");
    EXPECT_EQ(appearance->GetParent(), m_Def);
    EXPECT_EQ(Texture(appearance), "key.png");
    EXPECT_FALSE(appearance->IsVisibleFlagSet());
    EXPECT_TRUE(appearance->IsNoInput());

    EXPECT_EQ(m_Def->GetDefaultAppearance(), appearance);
    EXPECT_EQ(m_Def->GetAppearance(1), appearance) << "no preset names state 1";
    EXPECT_EQ(SimpleAppearances(), 1);
}

TEST_F(ItemV2AppearanceTest, TheFirstPresetOfAStateWinsInTheGroupsOrder)
{
    auto authored = Make<CItemV2Appearance>("Authored", "CItemV2Appearance");
    auto group = Make<CHierarchyObject>("Appearances", "CHierarchyObject", m_Def);
    Make<CHierarchyObject>("NotAPreset", "CHierarchyObject", group);
    Refer(Preset("First", 2, "first.png", group), "Appearance", authored);
    Preset("Second", 2, "second.png", group);
    Preset("Three", 3, "three.png", group);
    Preset("Appearances_Late", 4, "late.png", m_Def);
    Preset("Appearances_Two", 2, "shadowed.png", m_Def);

    EXPECT_EQ(m_Def->GetAppearance(2), authored);
    EXPECT_EQ(Texture(m_Def->GetAppearance(4)), "late.png") << "the definition's own prefixed children count";
    EXPECT_EQ(Texture(m_Def->GetAppearance(9)), "key.png");
    EXPECT_EQ(m_Def->GetAppearance(9), m_Def->GetDefaultAppearance());

    // A reference that no longer resolves counts as none.
    m_Map->RemoveObject(authored);
    EXPECT_EQ(Texture(m_Def->GetAppearance(2)), "first.png");
}

TEST_F(ItemV2AppearanceTest, APresetWithoutAnAppearanceMakesAFreshHiddenObjectEachTime)
{
    auto group = Make<CHierarchyObject>("Appearances", "CHierarchyObject", m_Def);
    Preset("Three", 3, "three.png", group);
    std::shared_ptr<CItemV2Appearance> made[3];
    for (auto& appearance : made) {
        appearance = m_Def->GetAppearance(3);
        ASSERT_TRUE(appearance);
        EXPECT_EQ(Texture(appearance), "three.png");
        EXPECT_FALSE(appearance->IsVisibleFlagSet());
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    EXPECT_EQ(SimpleAppearances(), 3) << "under names made unique by the map";
}

TEST_F(ItemV2AppearanceTest, ASimpleAppearancesImageFollowsItsTextureAndSize)
{
    auto appearance = Make<CItemV2SimpleAppearance>("Look", "CItemV2SimpleAppearance");
    std::shared_ptr<test::CRecordedDrawable> image = Image(appearance);
    ASSERT_TRUE(image) << "made when the map attached the object";
    EXPECT_EQ(image->m_BlendMode, 1);
    EXPECT_EQ(image->m_Scale, (vec2{100.0f, 100.0f}));

    appearance->SetTextureName("coin.png");
    EXPECT_EQ(image->m_Image, "coin.png");
    appearance->FindProperty("Width", "")->SetFloat(40.0f);
    EXPECT_EQ(image->m_Scale, (vec2{40.0f, appearance->GetHeight()}));

    // Through the field the name waits for the next load.
    SetText(appearance, "Texture Name", "ring.png");
    EXPECT_EQ(image->m_Image, "coin.png");
    appearance->OnLoad();
    EXPECT_EQ(image->m_Image, "ring.png");
}

class ItemV2WidgetLookTest : public ItemV2AppearanceTest
{
protected:
    void SetUp() override
    {
        ItemV2AppearanceTest::SetUp();
        m_Owner = MakeOwner("Shelf", {0.0f, 0.0f});
        m_Instance = m_Def->CreateInstance();
    }
    std::shared_ptr<CItemV2Owner> m_Owner;
    std::shared_ptr<CItemV2Instance> m_Instance;
};

TEST_F(ItemV2WidgetLookTest, TheWidgetShowsAScaledCopyOfTheAppearanceNeverTheObjectItself)
{
    auto widget = Make<CItemV2Widget>("Widget", "CItemV2Widget");
    widget->SetWidth(80.0f);
    widget->SetHeight(60.0f);
    EXPECT_FALSE(widget->SetInstance(nullptr));
    ASSERT_TRUE(widget->SetInstance(m_Instance));

    std::shared_ptr<CItemV2Appearance> copy = widget->GetAppearanceCopy();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, m_Def->GetDefaultAppearance());
    EXPECT_EQ(copy->GetParent(), widget);
    EXPECT_EQ(Texture(copy), "key.png");
    EXPECT_TRUE(copy->IsVisibleFlagSet()) << "the hidden template's copy is shown";
    EXPECT_EQ(widget->GetSelectedAppearance(), 0);
    EXPECT_EQ(copy->GetScale(), (vec2{0.8f, 0.6f}));
    EXPECT_EQ(copy->GetPosition(), (vec2{0.0f, 0.0f}));

    // A copy without a size keeps scale 1 on that axis.
    copy->SetWidth(0.0f);
    widget->FitAppearance();
    EXPECT_EQ(copy->GetScale(), (vec2{1.0f, 0.6f}));

    widget->SetAppearanceVisible(false);
    EXPECT_FALSE(copy->IsVisibleFlagSet());
    widget->ClearInstance();
    EXPECT_FALSE(widget->GetAppearanceCopy());
    EXPECT_EQ(widget->GetChildCount(), 0);
    EXPECT_FALSE(widget->SetAppearanceState(1)) << "no instance";
}

TEST_F(ItemV2WidgetLookTest, AStateAlreadyShownOnlyRefitsAndAnUnnamedStateShowsTheDefault)
{
    auto group = Make<CHierarchyObject>("Appearances", "CHierarchyObject", m_Def);
    Preset("Inventory", 2, "inv.png", group);
    ASSERT_TRUE(m_Owner->Take(m_Instance, false));
    std::shared_ptr<CItemV2Widget> widget = m_Owner->GetItemWidget();
    std::shared_ptr<CItemV2Appearance> shown = widget->GetAppearanceCopy();
    ASSERT_TRUE(shown);
    EXPECT_EQ(widget->GetSelectedAppearance(), 1);
    EXPECT_EQ(Texture(shown), "key.png") << "state 1 has no preset";

    widget->SetWidth(40.0f);
    EXPECT_TRUE(widget->SetAppearanceState(1));
    EXPECT_EQ(widget->GetAppearanceCopy(), shown);
    EXPECT_EQ(shown->GetScale().x, 0.4f);

    EXPECT_TRUE(widget->SetAppearanceState(2));
    EXPECT_NE(widget->GetAppearanceCopy(), shown);
    EXPECT_EQ(Texture(widget->GetAppearanceCopy()), "inv.png");
    EXPECT_FALSE(shown->GetHierarchy()) << "the old copy is removed";

    // Hidden copies come back when the owner fits the widget.
    widget->SetAppearanceVisible(false);
    m_Owner->FitWidget(widget);
    EXPECT_TRUE(widget->GetAppearanceCopy()->IsVisibleFlagSet());
    EXPECT_EQ(widget->GetSelectedAppearance(), 1);
}

} // namespace
} // namespace Kelvo::Test
