#include "core/filesystem/FileSystem.h"
#include "core/filesystem/FileReplacement.h"
#include "core/filesystem/PackageCreator.h"
#include "core/filesystem/FileStream.h"
#include "tests/support/TempFolder.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "core/base/Log.h"
#include "core/base/Paths.h"
#include "core/base/Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Kelvo {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

class FileSystemTest : public ::testing::Test
{
protected:
    FileSystemTest() { Config("FileSystem.RootPaths", m_Folder / "Game"); }

    void Config(const std::string& key, const std::string& value) { m_Host->m_Config->m_Values[key] = value; }

    // Writes the package folder + ".mes" below the test folder with the files given.
    void Package(const std::string& folder, const Files& files)
    {
        CPackageCreator creator(m_Host->m_Mode);
        for (const auto& [name, bytes] : files) {
            auto info = std::make_shared<CPackageFileInfo>();
            info->m_SourcePath = m_Folder.Write("sources/" + folder + "/" + name, bytes);
            info->m_Record = {name, 0, static_cast<uint32_t>(bytes.size())};
            creator.AddEntry(info);
        }
        ASSERT_TRUE(creator.WriteIndexed(m_Folder / (folder + ".mes")));
    }

    CFileSystem& Start(bool requirePackages = false, bool lowResources = false, bool expected = true)
    {
        m_FileSystem = std::make_unique<CFileSystem>(m_Host);
        EXPECT_EQ(m_FileSystem->Initialize(requirePackages, lowResources), expected);
        return *m_FileSystem;
    }

    std::string Read(const std::string& name, bool inMemory = false)
    {
        std::shared_ptr<IStreamReader> stream = m_FileSystem->OpenFileEx(name, inMemory);
        if (!stream)
            return "<none>";
        std::string bytes(stream->GetSize(), '\0');
        bytes.resize(static_cast<size_t>(std::max(0, stream->Read(bytes.data(), static_cast<int>(bytes.size())))));
        return bytes;
    }

    // The tests choose languages themselves.
    Kelvo::Test::ScopedEnv m_All{"LC_ALL", std::nullopt};
    Kelvo::Test::ScopedEnv m_Messages{"LC_MESSAGES", std::nullopt};
    Kelvo::Test::ScopedEnv m_Lang{"LANG", std::nullopt};
    Kelvo::Test::TempFolder m_Folder;
    std::shared_ptr<Kelvo::Test::CTestFileSystemHost> m_Host = std::make_shared<Kelvo::Test::CTestFileSystemHost>();
    std::unique_ptr<CFileSystem> m_FileSystem;
};

TEST_F(FileSystemTest, VariantsAreMountedInOrderAndLooseFilesWin)
{
    Config("CURRENT_LANGUAGE", "de");
    Package("Game", {{"a.png", "Game.mes"}, {"which.txt", "Game.mes"}, {"g.txt", "main"}});
    Package("Game_hires", {{"a.png", "Game_hires.mes"}, {"which.txt", "Game_hires.mes"}});
    Package("Game_de", {{"a.png", "Game_de.mes"}, {"which.txt", "Game_de.mes"}});
    Package("Game_hires_de", {{"which.txt", "Game_hires_de.mes"}});
    m_Folder.Write("Game/a.png", "Game/");
    m_Folder.Write("Game/sub/deep/b.png", "deep");
    m_Folder.Write("Game_de/a.png", "Game_de/");

    CFileSystem& fs = Start(true);
    std::vector<std::string> folders;
    fs.GetDataFolders(folders);
    EXPECT_EQ(folders, (std::vector<std::string>{m_Folder / "Game", m_Folder / "Game_hires", m_Folder / "Game_de",
                                                 m_Folder / "Game_hires_de"}));
    EXPECT_EQ(fs.GetLanguage(), "de");
    EXPECT_EQ(Read("which.txt"), "Game_hires_de.mes");
    EXPECT_EQ(Read("g.txt"), "main");
    EXPECT_EQ(Read("a.png"), "Game_de/");
    EXPECT_EQ(Read("b.png"), "deep");
    EXPECT_EQ(fs.GetSourceFolder("a.png"), m_Folder / "Game_de");
    EXPECT_TRUE(fs.IsLanguageFile("a.png"));
    EXPECT_FALSE(fs.IsLanguageFile("b.png"));
    EXPECT_EQ(fs.GetSourceFolder("which.txt"), "");
    EXPECT_EQ(fs.GetFileSize("a.png"), 8u);
    EXPECT_EQ(fs.GetFileLocation("a.png"), m_Folder / "Game_de/a.png");
    EXPECT_EQ(fs.GetFileLocation("which.txt"), "which.txt");

    // Without the language's loose file the one in Game/ wins over every package.
    std::filesystem::remove(m_Folder / "Game_de/a.png");
    fs.RebuildFileMap(nullptr);
    EXPECT_EQ(Read("a.png"), "Game/");
    std::filesystem::remove(m_Folder / "Game/a.png");
    fs.RebuildFileMap(nullptr);
    EXPECT_EQ(Read("a.png"), "Game_de.mes");
}

TEST_F(FileSystemTest, LooseFilesWinByDepthFirstThenByFolderOrder)
{
    // The walk takes all data folders first, then all their subfolders, and
    // so on: a deeper copy wins over a shallower one in any variant.
    Config("CURRENT_LANGUAGE", "de");
    m_Folder.Write("Game_de/x.txt", "x");
    struct Case { const char* name; std::vector<std::string> copies; const char* winner; };
    const Case cases[] = {
        {"top.txt", {"Game", "Game_de"}, "Game_de"},
        {"a.txt", {"Game/sub", "Game_de"}, "Game/sub"},
        {"b.txt", {"Game_de/sub", "Game/sub"}, "Game_de/sub"},
        {"c.txt", {"Game/sub", "Game_de/sub/deeper"}, "Game_de/sub/deeper"},
        {"d.txt", {"Game/sub/deeper", "Game_hires_de/sub"}, "Game/sub/deeper"},
    };
    for (const Case& c : cases)
        for (const std::string& folder : c.copies)
            m_Folder.Write(folder + "/" + c.name, folder);
    CFileSystem& fs = Start();
    ASSERT_EQ(fs.GetLanguage(), "de");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.name), c.winner);
        EXPECT_EQ(fs.GetFileLocation(c.name), m_Folder / (std::string(c.winner) + "/" + c.name));
    }
}

TEST_F(FileSystemTest, LowResourcesUseTheLoresVariant)
{
    CFileSystem& fs = Start(false, true);
    std::vector<std::string> folders;
    fs.GetDataFolders(folders);
    EXPECT_EQ(folders[1], m_Folder / "Game_lores");
    EXPECT_EQ(folders[3], m_Folder / "Game_lores_en");
    EXPECT_TRUE(fs.IsLowResources());
}

TEST_F(FileSystemTest, RequiredPackages)
{
    Config("CURRENT_LANGUAGE", "de");
    m_Folder.Write("Game_de/x.txt", "x"); // makes de available
    Package("Game", {{"a.txt", "a"}});

    Start(true, false, false); // Game_de.mes is missing
    EXPECT_EQ(m_Host->m_FailureText, "no_packs");

    m_Host->m_FailureText.clear();
    Package("Game_de", {{"b.txt", "b"}}); // Game_hires.mes stays missing, which is fine
    CFileSystem& fs = Start(true);
    EXPECT_EQ(m_Host->m_FailureText, "");
    EXPECT_TRUE(fs.FileExists("b.txt"));

    // Without the requirement a missing package is no failure.
    std::filesystem::remove(m_Folder / "Game_de.mes");
    Start(false);
    EXPECT_EQ(m_Host->m_FailureText, "");
}

TEST_F(FileSystemTest, NoPacksSkipsMountingAndItsCheck)
{
    Config("FileSystem.NoPacks", "1");
    Package("Game", {{"packed.txt", "p"}});
    m_Folder.Write("Game/loose.txt", "l");
    CFileSystem& fs = Start(true);
    EXPECT_TRUE(fs.FileExists("loose.txt"));
    EXPECT_FALSE(fs.FileExists("packed.txt"));
    EXPECT_EQ(m_Host->m_FailureText, "");
}

TEST_F(FileSystemTest, OnlyPacksIgnoresLooseFiles)
{
    Config("FileSystem.OnlyPacks", "1");
    Package("Game", {{"packed.txt", "p"}});
    m_Folder.Write("Game/loose.txt", "l");
    // Only packages also means the language's package is required.
    Start(false, false, false);
    EXPECT_EQ(m_Host->m_FailureText, "no_packs");
    Package("Game_en", {{"english.txt", "e"}});
    CFileSystem& fs = Start(false);
    EXPECT_TRUE(fs.FileExists("packed.txt"));
    EXPECT_TRUE(fs.FileExists("english.txt"));
    EXPECT_FALSE(fs.FileExists("loose.txt"));
}

TEST_F(FileSystemTest, LanguageChoice)
{
    struct Case { std::vector<std::string> installed; const char* configured; const char* system; const char* chosen; };
    const Case cases[] = {
        {{"en", "pl"}, "PL", nullptr, "pl"},
        {{"de", "fr"}, "PL", nullptr, "de"},
        {{}, nullptr, nullptr, "en"},
        {{"fr"}, nullptr, nullptr, "fr"},
        {{"de", "en", "fr"}, nullptr, nullptr, "en"},
        // The user's locale never chooses: only the configuration does.
        {{"de", "en", "fr"}, nullptr, "fr_FR.UTF-8", "en"},
        {{"de", "fr"}, "PL", "fr_FR.UTF-8", "de"},
        {{"de", "en", "fr"}, "de", "fr_FR.UTF-8", "de"},
        {{"de", "en"}, nullptr, "pl_PL.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Kelvo::Test::TempFolder folder;
        for (const std::string& code : c.installed)
            folder.Write("Game_" + code + "/x.txt", "x");
        folder.Write("Game/x.txt", "x");
        Config("FileSystem.RootPaths", folder / "Game");
        Config("CURRENT_LANGUAGE", c.configured ? c.configured : "");
        Kelvo::Test::ScopedEnv language("LANG", c.system ? std::optional<std::string>(c.system) : std::nullopt);
        CFileSystem& fs = Start();
        EXPECT_EQ(fs.GetLanguage(), c.chosen);
        EXPECT_EQ(fs.GetLanguageCount(), static_cast<int>(c.installed.size()));
    }
}

TEST_F(FileSystemTest, LanguagesFromPackagesFoldersAndGameVariables)
{
    m_Folder.Write("Game_DE/x.txt", "x");
    Package("Game_fr", {{"y.txt", "y"}});
    m_Folder.Write("Game_hires/x.txt", "x"); // not a language
    m_Folder.Write("Game_it.txt", "x");      // neither
    CFileSystem& fs = Start();
    std::vector<std::string> languages;
    for (int i = 0; i < fs.GetLanguageCount(); ++i)
        languages.push_back(fs.GetLanguageAt(i));
    std::sort(languages.begin(), languages.end());
    EXPECT_EQ(languages, (std::vector<std::string>{"de", "fr"}));
    EXPECT_EQ(fs.GetLanguageAt(99), fs.GetLanguageAt(1));

    const std::string json = m_Folder.Write("game.json", R"({"languages": "pl, cs,en"})");
    m_Host->m_JSON = std::make_shared<CJSONManager>(nullptr, json);
    CFileSystem& listed = Start();
    EXPECT_EQ(listed.GetLanguageCount(), 3);
    EXPECT_EQ(listed.GetLanguageAt(1), "cs");
    EXPECT_EQ(listed.GetLanguage(), "en");
}

TEST_F(FileSystemTest, NamesIgnoreCaseAndUnmappedOnesNeverClimbOut)
{
    m_Folder.Write("Game/photo.png", "photo");
    m_Folder.Write("Game/Folder/Inner.PNG", "inner");
    m_Folder.Write("secret", "secret");
    CFileSystem& fs = Start();
    EXPECT_TRUE(fs.FileExists("Photo.PNG"));
    EXPECT_EQ(Read("Photo.PNG"), "photo");
    // Names with folders miss the map and are disk paths from the game's folder, not the data folders'.
    EXPECT_FALSE(fs.FileExists("folder/inner.png"));
    EXPECT_EQ(Read("Folder/Inner.PNG"), "<none>");
    for (const std::string& name : {std::string("../secret"), std::string("Folder/../../secret"),
                                    m_Folder / "secret", std::string("/etc/passwd"), std::string("\\etc\\passwd"),
                                    std::string("C:/secret"), std::string("program_data:../x")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Read(name), "<none>");
    }
}

TEST_F(FileSystemTest, UnmappedNamesOpenFromTheGamesFolder)
{
    // Relative disk paths lie in the game's folder, the executable's own.
    Kelvo::Test::TempFolder game(WideToUtf8(GetExecutableFolder()));
    const std::string below = std::filesystem::path(game.Path()).filename().string();
    game.Write("profile/profiles.lst", "profiles");
    game.Write("achievements.dat", "achievements");
    m_Folder.Write("Game/a.txt", "a");
    CFileSystem& fs = Start();
    EXPECT_EQ(Read(below + "/profile/profiles.lst"), "profiles");
    EXPECT_EQ(Read(below + "\\profile\\profiles.lst"), "profiles");
    EXPECT_EQ(Read(below + "/achievements.dat"), "achievements");
    EXPECT_FALSE(fs.FileExists(below + "/achievements.dat"));
    for (const std::string& name : {below + "/missing.dat", below + "/profile/../../" + below + "/achievements.dat",
                                    game / "achievements.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Read(name), "<none>");
    }
}

TEST_F(FileSystemTest, LanguageCodesAreOnePlainFolderName)
{
    // A code that climbed out of its folder would map files from anywhere.
    const std::string climbing = "de/../../outside";
    m_Folder.Write("outside/secret.txt", "secret");
    m_Folder.Write("inner/Game/a.txt", "a");
    m_Folder.Write("inner/Game_de/x.txt", "x");
    m_Folder.Write("inner/Game_../x.txt", "x"); // a folder named so gives the code ".."
    Config("FileSystem.RootPaths", m_Folder / "inner/Game");
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });

    struct Case { const char* what; const char* json; std::vector<std::string> languages; };
    const Case cases[] = {
        {"folders", nullptr, {"de"}},
        {"game variables", "{\"languages\": \"de/../../outside\"}", {}},
        {"game variables among others", "{\"languages\": \"en, de/../../outside, fr_CA, pt-BR\"}",
         {"en", "fr_CA", "pt-BR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Host->m_JSON = c.json ? std::make_shared<CJSONManager>(nullptr, m_Folder.Write("game.json", c.json)) : nullptr;
        Config("CURRENT_LANGUAGE", climbing);
        CFileSystem& fs = Start();
        std::vector<std::string> languages;
        for (int i = 0; i < fs.GetLanguageCount(); ++i)
            languages.push_back(fs.GetLanguageAt(i));
        std::sort(languages.begin(), languages.end());
        EXPECT_EQ(languages, c.languages);
        EXPECT_NE(fs.GetLanguage(), climbing);
        EXPECT_TRUE(fs.FileExists("a.txt"));
        EXPECT_FALSE(fs.FileExists("secret.txt"));

        // Asked for directly, the code is ignored and the map stays.
        const std::string before = fs.GetLanguage();
        fs.SetLanguage(climbing);
        EXPECT_EQ(fs.GetLanguage(), before);
        EXPECT_FALSE(fs.FileExists("secret.txt"));
    }
    SetLogSink({});
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(climbing) != std::string::npos; }));
}

TEST_F(FileSystemTest, LanguageCodesOfTheLoadInformationAreOnePlainFolderName)
{
    const char* loadInfo = R"(<loadinfo>
        <languages><lang name="de/../../outside" packs="Loc_en"/><lang name="en" packs="Loc_en"/></languages>
        <device name="windows" packages="Base" loc_packages="Loc"/>
    </loadinfo>)";
    m_Folder.Write("inner/Game/a.txt", "a");
    m_Folder.Write("inner/Loc_de/x.txt", "x"); // lets the climbing package path resolve
    Config("FileSystem.RootPaths", m_Folder / "inner/Game");
    Config("CURRENT_LANGUAGE", "de/../../outside");
    Package("inner/Game", {{"loadinfo.xml", loadInfo}});
    Package("inner/Base", {{"base.txt", "base"}});
    Package("inner/Loc_en", {{"english.txt", "en"}});
    Package("outside", {{"secret.txt", "secret"}});
    CFileSystem& fs = Start(true);
    EXPECT_EQ(fs.GetLanguageCount(), 1);
    EXPECT_EQ(fs.GetLanguage(), "en");
    EXPECT_TRUE(fs.FileExists("english.txt"));
    EXPECT_FALSE(fs.FileExists("secret.txt"));
}

TEST_F(FileSystemTest, RootsAreFoundWithCaseIgnored)
{
    m_Folder.Write("GAME/a.txt", "a");
    Package("GAME_EN", {{"b.txt", "b"}});
    Start();
    EXPECT_EQ(Read("a.txt"), "a");
    EXPECT_EQ(Read("b.txt"), "b");
}

TEST_F(FileSystemTest, PackageEntriesOpenStreamedOrInMemory)
{
    Package("Game", {{"a.bin", "0123456789"}});
    m_Folder.Write("Game/loose.txt", "loose");
    CFileSystem& fs = Start();
    std::shared_ptr<IStreamReader> streamed = fs.OpenFileDefault("A.BIN");
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->GetName(), "a.bin");
    std::shared_ptr<IStreamReader> memory = fs.OpenFileEx("A.BIN", true);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->GetName(), "A.BIN");
    EXPECT_EQ(Read("a.bin", true), "0123456789");
    EXPECT_EQ(Read("loose.txt", true), "loose");
    EXPECT_EQ(Read("missing.txt"), "<none>");
}

TEST_F(FileSystemTest, UnmountingDropsThePackagesEntries)
{
    Package("Game", {{"a.txt", "a"}});
    Package("Extra", {{"b.txt", "b"}, {"c.txt", "c"}});
    CFileSystem& fs = Start();
    ASSERT_TRUE(fs.MountPackage(m_Folder / "Extra", true));
    std::shared_ptr<IStreamReader> open = fs.OpenFileDefault("b.txt");
    EXPECT_EQ(fs.GetFileCount(), 3);
    EXPECT_TRUE(fs.UnmountPackage(m_Folder / "Extra"));
    EXPECT_FALSE(fs.UnmountPackage(m_Folder / "Extra"));
    EXPECT_EQ(fs.GetFileCount(), 1);
    EXPECT_FALSE(fs.FileExists("b.txt"));
    // A stream opened before stays readable.
    char byte = 0;
    EXPECT_EQ(open->Read(&byte, 1), 1);
    EXPECT_EQ(byte, 'b');

    bool opened = false;
    EXPECT_TRUE(fs.CheckPackage(m_Folder / "Extra", opened));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(fs.CheckPackage(m_Folder / "None", opened));
    EXPECT_FALSE(opened);
    ASSERT_TRUE(fs.MountPackage(m_Folder / "Extra", false));
    EXPECT_TRUE(fs.DeletePackage(m_Folder / "Extra"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Extra.mes"));
    EXPECT_FALSE(fs.FileExists("c.txt"));
}

TEST_F(FileSystemTest, WritingFollowsTheFlags)
{
    m_Folder.Write("Game/mapped.txt", "old");
    CFileSystem& fs = Start();
    const std::string game = m_Folder / "Game";
    const std::string user = m_Folder / "user";
    struct Case { const char* what; std::string name; std::string folder; uint32_t flags; bool opens; };
    const Case cases[] = {
        {"outside flag into data", "x.txt", game, OPEN_WRITE_OUTSIDE_DATA, false},
        {"outside flag without folder", "x.txt", "", OPEN_WRITE_OUTSIDE_DATA, false},
        {"outside flag onto a mapped name", "mapped.txt", user, OPEN_WRITE_OUTSIDE_DATA, false},
        {"outside flag, mapped name allowed", "mapped.txt", user, OPEN_WRITE_OUTSIDE_DATA | OPEN_WRITE_NOT_DATA, true},
        {"outside folder without flag", "x.txt", user, 0, false},
        {"not-data flag inside", "x.txt", game, OPEN_WRITE_NOT_DATA, false},
        {"no overwrite of a mapped name", "mapped.txt", game, OPEN_WRITE_NO_OVERWRITE, false},
        {"new name without folder", "new.txt", "", 0, false},
        {"name climbing out", "../evil.txt", game, 0, false},
        {"absolute name", "/tmp/evil.txt", game, 0, false},
        {"folder climbing out", "x.txt", game + "/../elsewhere", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fs.OpenForWrite(c.name, c.folder, c.flags) != nullptr, c.opens);
    }
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "evil.txt"));

    // A new file in a data sub-folder is created and mapped.
    {
        std::shared_ptr<IStreamWriter> writer = fs.OpenForWrite("new.txt", game + "/saves", 0);
        ASSERT_TRUE(writer);
        writer->WriteStringData("fresh");
    }
    EXPECT_EQ(fs.GetFileLocation("new.txt"), game + "/saves/new.txt");
    EXPECT_EQ(Read("new.txt"), "fresh");

    // A mapped name is rewritten where it is, or moved with flag 4.
    fs.OpenForWrite("mapped.txt", game + "/other", 0)->WriteStringData("rewritten");
    EXPECT_EQ(fs.GetFileLocation("mapped.txt"), game + "/mapped.txt");
    fs.OpenForWrite("mapped.txt", game + "/other", OPEN_WRITE_MOVE)->WriteStringData("moved");
    EXPECT_EQ(fs.GetFileLocation("mapped.txt"), game + "/other/mapped.txt");
    EXPECT_FALSE(std::filesystem::exists(game + "/mapped.txt"));

    // Appending.
    fs.OpenForWrite("new.txt", game + "/saves", OPEN_WRITE_APPEND)->WriteStringData("+more");
    EXPECT_EQ(Read("new.txt"), "fresh+more");

    // A stale entry is dropped before the rules apply.
    std::filesystem::remove(game + "/saves/new.txt");
    EXPECT_TRUE(fs.OpenForWrite("new.txt", game + "/saves", OPEN_WRITE_NO_OVERWRITE));

    // Outside the data the map is left alone.
    fs.OpenForWrite("profile.sav", user, OPEN_WRITE_OUTSIDE_DATA)->WriteStringData("p");
    EXPECT_FALSE(fs.FileExists("profile.sav"));
    EXPECT_FALSE(fs.OpenForWrite("profile.sav", user, OPEN_WRITE_OUTSIDE_DATA | OPEN_WRITE_NO_OVERWRITE));
}

// A replacing write goes through a temporary file renamed over the target: the
// map follows the disk, so the new name opens at once and the temporary one is gone.
TEST_F(FileSystemTest, AReplacingWriteLeavesTheMapAsTheDiskIs)
{
    m_Folder.Write("Game/kept.txt", "old");
    CFileSystem& fs = Start();
    const std::string game = m_Folder / "Game";
    const std::string fresh = "fresh";
    ASSERT_TRUE(WriteFileReplacing(fs, "new.txt", game + "/saves", fresh.data(), fresh.size(), 0));
    EXPECT_EQ(fs.GetFileLocation("new.txt"), game + "/saves/new.txt");
    EXPECT_EQ(Read("new.txt"), "fresh");
    EXPECT_FALSE(fs.FileExists("new.txt.tmp"));

    const std::string replaced = "replaced";
    ASSERT_TRUE(WriteFileReplacing(fs, "kept.txt", game, replaced.data(), replaced.size(), 0));
    EXPECT_EQ(fs.GetFileLocation("kept.txt"), game + "/kept.txt");
    EXPECT_EQ(Read("kept.txt"), "replaced");
    EXPECT_FALSE(fs.FileExists("kept.txt.tmp"));

    // A rename that fails (a folder stands in the way) takes its temporary file along.
    std::filesystem::create_directories(game + "/blocked.txt/inside");
    EXPECT_FALSE(WriteFileReplacing(fs, "blocked.txt", game, fresh.data(), fresh.size(), 0));
    EXPECT_FALSE(std::filesystem::exists(game + "/blocked.txt.tmp"));

    std::vector<std::string> names;
    fs.ListAllFiles(names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept.txt", "new.txt"}));
}

TEST_F(FileSystemTest, DataFolderTest)
{
    CFileSystem& fs = Start();
    const std::string game = m_Folder / "Game";
    EXPECT_TRUE(fs.IsInDataFolders(game));
    EXPECT_TRUE(fs.IsInDataFolders(game + "/a/b"));
    EXPECT_TRUE(fs.IsInDataFolders(m_Folder / "GAME_hires\\x"));
    EXPECT_FALSE(fs.IsInDataFolders(game + "x"));
    EXPECT_FALSE(fs.IsInDataFolders(game + "/../x"));
    EXPECT_FALSE(fs.IsInDataFolders(m_Folder.Path()));
    EXPECT_TRUE(fs.EnsureDirectory(game + "/made/deep"));
    EXPECT_TRUE(std::filesystem::is_directory(game + "/made/deep"));
    EXPECT_FALSE(fs.EnsureDirectory(m_Folder / "elsewhere"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "elsewhere"));
}

TEST_F(FileSystemTest, Searches)
{
    m_Folder.Write("Game/Music.OGG", "12345");
    m_Folder.Write("Game/voice.ogg", "12");
    m_Folder.Write("Game/archive.tar.gz", "1");
    m_Folder.Write("Game/noextension", "1");
    CFileSystem& fs = Start();

    std::vector<SFileSearchResult> found = {{"kept", 1}};
    fs.FindFilesByExtension({"OGG", "ogg"}, found, false);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].name, "music.ogg");
    EXPECT_EQ(found[1].size, 5u);
    EXPECT_EQ(found[2].name, "voice.ogg");
    fs.FindFilesByExtension({"gz"}, found, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "archive.tar.gz");
    fs.FindFilesByExtension({"tar.gz"}, found, true);
    EXPECT_TRUE(found.empty());

    fs.FindFiles("*o*.ogg", found, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "voice.ogg");

    std::vector<std::string> all;
    fs.ListAllFiles(all);
    EXPECT_EQ(all, (std::vector<std::string>{"archive.tar.gz", "Music.OGG", "noextension", "voice.ogg"}));
}

TEST_F(FileSystemTest, DuplicatesAreReported)
{
    m_Folder.Write("Game/a.png", "1");
    m_Folder.Write("Game_hires/a.png", "2");
    CFileSystem& fs = Start();
    const std::string reportPath = m_Folder / "report.html";
    {
        auto report = std::make_shared<CStreamWriter>(reportPath);
        ASSERT_TRUE(report->Open(kFileModeWrite));
        fs.RebuildFileMap(report);
    }
    std::ifstream in(reportPath);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "<h3>Duplicated files</h3><b>a.png</b>: " + (m_Folder / "Game_hires") + "\\a.png, " +
                        (m_Folder / "Game/a.png") + "</br>");
}

TEST_F(FileSystemTest, ProjectFileChoice)
{
    struct Case { std::vector<std::string> files; const char* project; };
    const Case cases[] = {
        {{"other.meskproject", "game.meskbinproj", "vorlenta.meskproject"}, "game.meskbinproj"},
        {{"vorlenta.meskproject", "vorlenta.meskbinproj"}, "vorlenta.meskbinproj"},
        {{"b.meskproject", "a.meskbinproj"}, "a.meskbinproj"},
        {{"readme.txt"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        Kelvo::Test::TempFolder folder;
        for (const std::string& file : c.files)
            folder.Write("Game/" + file, "p");
        Config("FileSystem.RootPaths", folder / "Game");
        EXPECT_EQ(Start().GetProjectFileName(), c.project);
    }
}

TEST_F(FileSystemTest, AutomaticRefreshFindsNewFiles)
{
    m_Folder.Write("Game/a.txt", "a");
    CFileSystem& fs = Start();
    m_Folder.Write("Game/late.txt", "late");
    EXPECT_FALSE(fs.FileExists("late.txt"));
    fs.SetAutoRefresh(true);
    EXPECT_TRUE(fs.FileExists("late.txt"));

    Config("FileSystem.AutoRefreshMap", "1");
    CFileSystem& configured = Start();
    m_Folder.Write("Game/later.txt", "later");
    EXPECT_EQ(Read("later.txt"), "later");
    (void)configured;
}

TEST_F(FileSystemTest, FolderLinkedIntoItselfIsWalkedOnce)
{
    m_Folder.Write("Game/sub/a.txt", "a");
    std::filesystem::create_directory_symlink(m_Folder / "Game", m_Folder / "Game/sub/loop");
    CFileSystem& fs = Start();
    EXPECT_TRUE(fs.FileExists("a.txt"));
}

TEST_F(FileSystemTest, CopiesAndRenames)
{
    Package("Game", {{"packed.txt", "packed bytes"}});
    m_Folder.Write("Game/empty.txt", "");
    CFileSystem& fs = Start();
    EXPECT_TRUE(fs.CopyFileTo("packed.txt", m_Folder / "copy.txt"));
    EXPECT_EQ(std::filesystem::file_size(m_Folder / "copy.txt"), 12u);
    EXPECT_TRUE(fs.CopyFileTo("empty.txt", m_Folder / "empty_copy.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "empty_copy.txt"));
    EXPECT_FALSE(fs.CopyFileTo("missing.txt", m_Folder / "x.txt"));
    EXPECT_FALSE(fs.CopyFileTo("packed.txt", m_Folder / "no/folder/x.txt"));

    EXPECT_TRUE(fs.CopyPackage(m_Folder / "Game", m_Folder / "Copy"));
    EXPECT_TRUE(fs.RenamePackage(m_Folder / "Copy", m_Folder / "Renamed"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "Renamed.mes"));
    EXPECT_TRUE(fs.DeleteFile(m_Folder / "", "Renamed.mes"));
    EXPECT_FALSE(fs.DeleteFile(m_Folder / "", "Renamed.mes"));

    Kelvo::Test::ScopedEnv home("HOME", m_Folder.Path());
    Kelvo::Test::ScopedEnv desktop("XDG_DESKTOP_DIR", m_Folder / "Desktop");
    fs.CreateDirectory(m_Folder / "Desktop");
    EXPECT_TRUE(fs.CopyToDesktop("packed.txt", ""));
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "Desktop/packed.txt"));
    EXPECT_FALSE(fs.CopyToDesktop("packed.txt", "../escape.txt"));

    m_Folder.Write("trash/a/b.txt", "b");
    fs.ClearDirectory(m_Folder / "trash");
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder / "trash"));
    fs.DeleteDirectory(m_Folder / "trash");
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "trash"));
}

TEST_F(FileSystemTest, APackageIsCopiedOnlyWhenItsTrailerChecksOutAndTheTargetStaysOtherwise)
{
    Package("Game", {{"a.txt", "first"}});
    Package("Newer", {{"a.txt", "second, longer"}});
    CFileSystem& fs = Start();
    ASSERT_TRUE(fs.CopyPackage(m_Folder / "Game", m_Folder / "Copy"));
    const std::string copy = Kelvo::Test::TempFolder::Read(m_Folder / "Copy.mes");
    EXPECT_EQ(copy, Kelvo::Test::TempFolder::Read(m_Folder / "Game.mes"));

    // A source cut short, one with a changed byte, an empty one and a missing one.
    const std::string newer = Kelvo::Test::TempFolder::Read(m_Folder / "Newer.mes");
    std::string changed = newer;
    changed[300] = static_cast<char>(changed[300] ^ 0x20);
    m_Folder.Write("Cut.mes", newer.substr(0, newer.size() - 3));
    m_Folder.Write("Changed.mes", changed);
    m_Folder.Write("Empty.mes", "");
    for (const char* source : {"Cut", "Changed", "Empty", "Missing"}) {
        EXPECT_FALSE(fs.CopyPackage(m_Folder / source, m_Folder / "Copy")) << source;
        EXPECT_EQ(Kelvo::Test::TempFolder::Read(m_Folder / "Copy.mes"), copy) << source;
    }
    EXPECT_TRUE(fs.CopyPackage(m_Folder / "Newer", m_Folder / "Copy"));
    EXPECT_EQ(Kelvo::Test::TempFolder::Read(m_Folder / "Copy.mes"), newer);
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos) << entry.path();
}

TEST_F(FileSystemTest, LoadInformationNamesThePackages)
{
    const char* loadInfo = R"(<loadinfo>
        <languages><lang name="en" packs="Loc_en"/><lang name="de" packs="Loc_de"/></languages>
        <device name="windows" packages="Base, ../Outside" loc_packages="Loc"/>
    </loadinfo>)";
    Package("Game", {{"loadinfo.xml", loadInfo}, {"main.txt", "main"}});
    Package("Base", {{"base.txt", "base"}});
    Package("Loc_en", {{"english.txt", "en"}});
    Package("Outside", {{"outside.txt", "x"}});
    m_Folder.Write("Game/loose.txt", "not a data folder now");

    CFileSystem& fs = Start(true);
    EXPECT_EQ(m_Host->m_XMLLoads, 1);
    std::vector<std::string> folders;
    fs.GetDataFolders(folders);
    EXPECT_EQ(folders, (std::vector<std::string>{m_Folder / "Base", m_Folder / "Loc_en"}));
    EXPECT_EQ(fs.GetLanguageCount(), 1); // Loc_de.mes is missing
    EXPECT_EQ(fs.GetLanguage(), "en");
    EXPECT_EQ(Read("base.txt"), "base");
    EXPECT_EQ(Read("english.txt"), "en");
    EXPECT_EQ(Read("main.txt"), "main");
    EXPECT_FALSE(fs.FileExists("outside.txt"));
    EXPECT_FALSE(fs.FileExists("loose.txt"));

    // Every package the load information names is required.
    std::filesystem::remove(m_Folder / "Base.mes");
    Start(true, false, false);
    EXPECT_EQ(m_Host->m_FailureText, "no_packs");
}

// A load information file cut at any length never mounts a list cut short:
// the game starts on the whole list, or on its own folders when the file
// names no device, or fails to start telling which package is missing.
TEST_F(FileSystemTest, ALoadInformationFileCutAtAnyLengthMountsTheWholeListOrNone)
{
    const std::string loadInfo = R"(<loadinfo><languages><lang name="en" packs="Loc_en"/></languages>)"
                                 R"(<device name="windows" packages="Base,Extra" loc_packages="Loc"/></loadinfo>)";
    Package("Base", {{"base.txt", "base"}});
    Package("Extra", {{"extra.txt", "extra"}});
    Package("Loc_en", {{"english.txt", "en"}});
    const std::vector<std::string> whole = {m_Folder / "Base", m_Folder / "Extra", m_Folder / "Loc_en"};
    // From one byte: a package holds no empty entry.
    for (size_t length = 1; length <= loadInfo.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes: " + loadInfo.substr(0, length));
        Package("Game", {{"loadinfo.xml", loadInfo.substr(0, length)}, {"main.txt", "main"}});
        m_Host = std::make_shared<Kelvo::Test::CTestFileSystemHost>();
        Config("FileSystem.RootPaths", m_Folder / "Game");
        m_FileSystem = std::make_unique<CFileSystem>(m_Host);
        const bool started = m_FileSystem->Initialize(true, false);
        std::vector<std::string> folders;
        m_FileSystem->GetDataFolders(folders);
        std::string listed;
        for (const std::string& folder : folders)
            listed += folder + ";";
        if (started)
            EXPECT_TRUE(folders == whole || folders == std::vector<std::string>{m_Folder / "Game"}) << listed;
        else
            EXPECT_EQ(m_Host->m_FailureText, "no_packs");
        if (started) {
            EXPECT_EQ(Read("main.txt"), "main");
        }
    }
}

TEST_F(FileSystemTest, CompiledLoadInformationIsPreferred)
{
    Package("Game", {{"loadinfo.xml", "<loadinfo/>"}, {"loadinfo.binldinfo", std::string(8, '\0')}});
    Start();
    EXPECT_EQ(m_Host->m_XMLLoads, 0);
}

TEST_F(FileSystemTest, EmptyMapOpensNothing)
{
    m_Folder.Write("elsewhere/a.txt", "a");
    CFileSystem& fs = Start();
    EXPECT_EQ(fs.GetFileCount(), 0);
    EXPECT_FALSE(fs.OpenFileDefault("a.txt"));
}

} // namespace
} // namespace Kelvo
