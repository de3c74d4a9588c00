#include "core/engine/EditorModeDispatcher.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Property.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/DeploymentSettings.h"
#include "tests/resources/build/BuildSettingsTestSupport.h"

namespace Kelvo::Test {
namespace {

// Keeps the editor messages as "kind|title|text".
class CMessageLog : public IEditorModeListner
{
public:
    void OnObjectAdded(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>&) override {}
    void RefreshProperty(const std::shared_ptr<CHierarchyObject>&, const std::shared_ptr<IProperty>&) override {}
    void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>&, const std::shared_ptr<CHierarchyObject>&,
                               const std::shared_ptr<IHierarchy>&) override
    {
    }
    void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) override
    {
        m_Messages.push_back(std::to_string(kind) + "|" + title + "|" + text);
    }

    std::vector<std::string> m_Messages;
};

class BuildTest : public BuildSettingsTest
{
protected:
    void SetUp() override
    {
        BuildSettingsTest::SetUp();
        auto dispatcher = dynamic_cast<CEditorModeDispatcher*>(m_Core.GetEditorModeListener());
        ASSERT_TRUE(dispatcher);
        dispatcher->Add(m_Editor);
    }

    std::shared_ptr<CBuildSettings_Build> AddBuild(const std::string& name, int32_t platform)
    {
        auto build =
            std::dynamic_pointer_cast<CBuildSettings_Build>(m_Builds->CreateChild("CBuildSettings_Build", name));
        EXPECT_TRUE(build);
        if (build)
            build->SetPlatform(platform);
        return build;
    }

    // A build pointed at a new group of the same name and platform.
    std::pair<std::shared_ptr<CBuildSettings_Build>, std::shared_ptr<CBuildSettings_ResSetGroup>> AddBuildWithGroup(
        const std::string& name, int32_t platform)
    {
        auto build = AddBuild(name, platform);
        auto group = AddGroup(name, platform);
        if (build)
            build->SetResourcesSetsGroup(group);
        return {build, group};
    }

    // As the editor points a build at a group: through the property.
    static void PointAt(CBuildSettings_Build& build, const MESK_GUID& id)
    {
        std::shared_ptr<IProperty> property = build.FindProperty("Resources Sets Group", "");
        ASSERT_TRUE(property);
        property->SetId(id);
    }

    std::shared_ptr<CMessageLog> m_Editor = std::make_shared<CMessageLog>();
};

using Names = std::vector<std::string>;

TEST_F(BuildTest, NewParametersAndBuildsReadTheirDefaults)
{
    auto parameters = m_Root->CreateChild("CBuildSettings_Parameters", "parameters");
    auto build = AddBuild("build", TARGET_PLATFORM_WINDOWS);
    for (const std::shared_ptr<CHierarchyObject>& object : {parameters, std::shared_ptr<CHierarchyObject>(build)}) {
        ASSERT_TRUE(object);
        EXPECT_EQ(GetField(*object, "", "CE"), "1");
        EXPECT_EQ(GetField(*object, "", "Final quality"), "1");
        EXPECT_EQ(GetField(*object, "", "Languages"), "all");
        EXPECT_EQ(GetField(*object, "", "Publisher"), "OB");
        EXPECT_EQ(GetField(*object, "", "Packages save path"), "kelvobuild/packs/");
        EXPECT_EQ(GetField(*object, "", "Enable build cache"), "0");
    }
    auto typed = std::dynamic_pointer_cast<CBuildSettings_Parameters>(parameters);
    ASSERT_TRUE(typed);
    EXPECT_TRUE(typed->IncludesCE());
    EXPECT_TRUE(typed->IsFinalQuality());
    EXPECT_EQ(typed->GetLanguages(), "all");
    EXPECT_EQ(typed->GetPublisher(), "OB");
    EXPECT_EQ(typed->GetPackagesSavePath(), "kelvobuild/packs/");
    EXPECT_FALSE(typed->IsBuildCacheEnabled());

    auto fresh = AddBuild("fresh", 0);
    EXPECT_EQ(fresh->GetPlatform(), TARGET_PLATFORM_WINDOWS);
    EXPECT_TRUE(fresh->GetMultivalueGroups().empty());
    EXPECT_FALSE(fresh->GetResourcesSetsGroup());
}

TEST_F(BuildTest, PlatformAndGroupsAreWrittenWithoutChangeReports)
{
    auto build = std::make_shared<CRecording<CBuildSettings_Build>>();
    build->SetPlatform(TARGET_PLATFORM_ANDROID);
    build->SetMultivalueGroups({"Tablet", "Phone"});
    EXPECT_EQ(build->GetPlatform(), TARGET_PLATFORM_ANDROID);
    EXPECT_EQ(GetField(*build, "", "Platform"), "3");
    EXPECT_EQ(GetField(*build, "", "Multivalue Groups"), "Tablet|Phone");
    build->SetMultivalueGroups({});
    EXPECT_TRUE(build->GetMultivalueGroups().empty());
    EXPECT_TRUE(build->m_Reported.empty());
}

TEST_F(BuildTest, WithoutAResolvedGroupABuildHasNoSetsAndMakesNone)
{
    auto build = AddBuild("lonely", TARGET_PLATFORM_WINDOWS);
    EXPECT_EQ(build->GetResourcesSetCount(), 0);
    EXPECT_FALSE(build->GetResourcesSetAt(0));
    EXPECT_FALSE(build->GetResourcesSet("default"));

    // A group that went away no longer resolves.
    auto group = AddGroup("gone", TARGET_PLATFORM_WINDOWS);
    AddSet(group);
    build->SetResourcesSetsGroup(group);
    ASSERT_EQ(build->GetResourcesSetCount(), 1);
    m_Map->RemoveObject(group);
    group.reset();
    EXPECT_EQ(build->GetResourcesSetCount(), 0);
    EXPECT_FALSE(build->GetResourcesSetAt(0));
    EXPECT_FALSE(build->GetResourcesSet("all"));
    EXPECT_FALSE(build->GetResourcesSet("default"));
}

TEST_F(BuildTest, TheDefaultSetIsMadeOnceWithItsDefaults)
{
    auto [build, group] = AddBuildWithGroup("droid", TARGET_PLATFORM_ANDROID);
    ASSERT_EQ(group->GetChildCount(), 0);

    std::shared_ptr<CBuildSettings_ResourcesSet> made = build->GetResourcesSet("default");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), "default");
    EXPECT_EQ(made->GetParent(), group);
    // The Android defaults ran.
    EXPECT_EQ(made->GetPreset(0), 7);
    EXPECT_EQ(made->GetVideoSettings().m_Scale, 0.375f);
    EXPECT_EQ(made->GetTextFiles(), Names{"text.xml"});

    EXPECT_EQ(build->GetResourcesSet("default"), made);
    EXPECT_EQ(group->GetChildCount(), 1);
}

TEST_F(BuildTest, OnlyTheExactNameDefaultMakesASet)
{
    auto [build, group] = AddBuildWithGroup("pc", TARGET_PLATFORM_WINDOWS);
    auto all = AddSet(group, "all");
    group->CreateChild("CBuildSettings_Deployment", "deploy");

    EXPECT_EQ(build->GetResourcesSet("all"), all);
    for (const char* name : {"Default", "DEFAULT", "default_pc", "defaul", "", "ALL", "deploy"})
        EXPECT_FALSE(build->GetResourcesSet(name)) << name;
    EXPECT_EQ(group->GetChildCount(), 2);
}

TEST_F(BuildTest, SetsAreCountedInTheGroupsSubtreeAndTakenFromItsChildren)
{
    auto [build, group] = AddBuildWithGroup("pc", TARGET_PLATFORM_WINDOWS);
    auto first = AddSet(group, "first");
    group->CreateChild("CBuildSettings_Deployment", "deploy");
    auto second = AddSet(group, "second");
    AddSet(first, "nested");

    EXPECT_EQ(build->GetResourcesSetCount(), 3);
    EXPECT_EQ(build->GetResourcesSetAt(0), first);
    EXPECT_FALSE(build->GetResourcesSetAt(1));
    EXPECT_EQ(build->GetResourcesSetAt(2), second);
    EXPECT_FALSE(build->GetResourcesSetAt(3));
    EXPECT_FALSE(build->GetResourcesSetAt(-1));
}

TEST_F(BuildTest, AGroupOfAnotherPlatformIsReportedAndKept)
{
    auto build = AddBuild("pc", TARGET_PLATFORM_WINDOWS);
    auto group = AddGroup("ios", TARGET_PLATFORM_IOS);
    PointAt(*build, group->GetGUID());
    EXPECT_EQ(m_Editor->m_Messages,
              Names{"1|Wrong Resources Sets Group|Resources Sets Group added to build defines different platform (iOS) "
                    "than build (Windows)"});
    EXPECT_EQ(build->GetResourcesSetsGroup(), group);
}

TEST_F(BuildTest, NoMessageForAMatchingGroupAnUnresolvedOneOrAnyOtherField)
{
    auto build = AddBuild("mac", TARGET_PLATFORM_MACOSX);
    auto mac = AddGroup("mac", TARGET_PLATFORM_MACOSX);
    auto droid = AddGroup("droid", TARGET_PLATFORM_ANDROID);

    PointAt(*build, mac->GetGUID());
    EXPECT_EQ(build->GetResourcesSetsGroup(), mac);
    // Not a group, and an id nobody has.
    PointAt(*build, m_Builds->GetGUID());
    PointAt(*build, NewGuid());
    EXPECT_FALSE(build->GetResourcesSetsGroup());

    build->SetResourcesSetsGroup(droid);
    std::shared_ptr<IProperty> platform = build->FindProperty("Platform", "");
    ASSERT_TRUE(platform);
    platform->SetInt(TARGET_PLATFORM_IOS);
    EXPECT_EQ(build->GetPlatform(), TARGET_PLATFORM_IOS);
    std::shared_ptr<IProperty> languages = build->FindProperty("Languages", "");
    ASSERT_TRUE(languages);
    languages->SetString("en");
    EXPECT_TRUE(m_Editor->m_Messages.empty());
}

TEST_F(BuildTest, WithoutAnEngineCoreTheMessageGoesNowhere)
{
    auto build = AddBuild("pc", TARGET_PLATFORM_WINDOWS);
    auto group = AddGroup("ios", TARGET_PLATFORM_IOS);
    SetMeskInstance(nullptr);
    PointAt(*build, group->GetGUID());
    SetMeskInstance(&m_Core);
    EXPECT_TRUE(m_Editor->m_Messages.empty());
    EXPECT_EQ(build->GetResourcesSetsGroup(), group);
}

TEST_F(BuildTest, ABuildKeepsItsGroupThroughTheSourceForm)
{
    auto [build, group] = AddBuildWithGroup("ship", TARGET_PLATFORM_ANDROID);
    build->SetMultivalueGroups({"Tablet"});
    AddSet(group, "all");
    auto deployment = m_Root->CreateChild("CBuildSettings_Deployment", "deploy");
    AddElement(*deployment, "", "Files to copy", "readme.txt");
    SetField(*deployment, "", "Nant file", "ship.build");
    auto location = m_Root->CreateChild("CBuildSettings_ResourcesLocation", "where");
    SetField(*location, "", "Path", "art/");

    auto writer = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(m_Map->SaveXmlDocument(writer));
    const std::vector<uint8_t> bytes = writer->GetData();
    m_Map->Clear();

    auto loaded = CHierarchy::Create(true);
    loaded->LoadSourceDocument(ParseDocument(bytes), nullptr);
    auto loadedBuild = std::dynamic_pointer_cast<CBuildSettings_Build>(
        loaded->FindObjectByPath("BuildSystemConfiguration.BuildsDefinitons.ship"));
    ASSERT_TRUE(loadedBuild);
    EXPECT_EQ(loadedBuild->GetPlatform(), TARGET_PLATFORM_ANDROID);
    EXPECT_EQ(loadedBuild->GetMultivalueGroups(), Names{"Tablet"});
    EXPECT_EQ(loadedBuild->GetResourcesSetsGroup(),
              loaded->FindObjectByPath("BuildSystemConfiguration.ResourcesSetsDefinitons.ship"));
    EXPECT_EQ(loadedBuild->GetResourcesSetCount(), 1);
    auto loadedDeployment = std::dynamic_pointer_cast<CBuildSettings_Deployment>(
        loaded->FindObjectByPath("BuildSystemConfiguration.deploy"));
    ASSERT_TRUE(loadedDeployment);
    EXPECT_EQ(loadedDeployment->GetFilesToCopy(), Names{"readme.txt"});
    EXPECT_EQ(loadedDeployment->GetNantFile(), "ship.build");
    auto loadedLocation = std::dynamic_pointer_cast<CBuildSettings_ResourcesLocation>(
        loaded->FindObjectByPath("BuildSystemConfiguration.where"));
    ASSERT_TRUE(loadedLocation);
    EXPECT_EQ(loadedLocation->GetPath(), "art/");
    // Loading reports no change, so no message either.
    EXPECT_TRUE(m_Editor->m_Messages.empty());
    loaded->Clear();
}

} // namespace
} // namespace Kelvo::Test
