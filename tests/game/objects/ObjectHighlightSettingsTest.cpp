#include "game/objects/ObjectHighlightSettings.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kind = CObjectHighlightSettings::EKind;

class ObjectHighlightSettingsTest : public test::GameObjectsFixture
{
protected:
    std::shared_ptr<CObjectHighlightSettings> MakeSettings(const std::string& name)
    {
        return Make<CObjectHighlightSettings>(name, "CObjectHighlightSettings");
    }
    static void Set(const std::shared_ptr<CRttiClass>& object, const std::string& group, const std::string& name,
                    const std::string& value)
    {
        auto property = object->FindProperty(name, group);
        ASSERT_NE(property, nullptr) << group << "/" << name;
        property->SetString(value);
    }
};

TEST_F(ObjectHighlightSettingsTest, TheInstanceIsTheLastAttachedUntilAnyIsDestroyed)
{
    EXPECT_EQ(CObjectHighlightSettings::GetInstance(), nullptr);
    auto first = MakeSettings("First");
    EXPECT_EQ(CObjectHighlightSettings::GetInstance(), first);
    auto second = MakeSettings("Second");
    EXPECT_EQ(CObjectHighlightSettings::GetInstance(), second);
    auto third = MakeSettings("Third");
    EXPECT_EQ(CObjectHighlightSettings::GetInstance(), third);

    // Destroying an older one still clears the link.
    m_Map->RemoveObject(second);
    EXPECT_EQ(CObjectHighlightSettings::GetInstance(), nullptr);
    auto fourth = MakeSettings("Fourth");
    EXPECT_EQ(CObjectHighlightSettings::GetInstance(), fourth);
    m_Map->Clear();
    EXPECT_EQ(CObjectHighlightSettings::GetInstance(), nullptr);
}

TEST_F(ObjectHighlightSettingsTest, RecordsStartWithTheirDefaults)
{
    auto settings = MakeSettings("Settings");
    for (Kind kind : {CObjectHighlightSettings::ACTIVE_ELEMENT, CObjectHighlightSettings::PASSIVE_ELEMENT,
                      CObjectHighlightSettings::ZOOM_SWITCHER}) {
        const SHighlightSettings& record = settings->GetSettings(kind);
        EXPECT_FALSE(record.m_Enabled) << kind;
        EXPECT_FLOAT_EQ(record.m_Intensity, 0.5f) << kind;
        EXPECT_FLOAT_EQ(record.m_FadeInTime, 0.25f) << kind;
        EXPECT_FLOAT_EQ(record.m_FadeOutTime, 0.25f) << kind;
    }
    const SHighlightSettings& minigame = settings->GetMinigameObjectSettings();
    EXPECT_TRUE(minigame.m_Enabled);
    EXPECT_FLOAT_EQ(minigame.m_Intensity, 1.0f);
    EXPECT_FLOAT_EQ(minigame.m_FadeInTime, 0.25f);
    EXPECT_FLOAT_EQ(minigame.m_FadeOutTime, 0.25f);
    // The minigame objects' fade times are no fields.
    EXPECT_EQ(settings->FindProperty("FadeIn Time", "MinigameObject"), nullptr);
    EXPECT_EQ(settings->FindProperty("FadeOut Time", "MinigameObject"), nullptr);
}

TEST_F(ObjectHighlightSettingsTest, EditsReachTheRecordOfTheirGroupAtOnce)
{
    auto settings = MakeSettings("Settings");
    Set(settings, "PasiveElement", "Enabled", "1");
    Set(settings, "ZoomSwitcher", "Intensity", "0.75");
    Set(settings, "ActiveElement", "FadeOut Time", "2");
    EXPECT_FALSE(settings->GetActiveElementSettings().m_Enabled);
    EXPECT_TRUE(settings->GetPassiveElementSettings().m_Enabled);
    EXPECT_FALSE(settings->GetZoomSwitcherSettings().m_Enabled);
    EXPECT_FLOAT_EQ(settings->GetZoomSwitcherSettings().m_Intensity, 0.75f);
    EXPECT_FLOAT_EQ(settings->GetActiveElementSettings().m_Intensity, 0.5f);
    EXPECT_FLOAT_EQ(settings->GetActiveElementSettings().m_FadeOutTime, 2.0f);
    EXPECT_FLOAT_EQ(settings->GetPassiveElementSettings().m_FadeOutTime, 0.25f);
}

class ObjectHighlightSettingsFormsTest : public ObjectHighlightSettingsTest,
                                         public ::testing::WithParamInterface<Kelvo::Test::EMapForm>
{
};

TEST_P(ObjectHighlightSettingsFormsTest, TheFourEnabledFieldsKeepApartInTheStoredForm)
{
    auto settings = MakeSettings("Settings");
    Set(settings, "ActiveElement", "Enabled", "1");
    Set(settings, "PasiveElement", "Enabled", "0");
    Set(settings, "ZoomSwitcher", "Enabled", "1");
    Set(settings, "MinigameObject", "Enabled", "0");
    Set(settings, "PasiveElement", "Intensity", "0.125");
    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, GetParam());
    ASSERT_FALSE(bytes.empty());
    m_Map->Clear();

    m_Map = Kelvo::Test::ReadMapForm(bytes, GetParam());
    auto loaded = CObjectHighlightSettings::GetInstance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, settings);
    EXPECT_TRUE(loaded->GetActiveElementSettings().m_Enabled);
    EXPECT_FALSE(loaded->GetPassiveElementSettings().m_Enabled);
    EXPECT_TRUE(loaded->GetZoomSwitcherSettings().m_Enabled);
    EXPECT_FALSE(loaded->GetMinigameObjectSettings().m_Enabled);
    EXPECT_FLOAT_EQ(loaded->GetPassiveElementSettings().m_Intensity, 0.125f);
    EXPECT_FLOAT_EQ(loaded->GetActiveElementSettings().m_Intensity, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Forms, ObjectHighlightSettingsFormsTest,
                         ::testing::Values(Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled));

} // namespace
} // namespace Kelvo
