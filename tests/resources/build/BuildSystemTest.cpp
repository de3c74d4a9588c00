#include "core/hierarchy/IHierarchy.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/BuildSystem.h"
#include "tests/resources/build/BuildSettingsTestSupport.h"

#include <string_view>

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kProject = "project_test.meskproject";
constexpr const char* kSettingsFile = "project_test.kelvobuilds";

std::string FileText(CMemoryFileSystem& files, const std::string& name)
{
    const std::vector<uint8_t>& bytes = files.File(name);
    return std::string(bytes.begin(), bytes.end());
}

// Every object of the tree by path, with its class.
Names TreeShape(IHierarchy& map)
{
    Names shape;
    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    map.CollectObjects(objects);
    for (const auto& object : objects)
        shape.push_back(object->GetFullName() + ":" + object->GetClassName());
    return shape;
}

// The snapshot with paths below the root: a loaded map (and so its root's
// path) takes the file's title as its name.
MapSnapshot BelowRoot(const MapSnapshot& snapshot)
{
    MapSnapshot below;
    for (const auto& [path, values] : snapshot) {
        const size_t dot = path.find('.');
        below[dot == std::string::npos ? std::string("(root)") : path.substr(dot + 1)] = values;
    }
    return below;
}

TEST_F(BuildSystemTest, WithoutASettingsFileTheDefaultTreeIsMadeAndSavedAtOnce)
{
    SetStartupProject(kProject);
    CBuildSystem system;
    EXPECT_EQ(system.GetFilePath(), kSettingsFile);
    std::shared_ptr<IHierarchy> settings = system.GetBuildSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetName(), "BuildSystemConfiguration");
    const Names shape = {
        "BuildSystemConfiguration:CHierarchyRoot",
        "BuildSystemConfiguration.ResourcesSetsDefinitons:CBuildSettings_ResSetDefinitions",
        "BuildSystemConfiguration.BuildsDefinitons:CBuildSettings_BuildDefinitions",
    };
    EXPECT_EQ(TreeShape(*settings), shape);
    auto builds = std::dynamic_pointer_cast<CBuildSettings_BuildDefinitions>(
        settings->FindObjectByPath("BuildSystemConfiguration.BuildsDefinitons"));
    ASSERT_TRUE(builds);
    EXPECT_EQ(builds->GetMultivalueGroups(), (Names{"Tablet", "Smallscreen"}));

    // Saved at once, in the start-up project's data folder.
    ASSERT_TRUE(m_Files->Has(kSettingsFile));
    EXPECT_FALSE(m_Files->Has(std::string(kSettingsFile) + ".tmp"));
    auto loaded = CHierarchy::Create(true);
    loaded->LoadSourceDocument(ParseDocument(m_Files->File(kSettingsFile)), nullptr);
    EXPECT_EQ(TreeShape(*loaded), shape);
    loaded->Clear();
}

TEST_F(BuildSystemTest, TheFileNameReplacesTheProjectNamesLastElevenCharacters)
{
    const struct
    {
        const char* m_Project;
        const char* m_File;
    } cases[] = {
        {"project_test.meskproject", "project_test.kelvobuilds"},
        {"maps/chapter1/game.meskproject", "maps/chapter1/game.kelvobuilds"},
        {"abcdefghijk", "kelvobuilds"},
        {"game.project", "gkelvobuilds"},
    };
    for (const auto& c : cases) {
        SetStartupProject(c.m_Project);
        CBuildSystem system;
        EXPECT_EQ(system.GetFilePath(), c.m_File) << c.m_Project;
        EXPECT_TRUE(m_Files->Has(c.m_File)) << c.m_Project;
    }
}

TEST_F(BuildSystemTest, WithoutAUsableStartupProjectTheSystemStaysEmpty)
{
    CBuildSystem unset;
    EXPECT_FALSE(unset.GetBuildSettings());
    for (const char* project : {"a.mesk", "12345678", "short.proj"}) {
        SetStartupProject(project);
        CBuildSystem system;
        EXPECT_FALSE(system.GetBuildSettings()) << project;
        system.SaveBuildSettings();
        EXPECT_FALSE(system.GetBuild("default")) << project;
        EXPECT_FALSE(system.GetBuild("default_mac")) << project;
    }
    EXPECT_TRUE(m_Files->m_Files.empty());
}

TEST_F(BuildSystemTest, TheMacDefaultBuildIsMadeOnceWithItsGroupAndSet)
{
    SetStartupProject(kProject);
    CBuildSystem system;
    const std::vector<uint8_t> savedBefore = m_Files->File(kSettingsFile);

    std::shared_ptr<CBuildSettings_Build> build = system.GetBuild("default_mac");
    ASSERT_TRUE(build);
    EXPECT_EQ(build->GetName(), "default_mac");
    EXPECT_EQ(build->GetPlatform(), TARGET_PLATFORM_MACOSX);
    EXPECT_TRUE(build->GetMultivalueGroups().empty());
    EXPECT_EQ(build->GetParent()->GetName(), "BuildsDefinitons");

    std::shared_ptr<CBuildSettings_ResSetGroup> group = build->GetResourcesSetsGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetFullName(), "BuildSystemConfiguration.ResourcesSetsDefinitons.default_mac");
    EXPECT_EQ(group->GetTargetPlatform(), TARGET_PLATFORM_MACOSX);
    ASSERT_EQ(group->GetChildCount(), 1);
    auto set = std::dynamic_pointer_cast<CBuildSettings_ResourcesSet>(group->GetChild(0));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetName(), "all");
    EXPECT_EQ(set->GetVideoSettings().m_Scale, 0.67f);
    EXPECT_EQ(set->GetVideoSettings().m_Container, VIDEO_CONTAINER_WEBM);
    EXPECT_EQ(set->GetPreset(0), 0);
    EXPECT_EQ(set->GetPreset(1), 0);
    EXPECT_EQ(set->GetPreset(2), 1);
    EXPECT_EQ(set->GetSupportedDevices(), Names{"macosx"});
    EXPECT_EQ(set->GetFontsDefinitionsFile(), "fonts.meskfont");

    const Names shape = TreeShape(*system.GetBuildSettings());
    EXPECT_EQ(system.GetBuild("default_mac"), build);
    EXPECT_EQ(TreeShape(*system.GetBuildSettings()), shape);
    // Making a build does not save.
    EXPECT_EQ(m_Files->File(kSettingsFile), savedBefore);
}

TEST_F(BuildSystemTest, EveryOtherNameBeginningDefaultMakesAWindowsBuild)
{
    SetStartupProject(kProject);
    CBuildSystem system;
    for (const char* name : {"default_pc", "default", "defaultXYZ", "default_mac2", "default_MAC"}) {
        std::shared_ptr<CBuildSettings_Build> build = system.GetBuild(name);
        ASSERT_TRUE(build) << name;
        EXPECT_EQ(build->GetPlatform(), TARGET_PLATFORM_WINDOWS) << name;
        ASSERT_TRUE(build->GetResourcesSetsGroup()) << name;
        EXPECT_EQ(build->GetResourcesSetsGroup()->GetTargetPlatform(), TARGET_PLATFORM_WINDOWS) << name;
        ASSERT_TRUE(build->GetResourcesSet("all")) << name;
        EXPECT_EQ(build->GetResourcesSet("all")->GetSupportedDevices().front(), "windows") << name;
    }
}

TEST_F(BuildSystemTest, ANameThatIsNoBuildAndDoesNotBeginDefaultMakesNothing)
{
    SetStartupProject(kProject);
    CBuildSystem system;
    const Names shape = TreeShape(*system.GetBuildSettings());
    for (const char* name : {"release", "Default_mac", "DEFAULT", "defaul", "", "my_default"})
        EXPECT_FALSE(system.GetBuild(name)) << name;
    EXPECT_EQ(TreeShape(*system.GetBuildSettings()), shape);
}

TEST_F(BuildSystemTest, ABuildTheEditorMadeIsFoundByItsName)
{
    SetStartupProject(kProject);
    CBuildSystem system;
    std::shared_ptr<CHierarchyObject> builds =
        system.GetBuildSettings()->FindObjectByPath("BuildSystemConfiguration.BuildsDefinitons");
    ASSERT_TRUE(builds);
    auto release =
        std::dynamic_pointer_cast<CBuildSettings_Build>(builds->CreateChild("CBuildSettings_Build", "release"));
    ASSERT_TRUE(release);
    release->SetPlatform(TARGET_PLATFORM_ANDROID);
    EXPECT_EQ(system.GetBuild("release"), release);
    EXPECT_FALSE(system.GetBuild("Release"));
    // No group was made for it.
    EXPECT_EQ(release->GetResourcesSetCount(), 0);
}

TEST_F(BuildSystemTest, ASavedTreeLoadsBackTheSameInTheNextBuildSystem)
{
    SetStartupProject(kProject);
    MapSnapshot saved;
    {
        CBuildSystem first;
        std::shared_ptr<CBuildSettings_Build> mac = first.GetBuild("default_mac");
        ASSERT_TRUE(mac);
        mac->SetMultivalueGroups({"Tablet"});
        SetField(*mac, "", "Publisher", "Kelvo");
        ASSERT_TRUE(first.GetBuild("default_pc"));
        first.SaveBuildSettings();
        saved = BelowRoot(TakeSnapshot(*first.GetBuildSettings()));
    }
    ASSERT_EQ(saved.size(), 9u);
    const std::vector<uint8_t> file = m_Files->File(kSettingsFile);

    CBuildSystem second;
    ASSERT_TRUE(second.GetBuildSettings());
    EXPECT_EQ(BelowRoot(TakeSnapshot(*second.GetBuildSettings())), saved);
    EXPECT_EQ(second.GetBuildSettings()->GetName(), "project_test");
    std::shared_ptr<CBuildSettings_Build> mac = second.GetBuild("default_mac");
    ASSERT_TRUE(mac);
    EXPECT_EQ(mac->GetMultivalueGroups(), Names{"Tablet"});
    EXPECT_EQ(mac->GetPublisher(), "Kelvo");
    ASSERT_TRUE(mac->GetResourcesSetsGroup());
    EXPECT_EQ(mac->GetResourcesSetsGroup()->GetName(), "default_mac");
    EXPECT_EQ(mac->GetResourcesSet("all")->GetVideoSettings().m_Scale, 0.67f);
    // Loading wrote nothing.
    EXPECT_EQ(m_Files->File(kSettingsFile), file);
}

TEST_F(BuildSystemTest, TheSaveReplacesTheFileAndAFailedSaveKeepsTheOldOne)
{
    SetStartupProject(kProject);
    CBuildSystem system;
    const std::string empty = FileText(*m_Files, kSettingsFile);
    ASSERT_TRUE(system.GetBuild("default_pc"));
    system.SaveBuildSettings();
    const std::string withBuild = FileText(*m_Files, kSettingsFile);
    EXPECT_NE(withBuild.find("default_pc"), std::string::npos);
    EXPECT_EQ(empty.find("default_pc"), std::string::npos);

    ASSERT_TRUE(system.GetBuild("default_mac"));
    m_Files->m_WriteBudget = 10;
    system.SaveBuildSettings();
    EXPECT_EQ(FileText(*m_Files, kSettingsFile), withBuild);
}

// A tree saved through the core's file system without one of the definitions objects.
void WriteTreeWithout(const std::string& missing)
{
    auto map = CHierarchy::Create(true);
    std::shared_ptr<CHierarchyObject> root = map->CreateObjectEx("BuildSystemConfiguration", "CHierarchyRoot", nullptr);
    ASSERT_TRUE(root);
    if (missing != "ResourcesSetsDefinitons")
        root->CreateChild("CBuildSettings_ResSetDefinitions", "ResourcesSetsDefinitons");
    if (missing != "BuildsDefinitons") {
        std::shared_ptr<CHierarchyObject> builds =
            root->CreateChild("CBuildSettings_BuildDefinitions", "BuildsDefinitons");
        builds->CreateChild("CBuildSettings_Build", "release");
    }
    ASSERT_TRUE(map->SaveSourceFile(kSettingsFile, CMemoryFileSystem::kDataFolder));
    map->Clear();
}

TEST_F(BuildSystemTest, AFileWithoutTheBuildsDefinitionsGivesNoBuild)
{
    SetStartupProject(kProject);
    WriteTreeWithout("BuildsDefinitons");
    CBuildSystem system;
    ASSERT_TRUE(system.GetBuildSettings());
    EXPECT_FALSE(system.GetBuild("release"));
    EXPECT_FALSE(system.GetBuild("default_pc"));
}

TEST_F(BuildSystemTest, AFileWithoutTheSetsDefinitionsFindsBuildsButMakesNone)
{
    SetStartupProject(kProject);
    WriteTreeWithout("ResourcesSetsDefinitons");
    CBuildSystem system;
    EXPECT_TRUE(system.GetBuild("release"));
    const Names shape = TreeShape(*system.GetBuildSettings());
    EXPECT_FALSE(system.GetBuild("default_pc"));
    EXPECT_EQ(TreeShape(*system.GetBuildSettings()), shape);
}

TEST_F(BuildSystemTest, DestroyingTheSystemClearsItsTree)
{
    SetStartupProject(kProject);
    std::shared_ptr<IHierarchy> settings;
    std::weak_ptr<CBuildSettings_Build> build;
    {
        CBuildSystem system;
        settings = system.GetBuildSettings();
        build = system.GetBuild("default_pc");
        ASSERT_FALSE(build.expired());
    }
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->HasRoot());
    EXPECT_TRUE(build.expired());
}

TEST_F(BuildSystemTest, TheEngineCoreMakesANewSystemOnEachCall)
{
    SetStartupProject(kProject);
    MeskFactories().m_CreateBuildSystem = [] { return std::make_shared<CBuildSystem>(); };
    std::shared_ptr<CBuildSystem> first = m_Core.CreateBuildSystem();
    std::shared_ptr<CBuildSystem> second = m_Core.CreateBuildSystem();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetBuildSettings(), second->GetBuildSettings());
}

} // namespace
} // namespace Kelvo::Test
