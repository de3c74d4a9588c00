// The resource report manager as engine creation makes it, over the engine's
// own file system in a temporary folder: its reports, and the packages that
// the package builder packs by asking it.
#include "core/base/Paths.h"
#include "core/base/TextConversions.h"
#include "core/base/Utf8.h"
#include "core/engine/EngineServices.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/PackageLoader.h"
#include "core/hierarchy/MapFileServices.h"
#include "resources/info/ResourceInformationInstall.h"
#include "resources/info/ResourceInformationManager.h"
#include "tests/resources/info/ResourceReportTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/OwnProgramFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowlessHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace Kelvo::Test {
namespace {

using EntryNames = std::set<std::string>;

class ResourceReportEngine : public ::testing::Test
{
protected:
    ResourceReportEngine()
    {
        InstallEngineServices();
        InstallMapFileServices();
        InstallResourceInformation();
        EnsureStandIns();
        m_Folder.Write("engine.mesk", "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n"
                                      "<OPTION NAME=\"FileSystem.NoPacks\">1</OPTION>\n</CONFIGURATION>\n");
        for (const char* name : {"Game/door.snd", "Game/voice_01.snd", "Game/spare.snd", "Game/music/theme.ogg",
                                 "Game/music/bonus.ogg", "Game/images/tree.png", "Game/images/spare.png",
                                 "Game/images/\xC3\x84rger.png"}) // "Ärger.png"
            m_Folder.Write(name, "bytes");
        // The texture scan writes its keys lower-cased in every letter.
        m_Folder.Write("Game/usedtextures.dump",
                       "<used><texture name=\"Tree.PNG\"/><texture name=\"\xC3\xA4rger.png\"/></used>");
    }
    ~ResourceReportEngine() override
    {
        DestroyMeskEngine();
        ClearInstalledSlots();
        MeskServices() = SMeskServices();
    }

    IMesk* Create()
    {
        SMeskEngineRecord record;
        record.m_Host = &m_Host;
        record.m_ConfigFileName = m_ConfigBase.c_str();
        record.m_RootPaths = m_RootPath.c_str();
        return CreateMeskEngine(record);
    }

    // The maps are written once the engine's classes stand, and the file
    // system is told of them.
    void WriteMaps(IMesk& core)
    {
        WriteBytes("Game/level.meskmap", SceneFile({{{"voice_01", ""}, {"", "door.snd"}}, {}}));
        WriteBytes("Game/Game.meskproject",
                   ProjectFile({"level.meskmap"}, {{"theme.ogg", false}, {"bonus.ogg", true}}, false, {}));
        core.GetFileSystem()->RebuildFileMap(nullptr);
    }

    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_FALSE(bytes.empty()) << name;
        m_Folder.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // The entries of the data folder's package, lower-cased.
    EntryNames PackedNames()
    {
        FileMap entries;
        for (EPackageMode mode : {EPackageMode::Scrambled, EPackageMode::Plain}) {
            auto loader = std::make_shared<CPackageLoader>(m_RootPath, mode);
            if (loader->Load(entries, false))
                break;
        }
        EntryNames names;
        for (const auto& entry : entries)
            names.insert(ToLowerAscii(entry.first));
        return names;
    }

    TempFolder m_Folder;
    WindowlessHost m_Host;
    std::string m_ConfigBase = m_Folder / "engine";
    std::string m_RootPath = m_Folder / "Game";
};

TEST_F(ResourceReportEngine, CreationMakesTheManagerWhoseReportsLandBesideTheProgram)
{
    IMesk* core = Create();
    ASSERT_NE(core, nullptr);
    const auto manager = std::dynamic_pointer_cast<CResourceInformationManager>(core->GetResourceInformationManager());
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->IsResourceKnown("door.snd"));
    WriteMaps(*core);

    manager->CollectAllHierarchyResources("Game.meskproject");

    // A relative folder lies beside the program.
    const std::filesystem::path dumps = std::filesystem::path(WideToUtf8(GetExecutableFolder())) / "dumps";
    std::stringstream sounds;
    sounds << std::ifstream(dumps / "usedSoundsAndMusic.html", std::ios::binary).rdbuf();
    std::error_code ignored;
    for (const char* name : {"hoItems.html", "missingTexts.html", "usedSoundsAndMusic.html", "usedTexts.xml"}) {
        EXPECT_TRUE(std::filesystem::exists(dumps / name)) << name;
        std::filesystem::remove(dumps / name, ignored);
    }
    std::filesystem::remove(dumps, ignored);
    EXPECT_EQ(sounds.str(), "<h3>Used sounds and music</h3>door.snd</br>theme.ogg</br>voice_01.snd</br>");
}

// Each report that cannot be written is skipped and the others are still
// written; a spreadsheet that cannot be written ends the run, the reports
// before it written. The report folder lies beside the program, so the case
// runs again from a program folder of its own.
TEST_F(ResourceReportEngine, AReportThatCannotBeWrittenIsSkippedAndTheOthersAreWritten)
{
    std::unique_ptr<COwnProgramFolder> own;
    if (!IsInFreshProcess()) {
        own = std::make_unique<COwnProgramFolder>();
        ASSERT_FALSE(own->Program().empty()) << "the test program cannot be linked into a folder of its own";
    }
    if (RanInFreshProcess(own ? own->Program() : std::string()))
        return;

    const std::vector<std::string> reports = {"hoItems.html", "missingTexts.html", "usedSoundsAndMusic.html",
                                              "usedTexts.xml"};
    enum EObstacle
    {
        FILE_IN_THE_WAY,
        FOLDER_IN_THE_WAY,
        IMMUTABLE,
    };
    struct SCase
    {
        const char* m_What;
        const char* m_Blocked; // below the program's folder
        EObstacle m_Obstacle;
        std::vector<std::string> m_Written;
    };
    const SCase cases[] = {
        {"the report folder is a file", "dumps", FILE_IN_THE_WAY, {}},
        {"the report folder is immutable", "dumps", IMMUTABLE, {}},
        {"a folder in the way of the item table", "dumps/hoItems.html", FOLDER_IN_THE_WAY,
         {"missingTexts.html", "usedSoundsAndMusic.html", "usedTexts.xml"}},
        {"an immutable missing-texts page", "dumps/missingTexts.html", IMMUTABLE,
         {"hoItems.html", "usedSoundsAndMusic.html", "usedTexts.xml"}},
        {"a folder in the way of the spreadsheet", "dumps/usedTexts.xml", FOLDER_IN_THE_WAY,
         {"hoItems.html", "missingTexts.html", "usedSoundsAndMusic.html"}},
    };
    const std::filesystem::path dumps = std::filesystem::path(WideToUtf8(GetExecutableFolder())) / "dumps";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_What);
        std::error_code ignored;
        std::filesystem::remove_all(dumps, ignored);
        const std::filesystem::path blocked = dumps.parent_path() / c.m_Blocked;
        std::filesystem::create_directories(dumps);
        if (c.m_Obstacle == FILE_IN_THE_WAY) {
            std::filesystem::remove(blocked);
            std::ofstream(blocked) << "kept";
        } else if (c.m_Obstacle == FOLDER_IN_THE_WAY) {
            std::filesystem::create_directories(blocked);
        } else if (blocked != dumps) {
            std::ofstream(blocked) << "kept";
        }
        std::optional<CImmutableFile> immutable;
        if (c.m_Obstacle == IMMUTABLE && !HoldImmutableForRow(immutable, blocked.string(), c.m_What))
            continue;
        IMesk* core = Create();
        ASSERT_NE(core, nullptr);
        WriteMaps(*core);
        core->GetResourceInformationManager()->CollectAllHierarchyResources("Game.meskproject");
        DestroyMeskEngine();
        immutable.reset();

        for (const std::string& report : reports) {
            const std::filesystem::path path = dumps / report;
            const bool expected = std::find(c.m_Written.begin(), c.m_Written.end(), report) != c.m_Written.end();
            const bool written = std::filesystem::is_regular_file(path) && std::filesystem::file_size(path) > 0 &&
                                 TempFolder::Read(path.string()) != "kept";
            EXPECT_EQ(written, expected) << report;
        }
        if (std::filesystem::is_regular_file(blocked)) {
            EXPECT_EQ(TempFolder::Read(blocked.string()), "kept") << "what stood in the way is kept";
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dumps, ignored);
}

TEST_F(ResourceReportEngine, PackagesHoldTheResourcesTheManagerKnows)
{
    struct SCase
    {
        const char* m_Name;
        bool m_Collect;
        EntryNames m_Packed;
    };
    // The project file ships whatever the manager knows.
    const SCase cases[] = {
        {"nothing known", false, {"game.meskproject"}},
        {"the project and its textures known",
         true,
         {"game.meskproject", "door.snd", "voice_01.snd", "theme.ogg", "tree.png", "\xC3\x84rger.png"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        IMesk* core = Create();
        ASSERT_NE(core, nullptr);
        WriteMaps(*core);
        const std::shared_ptr<IResourceInformationManager> manager = core->GetResourceInformationManager();
        ASSERT_TRUE(manager);
        if (c.m_Collect) {
            manager->CollectHierarchyResources("Game.meskproject", false, false, false);
            manager->LoadUsedTextures("Game.meskresources");
        }

        EXPECT_TRUE(core->GetFileSystem()->BuildPackages("", true, false, false));

        EXPECT_EQ(PackedNames(), c.m_Packed);
        std::filesystem::remove(m_RootPath + ".mes");
        DestroyMeskEngine();
    }
}

} // namespace
} // namespace Kelvo::Test
