#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/BuildSettingsInstall.h"
#include "resources/build/DeploymentSettings.h"
#include "tests/resources/build/BuildSettingsTestSupport.h"

#include <algorithm>

namespace Kelvo::Test {
namespace {

struct SClassRow
{
    const char* m_Name;
    const char* m_Base;
    bool m_TraitA;
    bool m_TraitC;
    // What GetCreatableChildClasses offers, as "class/label".
    std::vector<std::string> m_Offers;
};

const SClassRow kClasses[] = {
    {"CBuildSettings", "CHierarchyObject", false, false, {}},
    {"CBuildSettings_ResSetDefinitions", "CBuildSettings", false, false,
     {"CBuildSettings_ResSetGroup/Resources Sets Group"}},
    {"CBuildSettings_ResSetGroup", "CBuildSettings", true, true, {"CBuildSettings_ResourcesSet/Resources Set"}},
    {"CBuildSettings_BuildDefinitions", "CBuildSettings", false, false, {"CBuildSettings_Build/Build"}},
    {"CBuildSettings_ResourcesSetBase", "CBuildSettings", false, false, {}},
    {"CBuildSettings_Textures", "CBuildSettings_ResourcesSetBase", false, false, {}},
    {"CBuildSettings_Fonts", "CBuildSettings_Textures", false, false, {}},
    {"CBuildSettings_Texts", "CBuildSettings_Fonts", false, false, {}},
    {"CBuildSettings_Sounds", "CBuildSettings_Texts", false, false, {}},
    {"CBuildSettings_Videos", "CBuildSettings_Sounds", false, false, {}},
    {"CBuildSettings_ResourcesSet", "CBuildSettings_Videos", true, false, {}},
    {"CBuildSettings_Parameters", "CBuildSettings", false, false, {}},
    {"CBuildSettings_Build", "CBuildSettings_Parameters", true, false, {}},
    {"CBuildSettings_ResourcesLocation", "CBuildSettings", false, false, {}},
    {"CBuildSettings_Deployment", "CBuildSettings", false, false, {}},
};

TEST_F(BuildSettingsTest, EveryClassIsMadeByNameWithItsBaseTraitsAndCreatableChildren)
{
    for (const SClassRow& row : kClasses) {
        SCOPED_TRACE(row.m_Name);
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(row.m_Name);
        ASSERT_TRUE(type);
        ASSERT_TRUE(type->GetBaseType());
        EXPECT_EQ(type->GetBaseType()->GetName(), row.m_Base);

        auto object = std::dynamic_pointer_cast<CBuildSettings>(m_Root->CreateChild(row.m_Name, "object"));
        ASSERT_TRUE(object);
        EXPECT_EQ(object->GetClassName(), row.m_Name);
        EXPECT_EQ(object->TraitA(), row.m_TraitA);
        EXPECT_EQ(object->TraitB(), row.m_TraitA);
        EXPECT_EQ(object->TraitC(), row.m_TraitC);

        // The offers are appended to what the list holds.
        CreatableClassList offers = {{"kept", "Kept"}};
        object->GetCreatableChildClasses(offers);
        ASSERT_EQ(offers.size(), row.m_Offers.size() + 1);
        EXPECT_EQ(offers[0].first, "kept");
        for (size_t i = 0; i < row.m_Offers.size(); ++i) {
            EXPECT_EQ(offers[i + 1].first + "/" + offers[i + 1].second, row.m_Offers[i]);
            EXPECT_TRUE(FindClassByName(offers[i + 1].first)) << offers[i + 1].first;
        }
        m_Map->RemoveObject(object);
    }
}

TEST_F(BuildSettingsTest, TheRootClassIsAMapRoot)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CBuildSettings_Root");
    ASSERT_TRUE(type);
    ASSERT_TRUE(type->GetBaseType());
    EXPECT_EQ(type->GetBaseType()->GetName(), "CHierarchyRoot");

    auto map = CHierarchy::Create(true);
    std::shared_ptr<CHierarchyObject> root = map->CreateObjectEx("Settings", "CBuildSettings_Root", nullptr);
    ASSERT_TRUE(root);
    EXPECT_EQ(map->GetRoot(), root);
    map->Clear();
}

TEST_F(BuildSettingsTest, TheTreeHasTheShapeTheBuildSystemGivesIt)
{
    auto group = AddGroup("default_pc", TARGET_PLATFORM_WINDOWS);
    auto set = AddSet(group, "default");
    ASSERT_TRUE(set);
    EXPECT_EQ(m_Map->FindObjectByPath("BuildSystemConfiguration.ResourcesSetsDefinitons.default_pc.default"), set);
    EXPECT_EQ(m_Map->FindObjectByPath("BuildSystemConfiguration.BuildsDefinitons"), m_Builds);
}

TEST_F(BuildSettingsTest, NewBuildDefinitionsListTabletThenSmallscreen)
{
    EXPECT_EQ(m_Builds->GetMultivalueGroups(), (std::vector<std::string>{"Tablet", "Smallscreen"}));
    EXPECT_EQ(GetField(*m_Builds, "", "Multivalue Groups"), "Tablet|Smallscreen");
}

TEST_F(BuildSettingsTest, AGroupStoresItsPlatformWithoutAChangeReport)
{
    auto group = std::make_shared<CRecording<CBuildSettings_ResSetGroup>>();
    EXPECT_EQ(group->GetTargetPlatform(), TARGET_PLATFORM_WINDOWS);
    group->SetTargetPlatform(TARGET_PLATFORM_METRO);
    EXPECT_EQ(group->GetTargetPlatform(), TARGET_PLATFORM_METRO);
    EXPECT_EQ(GetField(*group, "", "Target platform"), "4");
    EXPECT_TRUE(group->m_Reported.empty());
}

std::vector<std::string> ListedBuildSettingsClasses()
{
    std::vector<std::string> names;
    for (TypeRecordAccessor accessor : GetEngineClassList()) {
        const std::string& name = accessor()->GetName();
        if (name.rfind("CBuildSettings", 0) == 0)
            names.push_back(name);
    }
    return names;
}

TEST(BuildSettingsInstall, TenClassesJoinTheStartUpListOnceInTheFixedOrder)
{
    const std::vector<std::string> expected = {
        "CBuildSettings",         "CBuildSettings_Build",  "CBuildSettings_ResourcesSet",
        "CBuildSettings_Textures", "CBuildSettings_Sounds", "CBuildSettings_Videos",
        "CBuildSettings_Texts",   "CBuildSettings_Fonts",  "CBuildSettings_ResourcesLocation",
        "CBuildSettings_Deployment"};
    InstallBuildSettings();
    EXPECT_EQ(ListedBuildSettingsClasses(), expected);
    InstallBuildSettings();
    EXPECT_EQ(ListedBuildSettingsClasses(), expected);

    // Every listed class stays in the order the list keeps.
    const std::vector<std::string>& order = GetEngineClassOrder();
    auto position = order.begin();
    for (TypeRecordAccessor accessor : GetEngineClassList()) {
        auto found = std::find(position, order.end(), accessor()->GetName());
        ASSERT_NE(found, order.end()) << accessor()->GetName() << " is out of order";
        position = found + 1;
    }
}

TEST(BuildSettingsInstall, AClassTheOrderDoesNotNameStaysOutOfTheList)
{
    InstallBuildSettings();
    const std::vector<TypeRecordAccessor> before = GetEngineClassList();
    AddEngineClasses({&CBuildSettings_Root::GetStaticTypeInfo, &CBuildSettings_ResSetGroup::GetStaticTypeInfo});
    EXPECT_EQ(GetEngineClassList(), before);
}

} // namespace
} // namespace Kelvo::Test
