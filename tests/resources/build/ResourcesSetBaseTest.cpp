#include "tests/resources/build/BuildSettingsTestSupport.h"

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

TEST_F(BuildSettingsTest, ASetListsTheBuiltInDevicesOfItsGroupsPlatform)
{
    const struct
    {
        int32_t m_Platform;
        Names m_Devices;
    } cases[] = {
        {TARGET_PLATFORM_WINDOWS, {"windows"}},
        {TARGET_PLATFORM_MACOSX, {"macosx"}},
        {TARGET_PLATFORM_IOS, {"iphone", "iphone4", "iphone4s", "iphone5", "ipad", "ipad2", "ipad3"}},
        {TARGET_PLATFORM_METRO, {"metro"}},
        {TARGET_PLATFORM_PHONE8, {"phone8_480p", "phone8_720p"}},
    };
    for (const auto& c : cases) {
        auto set = SetOfPlatform(c.m_Platform);
        EXPECT_EQ(set->GetTargetPlatform(), c.m_Platform);
        set->ApplyDefaults();
        EXPECT_EQ(set->GetSupportedDevices(), c.m_Devices) << c.m_Platform;
    }
    auto android = SetOfPlatform(TARGET_PLATFORM_ANDROID);
    android->ApplyDefaults();
    ASSERT_EQ(android->GetSupportedDevices().size(), 26u);
    EXPECT_EQ(android->GetSupportedDevices().front(), "android_smartphone");
    EXPECT_EQ(android->GetSupportedDevices().back(), "nook_tablet");
}

TEST_F(BuildSettingsTest, DevicesAreAppendedInTheListsOrderWithoutClearingFirst)
{
    auto porting = std::make_shared<CListedPortingManager>();
    porting->Add("tablet_b", TARGET_PLATFORM_IOS);
    porting->Add("desktop", TARGET_PLATFORM_WINDOWS);
    porting->Add("tablet_a", TARGET_PLATFORM_IOS);
    m_Porting = porting;

    auto set = SetOfPlatform(TARGET_PLATFORM_IOS);
    AddElement(*set, "", "Supported devices", "kept");
    set->ApplyDefaults();
    EXPECT_EQ(set->GetSupportedDevices(), (Names{"kept", "tablet_b", "tablet_a"}));
    set->ApplyDefaults();
    EXPECT_EQ(set->GetSupportedDevices(), (Names{"kept", "tablet_b", "tablet_a", "tablet_b", "tablet_a"}));
}

TEST_F(BuildSettingsTest, RunningTheDefaultsTwiceListsEachDeviceTwice)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    set->ApplyDefaults();
    set->ApplyDefaults();
    EXPECT_EQ(set->GetSupportedDevices(), (Names{"windows", "windows"}));
}

TEST_F(BuildSettingsTest, ASetOutsideAGroupReadsWindows)
{
    auto loose = AddSet(m_Sets, "loose");
    auto underRoot = AddSet(m_Root, "top");
    for (const auto& set : {loose, underRoot}) {
        EXPECT_EQ(set->GetTargetPlatform(), TARGET_PLATFORM_WINDOWS);
        set->ApplyDefaults();
        EXPECT_EQ(set->GetSupportedDevices(), Names{"windows"});
        EXPECT_EQ(set->GetTextFiles(), Names{"text.xml"});
    }
    // Not in any map at all.
    auto detached = std::make_shared<CBuildSettings_ResourcesSet>();
    EXPECT_EQ(detached->GetTargetPlatform(), TARGET_PLATFORM_WINDOWS);
}

TEST_F(BuildSettingsTest, APlatformWithoutDevicesLeavesTheListAsItWas)
{
    for (int32_t platform : {6, -1, 100}) {
        auto set = SetOfPlatform(platform);
        AddElement(*set, "", "Supported devices", "mine");
        set->ApplyDefaults();
        EXPECT_EQ(set->GetSupportedDevices(), Names{"mine"}) << platform;
    }
}

TEST_F(BuildSettingsTest, WithoutAPortingManagerTheListStaysAsItWas)
{
    m_Porting = nullptr;
    auto set = SetOfPlatform(TARGET_PLATFORM_WINDOWS);
    set->ApplyDefaults();
    EXPECT_TRUE(set->GetSupportedDevices().empty());
    // The atlases then get the record of a missing device.
    EXPECT_EQ(set->GetAtlasFormat(0).m_MaxSize, 1024);
}

TEST_F(BuildSettingsTest, CopyMultivalueGroupsAlwaysCopiesAndAnswersTheCustomFlag)
{
    auto set = SetOfPlatform(TARGET_PLATFORM_IOS);
    AddElement(*set, "", "Multivalue Groups", "Smallscreen");
    AddElement(*set, "", "Multivalue Groups", "Tablet");

    Names groups = {"replaced"};
    EXPECT_FALSE(set->CopyMultivalueGroups(groups));
    EXPECT_EQ(groups, (Names{"Smallscreen", "Tablet"}));

    SetField(*set, "", "Use custom multivalue groups", "1");
    groups.clear();
    EXPECT_TRUE(set->CopyMultivalueGroups(groups));
    EXPECT_EQ(groups, (Names{"Smallscreen", "Tablet"}));

    auto empty = SetOfPlatform(TARGET_PLATFORM_IOS);
    groups = {"replaced"};
    EXPECT_FALSE(empty->CopyMultivalueGroups(groups));
    EXPECT_TRUE(groups.empty());
}

} // namespace
} // namespace Kelvo::Test
