// Engine creation with a named build, on a real file system in a temporary
// folder: the build settings, the map files and the engine's own services
// are installed as the program installs them.
#include "core/engine/EngineServices.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/MapFileServices.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/hierarchy/IHierarchy.h"
#include "resources/build/BuildSettingsInstall.h"
#include "resources/build/BuildSettingsBuild.h"
#include "resources/build/BuildSystem.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

class BuildEngineCreation : public ::testing::Test
{
protected:
    BuildEngineCreation()
    {
        InstallEngineServices();
        InstallMapFileServices();
        InstallBuildSettings();
        m_Folder.Write("Game/project_test.meskproject", "<?xml version=\"1.0\"?>\n<HIERARCHY/>\n");
        m_Folder.Write("engine.mesk", "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n"
                                      "<OPTION NAME=\"FileSystem.NoPacks\">1</OPTION>\n</CONFIGURATION>\n");
    }
    ~BuildEngineCreation() override
    {
        DestroyMeskEngine();
        ClearInstalledSlots();
        MeskServices() = SMeskServices();
    }

    SMeskEngineRecord Record(const char* build)
    {
        SMeskEngineRecord record;
        record.m_Host = &m_Host;
        record.m_ConfigFileName = m_ConfigBase.c_str();
        record.m_RootPaths = m_RootPath.c_str();
        record.m_BuildName = build;
        return record;
    }

    TempFolder m_Folder;
    WindowlessHost m_Host;
    std::string m_ConfigBase = m_Folder / "engine";
    std::string m_RootPath = m_Folder / "Game";
};

TEST_F(BuildEngineCreation, ANamedDefaultBuildFillsTheLoadInformationAndWritesTheSettingsFile)
{
    SMeskEngineRecord record = Record("default_mac");
    record.m_DeviceName = "macosx";
    IMesk* core = CreateMeskEngine(record);
    ASSERT_NE(core, nullptr);
    std::shared_ptr<ILoadInfo> loadInfo = core->GetLoadInfo();
    ASSERT_TRUE(loadInfo);
    EXPECT_TRUE(loadInfo->IsLoaded());
    EXPECT_EQ(loadInfo->GetPackages(), Names{"Game"});
    EXPECT_EQ(loadInfo->GetLocalizedPackages(), Names{"Game_en"});
    EXPECT_EQ(loadInfo->GetFontDescription(), "fonts.meskfont");
    EXPECT_EQ(loadInfo->GetTextFiles(), Names{"text.xml"});
    EXPECT_EQ(loadInfo->GetVideoExtension(), "webm");
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "Game/project_test.kelvobuilds"));
}

TEST_F(BuildEngineCreation, WithoutABuildNameOrWithAnUnknownOneNothingIsLoaded)
{
    for (const char* build : {static_cast<const char*>(nullptr), "nightly"}) {
        IMesk* core = CreateMeskEngine(Record(build));
        ASSERT_NE(core, nullptr);
        ASSERT_TRUE(core->GetLoadInfo());
        EXPECT_FALSE(core->GetLoadInfo()->IsLoaded()) << (build ? build : "none");
        EXPECT_TRUE(core->GetLoadInfo()->GetPackages().empty());
        DestroyMeskEngine();
    }
    // Only a named build makes a build system, which writes the file.
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "Game/project_test.kelvobuilds"));
}

// The developer keeps the settings in a sub-folder of the data: a build made
// and saved there is read again after a restart, and no second copy goes to
// the data folder's top.
TEST_F(BuildEngineCreation, SettingsKeptInASubFolderAreSavedWhereTheyLie)
{
    ASSERT_TRUE(CreateMeskEngine(Record("default_mac")));
    DestroyMeskEngine();
    const std::string top = m_Folder / "Game/project_test.kelvobuilds";
    const std::string kept = m_Folder / "Game/settings/project_test.kelvobuilds";
    std::filesystem::create_directories(m_Folder / "Game/settings");
    std::filesystem::rename(top, kept);

    ASSERT_TRUE(CreateMeskEngine(Record(nullptr)));
    {
        CBuildSystem system;
        ASSERT_TRUE(system.GetBuildSettings());
        ASSERT_TRUE(system.GetBuild("default_win"));
        system.SaveBuildSettings();
    }
    DestroyMeskEngine();
    EXPECT_FALSE(std::filesystem::exists(top));

    ASSERT_TRUE(CreateMeskEngine(Record(nullptr)));
    CBuildSystem system;
    std::shared_ptr<IHierarchy> settings = system.GetBuildSettings();
    ASSERT_TRUE(settings && settings->GetRoot());
    std::shared_ptr<CHierarchyObject> builds = settings->GetRoot()->FindChild("BuildsDefinitons");
    ASSERT_TRUE(builds);
    EXPECT_TRUE(builds->FindChild("default_win")) << "the restart reads the saved build";
}

// The settings file cut at every length, read by a new build system: a tree
// without its builds gives no build, one without its resources sets makes
// none, and a build read or made is the one asked for; a folder in the way of
// the file leaves the defaults in memory.
TEST_F(BuildEngineCreation, ASettingsFileCutAtAnyLengthGivesTheBuildOrNone)
{
    ASSERT_TRUE(CreateMeskEngine(Record("default_mac")));
    const std::string file = m_Folder / "Game/project_test.kelvobuilds";
    const std::string whole = TempFolder::Read(file);
    ASSERT_FALSE(whole.empty());
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(::testing::Message() << "cut at " << length << " of " << whole.size());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
        CBuildSystem system;
        std::shared_ptr<IHierarchy> settings = system.GetBuildSettings();
        ASSERT_TRUE(settings);
        std::shared_ptr<CHierarchyObject> root = settings->GetRoot();
        std::shared_ptr<CHierarchyObject> builds = root ? root->FindChild("BuildsDefinitons") : nullptr;
        std::shared_ptr<CHierarchyObject> sets = root ? root->FindChild("ResourcesSetsDefinitons") : nullptr;
        const bool stored = builds && builds->FindChild("default_mac");
        std::shared_ptr<CBuildSettings_Build> build = system.GetBuild("default_mac");
        ASSERT_EQ(static_cast<bool>(build), builds && (stored || sets));
        if (build) {
            EXPECT_EQ(build->GetName(), "default_mac");
        }
    }
    DestroyMeskEngine();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file + "/inside");
    IMesk* core = CreateMeskEngine(Record("default_mac"));
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->GetLoadInfo()->IsLoaded());
    EXPECT_EQ(core->GetLoadInfo()->GetVideoExtension(), "webm");
    EXPECT_TRUE(std::filesystem::is_directory(file + "/inside"));
}

} // namespace
} // namespace Kelvo::Test
