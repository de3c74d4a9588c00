#include "tests/resources/build/BuildSettingsTestSupport.h"

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

TEST_F(BuildSettingsTest, TheDefaultsNameTheFontDefinitionsAndKeepTheOtherFontSettings)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_IOS);
    SetField(*set, "", "Dafault GenSize Factor", "0.75");
    SetField(*set, "Font Atlas Format", "Use Kelvo Texture Format", "0");
    SetField(*set, "", "Fonts Definitions File", "other.meskfont");
    set->ApplyDefaults();
    EXPECT_EQ(set->GetFontsDefinitionsFile(), "fonts.meskfont");
    EXPECT_EQ(set->GetDefaultGenSizeFactor(), 0.75f);
    EXPECT_FALSE(set->UsesKelvoFontTextureFormat());
    // The texture defaults ran first.
    EXPECT_EQ(set->GetMaxZoomFactor(1), 2.0f);
}

TEST_F(BuildSettingsTest, TheTextFilesAreThoseOfThePlatformAndASecondRunGivesTheSame)
{
    const struct
    {
        int32_t m_Platform;
        Names m_Files;
    } cases[] = {
        {TARGET_PLATFORM_WINDOWS, {"text.xml"}},       {TARGET_PLATFORM_MACOSX, {"text.xml"}},
        {TARGET_PLATFORM_IOS, {"text.xml", "text_ios.xml"}}, {TARGET_PLATFORM_ANDROID, {"text.xml"}},
        {TARGET_PLATFORM_METRO, {"text.xml"}},         {TARGET_PLATFORM_PHONE8, {"text.xml"}},
    };
    for (const auto& c : cases) {
        auto set = SetOfPlatform(c.m_Platform);
        set->ApplyDefaults();
        EXPECT_EQ(set->GetTextFiles(), c.m_Files) << c.m_Platform;
        set->ApplyDefaults();
        EXPECT_EQ(set->GetTextFiles(), c.m_Files) << c.m_Platform;
        EXPECT_EQ(GetField(*set, "", "Text Files"), c.m_Platform == TARGET_PLATFORM_IOS ? "text.xml|text_ios.xml"
                                                                                        : "text.xml");
    }
}

TEST_F(BuildSettingsTest, TheDefaultsReplaceTextFilesTheSetHeld)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_IOS);
    AddElement(*set, "", "Text Files", "old.xml");
    AddElement(*set, "", "Text Files", "text.xml");
    set->ApplyDefaults();
    EXPECT_EQ(set->GetTextFiles(), (Names{"text.xml", "text_ios.xml"}));
}

} // namespace
} // namespace Kelvo::Test
