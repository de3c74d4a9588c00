#include "core/engine/LoadInfo.h"
#include "core/engine/interface/EngineHooks.h"
#include "resources/build/BuildLoadInfo.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/BuildSettingsInstall.h"
#include "resources/build/BuildSystem.h"
#include "tests/resources/build/BuildSettingsTestSupport.h"

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

class LoadFromBuildTest : public BuildSystemTest
{
protected:
    void SetUp() override
    {
        BuildSystemTest::SetUp();
        m_Build = std::dynamic_pointer_cast<CBuildSettings_Build>(
            m_Builds->CreateChild("CBuildSettings_Build", "ship"));
        ASSERT_TRUE(m_Build);
        m_Group = AddGroup("ship", TARGET_PLATFORM_WINDOWS);
        m_Build->SetResourcesSetsGroup(m_Group);
    }

    // A set that supports the listed devices and names its own font file.
    std::shared_ptr<CBuildSettings_ResourcesSet> AddSupportingSet(const std::string& name, const Names& devices)
    {
        auto set = AddSet(m_Group, name);
        for (const std::string& device : devices)
            AddElement(*set, "", "Supported devices", device);
        SetField(*set, "", "Fonts Definitions File", name + ".meskfont");
        return set;
    }

    // No device description: neither file form can be read.
    CLoadInfo m_Info{[](std::string&) { return false; }};
    std::shared_ptr<CBuildSettings_Build> m_Build;
    std::shared_ptr<CBuildSettings_ResSetGroup> m_Group;
};

TEST_F(LoadFromBuildTest, WithoutAMatchingSetTheLastIsUsedAndANullLanguageMeansEnglish)
{
    AddSupportingSet("first", {"windows"});
    AddSupportingSet("last", {"windows"});
    ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, "iphone", nullptr));
    EXPECT_EQ(m_Info.GetFontDescription(), "last.meskfont");
    EXPECT_TRUE(m_Info.IsLoaded());
    ASSERT_EQ(m_Info.GetLanguagePacks().size(), 1u);
    EXPECT_EQ(m_Info.GetLanguagePacks().begin()->first, "en");
    EXPECT_TRUE(m_Info.GetLanguagePacks().begin()->second.empty());
    EXPECT_EQ(m_Info.GetPackages(), Names{"Game"});
    EXPECT_EQ(m_Info.GetLocalizedPackages(), Names{"Game_en"});
}

TEST_F(LoadFromBuildTest, TheFirstSetSupportingThePlatformWinsAndNoPlatformMeansWindows)
{
    const struct
    {
        const char* m_Platform;
        const char* m_Font;
    } cases[] = {
        {"ipad", "tablet.meskfont"},
        {"iphone", "phone.meskfont"},
        {nullptr, "desktop.meskfont"},
        {"windows", "desktop.meskfont"},
        {"Windows", "other.meskfont"},
    };
    AddSupportingSet("desktop", {"macosx", "windows"});
    AddSupportingSet("phone", {"iphone"});
    AddSupportingSet("tablet", {"ipad"});
    AddSupportingSet("tablet2", {"ipad", "windows"});
    AddSupportingSet("other", {"android"});
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, c.m_Platform, "de")) << (c.m_Platform ? c.m_Platform : "null");
        EXPECT_EQ(m_Info.GetFontDescription(), c.m_Font) << (c.m_Platform ? c.m_Platform : "null");
    }
}

TEST_F(LoadFromBuildTest, EveryValueComesFromTheChosenSet)
{
    auto set = AddSupportingSet("all", {"windows"});
    set->ApplyDefaults();
    AddElement(*set, "", "Text Files", "extra.xml");
    SetField(*set, "HO", "Max Zoom Factor", "2.5");
    SetField(*set, "Unspecified", "Max Zoom Factor", "3");
    SetField(*set, "", "Fonts Definitions File", "big.meskfont");
    ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, "windows", "fr"));
    EXPECT_EQ(m_Info.GetTextFiles(), (Names{"text.xml", "extra.xml"}));
    EXPECT_EQ(m_Info.GetFontDescription(), "big.meskfont");
    EXPECT_EQ(m_Info.GetVideoExtension(), "webm");
    EXPECT_EQ(m_Info.GetAtlasFormat(), 7);
    const float zoom[] = {1.0f, 2.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 3.0f};
    for (unsigned i = 0; i < 9; ++i)
        EXPECT_EQ(m_Info.GetMaxZoomFactor(i), zoom[i]) << i;
    EXPECT_EQ(m_Info.GetLocalizedPackages(), Names{"Game_fr"});
}

TEST_F(LoadFromBuildTest, TheMovieContainerNumberBecomesItsExtension)
{
    auto set = AddSupportingSet("all", {"windows"});
    const std::pair<const char*, const char*> cases[] = {
        {"0", "ogv"}, {"1", "webm"}, {"2", "Unknown"}, {"-1", "Unknown"}};
    for (const auto& [container, extension] : cases) {
        SetField(*set, "Target format", "Container", container);
        ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, "windows", "en"));
        EXPECT_EQ(m_Info.GetVideoExtension(), extension) << container;
    }
}

TEST_F(LoadFromBuildTest, ASetWithoutCustomGroupsTakesTheBuilds)
{
    m_Build->SetMultivalueGroups({"Tablet", "Smallscreen"});
    auto set = AddSupportingSet("all", {"windows"});
    AddElement(*set, "", "Multivalue Groups", "Phone");
    ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, "windows", "en"));
    EXPECT_EQ(m_Info.GetMultivalueGroups(), (Names{"Tablet", "Smallscreen"}));

    SetField(*set, "", "Use custom multivalue groups", "1");
    ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, "windows", "en"));
    EXPECT_EQ(m_Info.GetMultivalueGroups(), Names{"Phone"});
}

TEST_F(LoadFromBuildTest, NoBuildOrNoSetChangesNothing)
{
    m_Group->CreateChild("CBuildSettings_Deployment", "not a set");
    EXPECT_FALSE(LoadFromBuild(m_Info, m_Build, "windows", "en"));
    EXPECT_FALSE(LoadFromBuild(m_Info, nullptr, "windows", "en"));
    EXPECT_FALSE(m_Info.IsLoaded());
    EXPECT_TRUE(m_Info.GetPackages().empty());
    EXPECT_TRUE(m_Info.GetLocalizedPackages().empty());
    EXPECT_TRUE(m_Info.GetVideoExtension().empty());
}

TEST_F(LoadFromBuildTest, ASecondBuildGrowsThePackageListsAndReplacesTheRest)
{
    auto set = AddSupportingSet("all", {"windows"});
    AddElement(*set, "", "Text Files", "first.xml");
    ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, "windows", "en"));
    SetField(*set, "", "Text Files", "");
    AddElement(*set, "", "Text Files", "second.xml");
    SetField(*set, "", "Fonts Definitions File", "second.meskfont");
    ASSERT_TRUE(LoadFromBuild(m_Info, m_Build, "windows", "de"));
    EXPECT_EQ(m_Info.GetPackages(), (Names{"Game", "Game"}));
    EXPECT_EQ(m_Info.GetLocalizedPackages(), (Names{"Game_en", "Game_de"}));
    EXPECT_EQ(m_Info.GetLanguagePacks().size(), 2u);
    EXPECT_EQ(m_Info.GetTextFiles(), Names{"second.xml"});
    EXPECT_EQ(m_Info.GetFontDescription(), "second.meskfont");
}

TEST_F(LoadFromBuildTest, AfterAFileTheBuildAddsToThePackagesAndReplacesTheRest)
{
    const std::string file = "<loadinfo><languages><lang name=\"en\" packs=\"Game_en\"/></languages>"
                             "<device name=\"windows\" packages=\"Base, Extra\" loc_packages=\"Base_en\" "
                             "texts=\"old.xml\" fontdesc=\"old.meskfont\" video_ext=\"ogv\" atlas_fmt=\"DXT5\">"
                             "<zoom scene=\"HO\" factor=\"4\"/></device></loadinfo>";
    CLoadInfo info([](std::string& name) {
        name = "windows";
        return true;
    });
    ASSERT_TRUE(info.ParseXml(ParseDocument(std::vector<uint8_t>(file.begin(), file.end()))));
    ASSERT_EQ(info.GetAtlasFormat(), 0);
    ASSERT_EQ(info.GetMaxZoomFactor(1), 4.0f);

    auto set = AddSupportingSet("all", {"windows"});
    set->ApplyDefaults();
    ASSERT_TRUE(LoadFromBuild(info, m_Build, "windows", "de"));
    EXPECT_EQ(info.GetPackages(), (Names{"Base", "Extra", "Game"}));
    EXPECT_EQ(info.GetLocalizedPackages(), (Names{"Base_en", "Game_de"}));
    ASSERT_EQ(info.GetLanguagePacks().size(), 2u);
    EXPECT_EQ(info.GetLanguagePacks().at("en"), Names{"Game_en"});
    EXPECT_TRUE(info.GetLanguagePacks().at("de").empty());
    EXPECT_EQ(info.GetTextFiles(), Names{"text.xml"});
    EXPECT_EQ(info.GetFontDescription(), "fonts.meskfont");
    EXPECT_EQ(info.GetVideoExtension(), "webm");
    EXPECT_EQ(info.GetAtlasFormat(), 7);
    EXPECT_EQ(info.GetMaxZoomFactor(1), 1.0f);
}

// What engine creation calls for a named build, as the build settings install it.
class SetUpBuildTest : public LoadFromBuildTest
{
protected:
    void SetUp() override
    {
        LoadFromBuildTest::SetUp();
        m_SavedHooks = EngineHooks();
        InstallBuildSettings();
        SetStartupProject("project_test.meskproject");
    }
    void TearDown() override
    {
        EngineHooks() = m_SavedHooks;
        LoadFromBuildTest::TearDown();
    }

    bool SetUpNamed(const std::string& build, const std::string& language, Names& groups)
    {
        return EngineHooks().m_SetUpBuild(m_Info, build, "windows", language, groups);
    }

    SEngineHooks m_SavedHooks;
};

TEST_F(SetUpBuildTest, ADefaultBuildFillsTheLoadInformationWithEnglishForAnEmptyLanguage)
{
    ASSERT_TRUE(EngineHooks().m_SetUpBuild);
    ASSERT_TRUE(MeskFactories().m_CreateBuildSystem);
    Names groups = {"stale"};
    ASSERT_TRUE(SetUpNamed("default_pc", "", groups));
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(m_Info.GetLocalizedPackages(), Names{"Game_en"});
    EXPECT_EQ(m_Info.GetFontDescription(), "fonts.meskfont");
    EXPECT_EQ(m_Info.GetTextFiles(), Names{"text.xml"});
    EXPECT_EQ(m_Info.GetVideoExtension(), "webm");
    // The settings file was written when the system found none.
    EXPECT_TRUE(m_Files->Has("project_test.kelvobuilds"));
}

TEST_F(SetUpBuildTest, TheBuildsGroupsGoToThePortingManagersList)
{
    {
        CBuildSystem system;
        std::shared_ptr<CBuildSettings_Build> build = system.GetBuild("default_pc");
        ASSERT_TRUE(build);
        build->SetMultivalueGroups({"Tablet", "Phone"});
        system.SaveBuildSettings();
    }
    Names groups;
    ASSERT_TRUE(SetUpNamed("default_pc", "pl", groups));
    EXPECT_EQ(groups, (Names{"Tablet", "Phone"}));
    EXPECT_EQ(m_Info.GetLocalizedPackages(), Names{"Game_pl"});
}

TEST_F(SetUpBuildTest, AnUnknownBuildOrNoStartupProjectSetsNothingUp)
{
    Names groups = {"kept"};
    EXPECT_FALSE(SetUpNamed("nightly", "en", groups));
    m_Config->SetString("STARTUP_PROJECT", "x.proj");
    EXPECT_FALSE(SetUpNamed("default_pc", "en", groups));
    MeskFactories().m_CreateBuildSystem = nullptr;
    EXPECT_FALSE(SetUpNamed("default_pc", "en", groups));
    EXPECT_EQ(groups, Names{"kept"});
    EXPECT_FALSE(m_Info.IsLoaded());
}

} // namespace
} // namespace Kelvo::Test
